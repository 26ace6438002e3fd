// Small shared steps of the hand-held tools: the particle system on an object's first child.
#pragma once
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

// The particle system on the first child of `owner`, or null when there is none.
inline zen::ParticleSystem* firstChildParticles(const zen::GameObject& owner) {
    const zen::Transform& t = owner.transform();
    if (t.childCount() == 0) return nullptr;
    return t.getChild(0)->gameObject().getComponent<zen::ParticleSystem>();
}

// Activates or deactivates the first child of `owner`; nothing without one.
inline void setFirstChildActive(const zen::GameObject& owner, bool on) {
    const zen::Transform& t = owner.transform();
    if (t.childCount() > 0) t.getChild(0)->gameObject().setActive(on);
}

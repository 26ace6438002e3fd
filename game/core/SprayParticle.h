// A spray can: its particles run while the player presses on it.
#pragma once
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

class SprayParticle : public zen::Behaviour {
    ZEN_COMPONENT(SprayParticle, zen::Behaviour)
  public:
    zen::Ref<zen::ParticleSystem> spr;

    void onPointerDown() override;
    void onPointerUp() override;
    bool wantsUpdate() const override { return false; }
};

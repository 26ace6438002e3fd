#include "game/core/ForParticles.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/Interactable.h"
#include "game/core/ToolEffects.h"

using namespace zen;

ZEN_DEFINE_CLASS(ForParticles) {}

void ForParticles::onEnable() {
    Interactable* it = getComponent<Interactable>();
    if (!it) return;
    it->OnTouchDown.add(this, &ForParticles::PickedUp);
    it->OnTouchEnded.add(this, &ForParticles::Released);
    subscribed_ = it;
}

void ForParticles::onDisable() {
    if (Interactable* it = subscribed_.get()) {
        it->OnTouchDown.remove(this, &ForParticles::PickedUp);
        it->OnTouchEnded.remove(this, &ForParticles::Released);
    }
    subscribed_ = nullptr;
}

namespace {
AudioSource* showerSound() {
    GameObject* shower = GameObject::find("Shower");
    return shower ? shower->getComponent<AudioSource>() : nullptr;
}
}  // namespace

void ForParticles::PickedUp() {
    setFirstChildActive(gameObject(), true);
    if (AudioSource* s = showerSound()) s->play();
}

void ForParticles::Released() {
    setFirstChildActive(gameObject(), false);
    if (AudioSource* s = showerSound()) s->stop();
}

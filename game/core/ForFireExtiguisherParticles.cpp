#include "game/core/ForFireExtiguisherParticles.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/Interactable.h"
#include "game/core/SoundManager.h"
#include "game/core/Soundss.h"
#include "game/core/ToolEffects.h"

using namespace zen;

ZEN_DEFINE_CLASS(ForFireExtiguisherParticles) {}

void ForFireExtiguisherParticles::onEnable() {
    Interactable* it = getComponent<Interactable>();
    if (!it) return;
    it->OnTouchDown.add(this, &ForFireExtiguisherParticles::PickedUp);
    it->OnTouchEnded.add(this, &ForFireExtiguisherParticles::Released);
    subscribed_ = it;
}

void ForFireExtiguisherParticles::onDisable() {
    if (Interactable* it = subscribed_.get()) {
        it->OnTouchDown.remove(this, &ForFireExtiguisherParticles::PickedUp);
        it->OnTouchEnded.remove(this, &ForFireExtiguisherParticles::Released);
    }
    subscribed_ = nullptr;
}

void ForFireExtiguisherParticles::PickedUp() {
    setFirstChildActive(gameObject(), true);
    // Replaces whatever shared loop was running.
    if (SoundManager::instance && Soundss::instance)
        SoundManager::instance->PlayLoop(Soundss::instance->sound1);
}

void ForFireExtiguisherParticles::Released() {
    setFirstChildActive(gameObject(), false);
    // Stops the shared loop, whoever started it.
    if (SoundManager::instance) SoundManager::instance->StopLoop();
}

/*
 * Ties an extinguisher's foam and sound to being held. onEnable subscribes PickedUp and Released
 * to the object's Interactable through HoldListener, and onDisable ends that subscription.
 */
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
    subscribed_.listen(this, &ForFireExtiguisherParticles::PickedUp, &ForFireExtiguisherParticles::Released);
}

void ForFireExtiguisherParticles::onDisable() {
    subscribed_.stop();
}

// The foam does not depend on sound: it shows even if SoundManager or Soundss has no instance, and
// only the loop is left out.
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

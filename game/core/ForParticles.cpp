/*
 * Ties a shower head's spray and sound to being held, through a HoldListener subscription that
 * lasts while the component is enabled.
 */
#include "game/core/ForParticles.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/Interactable.h"
#include "game/core/ToolEffects.h"

using namespace zen;

ZEN_DEFINE_CLASS(ForParticles) {}

void ForParticles::onEnable() {
    subscribed_.listen(this, &ForParticles::PickedUp, &ForParticles::Released);
}

void ForParticles::onDisable() {
    subscribed_.stop();
}

namespace {
// Searched by name on every call, so no pointer is kept between uses. Null simply means the spray
// works without sound.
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

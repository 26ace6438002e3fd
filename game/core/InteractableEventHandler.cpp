/*
 * Turns an object's hold events into a turn, particles, a looping sound and a picture swap, and
 * reverses them on release. The start step records the resting angle and picture that the release
 * handler restores, so it has to run before the first release. The subscription lasts only while
 * the component is enabled.
 */
#include "game/core/InteractableEventHandler.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Interactable.h"
#include "game/core/SoundManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(InteractableEventHandler) {
    b.field("rotationAngle", &InteractableEventHandler::rotationAngle);
    b.state("initialAngle", &InteractableEventHandler::initialAngle);
    b.field("grainPS", &InteractableEventHandler::grainPS);
    b.field("soundToPlay", &InteractableEventHandler::soundToPlay);
    b.field("Spritereplacer", &InteractableEventHandler::Spritereplacer);
    b.state("DefaultSPrite", &InteractableEventHandler::DefaultSPrite);
    b.method("StartEffect", &InteractableEventHandler::StartEffect);
    b.method("EndEffect", &InteractableEventHandler::EndEffect);
}

void InteractableEventHandler::start() {
    initialAngle = transform().eulerAngles().z;
    if (auto* sr = gameObject().getComponent<SpriteRenderer>()) DefaultSPrite = sr->sprite;
}

void InteractableEventHandler::onEnable() {
    subscribedTo.listen(this, &InteractableEventHandler::StartEffect, &InteractableEventHandler::EndEffect);
}

void InteractableEventHandler::onDisable() {
    subscribedTo.stop();
}

// Released 0.1 s after pick-up, the return turn ends at 0.3 s, while the pick-up turn would run on
// to 0.5 s.
void InteractableEventHandler::TurnTo(float angle, float seconds) {
    // A release right after a pick-up would otherwise leave the longer pick-up turn running after
    // the release turn has ended, and the toy would stay tilted.
    Tweens::killRotations(transform());
    // The angle is an absolute target: resting at 30 with `rotationAngle` 45, the object turns to
    // 45, not 75.
    Tweens::rotate(transform(), Vec3{0, 0, angle}, seconds);
}

void InteractableEventHandler::StartEffect() {
    TurnTo(rotationAngle, 0.5f);
    if (ParticleSystem* ps = grainPS.get()) ps->play();
    if (soundToPlay && SoundManager::instance) SoundManager::instance->PlayLoop(soundToPlay);
    if (Spritereplacer)
        if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->sprite = Spritereplacer;
}

void InteractableEventHandler::EndEffect() {
    TurnTo(initialAngle, 0.2f);
    if (ParticleSystem* ps = grainPS.get()) ps->stop();
    // `StopLoop` names no clip, so without the `soundToPlay` check a silent object's release would
    // cut off another's loop.
    if (soundToPlay && SoundManager::instance) SoundManager::instance->StopLoop();
    if (Spritereplacer)
        if (auto* sr = gameObject().getComponent<SpriteRenderer>()) sr->sprite = DefaultSPrite;
}

// Pick-up effects beside an Interactable: while the object is held it turns to `rotationAngle`,
// plays a particle system, loops a sound on the shared loop player and shows a replacement
// picture; on release all four are undone. Driven by the object's own touch-down and
// touch-ended events.
//
// Scene data: Beside an `Interactable`: while the toy is held it turns to `rotationAngle` degrees
// in 0.5 s, plays `grainPS` (a `ParticleSystem`, e.g. a child with `playOnAwake` false), loops
// `soundToPlay` on the shared loop player and shows `Spritereplacer` instead of its own picture;
// let go, it turns back to its starting angle in 0.2 s and undoes the rest. Each turn first ends
// the turn still running, so a quick pick-up and release never leaves a toy tilted. Two held toys
// share the one loop player.
#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "game/core/HoldListener.h"

class Interactable;

class InteractableEventHandler : public zen::Behaviour {
    ZEN_COMPONENT(InteractableEventHandler, zen::Behaviour)
  public:
    float rotationAngle = 0;
    float initialAngle = 0;
    zen::Ref<zen::ParticleSystem> grainPS;
    std::shared_ptr<const zen::AudioClip> soundToPlay;
    std::shared_ptr<const zen::Sprite> Spritereplacer;
    std::shared_ptr<const zen::Sprite> DefaultSPrite;

    void start() override;
    void onEnable() override;
    void onDisable() override;

    void StartEffect();
    void EndEffect();

  private:
    HoldListener subscribedTo;
    void TurnTo(float angle, float seconds);
};

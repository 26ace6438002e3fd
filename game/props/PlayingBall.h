// A toy that works on one press and rests on the next: animator state "Working" with its sound,
// then "Default" with the sound stopped. It answers only when its own object bears the name of
// PerformActivityOnItems.
//
// Scene data: `PerformActivityOnItems` (an object of the same name as its own), `SoundToPlay` (an
// `AudioSource`); animator states "Working" and "Default".
#pragma once
#include "engine/scene/Component.h"

class PlayingBall : public zen::Behaviour {
    ZEN_COMPONENT(PlayingBall, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> PerformActivityOnItems;
    zen::Ref<zen::GameObject> SoundToPlay;  // carries the audio source
    int i = 0;

    void onPointerDown() override;
    bool wantsUpdate() const override { return false; }
};

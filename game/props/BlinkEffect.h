// Blinks for ever from its creation: invisible for a random 0..1 s, visible for a random
// 0.5..1.5 s. Works on the object's sprite renderer and UI image, whichever it has.
//
// Scene data: (Shared with BallonRandomRotation, MoveToRandomPosition, colorBlinks, BlinkEffect.)
// none (`colorBlinks` a sprite; `BlinkEffect` a sprite or UI image).
#pragma once
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class BlinkEffect : public zen::Behaviour {
    ZEN_COMPONENT(BlinkEffect, zen::Behaviour)
  public:
    float time = 0;  // the current wait, seconds

    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    zen::Task blinkEffect();
    void SetColour(float alpha);
};

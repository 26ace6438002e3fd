// Drifts to world x 15.1 in 50 s at an even pace, then starts again from where it began (the
// clouds crossing the sky).
//
// Scene data: (Shared with BallonRandomRotation, MoveToRandomPosition, colorBlinks, BlinkEffect.)
// none (`colorBlinks` a sprite; `BlinkEffect` a sprite or UI image).
#pragma once
#include "engine/scene/Component.h"

class MoveToRandomPosition : public zen::Behaviour {
    ZEN_COMPONENT(MoveToRandomPosition, zen::Behaviour)
  public:
    void start() override;
    bool wantsUpdate() const override { return false; }
};

// Fades its sprite to half transparent over 1 s, again and again from its starting colour.
//
// Scene data: (Shared with BallonRandomRotation, MoveToRandomPosition, colorBlinks, BlinkEffect.)
// none (`colorBlinks` a sprite; `BlinkEffect` a sprite or UI image).
#pragma once
#include "engine/scene/Component.h"

class colorBlinks : public zen::Behaviour {
    ZEN_COMPONENT(colorBlinks, zen::Behaviour)
  public:
    void start() override;
    bool wantsUpdate() const override { return false; }
};

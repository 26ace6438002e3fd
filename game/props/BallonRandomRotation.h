// Sways from side to side for ever by uneven amounts: a linear 1 s turn to a random 2..46
// degrees, then to a random -46..-2 degrees, and again.
//
// Scene data: (Shared with BallonRandomRotation, MoveToRandomPosition, colorBlinks, BlinkEffect.)
// none (`colorBlinks` a sprite; `BlinkEffect` a sprite or UI image).
#pragma once
#include "engine/scene/Component.h"

class BallonRandomRotation : public zen::Behaviour {
    ZEN_COMPONENT(BallonRandomRotation, zen::Behaviour)
  public:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    void SwingRight();
    void SwingLeft();
};

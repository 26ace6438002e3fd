// A butterfly drifting towards a random target drawn at start, 21 units a second in its local
// space. It compares its world position with the target, so under a parent away from the
// world origin it never counts as arrived and keeps checking (as it always has).
//
// Scene data: none; its target is local (x 97..376, y -240..-121): put it under a parent scaled to
// fit (the Farm: 0.01).
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class ButerFlyMovement : public zen::Behaviour {
    ZEN_COMPONENT(ButerFlyMovement, zen::Behaviour)
  public:
    zen::Vec3 Tempostion;

    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    zen::Task Moevent();
};

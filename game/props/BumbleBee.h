// A bee that flies off when pressed: 5 s to a random spot of the scene, 5 s back home, facing
// where it flies. Its box collider is off while it flies, so it cannot be pressed again.
//
// Scene data: (Shared with AnimationPlayer, BumbleBee, Veggies.) a collider to press (`BumbleBee`:
// a `BoxCollider2D`, off while it flies; flies within x -9..9, y -0.936..1.68).
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class BumbleBee : public zen::Behaviour {
    ZEN_COMPONENT(BumbleBee, zen::Behaviour)
  public:
    zen::Vec3 Pos;  // home, taken at start

    void start() override;
    void onPointerDown() override;
    bool wantsUpdate() const override { return false; }
};

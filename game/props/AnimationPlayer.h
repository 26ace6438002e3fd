// A press on the object toggles its animator: a running animation snaps back to its first pose
// and stops, a stopped one starts again.
//
// Scene data: (Shared with AnimationPlayer, BumbleBee, Veggies.) a collider to press (`BumbleBee`:
// a `BoxCollider2D`, off while it flies; flies within x -9..9, y -0.936..1.68).
#pragma once
#include "engine/scene/Component.h"

class AnimationPlayer : public zen::Behaviour {
    ZEN_COMPONENT(AnimationPlayer, zen::Behaviour)
  public:
    void onPointerDown() override;
    bool wantsUpdate() const override { return false; }
};

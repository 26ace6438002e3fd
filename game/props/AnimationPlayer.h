// A press on the object toggles its animator: a running animation snaps back to its first pose
// and stops, a stopped one starts again.
#pragma once
#include "engine/scene/Component.h"

class AnimationPlayer : public zen::Behaviour {
    ZEN_COMPONENT(AnimationPlayer, zen::Behaviour)
  public:
    void onPointerDown() override;
    bool wantsUpdate() const override { return false; }
};

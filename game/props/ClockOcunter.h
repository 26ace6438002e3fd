// A clock whose needle steps 10 degrees clockwise on every ClockTikTik (an animation event or a
// button in the scene), turning there in 0.5 s.
//
// Scene data: `CLockNeedle`; `ClockTikTik` bound (the Farm: an event of the clock's own looping
// animation).
#pragma once
#include "engine/scene/Component.h"

class ClockOcunter : public zen::Behaviour {
    ZEN_COMPONENT(ClockOcunter, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> CLockNeedle;
    float Amount = 0;  // the needle's angle, degrees

    void ClockTikTik();
    bool wantsUpdate() const override { return false; }
};

// Turns its sprite to face the other way on every cChes (an animation event), back and forth.
//
// Scene data: a sprite; `cChes` bound to an animation event.
#pragma once
#include "engine/scene/Component.h"

class LoopRotation : public zen::Behaviour {
    ZEN_COMPONENT(LoopRotation, zen::Behaviour)
  public:
    int counter = 0;

    void cChes();
    bool wantsUpdate() const override { return false; }
};

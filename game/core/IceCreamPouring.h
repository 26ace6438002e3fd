// An ice-cream spout: the pouring loop that a landing starts only sounds while a cup sits under it
// (on the area's first point).
#pragma once
#include "engine/scene/Component.h"

class IceCreamPouring : public zen::Behaviour {
    ZEN_COMPONENT(IceCreamPouring, zen::Behaviour)
  public:
    void update() override;

  private:
    bool stop = false;  // true while something sits on the point
};

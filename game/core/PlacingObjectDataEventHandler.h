// Carried by some scenes beside a placement area; does nothing.
#pragma once
#include "engine/scene/Component.h"

class PlacingObjectDataEventHandler : public zen::Behaviour {
    ZEN_COMPONENT(PlacingObjectDataEventHandler, zen::Behaviour)
  public:
    bool wantsUpdate() const override { return false; }
};

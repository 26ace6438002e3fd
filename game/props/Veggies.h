// A vegetable that shows another picture (`veg`) after the first press on it; later presses do
// nothing, the behaviour removes itself.
//
// Scene data: `veg`: the picture after the first press (needs a collider).
#pragma once
#include <memory>

#include "engine/core/Assets.h"
#include "engine/scene/Component.h"

class Veggies : public zen::Behaviour {
    ZEN_COMPONENT(Veggies, zen::Behaviour)
  public:
    std::shared_ptr<const zen::Sprite> veg;

    void onPointerDown() override;
    bool wantsUpdate() const override { return false; }

  private:
    bool chek = false;
};

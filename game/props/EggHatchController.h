// On the hatching-egg template: when its hatching animation ends (the animation event
// AfterEggHatch) the chick inside stays on the slot and the egg copy goes away.
//
// Scene data: `ChickObject`: the chick inside the template; the template's animator.
#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"

class EggHatchController : public zen::Behaviour {
    ZEN_COMPONENT(EggHatchController, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> ChickObject;

    void start() override;
    void AfterEggHatch();
    bool wantsUpdate() const override { return false; }

  private:
    zen::Ref<zen::Animator> myAnimator;
};

// Shared by Slide, Slide2 and Slide3: the subscription to the placement area on the same object;
// each placement starts a ride of the slide's kind (game/props/SlideRide.h).
#pragma once
#include "engine/scene/Component.h"
#include "game/core/AreaListener.h"
#include "game/props/SlideRide.h"

class SlideBase : public zen::Behaviour {
    ZEN_COMPONENT(SlideBase, zen::Behaviour)
  public:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

    void OnSlide(zen::Transform* parent1);

  protected:
    virtual slides::Kind kind() const { return slides::Kind::UpThenDown; }

  private:
    AreaListener area_;
};

// A broom: touching mud starts its dust, every physics step it rests on mud fades the mud a little;
// the dust stops when it leaves the mud or the mud is gone.
#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

class Sweepr : public zen::Behaviour {
    ZEN_COMPONENT(Sweepr, zen::Behaviour)
  public:
    void onTriggerEnter2D(zen::Collider2D& other) override;
    void onTriggerStay2D(zen::Collider2D& other) override;
    void onTriggerExit2D(zen::Collider2D& other) override;
    bool wantsUpdate() const override { return false; }

  private:
    bool isAllow = false;  // kept for scene data; nothing reads it
};

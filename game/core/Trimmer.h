// A hedge or wool trimmer: pressed on, it cuts (particles) whatever "SheepPart" it then touches.
#pragma once
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

class Trimmer : public zen::Behaviour {
    ZEN_COMPONENT(Trimmer, zen::Behaviour)
  public:
    void onPointerDown() override;
    void onPointerUp() override;
    void onTriggerEnter2D(zen::Collider2D& other) override;
    void onTriggerExit2D(zen::Collider2D& other) override;
    bool wantsUpdate() const override { return false; }

  private:
    bool isAllow = false;  // true while the player presses on the trimmer
};

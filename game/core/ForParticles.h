// A hand-held shower head: while it is held its spray (first child) shows and the "Shower" sound
// plays.
#pragma once
#include "engine/scene/Component.h"
#include "game/core/HoldListener.h"

class Interactable;

class ForParticles : public zen::Behaviour {
    ZEN_COMPONENT(ForParticles, zen::Behaviour)
  public:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

    void PickedUp();
    void Released();

  private:
    HoldListener subscribed_;
};

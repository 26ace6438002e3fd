// A hand-held fire extinguisher: while it is held its foam (first child) shows and the steam loop
// plays as the scene's shared loop.
#pragma once
#include "engine/scene/Component.h"
#include "game/core/HoldListener.h"

class Interactable;

class ForFireExtiguisherParticles : public zen::Behaviour {
    ZEN_COMPONENT(ForFireExtiguisherParticles, zen::Behaviour)
  public:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

    void PickedUp();
    void Released();

  private:
    HoldListener subscribed_;
};

// Plays a particle effect while something has been put into it (its transform has a child) and
// stops it whenever it is empty. Writes its child count to the log at start.
//
// Scene data: `IceCreamBtn`: an object with a `ParticleSystem`; logs its child count at start.
#pragma once
#include "engine/scene/Component.h"

class CheckingGotChildOrNot : public zen::Behaviour {
    ZEN_COMPONENT(CheckingGotChildOrNot, zen::Behaviour)
  public:
    bool chek = false;
    zen::Ref<zen::GameObject> IceCreamBtn;  // carries the particle system

    void start() override;
    void update() override;
};

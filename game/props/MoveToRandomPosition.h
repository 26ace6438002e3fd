// Drifts to world x 15.1 in 50 s at an even pace, then starts again from where it began (the
// clouds crossing the sky).
#pragma once
#include "engine/scene/Component.h"

class MoveToRandomPosition : public zen::Behaviour {
    ZEN_COMPONENT(MoveToRandomPosition, zen::Behaviour)
  public:
    void start() override;
    bool wantsUpdate() const override { return false; }
};

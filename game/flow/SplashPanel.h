// A splash step of its own: at start it waits 3 s, then opens the scene selection (build index 1)
// directly.
#pragma once
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class SplashPanel : public zen::Behaviour {
    ZEN_COMPONENT(SplashPanel, zen::Behaviour)
  public:
    void start() override;

  private:
    zen::Task changeScene();
};

// An advertising notice on screen that switches its own object off 0.95 s after each showing.
#pragma once
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class DisableAdUi : public zen::Behaviour {
    ZEN_COMPONENT(DisableAdUi, zen::Behaviour)
  public:
    void onEnable() override;
    zen::Task disableui();
};

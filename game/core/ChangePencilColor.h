// A pencil: pressed, it gives the pen its colour (DotManager.penColor), for the next line drawn.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class ChangePencilColor : public zen::Behaviour {
    ZEN_COMPONENT(ChangePencilColor, zen::Behaviour)
  public:
    zen::Color PencilColor;

    void onPointerDown() override;
    void onPointerUp() override;
    bool wantsUpdate() const override { return false; }

  private:
    bool isAllow = false;
};

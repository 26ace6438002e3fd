// A pencil that knows when it is pressed; its colour is scene data for the art, read by nobody.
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

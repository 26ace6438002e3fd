// The scale: whatever is put on it weighs a random 1 to 19 on its display.
#pragma once
#include "engine/ui/UIText.h"
#include "game/props/MachineStation.h"

class WeightingObject : public MachineStation {
    ZEN_COMPONENT(WeightingObject, MachineStation)
  public:
    zen::Ref<zen::UIText> ChangeText;

    void StartMachine(zen::Transform* parentPoint);

  protected:
    void placed(zen::Transform* point) override { StartMachine(point); }

  private:
    int ab = 0;  // nothing reads it
};

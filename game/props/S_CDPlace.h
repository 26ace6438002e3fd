// A place that swaps the placed object's picture for its replacement (a CD that shows its label).
#pragma once
#include "engine/core/Math.h"
#include "game/props/MachineStation.h"

class S_CDPlace : public MachineStation {
    ZEN_COMPONENT(S_CDPlace, MachineStation)
  public:
    zen::Vec3 pos;  // nothing reads it

    void StartMachine(zen::Transform* parentPoint);

  protected:
    void placed(zen::Transform* point) override { StartMachine(point); }
};

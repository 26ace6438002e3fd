// A torch holder: a torch put in it lights up and the room darkens.
#pragma once
#include "game/props/MachineStation.h"

class TorchHolder : public MachineStation {
    ZEN_COMPONENT(TorchHolder, MachineStation)
  public:
    zen::Ref<zen::GameObject> bg;

    void StartMachine(zen::Transform* parentPoint);

  protected:
    void placed(zen::Transform* point) override { StartMachine(point); }
};

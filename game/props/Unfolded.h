// A place that unfolds the clothes put on it (shows their unfolded picture).
#pragma once
#include "game/props/MachineStation.h"

class Unfolded : public MachineStation {
    ZEN_COMPONENT(Unfolded, MachineStation)
  protected:
    void placed(zen::Transform* point) override { StartEffect(point); }

  private:
    void StartEffect(zen::Transform* parent1);
};

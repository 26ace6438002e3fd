// Fixes the main camera's aspect ratio at 3:2 and offers direct scene jumps for buttons: no save,
// no loading scene, no advertising.
#pragma once
#include "engine/scene/Component.h"

class Screenscize : public zen::Behaviour {
    ZEN_COMPONENT(Screenscize, zen::Behaviour)
  public:
    void start() override;

    // Bound to buttons: writes `temp` as a log line and loads that build index at once.
    void SelectAscene(int temp);
    // Bound to buttons: loads the home scene at once.
    void homeCalling();
};

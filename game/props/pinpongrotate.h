// The ping-pong tray: RayCallingOff slides the tray down to y -2.68 and then pops its items up
// (open), or shrinks the items and slides the tray back to -2.46 (closed), by iSAllow;
// RayCallingOn inverts iSAllow. Both are bound to buttons or animation events in the scene.
//
// Scene data: `Tray1` (moved in world y between -2.46 and -2.68), `Abc2` (items scaled 0 / 1);
// `RayCallingOn`, `RayCallingOff` bound to buttons.
#pragma once
#include <vector>

#include "engine/scene/Component.h"

class pinpongrotate : public zen::Behaviour {
    ZEN_COMPONENT(pinpongrotate, zen::Behaviour)
  public:
    std::vector<zen::Ref<zen::GameObject>> Abc2;
    zen::Ref<zen::GameObject> Tray1;
    bool iSAllow = false;  // the next RayCallingOff opens the tray

    void RayCallingOn();
    void RayCallingOff();
    bool wantsUpdate() const override { return false; }
};

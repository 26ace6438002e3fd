// The tilting station: the placed object tilts under running water with particles and a colour
// animation chosen by its tag ("green", "pink", "purple", "yellow"), then goes back to its start.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/time/Coroutine.h"
#include "game/props/MachineStation.h"

class ScaningMAchine2 : public MachineStation {
    ZEN_COMPONENT(ScaningMAchine2, MachineStation)
  public:
    zen::Ref<zen::GameObject> absc;
    std::vector<std::string> AllLayerAnim;  // states for green, pink, purple, yellow
    zen::Ref<zen::AudioSource> WaterSound;

    void StartMachine(zen::Transform* parentPoint);
    void EndShow() override;

  protected:
    void placed(zen::Transform* point) override { StartMachine(point); }

  private:
    void Washed(const zen::Ref<zen::Transform>& point);
    zen::Task PlayFireAnim();
    void settle();  // the show's end: water off, the object sent home
    bool showing_ = false;
};

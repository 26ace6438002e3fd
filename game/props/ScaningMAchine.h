// The jumping machine: the placed object is locked while its point jumps away and comes back.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "game/props/MachineStation.h"

class ScaningMAchine : public MachineStation {
    ZEN_COMPONENT(ScaningMAchine, MachineStation)
  public:
    zen::Ref<zen::AudioSource> TukaSound;  // scene data; nothing plays it
    zen::Ref<zen::GameObject> CannonCap;   // scene data; nothing uses it
    zen::Vec3 pos;                         // the point's local position before the jump

    void StartMachine(zen::Transform* parentPoint);
    void EndShow() override;

  protected:
    void placed(zen::Transform* point) override { StartMachine(point); }

  private:
    zen::Ref<zen::Transform> riding_;  // the point on its jump, until it is back
};

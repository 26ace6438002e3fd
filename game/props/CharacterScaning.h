// The booth: the placed object walks in and disappears for 9 s while the booth animates, then
// comes back out, off the booth's point, and the result (`Qabar`) shows. Works once per visit:
// afterwards the booth accepts nothing.
#pragma once
#include "engine/core/Math.h"
#include "game/props/MachineStation.h"

class CharacterScaning : public MachineStation {
    ZEN_COMPONENT(CharacterScaning, MachineStation)
  public:
    zen::Ref<zen::GameObject> TolControler;  // scene data; nothing uses it
    zen::Ref<zen::GameObject> Qabar;

    // World positions in the booth's scene: inside the booth, and where the object comes out.
    static constexpr zen::Vec3 kInside{8.93f, -2.46f, 0};
    static constexpr zen::Vec3 kOutside{7.81f, -2.78f, 0};

    void StartMachine(zen::Transform* parentPoint);
    void CallingAnimatorTimer();
    void EndShow() override;

  protected:
    void placed(zen::Transform* point) override { StartMachine(point); }

  private:
    void comeOut(float seconds);
    zen::Ref<zen::GameObject> absc;
    bool showing_ = false;
};

// What every machine station shares: while enabled it listens to the placement area on its own
// object, and each placement hands the point (whose first child is the placed object) to the
// station's handler.
#pragma once
#include "engine/scene/Component.h"

class PlacingObjectData;

class MachineStation : public zen::Behaviour {
    ZEN_COMPONENT(MachineStation, zen::Behaviour)
  public:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

  protected:
    virtual void placed(zen::Transform* point) {}
    // The placed object: the point's first child, or null.
    static zen::GameObject* placedOn(zen::Transform* point);

  private:
    void onPlaced(zen::Transform* point) { placed(point); }
    zen::Ref<PlacingObjectData> area_;
};

// What every machine station shares: while enabled it listens to the placement area on its own
// object, and each placement hands the point (whose first child is the placed object) to the
// station's handler. A save ends a station's timed show first, so the scene's memory keeps what the
// show leaves behind (the object visible, draggable, back in place), never its passing state.
#pragma once
#include "engine/scene/Component.h"
#include "game/core/AreaListener.h"

class MachineStation : public zen::Behaviour {
    ZEN_COMPONENT(MachineStation, zen::Behaviour)
  public:
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }

    // Brings a show still running to the state it ends in, at once. Nothing when idle.
    virtual void EndShow() {}

  protected:
    virtual void placed(zen::Transform* point) {}
    // The placed object: the point's first child, or null.
    static zen::GameObject* placedOn(zen::Transform* point);

  private:
    void onPlaced(zen::Transform* point) { placed(point); }
    AreaListener area_;
};

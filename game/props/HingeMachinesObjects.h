// A handle on a jointed machine limb: dragging it moves the target of the limb's IK chain (the
// engine's CCD solver bends the limb after it) and, with a focus point, turns the handle towards
// it. The world does not scroll while the handle is held.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class HingeMachinesObjects : public zen::Behaviour {
    ZEN_COMPONENT(HingeMachinesObjects, zen::Behaviour)
  public:
    zen::Vec3 offset;
    zen::Vec3 curScreenPoint;
    zen::Vec3 curPosition;
    zen::Ref<zen::Transform> IK_CCD;
    zen::Ref<zen::Transform> focusPoint;

    void onPointerDown() override;
    void onPointerDrag() override;
    void onPointerUp() override;
    bool wantsUpdate() const override { return false; }
};

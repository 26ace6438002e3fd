// Hides the gate's button while the gate (the first child of this object) is open: as soon as
// the gate's local x passes -1.65 ("True"), and shows it again only when the gate rests at
// exactly -1.65, its closed position ("False"). A gate that stops short of -1.65 leaves the
// button hidden.
//
// Scene data: its first child is the gate (closed at local x -1.65 exactly); `Btn`. Logs "True" /
// "False".
#pragma once
#include "engine/scene/Component.h"

class GateBtncontroller : public zen::Behaviour {
    ZEN_COMPONENT(GateBtncontroller, zen::Behaviour)
  public:
    bool a1 = false;  // the gate is open
    zen::Ref<zen::GameObject> Btn;

    void update() override;
};

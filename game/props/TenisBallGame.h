// A holder (the first child of this object) that sets the whole prop going: something put into
// it snaps to its origin, writes "Allow", and 0.5 s later the animator on the topmost object of
// the hierarchy starts (ChangeCo). Taking it out writes "NoyAllow" and stops that animator at
// once. A scheduled start still runs if the object was taken out before it fired.
//
// Scene data: its first child is the holder point; an animator on the topmost object. Logs "Allow"
// / "NoyAllow".
#pragma once
#include "engine/scene/Component.h"

class TenisBallGame : public zen::Behaviour {
    ZEN_COMPONENT(TenisBallGame, zen::Behaviour)
  public:
    bool isAllowTo = false;

    void update() override;
    void ChangeCo();
};

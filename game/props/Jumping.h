// A holder (this object's own transform) that makes the whole prop jump: 1.5 s after something
// is put into it the animator on the topmost object of the hierarchy starts (Callingjumpgin);
// taking it out stops that animator and puts the prop back in its first pose. A scheduled start
// still runs if the object was taken out before it fired.
//
// Scene data: on the holder point itself; an animator on the topmost object.
#pragma once
#include "engine/scene/Component.h"

class Jumping : public zen::Behaviour {
    ZEN_COMPONENT(Jumping, zen::Behaviour)
  public:
    bool chek1 = false;  // something is in the holder
    bool chek2 = false;  // the holder is known to be empty (set at start)

    void start() override;
    void update() override;
    void Callingjumpgin();
};

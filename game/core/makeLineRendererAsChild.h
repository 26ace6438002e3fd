// Moves a tethered object's cord under another scene object at start, so the cord is shown and
// hidden with it (the character bar's strip, for toys tethered inside the bar).
#pragma once
#include "engine/scene/Component.h"

class AttacherObjects;

class makeLineRendererAsChild : public zen::Behaviour {
    ZEN_COMPONENT(makeLineRendererAsChild, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> needToSetActiveFall;
    zen::Ref<AttacherObjects> muftiQlander;

    void start() override;
};

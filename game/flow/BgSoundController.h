// The background-music keeper: the first one of the run survives every scene load and keeps its
// music playing; a later copy (the home scene loaded again) destroys its own object at once.
#pragma once
#include "engine/scene/Component.h"

class BgSoundController : public zen::Behaviour {
    ZEN_COMPONENT(BgSoundController, zen::Behaviour)
    ZEN_FIRST_INSTANCE(BgSoundController)
  public:
    static BgSoundController* Instance() { return instance; }

    void awake() override;
};

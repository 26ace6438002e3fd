// Plays its audio source every 5 s from start, restarting it even if it is still playing.
//
// Scene data: an `AudioSource` (played every 5 s).
#pragma once
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class SoundLopDelay : public zen::Behaviour {
    ZEN_COMPONENT(SoundLopDelay, zen::Behaviour)
  public:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    zen::Task Sounddelay();
};

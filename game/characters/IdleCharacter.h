// Gives a free-standing figure life: while it has no parent and its animator is in the plain
// idle state, it plays an idle variation with a sound, then every 5 to 7 seconds looks again.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class IdleCharacter : public zen::Behaviour {
    ZEN_COMPONENT(IdleCharacter, zen::Behaviour)
  public:
    std::vector<std::shared_ptr<const zen::AudioClip>> relVantSound;

    void start() override;
    void update() override;

  private:
    bool chek = false;
    zen::Task CallingtochangeAnim();
    void PlaySound(size_t index);
};

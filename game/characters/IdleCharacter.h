// Gives a free-standing figure life: while it has no parent and its animator is in the plain
// idle state, it plays an idle variation with a sound, then every 5 to 7 seconds looks again.
//
// Scene data: On a figure with an `Animator` whose layer 0 has the states "IdleAnimation",
// "IdleAnimation2" and "IdleAnimation3": when the figure stands free (no parent) in "IdleAnimation"
// it plays "IdleAnimation2" with `relVantSound` entry 0 at once, then every 5 to 7 s (the seeded
// random source) looks again: in "IdleAnimation2" it plays entry 1 and "IdleAnimation3". A seated
// figure (it has a parent) is left alone. Each return from a seat to the free idle state starts one
// more such round beside the earlier ones. Logs "Bet", "Alpha" and "TestBallDrag".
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

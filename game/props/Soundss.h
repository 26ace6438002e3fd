// Holds the steam loop that other props (the fire extinguisher's particles) play through the
// sound manager's loop player; they reach it through `instance`.
#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class Soundss : public zen::Behaviour {
    ZEN_COMPONENT(Soundss, zen::Behaviour)
  public:
    // Set at start (the last one started wins); cleared when that one is destroyed.
    static Soundss* instance;
    std::shared_ptr<const zen::AudioClip> sound1;

    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }
};

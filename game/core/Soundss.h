// Holds the steam loop that other props (the fire extinguisher's particles) play through the
// sound manager's loop player; they reach it through `instance`.
//
// Scene data: `sound1` (the steam loop); `Soundss::instance`. `ContainerLid`: `Collections`
// (pictures).
#pragma once
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class Soundss : public zen::Behaviour {
    ZEN_COMPONENT(Soundss, zen::Behaviour)
    ZEN_INSTANCE(Soundss)
  public:
    std::shared_ptr<const zen::AudioClip> sound1;

    bool wantsUpdate() const override { return false; }
};

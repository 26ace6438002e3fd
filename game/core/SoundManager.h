// The scene's shared players: one-shot effects that never overlap (a new effect while one is
// sounding is dropped) and one shared loop.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class SoundManager : public zen::Behaviour {
    ZEN_COMPONENT(SoundManager, zen::Behaviour)
    ZEN_INSTANCE(SoundManager)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    zen::Ref<zen::AudioSource> effectSource;
    zen::Ref<zen::AudioSource> loopSource;
    Clip buttonClick;
    Clip hitPSEffect;
    std::vector<Clip> arrayOfCheerUps;
    Clip LetsPlay;
    Clip LetsGetCreative;

    void PlayEffect(const Clip& x);
    void PlayLoop(const Clip& x);
    void StopLoop();
};

// A switch: each press turns a set of scene objects on or off, or starts and stops particle
// effects with a looping sound, or plays a one-shot particle burst. `touchCount` is a flag
// despite its name (true: the next press switches on); the scene state saver stores it and
// replays one press for a switch left on.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class SwitcherObject : public zen::Behaviour {
    ZEN_COMPONENT(SwitcherObject, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    bool isParticleSystemBased = false;
    std::vector<zen::Ref<zen::GameObject>> arrayOfToTurnOn;
    std::vector<zen::Ref<zen::ParticleSystem>> arrayOfParticleSystems;
    bool isParticleLoopBased = true;
    Clip tappingSound;
    bool touchCount = true;

    void start() override;
    // The press; the restore replays it.
    void OnMouseDown();
    void onPointerDown() override { OnMouseDown(); }
    void onPointerUp() override;

  private:
    zen::Ref<zen::AudioSource> audioSourceObject;
    zen::Task TurnOffSoundAfterTime(float timer);
};

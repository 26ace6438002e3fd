// The own looping audio source that draggable objects and placement areas with a loop sound
// create at start, and its stop. Shared so both follow exactly the same rules.
#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"

// Adds an audio source to `object` and returns the first one on it (the added one unless it had
// one already), set to loop at `volume` without playing when enabled.
inline zen::AudioSource* addOwnLoopSource(zen::GameObject& object, float volume) {
    object.addComponent<zen::AudioSource>();
    zen::AudioSource* src = object.getComponent<zen::AudioSource>();
    src->playOnAwake = false;
    src->loop = true;
    src->volume = volume;
    return src;
}

// Stops the source and clears its clip; nothing without a source.
inline void stopOwnLoop(const zen::Ref<zen::AudioSource>& source) {
    if (zen::AudioSource* src = source.get()) {
        src->stop();
        src->clip = nullptr;
    }
}

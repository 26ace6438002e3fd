/*
 * Loops in a coroutine that waits before it plays, so the first sound comes 5 s after start; a
 * round without an audio source is silent.
 */
#include "game/props/SoundLopDelay.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldCodecs.h"

using namespace zen;

ZEN_DEFINE_CLASS(SoundLopDelay) {}

void SoundLopDelay::start() {
    startCoroutine(Sounddelay());
}

Task SoundLopDelay::Sounddelay() {
    for (;;) {
        co_await wait(5);
        if (auto* src = getComponent<AudioSource>()) src->play();
    }
}

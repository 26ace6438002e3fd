/*
 * Plays clips through two audio sources assigned in the scene, one for effects and one for the
 * loop. A call whose source is missing does nothing.
 */
#include "game/core/SoundManager.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(SoundManager) {
    b.field("effectSource", &SoundManager::effectSource);
    b.field("loopSource", &SoundManager::loopSource);
    b.field("buttonClick", &SoundManager::buttonClick);
    b.field("hitPSEffect", &SoundManager::hitPSEffect);
    b.field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
    b.field("LetsPlay", &SoundManager::LetsPlay);
    b.field("LetsGetCreative", &SoundManager::LetsGetCreative);
}

void SoundManager::PlayEffect(const Clip& x) {
    AudioSource* src = effectSource.get();
    if (!src || !x) return;
    // The first audio source on the effect player's object decides whether an effect is sounding.
    AudioSource* first = src->gameObject().getComponent<AudioSource>();
    if (first && first->isPlaying()) return;
    src->playOneShot(x, 1.0f);
}

// Replaces whatever clip the loop source held. Callers share that one source, so StopLoop ends the
// current loop no matter who started it.
void SoundManager::PlayLoop(const Clip& x) {
    AudioSource* src = loopSource.get();
    if (!src) return;
    src->clip = x;
    src->play();
}

void SoundManager::StopLoop() {
    AudioSource* src = loopSource.get();
    if (!src) return;
    src->stop();
    // Drops this source's share of the clip, so it no longer keeps the clip alive.
    src->clip = nullptr;
}

/*
 * Alternates between working and resting on accepted presses, with i as the memory. From 0 the
 * first press makes it 1 and plays; the second makes it 2, which resets it to 0 and rests.
 */
#include "game/props/PlayingBall.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(PlayingBall) {
    b.field("PerformActivityOnItems", &PlayingBall::PerformActivityOnItems);
    b.field("SoundToPlay", &PlayingBall::SoundToPlay);
    b.state("i", &PlayingBall::i);
}

void PlayingBall::onPointerDown() {
    GameObject* item = PerformActivityOnItems.get();
    // Leaves before i is touched, so a refused press does not shift the alternation.
    if (!item || item->name != gameObject().name) return;
    i += 1;
    Animator* a = getComponent<Animator>();
    GameObject* s = SoundToPlay.get();
    AudioSource* src = s ? s->getComponent<AudioSource>() : nullptr;
    if (i < 2) {
        if (a) a->play("Working");
        if (src) src->play();
    } else {
        i = 0;
        if (a) a->play("Default");
        if (src) src->stop();
    }
}

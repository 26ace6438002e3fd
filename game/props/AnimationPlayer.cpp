/*
 * The animator's own enabled state serves as the toggle, so no separate flag can drift out of step
 * with it.
 */
#include "game/props/AnimationPlayer.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldCodecs.h"

using namespace zen;

ZEN_DEFINE_CLASS(AnimationPlayer) {}

void AnimationPlayer::onPointerDown() {
    Animator* a = getComponent<Animator>();
    if (!a) return;
    if (a->isActiveAndEnabled()) {
        a->rebind();
        a->setEnabled(false);
    } else {
        a->setEnabled(true);
    }
}

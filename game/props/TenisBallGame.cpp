/*
 * Polls the holder's child count each frame and uses isAllowTo to remember the last answer, so
 * filling and emptying the holder each act once, not on every frame.
 */
#include "game/props/TenisBallGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(TenisBallGame) {
    b.state("isAllowTo", &TenisBallGame::isAllowTo);
    b.method("ChangeCo", &TenisBallGame::ChangeCo);
}

namespace {
Animator* rootAnimator(Transform& t) {
    return t.root()->gameObject().getComponent<Animator>();
}
}  // namespace

void TenisBallGame::update() {
    if (transform().childCount() == 0) return;  // no holder point
    Transform* H = transform().getChild(0);
    // An object swapped for another between two updates goes unnoticed: the count is still above 0
    // and the flag already set.
    if (H->childCount() > 0 && !isAllowTo) {
        Log::info("Allow");
        isAllowTo = true;
        H->getChild(0)->setLocalPosition({0, 0, 0});
        // Called by name, so the string has to match the method registered above.
        invoke("ChangeCo", 0.5f);
    }
    if (H->childCount() == 0 && isAllowTo) {
        isAllowTo = false;
        Log::info("NoyAllow");
        if (Animator* a = rootAnimator(transform())) a->setEnabled(false);
    }
}

void TenisBallGame::ChangeCo() {
    if (Animator* a = rootAnimator(transform())) a->setEnabled(true);
}

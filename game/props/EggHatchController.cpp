/*
 * Finishes the hatching: the animator is switched off, the chick is moved up to the egg's own
 * parent, and the egg's object is destroyed.
 */
#include "game/props/EggHatchController.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(EggHatchController) {
    b.field("ChickObject", &EggHatchController::ChickObject);
    b.state("myAnimator", &EggHatchController::myAnimator);
    b.method("AfterEggHatch", &EggHatchController::AfterEggHatch);
}

void EggHatchController::start() {
    myAnimator = getComponent<Animator>();
}

void EggHatchController::AfterEggHatch() {
    // Run by the animation, possibly before start on a very short clip.
    Animator* a = myAnimator ? myAnimator.get() : getComponent<Animator>();
    if (a) a->setEnabled(false);
    GameObject* chick = ChickObject.get();
    if (!chick) return;
    // Must come before the destroy, so that the chick is no longer under the egg when it goes.
    chick->transform().setParent(transform().parent(), true);
    Runtime::get().destroy(&gameObject());
}

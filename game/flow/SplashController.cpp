/*
 * Plays an opening clip when the scene starts and a closing clip when CloseSplash() is called.
 * Both go through playClip(), which uses the animator found in start().
 */
#include "game/flow/SplashController.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(SplashController) {
    b.field("openingAnimation", &SplashController::openingAnimation);
    b.field("closingAnimation", &SplashController::closingAnimation);
    b.state("myAnimator", &SplashController::myAnimator);
    b.method("OpenSplash", &SplashController::OpenSplash);
    b.method("CloseSplash", &SplashController::CloseSplash);
}

void SplashController::start() {
    // Has to come before OpenSplash(): with no animator stored, playClip() returns without playing
    // anything.
    myAnimator = getComponent<Animator>();
    OpenSplash();
}

void SplashController::OpenSplash() {
    playClip(openingAnimation);
}

void SplashController::CloseSplash() {
    playClip(closingAnimation);
}

void SplashController::playClip(const std::shared_ptr<const AnimationClip>& clip) {
    Animator* a = myAnimator.get();
    if (!a || !clip) return;  // a missing reference ends the step
    // The clip is passed by name only, so the animator must know a clip or state under that same
    // name.
    a->play(clip->name);
}

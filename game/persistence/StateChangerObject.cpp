/*
 * Applies the look at index touchCount on each press, then advances the count. The press also sets
 * CameraController::stop and the release clears it, even when there is no look to show.
 */
#include "game/persistence/StateChangerObject.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/CameraController.h"
#include "game/core/SoundManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(StateChangerObject) {
    b.field("isSpriteBased", &StateChangerObject::isSpriteBased);
    b.field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith);
    b.state("mySpriteRenderer", &StateChangerObject::mySpriteRenderer);
    b.field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips);
    b.state("myAnimator", &StateChangerObject::myAnimator);
    b.field("tappingSound", &StateChangerObject::tappingSound);
    b.field("touchCount", &StateChangerObject::touchCount);
    b.method("OnMouseDown", &StateChangerObject::OnMouseDown);
}

void StateChangerObject::start() {
    mySpriteRenderer = gameObject().getComponent<SpriteRenderer>();
    myAnimator = gameObject().getComponent<Animator>();
}

void StateChangerObject::OnMouseDown() {
    CameraController::stop = true;
    if (tappingSound && SoundManager::instance) SoundManager::instance->PlayEffect(tappingSound);
    // An empty list or a missing renderer or animator: no look to show, and nothing is counted.
    const int n =
        static_cast<int>(isSpriteBased ? arrayOfSpritesToChangeWith.size() : arrayOfAnimatioinClips.size());
    if (n == 0) return;
    // Looks again when the reference is empty, so a press does not depend on start() having found
    // the component.
    if (!mySpriteRenderer) mySpriteRenderer = gameObject().getComponent<SpriteRenderer>();
    if (!myAnimator) myAnimator = gameObject().getComponent<Animator>();
    // Wrapped before use, not after the increment, so the count may rest at n. With three looks
    // the presses leave 1, 2, 3; the fourth finds 3, goes back to 0, shows the first look and
    // leaves 1. A stored 3 thus differs from 0, no press.
    if (touchCount >= n || touchCount < 0) touchCount = 0;
    const size_t k = static_cast<size_t>(touchCount);
    if (isSpriteBased) {
        SpriteRenderer* sr = mySpriteRenderer.get();
        if (!sr) return;
        sr->sprite = arrayOfSpritesToChangeWith[k];
    } else {
        Animator* a = myAnimator.get();
        const auto& clip = arrayOfAnimatioinClips[k];
        // Leaves before the increment, so the next press tries the same entry.
        if (!a || !clip) return;
        a->play(clip->name);
    }
    ++touchCount;
}

void StateChangerObject::onPointerUp() {
    CameraController::stop = false;
}

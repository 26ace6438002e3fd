/*
 * Opens and closes a locker by turning it, sliding it or swapping two pictures, and lets its
 * contents be dragged only while it is open. A touch goes from OnTouchBegin through CurrentState
 * to OpenTheLocker or CloseTheLocker. Closing locks the contents at once, while opening unlocks
 * them after the movement or a delay. The closings counter ties an opening's end to the closings
 * seen when it began, so a late finish can't unlock a locker that has been closed since. The flag
 * stop holds off new touches on a turning locker until its tween ends.
 */
#include "game/props/LockerObject.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SaveHooks.h"
#include "game/core/SoundManager.h"

using namespace zen;

namespace {
// Objects in lockers lose their drag permission before it is captured: they come back locked.
[[maybe_unused]] const bool kJoinsSave = SaveHooks::joinBeforeSave(SaveHooks::kLockers, "Lockers", [] {
    for (LockerObject* locker : Runtime::get().findObjectsOfType<LockerObject>()) locker->LockObjects();
});
}  // namespace

ZEN_DEFINE_CLASS(LockerObject) {
    b.state("currentState", &LockerObject::currentState);
    b.field("arrayOfAreaUnderConsidration", &LockerObject::arrayOfAreaUnderConsidration);
    b.field("isToHideAlsoWhenClosed", &LockerObject::isToHideAlsoWhenClosed);
    b.field("isWorkingIndependently", &LockerObject::isWorkingIndependently);
    b.field("isAngleBased", &LockerObject::isAngleBased);
    b.field("isAngleYBased", &LockerObject::isAngleYBased);
    b.field("isAngleXBased", &LockerObject::isAngleXBased);
    b.field("isMovingBased", &LockerObject::isMovingBased);
    b.field("isMovingYBased", &LockerObject::isMovingYBased);
    b.field("isMovingXBased", &LockerObject::isMovingXBased);
    b.field("rotationAngleY", &LockerObject::rotationAngleY);
    b.field("rotationAngleX", &LockerObject::rotationAngleX);
    b.state("defaultRotationY", &LockerObject::defaultRotationY);
    b.state("defaultRotationX", &LockerObject::defaultRotationX);
    b.state("defaultMoveY", &LockerObject::defaultMoveY);
    b.state("defaultMoveX", &LockerObject::defaultMoveX);
    b.state("stop", &LockerObject::stop);
    b.field("OpenStateImage", &LockerObject::OpenStateImage);
    b.field("CloseStateImage", &LockerObject::CloseStateImage);
    b.field("isColliderBased", &LockerObject::isColliderBased);
    b.field("openingSound", &LockerObject::openingSound);
    b.field("closingSound", &LockerObject::closingSound);
    b.method("OpenTheLocker", &LockerObject::OpenTheLocker);
    b.method("CloseTheLocker", &LockerObject::CloseTheLocker);
    b.method("LockObjects", &LockerObject::LockObjects);
    b.method("UnlockObjects", &LockerObject::UnlockObjects);
}

LockerObject::Kind LockerObject::kind() const {
    // Rotation wins when both flags are set, and with neither set the locker is a picture swap.
    if (isAngleBased) return Kind::Rotating;
    if (isMovingBased) return Kind::Sliding;
    return Kind::Picture;
}

void LockerObject::onEnable() {
    // A locker that doesn't work independently ignores touches and moves only when its methods are
    // called from elsewhere.
    if (!isWorkingIndependently) return;
    MainScript::OnMouseDown.add(this, &LockerObject::OnTouchBegin);
    MainScript::OnMouseEnded.add(this, &LockerObject::OnTouchEnded);
    subscribed = true;
}

void LockerObject::onDisable() {
    // Tests what was really added, not isWorkingIndependently, so changing that flag while enabled
    // can't leave a handler behind.
    if (!subscribed) return;
    MainScript::OnMouseDown.remove(this, &LockerObject::OnTouchBegin);
    MainScript::OnMouseEnded.remove(this, &LockerObject::OnTouchEnded);
    subscribed = false;
}

// Gives the touch area of a picture from its collider or its sprite. On false, out is untouched
// and the caller's has-bound flag keeps it from being used.
bool LockerObject::TakeBounds(const Ref<GameObject>& image, Bounds& out) const {
    GameObject* g = image.get();
    if (!g) return false;
    if (isColliderBased) {
        auto* c = g->getComponent<Collider2D>();
        if (!c) return false;
        out = c->bounds();
        return true;
    }
    auto* sr = g->getComponent<SpriteRenderer>();
    if (!sr) return false;
    out = sr->bounds();
    return true;
}

void LockerObject::start() {
    Vec3 e = transform().eulerAngles();
    // The pose at start is taken as the closed one, and CloseTheLocker returns to these values, so
    // they must be read before anything moves the locker.
    defaultRotationY = e.y;
    defaultRotationX = e.x;
    Vec3 p = transform().localPosition();
    defaultMoveX = p.x;
    defaultMoveY = p.y;
    LockObjects();
    // These touch areas are measured once, before the closing below hides the open picture, and
    // they don't follow later movement. A rotating locker skips this because its sprite's current
    // bounds are read at the touch.
    if (kind() != Kind::Rotating) {
        hasOpenStateBound = TakeBounds(OpenStateImage, openStateBound);
        hasCloseStateBound = TakeBounds(CloseStateImage, closeStateBound);
    }
    currentState = lockerState::close;
    // Brings pictures, contents and areas into the closed state by the usual route, so a closing
    // sound is requested at start as well.
    CloseTheLocker();
}

void LockerObject::CurrentState(lockerState value) {
    // The state changes before the movement begins, so it tells where the locker is heading, not
    // whether it has arrived.
    currentState = value;
    if (value == lockerState::close)
        CloseTheLocker();
    else
        OpenTheLocker();
}

void LockerObject::PlaySound(const Clip& clip) {
    if (SoundManager::instance) SoundManager::instance->PlayEffect(clip);
}

// ------------------------------------------------------------------ touches

void LockerObject::OnTouchBegin(Vec3 mousePosition) {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 w = cam->screenToWorldPoint(mousePosition);
    Vec2 at{w.x, w.y};
    if (kind() == Kind::Rotating) {
        // A turn takes 1 s, and touches during it are dropped, so the locker can't be reversed
        // halfway.
        if (stop) return;
        auto* sr = gameObject().getComponent<SpriteRenderer>();
        if (!sr || !sr->bounds().contains(at)) return;
        stop = true;
        // Holds the camera while the finger is down; OnTouchEnded lets it go.
        CameraController::stop = true;
        CurrentState(currentState == lockerState::close ? lockerState::open : lockerState::close);
        return;
    }
    // The else-if matters: CurrentState changes currentState at once, so a second plain test could
    // close the locker again with the same touch where the two areas overlap.
    if (currentState == lockerState::close && hasCloseStateBound && closeStateBound.contains(at)) {
        CameraController::stop = true;
        CurrentState(lockerState::open);
    } else if (currentState == lockerState::open && hasOpenStateBound && openStateBound.contains(at)) {
        CameraController::stop = true;
        CurrentState(lockerState::close);
    }
}

void LockerObject::OnTouchEnded() {
    CameraController::stop = false;
}

// ------------------------------------------------------------------ moving

void LockerObject::FinishOpening(uint32_t closingsAtOpen) {
    // If closings was 1 when the opening began and a close has made it 2, the contents stay
    // locked.
    if (closingsAtOpen == closings) UnlockObjects();
    stop = false;
}

void LockerObject::OpenTheLocker() {
    PlaySound(openingSound);
    Ref<LockerObject> self(this);
    // Copied now, because the comparison needs the count from the start of this opening.
    const uint32_t at = closings;
    auto done = [self, at] {
        if (LockerObject* me = self.get()) me->FinishOpening(at);
    };
    Transform& t = transform();
    switch (kind()) {
        case Kind::Rotating: {
            Vec3 e = t.eulerAngles();
            if (isAngleYBased) Tweens::localRotate(t, Vec3{e.x, rotationAngleY, e.z}, 1.0f).onComplete(done);
            if (isAngleXBased) Tweens::localRotate(t, Vec3{rotationAngleX, e.y, e.z}, 1.0f).onComplete(done);
            break;
        }
        case Kind::Sliding:
            // For a sliding locker rotationAngleY and rotationAngleX are target local positions,
            // not angles.
            if (isMovingYBased) Tweens::localMoveY(t, rotationAngleY, 1.0f).onComplete(done);
            if (isMovingXBased) Tweens::localMoveX(t, rotationAngleX, 1.0f).onComplete(done);
            break;
        case Kind::Picture:
            if (GameObject* c = CloseStateImage.get()) c->setActive(false);
            if (GameObject* o = OpenStateImage.get()) o->setActive(true);
            // No tween runs for a picture swap, so a timer unlocks the contents 0.5 s later.
            invoke("UnlockObjects", 0.5f);
            break;
    }
}

void LockerObject::CloseTheLocker() {
    PlaySound(closingSound);
    // Outdates the completion of an opening tween that may still be running.
    ++closings;
    // Does for the picture kind's timer what the counter does for tweens: a close within 0.5 s of
    // opening must not be followed by an unlock.
    cancelInvoke("UnlockObjects");
    Ref<LockerObject> self(this);
    auto done = [self] {
        // Nothing is unlocked here; the end of a closing just lets a rotating locker take touches
        // again.
        if (LockerObject* me = self.get()) me->stop = false;
    };
    Transform& t = transform();
    switch (kind()) {
        case Kind::Rotating: {
            LockObjects();
            Vec3 e = t.eulerAngles();
            if (isAngleYBased)
                Tweens::localRotate(t, Vec3{e.x, defaultRotationY, e.z}, 1.0f).onComplete(done);
            if (isAngleXBased)
                Tweens::localRotate(t, Vec3{defaultRotationX, e.y, e.z}, 1.0f).onComplete(done);
            break;
        }
        case Kind::Sliding:
            // Comes before the tween, so the contents can't be dragged while the locker slides
            // shut.
            LockObjects();
            if (isMovingYBased) Tweens::localMoveY(t, defaultMoveY, 1.0f).onComplete(done);
            if (isMovingXBased) Tweens::localMoveX(t, defaultMoveX, 1.0f).onComplete(done);
            break;
        case Kind::Picture:
            LockObjects();
            if (GameObject* o = OpenStateImage.get()) o->setActive(false);
            if (GameObject* c = CloseStateImage.get()) c->setActive(true);
            break;
    }
}

// ------------------------------------------------------------------ contents

void LockerObject::SetContentsDraggable(bool allow) {
    const size_t n = arrayOfAreaUnderConsidration.size();
    for (size_t i = 0; i < n; ++i) {
        Collider2D* col = arrayOfAreaUnderConsidration[i].get();
        if (!col) continue;
        Transform& area = col->transform();
        auto* pod = col->gameObject().getComponent<PlacingObjectData>();
        // With placing points, the contents sit one level deeper, as the first child of each
        // point. Otherwise the area's direct children are the contents.
        if (pod && !pod->arrayOfPoints.empty()) {
            const int points = static_cast<int>(pod->arrayOfPoints.size());
            // Bounded by both counts: with 3 points but 2 children, k stops at 2 and getChild
            // stays in range.
            for (int k = 0; k < points && k < area.childCount(); ++k) {
                Transform* point = area.getChild(k);
                // An empty point is skipped, since getChild(0) needs a child.
                if (point->childCount() < 1) continue;
                if (auto* it = point->getChild(0)->gameObject().getComponent<Interactable>())
                    it->isAllowToDrag = allow;
            }
        } else {
            // Children without an Interactable (a dispenser kept in the locker) are left alone.
            for (Transform* child : std::vector<Transform*>(area.children()))
                if (auto* it = child->gameObject().getComponent<Interactable>()) it->isAllowToDrag = allow;
        }
    }
}

void LockerObject::SetAreas(bool on) {
    for (const auto& ref : arrayOfAreaUnderConsidration) {
        Collider2D* col = ref.get();
        if (!col) continue;
        col->setEnabled(on);
        // Hiding the area's object is optional; its collider is switched either way, so a closed
        // locker's area has no active collider.
        if (isToHideAlsoWhenClosed) col->gameObject().setActive(on);
    }
}

// Can be repeated without harm, as it sets fixed values instead of toggling; start, closing and
// saving all call it.
void LockerObject::LockObjects() {
    SetContentsDraggable(false);
    SetAreas(false);
}

void LockerObject::UnlockObjects() {
    SetContentsDraggable(true);
    SetAreas(true);
}

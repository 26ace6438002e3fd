/*
 * Draws a cord from a fixed point to a draggable object and settles that object when it is let go.
 * onEnable creates or reuses the cord, pins its first point and remembers its last one in
 * endPoint, which lateUpdate then keeps on endingMovingPoint. InteractedWith looks for an accepted
 * area around the object and attaches it there, or calls ResetAttacherObject to glide it home.
 * That glide relies on start having recorded initialPosition.
 */
#include "game/core/AttacherObjects.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/ThreadRenderer.h"

using namespace zen;

ZEN_DEFINE_CLASS(AttacherObjects) {
    b.field("startingStaticPoint", &AttacherObjects::startingStaticPoint);
    b.field("endingMovingPoint", &AttacherObjects::endingMovingPoint);
    b.field("ThreadPrefab", &AttacherObjects::ThreadPrefab);
    b.field("threadMaterial", &AttacherObjects::threadMaterial);
    b.field("threadColor", &AttacherObjects::threadColor);
    b.field("threadWidth", &AttacherObjects::threadWidth);
    b.state("thread", &AttacherObjects::thread);
    b.state("threadUsing", &AttacherObjects::threadUsing);
    b.state("endPoint", &AttacherObjects::endPoint);
    b.state("initialPosition", &AttacherObjects::initialPosition);
    b.method("ResetAttacherObject", &AttacherObjects::ResetAttacherObject);
}

void AttacherObjects::onEnable() {
    // One cord per object: enabled again (the bar reopening), it keeps the cord it has instead of
    // leaving the old one behind with its end frozen where the object last was.
    GameObject* cord = thread.get();
    if (!cord) {
        if (!ThreadPrefab) return;
        cord = instantiate(*ThreadPrefab);
        if (!cord) return;
        thread = cord;
    }
    if (!cord->activeSelf()) cord->setActive(true);
    ThreadRenderer* drawer = cord->getComponent<ThreadRenderer>();
    threadUsing = drawer;
    if (auto* line = cord->getComponent<LineRenderer>()) {
        if (threadMaterial) line->texture = threadMaterial;
        Gradient g;
        // Equal keys at 0 and 1 give one even colour along the whole cord, with alpha 1
        // throughout.
        g.colorKeys = {{threadColor, 0}, {threadColor, 1}};
        g.alphaKeys = {{1, 0}, {1, 1}};
        line->setColorGradient(g);
        line->startWidth = threadWidth;
        line->endWidth = threadWidth;
    }
    if (!drawer || drawer->arrayOfThreadPoints.empty()) return;
    // The fixed end is placed only here, so a startingStaticPoint that moves later does not take
    // the cord with it until the next enabling.
    if (Transform* first = drawer->arrayOfThreadPoints.front().get())
        if (Transform* anchor = startingStaticPoint.get()) first->setPosition(anchor->position());
    endPoint = drawer->arrayOfThreadPoints.back();
}

void AttacherObjects::start() {
    Interactable::start();
    // Measured in the parent's space, which is why ResetAttacherObject sets the parent before it
    // glides here.
    initialPosition = transform().localPosition();
}

// After the tweens of the frame, so the cord's end is where the object is drawn, gliding or not.
void AttacherObjects::lateUpdate() {
    Transform* end = endPoint.get();
    Transform* follow = endingMovingPoint.get();
    if (end && follow) end->setPosition(follow->position());
}

void AttacherObjects::InteractedWith() {
    auto* own = gameObject().getComponent<SpriteRenderer>();
    // Without a picture there is no width to search with, so this counts as a drop on nothing.
    if (!own) {
        ResetAttacherObject();
        return;
    }
    // A quarter of the picture's width: an object 2 units wide searches 0.5 around its position.
    float radius = own->bounds().size().x * 0.25f;
    for (Collider2D* c : Physics2D::overlapCircleAll(transform().position().xy(), radius)) {
        PlacingObjectData* P = c->gameObject().getComponent<PlacingObjectData>();
        if (!P) continue;
        for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
            if (arrayOfAreasToCollideWith[i].get() != c) continue;
            Log::info("Object is dragged inside an area");
            if (!P->arrayOfPoints.empty()) {
                // The argument is the area's place in arrayOfAreasToCollideWith, while the result
                // indexes that area's points. When it is -1 the search moves on to later entries
                // and colliders before the object is sent home.
                int k = FindNearestAvailableChildPointInArea(static_cast<int>(i));
                if (k == -1) continue;
                Transform* point = P->arrayOfPoints[static_cast<size_t>(k)].get();
                PlayARandomPlaceOrItemSound(P->arrayOfObjectPlacedSounds, P->isLoopType,
                                            P->myAudioSource.get());
                transform().setParent(point, true);
                transform().setLocalScale(originalScale);
                ChangeMySortingOrderAccordingToPlace(P->getSortingOrderToPlace(), "Default");
                Tweens::move(transform(), point->position(), 0.25f);
                return;
            }
            // An area without points takes the object where it was let go: it gets a new parent
            // and sorting order, but no glide.
            transform().setParent(&P->transform(), true);
            transform().setLocalScale(originalScale);
            PlayARandomPlaceOrItemSound(P->arrayOfObjectPlacedSounds, P->isLoopType, P->myAudioSource.get());
            ChangeMySortingOrderAccordingToPlace(P->getSortingOrderToPlace(), "Default");
            return;
        }
    }
    ResetAttacherObject();
}

void AttacherObjects::ResetAttacherObject() {
    // Before its start the object has recorded no starting place yet (a bar closing at scene
    // start runs first): gliding "back" would send it to the world origin, so it stays put.
    if (!started()) return;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
    // The parent is restored first, since the scale, rotation and glide target that follow are all
    // local to it.
    transform().setParent(initParent.get(), true);
    transform().setLocalScale(originalScale);
    transform().setLocalRotation(originalRotation);
    Tweens::localMove(transform(), initialPosition, 0.25f);
}

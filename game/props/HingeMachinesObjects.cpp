/*
 * Turns a drag of the handle into a moving IK target. Pressing stores the gap between handle and
 * target and holds the camera; dragging moves the target and eases the handle's rotation;
 * releasing frees the camera.
 */
#include "game/props/HingeMachinesObjects.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/CameraController.h"

using namespace zen;

ZEN_DEFINE_CLASS(HingeMachinesObjects) {
    b.state("offset", &HingeMachinesObjects::offset);
    b.state("curScreenPoint", &HingeMachinesObjects::curScreenPoint);
    b.state("curPosition", &HingeMachinesObjects::curPosition);
    b.field("IK_CCD", &HingeMachinesObjects::IK_CCD);
    b.field("focusPoint", &HingeMachinesObjects::focusPoint);
}

void HingeMachinesObjects::onPointerDown() {
    CameraController::stop = true;
    if (Transform* target = IK_CCD.get()) offset = transform().position() - target->position();
}

void HingeMachinesObjects::onPointerDrag() {
    Transform* target = IK_CCD.get();
    Camera* cam = Camera::main();
    if (!target || !cam) return;
    Vec3 pointer = Runtime::get().input().mousePosition();
    curScreenPoint = {pointer.x, pointer.y, 0};
    // Subtracting the stored gap avoids a jump on grabbing: with the handle at x 5 and the target
    // at 3, offset is 2, and a pointer at 5 leaves the target at 3.
    curPosition = cam->screenToWorldPoint(curScreenPoint) - offset;
    target->setPosition(curPosition);
    if (Transform* focus = focusPoint.get()) {
        Vec3 d = focus->position() - transform().position();
        float angle = std::atan2(d.y, d.x) * 57.29578f;
        Quat aim = Quat::angleAxis(angle, {0, 0, 1});
        // Turns part of the way: a 0.02 s frame covers 0.2 of the remaining angle.
        transform().setRotation(Quat::slerp(transform().rotation(), aim, Time::deltaTime() * 10));
    }
}

void HingeMachinesObjects::onPointerUp() {
    CameraController::stop = false;
}

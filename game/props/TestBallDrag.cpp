/*
 * Turns a swipe into a throw: the press stores the pointer's world position and the time, and the
 * release takes the difference of both and gives FlickForce's result to the rigidbody. The camera
 * controller is disabled from press to release. Apart from that, a collision plays the sound of
 * the object named "bouncing-ball".
 */
#include "game/props/TestBallDrag.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/CameraController.h"

using namespace zen;

ZEN_DEFINE_CLASS(TestBallDrag) {
    b.state("startPos", &TestBallDrag::startPos);
    b.state("endPos", &TestBallDrag::endPos);
    b.state("direction", &TestBallDrag::direction);
    b.state("touchTimeStart", &TestBallDrag::touchTimeStart);
    b.state("touchTimefinish", &TestBallDrag::touchTimefinish);
    b.state("timeInterval", &TestBallDrag::timeInterval);
    b.field("throwForse", &TestBallDrag::throwForse);
    b.field("dragEnable", &TestBallDrag::dragEnable);
}

// Without a main camera the result is zero; if that holds for press and release alike, the swipe
// has no length and nothing is thrown.
Vec2 TestBallDrag::PointerWorld() {
    Camera* cam = Camera::main();
    if (!cam) return {};
    return cam->screenToWorldPoint(Runtime::get().input().mousePosition()).xy();
}

void TestBallDrag::SetCameraControl(bool on) {
    if (Camera* cam = Camera::main())
        if (auto* cc = cam->gameObject().getComponent<CameraController>()) cc->setEnabled(on);
}

// direction runs from end to start, so it is negated to throw along the swipe. From (0, 0) to (2,
// 0) in 0.5 s, direction is (-2, 0) and the force (4, 0) times throwForse, if that speed is under
// the cap.
Vec2 TestBallDrag::FlickForce(Vec2 direction, float timeInterval, float throwForse) {
    if (timeInterval == 0) return {};
    // A finger moves no faster than this: a swipe within a frame or two would otherwise throw the
    // ball at hundreds of units a second, across the whole place and out of sight.
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Caps the speed by stretching the time: length / timeInterval becomes kMaxSwipeSpeed, and the
    // direction of the throw is kept.
    if (length > kMaxSwipeSpeed * timeInterval) timeInterval = length / kMaxSwipeSpeed;
    Vec2 f = Vec2{-direction.x / timeInterval, -direction.y / timeInterval} * throwForse;
    // A result that overflowed becomes no throw instead of reaching the physics body.
    if (!std::isfinite(f.x) || !std::isfinite(f.y)) return {};
    return f;
}

void TestBallDrag::onPointerDown() {
    if (!dragEnable) return;
    Vec2 w = PointerWorld();
    CameraController::stop = false;
    SetCameraControl(false);
    touchTimeStart = static_cast<float>(Time::time());
    startPos = w;
}

void TestBallDrag::onPointerUp() {
    if (!dragEnable) return;
    Vec2 w = PointerWorld();
    touchTimefinish = static_cast<float>(Time::time());
    // The release reverses both things the press set: this static flag and the enabled state of
    // the controller.
    CameraController::stop = true;
    SetCameraControl(true);
    timeInterval = touchTimefinish - touchTimeStart;
    endPos = w;
    direction = startPos - endPos;
    Vec2 f = FlickForce(direction, timeInterval, throwForse);
    // Covers a press without movement, a zero interval and a rejected force alike.
    if (f.x == 0 && f.y == 0) return;
    if (auto* rb = getComponent<Rigidbody2D>()) rb->addForce(f, ForceMode2D::Force);
}

void TestBallDrag::onCollisionEnter2D(Collision2D&) {
    GameObject* g = GameObject::find("bouncing-ball");
    AudioSource* src = g ? g->getComponent<AudioSource>() : nullptr;
    // A sound still playing is left alone, so a quick run of collisions does not keep restarting
    // it.
    if (src && !src->isPlaying()) src->play();
}

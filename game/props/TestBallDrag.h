// A ball the player flicks: press on it, swipe, let go. On the release its body gets the force
// -direction / timeInterval x throwForse (direction = startPos - endPos), so it flies the way the
// finger went, harder for a longer and quicker swipe; the path between press and release does not
// matter. The world does not scroll while the ball is held. Whenever its body touches another
// body, the scene's "bouncing-ball" sound plays unless it is still playing.
//
// Scene data: a ball with a collider and a `Rigidbody2D` (the Playground's: mass 0.02, bounciness
// 0.75); `throwForse` (0.3), `dragEnable`; an object named "bouncing-ball" with an `AudioSource`. A
// press and release in the same instant give no force.
#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Component.h"

class TestBallDrag : public zen::Behaviour {
    ZEN_COMPONENT(TestBallDrag, zen::Behaviour)
  public:
    zen::Vec2 startPos;
    zen::Vec2 endPos;
    zen::Vec2 direction;
    float touchTimeStart = 0;
    float touchTimefinish = 0;
    float timeInterval = 0;
    float throwForse = 0.3f;
    bool dragEnable = true;

    void onPointerDown() override;
    void onPointerUp() override;
    void onCollisionEnter2D(zen::Collision2D& collision) override;
    bool wantsUpdate() const override { return false; }

    // The force of a flick; zero when press and release fall in the same instant (no time to
    // divide by) or when the numbers are not finite. The swipe counts at most kMaxSwipeSpeed.
    static zen::Vec2 FlickForce(zen::Vec2 direction, float timeInterval, float throwForse);
    static constexpr float kMaxSwipeSpeed = 20.0f;  // world units a second

  private:
    static zen::Vec2 PointerWorld();
    static void SetCameraControl(bool on);
};

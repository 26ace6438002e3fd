// A press the interceptor takes never reaches the game, nor do that finger's moves and release;
// presses it lets go and fingers already down before it took over are the game's as before.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"

namespace {

using zen::Input;

TEST(InputInterceptorTest, TakenPressesAndTheirFollowUpsNeverReachTheGame) {
    Input in;
    std::vector<Input::PressPhase> seen;
    bool take = true;
    in.fingerDown(1, {5, 5});  // already down before the interceptor takes over
    in.beginFrame();
    in.setInterceptor([&](Input::PressPhase p, zen::Vec2) {
        seen.push_back(p);
        return take;
    });

    in.fingerDown(0, {10, 10});
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 1) << "only the earlier finger";
    in.fingerMove(0, {12, 12});
    in.fingerUp(1, {5, 5});
    take = false;  // a release of a taken press stays taken whatever the interceptor says now
    in.fingerUp(0, {12, 12});
    in.beginFrame();
    EXPECT_EQ(seen, (std::vector<Input::PressPhase>{Input::PressPhase::Down, Input::PressPhase::Move,
                                                    Input::PressPhase::Up}));
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).fingerId, 1);
    EXPECT_EQ(in.getTouch(0).phase, zen::TouchPhase::Ended);

    in.pointerDown({3, 3});  // let go: the game gets it
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(0));
    in.setInterceptor(nullptr);
}

}  // namespace

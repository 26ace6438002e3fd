/*
 * Drives the tween engine through the real frame loop: a test builds objects, starts tweens on
 * them, runs a counted number of frames, then compares values, handle states and callback logs.
 * The frame counts rest on a step of 1/60 s, so 15 steps stand for 0.25 s and 60 for one second.
 * Objects and tweens live in the global runtime, and the tests hold just references and handles to
 * them. End values are mostly compared exactly, points on the way with a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace zen;

namespace {

// A component with values to animate through accessors (as UI images do).
class TweenProbe : public Behaviour {
    ZEN_COMPONENT(TweenProbe, Behaviour)
  public:
    // Nothing in this class reacts when the value changes. Tweens reach it through getter and
    // setter lambdas, so a test reads exactly what the last setter call wrote.
    float fill = 0;
    Color colour{1, 1, 1, 1};
    Vec2 offset;
    Tween started;  // made in the first update
    float startDuration = 0.25f;
    // Makes one tween for each time a test clears the flag, since the flag is set again before the
    // tween is created. Creation then happens in the middle of a frame, unlike in the tests that
    // start tweens between frames.
    void update() override {
        if (!made) {
            made = true;
            started = Tweens::localMoveX(transform(), 1, startDuration).ease(Ease::Linear);
        }
    }
    // Starts true so that a probe used only to hold values never moves its own transform.
    bool made = true;  // set false to make a tween in the next update
};
ZEN_DEFINE_CLASS(TweenProbe) {}

struct TweenTest : ::testing::Test {
    // The object belongs to the runtime, so the returned reference is dead once the object is
    // destroyed or the runtime is reset. Without a parent, the world position given here is the
    // local position too.
    Transform& make(const char* name, Vec3 at = {}) {
        GameObject* g = GameObject::create(name);
        g->transform().setPosition(at);
        return g->transform();
    }
    // Turn seconds into frames by multiplying by 60: a 1.5 s tween needs steps(90).
    static void steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::get().step();
    }
};

}  // namespace

// Fourteen frames make 14/60 = 0.2333 s, so the tween must still be live; the next one reaches
// 15/60 = 0.25 s. Rounding in the summed time must not push the end into a sixteenth frame.
TEST_F(TweenTest, QuarterSecondEndsExactlyInFifteenthFrame) {
    Transform& t = make("Box", {1, 2, 0});
    // Neither 3.3 nor -1.7 has an exact binary form, so start plus change could miss them by a
    // rounding error. The exact comparison after the last frame asks for the end value itself.
    const Vec3 end{3.3f, -1.7f, 0};
    bool done = false;
    Tween tw = Tweens::move(t, end, 0.25f).onComplete([&] { done = true; });
    steps(14);
    EXPECT_FALSE(done);
    EXPECT_NE(t.position(), end);
    EXPECT_TRUE(tw.isActive());
    steps(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.position(), end);
    EXPECT_FALSE(tw.isActive());
}

// The frame that creates the tween adds no time to it. With 0.25 s to run it is still active 14
// frames later and ends in the 15th.
TEST_F(TweenTest, TweenMadeInsideUpdateCountsFromItsOwnFrame) {
    Transform& t = make("Box");
    auto* p = t.gameObject().addComponent<TweenProbe>();
    steps(1);  // start()
    // Cleared only after the first frame, so the tween is made in a plain update with the start
    // phase already past.
    p->made = false;
    steps(1);  // the tween is made in this frame's update
    steps(14);
    EXPECT_TRUE(p->started.isActive());
    steps(1);  // the 15th frame after the one that made it
    EXPECT_FALSE(p->started.isActive());
    EXPECT_EQ(t.localPosition().x, 1.0f);
}

// Half way, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would stand at 0.5. That
// tells the two apart without reading any ease setting.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(Tweens::defaultEase(), Ease::OutQuad);
    Transform& t = make("Box");
    Tweens::localMoveX(t, 1, 1);
    steps(30);
    EXPECT_NEAR(t.localPosition().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnNextUpdate) {
    Transform& t = make("Box");
    int completes = 0;
    Tweens::localMove(t, {4, 5, 6}, 0).onComplete([&] { ++completes; });
    // Even with no duration, creating a tween writes nothing; the value changes when the next
    // frame runs.
    EXPECT_EQ(t.localPosition(), Vec3{});
    steps(1);
    EXPECT_EQ(t.localPosition(), (Vec3{4, 5, 6}));
    EXPECT_EQ(completes, 1);
    // Further frames show that the completion is reported once and not again for a finished tween.
    steps(3);
    EXPECT_EQ(completes, 1);
}

// Two tweens share one transform, so each may write only its own axis; writing the whole vector
// from an old copy would undo the other's progress. World x 20 under a parent at x 10 means local
// x 10, and z belongs to neither tween.
TEST_F(TweenTest, SingleAxisMovesKeepOtherAxes) {
    Transform& parent = make("Parent", {10, 0, 0});
    Transform& t = make("Child");
    t.setParent(&parent, false);
    t.setLocalPosition({1, 2, 3});
    Tweens::localMoveY(t, -4, 0.5f);
    Tweens::moveX(t, 20, 0.5f);  // world x: local x becomes 10
    steps(30);
    EXPECT_EQ(t.localPosition().y, -4.0f);
    // World x is worked out through the parent, so a rounding error is allowed here. Local y is
    // written in its own space and is compared exactly.
    EXPECT_FLOAT_EQ(t.position().x, 20.0f);
    EXPECT_FLOAT_EQ(t.localPosition().x, 10.0f);
    EXPECT_EQ(t.localPosition().z, 3.0f);
}

// The delay of 0.5 s lasts 30 frames. After 15 + 14 = 29 of them onStart must not have run, and
// the 30th both starts the tween and reads its start value.
TEST_F(TweenTest, StartValueIsReadAfterTheDelay) {
    Transform& t = make("Box");
    std::vector<std::string> log;
    Tweens::localMoveX(t, 10, 1).ease(Ease::Linear).delay(0.5f).onStart([&] { log.push_back("start"); });
    steps(15);
    t.setLocalPosition({5, 0, 0});  // moved while the tween waits
    steps(14);
    EXPECT_TRUE(log.empty());
    steps(1);  // 0.5 s: starts from 5
    EXPECT_EQ(log.size(), 1u);
    steps(30);
    // Half way from 5 to 10 is 7.5. A start value of 0 taken at creation would give 5 here.
    EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-3f);
    steps(30);
    EXPECT_EQ(t.localPosition().x, 10.0f);
}

// A relative end is an offset: (1, 1, 0) + (1, 2, 0) = (2, 3, 0). In a speed-based tween the
// duration argument is units per second instead, so 6 units at 2 per second take 3 s, which is 30
// + 149 + 1 = 180 frames.
TEST_F(TweenTest, RelativeAndSpeedBased) {
    Transform& a = make("A", {1, 1, 0});
    Tweens::localMove(a, {1, 2, 0}, 0.5f).relative();
    Transform& b = make("B");
    Tween fast = Tweens::localMoveX(b, 6, 2).speedBased().ease(Ease::Linear);  // 2 units/s: 3 s
    steps(30);
    EXPECT_EQ(a.localPosition(), (Vec3{2, 3, 0}));
    steps(149);
    EXPECT_TRUE(fast.isActive());
    // Once running, the handle reports the time worked out from the distance, not the speed that
    // was passed in.
    EXPECT_FLOAT_EQ(fast.duration(), 3.0f);
    steps(1);
    EXPECT_FALSE(fast.isActive());
    EXPECT_EQ(b.localPosition().x, 6.0f);
}

// Three jumps in 6.5 s are 390 frames, or 130 for each jump. The first top comes at frame 65, a
// sixth of the way: x = -15 / 6 = -2.5, and y = -0.35 / 6 + 2 = 1.942, the height being added to
// the straight line.
TEST_F(TweenTest, JumpArcsOverAStraightPath) {
    Transform& t = make("Point");
    const Vec3 end{-15, -0.35f, 0};
    bool done = false;
    Tweens::localJump(t, end, 2, 3, 6.5f).ease(Ease::Linear).onComplete([&] { done = true; });
    steps(65);  // middle of the first of three jumps: at the top
    EXPECT_NEAR(t.localPosition().x, -2.5f, 1e-3f);
    EXPECT_NEAR(t.localPosition().y, -0.35f / 6 + 2, 1e-3f);
    steps(65);  // end of the first jump: back on the line
    EXPECT_NEAR(t.localPosition().y, -0.35f / 3, 1e-3f);
    // The remaining two jumps take 2 x 130 = 260 frames, and the end must then be hit exactly with
    // no height left over.
    steps(260);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.localPosition(), end);
}

TEST_F(TweenTest, WorldJumpOnTheSpot) {
    Transform& t = make("Rider", {3, 1, 0});
    Tweens::jump(t, {3, 1, 0}, 1.5f, 1, 1.5f).ease(Ease::Linear);
    steps(45);  // half way: the top of the single jump
    EXPECT_NEAR(t.position().y, 2.5f, 1e-3f);
    EXPECT_NEAR(t.position().x, 3.0f, 1e-5f);
    steps(45);
    EXPECT_EQ(t.position(), (Vec3{3, 1, 0}));
}

// From 350 to 10 degrees the short way is 20 degrees forwards through 360, not 340 back. A quarter
// of the time therefore gives 355 and half of it gives 0.
TEST_F(TweenTest, RotationTurnsTheShortestWay) {
    Transform& t = make("Needle");
    t.setEulerAngles({0, 0, 350});
    Tweens::rotate(t, Vec3{0, 0, 10}, 1).ease(Ease::Linear);
    steps(15);
    EXPECT_LT(Quat::angle(t.rotation(), Quat::euler(0, 0, 355)), 0.01f);
    steps(15);
    EXPECT_LT(Quat::angle(t.rotation(), Quat::euler(0, 0, 0)), 0.01f);
    steps(30);
    // A second transform turned directly supplies the expected quaternion, so the finished tween
    // is compared exactly and not just within an angle.
    Transform& direct = make("Direct");
    direct.setRotation(Quat::euler(0, 0, 10));
    EXPECT_EQ(t.rotation(), direct.rotation());
}

TEST_F(TweenTest, LocalRotationAndFastBeyond360) {
    Transform& t = make("Fan");
    // 720 degrees is the same orientation as none, so a shortest-way turn would stand still. This
    // mode interpolates the angles themselves: after 23 frames, 23/60 x 720 = 276.
    Tweens::localRotate(t, Vec3{0, 0, 720}, 1, RotateMode::FastBeyond360).ease(Ease::Linear);
    steps(15);  // a quarter of two turns: 180
    EXPECT_NEAR(t.localEulerAngles().z, 180, 0.01f);
    steps(8);  // 0.3833 s: 276
    EXPECT_NEAR(t.localEulerAngles().z, 276, 0.01f);
    steps(37);
    EXPECT_LT(Quat::angle(t.localRotation(), Quat()), 0.01f);

    Transform& d = make("Door");
    // The overload taking a quaternion has to end on exactly what setting that rotation directly
    // gives.
    Tweens::localRotate(d, Quat::euler(0, 80, 0), 1);
    steps(60);
    Transform& direct = make("Direct");
    direct.setLocalRotation(Quat::euler(0, 80, 0));
    EXPECT_EQ(d.localRotation(), direct.localRotation());
}

TEST_F(TweenTest, ScaleVectorAndUniform) {
    Transform& a = make("A");
    Transform& b = make("B");
    // The float overload sets all three axes. The other tween ends after 48 frames and must hold
    // its value for the remaining 12.
    Tweens::scale(a, 0.0f, 1);
    Tweens::scale(b, Vec3{0.7f, 0.7f, 1}, 0.8f);
    steps(60);
    EXPECT_EQ(a.localScale(), Vec3{});
    EXPECT_EQ(b.localScale(), (Vec3{0.7f, 0.7f, 1}));
}

// Expected x at 1.25 s, at 2.5 s and after the last loop, for a one-second move from 0 to 1.
struct LoopCase {
    LoopType type;
    int loops;
    float at1_25, at2_5, end;
};

TEST_F(TweenTest, LoopTypes) {
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 0.25f, 0.5f, 1},
        {LoopType::Yoyo, 2, 0.75f, 0.0f, 0},  // at 2.5 s the 2 loops are over: back at 0
        {LoopType::Yoyo, 3, 0.75f, 0.5f, 1},
        {LoopType::Incremental, 3, 1.25f, 2.5f, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        // Removes the previous case's object and tween, so the counters below see one tween only.
        // The transform reference of the earlier pass is dead from here on.
        Runtime::get().reset();
        Transform& t = make("Box");
        int steps_ = 0, completes = 0;
        Tweens::localMoveX(t, 1, 1)
            .ease(Ease::Linear)
            .loops(c.loops, c.type)
            .onStepComplete([&] { ++steps_; })
            .onComplete([&] { ++completes; });
        steps(75);
        EXPECT_NEAR(t.localPosition().x, c.at1_25, 1e-4f);
        EXPECT_EQ(steps_, 1);
        steps(75);
        // A two-loop case ended at 2 s, so its middle value is not compared; its rest position is
        // covered by the end check.
        if (c.loops > 2) {
            EXPECT_NEAR(t.localPosition().x, c.at2_5, 1e-4f);
        }
        // Runs one second past the end: 150 + 30 + 60 = 240 frames for three loops that need 180.
        // The counts below would show a callback that came again after completion.
        steps(30 + 60 * (c.loops - 2));
        EXPECT_EQ(t.localPosition().x, c.end);
        EXPECT_EQ(steps_, c.loops);
        EXPECT_EQ(completes, 1);
    }
}

// Of 125 s, two loops take 100 and the third is at 25 of 50 s, so x = 2 + 13.1 / 2 = 8.55. Loops
// that added up would have reached 2 + 2.5 x 13.1 = 34.75. With -1 loops there is no completion to
// report.
TEST_F(TweenTest, ForeverRestartsFromTheStartValue) {
    Transform& t = make("Cloud", {2, 0, 0});
    bool completed = false;
    Tween tw = Tweens::moveX(t, 15.1f, 50).ease(Ease::Linear).loops(-1).onComplete([&] { completed = true; });
    Runtime::get().advance(125);  // two and a half loops
    EXPECT_NEAR(t.position().x, 2 + 13.1f / 2, 1e-2f);
    EXPECT_EQ(tw.completedLoops(), 2);
    EXPECT_TRUE(tw.isActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, PauseByTargetStopsEveryTweenOnTheTransform) {
    Transform& t = make("Gift");
    auto* probe = t.gameObject().addComponent<TweenProbe>();
    bool placed = false, shrunk = false;
    Tweens::move(t, {5, 0, 0}, 0.25f).onComplete([&] { placed = true; });
    Tweens::scale(t, 0.0f, 1).onComplete([&] { shrunk = true; });
    Tween fill = Tweens::fillAmount(
        probe, [probe] { return probe->fill; }, [probe](float v) { probe->fill = v; }, 1, 0.5f);
    steps(5);
    // The count covers the move and the scale. The fill tween has the probe component as its
    // target, so pausing by transform leaves it running.
    EXPECT_EQ(Tweens::pause(t), 2);
    Vec3 heldAt = t.position();
    steps(120);
    EXPECT_FALSE(placed);
    EXPECT_FALSE(shrunk);
    EXPECT_EQ(t.position(), heldAt);
    EXPECT_TRUE(Tweens::isTweening(t));
    // A paused tween still counts as tweening unless the second argument asks for those that are
    // playing.
    EXPECT_FALSE(Tweens::isTweening(t, true));
    EXPECT_FALSE(fill.isActive());  // not on the transform: it went on and finished
    EXPECT_EQ(probe->fill, 1.0f);

    EXPECT_EQ(Tweens::play(t), 2);
    // Play goes on from the held point. After 5 frames the scale has 55 left and the move 10, so
    // 60 are enough for both.
    steps(60);
    EXPECT_TRUE(placed);
    EXPECT_TRUE(shrunk);
}

TEST_F(TweenTest, PauseByObjectCoversItsComponents) {
    Transform& t = make("Lamp");
    auto* probe = t.gameObject().addComponent<TweenProbe>();
    Tweens::localMoveX(t, 1, 1);
    Tweens::colour(
        probe, [probe] { return probe->colour; }, [probe](Color c) { probe->colour = c; }, Color::clear(), 1);
    // Given the object, the calls match tweens aimed at its transform as well as those aimed at
    // its components.
    EXPECT_EQ(Tweens::pause(t.gameObject()), 2);
    EXPECT_FALSE(Tweens::isTweening(*probe, true));
    // Paused tweens are found and counted by kill too, leaving none behind.
    EXPECT_EQ(Tweens::kill(t.gameObject()), 2);
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    Transform& t = make("Box");
    std::vector<std::string> log;
    Tweens::localMoveX(t, 3, 1).onComplete([&] { log.push_back("x done"); }).onKill([&] {
        log.push_back("x kill");
    });
    steps(10);
    // A plain kill runs onKill but not onComplete, and leaves the position where the tenth frame
    // put it.
    EXPECT_EQ(Tweens::kill(t), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"x kill"}));
    EXPECT_FALSE(Tweens::isTweening(t));
    float x = t.localPosition().x;
    steps(60);
    EXPECT_EQ(t.localPosition().x, x);

    log.clear();
    Tweens::localMoveY(t, 7, 1).onComplete([&] { log.push_back("y done"); }).onKill([&] {
        log.push_back("y kill");
    });
    Tweens::localMoveZ(t, 2, 1).delay(3);  // completes although still waiting
    // With true, each tween jumps to its end value first. Completion is logged before the kill,
    // and the delayed z move is brought to its end without ever having started.
    EXPECT_EQ(Tweens::kill(t, true), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"y done", "y kill"}));
    EXPECT_EQ(t.localPosition().y, 7.0f);
    EXPECT_EQ(t.localPosition().z, 2.0f);

    Tweens::localMoveX(t, -1, 1).loops(-1, LoopType::Yoyo);
    steps(10);
    EXPECT_EQ(Tweens::complete(t), 1);  // endless: ends on the current loop's end
    EXPECT_EQ(t.localPosition().x, -1.0f);
    EXPECT_FALSE(Tweens::isTweening(t));
}

// When the target goes, its tweens end without onComplete and without onKill, so no callback
// reaches for an object that no longer exists.
TEST_F(TweenTest, DestroyedTargetEndsSilently) {
    Transform& t = make("Bee");
    auto* probe = t.gameObject().addComponent<TweenProbe>();
    int calls = 0;
    Tween move =
        Tweens::move(t, {9, 0, 0}, 1).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; }).onKill([&] {
            ++calls;
        });
    Tween fill = Tweens::to<float>(
        Ref<TweenProbe>(probe), [probe] { return probe->fill; }, [probe](float v) { probe->fill = v; }, 1.0f,
        1);
    fill.onKill([&] { ++calls; });
    steps(3);
    // Only the move has an onUpdate: three frames give three calls. The fill adds to the counter
    // only if it is killed.
    EXPECT_EQ(calls, 3);
    Runtime::get().destroy(&t.gameObject());
    steps(1);  // the object goes at the end of this frame; the tween still ran in it
    // Taken after the frame of the destruction, because the update in that frame still counts.
    int before = calls;
    steps(120);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fill.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// The accessors hold a raw pointer to the probe, so the fill tween has to end before they would be
// called again. The transform outlives the component, and its move goes on.
TEST_F(TweenTest, DestroyedComponentEndsItsTweensOnly) {
    Transform& t = make("Board");
    auto* probe = t.gameObject().addComponent<TweenProbe>();
    Tween fill = Tweens::fillAmount(
        probe, [probe] { return probe->fill; }, [probe](float v) { probe->fill = v; }, 1, 1);
    Tween move = Tweens::localMoveX(t, 1, 1);
    steps(2);
    Runtime::get().destroy(probe);
    steps(2);
    EXPECT_FALSE(fill.isActive());
    EXPECT_TRUE(move.isActive());
}

// The link ties the tween to a second object that is not its target. The item survives and the 30
// frames of the move go by, yet it neither finishes nor reports completion.
TEST_F(TweenTest, LinkedOwnerEndsTheTweenToo) {
    Transform& machine = make("Machine");
    Transform& item = make("Item");
    bool called = false;
    Tween tw =
        Tweens::move(item, {1, 0, 0}, 0.5f).link(&machine.gameObject()).onComplete([&] { called = true; });
    steps(5);
    Runtime::get().destroy(&machine.gameObject());
    steps(60);
    EXPECT_FALSE(tw.isActive());
    EXPECT_FALSE(called);
}

// Each loop lasts 1/30 s, or two frames, so the tween is over after four of the six steps. The
// flag in the log is 1 when x is exactly the end value: the position is written before onUpdate
// runs. The start is reported once for both loops, and the last loop reports its step, then
// completion, then the kill that also follows a normal end.
TEST_F(TweenTest, CallbackOrder) {
    Transform& t = make("Box");
    std::vector<std::string> log;
    Tweens::localMoveX(t, 1, 1.0f / 30)
        .loops(2)
        .onStart([&] { log.push_back("start"); })
        .onUpdate([&] { log.push_back("update " + std::to_string(t.localPosition().x == 1.0f)); })
        .onStepComplete([&] { log.push_back("step"); })
        .onComplete([&] { log.push_back("complete " + std::to_string(t.localPosition().x == 1.0f)); })
        .onKill([&] { log.push_back("kill"); });
    steps(6);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update 0", "update 1", "step", "update 0", "update 1",
                                             "step", "complete 1", "kill"}));
}

TEST_F(TweenTest, KillingAndMakingTweensInsideCallbacks) {
    Transform& a = make("A");
    Transform& b = make("B");
    Transform& c = make("C");
    int aUpdates = 0, aKills = 0;
    Tween ta;
    // The lambda captures the handle by reference and is called only in a later step, when the
    // assignment has already filled the handle in.
    ta = Tweens::localMoveX(a, 1, 1).onUpdate([&] {
        ++aUpdates;
        ta.kill();
    });
    ta.onKill([&] { ++aKills; });
    Tween tc = Tweens::localMoveX(c, 1, 1);
    Tween follow;
    // Lasts a single frame, so its completion runs in the middle of the tween pass and there both
    // kills another tween and adds new ones.
    Tweens::localMoveX(b, 1, 1.0f / 60).onComplete([&] {
        tc.kill();
        follow = Tweens::localMoveY(b, 2, 0);
        // A copied handle refers to the same tween, so killing through the temporary ends the one
        // just made.
        Tween(follow).kill();  // made and killed at once
        follow = Tweens::localMoveY(b, 3, 0);
    });
    steps(1);
    EXPECT_EQ(aUpdates, 1);
    EXPECT_EQ(aKills, 1);
    EXPECT_FALSE(tc.isActive());
    EXPECT_TRUE(follow.isActive());
    EXPECT_EQ(b.localPosition().y, 0.0f);  // waits for the next frame
    steps(1);
    EXPECT_EQ(b.localPosition().y, 3.0f);
    // After killing itself the tween must not be updated in the following frame.
    EXPECT_EQ(aUpdates, 1);
}

// The old handle still names the place of a finished tween. If a new tween takes over that place,
// kill and pause through the old handle must not touch it.
TEST_F(TweenTest, HandlesAreGenerationChecked) {
    Transform& t = make("Box");
    Tween old = Tweens::localMoveX(t, 1, 0);
    steps(2);
    EXPECT_FALSE(old.isActive());
    Tween fresh = Tweens::localMoveX(t, 2, 1);  // likely reuses the slot
    old.kill();
    old.pause();
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_FALSE(Tween().isActive());
    Tween().kill();  // empty handle: nothing happens
}

TEST_F(TweenTest, ValueTweensAndHelpers) {
    Transform& t = make("Ui");
    auto* p = t.gameObject().addComponent<TweenProbe>();
    p->fill = 0;
    Tweens::fillAmount(
        p, [p] { return p->fill; }, [p](float v) { p->fill = v; }, 0.5f, 2)
        .ease(Ease::Linear);
    Tweens::colour(
        p, [p] { return p->colour; }, [p](Color c) { p->colour = c; }, Color{1, 1, 1, 0}, 1);
    // No target object is named, so nothing ends this tween early; the probe caught in the lambdas
    // has to outlive it.
    Tweens::to<Vec2>(
        nullptr, [p] { return p->offset; }, [p](Vec2 v) { p->offset = v; }, Vec2{3, 4}, 1);
    steps(60);
    // One second of two is linear half way to 0.5, hence 0.25, while the one-second tweens already
    // rest on their end values.
    EXPECT_NEAR(p->fill, 0.25f, 1e-4f);
    EXPECT_EQ(p->colour, (Color{1, 1, 1, 0}));
    EXPECT_EQ(p->offset, (Vec2{3, 4}));
    steps(60);
    EXPECT_EQ(p->fill, 0.5f);
}

TEST_F(TweenTest, CustomEaseSnappingAndTimeScale) {
    Transform& a = make("A");
    // A function can stand in for a named ease: it maps progress to value, so half way gives 0.5^3
    // = 0.125.
    Tweens::localMoveX(a, 1, 1).ease([](float t) { return t * t * t; });
    Transform& b = make("B");
    Tweens::localMoveX(b, 10, 1).ease(Ease::Linear).snapping();
    steps(30);
    EXPECT_NEAR(a.localPosition().x, 0.125f, 1e-4f);
    EXPECT_EQ(b.localPosition().x, 5.0f);
    steps(4);  // 5.67 rounds to 6
    EXPECT_EQ(b.localPosition().x, 6.0f);

    Transform& c = make("C");
    Transform& d = make("D");
    // At half speed, 60 frames bring the scaled tween only 0.5 s forward, so it needs 120. The
    // independent one ignores the scale and ends after 60.
    Tweens::setTimeScale(0.5f);
    Tween slow = Tweens::localMoveX(c, 1, 1);
    Tween ui = Tweens::localMoveX(d, 1, 1).independentUpdate();
    steps(60);
    EXPECT_TRUE(slow.isActive());
    EXPECT_FALSE(ui.isActive());
    steps(60);
    EXPECT_FALSE(slow.isActive());
    // The time scale is global, and the reset puts it back to 1 so that it does not carry over.
    Runtime::get().reset();
    EXPECT_EQ(Tweens::timeScale(), 1.0f);
}

TEST_F(TweenTest, ResetClearsEveryTween) {
    Transform& t = make("Box");
    // An endless tween never finishes by itself, so only the reset can have ended it.
    Tween tw = Tweens::localMoveX(t, 1, 1).loops(-1);
    Runtime::get().reset();
    EXPECT_FALSE(tw.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// Only turns end: moves and scales on the same transform go on, and the angle stays where the
// killed turn had got to, without its completion.
TEST_F(TweenTest, KillRotationsEndsOnlyTheTurnsOnTheTarget) {
    Transform& t = make("Toy");
    Transform& other = make("Other");
    bool turned = false;
    Tweens::rotate(t, Vec3{0, 0, 40}, 1).onComplete([&] { turned = true; });
    Tweens::localRotate(t, Vec3{0, 0, 40}, 1, RotateMode::FastBeyond360);
    Tweens::moveX(t, 2, 1);
    Tweens::scale(t, 2.0f, 1);
    Tweens::rotate(other, Vec3{0, 0, 40}, 1);
    steps(30);
    float z = t.eulerAngles().z;
    // Counts the world turn and the local turn alike, but not the turn of the other object.
    EXPECT_EQ(Tweens::killRotations(t), 2);
    // With the first 30 this makes 70 frames, so the one-second moves, scales and the other turn
    // have ended while the killed angle must not have changed.
    steps(40);
    EXPECT_FALSE(turned);
    EXPECT_FLOAT_EQ(t.eulerAngles().z, z);
    EXPECT_FLOAT_EQ(t.position().x, 2);
    EXPECT_FLOAT_EQ(t.localScale().x, 2);
    EXPECT_NEAR(other.eulerAngles().z, 40, 1e-3);
    EXPECT_EQ(Tweens::killRotations(t), 0);
}

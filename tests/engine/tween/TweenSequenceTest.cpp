/*
 * Builds sequences out of tweens, intervals and callbacks, then steps the runtime a counted number
 * of frames and compares the animated transforms with values worked out from the timeline. The
 * cases cover placement on the timeline, when start values are read, looping, pausing and killing,
 * which tweens a sequence accepts, and jumping to the end. Expected values depend on the running
 * total of steps in a test, so changing one count shifts the checks after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace zen;

namespace {
struct TweenSequenceTest : ::testing::Test {
    Transform& make(const char* name) { return GameObject::create(name)->transform(); }
    // The expected values count a step as 1/60 s, so 60 steps make one second of timeline.
    static void steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::get().step();
    }
};
}  // namespace

TEST_F(TweenSequenceTest, AppendJoinInsertAndCallbacks) {
    Transform& t = make("Rider");
    std::vector<std::string> log;
    float value = 0;
    Sequence s = Tweens::sequence(&t);
    s.append(Tweens::localMoveX(t, 1, 1).ease(Ease::Linear))
        .appendCallback([&] { log.push_back("top x=" + std::to_string(t.localPosition().x == 1.0f)); })
        .append(Tweens::localMoveY(t, 1, 1).ease(Ease::Linear))
        .join(Tweens::scale(t, 2.0f, 1).ease(Ease::Linear))
        .insert(0.5f, Tweens::to<float>(
                          nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                          .ease(Ease::Linear));
    s.onComplete([&] { log.push_back("done"); });
    // The two appended moves take 1 s each. The joined scale shares the second one's slot and the
    // inserted tween ends at 1 s, so neither adds length.
    EXPECT_FLOAT_EQ(s.timelineDuration(), 2.0f);
    // The sequence itself plus its four tweens; the callback is not counted.
    EXPECT_EQ(Tweens::activeCount(), 5);

    steps(30);
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(t.localPosition().y, 0.0f);
    EXPECT_EQ(value, 0.0f);  // its slot starts at 0.5 s
    EXPECT_TRUE(log.empty());
    steps(15);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    // Now 90 steps, or 1.5 s: the second slot is half done, so y is 0.5 and the scale is 1 + (2 -
    // 1) * 0.5 = 1.5.
    steps(45);
    EXPECT_EQ(log, (std::vector<std::string>{"top x=1"}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 1.5f, 1e-4f);
    steps(30);
    EXPECT_EQ(log, (std::vector<std::string>{"top x=1", "done"}));
    EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

TEST_F(TweenSequenceTest, ChildrenReadStartValuesWhenReached) {
    Transform& t = make("Box");
    Sequence s = Tweens::sequence();
    s.append(Tweens::localMoveX(t, 1, 0.5f))
        .appendInterval(0.5f)
        .append(Tweens::localMoveX(t, 1, 0.5f).relative());
    EXPECT_FLOAT_EQ(s.timelineDuration(), 1.5f);
    // 59 steps stop just short of 1 s, where the interval ends and the second move begins.
    steps(59);
    EXPECT_EQ(t.localPosition().x, 1.0f);  // waiting through the interval
    steps(31);
    // The relative move starts from the x it finds when reached: 1 + 1 = 2. Had it read x while
    // the sequence was being built, it would end at 1.
    EXPECT_EQ(t.localPosition().x, 2.0f);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndYoyoPlaysBack) {
    Transform& t = make("Box");
    int loops = 0;
    Sequence s = Tweens::sequence();
    s.append(Tweens::localMoveX(t, 1, 1).ease(Ease::Linear))
        .append(Tweens::localMoveY(t, 1, 1).ease(Ease::Linear));
    s.loops(2).onStepComplete([&] { ++loops; });
    steps(150);  // 0.5 s into the second loop
    EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4f);
    // The second pass has put y back to its start, though its own tween is not due again for
    // another half second.
    EXPECT_EQ(t.localPosition().y, 0.0f);
    EXPECT_EQ(loops, 1);
    steps(90);
    EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(loops, 2);

    Transform& u = make("Swing");
    Sequence y = Tweens::sequence();
    y.append(Tweens::localMoveX(u, 2, 1).ease(Ease::Linear)).loops(2, LoopType::Yoyo);
    steps(90);
    // 1.5 s in, the yoyo is halfway through its backward pass, from 2 towards 0.
    EXPECT_NEAR(u.localPosition().x, 1.0f, 1e-4f);
    steps(30);
    EXPECT_EQ(u.localPosition().x, 0.0f);
    EXPECT_FALSE(y.isActive());
}

TEST_F(TweenSequenceTest, KillPauseAndDestroyedChildren) {
    Transform& a = make("A");
    Transform& b = make("B");
    int kills = 0;
    Sequence s = Tweens::sequence();
    Tween first = Tweens::localMoveX(a, 1, 1).onKill([&] { ++kills; });
    s.append(first).join(Tweens::localMoveX(b, 1, 1).ease(Ease::Linear)).append(Tweens::localMoveY(b, 1, 1));
    steps(10);
    EXPECT_TRUE(Tweens::isTweening(a));
    EXPECT_EQ(Tweens::pause(a.gameObject()), 1);  // the child on A; the timeline goes on
    float heldX = a.localPosition().x;
    steps(30);
    EXPECT_EQ(a.localPosition().x, heldX);
    EXPECT_NEAR(b.localPosition().x, 40.0f / 60, 1e-4f);
    Tweens::play(a.gameObject());

    Runtime::get().destroy(&a.gameObject());  // A's child dies quietly, the rest goes on
    steps(2);
    EXPECT_FALSE(first.isActive());
    EXPECT_EQ(kills, 0);
    EXPECT_TRUE(s.isActive());
    // 10 + 30 + 2 + 18 = 60 steps, so B's joined move ends on time despite the pause and loss of
    // its neighbour.
    steps(18);
    EXPECT_EQ(b.localPosition().x, 1.0f);
    steps(30);
    EXPECT_GT(b.localPosition().y, 0.0f);

    // A sequence whose own target goes ends silently with its children.
    Transform& c = make("C");
    int calls = 0;
    Sequence owned = Tweens::sequence(&c.gameObject());
    owned.append(Tweens::localMoveX(c, 1, 1).onKill([&] { ++calls; })).onKill([&] { ++calls; });
    steps(2);
    Runtime::get().destroy(&c.gameObject());
    steps(2);
    EXPECT_FALSE(owned.isActive());
    // Destroying the target runs neither onKill, the sequence's own nor its child's.
    EXPECT_EQ(calls, 0);

    Transform& d = make("D");
    Sequence k = Tweens::sequence();
    k.append(Tweens::localMoveX(d, 1, 1));
    k.kill();
    // Killing the sequence takes its child with it, even before any step has run.
    EXPECT_FALSE(Tweens::isTweening(d));
}

TEST_F(TweenSequenceTest, OnlyFreshTweensJoin) {
    Transform& t = make("Box");
    Tween running = Tweens::localMoveX(t, 1, 1);
    steps(1);
    Sequence s = Tweens::sequence();
    s.append(running);  // already playing on its own: refused
    EXPECT_TRUE(Log::contains("only a new, unused tween"));
    EXPECT_FLOAT_EQ(s.timelineDuration(), 0.0f);
    Sequence inner = Tweens::sequence();
    inner.append(Tweens::localMoveY(t, 1, 0.5f)).loops(2);
    s.append(inner).prependInterval(0.5f);
    // The inner sequence counts with its loops: 2 * 0.5 s, plus 0.5 s put in front, makes 1.5 s.
    // The refused tween adds nothing.
    EXPECT_FLOAT_EQ(s.timelineDuration(), 1.5f);
    steps(120);
    EXPECT_EQ(t.localPosition().y, 1.0f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenSequenceTest, CompleteJumpsToTheEnd) {
    Transform& t = make("Box");
    std::vector<int> log;
    Sequence s = Tweens::sequence();
    s.append(Tweens::localMoveX(t, 3, 1))
        .appendCallback([&] { log.push_back(1); })
        .append(Tweens::scale(t, 0.0f, 1));
    s.onComplete([&] { log.push_back(2); });
    s.complete();
    EXPECT_EQ(t.localPosition().x, 3.0f);
    EXPECT_EQ(t.localScale(), Vec3{});
    // No step has run, yet the callback passed over by the jump still fires, and before
    // onComplete.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_FALSE(s.isActive());
}

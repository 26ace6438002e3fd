/*
 * Tests animation clips and controllers, first as parsed data and then played by an Animator on a
 * small figure. Most tests build a controller from JSON text, hand it to figure(), step the
 * runtime a known number of frames and read the transforms back. A step is a sixtieth of a second,
 * and the first frame of a state shows time 0, so n + 1 frames put a clip at n/60 s. Clip events
 * call methods of AnimReceiver by name, and these write to the shared list received, which the
 * tests compare as a whole to check order and count together.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;
using nlohmann::json;

namespace {

// The calls in the order they came. SetUp empties it once per test, so a test with two parts
// clears it again itself.
std::vector<std::string> received;

// Has one method for each kind of event argument and one without. StopAnimator and Jump act back
// on the animator while it is still handing out events.
class AnimReceiver : public Behaviour {
    ZEN_COMPONENT(AnimReceiver, Behaviour)
  public:
    void Touch(int v) { received.push_back("Touch " + std::to_string(v)); }
    void Say(const std::string& s) { received.push_back("Say " + s); }
    // Writes ten times the value as a whole number, so 1.5 becomes "Scale 15" and the comparison
    // does not hang on how a float is printed.
    void Scale(float f) { received.push_back("Scale " + std::to_string(static_cast<int>(f * 10))); }
    void Ping() { received.push_back("Ping"); }
    void StopAnimator() {
        received.push_back("StopAnimator");
        getComponent<Animator>()->setEnabled(false);
    }
    void Jump() {
        received.push_back("Jump");
        getComponent<Animator>()->play("B");
    }
};
// Events find their method by these names; a name that is not registered, such as "Nobody" below,
// has no receiver.
ZEN_DEFINE_CLASS(AnimReceiver) {
    b.method("Touch", &AnimReceiver::Touch);
    b.method("Say", &AnimReceiver::Say);
    b.method("Scale", &AnimReceiver::Scale);
    b.method("Ping", &AnimReceiver::Ping);
    b.method("StopAnimator", &AnimReceiver::StopAnimator);
    b.method("Jump", &AnimReceiver::Jump);
}

// Stands in for a tween scheduler: writes the same property every frame in the default slot.
struct Pusher final : System {
    Ref<Transform> t;
    void afterUpdate(float) override {
        // Writes x and y together, so a test whose clip animates only x can tell the two writers
        // apart.
        if (t) t->setLocalPosition({-5, -5, 0});
    }
};

// A refused clip is reported but null is still returned, so a caller that reads it has to check
// first. The name only goes into a made-up path.
std::shared_ptr<const AnimationClip> clip(const json& j, const std::string& name = "clip") {
    std::string err;
    auto c = AnimationClip::fromJson(j, "test/" + name + ".json", err);
    EXPECT_TRUE(c) << err;
    return c;
}

// Text that is not JSON throws from parse; JSON that makes no valid controller is reported with
// its reason and gives null.
std::shared_ptr<const AnimatorController> controller(const std::string& text) {
    json j = json::parse(text);
    std::string err;
    auto c = AnimatorController::fromJson(j, "test/ctrl.json", err);
    EXPECT_TRUE(c) << err;
    return c;
}

struct AnimTest : ::testing::Test {
    void SetUp() override {
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/anim");
        // Clips and controllers cached by an earlier test must not answer for files under this
        // content root.
        Assets::clearCache();
        received.clear();
    }
    // An object "Figure" with a child "Arm", an animator playing `ctrl`, and a receiver.
    Animator* figure(std::shared_ptr<const AnimatorController> ctrl) {
        GameObject* g = GameObject::create("Figure");
        GameObject::create("Arm", &g->transform());
        g->addComponent<AnimReceiver>();
        // The object is inactive while the animator is added and given its controller. Switching
        // it on afterwards starts the animator with its controller, the child and the receiver all
        // in place.
        g->setActive(false);
        auto* a = g->addComponent<Animator>();
        a->controller = std::move(ctrl);
        g->setActive(true);
        return a;
    }
    // 60 frames make one second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::get().step();
    }
};

}  // namespace

TEST_F(AnimTest, CurvesInterpolateHoldAndStep) {
    auto c = clip(json::parse(R"({"curves": [
        {"property": "localPosition.x", "keys": [[0, 0], [1, 10], [2, 0]]},
        {"property": "localScale", "interpolation": "step", "keys": [[0, [1, 1, 1]], [1, [2, 3, 4]]]},
        {"property": "color", "keys": [[0, "#ff0000"], [1, [0, 0, 1, 0]]]}]})"));
    ASSERT_TRUE(c);
    // The clip gives no length, so it is taken from the last key, at 2 s.
    EXPECT_FLOAT_EQ(c->length, 2);
    struct Case {
        float t, x, sx, r, a;
    };
    // Times before the first key and after the last hold the end values. At 0.25 the position is a
    // quarter of the way from 0 to 10, so 2.5, and red and alpha have both dropped from 1 to 0.75.
    // The stepped scale stays 1 until its next key at 1 s, then jumps to 2.
    for (Case k : {Case{-1, 0, 1, 1, 1}, Case{0, 0, 1, 1, 1}, Case{0.25f, 2.5f, 1, 0.75f, 0.75f},
                   Case{1, 10, 2, 0, 0}, Case{1.5f, 5, 2, 0, 0}, Case{9, 0, 2, 0, 0}}) {
        // Four floats, because the colour curve writes all four channels.
        float v[4];
        c->curves[0].evaluate(k.t, v);
        EXPECT_FLOAT_EQ(v[0], k.x) << k.t;
        c->curves[1].evaluate(k.t, v);
        EXPECT_FLOAT_EQ(v[0], k.sx) << k.t;
        c->curves[2].evaluate(k.t, v);
        EXPECT_FLOAT_EQ(v[0], k.r) << k.t;
        EXPECT_FLOAT_EQ(v[3], k.a) << k.t;
    }
    // One bit per animated channel: x alone gives 0b001, a whole vector 0b111.
    EXPECT_EQ(c->curves[0].mask, 0b001);
    EXPECT_EQ(c->curves[1].mask, 0b111);
}

TEST_F(AnimTest, BrokenClipsAndControllersAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* needle;
    };
    // Each text has one mistake, and the needle is the part of the message that tells the reader
    // which.
    std::vector<Case> clips = {
        {R"({"curves": [{"property": "localWobble", "keys": [[0, 1]]}]})", "unknown property"},
        {R"({"curves": [{"property": "localPosition.w", "keys": [[0, 1]]}]})", "unknown channel"},
        {R"({"curves": [{"property": "localPosition.x", "keys": []}]})", "keys"},
        {R"({"curves": [{"property": "localPosition.x", "keys": [[1, 0], [0.5, 1]]}]})", "must not decrease"},
        {R"({"curves": [{"property": "localPosition.x", "keys": [[0, "x"]]}]})", "expected a number"},
        {R"({"curves": [{"property": "enabled", "keys": [[0, true]]}]})", "component"},
        {R"({"events": [{"time": 0.1}]})", "function"},
        {R"({"events": [{"time": -1, "function": "F"}]})", "time"},
        {R"({"length": "long"})", "length"},
    };
    for (auto& k : clips) {
        // Starts empty for each case, so a message left from the case before can't satisfy the
        // search.
        std::string err;
        EXPECT_FALSE(AnimationClip::fromJson(json::parse(k.text), "x.json", err)) << k.text;
        EXPECT_NE(err.find(k.needle), std::string::npos) << err;
    }
    std::string err;
    EXPECT_FALSE(AnimationClip::load("anim/Broken.anim.json", err));
    EXPECT_NE(err.find("must not decrease"), std::string::npos) << err;
    EXPECT_FALSE(AnimationClip::load("anim/Missing.anim.json", err));
    // A path that leads out of the content root is refused.
    EXPECT_FALSE(AnimationClip::load("../outside.json", err));
    EXPECT_FALSE(AnimatorController::load("anim/BrokenRef.controller.json", err));
    // One broken clip refuses the whole controller, and the message names the clip's file so that
    // it can be found.
    EXPECT_NE(err.find("anim/Broken.anim.json"), std::string::npos) << err;
    EXPECT_FALSE(AnimatorController::load("anim/BadNext.controller.json", err));
    EXPECT_NE(err.find("Nowhere"), std::string::npos) << err;
    // State names must be unique, since play() and the default state pick a state by name.
    EXPECT_FALSE(
        AnimatorController::fromJson(json::parse(R"({"states": [{"name": "A"}, {"name": "A"}]})"), "c", err));
    EXPECT_FALSE(AnimatorController::fromJson(
        json::parse(R"({"defaultState": "Z", "states": [{"name": "A"}]})"), "c", err));
}

TEST_F(AnimTest, ControllerFromFileNamesClipsAndFirstClip) {
    std::string err;
    auto ctrl = AnimatorController::load("anim/Figure.controller.json", err);
    ASSERT_TRUE(ctrl) << err;
    EXPECT_EQ(ctrl->firstClipName(), "Wave");  // file stem without ".anim.json"
    ASSERT_EQ(ctrl->clips.size(), 2u);
    EXPECT_EQ(ctrl->clips[1]->name, "HopOnce");  // the clip's own "name"
    // The name given as next is resolved at load to an index into the layer's states; 0 is the
    // first of them.
    EXPECT_EQ(ctrl->layers[0].states[1].next, 0);
    // A state may have no clip; a controller without any clip has an empty first clip name.
    auto empty = controller(R"({"states": [{"name": "Idle"}]})");
    EXPECT_EQ(empty->firstClipName(), "");

    Animator* a = figure(ctrl);
    EXPECT_EQ(a->firstClipName(), "Wave");
    // No frame has run yet: the default state is entered as soon as the object becomes active.
    EXPECT_TRUE(a->isName("Wave"));
}

TEST_F(AnimTest, PlaysDefaultStateHoldsOnceClipsAndWrapsLoops) {
    auto ctrl = controller(R"({"defaultState": "Rise", "states": [
        {"name": "Rise", "clip": {"curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 6]]}]}},
        {"name": "Spin", "clip": {"loop": true,
            "curves": [{"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 60]]}]}}]})");
    Animator* a = figure(ctrl);
    Transform& t = a->transform();
    t.setLocalPosition({3, 0, 0});
    frames(1);  // first frame of a state shows its first key
    EXPECT_FLOAT_EQ(t.localPosition().y, 0);
    EXPECT_FLOAT_EQ(t.localPosition().x, 3);  // channels the clip does not animate stay free
    // 30 frames are 0.5 s, halfway from 0 to 6.
    frames(30);
    EXPECT_NEAR(t.localPosition().y, 3, 1e-3);
    // Now 1.5 s in, past the clip's end at 1 s.
    frames(60);
    EXPECT_FLOAT_EQ(t.localPosition().y, 6);  // played once: holds the last frame
    EXPECT_TRUE(a->isName("Rise"));

    a->play("Spin");
    EXPECT_TRUE(a->isName("Spin"));  // at once
    frames(1 + 75);                  // 1.25 s into a 1 s loop
    EXPECT_NEAR(t.find("Arm")->localEulerAngles().z, 15, 1e-2);
    // For a loop this is the place within the current pass, 0.25, not the 1.25 played in all.
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-3);

    a->speed = 2;
    // 15 frames are 0.25 s, doubled by the speed to 0.5 s. From 0.25 that gives 0.75 of the loop,
    // and 0.75 * 60 is 45 degrees.
    frames(15);  // +0.5 s of clip time
    EXPECT_NEAR(t.find("Arm")->localEulerAngles().z, 45, 1e-2);
}

TEST_F(AnimTest, EventsFireOncePerPassWithTheirArgument) {
    auto ctrl = controller(R"({"states": [{"name": "Loop", "clip": {"loop": true, "length": 0.5, "events": [
        {"time": 0, "function": "Ping"},
        {"time": 0.25, "function": "Touch", "int": 7},
        {"time": 0.5, "function": "Say", "string": "end"},
        {"time": 0.3, "function": "Scale", "float": 1.5}]}}]})");
    figure(ctrl);
    Runtime::get().advance(1.2);  // passes: [0, 0.5], (0.5, 1.0], (1.0, 1.2]
    // Events fire by time, not in the order listed: Scale at 0.3 comes before Say at 0.5. At each
    // wrap the end event fires before the next pass's event at 0. The third pass stops before
    // Touch would be due at 1.25, so the list ends with Ping.
    std::vector<std::string> want = {"Ping",    "Touch 7",  "Scale 15", "Say end", "Ping",
                                     "Touch 7", "Scale 15", "Say end",  "Ping"};
    EXPECT_EQ(received, want);

    // A clip played once fires its end event once, however long it then holds.
    Runtime::get().reset();
    received.clear();
    auto once = controller(
        R"({"states": [{"name": "Once", "clip": {"events": [{"time": 0.5, "function": "Ping"}]}}]})");
    figure(once);
    // Three seconds is six times the event's time, so a clip that fired again while holding would
    // show in the count.
    Runtime::get().advance(3);
    EXPECT_EQ(std::count(received.begin(), received.end(), "Ping"), 1);
}

TEST_F(AnimTest, EventWithoutReceiverLogsAndEventsThatChangeStateEndTheFrame) {
    auto ctrl = controller(R"({"states": [
        {"name": "A", "clip": {"events": [{"time": 0.1, "function": "Nobody"}, {"time": 0.2, "function": "Jump"},
                                          {"time": 0.2, "function": "Ping"}]}},
        {"name": "B", "clip": {"length": 1, "events": [{"time": 0, "function": "StopAnimator"}]}}]})");
    Animator* a = figure(ctrl);
    // One frame is then 20/60, about 0.33 s of clip time, which passes the events at 0.1 and 0.2
    // together.
    a->speed = 20;  // the whole of A in the frame after the first
    frames(2);
    // The missing receiver is logged and the pass goes on: Jump, which comes later, is still
    // called.
    EXPECT_TRUE(Log::contains("animation event \"Nobody\" of clip \"A\" on Figure has no receiver"));
    EXPECT_EQ(received, (std::vector<std::string>{"Jump"}));  // Ping belonged to A's pass, which Jump ended
    EXPECT_TRUE(a->isName("B"));
    frames(3);
    // B fires its event at time 0 on its first frame. That event disables the animator, so the
    // frames left add nothing.
    EXPECT_EQ(received, (std::vector<std::string>{"Jump", "StopAnimator"}));
    EXPECT_FALSE(a->enabled());
}

TEST_F(AnimTest, UnknownStateWarnsAndChangesNothing) {
    std::string err;
    Animator* a = figure(AnimatorController::load("anim/Figure.controller.json", err));
    a->play("Hop");
    frames(3);
    // The wrong name must leave Hop running where it was, so that it still moves on by itself
    // below.
    a->play("Flying");
    EXPECT_TRUE(a->isName("Hop"));
    EXPECT_TRUE(Log::contains("no state named \"Flying\""));
    EXPECT_FALSE(a->hasState("Flying"));
    // Hop moves on to Wave after its 0.5 s.
    Runtime::get().advance(0.6);
    EXPECT_TRUE(a->isName("Wave"));
}

TEST_F(AnimTest, RebindRestoresInitialPoseAndRestartsDefault) {
    auto ctrl = controller(R"({"defaultState": "Idle", "states": [{"name": "Idle"},
        {"name": "Wild", "clip": {"curves": [
            {"property": "localPosition", "keys": [[0, [9, 9, 0]]]},
            {"path": "Arm", "property": "active", "keys": [[0, false]]},
            {"path": "Arm", "property": "localScale.x", "keys": [[0, 4]]}]}}]})");
    // Built by hand instead of with figure(), because the position has to be set before the
    // controller is given.
    GameObject* g = GameObject::create("Figure");
    g->transform().setLocalPosition({1, 2, 0});
    GameObject* arm = GameObject::create("Arm", &g->transform());
    auto* a = g->addComponent<Animator>();
    a->setController(ctrl);  // the pose is recorded now
    // Wild's curves have a single key each, so its whole pose is there from the first frame on.
    a->play("Wild");
    frames(2);
    EXPECT_EQ(g->transform().localPosition(), Vec3(9, 9, 0));
    EXPECT_FALSE(arm->activeSelf());
    EXPECT_FLOAT_EQ(arm->transform().localScale().x, 4);

    // Restores the pose at once, with no frame in between, including the active flag and the
    // child's scale.
    a->rebind();
    EXPECT_EQ(g->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_TRUE(arm->activeSelf());
    EXPECT_FLOAT_EQ(arm->transform().localScale().x, 1);
    EXPECT_TRUE(a->isName("Idle"));
    frames(2);
    EXPECT_EQ(g->transform().localPosition(), Vec3(1, 2, 0));  // Idle animates nothing
}

TEST_F(AnimTest, AnimationIsWrittenAfterTweenSystemsAndNotWhileDisabled) {
    auto ctrl = controller(
        R"({"states": [{"name": "Hold", "clip": {"curves": [{"property": "localPosition.x", "keys": [[0, 7]]}]}}]})");
    Animator* a = figure(ctrl);
    Pusher p;
    p.t = &a->transform();
    // The runtime is given the address of a local, so it must be removed before the test ends. It
    // also has to be gone before the second half, where it would overwrite the position set by
    // hand.
    Runtime::get().addSystem(&p);
    frames(1);
    Runtime::get().removeSystem(&p);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 7);  // the clip wins over the earlier slot
    // The y of -5 proves that the system really ran; without it, the x of 7 would say nothing
    // about the order.
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, -5);

    a->setEnabled(false);
    a->transform().setLocalPosition({1, 1, 0});
    // A disabled animator must not write, so the position set by hand survives these frames.
    frames(2);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 1);
    a->setEnabled(true);  // re-enabling restarts the default state
    frames(1);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, 7);
}

TEST_F(AnimTest, MissingTargetsAndDestroyedTargetsAreSkipped) {
    // The first curve names a path with no object and the last a component that Arm does not have.
    // Both are passed over while the middle one plays.
    auto ctrl = controller(R"({"states": [{"name": "S", "clip": {"loop": true, "curves": [
        {"path": "Nope/Deeper", "property": "localPosition.x", "keys": [[0, 1], [1, 2]]},
        {"path": "Arm", "property": "localPosition.x", "keys": [[0, 1], [1, 2]]},
        {"path": "Arm", "component": "AudioSource", "property": "enabled", "keys": [[0, false]]}]}}]})");
    Animator* a = figure(ctrl);
    frames(2);
    // Arm goes away while a looping curve still animates it, so the later frames must notice that
    // their target is gone.
    Runtime::get().destroy(&a->transform().find("Arm")->gameObject());
    frames(5);
    // Losing a target does not end the state; the clip plays on without it.
    EXPECT_TRUE(a->isName("S"));
}

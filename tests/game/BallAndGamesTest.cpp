// Ball play and the small games: the flick's force, the tap toy, the two holders, the gate's
// button and the ping-pong tray, end to end through scripts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/props/TestBallDrag.h"
#include "tests/support/PlayScene.h"

using json = nlohmann::json;
using zen::Vec2;

// The room brings its own Cam with a CameraController, which is why tests can read it without
// adding it to their scene.
struct Games : zentest::PlayScene {
    Games() : PlayScene(kPropsRoom) {}
};

// The expected force is the swipe divided by its time, capped at 20 units a second, times the
// factor 0.3. One unit in 0.2 s is 5 units a second and gives 1.5; six units in 0.02 s would be
// 300, is cut to 20 and gives 6. The diagonal case stays under the cap: (-1, 2) in 0.5 s is (-2,
// 4), which gives (-0.6, 1.2).
TEST(Flick, ForceFromDistanceAndTime) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Vec2 start, end;
        float seconds;
        Vec2 force;
    } cases[] = {
        {{0, 0}, {1, 0}, 0.2f, {1.5f, 0}},  // the swipe's way, 1 unit in 0.2 s
        {{0, 0}, {2, 0}, 0.2f, {3, 0}},     // twice as long: twice the force
        {{0, 0}, {1, 0}, 0.1f, {3, 0}},     // twice as quick: twice the force
        {{0, 0}, {6, 0}, 0.02f, {6, 0}},    // a finger's fastest (20 units a second) at most
        {{0, 0}, {0, 3}, 0.01f, {0, 6}},   {{2, 1}, {1, 3}, 0.5f, {-0.6f, 1.2f}},  // up and to the left
        {{0, 0}, {1, 0}, 0, {0, 0}},  // press and release in one frame: no force, no NaN
        {{0, 0}, {nan, 0}, 0.2f, {0, 0}},
    };
    for (const Case& c : cases) {
        // The first argument runs from end to start, against the swipe, yet the force must point
        // along the swipe.
        Vec2 f = TestBallDrag::FlickForce(c.start - c.end, c.seconds, 0.3f);
        EXPECT_NEAR(f.x, c.force.x, 1e-5) << c.seconds;
        EXPECT_NEAR(f.y, c.force.y, 1e-5) << c.seconds;
    }
}

namespace {
// Gravity is off and the mass is 1, so any velocity the ball shows comes from the flick alone and
// equals force times time.
json ball() {
    return json::parse(R"({"name": "Ball", "position": [0, 0, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "pictures/box.svg"},
      {"type": "CircleCollider2D", "radius": 0.5},
      {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1},
      {"type": "TestBallDrag"}]})");
}
}  // namespace

// The finger goes out to x = 3 but lifts at x = 1. Only the release point counts: the stored
// direction is 0 - 1 = -1, and the force is 1 / 0.2 * 0.3 = 1.5.
TEST_F(Games, AFlickPushesTheBallAlongTheSwipeAndTheWorldStaysWhileItIsHeld) {
    scene(json::array({ball()}));
    json d = run({{{"wait", 0.1}},
                  {{"pointer", "down"}, {"world", {0, 0}}},
                  {{"wait", 0.1}},
                  {{"pointer", "move"}, {"world", {3, 0}}},
                  {{"snapshot", "held"}},
                  {{"wait", 0.06}},
                  {{"pointer", "up"}, {"world", {1, 0}}},
                  {{"wait", 0.1}},
                  {{"snapshot", "thrown"}}});
    const auto& s = d["snapshots"];
    // The ball switches the camera's controller off while it is held, or the same drag would
    // scroll the room. The release has to switch it on again.
    EXPECT_FALSE(component(s[0], "Cam", "CameraController")["enabled"].get<bool>());
    EXPECT_NEAR((*findObject(s[0], "Cam"))["position"][0].get<float>(), 0, 1e-5);  // no scroll while held
    EXPECT_TRUE(component(s[1], "Cam", "CameraController")["enabled"].get<bool>());
    json flick = component(s[1], "Ball", "TestBallDrag");
    EXPECT_NEAR(flick["timeInterval"].get<float>(), 0.2f, 1e-4);
    EXPECT_NEAR(flick["direction"][0].get<float>(), -1, 1e-4);
    // 1.5 units of force on a body of mass 1 for one 0.02 s physics step.
    json body = component(s[1], "Ball", "Rigidbody2D");
    EXPECT_NEAR(body["velocity"][0].get<float>(), 1.5f * 0.02f, 1e-4);
    EXPECT_NEAR(body["velocity"][1].get<float>(), 0, 1e-5);
}

// Calls the pointer handlers directly with no step between them, so the time held is exactly zero.
// Dividing the swipe by that time would give a velocity that is infinite or not a number.
TEST_F(Games, PressAndReleaseInTheSameInstantLeaveTheBallAtRest) {
    scene(json::array({ball()}));
    run({{{"wait", 0.1}}});
    zen::Runtime& rt = zen::Runtime::get();
    // From here the world is built by hand, because the test needs pointers to the live components
    // and not a snapshot of them.
    rt.reset();
    zen::Screen::set(1920, 1080);
    zen::GameObject* cam = zen::GameObject::create("Cam");
    cam->tag = "MainCamera";
    cam->addComponent<zen::Camera>();
    zen::GameObject* b = zen::GameObject::create("Ball");
    b->addComponent<zen::CircleCollider2D>();
    auto* rb = b->addComponent<zen::Rigidbody2D>();
    rb->gravityScale = 0;
    auto* flick = b->addComponent<TestBallDrag>();
    rt.step();
    flick->onPointerDown();
    flick->onPointerUp();
    // Long enough for several 0.02 s physics steps, so a force applied by mistake would show up in
    // the velocity.
    rt.advance(0.1);
    EXPECT_EQ(flick->timeInterval, 0);
    EXPECT_EQ(rb->velocity.x, 0);
    EXPECT_EQ(rb->velocity.y, 0);
    EXPECT_TRUE(std::isfinite(b->transform().position().x));
}

// Each tap on the drum turns it on or off, so three taps leave it on. The bell is a copy whose
// PerformActivityOnItems still names the drum, so tapping it must change neither its own counter
// nor the sound.
TEST_F(Games, TheTapToyAlternatesAndIgnoresAnotherName) {
    json toy = json::parse(R"({"name": "Drum", "components": [
      {"type": "SpriteRenderer", "sprite": "pictures/box.svg"}, {"type": "BoxCollider2D"},
      {"type": "Animator", "controller": "anim/toy.controller.json"},
      {"type": "PlayingBall", "PerformActivityOnItems": "Drum", "SoundToPlay": "DrumSound"}]})");
    json other = toy;
    other["name"] = "Bell";
    other["position"] = {3, 0, 0};
    // The clip loops, so it goes on until the second tap stops it.
    json sound = json::parse(R"({"name": "DrumSound", "components": [
      {"type": "AudioSource", "clip": "sounds/loop.wav", "playOnAwake": false, "loop": true}]})");
    scene({toy, other, sound});
    json d = run({{{"wait", 0.1}},
                  {{"press", "Drum"}},
                  {{"release", "Drum"}},
                  {{"snapshot", "1"}},
                  {{"press", "Drum"}},
                  {{"release", "Drum"}},
                  {{"snapshot", "2"}},
                  {{"press", "Drum"}},
                  {{"release", "Drum"}},
                  {{"press", "Bell"}},
                  {{"snapshot", "3"}}});
    const auto& s = d["snapshots"];
    const char* states[] = {"Working", "Default", "Working"};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(component(s[k], "Drum", "Animator")["state"], states[k]) << k;
    EXPECT_EQ(component(s[2], "Drum", "PlayingBall")["i"], 1);
    EXPECT_EQ(component(s[2], "Bell", "PlayingBall")["i"], 0);  // its target names the drum
    std::vector<std::string> sounds;
    for (const auto& e : d["events"])
        if (e["type"] == "sound.play" || e["type"] == "sound.stop") sounds.push_back(e["type"]);
    // Three entries for three drum taps. A fourth would mean that the press on the bell had
    // reached the shared sound.
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound.play", "sound.stop", "sound.play"}));
}

namespace {
// A prop (a root with an animator, stopped) holding an area whose one point is `point`.
json holderProp(const std::string& name, json pointComponents, bool pointUnderHolder) {
    // With pointUnderHolder the point sits below a Holder that carries TenisBallGame; otherwise it
    // hangs directly from the prop and pointComponents supplies the game. The path in
    // arrayOfPoints has to follow the same choice, or the area would name a point that is not
    // there.
    json point = {{"name", "Point"}, {"components", pointComponents}};
    json area = {{"type", "PlacingObjectData"},
                 {"arrayOfPoints", {pointUnderHolder ? name + "/Holder/Point" : name + "/Point"}},
                 {"isManualMode", true}};
    // The animator starts disabled, so finding it enabled later proves that the holder started it.
    json prop = {{"name", name},
                 {"position", {3, 0, 0}},
                 {"components",
                  {{{"type", "Animator"}, {"controller", "anim/bob.controller.json"}, {"enabled", false}},
                   {{"type", "BoxCollider2D"}, {"size", {2, 2}}},
                   area}}};
    if (pointUnderHolder)
        prop["children"] = {
            {{"name", "Holder"}, {"components", {{{"type", "TenisBallGame"}}}}, {"children", {point}}}};
    else
        prop["children"] = {point};
    return prop;
}
json toyBall() {
    // The toy accepts only the area called Prop, so the holder in the same scene must be built
    // under that name.
    return json::parse(R"({"name": "Toy", "position": [-4, 0, 0], "components": [
      {"type": "SpriteRenderer", "sprite": "pictures/box.svg", "sortingOrder": 50}, {"type": "BoxCollider2D"},
      {"type": "Interactable", "arrayOfAreasToCollideWith": ["Prop"]}]})");
}
json dragStep(Vec2 a, Vec2 b) {
    return {{"drag", {{"from", {a.x, a.y}}, {"to", {b.x, b.y}}, {"seconds", 0.2}}}};
}
}  // namespace

// Times count from the finger's lift. The toy joins at 0.05 s and the prop starts 0.5 s later, at
// 0.55 s, so the snapshots at 0.45 s and 0.65 s fall on either side of the start.
TEST_F(Games, TheTennisHolderStartsThePropHalfASecondAfterABallArrivesAndStopsItAtOnce) {
    scene({holderProp("Prop", json::array(), true), toyBall()});
    // The toy joins the point when it is let go (0.05 s after the finger lifts); its snap takes
    // 0.25 s more.
    json d = run({{{"wait", 0.1}},
                  dragStep({-4, 0}, {3.2f, 0.1f}),
                  {{"wait", 0.45}},
                  {{"snapshot", "0.45 s"}},
                  {{"wait", 0.2}},
                  {{"snapshot", "0.65 s"}},
                  dragStep({3, 0.3f}, {-5, 3}),
                  {{"snapshot", "taken out"}}});
    const auto& s = d["snapshots"];
    const json* toy = findObject(s[0], "Prop/Holder/Point/Toy");
    ASSERT_NE(toy, nullptr);
    // The toy was dropped at (3.2, 0.1), off the prop's centre at (3, 0), so a local position of
    // zero shows that the snap has finished.
    EXPECT_EQ((*toy)["localPosition"], json({0, 0, 0}));
    EXPECT_FALSE(component(s[0], "Prop", "Animator")["enabled"].get<bool>());
    EXPECT_TRUE(component(s[1], "Prop", "Animator")["enabled"].get<bool>());
    // No wait comes between the drag and this snapshot: the toy must have left the point and the
    // animator must have stopped by the time the drag ends.
    EXPECT_EQ(findObject(s[2], "Prop/Holder/Point/Toy"), nullptr);
    EXPECT_FALSE(component(s[2], "Prop", "Animator")["enabled"].get<bool>());
    // One line of each in this order, so a single visit starts the prop once and stops it once.
    EXPECT_EQ(logTexts(d, {"Allow", "NoyAllow"}), (std::vector<std::string>{"Allow", "NoyAllow"}));
}

TEST_F(Games, TheJumpingHolderJumpsAfterOneAndAHalfSecondsAndResetsThePoseWhenEmptied) {
    // Here the game component sits on the point itself, with no Holder in between.
    scene({holderProp("Prop", {{{"type", "Jumping"}}}, false), toyBall()});
    // The snapshots come 1.2 s and 2.0 s after the finger lifts. The jump is due at 1.55 s counted
    // from the toy's joining, or 1.8 s counted from the end of its snap, so both readings fall
    // between them.
    json d = run({{{"wait", 0.1}},
                  dragStep({-4, 0}, {3.2f, 0.1f}),
                  {{"wait", 1.2}},
                  {{"snapshot", "waiting"}},
                  {{"wait", 0.8}},
                  {{"snapshot", "jumping"}},
                  dragStep({3, 0.5f}, {-5, 3}),
                  {{"snapshot", "emptied"}}});
    const auto& s = d["snapshots"];
    EXPECT_FALSE(component(s[0], "Prop", "Animator")["enabled"].get<bool>());
    EXPECT_TRUE(component(s[1], "Prop", "Animator")["enabled"].get<bool>());
    // An enabled animator alone would not prove a jump; the prop must really have left its resting
    // height of 0.
    EXPECT_GT((*findObject(s[1], "Prop"))["localPosition"][1].get<float>(), 0.05f);
    EXPECT_FALSE(component(s[2], "Prop", "Animator")["enabled"].get<bool>());
    // Stopping the animator in mid-jump would leave the prop in the air, so emptying the holder
    // must also put the pose back.
    EXPECT_NEAR((*findObject(s[2], "Prop"))["localPosition"][1].get<float>(), 0, 1e-5);  // first pose
}

// The door rests at x = -1.65. Both states move it away, which hides the button and logs True.
// Open brings it back to that exact value, so the button returns and False is logged; Ajar ends
// elsewhere, so the button stays hidden.
TEST_F(Games, TheGateButtonHidesWhileTheGateIsOpenAndReturnsOnlyAtExactlyMinusOnePointSixFive) {
    json gate = json::parse(R"([{"name": "Gate", "components": [
      {"type": "Animator", "controller": "anim/gate.controller.json"},
      {"type": "GateBtncontroller", "Btn": "GateButton"}],
      "children": [{"name": "Door", "position": [-1.65, 0, 0]}]},
      {"name": "GateButton"}])");
    struct Case {
        const char* state;
        std::vector<std::string> log;
        bool buttonAtEnd;
    } cases[] = {{"Open", {"True", "False"}, true}, {"Ajar", {"True"}, false}};
    for (const Case& c : cases) {
        // Each case needs a fresh room, or the second would start with the door and log lines of
        // the first.
        SetUp();
        scene(gate);
        json d = run({{{"wait", 0.1}},
                      {{"snapshot", "shut"}},
                      {{"call", "Gate"}, {"component", "Animator"}, {"method", "Play"}, {"arg", c.state}},
                      {{"wait", 0.3}},
                      {{"snapshot", "moving"}},
                      {{"wait", 1.5}},
                      {{"snapshot", "end"}}});
        const auto& s = d["snapshots"];
        EXPECT_TRUE((*findObject(s[0], "GateButton"))["activeSelf"].get<bool>()) << c.state;
        EXPECT_FALSE((*findObject(s[1], "GateButton"))["activeSelf"].get<bool>()) << c.state;
        EXPECT_EQ((*findObject(s[2], "GateButton"))["activeSelf"].get<bool>(), c.buttonAtEnd) << c.state;
        EXPECT_EQ(logTexts(d, {"True", "False"}), c.log) << c.state;
        TearDown();
    }
}

// RayCallingOff opens or closes the tray depending on iSAllow. The flag stays true while the tray
// travels and turns false on arrival, so a second call on the way opens it again instead of
// closing it.
TEST_F(Games, TheTrayOpensOnlyWhenItArrivesAndClosesAtOnce) {
    json tray = json::parse(R"([{"name": "PingPong", "components": [
      {"type": "pinpongrotate", "Tray1": "Tray", "Abc2": ["Bat", "Ball2"]}]},
      {"name": "Tray", "position": [0, -2.46, 0]},
      {"name": "Bat", "scale": [0, 0, 0]}, {"name": "Ball2", "scale": [0, 0, 0]}])");
    scene(tray);
    auto call = [](const char* m) -> json {
        return {{"call", "PingPong"}, {"component", "pinpongrotate"}, {"method", m}};
    };
    json d = run({{{"wait", 0.1}},
                  call("RayCallingOn"),
                  call("RayCallingOff"),
                  {{"wait", 0.2}},
                  call("RayCallingOff"),
                  {{"snapshot", "opening twice"}},
                  {{"wait", 1.4}},
                  {{"snapshot", "open"}},
                  call("RayCallingOff"),
                  {{"snapshot", "closing"}},
                  {{"wait", 1.2}},
                  {{"snapshot", "closed"}}});
    const auto& s = d["snapshots"];
    EXPECT_TRUE(component(s[0], "PingPong", "pinpongrotate")["iSAllow"].get<bool>());
    EXPECT_FALSE(component(s[1], "PingPong", "pinpongrotate")["iSAllow"].get<bool>());
    // Open is 0.22 below the resting height of -2.46. Had the second call closed the tray, it
    // would not be here.
    EXPECT_NEAR((*findObject(s[1], "Tray"))["position"][1].get<float>(), -2.68f, 1e-4);
    EXPECT_EQ((*findObject(s[1], "Bat"))["localScale"], json({1, 1, 1}));
    // Closing sets the flag back as soon as it is called, before the tray has moved home.
    EXPECT_TRUE(component(s[2], "PingPong", "pinpongrotate")["iSAllow"].get<bool>());
    EXPECT_NEAR((*findObject(s[3], "Tray"))["position"][1].get<float>(), -2.46f, 1e-4);
    // The things on the tray shrink back to nothing once it is closed, as they were at the start.
    EXPECT_EQ((*findObject(s[3], "Ball2"))["localScale"], json({0, 0, 0}));
}

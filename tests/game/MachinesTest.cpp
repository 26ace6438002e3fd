// Machine stations, doors, slides and the hinged handle, on small scenes built from
// the play-scene rig (tests/support/PlayRig.h) with the pictures, sound and rider controller of
// tests/fixtures/machines. Placements are raised the way a finished snap raises them: the object
// is put on the point, then the area announces the point.
#include <fstream>
#include <set>

#include "engine//anim/Animator.h"
#include "engine/anim/CCDSolver2D.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/UIText.h"
#include "game/characters/CharacterManager.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"
#include "game/props/HingeMachinesObjects.h"
#include "game/props/ScaningMAchine.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

namespace {

// Builds the JSON of one scene object. The keys of `extra` are written last, so they add to the
// object or replace what the other arguments set: an `extra` with "active" false makes an object
// that starts switched off, and one with "position" overrides `at`.
json node(const std::string& name, Vec2 at, json comps = json::array(), json children = json::array(),
          json extra = json::object()) {
    json o = {{"name", name}, {"position", {at.x, at.y, 0}}, {"components", comps}, {"children", children}};
    for (auto& [k, v] : extra.items()) o[k] = v;
    return o;
}
json spriteC(int order = 0) {
    return {{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", order}};
}
json riderAnim() {
    return {{"type", "Animator"}, {"controller", "anim/rider.controller.json"}};
}

// A station: its area with one point and the station's own behaviour.
json station(const std::string& name, Vec2 at, json behaviour, json more = json::array()) {
    // The order here matters to callers that index into it: sprite 0, collider 1,
    // PlacingObjectData 2, the behaviour 3, and whatever is in `more` from 4 on. The booth test
    // reaches its animator as components[4].
    json comps = {spriteC(5),
                  {{"type", "BoxCollider2D"}},
                  {{"type", "PlacingObjectData"}, {"isAutoGet", true}},
                  behaviour};
    for (auto& c : more) comps.push_back(c);
    // place() looks the child up by the name "Point". Its height of 0.5 above the station is the
    // resting height that the sorting and seat checks count on.
    return node(name, at, comps, json::array({node("Point", {0, 0.5f})}));
}
// Something to put on a station: a toy, or a character when `character` is set.
json thing(const std::string& name, Vec2 at, bool character = false, json extra = json::object()) {
    // Sorting order 20 starts it in front of a station's 5. draggable() reads both kinds through
    // getComponent<Interactable>(), so a character has to answer as an Interactable too.
    json comps = {spriteC(20),
                  {{"type", "BoxCollider2D"}},
                  riderAnim(),
                  {{"type", character ? "CharacterManager" : "Interactable"}}};
    return node(name, at, comps, json::array(), extra);
}

struct Machines : zentest::PlayScene {
    // The content root is set after the base set-up and before a test loads its scene, so the
    // relative picture, sound and controller paths in the JSON resolve against the machine
    // fixtures.
    void SetUp() override {
        PlayScene::SetUp();
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/machines");
    }
    // The extra objects go in after the rig's own, and the scene then gets to run before the test
    // touches it, so checks made right after loading see behaviours that have started.
    void loadWith(std::vector<json> extra) {
        json d = zentest::playRig();
        for (auto& e : extra) d["objects"].push_back(e);
        load(d);
        frames();
    }
    // Puts `what` on the first point of `area` and raises the area's placed event.
    static void place(const std::string& what, const std::string& area) {
        Transform* point = obj(area + "/Point") ? &obj(area + "/Point")->transform() : nullptr;
        // A fatal assertion leaves this function but not the test that called it, so a missing
        // point is reported here and the test still goes on.
        ASSERT_NE(point, nullptr);
        // The object must be on the point before the event is raised, because the station looks
        // there for what was placed. From here on its path has changed: "Toy" is found as
        // "Washer/Point/Toy".
        obj(what)->transform().setParent(point, false);
        obj(what)->transform().setLocalPosition({0, 0, 0});
        obj(area)->getComponent<PlacingObjectData>()->PlayObjectPlacedEvent(point);
    }
    // Converts at 60 frames a second, rounding to the nearest frame: 0.55 s gives 33 frames.
    // Without the added half, a product landing just under a whole number would lose a frame to
    // the cast.
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
    static bool draggable(const std::string& path) {
        return obj(path)->getComponent<Interactable>()->isAllowToDrag;
    }
    static Vec3 local(const std::string& path) { return obj(path)->transform().localPosition(); }
    static std::string state(const std::string& path) {
        return obj(path)->getComponent<Animator>()->currentStateName();
    }
};

}  // namespace

// ------------------------------------------------------------------ slides

struct SlideCase {
    const char* slide;
    const char* firstState;  // played during the ride
    float topAt;             // when the rider is at (or past) its highest
    float topY;              // its highest local y
    float endAt;             // when it is handed back
};

// Runs the same ride for the three slide behaviours; what differs between them is the data in
// SlideCase.
class SlideRides : public Machines, public ::testing::WithParamInterface<SlideCase> {};

// Follows one ride from placing to hand-back. The rider must be locked and in its first animation
// until past the top, then be draggable, idle and back on the point.
TEST_P(SlideRides, TheRiderIsTakenOverThenHandedBackSortedByHeight) {
    const SlideCase& c = GetParam();
    loadWith({station("Slide", {2, 0}, {{"type", c.slide}}), thing("Kid", {-5, -2}, true)});
    place("Kid", "Slide");
    frames();
    EXPECT_TRUE(Log::contains("done"));
    EXPECT_FALSE(draggable("Slide/Point/Kid"));
    // The highest point is gathered over all frames, since the peak need not fall on the frame
    // where the test stops to look.
    float top = 0;
    // Two frames beyond the nominal time of the top: 92 frames for a top at 1.5 s, 47 for one at
    // 0.75 s. The ride is then still going on, so the lock and the first animation can be checked.
    for (int f = 0; f < static_cast<int>(c.topAt * 60) + 2; ++f) {
        frames();
        top = std::max(top, local("Slide/Point/Kid").y);
    }
    EXPECT_FALSE(draggable("Slide/Point/Kid"));
    EXPECT_EQ(state("Slide/Point/Kid"), c.firstState);
    // Half a second more, so that a peak reached slightly after `topAt` still counts towards
    // `top`.
    for (int f = 0; f < 30; ++f) {
        frames();
        top = std::max(top, local("Slide/Point/Kid").y);
    }
    EXPECT_NEAR(top, c.topY, 0.05f);
    // With the half second already run, this ends well after the hand-back. For a ride of 3 s it
    // is 1 + 92 + 30 + 90 = 213 frames, about 3.55 s.
    seconds(c.endAt - c.topAt);
    EXPECT_TRUE(draggable("Slide/Point/Kid"));
    EXPECT_EQ(state("Slide/Point/Kid"), "idleAnimation");
    // Local to the point, so zero height means the rider stands at world y 0.5. That gives the
    // sorting order expected below: (5 - 0.5) * 100 = 450.
    Vec3 p = local("Slide/Point/Kid");
    EXPECT_NEAR(p.y, 0, 1e-4);  // ends where it was put
    EXPECT_EQ(p.z, 0);
    // Sorted by the base height rule: background 10 high, so 5 from the centre; the point is at y 0.5.
    EXPECT_EQ(obj("Slide/Point/Kid")->getComponent<SpriteRenderer>()->sortingOrder, 450);
}

// The last argument names each test after its slide, so a failure shows which behaviour broke.
// Test names must be unique and made of letters and digits, which these type names are.
INSTANTIATE_TEST_SUITE_P(Slides, SlideRides,
                         ::testing::Values(SlideCase{"Slide", "movedownward", 1.5f, 2, 3},
                                           SlideCase{"Slide2", "stairsdownward", 1.5f, 2, 3},
                                           SlideCase{"Slide3", "stairsdownward", 0.75f, 1.5f, 1.5f}),
                         [](const auto& info) { return std::string(info.param.slide); });

TEST_F(Machines, SlideStatesAndARiderThatIsNoCharacter) {
    loadWith({station("Slide", {2, 0}, {{"type", "Slide"}}), station("Stairs", {-2, 0}, {{"type", "Slide2"}}),
              thing("Kid", {-5, -2}, true), thing("Box", {5, -2}, false, {{"position", {5, -2, 0}}})});
    // A value that differs both from the 20 the scene gave it and from the 450 of a sorted rider,
    // so any re-sorting would show.
    obj("Box")->getComponent<SpriteRenderer>()->sortingOrder = 77;
    place("Kid", "Stairs");
    place("Box", "Slide");
    // Just past the 1.5 s top, while both riders are still in the first animation; the second wait
    // brings the total to 3.2 s, past the 3 s hand-back.
    seconds(1.6f);
    EXPECT_EQ(state("Stairs/Point/Kid"), "stairsdownward");
    EXPECT_EQ(state("Slide/Point/Box"), "movedownward");
    seconds(1.6f);
    EXPECT_TRUE(draggable("Slide/Point/Box"));  // handed back, but nothing re-sorts it
    EXPECT_EQ(obj("Slide/Point/Box")->getComponent<SpriteRenderer>()->sortingOrder, 77);
}

// ------------------------------------------------------------------ doors

struct Door : Machines {
    // With the door at x -4, the closed and open boxes cover x -5 to -3 and y -2 to 2, and the
    // knob x -3.8 to -3.2 and y -0.3 to 0.3. So (-3.5, 0) hits both open zones, while (-4.5, 1)
    // misses the knob.
    void loadDoor(bool twoZones = true) {
        json zones =
            json::array({node("Open", {0, 0}, {spriteC(3), {{"type", "BoxCollider2D"}, {"size", {2, 4}}}}),
                         node("Knob", {0.5f, 0}, {{{"type", "BoxCollider2D"}, {"size", {0.6, 0.6}}}})});
        // With one zone the knob object is still in the scene, but the door's list does not name
        // it.
        json openList = twoZones ? json::array({"Door/Open", "Door/Knob"}) : json::array({"Door/Open"});
        json door = node(
            "Door", {-4, 0},
            {{{"type", "DoorScripts"},
              {"openDoor", openList},
              {"closeDoor", "Door/Closed"},
              {"nextButton", "UI/Next"},
              {"openingSound", "sounds/pop.wav"},
              {"closingSound", "sounds/pop.wav"}}},
            json::array({node("Closed", {0, 0}, {spriteC(3), {{"type", "BoxCollider2D"}, {"size", {2, 4}}}}),
                         zones[0], zones[1]}));
        json ui = node("UI", {0, 0}, {{{"type", "Canvas"}}},
                       json::array({node("Next", {0, 0},
                                         {{{"type", "UIRect"},
                                           {"anchorMin", {1, 1}},
                                           {"anchorMax", {1, 1}},
                                           {"pivot", {1, 1}},
                                           {"sizeDelta", {100, 100}}},
                                          {{"type", "UIImage"}},
                                          {{"type", "UIButton"}}})}));
        loadWith({door, ui, node("ES", {0, 0}, {{{"type", "EventSystem"}}})});
    }
    // Inactive objects too (GameObject::find skips them).
    static GameObject* any(const std::string& path) {
        // Splits at the first slash: the front names a root, the rest is looked up below it.
        // Without a slash, substr with npos yields the whole path and the root itself is the
        // answer. A root of the right name that lacks the child is passed over and the search goes
        // on.
        size_t slash = path.find('/');
        for (GameObject* r : Runtime::get().allRootObjects()) {
            if (r->name != path.substr(0, slash)) continue;
            Transform* t =
                slash == std::string::npos ? &r->transform() : r->transform().find(path.substr(slash + 1));
            if (t) return &t->gameObject();
        }
        // Marks the test as failed without stopping it, so callers have to cope with null:
        // active() turns it into false, and the booth test asserts on it.
        ADD_FAILURE() << "no " << path;
        return nullptr;
    }
    static bool active(const std::string& path) {
        GameObject* g = any(path);
        // Reads the object's own flag, not that of its parents.
        return g && g->activeSelf();
    }
    void tap(Vec2 w) {
        down(w);
        up(w);
    }
    // Counts sounds from any source since the log began, so the door test compares running totals
    // (1, 2, 3) rather than looking for one sound.
    static int sounds() { return static_cast<int>(EventLog::ofType("sound.play").size()); }
};

TEST_F(Door, ClosedAtStartOpensOnTheClosedBoxClosesOnEitherOpenBox) {
    loadDoor();
    EXPECT_TRUE(active("Door/Closed"));
    EXPECT_FALSE(active("Door/Open"));
    EXPECT_FALSE(active("UI/Next"));
    EXPECT_EQ(sounds(), 1);  // the closing sound, once, at start
    frames(60);

    tap({3, 3});  // outside every box
    EXPECT_TRUE(active("Door/Closed"));
    tap({-4.5f, 1});
    EXPECT_FALSE(active("Door/Closed"));
    EXPECT_TRUE(active("Door/Open"));
    EXPECT_TRUE(active("UI/Next"));
    EXPECT_EQ(sounds(), 2);
    frames(60);

    tap({-3.5f, 0});  // inside both open boxes: closed twice, heard once
    EXPECT_TRUE(active("Door/Closed"));
    EXPECT_FALSE(active("Door/Open"));
    EXPECT_FALSE(active("UI/Next"));
    EXPECT_EQ(sounds(), 3);
}

TEST_F(Door, ADoorWithOneOpenZoneStillWorks) {
    loadDoor(false);
    // The centre of the door lies in the closed box and in the open one, but left of the knob,
    // which starts at -3.8. The same tap therefore opens the door and then shuts it.
    tap({-4, 0});
    EXPECT_TRUE(active("Door/Open"));
    tap({-4, 0});
    EXPECT_TRUE(active("Door/Closed"));
}

// ------------------------------------------------------------------ hinge

TEST_F(Machines, HingeHandleMovesTheLimbTargetAndHoldsTheCamera) {
    // The target starts 0.5 to the left of the handle at the same height, and the lamp is straight
    // above the handle. This gives an offset of (-0.5, 0) and a final angle of 90 degrees.
    json handle = node("Handle", {2, 1},
                       {spriteC(30),
                        {{"type", "BoxCollider2D"}},
                        {{"type", "HingeMachinesObjects"}, {"IK_CCD", "Target"}, {"focusPoint", "Lamp"}}});
    // Same behaviour but with no focusPoint, to show that the target still follows the pointer
    // while the handle keeps its angle.
    json still = node("Still", {-3, 1},
                      {spriteC(30),
                       {{"type", "BoxCollider2D"}},
                       {{"type", "HingeMachinesObjects"}, {"IK_CCD", "Target2"}}});
    loadWith({handle, still, node("Target", {1.5f, 1}), node("Target2", {-3, 0}), node("Lamp", {2, 4})});
    float camX = Camera::main()->transform().position().x;

    input().pointerDown(toScreen({2, 1}));
    frames();
    EXPECT_TRUE(CameraController::stop);
    // Thirty small steps end at (5, -0.5) and also give the turn time to settle: (5/6)^30 is about
    // 0.004, so under 0.4 of the 90 degrees is left, within the tolerance of 1.
    for (int i = 1; i <= 30; ++i) {
        input().pointerMove(toScreen({2 + i * 0.1f, 1 - i * 0.05f}));
        frames();
    }
    Vec3 t = obj("Target")->transform().position();
    EXPECT_NEAR(t.x, 5 - 0.5f, 1e-3);  // the press kept the 0.5 offset from handle to target
    EXPECT_NEAR(t.y, -0.5f, 1e-3);
    // Turning towards the lamp straight above it, a sixth of the way each frame.
    EXPECT_NEAR(obj("Handle")->transform().eulerAngles().z, 90, 1);
    // Compared exactly, because a camera that is held must not drift at all, even though the
    // pointer went 3 units to the side.
    EXPECT_EQ(Camera::main()->transform().position().x, camX);
    input().pointerUp(toScreen({5, -0.5f}));
    frames();
    EXPECT_FALSE(CameraController::stop);

    input().pointerDown(toScreen({-3, 1}));
    frames();
    input().pointerMove(toScreen({-1, 2}));
    frames();
    input().pointerUp(toScreen({-1, 2}));
    frames();
    // This target hangs straight below its handle, so the sideways offset is 0 and its x equals
    // the pointer's -1.
    EXPECT_NEAR(obj("Target2")->transform().position().x, -1, 1e-3);
    EXPECT_EQ(obj("Still")->transform().eulerAngles().z, 0);  // no focus point: never turns
}

// ------------------------------------------------------------------ machine stations

TEST_F(Machines, TiltingStationWashesByColourThenSendsTheObjectBack) {
    json washer = station("Washer", {0, 0},
                          {{"type", "ScaningMAchine2"},
                           {"AllLayerAnim", {"Green", "Pink", "Purple", "Yellow"}},
                           {"WaterSound", "Washer/Water"}},
                          json::array());
    // The colour animation plays on the point, not on the station or the toy, so the point needs
    // an animator for state("Washer/Point") to read.
    washer["children"][0]["components"] = json::array({riderAnim()});  // the point's own animator
    // Looping and silent at load, so isPlaying() can turn true only when something starts it and
    // false again only when something stops it.
    washer["children"].push_back(node(
        "Water", {0, 0},
        {{{"type", "AudioSource"}, {"clip", "sounds/pop.wav"}, {"loop", true}, {"playOnAwake", false}}}));
    // The lower-case tag "pink" is what leads to the state "Pink" from AllLayerAnim; the other
    // toy's tag matches none of the four names.
    json toy = thing("Toy", {-6, -3}, false, {{"tag", "pink"}});
    toy["children"] =
        json::array({node("Bubbles", {0, 0}, {{{"type", "ParticleSystem"}, {"playOnAwake", false}}})});
    json plain = thing("Plain", {6, -3}, false, {{"tag", "Untagged"}});
    loadWith({washer, toy, plain});
    place("Toy", "Washer");
    frames();
    EXPECT_TRUE(Log::contains("place"));
    EXPECT_FALSE(draggable("Washer/Point/Toy"));
    seconds(0.55f);
    Vec3 p = local("Washer/Point/Toy");
    EXPECT_NEAR(p.x, -1.1f, 1e-3);
    EXPECT_NEAR(p.y, 0.81f, 1e-3);
    // Euler angles are read here in the range 0 to 360, so 295 is a tilt of -65 degrees.
    EXPECT_NEAR(obj("Washer/Point/Toy")->transform().eulerAngles().z, 295, 0.1);
    EXPECT_TRUE(obj("Washer/Water")->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(obj("Washer/Point/Toy/Bubbles")->getComponent<ParticleSystem>()->isEmitting());
    EXPECT_EQ(state("Washer/Point"), "Pink");
    seconds(3.1f);
    EXPECT_FALSE(obj("Washer/Water")->getComponent<AudioSource>()->isPlaying());
    frames(30);  // back to where it started
    // Finding it under the plain path "Toy" already shows that it has left the point. The
    // assertion has to be fatal, as the next line uses the pointer.
    ASSERT_NE(obj("Toy"), nullptr);
    EXPECT_NEAR(obj("Toy")->transform().position().x, -6, 1e-3);

    // No colour of its own: washed all the same, no colour animation.
    obj("Washer/Point")->getComponent<Animator>()->play("idleAnimation");
    // The point's animator was put back to idle just before, otherwise the "Pink" left by the
    // first toy would still be there and the check below would prove nothing.
    place("Plain", "Washer");
    seconds(0.6f);
    EXPECT_EQ(state("Washer/Point"), "idleAnimation");
    EXPECT_TRUE(obj("Washer/Water")->getComponent<AudioSource>()->isPlaying());
}

TEST_F(Machines, JumpingMachineLocksItsRiderForNineSeconds) {
    // The seat is a child of the cannon and has its own animator. The behaviour moves the seat's
    // point, and the toy rides along as its child, so the test reads the point's position.
    json machine = node(
        "Cannon", {0, 0}, json::array(),
        json::array({station("Seat", {1, 1}, {{"type", "ScaningMAchine"}}, json::array({riderAnim()}))}));
    loadWith({machine, thing("Toy", {-6, -3})});
    place("Toy", "Cannon/Seat");
    seconds(6.5f);
    Vec3 p = obj("Cannon/Seat/Point")->transform().localPosition();
    EXPECT_NEAR(p.x, -15, 1e-3);
    EXPECT_NEAR(p.y, -0.35f, 1e-3);
    EXPECT_FALSE(draggable("Cannon/Seat/Point/Toy"));
    EXPECT_FALSE(obj("Cannon/Seat")->getComponent<Animator>()->enabled());
    // Brings the total to 390 + 153 = 543 frames, 9.05 s, just after the nine seconds are up. The
    // point must then be back at the 0.5 that station() gave it.
    seconds(2.55f);
    EXPECT_NEAR(obj("Cannon/Seat/Point")->transform().localPosition().y, 0.5f, 1e-3);
    EXPECT_TRUE(draggable("Cannon/Seat/Point/Toy"));
    EXPECT_TRUE(obj("Cannon/Seat")->getComponent<Animator>()->enabled());
}

TEST_F(Machines, BoothHidesItsVisitorForNineSecondsOnlyOnce) {
    json booth = station("Booth", {8, -2}, {{"type", "CharacterScaning"}, {"Qabar", "Result"}},
                         json::array({riderAnim()}));
    // Index 4 is the first entry of `more`, after the four components that station() puts in
    // itself.
    booth["components"][4]["enabled"] = false;  // the booth's animator starts off
    loadWith({booth, thing("Kid", {-6, -3}, true),
              node("Result", {7, 2}, {spriteC()}, json::array(), {{"active", false}})});
    place("Kid", "Booth");
    seconds(0.6f);
    // The visitor is inactive by now, so obj() would not find it. The pointer is kept and used for
    // the later checks, through hiding and showing.
    GameObject* kid = Door::any("Booth/Point/Kid");
    ASSERT_NE(kid, nullptr);
    EXPECT_FALSE(kid->activeSelf());
    EXPECT_NEAR(kid->transform().position().x, 8.93f, 1e-3);
    EXPECT_TRUE(obj("Booth")->getComponent<Animator>()->enabled());
    // At 0.6 + 8.5 = 9.1 s the visitor is still hidden, and at 9.8 s it must be out, so the two
    // waits bracket the moment it reappears.
    seconds(8.5f);
    EXPECT_FALSE(kid->activeSelf());
    seconds(0.7f);
    EXPECT_TRUE(kid->activeSelf());
    EXPECT_NEAR(kid->transform().position().x, 7.81f, 1e-3);
    EXPECT_NEAR(kid->transform().position().y, -2.78f, 1e-3);
    EXPECT_TRUE(Door::active("Result"));
    EXPECT_TRUE(kid->getComponent<Interactable>()->isAllowToDrag);
    // The area is switched off after the first visit, which is what makes the booth work just
    // once.
    EXPECT_FALSE(obj("Booth")->getComponent<PlacingObjectData>()->enabled());
}

TEST_F(Machines, ScaleTorchHolderAndCdPlace) {
    json scale = station("Scale", {-5, 0}, {{"type", "WeightingObject"}, {"ChangeText", "UI/Display"}});
    json ui = node(
        "UI", {0, 0}, {{{"type", "Canvas"}}},
        json::array({node("Display", {0, 0}, {{{"type", "UIRect"}}, {{"type", "UIText"}, {"text", ""}}})}));
    json holder = station("Holder", {0, 0}, {{"type", "TorchHolder"}, {"bg", "Bg"}});
    json torch = thing("Torch", {3, -3});
    torch["children"] =
        json::array({node("Light", {0, 0}, json::array(), json::array(), {{"active", false}})});
    json player = station("Player", {5, 0}, {{"type", "S_CDPlace"}});
    json cd = thing("Cd", {6, -3});
    cd["components"].push_back({{"type", "InteractableEventHandler"}, {"Spritereplacer", "pictures/bg.svg"}});
    loadWith({scale, ui, holder, torch, player, cd, thing("Toy", {-2, -3})});

    std::set<int> seen;
    // Enough readings to meet both ends of the range: if the 19 values are equally likely, the
    // chance of missing a given one is (18/19)^300, about 1 in 10 million.
    for (int i = 0; i < 300; ++i) {
        // Raised directly with nothing on the point, since the scale shows a reading whatever is
        // there. stoi throws on text that is not a number, so an empty display fails the test too.
        obj("Scale")->getComponent<PlacingObjectData>()->PlayObjectPlacedEvent(
            &obj("Scale/Point")->transform());
        seen.insert(std::stoi(obj("UI/Display")->getComponent<UIText>()->text));
    }
    // A std::set is sorted, so its first and last elements are the smallest and largest readings.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 19);  // never 20
    EXPECT_EQ(Log::count("Cheks"), 300u);

    place("Torch", "Holder");
    Color c = obj("Bg")->getComponent<SpriteRenderer>()->color;
    EXPECT_NEAR(c.r, 0.6f, 1e-6);
    EXPECT_NEAR(c.g, 0.61f, 1e-6);
    // The light was built inactive, so finding it on shows that placing the torch lit it.
    EXPECT_TRUE(Door::active("Holder/Point/Torch/Light"));

    place("Cd", "Player");
    // The disc started with box.svg; its own InteractableEventHandler names the picture it changes
    // to.
    EXPECT_NE(obj("Player/Point/Cd")->getComponent<SpriteRenderer>()->sprite->path.find("bg.svg"),
              std::string::npos);
}

TEST_F(Machines, AStationWithNothingUsableOnItsPointDoesNothing) {
    loadWith({station("Washer", {0, 0}, {{"type", "ScaningMAchine2"}}),
              station("Booth", {4, 0}, {{"type", "CharacterScaning"}}),
              station("Cannon", {-4, 0}, {{"type", "ScaningMAchine"}}), node("Rock", {9, 9}, {spriteC()})});
    // First the points are empty, then the washer gets a rock without an Interactable. Both must
    // pass without a crash.
    for (const char* s : {"Washer", "Booth", "Cannon"})
        obj(s)->getComponent<PlacingObjectData>()->PlayObjectPlacedEvent(
            &obj(std::string(s) + "/Point")->transform());
    place("Rock", "Washer");  // a placed object without an Interactable
    // Long enough for a wash to have run, so a delayed start would show as well. "place" is the
    // text the tilting test finds once a wash begins.
    seconds(4);
    EXPECT_EQ(Log::count("place"), 0u);
}

TEST_F(Machines, WardrobeUnfoldsTheClothesPutOnIt) {
    json shirt = node("Shirt", {-3, -3},
                      {spriteC(20),
                       {{"type", "BoxCollider2D"}},
                       {{"type", "ClothAttacherObjects"},
                        {"arrayOfFoldedTextures", {"pictures/box.svg"}},
                        {"arrayOfunFoldedTextures", {"pictures/bg.svg"}}}});
    loadWith({station("Wardrobe", {2, 0}, {{"type", "Unfolded"}}), shirt, thing("Toy", {5, -3})});
    place("Shirt", "Wardrobe");
    EXPECT_TRUE(Log::contains("Invoke1"));
    EXPECT_NE(obj("Wardrobe/Point/Shirt")->getComponent<SpriteRenderer>()->sprite->path.find("bg.svg"),
              std::string::npos);
    // Empties the point so that the toy is the one thing on it. The log is cleared for the same
    // reason: the shirt's "Invoke1" would otherwise still be found after the toy is placed.
    obj("Wardrobe/Point/Shirt")->transform().setParent(nullptr);
    Log::clear();
    place("Toy", "Wardrobe");  // not clothes: nothing to unfold
    EXPECT_FALSE(Log::contains("Invoke1"));
}

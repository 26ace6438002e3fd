// Dispensers, switches and state changers worked by presses on their colliders.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneFile.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/persistence/ObjectGenerator.h"
#include "game/persistence/ObjectGenerator2.h"
#include "game/persistence/StateChangerObject.h"
#include "game/persistence/SwitcherObject.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

namespace {

// A 1x1 dispenser at (-6, 0) holding `held` (its children, in order) with a release point above
// the shelf at (4, 1). Extra children after the held ones are its reserve.
json dispenser(const std::string& type, json fields, int held, std::vector<json> reserve = {}) {
    // These are defaults; the caller's fields are written over them further down. Drop is the
    // release point that room() puts in the scene, so a dispenser made here needs that object
    // beside it.
    json gen = {{"type", type}, {"instantiationPoint", "Drop"}, {"tappingSound", "sounds/pop.wav"}};
    json list = json::array();
    json children = {{{"name", "Slot"}}};  // child 0 is never handed out
    for (int i = 0; i < held; ++i) {
        std::string n = "Food" + std::to_string(i);
        // Shown above the box, so that presses reach the box.
        json f = zentest::toy(n, {0, 1.0f + 0.6f * static_cast<float>(i)}, 60,
                              {{"arrayOfAreasToCollideWith", {"Shelf"}}});
        // The centres stand 1.0, 1.6, 2.2 and so on above the box, and half scale keeps each toy
        // small enough to stay clear of the press point.
        f["scale"] = {0.5, 0.5, 1};
        children.push_back(f);
        // References are paths from the scene root, so this prefix has to match the name Box given
        // to the dispenser below.
        list.push_back("Box/" + n);
    }
    // Reserve objects become children but stay out of the list. With one held object the children
    // are Slot, Food0, Spare, and Spare moves down to index 1 once Food0 has left.
    for (auto& r : reserve) children.push_back(r);
    gen["arrayOfObjectsHolding"] = list;
    // Copied last so that a case can replace a default, for example set instantiationPoint to
    // null. An empty {} arrives as a null json, which iterates as nothing and leaves the defaults
    // alone.
    for (auto& [k, v] : fields.items()) gen[k] = v;
    return {{"name", "Box"},
            {"position", {-6, 0, 0}},
            {"components", {zentest::sprite(30), {{"type", "BoxCollider2D"}}, gen}},
            {"children", children}};
}

// The shelf's points P0, P1 and P2 lie at x 3, 4 and 5, and Drop hangs above the middle one. The
// order of the entries matters: the machine test replaces entry 1 to move Drop.
std::vector<json> room(json box) {
    return {zentest::area("Shelf", {4, 0}, {3, 1}, {{-1, 0.2f}, {0, 0.2f}, {1, 0.2f}}),
            {{"name", "Drop"}, {"position", {4, 1.2, 0}}},
            box};
}

// Presses go through the finger input at a world position, so they reach a component only if its
// collider lies under that point. The extra frames after the release let its delayed work run.
struct Props : zentest::PlayScene {
    void press(Vec2 w) {
        down(w);
        up(w);
        frames(4);
    }
    // A bare lookup that may return null without failing the test, so it can check that something
    // is absent. A hidden object is not found either, which is how the tests below see that
    // something is inactive.
    static GameObject* find(const std::string& p) { return GameObject::find(p); }
    // Counts from the last clearing of the event log, so a test interested in a single press
    // clears the log first.
    static size_t plays() { return EventLog::ofType("sound.play").size(); }
};

}  // namespace

TEST_F(Props, APressHandsTheNextHeldObjectStraightIntoTheFinger) {
    load(zentest::playRig(
        "CoreTest",
        room(dispenser("ObjectGenerator",
                       {{"isObjectPickWhenClick", true}, {"isObjectToHideAutoAtStart", true}}, 2))));
    // One frame lets the start code run, which is what hides the held objects.
    frames();
    EXPECT_FALSE(find("Box/Food0"));  // hidden at start
    // Pressed off the box's centre on purpose: the object has to appear at the finger's x of -6.2,
    // not at the box's -6.
    down({-6.2f, 0.1f});
    GameObject* food = find("Food0");
    ASSERT_TRUE(food);  // at the root, in the finger
    EXPECT_EQ(ItemMover::selectedItem.get(), food);
    EXPECT_NEAR(food->transform().position().x, -6.2f, 1e-3);
    EXPECT_EQ(food->transform().position().z, 0);
    EXPECT_EQ(food->getComponent<SpriteRenderer>()->sortingLayerName, "Drag_Layer");
    EXPECT_EQ(obj("Box")->getComponent<ObjectGenerator>()->currentIndexToActive, 1);
    // Ten even moves of 0.93 in x and 0.02 in y, so that the object is carried across rather than
    // jumping to the shelf.
    for (int i = 1; i <= 10; ++i)
        move(Vec2{-6.2f, 0.1f} + (Vec2{3.1f, 0.3f} - Vec2{-6.2f, 0.1f}) * (i / 10.0f));
    // The release at x 3.1 is 0.1 from P0 and 0.9 from P1, so P0 is the point expected to take it.
    up({3.1f, 0.3f});
    frames(30);
    ASSERT_TRUE(find("Shelf/P0/Food0")) << "the same press carried it onto the shelf";

    // A press while something is being dragged only holds the camera.
    down({3, 0.2f});
    ASSERT_TRUE(ItemMover::selectedItem);
    // Called directly because the only finger is already holding Food0. The index must stay at 1
    // and Food1 must stay hidden in the box.
    obj("Box")->getComponent<ObjectGenerator>()->OnMouseDown();
    EXPECT_EQ(obj("Box")->getComponent<ObjectGenerator>()->currentIndexToActive, 1);
    EXPECT_FALSE(find("Food1"));
    up({3, 0.2f});
}

// No fields are given, so this runs with the default wrapping behaviour; the next test turns it
// off with isGenerateInfinite.
TEST_F(Props, WrappingReleasesTheFirstObjectAgainWhereverItIs) {
    load(zentest::playRig("CoreTest", room(dispenser("ObjectGenerator", {}, 2))));
    frames();
    // While it waits in the box a held object cannot be dragged; being released is what allows it,
    // as checked after the first press.
    EXPECT_FALSE(obj("Box/Food0")->getComponent<Interactable>()->isAllowToDrag);
    press({-6, 0});
    frames(20);
    ASSERT_TRUE(find("Shelf/P1/Food0"));  // released above the shelf, settled on its nearest point
    EXPECT_TRUE(find("Shelf/P1/Food0")->getComponent<Interactable>()->isAllowToDrag);
    press({-6, 0});
    frames(20);
    // P1 is taken by now, and P0 and P2 are both 1 unit from the release point in x, so either is
    // a correct result.
    EXPECT_TRUE(find("Shelf/P0/Food1") || find("Shelf/P2/Food1"));
    press({-6, 0});  // the list is used up: back to the first, which leaves the shelf
    // Two presses used indices 0 and 1. The third starts again at 0 and leaves 1 as the next, and
    // Food0's departure frees P1 for it to land on again.
    EXPECT_EQ(obj("Box")->getComponent<ObjectGenerator>()->currentIndexToActive, 1);
    frames(20);
    EXPECT_TRUE(find("Shelf/P1/Food0"));
    EXPECT_FALSE(CameraController::stop);
}

TEST_F(Props, WithoutWrappingTheReserveChildrenGoOutOneByOneThenPressesOnlySound) {
    json extra = zentest::toy("Spare", {0, 0}, 60);
    // The spare starts inactive, so finding it after the press shows that it was switched on as
    // well as moved to the root.
    extra["active"] = false;
    load(zentest::playRig("CoreTest",
                          room(dispenser("ObjectGenerator", {{"isGenerateInfinite", false}}, 1, {extra}))));
    frames();
    press({-6, 0});  // Food0
    frames(20);
    press({-6, 0});  // the list is used up: child 1 now is the spare
    EXPECT_TRUE(find("Spare"));
    // A reserve child does not advance the index: it stays at 1, the length of the list, and only
    // the child count falls, leaving Slot.
    EXPECT_EQ(obj("Box")->getComponent<ObjectGenerator>()->currentIndexToActive, 1);
    EXPECT_EQ(obj("Box")->transform().childCount(), 1);
    frames(20);  // the last press sound is over
    EventLog::clear();
    press({-6, 0});
    EXPECT_EQ(plays(), 1u);  // only the press sound
    EXPECT_EQ(obj("Box")->transform().childCount(), 1);
}

TEST_F(Props, DispensersWithNothingToHandOutEndThePress) {
    struct Case {
        const char* name;
        std::string type;
        json fields;
        int held;
    };
    // Each row takes away one thing that the release needs. Whatever is missing, the press has to
    // end with the held object still in the box and the camera free again.
    const std::vector<Case> cases = {
        {"empty wrapping list", "ObjectGenerator", {}, 0},
        {"no release point", "ObjectGenerator", {{"instantiationPoint", nullptr}}, 1},
        {"negative index", "ObjectGenerator", {{"currentIndexToActive", -3}}, 1},
        {"slide without a machine", "ObjectGenerator2", {{"Mac", nullptr}}, 1},
        {"machine without animator", "ObjectGenerator2", {{"Mac", "Shelf"}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several scenes run in one test body, so each case resets the state by hand before it
        // loads its own.
        SetUp();
        load(zentest::playRig("CoreTest", room(dispenser(c.type, c.fields, c.held))));
        frames();
        press({-6, 0});
        // Longer than the 80 frames after which the machine test expects a slide to be over, so a
        // slide started by mistake would show.
        frames(100);
        // The empty list case has no Food0 to look for.
        if (c.held) {
            EXPECT_TRUE(find("Box/Food0"));
        }
        EXPECT_FALSE(CameraController::stop);
    }
    // A held object without an Interactable.
    SetUp();
    json box = dispenser("ObjectGenerator", {}, 1);
    // Child 0 is Slot, so child 1 is Food0. Giving it only a sprite removes the Interactable that
    // toy() would have supplied.
    box["children"][1]["components"] = {zentest::sprite(60)};
    load(zentest::playRig("CoreTest", room(box)));
    frames();
    press({-6, 0});
    EXPECT_TRUE(find("Box/Food0"));
    // A release that could not happen must not use up the object, so the index stays at 0.
    EXPECT_EQ(obj("Box")->getComponent<ObjectGenerator>()->currentIndexToActive, 0);
}

TEST_F(Props, TheMachineSlidesItsObjectOutWithAnimationParticlesAndTheFridgeHum) {
    // The animator starts disabled and the particles start silent, so finding them running later
    // can only come from the press.
    json mac = {
        {"name", "Mac"},
        {"position", {4, 3, 0}},
        {"components",
         {{{"type", "Animator"}, {"controller", "anim/toy.controller.json"}, {"enabled", false}}}},
        {"children",
         {{{"name", "Puff"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}}}};
    json fridge = {
        {"name", "Fridge"},
        {"components",
         {{{"type", "AudioSource"}, {"clip", "sounds/loop.wav"}, {"loop", true}, {"playOnAwake", false}}}}};
    // Drop moves from x 4 to x 1, left of the machine and the shelf, so there is a distance to
    // slide over and an x above 1 proves movement.
    json drop = {{"name", "Drop"}, {"position", {1, 1.2, 0}}};
    std::vector<json> r = room(dispenser("ObjectGenerator2", {{"Mac", "Mac"}}, 2));
    r[1] = drop;
    r.push_back(mac);
    r.push_back(fridge);
    load(zentest::playRig("CoreTest", r));
    frames();
    press({-6, 0});
    press({-6, 0});  // a second slide while the first is still moving
    Animator* anim = obj("Mac")->getComponent<Animator>();
    ParticleSystem* puff = obj("Mac/Puff")->getComponent<ParticleSystem>();
    AudioSource* hum = obj("Fridge")->getComponent<AudioSource>();
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(puff->isEmitting());
    EXPECT_TRUE(hum->isPlaying());
    EXPECT_GT(obj("Food0")->transform().position().x, 1.0f);
    frames(80);  // the first slide is over: it stops the machine for both
    EXPECT_FALSE(anim->enabled());
    EXPECT_FALSE(puff->isEmitting());
    EXPECT_FALSE(hum->isPlaying());
    // The second slide began later, so it gets more time to finish and settle before the shelf is
    // checked.
    frames(30);
    ASSERT_TRUE(find("Shelf/P0/Food0") || find("Shelf/P1/Food0"));
    EXPECT_TRUE(find("Shelf/P0/Food1") || find("Shelf/P1/Food1") || find("Shelf/P2/Food1"));
}

TEST_F(Props, AnObjectSwitchShowsAndHidesWithItsSoundEachTime) {
    // The lamp is given no AudioSource; the switch adds its own at start, with the loop and volume
    // settings checked below.
    json lamp = {
        {"name", "Lamp"},
        {"position", {0, 2, 0}},
        {"components",
         {zentest::sprite(20),
          {{"type", "BoxCollider2D"}},
          {{"type", "SwitcherObject"}, {"arrayOfToTurnOn", {"Glow"}}, {"tappingSound", "sounds/pop.wav"}}}}};
    json glow = {{"name", "Glow"}, {"active", false}, {"components", {zentest::sprite(19)}}};
    load(zentest::playRig("CoreTest", {lamp, glow}));
    frames();
    auto* sw = obj("Lamp")->getComponent<SwitcherObject>();
    AudioSource* src = obj("Lamp")->getComponent<AudioSource>();
    ASSERT_TRUE(src);  // added at start
    EXPECT_TRUE(src->loop);
    EXPECT_FLOAT_EQ(src->volume, 0.3f);
    EXPECT_TRUE(obj("Lamp")->getComponent<BoxCollider2D>()->isTrigger);
    // Down and up are sent apart here to see that the camera is held only while the finger is on
    // the switch.
    down({0, 2});
    EXPECT_TRUE(CameraController::stop);
    up({0, 2});
    EXPECT_FALSE(CameraController::stop);
    EXPECT_TRUE(GameObject::find("Glow"));
    // touchCount works as a flag for the next press: false after turning on, true again after
    // turning off.
    EXPECT_FALSE(sw->touchCount);
    frames(20);
    press({0, 2});
    EXPECT_FALSE(GameObject::find("Glow"));
    EXPECT_TRUE(sw->touchCount);
    auto played = EventLog::ofType("sound.play");
    ASSERT_EQ(played.size(), 2u);
    // The source is set to loop, yet the tap must be played as a one-shot, or it would never end.
    EXPECT_EQ(played[1].data["oneShot"], true);
}

TEST_F(Props, ParticleSwitchesLoopOrBurst) {
    // Both switches differ only in loopBased. The effect's path is built from the switch's name,
    // so the two do not share particles.
    auto sw = [](const std::string& name, Vec2 at, bool loopBased) {
        return json{
            {"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {zentest::sprite(20),
              {{"type", "BoxCollider2D"}},
              {{"type", "SwitcherObject"},
               {"isParticleSystemBased", true},
               {"isParticleLoopBased", loopBased},
               {"arrayOfParticleSystems", {name + "/Fx"}},
               {"tappingSound", "sounds/loop.wav"}}}},
            {"children",
             {{{"name", "Fx"},
               {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"duration", 0.5}}}}}}}};
    };
    load(zentest::playRig("CoreTest", {sw("Tap", {-3, 2}, true), sw("Pop", {3, 2}, false)}));
    frames();
    auto* tap = obj("Tap")->getComponent<SwitcherObject>();
    auto* fx = obj("Tap/Fx")->getComponent<ParticleSystem>();
    AudioSource* tapSound = obj("Tap")->getComponent<AudioSource>();
    press({-3, 2});
    EXPECT_TRUE(fx->isEmitting());
    EXPECT_TRUE(tapSound->isPlaying());
    EXPECT_FALSE(tap->touchCount);
    // In loop mode the second press undoes the first: the effect and the sound stop and the clip
    // is taken off the source. The third press has to start the effect again from there.
    press({-3, 2});
    EXPECT_FALSE(fx->isEmitting());
    EXPECT_FALSE(tapSound->isPlaying());
    EXPECT_EQ(tapSound->clip, nullptr);
    press({-3, 2});
    EXPECT_TRUE(fx->isEmitting());

    auto* pop = obj("Pop")->getComponent<SwitcherObject>();
    AudioSource* popSound = obj("Pop")->getComponent<AudioSource>();
    press({3, 2});
    EXPECT_TRUE(pop->touchCount);  // a burst never leaves "off"
    EXPECT_TRUE(popSound->isPlaying());
    frames(30);  // past the effect's 0.5 s
    EXPECT_FALSE(popSound->isPlaying());
    // Since the flag never changed, a second press plays the burst again instead of switching it
    // off.
    press({3, 2});
    EXPECT_TRUE(popSound->isPlaying());
}

TEST_F(Props, StateChangersCycleTheirLooksAndStartAgain) {
    json spr = {
        {"name", "Blind"},
        {"position", {-3, 2, 0}},
        {"components",
         {zentest::sprite(20),
          {{"type", "BoxCollider2D"}, {"size", {1, 1}}},
          {{"type", "StateChangerObject"},
           {"isSpriteBased", true},
           {"tappingSound", "sounds/pop.wav"},
           {"arrayOfSpritesToChangeWith", {"pictures/box.svg", "pictures/dot.svg", "pictures/bg.svg"}}}}}};
    json anim = {{"name", "Radio"},
                 {"position", {3, 2, 0}},
                 {"components",
                  {zentest::sprite(20),
                   {{"type", "BoxCollider2D"}},
                   {{"type", "Animator"}, {"controller", "anim/toy.controller.json"}},
                   {{"type", "StateChangerObject"},
                    {"arrayOfAnimatioinClips", {"anim/wiggle.anim.json", "anim/idle.anim.json"}}}}}};
    load(zentest::playRig("CoreTest", {spr, anim}));
    frames();
    auto* blind = obj("Blind")->getComponent<StateChangerObject>();
    SpriteRenderer* look = obj("Blind")->getComponent<SpriteRenderer>();
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        press({-3, 2});
        frames(15);  // let each press sound end, so that every one is heard
        shown.push_back(look->sprite->path);
    }
    // Three pictures and four presses: indices 0, 1, 2 and then 0 again, which leaves touchCount
    // at 1 as the next index.
    EXPECT_EQ(shown, (std::vector<std::string>{"pictures/box.svg", "pictures/dot.svg", "pictures/bg.svg",
                                               "pictures/box.svg"}));
    EXPECT_EQ(blind->touchCount, 1);
    EXPECT_EQ(EventLog::ofType("sound.play").size(), 4u);

    Animator* a = obj("Radio")->getComponent<Animator>();
    // The component lists clip files while the checks read the animator's state names. With two
    // clips the third press is back at index 0, so touchCount ends at 1.
    press({3, 2});
    EXPECT_EQ(a->currentStateName(), "Wiggle");
    press({3, 2});
    EXPECT_EQ(a->currentStateName(), "Idle");
    press({3, 2});
    EXPECT_EQ(a->currentStateName(), "Wiggle");
    EXPECT_EQ(obj("Radio")->getComponent<StateChangerObject>()->touchCount, 1);
}

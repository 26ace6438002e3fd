// The hand-held tools and scene buttons (broom, trimmer, pencil, spray, shower, extinguisher,
// ice-cream spout, TV light / picture changer / torch) and the two drawing surfaces (notepad
// board, pen pad), on small scenes built from the play-scene rig (tests/support/PlayRig.h).
#include <fstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneFile.h"
#include "game/core/BlackBoardObject.h"
#include "game/core/CameraController.h"
#include "game/core/Collider1.h"
#include "game/core/DotManager.h"
#include "game/core/IceCreamPouring.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SoundManager.h"
#include "game/core/Soundss.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

namespace {

// Adds the objects to a fresh copy of the rig, so tests can rely on what the rig brings along,
// such as the "Sound/Loop" source.
json toolScene(std::vector<json> extra) {
    json d = zentest::playRig();
    for (auto& e : extra) d["objects"].push_back(e);
    return d;
}

// The extra keys are copied last, so they can add a tag, a layer or children and also replace one
// of the basic keys. Despite the name there is no sprite or collider unless comps brings one. For
// a child the position is relative to its parent.
json box(const std::string& name, Vec2 at, json comps = json::array(), json extra = json::object()) {
    json o = {{"name", name}, {"position", {at.x, at.y, 0}}, {"components", comps}};
    for (auto& [k, v] : extra.items()) o[k] = v;
    return o;
}

json spriteC(int order = 0) {
    return {{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", order}};
}
json colliderC(bool trigger = false) {
    return {{"type", "BoxCollider2D"}, {"isTrigger", trigger}};
}
// Not played on awake, so an emitting system in a test was started by the tool.
json particlesC() {
    return {{"type", "ParticleSystem"}, {"playOnAwake", false}, {"rateOverTime", 20}};
}
// A child carrying a particle system, as the tools expect on their first child.
json dust() {
    return json::array({box("Dust", {0, 0}, {particlesC()})});
}

// The path must name an object of the loaded scene, since the result is used without a check. The
// same holds for the sprite helper below.
ParticleSystem* ps(const std::string& path) {
    return GameObject::find(path)->getComponent<ParticleSystem>();
}
SpriteRenderer* sr(const std::string& path) {
    return GameObject::find(path)->getComponent<SpriteRenderer>();
}

void expectColor(Color c, Color want) {
    EXPECT_NEAR(c.r, want.r, 1e-5);
    EXPECT_NEAR(c.g, want.g, 1e-5);
    EXPECT_NEAR(c.b, want.b, 1e-5);
    EXPECT_NEAR(c.a, want.a, 1e-5);
}

const Color kDimmed(0.6f, 0.61f, 0.61f, 1);

// At 100 s the clip cannot run out during a test, so a source that has gone quiet was stopped by
// the code under test.
std::shared_ptr<const AudioClip> longClip() {
    auto c = std::make_shared<AudioClip>();
    c->length = 100;
    return c;
}
const Color kWhite(1, 1, 1, 1);

struct Tools : zentest::PlayScene {
    // Physics runs at its own fixed step; frames are 1/60 s.
    static void physicsSteps(int n) {
        Runtime& rt = Runtime::get();
        // Aims slightly short of the n-th step's time, so rounding in the summed frame times does
        // not cost an extra frame that might carry one more physics step.
        double t = rt.time + n * rt.physicsStep - 1e-4;
        while (rt.time < t) frames();
    }
    // Runs a frame after queuing the input, so the press has been handled when the call returns.
    // The release and move helpers work the same way, and checks can follow them directly.
    void press(Vec2 w) {
        input().pointerDown(toScreen(w));
        frames();
    }
    void release(Vec2 w) {
        input().pointerUp(toScreen(w));
        frames();
    }
    void pointerTo(Vec2 w) {
        input().pointerMove(toScreen(w));
        frames();
    }
};

}  // namespace

// ------------------------------------------------------------------ broom and trimmer

TEST_F(Tools, BroomFadesMudEveryPhysicsStepItRestsOnAndStopsAtZero) {
    // Broom and mud overlap from the start, so the contact begins in the first physics steps
    // without any move. The rug has the same parts as the mud but no tag, which makes it the
    // counterexample.
    load(toolScene({box("Broom", {0, 0}, {colliderC(), {{"type", "Sweepr"}}}, {{"children", dust()}}),
                    box("Mud", {0, 0}, {spriteC(), colliderC(true)}, {{"tag", "Mud"}}),
                    box("Rug", {6, 0}, {spriteC(), colliderC(true)})}));
    physicsSteps(2);
    EXPECT_TRUE(ps("Broom/Dust")->isEmitting());
    // The name is logged once on entering and, as the count of 2 further down shows, once more on
    // leaving, but not for each step of contact.
    EXPECT_EQ(Log::count("Mud"), 1u);
    float a0 = sr("Mud")->color.a;
    EXPECT_LT(a0, 1.0f);
    physicsSteps(10);  // nobody moves the broom: it keeps fading
    // Ten steps at 0.03 each take 0.3 off the alpha. The colour check below it makes sure that
    // only the alpha changes.
    EXPECT_NEAR(sr("Mud")->color.a, a0 - 10 * 0.03f, 1e-4);
    expectColor({sr("Mud")->color.r, sr("Mud")->color.g, sr("Mud")->color.b, 1}, kWhite);
    // Fifty steps in total would take off 1.5, more than there is. From an alpha of 1, step 33
    // leaves 0.01 and step 34 gives -0.02, hence the bounds of -0.03 and 0.
    physicsSteps(40);
    float last = sr("Mud")->color.a;  // the last step took it just below zero, and there it stays
    EXPECT_LE(last, 0.0f);
    EXPECT_GT(last, -0.03f);
    physicsSteps(5);
    // Exact equality: once at or below zero the alpha is not touched any more, although the broom
    // still rests on the mud.
    EXPECT_EQ(sr("Mud")->color.a, last);

    GameObject::find("Broom")->transform().setPosition({6, 0, 0});  // onto something that is no mud
    physicsSteps(2);
    EXPECT_FALSE(ps("Broom/Dust")->isEmitting());
    EXPECT_EQ(Log::count("Mud"), 2u);
    EXPECT_EQ(Log::count("Rug"), 0u);
    expectColor(sr("Rug")->color, kWhite);
}

// The test moves the trimmer itself while the pointer stays at (-6, 0), which separates being
// pressed from touching a part.
TEST_F(Tools, TrimmerCutsOnlyPartsItEntersWhilePressed) {
    load(toolScene(
        {box("Trimmer", {-6, 0}, {spriteC(5), colliderC(), {{"type", "Trimmer"}}}, {{"children", dust()}}),
         box("WoolA", {-6, 0}, {colliderC(true)}, {{"tag", "SheepPart"}}),
         box("WoolB", {-3, 0}, {colliderC(true)}, {{"tag", "SheepPart"}})}));
    physicsSteps(2);
    press({-6, 0});  // already inside WoolA when the press began: that contact shows nothing
    EXPECT_EQ(Log::count("down"), 1u);
    // Further steps inside WoolA must not start the dust either: only entering a part counts, and
    // that happened before the press.
    physicsSteps(3);
    EXPECT_FALSE(ps("Trimmer/Dust")->isEmitting());
    // Entering WoolB while the press still lasts is the one combination that starts the effect.
    GameObject::find("Trimmer")->transform().setPosition({-3, 0, 0});
    physicsSteps(2);
    EXPECT_TRUE(ps("Trimmer/Dust")->isEmitting());
    EXPECT_EQ(Log::count("WoolB"), 1u);
    // The pointer is let go where the trimmer no longer is, and the trimmer still has to receive
    // its release.
    release({-6, 0});
    EXPECT_EQ(Log::count("up"), 1u);
    GameObject::find("Trimmer")->transform().setPosition({3, 0, 0});  // leaving stops it, pressed or not
    physicsSteps(2);
    EXPECT_FALSE(ps("Trimmer/Dust")->isEmitting());
    // Leaving logs the part a second time, even though the press has ended by then.
    EXPECT_EQ(Log::count("WoolB"), 2u);
    // The same entry as before, now without a press, so the dust has to stay off.
    GameObject::find("Trimmer")->transform().setPosition({-3, 0, 0});  // not pressed: no cut
    physicsSteps(2);
    EXPECT_FALSE(ps("Trimmer/Dust")->isEmitting());
}

// Both tools are in one scene, far enough apart that each press lands on one of them.
TEST_F(Tools, PencilAndSprayAnswerTheirOwnPress) {
    load(toolScene(
        {box("Pencil", {-4, 0}, {spriteC(5), colliderC(), {{"type", "ChangePencilColor"}}}),
         box("Can", {4, 0}, {spriteC(5), colliderC(), {{"type", "SprayParticle"}, {"spr", "Can/Paint"}}},
             {{"children", json::array({box("Paint", {0, 1}, {particlesC()})})}})}));
    press({-4, 0});
    release({-4, 0});
    press({-4, 0});
    // Checked while the second press is still held, so there are two downs but only one up.
    EXPECT_EQ(Log::count("down"), 2u);
    EXPECT_EQ(Log::count("up"), 1u);
    release({-4, 0});
    press({4, 0});
    EXPECT_TRUE(ps("Can/Paint")->isEmitting());
    release({4, 0});
    EXPECT_FALSE(ps("Can/Paint")->isEmitting());
}

// ------------------------------------------------------------------ held tools

TEST_F(Tools, ShowerAndExtinguisherRunTheirEffectWhileHeld) {
    json showerHead =
        box("ShowerHead", {-4, 0},
            {spriteC(5), colliderC(), {{"type", "Interactable"}}, {{"type", "ForParticles"}}},
            {{"layer", "InteractableObject"},
             {"children", json::array({box("Water", {0, -1}, {particlesC()}, {{"active", false}})})}});
    json extinguisher =
        box("Extinguisher", {4, 0},
            {spriteC(5), colliderC(), {{"type", "Interactable"}}, {{"type", "ForFireExtiguisherParticles"}}},
            {{"layer", "InteractableObject"},
             {"children", json::array({box("Foam", {1, 0}, {particlesC()}, {{"active", false}})})}});
    load(toolScene({showerHead, extinguisher,
                    box("Shower", {0, 3},
                        {{{"type", "AudioSource"},
                          {"clip", "sounds/loop.wav"},
                          {"loop", true},
                          {"playOnAwake", false}}}),
                    box("Steam", {0, 4}, {{{"type", "Soundss"}, {"sound1", "sounds/loop.wav"}}})}));
    AudioSource* shower = GameObject::find("Shower")->getComponent<AudioSource>();
    AudioSource* loop = GameObject::find("Sound/Loop")->getComponent<AudioSource>();

    down({-4, 0});
    EXPECT_TRUE(GameObject::find("ShowerHead")->transform().getChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(shower->isPlaying());
    move({-4, 2});
    up({-4, 2});
    // Four frames are about 0.067 s, just past the delay. Checking right after the release would
    // still find the water on.
    frames(4);  // the drop waits 0.05 s
    EXPECT_FALSE(GameObject::find("ShowerHead")->transform().getChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(shower->isPlaying());

    // Fills the shared loop source first, so the clip comparison below proves that the
    // extinguisher replaces a loop that is already running, and the last check proves that it
    // stops it.
    SoundManager::instance->PlayLoop(longClip());  // someone else's loop
    down({4, 0});
    EXPECT_TRUE(GameObject::find("Extinguisher")->transform().getChild(0)->gameObject().activeSelf());
    ASSERT_NE(loop->clip, nullptr);
    EXPECT_EQ(loop->clip, Soundss::instance->sound1);
    EXPECT_TRUE(loop->isPlaying());
    up({4, 0});
    frames(4);
    EXPECT_FALSE(GameObject::find("Extinguisher")->transform().getChild(0)->gameObject().activeSelf());
    EXPECT_FALSE(loop->isPlaying());
}

// The cup is parented to the spout by hand, because the machine is to be judged by what hangs
// there and not by how it arrived.
TEST_F(Tools, IceCreamLoopSoundsOnlyWhileACupSitsUnderTheSpout) {
    json machine = box("Machine", {0, 0},
                       {spriteC(5),
                        colliderC(),
                        {{"type", "PlacingObjectData"}, {"isAutoGet", true}, {"isLoopType", true}},
                        {{"type", "IceCreamPouring"}}},
                       {{"children", json::array({box("Spout", {0, 0.5})})}});
    load(toolScene({machine, box("Cup", {5, 0}, {spriteC(1)})}));
    // Lets the machine run a frame before its audio source is read.
    frames();
    auto* area = GameObject::find("Machine")->getComponent<PlacingObjectData>();
    ASSERT_NE(area->myAudioSource.get(), nullptr);
    GameObject::find("Cup")->transform().setParent(&GameObject::find("Machine/Spout")->transform());
    // The test starts the sound itself. Three frames with the cup in place must leave it alone,
    // and a single frame after the cup is gone must stop it.
    area->myAudioSource->clip = longClip();
    area->myAudioSource->play();
    frames(3);
    EXPECT_TRUE(area->myAudioSource->isPlaying());
    GameObject::find("Cup")->transform().setParent(nullptr);
    frames();
    EXPECT_FALSE(area->myAudioSource->isPlaying());
}

// ------------------------------------------------------------------ scene buttons

TEST_F(Tools, SceneButtonsByName) {
    // The first look is box.svg, which is also the starting sprite, and any further look is
    // bg.svg. With looks at 1 there is nothing to change to.
    auto lid = [](const std::string& name, Vec2 at, int looks) {
        json pics = json::array();
        for (int i = 0; i < looks; ++i) pics.push_back(i == 0 ? "pictures/box.svg" : "pictures/bg.svg");
        return box(name, at, {spriteC(), {{"type", "ContainerLid"}, {"Collections", pics}}});
    };
    json room = box("Room", {0, 8}, {spriteC(-50)});
    json light = box("Glow", {0, 9}, {spriteC()});
    json tv = box("TvLight", {-6, 0},
                  {spriteC(5), colliderC(), {{"type", "Collider1"}, {"Light", "Glow"}, {"BG", "Room"}}});
    json changer =
        box("BgChanger", {-2, 0},
            {spriteC(5),
             colliderC(),
             {{"type", "Collider1"},
              {"isAllow", true},
              {"CollectionOFGameObjectsTobeReplacedBySprite", {"PictureA", "PictureB", "Plain"}}}});
    json torch = box("Torch", {2, 0}, {spriteC(5), colliderC(), {{"type", "Collider1"}, {"BG", "Room"}}},
                     {{"children", json::array({box("Beam", {1, 0}, json::array(), {{"active", false}})})}});
    // The same torch as the free one, but with a parent. That makes it the one in a holder, and
    // its path "Hook/Torch" keeps it apart from the root object of the same name.
    json hook = box(
        "Hook", {6, 0}, json::array(),
        {{"children",
          json::array({box(
              "Torch", {0, 0}, {spriteC(5), colliderC(), {{"type", "Collider1"}, {"BG", "Room"}}},
              {{"children", json::array({box("Beam", {1, 0}, json::array(), {{"active", false}})})}})})}});
    json other = box("Lamp", {-6, -3}, {spriteC(5), colliderC(), {{"type", "Collider1"}, {"BG", "Room"}}});
    load(toolScene({room, light, tv, changer, torch, hook, other, lid("PictureA", {0, 6}, 2),
                    lid("PictureB", {3, 6}, 2), lid("Plain", {6, 6}, 1)}));
    // Counts all sounds played since the scene began, so a later check has to compare with an
    // earlier count or know the total.
    auto clicks = [] { return static_cast<int>(EventLog::ofType("sound.play").size()); };
    SoundManager::instance->buttonClick = std::make_shared<AudioClip>();  // ends at once: never dropped
    auto* tvButton = GameObject::find("TvLight")->getComponent<Collider1>();
    GameObject* glow = GameObject::find("Glow");
    GameObject* handTorch = GameObject::find("Torch");
    GameObject* hookTorch = GameObject::find("Hook/Torch");
    auto lit = [](GameObject* t) { return t->transform().getChild(0)->gameObject().activeSelf(); };

    // TV: the light is on exactly while isAllow is false, and the room is dimmed while it is on.
    press({-6, 0});
    // The state is read after the release, since this button switches over on each press and does
    // not depend on being held. The light starts on, so the first press turns it off.
    release({-6, 0});
    EXPECT_FALSE(glow->activeSelf());
    EXPECT_TRUE(tvButton->isAllow);
    expectColor(sr("Room")->color, kWhite);
    press({-6, 0});
    release({-6, 0});
    EXPECT_FALSE(tvButton->isAllow);
    expectColor(sr("Room")->color, kDimmed);
    EXPECT_TRUE(glow->activeSelf());

    // Pictures: isAllow true in the scene shows the second look first, then the first again.
    auto spriteOf = [](const std::string& p) { return sr(p)->sprite ? sr(p)->sprite->path : std::string(); };
    // Remembered before the first press, because the check is that this picture does not change at
    // all.
    std::string plain = spriteOf("Plain");
    press({-2, 0});
    release({-2, 0});
    EXPECT_NE(spriteOf("PictureA").find("bg.svg"), std::string::npos);
    EXPECT_NE(spriteOf("PictureB").find("bg.svg"), std::string::npos);
    EXPECT_EQ(spriteOf("Plain"), plain);  // one look only: keeps its picture
    press({-2, 0});
    release({-2, 0});
    EXPECT_NE(spriteOf("PictureA").find("box.svg"), std::string::npos);

    // Torch: lit while pressed; one in a holder stays lit.
    press({2, 0});
    // Read between press and release, as the free torch is lit only during that time.
    expectColor(sr("Room")->color, kDimmed);
    EXPECT_TRUE(lit(handTorch));
    release({2, 0});
    expectColor(sr("Room")->color, kWhite);
    EXPECT_FALSE(lit(handTorch));
    press({6, 0});
    release({6, 0});
    EXPECT_TRUE(lit(hookTorch));
    // The holder's torch leaves the room dimmed, and the next block uses this: "Lamp" refers to
    // the same room, so an unwanted change of colour would show.
    expectColor(sr("Room")->color, kDimmed);

    // Any other name: only the click.
    int before = clicks();
    press({-6, -3});
    release({-6, -3});
    EXPECT_EQ(clicks(), before + 1);
    expectColor(sr("Room")->color, kDimmed);
    // Two presses on the TV light, two on the picture changer, one on each torch and one on the
    // lamp.
    EXPECT_EQ(clicks(), 7);  // every press clicked
}

// ------------------------------------------------------------------ notepad board

struct Board : Tools {
    // A board 8 x 6 units (box.svg is 1 x 1 at 100 px/unit) with two overlapping notepads.
    void loadBoard(float boardHeight = 6) {
        // PadA comes first in the list but has the lower sorting order (3 against 4), so being
        // picked cannot be explained by being drawn on top.
        json pads = json::array({box("PadA", {0, 0}, {spriteC(3)}), box("PadB", {0.2f, 0}, {spriteC(4)})});
        json b = box("Board", {0, 0}, {spriteC(1), {{"type", "BlackBoardObject"}, {"getAutoChilds", true}}},
                     {{"scale", {8, boardHeight, 1}}, {"children", pads}});
        // Cancels the board's scale, so a pad measures 1 x 1 in the world: 8 times 1/8 across, and
        // likewise for the height.
        for (auto& p : b["children"]) p["scale"] = {1.0 / 8, 1.0 / boardHeight, 1};
        load(toolScene({b}));
        frames();
    }
};

TEST_F(Board, FirstListedNotepadSlidesClampedToTheBoardAndTheCameraHolds) {
    loadBoard();
    auto* board = GameObject::find("Board")->getComponent<BlackBoardObject>();
    // Width and height are half extents, 8 / 2 and 6 / 2. The limits checked below count from the
    // board's centre.
    EXPECT_FLOAT_EQ(board->width, 4);
    EXPECT_FLOAT_EQ(board->height, 3);
    // Kept from before the press, because the drag later goes as far as x = 30 and the camera must
    // not follow it.
    float camX = Camera::main()->transform().position().x;
    Vec3 padB = GameObject::find("Board/PadB")->transform().position();
    press({0.1f, 0.1f});
    EXPECT_EQ(board->selectedItem.get(), GameObject::find("Board/PadA"));
    // A static flag shared with the camera: it is set for as long as a pad is held and cleared by
    // the release, which is checked at the end.
    EXPECT_TRUE(CameraController::stop);
    pointerTo({1.1f, 0.6f});
    Vec3 p = GameObject::find("Board/PadA")->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-3);  // keeps the offset from the press
    EXPECT_NEAR(p.y, 0.5f, 1e-3);
    // The lowest place is -3 + 0.6 = -2.4, however far down the pointer goes.
    pointerTo({0.1f, -20});  // far below: pivot 0.6 above the bottom edge
    EXPECT_NEAR(GameObject::find("Board/PadA")->transform().position().y, -3 + 0.6f, 1e-3);
    pointerTo({30, 0});  // far right: pivot on the right edge
    EXPECT_NEAR(GameObject::find("Board/PadA")->transform().position().x, 4, 1e-3);
    EXPECT_EQ(Camera::main()->transform().position().x, camX);
    release({30, 0});
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(board->selectedItem.get(), nullptr);
    EXPECT_EQ(GameObject::find("Board/PadB")->transform().position(), padB);  // only one moved
}

// On a board this low the two limits conflict, and the test only asks for a defined result. It
// accepts y = 0.1, which is -0.5 + 0.6, or y = 0.5, the half height, whether the pointer is below,
// on or above the board.
TEST_F(Board, BoardLowerThanItsMarginStillGivesADefinedPlace) {
    loadBoard(1);  // half height 0.5 < 0.6: the lower limit lies above the upper one
    press({0.1f, 0.1f});
    for (float y : {-10.0f, 0.0f, 10.0f}) {
        pointerTo({0.1f, y});
        float py = GameObject::find("Board/PadA")->transform().position().y;
        EXPECT_TRUE(std::fabs(py - 0.1f) < 1e-3 || std::fabs(py - 0.5f) < 1e-3) << py;
    }
    release({0.1f, 0});
}

TEST_F(Board, PressesOutsideEveryNotepadDoNothing) {
    loadBoard();
    // This point is on the board, which reaches to x = -4 and y = 3, but on no pad. Pressing the
    // board alone must neither select anything nor hold the camera.
    press({-3.5f, 2.5f});
    EXPECT_EQ(GameObject::find("Board")->getComponent<BlackBoardObject>()->selectedItem.get(), nullptr);
    EXPECT_FALSE(CameraController::stop);
    release({-3.5f, 2.5f});
}

// ------------------------------------------------------------------ pen pad

struct Pad : Tools {
    // A 6 x 4 pad centred at the origin and a pen whose tip the test moves by hand; the line
    // template is defined in the scene.
    void loadPad(std::vector<json> more = {}) {
        std::vector<json> objects = {
            box("Pad", {0, 0}, {{{"type", "BoxCollider2D"}, {"size", {6, 4}}, {"isTrigger", true}}}),
            box("Tip", {-10, 0}),
            box("Drawing", {0, 0},
                {{{"type", "DotManager"},
                  {"dot", "#Line"},
                  {"stickypad", "Pad"},
                  {"pointerToPoint", "Tip"}}})};
        objects.insert(objects.end(), more.begin(), more.end());
        json d = toolScene(objects);
        json line = {{"type", "LineRenderer"}, {"startWidth", 0.1}, {"endWidth", 0.1}};
        // The template carries a single point, so the counts checked in the tests also show that
        // it does not remain as an extra vertex.
        line["positions"] = json::array({json::array({0, 0, 0})});
        d["templates"]["Line"] = {{"name", "Line"}, {"components", json::array({line})}};
        load(d);
    }
    // Only places the tip. Nothing reacts until a frame runs, which is why a stroke follows each
    // placement with a pointer move.
    static void tip(Vec2 w) { GameObject::find("Tip")->transform().setPosition({w.x, w.y, 0}); }
    // One stroke: the pointer goes down, the tip visits the points (one frame each), the pointer
    // goes up.
    void stroke(std::vector<Vec2> pts) {
        // This frame still sees the tip where the previous stroke left it. The strokes below
        // expect no point from it, even when that place is on the pad.
        press({0, 0});
        for (Vec2 p : pts) {
            tip(p);
            // The pointer stays at the origin on purpose: the line has to follow the tip and not
            // the pointer.
            pointerTo({0, 0});
        }
        release({0, 0});
    }
    // Finished lines hang under the pad in the order they were drawn, so index i is stroke i. This
    // relies on the pad having no other children.
    static std::vector<LineRenderer*> lines() {
        std::vector<LineRenderer*> out;
        for (Transform* c : GameObject::find("Pad")->transform().children())
            out.push_back(c->gameObject().getComponent<LineRenderer>());
        return out;
    }
};

TEST_F(Pad, EachStrokeIsARedLineAboveThePreviousOne) {
    loadPad();
    for (int i = 0; i < 5; ++i) stroke({{-1, 0.2f * i}, {0, 0.2f * i}, {1, 0.2f * i}});
    auto ls = lines();
    ASSERT_EQ(ls.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Orders count up from 10, so a newer stroke covers an older one.
        EXPECT_EQ(ls[i]->sortingOrder, 10 + i);
        expectColor(ls[i]->materialColor, Color(1, 0, 0, 1));
        // The first vertex is the tip's local position (the entry point), then world positions.
        ASSERT_EQ(ls[i]->positionCount(), 3);
        EXPECT_NEAR(ls[i]->getPosition(0).x, -1, 1e-4);
        EXPECT_NEAR(ls[i]->getPosition(2).x, 1, 1e-4);
        EXPECT_NEAR(ls[i]->getPosition(2).y, 0.2f * i, 1e-4);
    }
    // The value kept for the next line: 10 plus the five strokes already drawn.
    EXPECT_EQ(DotManager::instance->currentSortingOrder, 15);
}

// The last pencil pressed colours the next line; lines already drawn keep their colour, and a
// press beside the pencils changes nothing.
TEST_F(Pad, ThePencilPressedLastColoursTheNextLine) {
    // The pencils lie at y = 4, above the pad's upper edge at y = 2, so choosing one takes place
    // off the drawing surface.
    auto pencil = [](const char* name, float x, Color c) {
        return box(name, {x, 4},
                   {spriteC(5),
                    colliderC(),
                    {{"type", "ChangePencilColor"}, {"PencilColor", {c.r, c.g, c.b, c.a}}}});
    };
    const Color blue(0.1f, 0.5f, 0.7f, 1), green(0.0f, 0.8f, 0.6f, 1);
    loadPad({pencil("Blue", -6, blue), pencil("Green", -4, green)});
    stroke({{-1, 0}, {1, 0}});  // before any pencil: red
    press({-6, 4});
    release({-6, 4});
    stroke({{-1, 0.5f}, {1, 0.5f}});
    press({-4, 4});
    release({-4, 4});
    press({-6, 4});  // a second pencil pressed before drawing: the last one counts
    release({-6, 4});
    press({-4, 4});
    release({-4, 4});
    press({8, 4});  // nothing there
    release({8, 4});
    stroke({{-1, 1}, {1, 1}});
    auto ls = lines();
    // Three strokes give three lines, so none of the presses on or beside the pencils drew one.
    ASSERT_EQ(ls.size(), 3u);
    expectColor(ls[0]->materialColor, Color(1, 0, 0, 1));
    expectColor(ls[1]->materialColor, blue);
    expectColor(ls[2]->materialColor, green);
}

TEST_F(Pad, AStrokeStartsOnEntryGoesOnOutsideAndAStillTipAddsNothing) {
    loadPad();
    // The first two places are left of the pad, (-2, 0) is the entry, and the next two frames
    // repeat it. The last place is off the pad again, yet it still belongs to the stroke. Counting
    // the still frames would give 5 points and not 3.
    stroke({{-9, 0}, {-5, 0}, {-2, 0}, {-2, 0}, {-2, 0}, {1, 0}, {8, 1}});
    auto ls = lines();
    ASSERT_EQ(ls.size(), 1u);
    ASSERT_EQ(ls[0]->positionCount(), 3);  // entry, (1,0), (8,1): the still frames added nothing
    EXPECT_NEAR(ls[0]->getPosition(0).x, -2, 1e-4);
    EXPECT_NEAR(ls[0]->getPosition(2).x, 8, 1e-4);
    stroke({{-9, 0}, {-8, 0}});  // never on the pad: no line
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(Pad, MemoryStaysBoundedForEndlessDrawing) {
    loadPad();
    // Three strokes more than the limit, so lines have to be dropped while drawing goes on.
    for (int i = 0; i < DotManager::kMaxLines + 3; ++i) stroke({{0, 0}, {0.5f, 0}});
    EXPECT_EQ(lines().size(), static_cast<size_t>(DotManager::kMaxLines));  // the oldest went
    // The last stroke has index kMaxLines + 2. Its order shows that numbering goes on after old
    // lines are dropped, so new lines stay on top of those that are left.
    EXPECT_EQ(lines().back()->sortingOrder, 10 + DotManager::kMaxLines + 2);

    // One endless stroke: the tip wanders for longer than a line may hold.
    DotManager* dm = DotManager::instance;
    press({0, 0});
    tip({0, 0});
    pointerTo({0, 0});
    // Calls the move step directly instead of running a frame for each point, and goes ten points
    // past the limit so that the line has to be shortened on the way.
    for (int i = 0; i < DotManager::kMaxPointsPerLine + 10; ++i) {
        tip({std::sin(i * 0.01f), std::cos(i * 0.013f)});
        dm->Move();
    }
    LineRenderer* l = dm->currentLine.get();
    ASSERT_NE(l, nullptr);
    EXPECT_LE(l->positionCount(), DotManager::kMaxPointsPerLine);
    // Shortening may take away at most one batch of kDropPoints. Starting the line afresh would
    // pass the upper bound but fail this one.
    EXPECT_GT(l->positionCount(), DotManager::kMaxPointsPerLine - DotManager::kDropPoints);
    Vec3 last = l->getPosition(l->positionCount() - 1);
    // The loop's last index, one less than its end value, so the expected x belongs to the last
    // tip position.
    int n = DotManager::kMaxPointsPerLine + 9;
    EXPECT_NEAR(last.x, std::sin(n * 0.01f), 1e-5);  // the newest point is kept
    release({0, 0});
}

TEST_F(Pad, MissingPiecesEndTheStep) {
    // The drawing object names no template, pad or tip. An object called "Tip" is present but not
    // linked, so it must not be picked up by its name.
    json d = toolScene({box("Drawing", {0, 0}, {{{"type", "DotManager"}}}), box("Tip", {0, 0})});
    load(d);
    // A whole press, move and release has to get through without these references, and no dot may
    // exist afterwards.
    press({0, 0});
    pointerTo({1, 0});
    release({1, 0});
    EXPECT_EQ(DotManager::instance->currentDot.get(), nullptr);
}

// The touch core: finger events, picking and dragging, drop routines, draw order, scrolling
// and the shared sounds, on small scenes built from the play-scene rig (tests/support/PlayRig.h).
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneFile.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SoundManager.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

// Reaches the point search that subclasses' own drop routines use.
class PointSearchProbe : public Interactable {
    ZEN_COMPONENT(PointSearchProbe, Interactable)
  public:
    // Opens the inherited search to the tests. The index picks an entry of
    // arrayOfAreasToCollideWith, and the answer is the index of a point within that area, or -1
    // when no point qualifies or the entry does not exist.
    int nearest(int index) { return FindNearestAvailableChildPointInArea(index); }
};
ZEN_DEFINE_CLASS(PointSearchProbe) {}

namespace {

// Each caller gets its own JSON value, so a test may erase or reorder parts of the rig without
// touching another test. Some tests depend on its order: entry 0 of "objects" holds the
// CameraController among its components, and entry 3 is the ground strip.
json base() {
    return zentest::playRig();
}

// A draggable object. The extra fields are merged into its Interactable entry, so
// {"isCheckDownwards", false} lands beside "type" there and not on the sprite, collider or
// animator.
json toy(const std::string& name, Vec2 at, int order, json fields = json::object()) {
    json it = {{"type", "Interactable"}};
    for (auto& [k, v] : fields.items()) it[k] = v;
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", order}},
              {{"type", "BoxCollider2D"}},
              {{"type", "Animator"}, {"controller", "anim/toy.controller.json"}},
              it}}};
}

// A drop target whose points become children named P0, P1 and so on, in the order given. Its
// picture is drawn at order 7, which is why objects placed on it are expected at 8. An empty list
// of points makes an area that takes objects directly.
json area(const std::string& name, Vec2 at, Vec2 size, std::vector<Vec2> points,
          json fields = json::object()) {
    // The reference picture is looked up by name, by default the area itself. An area nested in
    // another object has to override it with its path, as "Tray/Spot" does. The points are not
    // listed here: the component is expected to collect them from the children.
    json pod = {{"type", "PlacingObjectData"}, {"isAutoGet", true}, {"objectForReference_SP", name}};
    for (auto& [k, v] : fields.items()) pod[k] = v;
    json children = json::array();
    for (size_t i = 0; i < points.size(); ++i)
        children.push_back({{"name", "P" + std::to_string(i)}, {"position", {points[i].x, points[i].y, 0}}});
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 7}},
              {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}},
              {{"type", "Animator"}, {"controller", "anim/toy.controller.json"}},
              pod}},
            {"children", children}};
}

// The extras go after the rig's own objects, so the rig's indexes stay valid, and objects given
// earlier are created earlier, which the test for equal orders relies on.
json touchScene(std::vector<json> extra) {
    json d = base();
    for (auto& e : extra) d["objects"].push_back(e);
    return d;
}

// Records the three class-level finger events.
struct EventProbe {
    // Compared as a whole list, so a surplus event or a wrong order fails a test just as a missing
    // event does.
    std::vector<std::string> seen;
    // The point passed with the down event is in screen pixels, not world units: the first test
    // compares it with the result of toScreen.
    Vec3 lastDown;
    void onDown(Vec3 p) {
        seen.push_back("down");
        lastDown = p;
    }
    void onMoved() { seen.push_back("moved"); }
    void onEnded() { seen.push_back("ended"); }
    // The events belong to the class, not to one MainScript object, and they keep this probe's
    // address, so the probe has to stay in place while frames run.
    void attach() {
        MainScript::OnMouseDown.add(this, &EventProbe::onDown);
        MainScript::OnMouseMoved.add(this, &EventProbe::onMoved);
        MainScript::OnMouseEnded.add(this, &EventProbe::onEnded);
    }
};

// The path must exist, since the result of find is used unchecked. A bare name also finds a nested
// object: "Box" still works once the box hangs under Shelf/P1.
SpriteRenderer* sr(const std::string& path) {
    return GameObject::find(path)->getComponent<SpriteRenderer>();
}
Interactable* it(const std::string& path) {
    return GameObject::find(path)->getComponent<Interactable>();
}

}  // namespace

// ------------------------------------------------------------------ finger events

using CoreScene = zentest::PlayScene;

TEST_F(CoreScene, TouchPhasesBecomeEventsAndOnlyTheFirstFingerCounts) {
    load(base());
    // Half the background's height, 10 / 2 = 5. The same value caps how high an object can be
    // dragged.
    EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5.0f);  // background 10 units high
    EventProbe p;
    p.attach();
    Vec2 s = toScreen({1, 1});
    input().fingerDown(0, s);
    frames();
    frames();  // resting finger: nothing
    input().fingerDown(1, toScreen({2, 2}));
    frames();  // a second finger: nothing
    input().fingerMove(1, toScreen({3, 2}));
    frames();
    // Five pixels by the first finger are enough for a moved event, while the second finger's much
    // longer move just before raised none.
    input().fingerMove(0, s + Vec2{5, 0});
    frames();
    // Lifting the second finger must not end the touch; the single "ended" in the list belongs to
    // finger 0, lifted next.
    input().fingerUp(1, toScreen({3, 2}));
    frames();
    input().fingerUp(0, s);
    frames();
    EXPECT_EQ(p.seen, (std::vector<std::string>{"down", "moved", "ended"}));
    EXPECT_EQ(p.lastDown.z, 0);
    EXPECT_NEAR(p.lastDown.x, s.x, 1e-3);

    p.seen.clear();
    input().fingerDown(0, s);
    frames();
    input().fingerCancel(0);
    frames();
    EXPECT_EQ(p.seen, (std::vector<std::string>{"down"}));  // a cancelled touch has no end
}

TEST_F(CoreScene, PointerModeRaisesMovedEveryHeldFrame) {
    load(base());
    // With touch off, the pointer drives the same three events. It stays still here, yet of the
    // three held frames the first gives down and the other two give moved, unlike a resting
    // finger, which gives nothing.
    obj("Cam")->getComponent<MainScript>()->isTouchEnabled = false;
    EventProbe p;
    p.attach();
    input().pointerDown(toScreen({0, 0}));
    frames(3);
    input().pointerUp(toScreen({0, 0}));
    frames();
    EXPECT_EQ(p.seen, (std::vector<std::string>{"down", "moved", "moved", "ended"}));
}

TEST_F(CoreScene, TouchBeginningOnAButtonRaisesNoDownButItsMovesAndEnd) {
    json d = touchScene({{{"name", "ES"}, {"components", {{{"type", "EventSystem"}}}}},
                         {{"name", "UI"},
                          {"components", {{{"type", "Canvas"}}}},
                          {"children",
                           {{{"name", "Button"},
                             {"components",
                              {{{"type", "UIRect"},
                                {"anchorMin", {0, 0}},
                                {"anchorMax", {0, 0}},
                                {"pivot", {0, 0}},
                                {"anchoredPosition", {0, 0}},
                                {"sizeDelta", {200, 200}}},
                               {{"type", "UIImage"}},
                               {{"type", "UIButton"}}}}}}}}});
    load(d);
    EventProbe p;
    p.attach();
    // The button covers 200 by 200 pixels from the corner, so (50, 50) is inside it.
    input().fingerDown(0, {50, 50});  // on the button (bottom-left corner of the screen)
    frames();
    // The finger is now far outside the button. What decides is where the touch began, so the
    // world still must not scroll.
    input().fingerMove(0, {900, 500});
    frames();
    EXPECT_EQ(obj("Cam")->transform().position().x, 0);  // nor does it scroll the world
    input().fingerUp(0, {900, 500});
    frames();
    EXPECT_EQ(p.seen, (std::vector<std::string>{"moved", "ended"}));
}

// ------------------------------------------------------------------ scrolling

TEST_F(CoreScene, CameraLimitsFollowTheBackgroundAndSwipesPanSideways) {
    load(base());
    frames();
    Transform& cam = obj("Cam")->transform();
    // 40 wide, orthographic size 5, 1920x1080: half the visible width is 8.888...
    Camera* c = Camera::main();
    // Half the visible width: 5 * 1920 / 1080 = 8.889 units. The whole screen is therefore 17.778
    // units wide, and a quarter of it, the first swipe, is 4.444.
    float h = 5.0f * 1920 / 1080;
    Vec2 a = {960, 540};
    input().fingerDown(0, a);
    frames();
    // A swipe left by a quarter of the visible width moves the camera right by that distance.
    input().fingerMove(0, a - Vec2{1920 / 4.0f, 0});
    frames();
    EXPECT_NEAR(cam.position().x, h * 2 / 4, 1e-3);
    EXPECT_EQ(cam.position().y, 0);
    // Four screen widths would be about 71 units, far beyond the background. It spans -20 to 20,
    // so the camera has to stop where its right edge meets 20, at 20 - 8.889 = 11.111.
    input().fingerMove(0, a - Vec2{1920 * 4.0f, 0});
    frames();
    EXPECT_NEAR(cam.position().x, 20 - h, 1e-3);  // the right limit
    // Panning must leave the depth alone; only x changes.
    EXPECT_EQ(cam.position().z, -10);
    input().fingerUp(0, a);
    frames();
    (void)c;

    // The lock is a static member, so it holds until something sets it back, as is done below
    // before the swipe to the left limit.
    CameraController::stop = true;  // locked: no pan starts
    input().fingerDown(0, a);
    frames();
    // Unlocked, this swipe to the right would move the camera left, away from the limit it rests
    // on, so an unchanged x shows that the lock worked.
    input().fingerMove(0, a + Vec2{1000, 0});
    frames();
    EXPECT_NEAR(cam.position().x, 20 - h, 1e-3);
    input().fingerUp(0, a);
    frames();

    CameraController::stop = false;
    input().fingerDown(0, a);
    frames();
    input().fingerMove(0, a + Vec2{1920 * 4.0f, 0});
    frames();
    EXPECT_NEAR(cam.position().x, -(20 - h), 1e-3);  // the left limit
}

TEST_F(CoreScene, PickingAnObjectNeverScrollsWhicheverBehaviourReadsTheTouchFirst) {
    for (bool cameraFirst : {false, true}) {
        // Two scenes are loaded within one test, so the runtime is emptied before each.
        Runtime::get().reset();
        json d = touchScene({toy("Box", {0, 0}, 10)});
        if (cameraFirst) {  // the camera controller then pans before the pick-up locks it
            json& comps = d["objects"][0]["components"];
            // Swapping the two entries changes which component comes first on the object. The
            // assertion after it guards the premise: if the rig's order changed, the second pass
            // would no longer test the camera first.
            std::swap(comps[1], comps[2]);
            ASSERT_EQ(comps[1]["type"], "CameraController");
        }
        load(d);
        frames();
        drag({0, 0}, {3, 1});
        EXPECT_EQ(obj("Cam")->transform().position().x, 0) << "camera first: " << cameraFirst;
        EXPECT_NEAR(obj("Box")->transform().position().x, 3, 1e-3);
    }
}

TEST_F(CoreScene, ASceneLoadDuringADragOrItsReleaseLeavesTheCameraFree) {
    // Scenes are loaded by index, so entry 0 must name a scene before loadSceneNow(0) can work.
    // The list belongs to the shared Runtime and is emptied again at the end of the test.
    Runtime::get().buildList = {{"EndToEnd", "scenes/end_to_end.json"}};
    Project::installSceneLoader();
    for (bool released : {false, true}) {
        ASSERT_TRUE(Runtime::get().loadSceneNow(0));
        frames();
        down({-3, -3.5f});  // the cup
        ASSERT_TRUE(ItemMover::selectedItem);
        if (released) up({-3, -3.5f});  // its drop is still 0.05 s away
        // The scene is replaced while the cup is held, or while its drop is still pending. The
        // selected item and the camera lock are both static and would outlive the old scene's
        // objects, so the change of scene itself has to clear them.
        Runtime::get().loadScene(0);
        frames();
        EXPECT_FALSE(CameraController::stop) << "released: " << released;
        EXPECT_FALSE(ItemMover::selectedItem);
        // In the first pass the finger is still down. It is lifted here so that the swipe below
        // begins as a new touch.
        if (!released) up({-3, -3.5f});
        frames(4);
        // The first swipe of the new scene scrolls it.
        Vec2 a = {960, 540};
        input().fingerDown(0, a);
        frames();
        input().fingerMove(0, a - Vec2{400, 0});
        frames();
        input().fingerUp(0, a - Vec2{400, 0});
        frames();
        // A lock left over from the old scene would keep the camera at its start, so any clear
        // movement to the right proves it is free.
        EXPECT_GT(obj("Cam")->transform().position().x, 1) << "released: " << released;
    }
    Runtime::get().buildList.clear();
}

// ------------------------------------------------------------------ picking and dragging

TEST_F(CoreScene, PickUpChoosesTheHighestOrderAndSkipsWhatMayNotBeDragged) {
    // All three colliders cover the finger at (0.1, 0). Locked has the highest order, 50, but is
    // passed over without blocking those beneath it, so the choice is between 9 and 5 and High
    // wins.
    load(touchScene({toy("Low", {0, 0}, 5), toy("High", {0.2f, 0}, 9),
                     toy("Locked", {0, 0.1f}, 50, {{"isAllowToDrag", false}})}));
    frames();
    down({0.1f, 0});
    ASSERT_TRUE(ItemMover::selectedItem);
    EXPECT_EQ(ItemMover::selectedItem->name, "High");
    EXPECT_TRUE(CameraController::stop);
    // Lifting an object moves it to the drag layer and leaves its order within the layer at 9, so
    // the original order is still there during the drag.
    EXPECT_EQ(sr("High")->sortingLayerName, "Drag_Layer");
    EXPECT_EQ(sr("High")->sortingOrder, 9);
    up({0.1f, 0});
    // The drop runs 0.05 s after the finger lifts. Four frames are enough to pass that delay,
    // after which the selection and the camera lock must both be gone.
    frames(4);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_FALSE(CameraController::stop);
}

TEST_F(CoreScene, ObjectsWithoutSpritesOrAtOrderMinus100AreNeverPicked) {
    json ghost = {
        {"name", "Ghost"},
        {"position", {0, 0, 0}},
        {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 1}}}, {{"type", "Interactable"}}}}};
    // Both objects lie under the finger: Ghost has a collider but no picture whose order could be
    // compared, and Deep sits exactly at -100, which is already too low to be picked.
    load(touchScene({ghost, toy("Deep", {0, 0}, -100)}));
    frames();
    drag({0, 0}, {3, 0});
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_EQ(obj("Deep")->transform().position(), (Vec3{0, 0, 0}));
    // The finger went 3 units to the right, so a scrolling camera moves left, to a negative x.
    EXPECT_LT(obj("Cam")->transform().position().x, -1);  // the swipe scrolled the world instead
}

TEST_F(CoreScene, EqualOrdersGoToTheColliderTheQueryListsFirst) {
    // Both contain the finger, so the query lists them by creation order.
    load(touchScene({toy("First", {0, 0}, 5), toy("Second", {0.1f, 0}, 5)}));
    frames();
    // An equal order must not replace the candidate already found: First is met with 5, and
    // Second, also 5, does not beat it.
    down({0.05f, 0});
    ASSERT_TRUE(ItemMover::selectedItem);
    EXPECT_EQ(ItemMover::selectedItem->name, "First");
}

TEST_F(CoreScene, DraggingStopsAtHalfTheBackgroundAboveTheCamera) {
    load(touchScene({toy("Box", {0, 0}, 5)}));
    frames();
    down({0, 0});
    // The finger asks for a height of 20. The camera stands at y 0 and the limit is 5, so the box
    // must stop at 5.
    move({0, 20});
    EXPECT_NEAR(obj("Box")->transform().position().y, 5.0f, 1e-4);
    EXPECT_EQ(obj("Box")->transform().localScale(), (Vec3{1, 1, 1}));  // scaling off by default
}

TEST_F(CoreScene, HeightScalingTable) {
    load(touchScene({toy("Box", {0, 0}, 5)}));
    obj("Box")->transform().setLocalScale({0.6f, 0.6f, 0.6f});
    auto* im = obj("Cam")->getComponent<ItemMover>();
    // The changes of scale expected below happen with this flag set to false.
    im->useScalingEffect = false;
    frames();
    // The scale that height scaling starts from. It is set together with the local scale above, so
    // the smallest value in the table is 0.6 and not 1.
    it("Box")->originalScale = {0.6f, 0.6f, 0.6f};
    down({0, 0});
    // At y = 2 the object keeps its original 0.6, at -1 it is 0.8 and at -3 it has reached 1.0.
    // Ending with y = 2 after the full size shows that the scale comes from the height each time
    // and does not build up from move to move.
    for (auto [y, s] : std::vector<std::pair<float, float>>{{-1, 0.8f}, {-3, 1.0f}, {2, 0.6f}}) {
        move({0, y});
        EXPECT_NEAR(obj("Box")->transform().localScale().x, s, 1e-5) << "y = " << y;
    }
    // A zero limit (a scene fault) at height 0 keeps the picked-up scale rather than NaN.
    im->BottomYLimit = 0;
    obj("Box")->transform().setPosition({0, 0, 0});
    // Called directly, because a height of exactly 0 with a limit of 0 is the one case where the
    // ratio would be 0 / 0.
    im->ChangeMyScaleAccordingToWorld(&obj("Box")->transform());
    EXPECT_EQ(obj("Box")->transform().localScale(), (Vec3{0.6f, 0.6f, 0.6f}));
}

TEST_F(CoreScene, ATouchDuringTheReleaseDelayIsIgnored) {
    load(touchScene({toy("A", {0, 0}, 5), toy("B", {3, 0}, 5)}));
    frames();
    down({0, 0});
    up({0, 0});
    down({3, 0});  // within 0.05 s of the release
    // The finger stays down on B while the delay runs out, so this also shows that the ignored
    // touch does not become a pick-up afterwards.
    frames(4);
    EXPECT_FALSE(ItemMover::selectedItem);
    EXPECT_NE(sr("B")->sortingLayerName, "Drag_Layer");
}

TEST_F(CoreScene, AnAreaCarriedByTheDraggedObjectIsOffDuringTheDrag) {
    json carrier = toy("Tray", {0, 0}, 5);
    carrier["children"] = {
        area("Spot", {0, 0.3f}, {0.5f, 0.5f}, {{0, 0}}, {{"objectForReference_SP", "Tray/Spot"}})};
    load(touchScene({carrier}));
    frames();
    auto* spot = obj("Tray/Spot")->getComponent<PlacingObjectData>();
    // Pressed below the middle: Spot covers y 0.05 to 0.55, so at -0.3 the finger is on the tray
    // alone.
    down({0, -0.3f});
    EXPECT_FALSE(spot->myCollider2D->enabled());
    up({0, -0.3f});
    frames(4);
    // Switching the collider off lasts only as long as the drag; otherwise nothing could be placed
    // on the tray after it had been moved once.
    EXPECT_TRUE(spot->myCollider2D->enabled());
}

// ------------------------------------------------------------------ placement areas

TEST_F(CoreScene, AreaPointsAndOrderToPlace) {
    json a = area("Shelf", {0, 2}, {3, 1}, {{-1, 0}, {0, 0}, {1, 0}});
    // Only direct children count as points. If the search went deeper, this child of P0 would make
    // four of them and shift the indexes of P1 and P2.
    a["children"][0]["children"] = {{{"name", "Grandchild"}}};
    load(touchScene({a}));
    frames();
    auto* pod = obj("Shelf")->getComponent<PlacingObjectData>();
    ASSERT_EQ(pod->arrayOfPoints.size(), 3u);
    EXPECT_EQ(pod->arrayOfPoints[0]->name(), "P0");
    EXPECT_EQ(pod->arrayOfPoints[2]->name(), "P2");
    // Without manual mode the result is the reference picture's order plus one, 7 + 1 = 8, so a
    // placed object is drawn just in front of its area.
    EXPECT_EQ(pod->getSortingOrderToPlace(), 8);  // reference picture at 7
    sr("Shelf")->sortingOrder = 20;
    EXPECT_EQ(pod->getSortingOrderToPlace(), 21);  // follows the picture's current order
    // In manual mode the given number is used as it stands: 30, with nothing added and whatever
    // the picture's order, here 20.
    pod->isManualMode = true;
    pod->sortingOrderOfPlacingObject = 30;
    EXPECT_EQ(pod->getSortingOrderToPlace(), 30);
    // The scene does not ask for a trigger, so the area must have made its collider one itself.
    EXPECT_TRUE(pod->myCollider2D->isTrigger);
}

TEST_F(CoreScene, NearestFreePointWinsAndOccupiedPointsAreSkipped) {
    // Points at distances 2, 1 and 1 from the drop: the first of the two nearest wins.
    load(touchScene({area("Shelf", {0, 0}, {6, 2}, {{-2, 0}, {1, 0}, {-1, 0}}),
                     toy("Box", {5, -2}, 5, {{"arrayOfAreasToCollideWith", {"Shelf"}}})}));
    frames();
    // Unlike up, which needs a few more frames, drag comes back with the drop already handled.
    // Only the snap to the point is still to run, and the next 20 frames cover its 0.25 s.
    drag({5, -2}, {0, 0});
    frames(20);
    Transform& box = obj("Box")->transform();
    ASSERT_NE(box.parent(), nullptr);
    // P1 at x = 1 and P2 at x = -1 are equally near. Only a strictly smaller distance replaces the
    // best so far, so the earlier one stays.
    EXPECT_EQ(box.parent()->name(), "P1");
    EXPECT_NEAR(box.position().x, 1, 1e-4);
    // The drop has to undo the drag layer, or the box would stay in it after landing. Its order is
    // the area's 7 plus one.
    EXPECT_EQ(sr("Box")->sortingLayerName, "Default");
    EXPECT_EQ(sr("Box")->sortingOrder, 8);
    EXPECT_EQ(it("Box")->lastInteractedWithObject.get(), obj("Shelf"));
    EXPECT_TRUE(Log::contains("Object is dragged inside an area"));
}

TEST_F(CoreScene, PlacedEventPassesThePointAfterTheSnap) {
    load(touchScene({area("Tray", {0, 0}, {2, 2}, {{0.5f, 0}}),
                     toy("Box", {4, -2}, 5, {{"arrayOfAreasToCollideWith", {"Tray"}}})}));
    frames();
    struct Listener {
        Transform* point = nullptr;
        double at = 0;
        void placed(Transform* p) {
            point = p;
            at = Runtime::get().time;
        }
    } l;
    obj("Tray")->getComponent<PlacingObjectData>()->OnObjectPlaced.add(&l, &Listener::placed);
    drag({4, -2}, {0, 0});
    double released = Runtime::get().time;
    frames(11);
    EXPECT_EQ(l.point, nullptr);  // the 0.25 s snap is still running
    frames(9);
    ASSERT_NE(l.point, nullptr);
    EXPECT_EQ(l.point->name(), "P0");
    // The box already hangs under the point when the event has been raised, so a listener can
    // reach the placed object through the point it is given.
    EXPECT_EQ(&l.point->getChild(0)->gameObject(), obj("Tray/P0/Box"));
    EXPECT_GT(l.at, released);
}

TEST_F(CoreScene, NoPlacedEventForAPointDestroyedDuringTheSnap) {
    load(touchScene({area("Tray", {0, 0}, {2, 2}, {{0.5f, 0}}),
                     toy("Box", {4, -2}, 5, {{"arrayOfAreasToCollideWith", {"Tray"}}})}));
    frames();
    struct Listener {
        int n = 0;
        // A null point adds 100 instead of 1, so a failing count tells whether the event came with
        // a point or without one.
        void placed(Transform* p) { n += p ? 1 : 100; }
    } l;
    obj("Tray")->getComponent<PlacingObjectData>()->OnObjectPlaced.add(&l, &Listener::placed);
    drag({4, -2}, {0, 0});
    // The box is still on its way to the point, so it is pressed where it is at this moment.
    // Picking it up must take it off the point at once, which the next line checks.
    down(obj("Tray/P0/Box")->transform().position().xy());  // taken off again mid-snap
    ASSERT_EQ(obj("Box")->transform().parent(), nullptr);
    // The snap's 0.25 s would have run out within the frames below. An event still waiting for it
    // would then name a point that no longer exists.
    Runtime::get().destroy(obj("Tray/P0"));
    frames(20);
    EXPECT_EQ(l.n, 0);
}

TEST_F(CoreScene, PointSearchScores) {
    load(touchScene(
        {area("Shelf", {0, 0}, {4, 2}, {{-1, 0}, {1, 0}}), toy("Me", {5, 3}, 5), toy("Other", {-5, 3}, 5)}));
    // The toy's own Interactable is switched off so that the probe added below is the only active
    // one on this object.
    obj("Me")->getComponent<Interactable>()->setEnabled(false);
    frames();
    GameObject* meObj = obj("Me");
    auto* me = meObj->addComponent<PointSearchProbe>();
    me->arrayOfAreasToCollideWith = {obj("Shelf")->getComponent<Collider2D>()};
    Transform* p0 = &obj("Shelf/P0")->transform();
    Transform* p1 = &obj("Shelf/P1")->transform();
    Transform& other = obj("Other")->transform();
    Transform& self = meObj->transform();

    // A point is taken when another object is its child; where that object stands does not matter.
    other.setParent(p1, true);
    EXPECT_EQ(me->nearest(0), 0);  // the point held by another object is skipped
    other.setParent(p0, true);
    EXPECT_EQ(me->nearest(0), 1);
    // P0 is held by Other and P1 by the searcher itself. Its own child must not make P1 count as
    // taken, or an object dropped again could not return to its place.
    self.setParent(p1, true);
    self.setPosition({-30, 20, 0});
    EXPECT_EQ(me->nearest(0), 1);  // its own point, wherever it is
    // Having left P1, the searcher loses its claim. Third takes the point and Other still has P0,
    // so nothing is free.
    self.setParent(nullptr, true);
    Transform& third = GameObject::create("Third")->transform();
    third.setParent(p1, false);
    EXPECT_EQ(me->nearest(0), -1);  // all taken
    EXPECT_EQ(me->nearest(5), -1);  // no such entry

    // A point destroyed since the area took its points is never the answer.
    other.setParent(nullptr, true);
    Runtime::get().destroy(&p1->gameObject());
    frames();
    // P0 is free again at x = -1, 151 units away, and P1 is gone. The answer -1 therefore rules
    // out both a point beyond the search distance and a destroyed one.
    self.setPosition({150, 0, 0});  // the free point is more than 100 away
    EXPECT_EQ(me->nearest(0), -1);
}

TEST_F(CoreScene, AreasWithoutPoints) {
    // Around the object it stays where dropped; found below, it slides down to the area's height
    // in 0.5 s and only then sounds.
    for (bool below : {false, true}) {
        Runtime::get().reset();
        load(
            touchScene({area("Rug", {0, -1}, {4, 1}, {}, {{"arrayOfObjectPlacedSounds", {"sounds/pop.wav"}}}),
                        toy("Toy", {6, -2}, 5, {{"arrayOfAreasToCollideWith", {"Rug"}}})}));
        frames();
        EventLog::clear();
        // The rug covers y -1.5 to -0.5. A drop at -1.2 is on it, while one at 2 is above it and
        // can only find it by looking down.
        Vec2 drop = below ? Vec2{1, 2} : Vec2{1, -1.2f};
        drag({6, -2}, drop);
        // With no points, the object becomes a child of the area itself, and does so at once, even
        // when it still has to slide.
        Transform& t = obj("Rug/Toy")->transform();
        EXPECT_EQ(sr("Rug/Toy")->sortingOrder, 8) << "below: " << below;
        // On the rug the sound belongs to the drop; above it, the sound has to wait for the end of
        // the slide, so none is logged yet.
        EXPECT_EQ(EventLog::ofType("sound.play").size(), below ? 0u : 1u);
        frames(31);
        EXPECT_NEAR(t.position().x, drop.x, 1e-4);
        // The slide ends at the area's own y, -1, and keeps x. Without a slide the dropped height
        // of -1.2 is left alone.
        EXPECT_NEAR(t.position().y, below ? -1 : drop.y, 1e-4);
        EXPECT_EQ(EventLog::ofType("sound.play").size(), 1u);
        EXPECT_EQ(it("Rug/Toy")->lastInteractedWithObject.get(), obj("Rug"));
    }
}

TEST_F(CoreScene, AFullAreaIsSkippedButTheObjectOnItKeepsItsPoint) {
    load(touchScene({area("A", {0, 0}, {2, 2}, {{0, 0}}), area("B", {0, 0}, {2, 2}, {{0.5f, 0}}),
                     toy("X", {-5, -2}, 5, {{"arrayOfAreasToCollideWith", {"A", "B"}}}),
                     toy("Y", {5, -2}, 5, {{"arrayOfAreasToCollideWith", {"A", "B"}}})}));
    frames();
    drag({-5, -2}, {0, 0});
    frames(20);
    EXPECT_EQ(obj("X")->transform().parent()->gameObject().path(), "A/P0");
    // Y overlaps both areas and lists A first, but X holds A's only point. The search has to go on
    // to the next entry instead of giving up.
    drag({5, -2}, {0, 0});  // A is full: Y goes to B
    frames(20);
    EXPECT_EQ(obj("Y")->transform().parent()->gameObject().path(), "B/P0");
}

TEST_F(CoreScene, ADisabledAreaIsIgnored) {
    load(touchScene({area("Tray", {0, 0}, {2, 2}, {{0, 0}}),
                     toy("Box", {4, 2}, 5, {{"arrayOfAreasToCollideWith", {"Tray"}}})}));
    frames();
    // Only the component is switched off, the object stays in the scene. The drop must then act as
    // if there were no area here.
    obj("Tray")->getComponent<PlacingObjectData>()->setEnabled(false);
    drag({4, 2}, {0, 0});
    frames(40);
    EXPECT_EQ(obj("Box")->transform().parent(), nullptr);
    EXPECT_NEAR(obj("Box")->transform().position().y, -4, 1e-4);  // fell to the ground strip
}

TEST_F(CoreScene, DrawOrderFromWorldHeight) {
    load(touchScene({toy("Box", {0, 0}, 5)}));
    frames();
    // A child picture two orders above its parent stands for the parts of a composed figure, which
    // must keep their order among themselves when the whole is redrawn.
    auto* child = GameObject::create("Eye", &obj("Box")->transform());
    child->addComponent<SpriteRenderer>()->sortingOrder = 7;  // two above the box
    // The order is the absolute value of 500 minus y times 100, so lower objects are drawn in
    // front: y = 4.75 gives 500 - 475 = 25 and y = -3 gives 800. Above 5 the difference turns
    // negative, and y = 6 gives 100.
    for (auto [y, order] :
         std::vector<std::pair<float, int>>{{4.75f, 25}, {0, 500}, {-3, 800}, {6, 100}, {-1.25f, 625}}) {
        obj("Box")->transform().setPosition({0, y, 0});
        it("Box")->ChangeMySortingOrderAccordingToWorld();
        EXPECT_EQ(sr("Box")->sortingOrder, order) << "y = " << y;
        EXPECT_EQ(child->getComponent<SpriteRenderer>()->sortingOrder, order + 2);
    }
}

TEST_F(CoreScene, DroppedOnTheGroundItStaysRedrawnByHeight) {
    load(touchScene({toy("Box", {2, 0}, 5)}));
    frames();
    drag({2, 0}, {1, -3.5f});
    EXPECT_NEAR(obj("Box")->transform().position().y, -3.5f, 1e-4);
    EXPECT_EQ(sr("Box")->sortingLayerName, "Default");
    // 500 + 3.5 * 100 = 850, the order for the height at which it was dropped.
    EXPECT_EQ(sr("Box")->sortingOrder, 850);
}

TEST_F(CoreScene, WithoutDownwardSearchItFallsToTheGroundInHalfASecond) {
    load(touchScene({toy("Box", {2, 0}, 5, {{"isCheckDownwards", false}})}));
    frames();
    drag({2, 0}, {1, 2});
    EXPECT_GT(obj("Box")->transform().position().y, 1);
    frames(20);
    // Twenty frames are less than the half second of the fall; the eleven that follow complete it.
    EXPECT_GT(obj("Box")->transform().position().y, -3.9f);  // still falling
    frames(11);
    EXPECT_NEAR(obj("Box")->transform().position().y, -4, 1e-4);
    // The order belongs to the landing height of -4, 500 + 400, not to the height of the drop.
    EXPECT_EQ(sr("Box")->sortingOrder, 900);
}

TEST_F(CoreScene, NoGroundBelowKeepsItWhereDroppedAndDrawnByHeight) {
    json d = base();
    // Erased by position before the box is added, so this relies on the ground strip being the
    // rig's fourth object.
    d["objects"].erase(3);  // no ground strip at all
    d["objects"].push_back(toy("Box", {2, 0}, 5, {{"isCheckDownwards", false}}));
    load(d);
    frames();
    drag({2, 0}, {1, 2});
    frames(40);
    float y = obj("Box")->transform().position().y;
    EXPECT_NEAR(y, 2, 1e-4);
    EXPECT_EQ(sr("Box")->sortingLayerName, "Default");
    // Computed from the height actually reached, because the cast cuts off decimals: a y of
    // 1.99999 would give 199 and an order of 301 where exactly 2 gives 300.
    EXPECT_EQ(sr("Box")->sortingOrder, std::abs(500 - static_cast<int>(y * 100)));
}

TEST_F(CoreScene, NothingAroundOrBelowSendsItBack) {
    json d = base();
    d["objects"].erase(3);
    d["objects"].push_back(toy("Box", {2, 0}, 5));
    load(d);
    frames();
    // The difference from the test before is that the downward search is on here. When it finds
    // nothing, the object goes back to its start instead of staying where it was dropped.
    drag({2, 0}, {-3, 3});
    EXPECT_EQ(obj("Box")->transform().position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(sr("Box")->sortingLayerName, "Default");
    // Its own order from before the drag, not the 500 that the height of 0 would give.
    EXPECT_EQ(sr("Box")->sortingOrder, 5);
}

TEST_F(CoreScene, AnAreaBelowIsFoundByTheRay) {
    load(touchScene({area("Tray", {0, -2}, {2, 1}, {{0, 0.5f}}),
                     toy("Box", {5, 0}, 5, {{"arrayOfAreasToCollideWith", {"Tray"}}})}));
    frames();
    // The tray covers y -2.5 to -1.5, so a drop at y = 3 does not touch it and only the search
    // downwards can find it.
    drag({5, 0}, {0, 3});
    frames(20);
    EXPECT_EQ(obj("Box")->transform().parent()->gameObject().path(), "Tray/P0");
    EXPECT_TRUE(Log::contains("We raycasted and get an area with points or nor.."));
}

TEST_F(CoreScene, ATouchedObjectResetAreaSwallowsItAndItReappearsAtItsStart) {
    load(touchScene({area("Box2", {0, 0}, {2, 2}, {{0, 0}}, {{"isTouchedObjectReset", true}}),
                     toy("Toy", {5, -2}, 5, {{"arrayOfAreasToCollideWith", {"Box2"}}})}));
    frames();
    drag({5, -2}, {0, 0});
    frames(20);
    ASSERT_NE(GameObject::find("Box2/P0/Toy"), nullptr);  // on the point, shrinking
    EXPECT_NEAR(obj("Box2/P0/Toy")->transform().position().x, 0, 1e-4);
    // After 20 frames the snap is over and the shrink has begun, so the object sits on its point
    // and is already visibly smaller.
    EXPECT_LT(obj("Box2/P0/Toy")->transform().localScale().x, 0.8f);
    frames(35);
    ASSERT_NE(GameObject::find("Box2/P0/Toy"), nullptr);  // the 1 s shrink is not over
    // The 55 frames so far are short of the full second, and these ten pass it. The toy must then
    // be off the point, at its start, at full size and without a last area.
    frames(10);
    Transform& t = obj("Toy")->transform();
    EXPECT_EQ(t.parent(), nullptr);
    EXPECT_EQ(t.position(), (Vec3{5, -2, 0}));
    EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(it("Toy")->lastInteractedWithObject);
}

TEST_F(CoreScene, ClipToPlayAnimatesTheLandedObject) {
    load(touchScene({area("Mat", {0, 0}, {2, 2}, {{0, 0}}, {{"clipToPlay", "anim/wiggle.anim.json"}}),
                     toy("Toy", {5, -2}, 5, {{"arrayOfAreasToCollideWith", {"Mat"}}})}));
    frames();
    drag({5, -2}, {0, 0});
    // clipToPlay is set on the area but plays on the object that lands there; the area's own
    // animator stays idle.
    EXPECT_TRUE(obj("Mat/P0/Toy")->getComponent<Animator>()->isName("Wiggle"));
    EXPECT_TRUE(obj("Mat")->getComponent<Animator>()->isName("Idle"));
    // Picking it up again puts its own animator back to the first clip's state.
    frames(30);
    down(obj("Mat/P0/Toy")->transform().position().xy());
    EXPECT_TRUE(obj("Toy")->getComponent<Animator>()->isName("Idle"));
}

TEST_F(CoreScene, AnimationToTriggerPlaysOnTheAreaAndSeatsTheObjectAtOnce) {
    load(touchScene(
        {area("Stage", {0, 0}, {2, 2}, {{0.5f, 0}}),
         toy("Toy", {5, -2}, 5,
             {{"arrayOfAreasToCollideWith", {"Stage"}}, {"animationToTrigger", "anim/wiggle.anim.json"}})}));
    frames();
    struct Listener {
        int n = 0;
        void placed(Transform*) { ++n; }
    } l;
    obj("Stage")->getComponent<PlacingObjectData>()->OnObjectPlaced.add(&l, &Listener::placed);
    drag({5, -2}, {0, 0});
    // No frames are run first: the object must be exactly on the point when the drop has been
    // handled, without the usual 0.25 s snap.
    EXPECT_EQ(obj("Stage/P0/Toy")->transform().localPosition(), (Vec3{0, 0, 0}));
    // The reverse of clipToPlay: this clip is set on the toy and plays on the area's animator.
    EXPECT_TRUE(obj("Stage")->getComponent<Animator>()->isName("Wiggle"));
    frames(30);
    EXPECT_EQ(l.n, 0);  // the paused snap never finishes
}

// ------------------------------------------------------------------ sounds

TEST_F(CoreScene, EffectsNeverOverlapAndTheLoopIsReplaced) {
    load(base());
    frames();
    std::string err;
    auto pop = AudioClip::load("sounds/pop.wav", err);
    auto loop = AudioClip::load("sounds/loop.wav", err);
    ASSERT_TRUE(pop && loop) << err;
    EventLog::clear();
    SoundManager::instance->PlayEffect(pop);
    SoundManager::instance->PlayEffect(pop);  // same frame: dropped
    SoundManager::instance->PlayLoop(loop);
    SoundManager::instance->PlayEffect(pop);  // the first effect is still sounding: dropped
    // One effect and one loop. The loop starts although an effect is sounding, since only effects
    // keep each other out.
    EXPECT_EQ(EventLog::ofType("sound.play").size(), 2u);
    frames(15);  // the 0.2 s effect has ended
    SoundManager::instance->PlayEffect(pop);
    // Starting another loop swaps the clip without a StopLoop first, even for a clip that is also
    // playing as an effect.
    SoundManager::instance->PlayLoop(pop);
    auto* loopSrc = obj("Sound/Loop")->getComponent<AudioSource>();
    EXPECT_EQ(loopSrc->clip, pop);
    SoundManager::instance->StopLoop();
    EXPECT_FALSE(loopSrc->isPlaying());
    // Stopping also lets go of the clip, so the source holds nothing afterwards.
    EXPECT_EQ(loopSrc->clip, nullptr);
    EXPECT_EQ(EventLog::ofType("sound.play").size(), 4u);
}

// Lockers: rotating, sliding and picture lockers opening and closing on touches and on calls,
// what they lock and free, and an unlock that a close overtakes.
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFile.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/props/LockerObject.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

namespace {

// A 2x2 door at (0, 1) in front of an area at (0, 1) holding Cup on its first point.
json locker(json fields, bool withImages = false) {
    // Built by hand so that a test can override any of these defaults through the fields it
    // passes.
    json lk = {{"type", "LockerObject"},
               {"arrayOfAreaUnderConsidration", {"Shelf"}},
               {"closingSound", "sounds/pop.wav"},
               {"openingSound", "sounds/pop.wav"}};
    // The caller's fields are written last, so a key that repeats a default replaces it and a new
    // key is added.
    for (auto& [k, v] : fields.items()) lk[k] = v;
    json door = {{"name", "Door"},
                 {"position", {0, 1, 0}},
                 {"scale", {2, 2, 1}},
                 {"components", {zentest::sprite(90), lk}}};
    // With pictures the door has no sprite of its own and the locker becomes component 0 instead
    // of 1. The hidden open picture sits 1.5 to the left of the door and the closed one on the
    // door's centre.
    if (withImages) {
        door["components"] = {lk};
        door["children"] = {{{"name", "Open"},
                             {"position", {-1.5, 0, 0}},
                             {"active", false},
                             {"components", {zentest::sprite(90)}}},
                            {{"name", "Closed"}, {"components", {zentest::sprite(90)}}}};
    }
    return door;
}

json shelf() {
    // The three points cover the cases a locker meets: P0 holds the cup, the second is empty, and
    // the third holds a label that is no toy.
    return zentest::area(
        "Shelf", {0, 1}, {2, 2}, {{-0.5f, 0}, {0.5f, 0}, {0, 0.5f}},
        {zentest::toy("Cup", {0, 0}), nullptr, {{"name", "Label"}, {"components", {zentest::sprite(41)}}}});
}

struct Lockers : zentest::PlayScene {
    LockerObject* door() { return obj("Door")->getComponent<LockerObject>(); }
    Interactable* cup() { return obj("Shelf/P0/Cup")->getComponent<Interactable>(); }
    // Null while the shelf is hidden, because the lookup by name finds active objects only.
    Collider2D* shelfCollider() {
        return GameObject::find("Shelf") ? GameObject::find("Shelf")->getComponent<Collider2D>() : nullptr;
    }
    // Finds the cup also while its area is hidden.
    Interactable* obj_inactive_cup() {
        // Starts from the scene's root objects, since a lookup by name would miss a hidden shelf,
        // and then follows the child path down to the cup.
        for (GameObject* r : Runtime::get().rootObjects(Runtime::get().activeScene().id))
            if (r->name == "Shelf")
                return r->transform().find("P0/Cup")->gameObject().getComponent<Interactable>();
        return nullptr;
    }
    void tap(Vec2 w) {
        down(w);
        up(w);
    }
};

}  // namespace

TEST_F(Lockers, ARotatingDoorFreesItsContentsAtTheEndOfTheTurnAndLocksThemAtOnce) {
    load(
        zentest::playRig("CoreTest", {shelf(), locker({{"isAngleXBased", false}, {"rotationAngleY", 150}})}));
    frames();
    EXPECT_EQ(door()->CurrentState(), lockerState::close);
    EXPECT_FALSE(cup()->isAllowToDrag);
    EXPECT_FALSE(shelfCollider()->enabled());
    EXPECT_EQ(EventLog::ofType("sound.play").size(), 1u);  // the closing sound at start

    // The closed door spans x from -1 to 1. Turned by 150 degrees its half width is 2 / 2 * |cos
    // 150| = 0.87, so x = 0.8 is still on it for the closing tap further down.
    down({0.8f, 1.5f});
    EXPECT_TRUE(CameraController::stop);
    up({0.8f, 1.5f});
    EXPECT_FALSE(CameraController::stop);
    EXPECT_EQ(door()->CurrentState(), lockerState::open);
    frames(30);
    EXPECT_FALSE(cup()->isAllowToDrag);  // still turning
    tap({0, 1});                         // ignored while turning
    // The state changes with the touch that starts the turn, not when the turn ends, so it reads
    // open here with the contents still locked.
    EXPECT_EQ(door()->CurrentState(), lockerState::open);
    frames(40);
    EXPECT_NEAR(obj("Door")->transform().eulerAngles().y, 150, 0.5);
    EXPECT_TRUE(cup()->isAllowToDrag);
    EXPECT_TRUE(shelfCollider()->enabled());

    // The turned door is narrower and mirrored about its centre: its own bounds are the touch area.
    tap({0.8f, 1.5f});
    EXPECT_EQ(door()->CurrentState(), lockerState::close);
    // Checked before the frames that turn the door back, so locking can't be waiting for the end
    // of the turn.
    EXPECT_FALSE(cup()->isAllowToDrag);
    EXPECT_FALSE(shelfCollider()->enabled());
    frames(70);
    EXPECT_NEAR(obj("Door")->transform().eulerAngles().y, 0, 0.5);
    EXPECT_FALSE(cup()->isAllowToDrag);
}

TEST_F(Lockers, ASlidingDrawerHidesItsAreaAndTouchesCountWhereThePicturesWereAtStart) {
    // With both flags off the door slides along y, and rotationAngleY is the local y it ends at,
    // not a distance: the door goes from 1 to -1.5, where an offset would leave it at -0.5.
    json lk = locker({{"isAngleBased", false},
                      {"isMovingXBased", false},
                      {"rotationAngleY", -1.5},
                      {"isToHideAlsoWhenClosed", true},
                      {"OpenStateImage", "Door/Open"},
                      {"CloseStateImage", "Door/Closed"}},
                     true);
    load(zentest::playRig("CoreTest", {shelf(), lk}));
    frames();
    EXPECT_FALSE(GameObject::find("Shelf"));  // hidden, and what it holds with it
    EXPECT_FALSE(obj_inactive_cup()->isAllowToDrag);

    tap({0, 1});  // the closed picture
    EXPECT_EQ(door()->CurrentState(), lockerState::open);
    frames(30);
    EXPECT_FALSE(GameObject::find("Shelf"));
    frames(40);
    EXPECT_NEAR(obj("Door")->transform().localPosition().y, -1.5, 1e-4);
    // An assertion, because cup() on the next line goes through the shelf and needs it to be
    // active again.
    ASSERT_TRUE(GameObject::find("Shelf"));
    EXPECT_TRUE(cup()->isAllowToDrag);

    // The open picture was at x = -3 (its offset doubled by the door's scale) when the scene
    // started; the drawer has moved since, the touch area has not.
    tap({-3, 1});
    // The open picture now lies around y = -1.5, reaching up to about -0.5, so a tap at y = 1
    // closes the drawer only because the area from the start still counts.
    EXPECT_EQ(door()->CurrentState(), lockerState::close);
    EXPECT_FALSE(GameObject::find("Shelf"));
}

TEST_F(Lockers, APictureLockerSwapsPicturesAndUnlocksHalfASecondLater) {
    // Turning and moving are both switched off, which leaves swapping the two pictures as the way
    // to open.
    load(zentest::playRig("CoreTest", {shelf(), locker({{"isAngleBased", false},
                                                        {"isMovingBased", false},
                                                        {"OpenStateImage", "Door/Open"},
                                                        {"CloseStateImage", "Door/Closed"}},
                                                       true)}));
    frames();
    EXPECT_FALSE(obj("Door/Closed") == nullptr);
    tap({0, 1});
    EXPECT_TRUE(GameObject::find("Door/Open"));
    EXPECT_FALSE(GameObject::find("Door/Closed"));
    // The pictures swap at the tap, but the cup stays locked until the 30 frames below have
    // passed.
    EXPECT_FALSE(cup()->isAllowToDrag);
    frames(30);
    EXPECT_TRUE(cup()->isAllowToDrag);
    EXPECT_TRUE(shelfCollider()->enabled());
}

// An open that a close overtakes never frees what the closed locker holds.
TEST_F(Lockers, AnUnlockScheduledByOpeningIsVoidAfterACloseForEveryKind) {
    struct Case {
        const char* name;
        json fields;
        bool images;
        // Has to be shorter than the wait for the unlock, so that the close comes while it is
        // still pending: 20 frames against a turn or slide unfinished at 30, and 10 against the
        // picture's 30.
        int framesBeforeClose;
    };
    const std::vector<Case> cases = {
        {"rotating", {{"isAngleXBased", false}, {"rotationAngleY", 150}}, false, 20},
        {"sliding",
         {{"isAngleBased", false}, {"isMovingXBased", false}, {"rotationAngleY", -1.5}},
         false,
         20},
        {"picture",
         {{"isAngleBased", false},
          {"isMovingBased", false},
          {"OpenStateImage", "Door/Open"},
          {"CloseStateImage", "Door/Closed"}},
         true,
         10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture runs this once per test, not per case, so each round calls it again before
        // loading its own scene.
        SetUp();
        load(zentest::playRig("CoreTest", {shelf(), locker(c.fields, c.images)}));
        frames();
        door()->OpenTheLocker();  // as the incubator does: the stored state stays closed
        frames(c.framesBeforeClose);
        door()->CloseTheLocker();
        // Runs well past the moment the unlock was due, so one that was still alive would show in
        // the checks below.
        frames(90);
        EXPECT_EQ(door()->CurrentState(), lockerState::close);
        // The stored state was closed all along, so it is this check and the next that show the
        // unlock was dropped.
        EXPECT_FALSE(cup()->isAllowToDrag);
        EXPECT_FALSE(shelfCollider()->enabled());
    }
}

TEST_F(Lockers, TheWalkSkipsEmptyPointsAndPointsHoldingNoToy) {
    // An area without points: its ball and its tag are direct children, so the locker has to find
    // the toy there and pass over the tag.
    json loose = zentest::area(
        "Box", {5, 1}, {2, 2}, {}, {},
        {zentest::toy("Ball", {0, 0}), {{"name", "Tag"}, {"components", {zentest::sprite(3)}}}});
    json lk = locker({{"isAngleXBased", false}, {"rotationAngleY", 150}, {"isWorkingIndependently", false}});
    // Index 1 is the locker, after the door's sprite, as no pictures were asked for. The null
    // entry stands for an area left unset and must be skipped.
    lk["components"][1]["arrayOfAreaUnderConsidration"] = {"Shelf", "Box", nullptr};
    load(zentest::playRig("CoreTest", {shelf(), loose, lk}));
    frames();
    EXPECT_FALSE(cup()->isAllowToDrag);
    EXPECT_FALSE(obj("Box/Ball")->getComponent<Interactable>()->isAllowToDrag);

    tap({0.8f, 1.5f});  // a locker worked by other code ignores touches
    EXPECT_EQ(door()->CurrentState(), lockerState::close);
    // Setting the state opens the locker just as a touch would, turn and delayed unlock included,
    // unlike OpenTheLocker, which leaves the stored state alone.
    door()->CurrentState(lockerState::open);
    frames(70);
    EXPECT_EQ(door()->CurrentState(), lockerState::open);
    EXPECT_TRUE(cup()->isAllowToDrag);
    EXPECT_TRUE(obj("Box/Ball")->getComponent<Interactable>()->isAllowToDrag);
    // The collider comes back for an area without points too, not just for the shelf.
    EXPECT_TRUE(obj("Box")->getComponent<Collider2D>()->enabled());
}

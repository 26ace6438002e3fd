// Objects that look nearer as they go lower: a hen that opts in grows when dragged down and shrinks
// when dragged up, from the size it was authored with, while a pail beside it and the item mover's
// place-wide rule are left alone; a restored hen has the size for where it stands.
#include "engine/scene/Transform.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/persistence/StateSaverAndLoader.h"
#include "game/props/ScaleWithDepth.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

namespace {

// Back at y 0, front at y -4, twice as big at the front: authored at y -2 (growth 1.5) with 0.8.
constexpr float kAuthored = 0.8f;
float henScaleAt(float y) {
    const float t = std::clamp(-y / 4.0f, 0.0f, 1.0f);
    return kAuthored * (1 + t) / 1.5f;
}

json toy(const std::string& name, Vec2 at, float scale, json extra = json::array()) {
    json cs = {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 5}},
               {{"type", "BoxCollider2D"}},
               {{"type", "Interactable"}, {"arrayOfAreasToCollideWith", {"Bin"}}}};
    for (auto& c : extra) cs.push_back(c);
    return {{"name", name}, {"position", {at.x, at.y, 0}}, {"scale", {scale, scale, 1}}, {"components", cs}};
}

json depthScene() {
    json d = zentest::playRig();
    for (auto& o : d["objects"])
        if (o["name"] == "Cam")
            o["components"].push_back(
                {{"type", "StateSaverAndLoader"}, {"arrayOfObjectStateToSave", {"Hen", "Pail"}}});
    d["objects"].push_back(
        toy("Hen", {0, -2}, kAuthored,
            {{{"type", "ScaleWithDepth"}, {"farY", 0}, {"nearY", -4}, {"nearGrowth", 2}}}));
    d["objects"].push_back(toy("Pail", {4, -2}, 0.7f));
    // An area that shrinks what is put on it away and sends it back.
    d["objects"].push_back(
        {{"name", "Bin"},
         {"position", {-6, 1, 0}},
         {"components",
          {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 1}},
           {{"type", "BoxCollider2D"}, {"size", {2, 2}}},
           {{"type", "PlacingObjectData"}, {"isAutoGet", true}, {"isTouchedObjectReset", true}}}},
         {"children", {{{"name", "P0"}, {"position", {0, 0, 0}}}}}});
    return d;
}

struct ScaleWithDepthScene : zentest::PlayScene {
    static float scaleOf(const char* name) { return obj(name)->transform().localScale().x; }
};

}  // namespace

TEST_F(ScaleWithDepthScene, GrowsDraggedDownShrinksDraggedUpOthersKeepTheirSize) {
    load(depthScene());
    frames();
    EXPECT_FLOAT_EQ(scaleOf("Hen"), kAuthored);

    // The first touch changes nothing: the authored size is the size for the authored height.
    down({0, -2});
    ASSERT_EQ(ItemMover::selectedItem.get(), obj("Hen"));
    EXPECT_NEAR(scaleOf("Hen"), kAuthored, 1e-5);
    // Down to the front, past it, up to the back and above it.
    for (float y : {-3.0f, -4.0f, -4.5f, -1.0f, 0.0f, 1.5f}) {
        move({0, y});
        EXPECT_NEAR(scaleOf("Hen"), henScaleAt(obj("Hen")->transform().position().y), 1e-5) << "y = " << y;
    }
    EXPECT_NEAR(scaleOf("Hen"), kAuthored / 1.5f, 1e-5);
    // Let go high up: it falls to the ground (y -4) growing on the way, and stands there big.
    up({0, 1.5f});
    frames(60);
    EXPECT_NEAR(obj("Hen")->transform().position().y, -4.0f, 1e-4);
    EXPECT_NEAR(scaleOf("Hen"), henScaleAt(-4), 1e-5);

    // The pail has no such rule: carried the same way, it keeps its size, also after the hen's
    // touches (the mover's own rule stays off and never borrows the hen's size).
    down({4, -2});
    for (float y : {-4.0f, 1.5f}) {
        move({4, y});
        EXPECT_FLOAT_EQ(scaleOf("Pail"), 0.7f) << "y = " << y;
    }
    up({4, 1.5f});
    frames(60);
    EXPECT_FLOAT_EQ(scaleOf("Pail"), 0.7f);
    EXPECT_NEAR(scaleOf("Hen"), henScaleAt(-4), 1e-5);
}

TEST_F(ScaleWithDepthScene, AnAreaThatShrinksThingsAwayOwnsTheSizeUntilItSendsTheHenBack) {
    load(depthScene());
    frames();
    drag({0, -2}, {-6, 1});
    frames(15);  // half of the 1 s shrink
    ASSERT_EQ(obj("Hen")->transform().parent(), &obj("Bin/P0")->transform());
    EXPECT_LT(scaleOf("Hen"), kAuthored / 1.5f - 0.1f);  // shrinking, not pinned to its height's size
    frames(60);
    EXPECT_EQ(obj("Hen")->transform().parent(), nullptr);
    EXPECT_NEAR(obj("Hen")->transform().position().y, -2.0f, 1e-4);
    EXPECT_NEAR(scaleOf("Hen"), kAuthored, 1e-5);
}

TEST_F(ScaleWithDepthScene, ARestoredHenHasTheSizeForWhereItStands) {
    load(depthScene());
    frames();
    drag({0, -2}, {0, -3.5f});
    frames(60);
    auto* saver = obj("Cam")->getComponent<StateSaverAndLoader>();
    MyLevelData record = saver->CaptureTheState();
    const float savedY = obj("Hen")->transform().position().y;

    // The next visit: authored again, then the record (its scale entries are x only) applied.
    Runtime::get().reset();
    load(depthScene());
    frames();
    saver = obj("Cam")->getComponent<StateSaverAndLoader>();
    ASSERT_EQ(saver->FindMismatch(record), "");
    saver->ApplyTheState(record);
    frames();
    EXPECT_NEAR(obj("Hen")->transform().position().y, savedY, 1e-4);
    EXPECT_NEAR(scaleOf("Hen"), henScaleAt(savedY), 1e-5);
    EXPECT_FLOAT_EQ(scaleOf("Pail"), 0.7f);
    // Picked up again where it was restored: still no jump, and it scales from its authored size.
    down({0, savedY});
    EXPECT_NEAR(scaleOf("Hen"), henScaleAt(savedY), 1e-5);
    move({0, -2});
    EXPECT_NEAR(scaleOf("Hen"), kAuthored, 1e-5);
}

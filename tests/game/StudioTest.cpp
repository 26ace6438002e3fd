// The Studio as shipped, through the automation harness: the pen draws on the easel's pad, the
// remote switches the TV, the notepads slide, and the camera holds still while drawing.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

namespace {
// Uses the content as shipped, not a fixture, so the world coordinates in these tests are tied to
// the real scene. Moving a prop there can make a drag miss it.
struct Studio : zentest::PlayScene {
    Studio() : PlayScene(kShippedContent) {}
    void SetUp() override {
        PlayScene::SetUp();
        Runtime::get().buildList = {{"Studio", "scenes/studio.json"}};
        Project::installSceneLoader();
    }
    static json play(json steps) {
        json script = {{"start", "Studio"}, {"screen", {1280, 720}}, {"steps", steps}};
        ScriptOptions opt;
        opt.loadProject = false;
        ScriptResult r = runScript(script.dump(), opt);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        // A failed run gives an empty snapshot list, so tests that assert the number of snapshots
        // stop there before indexing into it.
        return r.exitCode == 0 ? json::parse(r.dump) : json{{"snapshots", json::array()}};
    }
    // Matches the full path, so an object that has been moved to another parent is no longer found
    // under its old one. The pointer refers into `snapshot` and is valid as long as the dump is.
    static const json* find(const json& snapshot, const std::string& path) {
        for (const auto& o : snapshot["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // Collects direct children only, in the order of the dump. The pen test relies on that order
    // when it takes the second line as the newer stroke.
    static std::vector<const json*> children(const json& snapshot, const std::string& parent) {
        std::vector<const json*> out;
        for (const auto& o : snapshot["objects"])
            if (o["parent"] == parent) out.push_back(&o);
        return out;
    }
};
}  // namespace

TEST_F(Studio, PenDrawsRedLinesOnThePadWithoutScrolling) {
    // Both drags start at the same point. The second can pick up the pen only if it went back to
    // its tray after the first, so the second stroke tests the return as well.
    json dump = play({{{"wait", 0.5}},
                      {{"drag", {{"from", {-14.9, 0.7}}, {"to", {-17.0, 2.3}}, {"seconds", 0.6}}}},
                      {{"wait", 0.2}},
                      {{"snapshot", "one stroke"}},
                      {{"wait", 0.5}},
                      {{"drag", {{"from", {-14.9, 0.7}}, {"to", {-15.5, 2.6}}, {"seconds", 0.6}}}},
                      {{"snapshot", "two strokes"}}});
    ASSERT_EQ(dump["snapshots"].size(), 2u);
    const json& one = dump["snapshots"][0];
    auto lines = children(one, "Pad");
    ASSERT_EQ(lines.size(), 1u);
    const json* line = zentest::findComponent(*lines[0], "LineRenderer");
    ASSERT_NE(line, nullptr);
    // More than five points means that the line followed the pen along its way and did not just
    // join the two ends.
    EXPECT_GT(line->at("positions").size(), 5u);
    EXPECT_EQ(line->at("materialColor"), json::array({1, 0, 0, 1}));
    EXPECT_EQ(line->at("sortingOrder"), 10);
    // The camera stayed where the scene starts.
    EXPECT_NEAR(find(one, "Main Camera")->at("position")[0].get<float>(), -19.2f, 1e-3);

    // Dropped above its tray, the pen goes back there; the next stroke is drawn above the first.
    auto two = children(dump["snapshots"][1], "Pad");
    std::string pens;
    // Gathers where the pens lay after the first stroke, for the failure message: a missing second
    // line most likely means that the drag began where no pen was.
    for (const auto& o : one["objects"])
        if (o["name"] == "Pen") pens += o["path"].dump() + o["position"].dump();
    ASSERT_EQ(two.size(), 2u) << pens;
    // One above the first stroke's 10, so later strokes cover earlier ones.
    EXPECT_EQ(zentest::findComponent(*two[1], "LineRenderer")->at("sortingOrder"), 11);
}

TEST_F(Studio, RemoteSwitchesTheTvAndDimsTheRoomAndNotepadsSlide) {
    // The same button is pressed twice, and the second press has to undo both effects of the
    // first: the screen and the tint of the room.
    json dump = play({{{"wait", 0.2}},
                      {{"press", "TvLight"}},
                      {{"release", "TvLight"}},
                      {{"snapshot", "tv on"}},
                      {{"press", "TvLight"}},
                      {{"release", "TvLight"}},
                      {{"snapshot", "tv off"}},
                      {{"drag", {{"from", {-21.7, 0.95}}, {"to", {-21.7, -9.0}}, {"seconds", 0.4}}}},
                      {{"snapshot", "note moved"}}});
    ASSERT_EQ(dump["snapshots"].size(), 3u);
    const json& on = dump["snapshots"][0];
    EXPECT_TRUE(find(on, "TV/Screen")->at("activeSelf").get<bool>());
    // Exact comparison: the dump has to print the colour as 0.6, not as the longer 0.600000024 of
    // a float widened to double.
    EXPECT_EQ(find(on, "Room")->at("sprites")[0]["color"], json::array({0.6, 0.61, 0.61, 1}));
    const json& off = dump["snapshots"][1];
    EXPECT_FALSE(find(off, "TV/Screen")->at("activeSelf").get<bool>());
    EXPECT_EQ(find(off, "Room")->at("sprites")[0]["color"], json::array({1, 1, 1, 1}));
    // The heart notepad stops 0.6 above the chalkboard's bottom edge (board 3.4 high at y 1.3).
    const json* heart = find(dump["snapshots"][2], "Chalkboard/note_heart");
    ASSERT_NE(heart, nullptr);
    // Half the board's height is 1.7, so the limit is 1.3 - 1.7 + 0.6 = 0.2. The drag aims far
    // lower, at -9.0, so the stop decides the result and not the finger.
    EXPECT_NEAR(heart->at("position")[1].get<float>(), 1.3f - 1.7f + 0.6f, 1e-3);
}

// Held, the shower head sprays water and the extinguisher foam; a broom left lying on mud sweeps it
// away and its dust stops once the mud is gone.
TEST_F(Studio, ToolsSprayWhileHeldAndTheBroomsDustStopsOnCleanFloor) {
    // `x` and `y` are the world point where the tool is pressed, and `effect` is the path of its
    // particle object while it is held.
    struct Case {
        const char* tool;
        const char* effect;
        float x, y;
    };
    for (const Case& c : {Case{"ShowerHead", "ShowerHead/Water", 12.0f, 1.8f},
                          Case{"Extinguisher", "Extinguisher/Foam", 28.0f, 1.95f}}) {
        SCOPED_TRACE(c.tool);
        // The tool is moved by one unit down and left, for the shower head from (12, 1.8) to (11,
        // 0.8). The snapshot comes before the touch is lifted, so it shows the tool in use.
        json d = play({{{"wait", 0.5}},
                       {{"touch", "down"}, {"world", {c.x, c.y}}},
                       {{"touch", "move"}, {"world", {c.x - 1, c.y - 1}}},
                       {{"wait", 0.5}},
                       {{"snapshot", "held"}},
                       {{"touch", "up"}, {"world", {c.x - 1, c.y - 1}}}});
        const json* fx = find(d["snapshots"][0], c.effect);
        ASSERT_NE(fx, nullptr);
        EXPECT_TRUE((*fx)["activeInHierarchy"].get<bool>());
        for (const auto& comp : (*fx)["components"]) {
            if (comp["type"] == "ParticleSystem") {
                EXPECT_TRUE(comp["isEmitting"].get<bool>());
            }
        }
    }
    // The first snapshot is 0.6 seconds after the broom is let go, while there is still mud to
    // sweep; the second comes 5 seconds later.
    json d = play({{{"wait", 0.5}},
                   {{"drag", {{"from", {24.6, -1.2}}, {"to", {9.8, -2.0}}, {"seconds", 0.4}}}},
                   {{"wait", 0.6}},
                   {{"snapshot", "sweeping"}},
                   {{"wait", 5.0}},
                   {{"snapshot", "left lying"}}});
    // Takes the snapshot's index: 0 is "sweeping", 1 is "left lying".
    auto dust = [&](size_t i) {
        const json* o = find(d["snapshots"][i], "Broom/Dust");
        for (const auto& comp : (*o)["components"])
            if (comp["type"] == "ParticleSystem") return comp["isEmitting"].get<bool>();
        return false;
    };
    // Has to hold first. A broom dropped beside the mud would raise no dust at all, and the check
    // after it would pass for the wrong reason.
    ASSERT_TRUE(dust(0)) << "the broom should be on the mud";
    EXPECT_FALSE(dust(1));
}

// The shower head let go over the bathtub lands on the floor drawn in front of the tub, in sight.
TEST_F(Studio, TheShowerHeadLetGoOverTheTubStaysInSight) {
    json d = play({{{"wait", 0.5}},
                   {{"drag", {{"from", {12.0, 1.8}}, {"to", {13.6, -1.6}}, {"seconds", 0.4}}}},
                   {{"wait", 1.5}},
                   {{"snapshot", "let go"}}});
    const json* head = nullptr;
    const json* tub = find(d["snapshots"][0], "Bathtub");
    // Searched by name, not by path, because landing may have given the shower head a new parent
    // and with it a new path.
    for (const auto& o : d["snapshots"][0]["objects"])
        if (o["name"] == "ShowerHead") head = &o;
    ASSERT_TRUE(head && tub);
    EXPECT_EQ((*head)["sprites"][0]["sortingLayer"], "Default");
    // Sorting order ranks sprites within a layer, so the head's layer is checked first. The higher
    // order then puts it in front of the tub.
    EXPECT_GT((*head)["sprites"][0]["order"].get<int>(), (*tub)["sprites"][0]["order"].get<int>())
        << "at " << (*head)["position"];
}

// One whole drag through the automation harness: pick a cup up, carry it past the top of the
// drag band, drop it over the table and check where it ends up and who was told.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "game/core/PlacingObjectData.h"
#include "tests/support/DumpQuery.h"

using namespace zen;
using nlohmann::json;

// Listens to an area's placed event the way machines do, and shows what it heard in the dump.
class PlacedProbe : public Behaviour {
    ZEN_COMPONENT(PlacedProbe, Behaviour)
  public:
    Ref<PlacingObjectData> area;
    int placedCount = 0;
    Ref<GameObject> lastPoint;
    Ref<GameObject> lastPlaced;
    void onEnable() override {
        if (area) area->OnObjectPlaced.add(this, &PlacedProbe::placed);
    }
    void onDisable() override {
        if (area) area->OnObjectPlaced.remove(this, &PlacedProbe::placed);
    }
    void placed(Transform* point) {
        ++placedCount;
        lastPoint = &point->gameObject();
        lastPlaced = point->childCount() ? &point->getChild(0)->gameObject() : nullptr;
    }
};
ZEN_DEFINE_CLASS(PlacedProbe) {
    b.field("area", &PlacedProbe::area);
    b.state("placedCount", &PlacedProbe::placedCount);
    b.state("lastPoint", &PlacedProbe::lastPoint);
    b.state("lastPlaced", &PlacedProbe::lastPlaced);
}

TEST(EndToEnd, DragAcrossTheBandAndDropOnAFreePoint) {
    Log::setEcho(false);
    Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/core");
    Runtime::get().buildList = {{"EndToEnd", "scenes/end_to_end.json"}};
    Project::installSceneLoader();
    const char* script = R"({
      "start": "EndToEnd", "screen": [1920, 1080],
      "steps": [
        {"wait": 0.1},
        {"touch": "down", "world": [-3, -3.5]},
        {"touch": "move", "world": [0, 2]},
        {"touch": "move", "world": [2, 9]},
        {"snapshot": "held above the band"},
        {"touch": "move", "world": [4.7, -0.4]},
        {"touch": "up", "world": [4.7, -0.4]},
        {"snapshot": "just released"},
        {"wait": 0.5},
        {"snapshot": "placed"}
      ]})";
    ScriptOptions opt;
    opt.loadProject = false;
    opt.seed = 7;
    ScriptResult r = runScript(script, opt);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    json dump = json::parse(r.dump);
    const auto& snaps = dump["snapshots"];
    ASSERT_EQ(snaps.size(), 3u);

    const json* held = zentest::findObject(snaps[0], "Cup");
    ASSERT_NE(held, nullptr);
    EXPECT_NEAR(held->at("position")[1].get<float>(), 5.0f, 1e-4);  // camera y + half the background
    EXPECT_EQ(held->at("sprites")[0]["sortingLayer"], "Drag_Layer");

    const json* released = zentest::findObject(snaps[1], "Cup");
    ASSERT_NE(released, nullptr);  // still free during the release delay
    EXPECT_EQ(released->at("parent"), nullptr);

    const json* placed = zentest::findObject(snaps[2], "Table/Right/Cup");
    ASSERT_NE(placed, nullptr) << "the cup is not on the nearer free point";
    EXPECT_EQ(placed->at("parent"), "Table/Right");
    EXPECT_NEAR(placed->at("position")[0].get<float>(), 5.0f, 1e-4);
    EXPECT_NEAR(placed->at("position")[1].get<float>(), -0.5f, 1e-4);
    EXPECT_EQ(placed->at("sprites")[0]["sortingLayer"], "Default");
    EXPECT_EQ(placed->at("sprites")[0]["order"], 41);  // just in front of the table's picture

    const json* probe = zentest::findComponent(*zentest::findObject(snaps[2], "Table"), "PlacedProbe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->at("placedCount"), 1);
    EXPECT_EQ(probe->at("lastPoint"), "Table/Right");
    EXPECT_EQ(probe->at("lastPlaced"), "Table/Right/Cup");

    bool logged = false;
    for (const auto& l : dump["log"]) logged |= l["text"] == "Object is dragged inside an area";
    EXPECT_TRUE(logged);
    Runtime::get().reset();
    Assets::setContentRoot("content");
}

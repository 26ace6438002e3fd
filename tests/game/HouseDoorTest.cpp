// The House's arch door as shipped: closed at the start of a visit, a tap opens it and shows its
// bell button, a tap on the open door closes it.
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

struct HouseDoor : zentest::PlayScene {
    HouseDoor() : PlayScene(kShippedContent) {}
};

TEST_F(HouseDoor, TapsOpenAndCloseTheArchDoor) {
    Runtime::get().buildList = {{"House", "scenes/house.json"}};
    Project::installSceneLoader();
    json script = json::parse(R"({"start": "House", "screen": [1280, 720], "steps": [
      {"wait": 0.3}, {"snapshot": "start"},
      {"touch": "down", "world": [-1.5, 0.5]}, {"touch": "up", "world": [-1.5, 0.5]}, {"snapshot": "open"},
      {"wait": 0.5},
      {"touch": "down", "world": [-1.5, 0.5]}, {"touch": "up", "world": [-1.5, 0.5]}, {"snapshot": "closed"}]})");
    ScriptResult r = HarnessFixture::run(script.dump());
    ASSERT_EQ(r.exitCode, 0) << r.error;
    json dump = json::parse(r.dump);
    auto active = [&](int snap, const std::string& path) {
        for (const auto& o : dump["snapshots"][snap]["objects"])
            if (o["path"] == path) return o["activeSelf"].get<bool>();
        ADD_FAILURE() << "no " << path;
        return false;
    };
    EXPECT_TRUE(active(0, "ArchDoor/Closed"));
    EXPECT_FALSE(active(0, "ArchDoorUI/Bell"));
    EXPECT_FALSE(active(1, "ArchDoor/Closed"));
    EXPECT_TRUE(active(1, "ArchDoor/Open"));
    EXPECT_TRUE(active(1, "ArchDoorUI/Bell"));
    EXPECT_TRUE(active(2, "ArchDoor/Closed"));
    EXPECT_FALSE(active(2, "ArchDoorUI/Bell"));
}

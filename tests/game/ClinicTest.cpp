// The Clinic as shipped, through the automation harness: a pet washed in the bath by its colour and
// sent home, the door opening with its star button.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"

using namespace zen;
using nlohmann::json;

namespace {
struct Clinic : ::testing::Test {
    void SetUp() override {
        Log::setEcho(false);
        Runtime::get().reset();
        Assets::setContentRoot(ZEN_SOURCE_DIR "/content");
        Runtime::get().buildList = {{"Clinic", "scenes/clinic.json"}};
        Project::installSceneLoader();
    }
    void TearDown() override {
        Runtime::get().reset();
        Assets::setContentRoot("content");
    }
    static const json& find(const json& snapshot, const std::string& path) {
        for (const auto& o : snapshot["objects"])
            if (o["path"] == path) return o;
        static const json none = json::object();
        ADD_FAILURE() << "no " << path << " in " << snapshot["label"];
        return none;
    }
    static const json& component(const json& object, const std::string& type) {
        for (const auto& c : object["components"])
            if (c["type"] == type) return c;
        static const json none = json::object();
        ADD_FAILURE() << "no " << type;
        return none;
    }
};
}  // namespace

TEST_F(Clinic, APetIsWashedByItsColourAndTheDoorOpens) {
    json script = json::parse(R"({"start": "Clinic", "screen": [1280, 720], "steps": [
      {"wait": 0.5},
      {"drag": {"from": [-8.8, -4.4], "to": [-11.5, -0.6], "seconds": 0.5}},
      {"wait": 1.0},
      {"snapshot": "washing"},
      {"touch": "down", "world": [-17.4, 0.5]}, {"touch": "up", "world": [-17.4, 0.5]},
      {"snapshot": "door open"},
      {"wait": 3.0},
      {"snapshot": "washed"}]})");
    ScriptOptions opt;
    opt.loadProject = false;
    ScriptResult r = runScript(script.dump(), opt);
    ASSERT_EQ(r.exitCode, 0) << r.error;
    json dump = json::parse(r.dump);
    const json& washing = dump["snapshots"][0];
    const json& kitten = find(washing, "Bath/Point1/Kitten");
    EXPECT_NEAR(kitten["rotation"][2].get<float>(), 295, 0.1);
    EXPECT_FALSE(component(kitten, "Interactable")["isAllowToDrag"].get<bool>());
    EXPECT_EQ(component(find(washing, "Bath/Point1"), "Animator")["state"], "Pink");  // the kitten is "pink"
    bool placed = false;
    for (const auto& l : dump["log"]) placed |= l["text"] == "place";
    EXPECT_TRUE(placed);

    const json& open = dump["snapshots"][1];
    EXPECT_FALSE(find(open, "Door/Closed")["activeSelf"].get<bool>());
    EXPECT_TRUE(find(open, "Door/Open")["activeSelf"].get<bool>());
    EXPECT_TRUE(find(open, "DoorUI/Star")["activeSelf"].get<bool>());

    const json& home = find(dump["snapshots"][2], "Kitten");  // back where it started, draggable again
    EXPECT_NEAR(home["position"][0].get<float>(), -8.8f, 1e-3);
    EXPECT_TRUE(component(home, "Interactable")["isAllowToDrag"].get<bool>());
}

// The Clinic as shipped, through the automation harness: a pet washed in the bath by its colour and
// sent home, the door opening with its star button; a save taken while three machines are busy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempDir.h"

using namespace zen;
using nlohmann::json;
using zentest::component;

namespace {
struct Clinic : zentest::PlayScene {
    Clinic() : PlayScene(kShippedContent) {}
    void SetUp() override {
        PlayScene::SetUp();
        Runtime::get().buildList = {{"Clinic", "scenes/clinic.json"}};
        Project::installSceneLoader();
    }
    static const json& find(const json& snapshot, const std::string& path) {
        for (const auto& o : snapshot["objects"])
            if (o["path"] == path) return o;
        static const json none = json::object();
        ADD_FAILURE() << "no " << path << " in " << snapshot["label"];
        return none;
    }
    // The object named `name` wherever it hangs now.
    static const json& named(const json& snapshot, const std::string& name) {
        for (const auto& o : snapshot["objects"]) {
            const std::string p = o["path"];
            if (p == name || (p.size() > name.size() && p.ends_with("/" + name))) return o;
        }
        static const json none = json::object();
        ADD_FAILURE() << "no " << name << " in " << snapshot["label"];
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

// Saved while the kitten tilts in the bath, the bunny rides the cannon and the duckling is hidden in
// the booth: the record holds what each show ends in, so the next visit finds all three visible and
// free to drag, the kitten back home.
TEST_F(Clinic, ASaveDuringTheShowsKeepsThePetsVisibleAndFree) {
    namespace fs = std::filesystem;
    zentest::TempDir tmp("clinic_save");
    const fs::path dir = tmp.path();
    auto play = [&](const char* script) {
        ScriptOptions opt;
        opt.loadProject = false;
        opt.dataDir = dir.string();
        ScriptResult r = runScript(script, opt);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json();
    };
    json first = play(R"({"start": "Clinic", "screen": [1280, 720], "steps": [
      {"wait": 0.5},
      {"drag": {"from": [-8.8, -4.4], "to": [-11.5, -0.6], "seconds": 0.3}}, {"wait": 0.3},
      {"drag": {"from": [-3.8, -3.9], "to": [-1.6, -0.6], "seconds": 0.3}}, {"wait": 0.3},
      {"drag": {"from": [4.8, -4.5], "to": [9.3, -1.9], "seconds": 0.3}},
      {"wait": 1.0},
      {"snapshot": "busy"},
      {"call": "Main Camera", "component": "StateSaverAndLoader", "method": "SaveTheState"},
      {"snapshot": "saved"}]})");
    ASSERT_TRUE(first.is_object());
    const json& busy = first["snapshots"][0];
    ASSERT_FALSE(component(find(busy, "Bath/Point1/Kitten"), "Interactable")["isAllowToDrag"].get<bool>());
    ASSERT_FALSE(
        component(find(busy, "Cannon/Seat/Point1/Bunny"), "Interactable")["isAllowToDrag"].get<bool>());
    ASSERT_FALSE(named(busy, "Duckling")["activeSelf"].get<bool>()) << "the duckling is not in the booth";

    // The save ends the shows as they would end.
    const json& saved = first["snapshots"][1];
    EXPECT_NEAR(find(saved, "Kitten")["position"][0].get<float>(), -8.8f, 1e-3);
    EXPECT_NEAR(find(saved, "Cannon/Seat/Point1")["position"][0].get<float>(), -1.6f, 1e-3);
    const json& out = find(saved, "Duckling");  // out of the booth, off its point
    EXPECT_TRUE(out["activeSelf"].get<bool>());
    EXPECT_NEAR(out["position"][0].get<float>(), 7.81f, 1e-3);
    EXPECT_NEAR(out["position"][1].get<float>(), -2.78f, 1e-3);
    EXPECT_TRUE(named(saved, "XRay")["activeSelf"].get<bool>());
    ASSERT_TRUE(fs::exists(dir / "Clinic.dat"));

    json second = play(R"({"start": "Clinic", "screen": [1280, 720], "steps": [
      {"wait": 1.2}, {"snapshot": "back"}]})");
    ASSERT_TRUE(second.is_object());
    const json& back = second["snapshots"][0];
    for (const char* pet : {"Kitten", "Bunny", "Duckling"}) {
        SCOPED_TRACE(pet);
        const json& o = named(back, pet);
        EXPECT_TRUE(o["activeSelf"].get<bool>());
        EXPECT_TRUE(component(o, "Interactable")["isAllowToDrag"].get<bool>());
    }
    EXPECT_EQ(find(back, "Kitten")["position"], find(saved, "Kitten")["position"]);
    EXPECT_NEAR(find(back, "Duckling")["position"][0].get<float>(), 7.81f, 1e-3);
}

// Whatever a child lets go over the booth goes through one scan and comes out beside it, visible,
// free to drag and off the booth's point; the next visit's booth takes the next pet.
TEST_F(Clinic, EverythingLetGoOverTheBoothComesOutAndFreesItsPoint) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        float x, y;
    };
    for (const Case& c :
         {Case{"Cdblue", 14.8f, 1.65f}, Case{"PenTorch", 12.0f, -3.7f}, Case{"Duckling", 4.8f, -4.5f}}) {
        SCOPED_TRACE(c.name);
        zentest::TempDir tmp("clinic_booth");
        ScriptOptions opt;
        opt.loadProject = false;
        opt.dataDir = tmp.path().string();
        json steps = json::array(
            {json{{"wait", 0.5}},
             json{{"drag", {{"from", {c.x, c.y}}, {"to", {9.3, 0.05}}, {"seconds", 0.3}}}},
             json{{"wait", 0.3}},
             // a second thing while the first is inside
             json{{"drag", {{"from", {-3.8, -3.9}}, {"to", {9.3, -1.9}}, {"seconds", 0.3}}}},
             json{{"wait", 11.0}}, json{{"snapshot", "after"}},
             json{
                 {"call", "Main Camera"}, {"component", "StateSaverAndLoader"}, {"method", "SaveTheState"}}});
        json script = {{"start", "Clinic"}, {"screen", {1280, 720}}, {"steps", steps}};
        ScriptResult r = runScript(script.dump(), opt);
        ASSERT_EQ(r.exitCode, 0) << r.error;
        json dump = json::parse(r.dump);
        const json& after = dump["snapshots"][0];
        for (const char* thing : {c.name, "Bunny"}) {
            SCOPED_TRACE(thing);
            const json& o = find(after, thing);  // at the scene root: no point holds it
            EXPECT_TRUE(o["activeInHierarchy"].get<bool>());
            EXPECT_TRUE(component(o, "Interactable")["isAllowToDrag"].get<bool>());
            EXPECT_LT(o["position"][1].get<float>(), -1.0f);
        }
        EXPECT_TRUE(named(after, "XRay")["activeSelf"].get<bool>());

        r = runScript(R"({"start": "Clinic", "screen": [1280, 720], "steps": [
          {"wait": 1.5},
          {"drag": {"from": [-8.8, -4.4], "to": [9.3, -1.9], "seconds": 0.3}}, {"wait": 1.0},
          {"snapshot": "next visit"}]})",
                      opt);
        ASSERT_EQ(r.exitCode, 0) << r.error;
        json next = json::parse(r.dump);
        const json& kitten = find(next["snapshots"][0], "Booth/Point1/Kitten");
        EXPECT_FALSE(kitten["activeSelf"].get<bool>()) << "the booth took the kitten in";
        EXPECT_TRUE(find(next["snapshots"][0], c.name)["activeSelf"].get<bool>());
    }
}

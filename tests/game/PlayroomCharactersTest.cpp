// The Playroom by name, as a child plays it: dress a character with clothes, seat it on the
// sofa, open the bar, put shoes on a character standing in it, take one out onto the floor
// among others and put the seated one back into the bar.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempDir.h"

using nlohmann::json;

namespace {

const json* find(const json& snapshot, const std::string& path) {
    for (const auto& o : snapshot["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}
const json& manager(const json& object) {
    for (const auto& c : object["components"])
        if (c["type"] == "CharacterManager") return c;
    static const json none = json::object();
    return none;
}
std::pair<std::string, int> lowest(const json& snapshot, const std::string& path) {
    std::pair<std::string, int> best{"", INT32_MAX};
    for (const auto& o : snapshot["objects"]) {
        std::string p = o["path"];
        if (p != path && p.rfind(path + "/", 0) != 0) continue;
        for (const auto& s : o["sprites"])
            if (s["order"].get<int>() < best.second) best = {s["sortingLayer"], s["order"]};
    }
    return best;
}

}  // namespace

TEST(PlayroomCharacters, DressSeatOpenTheBarTakeOutAndPutBack) {
    // Mia stands at (-8.8, -2.9) at scale 0.7; the dress lies on the shelf's second top spot,
    // the first pair of shoes on its first lower spot; Kai waits on the bar's third spot.
    const char* script = R"({"start": "Playroom", "screen": [1920, 1080], "steps": [
      {"wait": 1.2},
      {"drag": {"from": [-6, 2.25], "to": [-8.8, -1.5], "seconds": 0.4}},
      {"wait": 0.7},
      {"snapshot": "dressed"},
      {"drag": {"from": [-8.8, -1.5], "to": [-15.1, -0.35], "seconds": 0.5}},
      {"wait": 0.6},
      {"snapshot": "seated"},
      {"click": "UI/BarButton"},
      {"wait": 1.0},
      {"drag": {"from": [-8.1, 0.35], "to": [-13.8, -6.5], "seconds": 0.5}},
      {"wait": 0.7},
      {"snapshot": "shoes in the bar"},
      {"drag": {"from": [-13.8, -6.5], "to": [-12.5, -2.7], "seconds": 0.5}},
      {"wait": 0.3},
      {"snapshot": "taken out"},
      {"drag": {"from": [-15.2, -0.6], "to": [-6.0, -6.3], "seconds": 0.5}},
      {"wait": 0.3},
      {"snapshot": "back in the bar"}
    ]})";
    zen::ScriptResult r = zen::runScript(script, {});
    ASSERT_EQ(r.exitCode, 0) << r.error;
    json dump = json::parse(r.dump);
    auto snap = [&](const std::string& label) -> const json& {
        for (const auto& s : dump["snapshots"])
            if (s["label"] == label) return s;
        static const json none;
        ADD_FAILURE() << label;
        return none;
    };

    // Dressed: Mia wears the dress (outfit 1); the clothes now hold her shirt and lie on the floor
    // beside her.
    const json& dressed = snap("dressed");
    const json* mia = find(dressed, "Mia");
    ASSERT_NE(mia, nullptr);
    EXPECT_EQ(manager(*mia)["currentDressNumber"], 1);
    EXPECT_EQ(find(dressed, "Mia/SpriteMeshes/Dress1")->at("activeSelf"), true);
    EXPECT_EQ(find(dressed, "Mia/SpriteMeshes/Dress0")->at("activeSelf"), false);
    const json* clothes = find(dressed, "Clothes1");
    ASSERT_NE(clothes, nullptr) << "the clothes should lie free on the floor";
    EXPECT_EQ(clothes->at("sprites")[0]["sprite"], "pictures/characters/cloth0_folded.svg");
    EXPECT_GT(std::abs(clothes->at("position")[0].get<float>() - mia->at("position")[0].get<float>()), 0.8f);
    EXPECT_NEAR(clothes->at("position")[1].get<float>(), mia->at("position")[1].get<float>(), 0.5f);

    // Seated on the sofa's middle seat, sitting.
    const json* seated = find(snap("seated"), "Sofa/Seat2/Mia");
    ASSERT_NE(seated, nullptr);
    for (const auto& c : seated->at("components"))
        if (c["type"] == "Animator") {
            EXPECT_EQ(c["state"], "Sit");
        }

    // Shoes dropped on Kai in the open bar: Kai now wears style 0 and the pair holds Kai's 2.
    const json& shod = snap("shoes in the bar");
    const std::string kai = "Main Camera/CharacterBar/Stand3/Kai";
    const json* k = find(shod, kai);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(manager(*k)["currentShoeNumber"], 0);
    EXPECT_EQ(find(shod, kai + "/SpriteMeshes/FootL/ShoeL0")->at("activeSelf"), true);
    EXPECT_EQ(find(shod, kai + "/SpriteMeshes/FootR/ShoeR2")->at("activeSelf"), false);
    const json* shoes = find(shod, "Shoes0");
    ASSERT_NE(shoes, nullptr);
    for (const auto& c : shoes->at("components"))
        if (c["type"] == "ShoeAttacher") {
            EXPECT_EQ(c["currentIndexHolding"], 2);
        }

    // Taken out onto the back floor: free, on "Default", ordered by its height (alone in reach).
    const json& out = snap("taken out");
    const json* free = find(out, "Kai");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(manager(*free)["isInCharacterBar"], false);
    float y = free->at("position")[1].get<float>();
    auto [layer, order] = lowest(out, "Kai");
    EXPECT_EQ(layer, "Default");
    EXPECT_EQ(order, 42 * std::abs(54 - static_cast<int>(y * 10)) + 10);

    // Mia released over the open strip is taken in: on a free standing point, on the bar's layer.
    const json& back = snap("back in the bar");
    bool found = false;
    for (const auto& o : back["objects"]) {
        std::string p = o["path"];
        if (o["name"] == "Mia" && p.rfind("Main Camera/CharacterBar/Stand", 0) == 0) {
            found = true;
            EXPECT_EQ(lowest(back, p).first, "Character_Layer");
        }
    }
    EXPECT_TRUE(found) << "Mia is not on a standing point";
    zen::Runtime::get().reset();
}

// Mia (standing at (-8.8, -2.9), her figure reaching to about y 0) takes the second pair of shoes
// let go anywhere on her: on her feet, her body or her head. What comes off lands beside her.
TEST(PlayroomCharacters, ShoesLetGoAnywhereOnAChildDressTheChild) {
    for (float y : {-2.7f, -1.5f, -0.4f}) {
        SCOPED_TRACE(y);
        json script = {{"start", "Playroom"},
                       {"screen", {1920, 1080}},
                       {"steps",
                        {{{"wait", 1.2}},
                         {{"snapshot", "before"}},
                         {{"drag", {{"from", {-6, 0.35}}, {"to", {-8.8, y}}, {"seconds", 0.4}}}},
                         {{"wait", 0.8}},
                         {{"snapshot", "after"}}}}};
        zen::ScriptResult r = zen::runScript(script.dump(), {});
        ASSERT_EQ(r.exitCode, 0) << r.error;
        json dump = json::parse(r.dump);
        const json* before = find(dump["snapshots"][0], "Mia");
        const json* after = find(dump["snapshots"][1], "Mia");
        ASSERT_TRUE(before && after);
        EXPECT_NE(manager(*after)["currentShoeNumber"], manager(*before)["currentShoeNumber"]);
        const json* shoes = find(dump["snapshots"][1], "Shoes1");
        ASSERT_NE(shoes, nullptr);
        EXPECT_GT(std::abs(shoes->at("position")[0].get<float>() + 8.8f), 0.6f)
            << "beside Mia, not behind her";
    }
}

// Seven visits to the Playroom, each left through the saver: one little visitor looks out of the
// dolls' house window at a time, and the others wait where they are kept, never in mid-room.
TEST(PlayroomCharacters, OneDollsHouseVisitorAtATimeOverManyVisits) {
    zentest::TempDir data("dollhouse");
    for (uint64_t visit = 1; visit <= 7; ++visit) {
        SCOPED_TRACE(visit);
        zen::ScriptOptions opt;
        opt.dataDir = data.str();
        opt.seed = visit;
        zen::ScriptResult r = zen::runScript(R"({"start": "Playroom", "screen": [1920, 1080], "steps": [
          {"wait": 2.5}, {"snapshot": "visit"},
          {"call": "Main Camera", "component": "StateSaverAndLoader", "method": "SaveTheState"}]})",
                                             opt);
        ASSERT_EQ(r.exitCode, 0) << r.error;
        json dump = json::parse(r.dump);
        int atWindow = 0;
        for (const auto& o : dump["snapshots"][0]["objects"]) {
            const std::string name = o["name"];
            if (name.rfind("Little", 0) != 0) continue;
            const std::string parent = o["parent"].is_null() ? "" : o["parent"].get<std::string>();
            if (parent == "DollHouse/Window")
                ++atWindow;
            else
                EXPECT_EQ(parent, "Visitors") << o["path"];
        }
        EXPECT_LE(atWindow, 1);
    }
}

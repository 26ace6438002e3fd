// The incubator end to end: eggs dragged onto its slots, the close button, the hatching
// sequence's timing, the chicks it leaves and the temperature buttons.
#include <gtest/gtest.h>

#include "tests/support/PlayScene.h"

using json = nlohmann::json;

namespace {
// Three places with a slot each (the tray's points), two eggs in a basket, the lamp, four neon
// lights and the two pairs of buttons.
json incubator() {
    return json::parse(R"([
 {"name": "Basket", "position": [-6, -2, 0], "children": [
   {"name": "Egg1", "position": [0, 0, 0], "components": [
     {"type": "SpriteRenderer", "sprite": "pictures/box.svg", "sortingOrder": 50},
     {"type": "BoxCollider2D"}, {"type": "Interactable", "arrayOfAreasToCollideWith": ["Incubator/Tray"]}]},
   {"name": "Egg2", "position": [1.5, 0, 0], "components": [
     {"type": "SpriteRenderer", "sprite": "pictures/box.svg", "sortingOrder": 50},
     {"type": "BoxCollider2D"}, {"type": "Interactable", "arrayOfAreasToCollideWith": ["Incubator/Tray"]}]}]},
 {"name": "Incubator", "position": [2, 0, 0], "components": [
   {"type": "ChickMachine",
    "arrayOfChickPoints": ["Incubator/Place0", "Incubator/Place1", "Incubator/Place2"],
    "eggPrefab": "#HatchingEgg", "LightObject": "Incubator/Lamp",
    "onButton": "UI/On", "offButton": "UI/Off",
    "increaseTempButton": "UI/Plus", "deincreaseTempButton": "UI/Minus",
    "NeonLight": ["Incubator/Neon0", "Incubator/Neon1", "Incubator/Neon2", "Incubator/Neon3"]}],
  "children": [
   {"name": "Tray", "components": [
     {"type": "BoxCollider2D", "size": [8, 2]},
     {"type": "PlacingObjectData", "arrayOfPoints": ["Incubator/Place0/Slot", "Incubator/Place1/Slot", "Incubator/Place2/Slot"],
      "isManualMode": true, "sortingOrderOfPlacingObject": 40}]},
   {"name": "Place0", "position": [-2, 0, 0], "children": [{"name": "Slot"}]},
   {"name": "Place1", "position": [0, 0, 0], "children": [{"name": "Slot"}]},
   {"name": "Place2", "position": [2, 0, 0], "children": [{"name": "Slot"}]},
   {"name": "Lamp", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "pictures/box.svg", "color": [1, 1, 1, 0.5]}]},
   {"name": "Neon0"}, {"name": "Neon1"}, {"name": "Neon2"}, {"name": "Neon3"}]},
 {"name": "UI", "components": [{"type": "Canvas"}], "children": [
   {"name": "On", "active": false, "components": [{"type": "UIImage"}, {"type": "UIButton"}]},
   {"name": "Off", "components": [{"type": "UIImage"}, {"type": "UIButton"}]},
   {"name": "Plus", "components": [{"type": "UIImage"}, {"type": "UIButton"}]},
   {"name": "Minus", "components": [{"type": "UIImage"}, {"type": "UIButton"}]}]},
 {"name": "Events", "components": [{"type": "EventSystem"}]}
])");
}

json templates() {
    return json::parse(R"({"HatchingEgg": {"name": "HatchingEgg", "components": [
   {"type": "SpriteRenderer", "sprite": "pictures/box.svg", "sortingOrder": 60},
   {"type": "Animator", "controller": "anim/hatch.controller.json"},
   {"type": "EggHatchController", "ChickObject": "HatchingEgg/Chick"}],
  "children": [{"name": "Chick", "position": [0, 0.2, 0], "components": [
   {"type": "SpriteRenderer", "sprite": "pictures/box.svg", "sortingOrder": 61}]}]}})");
}

std::vector<json> dragTo(float fx, float fy, float tx, float ty) {
    return {{{"drag", {{"from", {fx, fy}}, {"to", {tx, ty}}, {"seconds", 0.2}}}}, {{"wait", 0.5}}};
}
}  // namespace

struct Incubator : zentest::PlayScene {
    Incubator() : PlayScene(kPropsRoom) {}
};

TEST_F(Incubator, EggsOnSlotsZeroAndTwoHatchOneASecondAndTheIncubatorOpensAtSix) {
    scene(incubator(), templates());
    json steps = json::array({{{"wait", 0.1}}});
    for (auto s : dragTo(-6, -2, 0, 0)) steps.push_back(s);    // Egg1 onto Place0's slot
    for (auto s : dragTo(-4.5, -2, 4, 0)) steps.push_back(s);  // Egg2 onto Place2's slot
    steps.push_back({{"snapshot", "laid"}});
    steps.push_back({{"click", "UI/Off"}});
    steps.push_back({{"snapshot", "closed"}});
    steps.push_back({{"wait", 3.1}});
    steps.push_back({{"snapshot", "both hatching"}});
    steps.push_back({{"wait", 2.8}});
    steps.push_back({{"snapshot", "5.9 s"}});
    steps.push_back({{"wait", 0.2}});
    steps.push_back({{"snapshot", "6.1 s"}});
    json d = run(steps);
    const auto& s = d["snapshots"];
    ASSERT_EQ(s.size(), 5u);
    ASSERT_NE(findObject(s[0], "Incubator/Place0/Slot/Egg1"), nullptr);
    ASSERT_NE(findObject(s[0], "Incubator/Place2/Slot/Egg2"), nullptr);
    double closedAt = s[1]["time"];

    EXPECT_TRUE((*findObject(s[1], "UI/On"))["activeSelf"].get<bool>());
    EXPECT_FALSE((*findObject(s[1], "UI/Off"))["activeSelf"].get<bool>());
    EXPECT_TRUE((*findObject(s[1], "Incubator/Lamp"))["activeSelf"].get<bool>());

    EXPECT_NEAR(logTime(d, "Starting Hatching") - closedAt, 2.0, 1.5 / 60);
    EXPECT_NEAR(logTime(d, "Counter", 0) - closedAt, 2.0, 1.5 / 60);
    EXPECT_NEAR(logTime(d, "Counter", 1) - closedAt, 3.0, 1.5 / 60);
    EXPECT_EQ(logTime(d, "Counter", 2), -1);  // the empty slot is passed over

    // The eggs went back, hidden, to the basket; a hatching copy took each slot.
    for (const char* egg : {"Basket/Egg1", "Basket/Egg2"}) {
        const json* e = findObject(s[2], egg);
        ASSERT_NE(e, nullptr) << egg;
        EXPECT_FALSE((*e)["activeSelf"].get<bool>());
    }
    EXPECT_NE(findObject(s[2], "Incubator/Place2/Slot/HatchingEgg"), nullptr);
    EXPECT_EQ(findObject(s[2], "Incubator/Place1/Slot/HatchingEgg"), nullptr);

    // Still closed just before 6 s, open after; the chicks sit on the slots the eggs were on.
    EXPECT_FALSE((*findObject(s[3], "UI/Off"))["activeSelf"].get<bool>());
    EXPECT_TRUE((*findObject(s[4], "UI/Off"))["activeSelf"].get<bool>());
    EXPECT_FALSE((*findObject(s[4], "Incubator/Lamp"))["activeSelf"].get<bool>());
    for (const char* chick : {"Incubator/Place0/Slot/Chick", "Incubator/Place2/Slot/Chick"}) {
        const json* c = findObject(s[4], chick);
        ASSERT_NE(c, nullptr) << chick;
        EXPECT_NEAR((*c)["localPosition"][1].get<float>(), 0.2f, 1e-4);
    }
    EXPECT_EQ(findObject(s[4], "Incubator/Place0/Slot/HatchingEgg"), nullptr);
}

TEST_F(Incubator, ASecondCloseHatchesTheChickAndLeavesAnEggStillHatching) {
    // A chick on its slot counts as an egg at the next close (hidden, sent back, replaced); a
    // hatching copy met as a slot's first child (no Interactable) is left alone.
    json objs = incubator();
    objs[1]["children"][1]["children"][0]["children"] = json::parse(R"([{"name": "OldChick", "components": [
       {"type": "SpriteRenderer", "sprite": "pictures/box.svg"}, {"type": "Interactable"}]}])");
    objs[1]["children"][2]["children"][0]["children"] = json::parse(R"([{"name": "Busy", "components": [
       {"type": "SpriteRenderer", "sprite": "pictures/box.svg"}, {"type": "EggHatchController"}]}])");
    scene(objs, templates());
    json d = run({{{"call", "Incubator"}, {"component", "ChickMachine"}, {"method", "OffButton"}},
                  {{"wait", 2.5}},
                  {{"snapshot", "hatching"}},
                  {{"wait", 1}}});
    const auto& s = d["snapshots"][0];
    EXPECT_NE(findObject(s, "Incubator/Place0/Slot/HatchingEgg"), nullptr);
    EXPECT_FALSE((*findObject(s, "Incubator/Place0/Slot/OldChick"))["activeSelf"].get<bool>());
    EXPECT_NE(findObject(s, "Incubator/Place1/Slot/Busy"), nullptr);
    EXPECT_EQ(findObject(s, "Incubator/Place1/Slot/HatchingEgg"), nullptr);
    EXPECT_EQ(logTexts(d, {"Counter"}).size(), 2u);
}

TEST_F(Incubator, TemperatureButtonsWalkTheNeonRow) {
    // Presses (+ up, - down) from the start value 4, with the lights each leaves on and the
    // counter values logged before each press.
    struct Case {
        const char* presses;
        const char* lights;  // Neon0..3 on (1) or off (0) afterwards
        std::vector<std::string> logged;
        float lampAlpha;
    } cases[] = {
        {"----", "0000", {"4", "2", "1", "0"}, 0.3f},
        {"--------++++", "1111", {"4", "2", "1", "0", "-1", "-1", "-1", "-1", "-1", "1", "2", "3"}, 0.3f},
        {"-+", "1110", {"4", "2"}, 0.5f},
        {"-++", "1111", {"4", "2", "3"}, 0.55f},
        {"+", "1111", {"4"}, 0.55f},
        {"-----", "0000", {"4", "2", "1", "0", "-1"}, 0.25f},
    };
    for (const Case& c : cases) {
        SetUp();
        scene(incubator(), templates());
        json steps = json::array({{{"wait", 0.1}}});  // the buttons are wired at start
        for (const char* p = c.presses; *p; ++p)
            steps.push_back({{"click", *p == '+' ? "UI/Plus" : "UI/Minus"}});
        steps.push_back({{"snapshot", "after"}});
        json d = run(steps);
        const auto& s = d["snapshots"][0];
        for (int k = 0; k < 4; ++k) {
            const json* n = findObject(s, "Incubator/Neon" + std::to_string(k));
            ASSERT_NE(n, nullptr);
            EXPECT_EQ((*n)["activeSelf"].get<bool>(), c.lights[k] == '1') << c.presses << " light " << k;
        }
        EXPECT_EQ(logTexts(d), c.logged) << c.presses;
        EXPECT_NEAR((*findObject(s, "Incubator/Lamp"))["sprites"][0]["color"][3].get<float>(), c.lampAlpha,
                    1e-4)
            << c.presses;
        TearDown();
    }
}

TEST_F(Incubator, FewerNeonLightsThanStepsEndTheStepWithoutACrash) {
    json objs = incubator();
    objs[1]["components"][0]["NeonLight"] = json::array({"Incubator/Neon0"});
    scene(objs, templates());
    json d = run({{{"wait", 0.1}},
                  {{"click", "UI/Minus"}},
                  {{"click", "UI/Minus"}},
                  {{"click", "UI/Plus"}},
                  {{"snapshot", "x"}}});
    EXPECT_EQ(logTexts(d), (std::vector<std::string>{"4", "2", "1"}));
}

// Hatched chicks are copies of a template, which cannot name the scene's areas: the incubator
// hands them its own list, so a chick carried to the coop stays there instead of falling to the
// ground (and a chick with areas of its own keeps them).
TEST_F(Incubator, AHatchedChickCanBePutInTheCoop) {
    json objs = incubator();
    objs[1]["components"][0]["arrayOfChickAreas"] = {"Coop"};
    objs.push_back(json::parse(R"({"name": "Coop", "position": [8, -2, 0], "components": [
      {"type": "BoxCollider2D", "size": [3, 2]},
      {"type": "PlacingObjectData", "arrayOfPoints": ["Coop/Spot"], "isManualMode": true,
       "sortingOrderOfPlacingObject": 30}], "children": [{"name": "Spot", "position": [0, 0.5, 0]}]})"));
    json t = templates();
    t["HatchingEgg"]["children"][0]["components"].push_back({{"type", "BoxCollider2D"}});
    t["HatchingEgg"]["children"][0]["components"].push_back({{"type", "Interactable"}});
    scene(objs, t);
    json steps = json::array({{{"wait", 0.1}}});
    for (auto s : dragTo(-6, -2, 4, 0)) steps.push_back(s);  // Egg1 onto Place2's slot
    steps.push_back({{"click", "UI/Off"}});
    steps.push_back({{"wait", 6.2}});
    for (auto s : dragTo(4, 0.2, 8, -1.5)) steps.push_back(s);  // the chick to the coop
    steps.push_back({{"snapshot", "in the coop"}});
    json d = run(steps);
    const auto& s = d["snapshots"];
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NE(findObject(s[0], "Coop/Spot/Chick"), nullptr);
    EXPECT_EQ(findObject(s[0], "Incubator/Place2/Slot/Chick"), nullptr);
}

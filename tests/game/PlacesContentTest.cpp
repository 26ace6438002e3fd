// The Farm and the Playground as shipped (content/): a child's session through each, end to end,
// so that a change to the content or to a behaviour that breaks what a child does shows here.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"

using json = nlohmann::json;

namespace {
struct Places : zentest::PlayScene {
    Places() : PlayScene(kShippedContent) {}
    static json run(const std::string& scene, const json& steps) {
        json script = {{"start", scene}, {"screen", {1920, 1080}}, {"steps", steps}};
        zen::ScriptOptions o;
        o.seed = 3;
        zen::ScriptResult r = zen::runScript(script.dump(), o);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
    static bool active(const json& snapshot, const std::string& path) {
        const json* o = zentest::findObject(snapshot, path);
        return o && (*o)["activeInHierarchy"].get<bool>();
    }
    static json drag(float fx, float fy, float tx, float ty) {
        return {{"drag", {{"from", {fx, fy}}, {"to", {tx, ty}}, {"seconds", 0.3}}}};
    }
    // A swipe over the open sky that scrolls the view by `pixels` (at most 1200) to the right.
    static json pan(int pixels) {
        return {
            {"drag",
             {{"from", {1300, 850}}, {"to", {1300 - pixels, 850}}, {"seconds", 0.4}, {"space", "screen"}}}};
    }
    static void noErrors(const json& dump) {
        for (const auto& l : dump["log"]) {
            std::string t = l["text"];
            EXPECT_EQ(t.find("error"), std::string::npos) << t;
            EXPECT_EQ(t.find("cannot"), std::string::npos) << t;
        }
    }
};
}  // namespace

TEST_F(Places, OnTheFarmASeedGrowsAVegetableAndEggsHatchInTheIncubator) {
    json d = run("Farm", {{{"wait", 0.5}},
                          drag(-18.4f, 1.0f, -14.3f, -2.6f),  // the cabbage packet into the first hole
                          {{"wait", 0.3}},
                          drag(-17.35f, 1.0f, -1.4f, -2.6f),  // the carrot packet into the growing plot
                          {{"wait", 3.4}},
                          {{"snapshot", "grown"}},
                          pan(1200),
                          pan(600),
                          {{"click", "IncubatorPanel/OpenButton"}},
                          {{"wait", 1.2}},
                          drag(11.9f, -3.2f, 5.4f, -1.28f),
                          {{"wait", 0.3}},
                          drag(12.6f, -3.2f, 8.6f, -1.28f),
                          {{"wait", 0.5}},
                          {{"snapshot", "laid"}},
                          {{"click", "IncubatorPanel/CloseButton"}},
                          {{"wait", 7.5}},
                          {{"snapshot", "hatched"}}});
    const auto& s = d["snapshots"];
    ASSERT_EQ(s.size(), 3u);
    const json* cabbage = zentest::findObject(s[0], "PlotA/P0/Cabbage");
    ASSERT_NE(cabbage, nullptr) << "no cabbage left in the hole";
    const json* carrot = zentest::findObject(s[0], "PlotB/P1/Carrot");
    ASSERT_NE(carrot, nullptr) << "no carrot left in the growing plot";
    EXPECT_EQ(zentest::findObject(s[0], "PlotA/P0/CabbagePlant"), nullptr);
    EXPECT_NEAR((*zentest::findObject(s[0], "CabbageSeed"))["position"][0].get<float>(), -18.4f, 1e-3);

    EXPECT_NE(zentest::findObject(s[1], "Incubator/Place0/Slot/Egg1"), nullptr);
    EXPECT_NE(zentest::findObject(s[1], "Incubator/Place2/Slot/Egg2"), nullptr);
    EXPECT_TRUE(active(s[2], "Incubator/Place0/Slot/Chick"));
    EXPECT_TRUE(active(s[2], "Incubator/Place2/Slot/Chick"));
    EXPECT_TRUE(active(s[2], "IncubatorPanel/CloseButton"));  // opened again by itself
    EXPECT_FALSE(active(s[2], "Egg1"));
    noErrors(d);
}

TEST_F(Places, OnThePlaygroundTheBallFliesAndBouncesAndTheGateAnswers) {
    json d = run("Playground", {{{"wait", 0.5}},
                                {{"pointer", "down"}, {"world", {-12, -3.12}}},
                                {{"wait", 0.08}},
                                {{"pointer", "up"}, {"world", {-8, -1}}},
                                {{"wait", 1.5}},
                                {{"snapshot", "thrown"}},
                                pan(1200),
                                pan(1200),
                                {{"click", "GatePanel/GateButton"}},
                                {{"wait", 0.5}},
                                {{"snapshot", "gate open"}},
                                {{"wait", 4.0}},
                                {{"snapshot", "gate shut"}}});
    const auto& s = d["snapshots"];
    ASSERT_EQ(s.size(), 3u);
    EXPECT_GT((*zentest::findObject(s[0], "Ball"))["position"][0].get<float>(), -10.0f);
    int boings = 0;
    for (const auto& e : d["events"])
        if (e["type"] == "sound.play" && e["source"] == "bouncing-ball") ++boings;
    EXPECT_GE(boings, 1);
    EXPECT_FALSE(active(s[1], "GatePanel/GateButton"));
    EXPECT_TRUE(active(s[2], "GatePanel/GateButton"));
    noErrors(d);
}

// A grown cabbage held by its right side and let go at the place's left edge: it lands inside the
// place, on the floor, and can be dragged again (it used to jump back to its plant's origin).
TEST_F(Places, AVegetableLetGoAtTheLeftEdgeStaysInsideAndDraggable) {
    json grow = {
        {{"wait", 0.5}}, drag(-18.4f, 1.0f, -14.3f, -2.6f), {{"wait", 3.4}}, {{"snapshot", "grown"}}};
    json d = run("Farm", grow);
    const json* cabbage = zentest::findObject(d["snapshots"][0], "PlotA/P0/Cabbage");
    ASSERT_NE(cabbage, nullptr);
    const float x = (*cabbage)["position"][0], y = (*cabbage)["position"][1];
    json steps = grow;
    steps.push_back(drag(x + 0.3f, y, -19.1f, y + 1.0f));
    steps.push_back({{"wait", 1.5}});
    steps.push_back({{"snapshot", "let go"}});
    d = run("Farm", steps);
    const json* out = zentest::findObject(d["snapshots"][1], "Cabbage");
    ASSERT_NE(out, nullptr) << "the cabbage should lie free in the place";
    const float ox = (*out)["position"][0], oy = (*out)["position"][1];
    EXPECT_GT(ox, -19.2f + 0.2f);
    EXPECT_LT(oy, -1.5f) << "on the floor, not in mid-air";
    steps.push_back(drag(ox, oy, ox + 3, oy));
    steps.push_back({{"wait", 1.0}});
    steps.push_back({{"snapshot", "dragged again"}});
    d = run("Farm", steps);
    const json* again = zentest::findObject(d["snapshots"][2], "Cabbage");
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR((*again)["position"][0].get<float>(), ox + 3, 0.05f);
}

// The Farm's animals look nearer lower down: a hen keeps its size at the first touch, shrinks as
// it is carried up towards the fence and grows back coming down; set down on the back of the
// track it stays smaller. A farmer beside it keeps the size it has.
TEST_F(Places, AHenCarriedTowardsTheFenceShrinksAndGrowsBackComingDown) {
    auto touch = [](const char* phase, float x, float y) {
        return json{{"touch", phase}, {"world", {x, y}}};
    };
    json d = run("Farm", {{{"wait", 0.5}},
                          {{"snapshot", "authored"}},
                          touch("down", -8.4f, -4.05f),
                          {{"snapshot", "touched"}},
                          touch("move", -8.4f, -1.2f),
                          {{"snapshot", "at the fence"}},
                          touch("move", -8.4f, -4.3f),
                          {{"snapshot", "back in front"}},
                          touch("up", -8.4f, -4.3f),
                          {{"wait", 0.5}},
                          drag(-8.4f, -4.3f, -8.4f, -2.0f),
                          {{"wait", 1.0}},
                          {{"snapshot", "set down farther"}}});
    const auto& s = d["snapshots"];
    ASSERT_EQ(s.size(), 5u);
    auto scale = [&](size_t i, const char* path) {
        const json* o = zentest::findObject(s[i], path);
        return o ? (*o)["localScale"][0].get<float>() : -1.0f;
    };
    EXPECT_FLOAT_EQ(scale(0, "HenWhite"), 0.9f);
    EXPECT_NEAR(scale(1, "HenWhite"), 0.9f, 1e-4);
    EXPECT_LT(scale(2, "HenWhite"), 0.7f);
    EXPECT_NEAR(scale(3, "HenWhite"), 0.9f, 1e-4);
    const json* hen = zentest::findObject(s[4], "HenWhite");
    ASSERT_NE(hen, nullptr);
    EXPECT_LT((*hen)["position"][1].get<float>(), -2.5f) << "it stands on the ground";
    EXPECT_LT(scale(4, "HenWhite"), 0.85f);
    EXPECT_GT(scale(4, "HenWhite"), 0.7f);
    for (size_t i = 0; i < s.size(); ++i) EXPECT_FLOAT_EQ(scale(i, "Leo"), 0.7f) << s[i]["label"];
    noErrors(d);
}

// Every packet into the first hole of each plot: a plot grows the packet's own plant, and a packet
// it does not grow is not taken (it used to grow a cabbage).
TEST_F(Places, EachPlotGrowsOnlyWhatItsPacketsAre) {
    struct Case {
        const char* seed;
        const char* kind;
        bool left, right;  // grown by PlotA (at once), PlotB (from a sprout)
    };
    const Case cases[] = {{"CabbageSeed", "Cabbage", true, true},
                          {"CarrotSeed", "Carrot", true, true},
                          {"CornSeed", "Corn", true, false},
                          {"WheatSeed", "Wheat", true, false},
                          {"MoliSeed", "Moli", false, true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        for (bool right : {false, true}) {
            SCOPED_TRACE(std::string(c.seed) + (right ? " in PlotB" : " in PlotA"));
            const float x = -18.4f + 1.05f * float(i);
            json d = run("Farm", {{{"wait", 0.5}},
                                  drag(x, 1.0f, right ? -3.6f : -14.3f, -2.6f),
                                  {{"wait", 3.4}},
                                  {{"snapshot", "grown"}}});
            const std::string hole = right ? "PlotB/P0" : "PlotA/P0";
            std::string grown;
            for (const auto& o : d["snapshots"][0]["objects"])
                if (o["parent"] == hole) grown += o["name"].get<std::string>() + " ";
            const bool grows = right ? c.right : c.left;
            if (grows)
                EXPECT_EQ(grown.rfind(c.kind, 0), 0u) << grown;
            else
                EXPECT_EQ(grown, "");
        }
    }
}

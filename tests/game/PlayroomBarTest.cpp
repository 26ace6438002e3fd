// The Playroom's character bar, tethered balloon and held toys, by name, on the real content.
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;
using zentest::component;
using zentest::object;

namespace {

struct PlayroomBar : zentest::PlayScene {
    PlayroomBar() : PlayScene(kShippedContent) {}
    static json run(const json& steps) {
        json script = {{"start", "Playroom"}, {"screen", {1920, 1080}}, {"steps", steps}};
        ScriptResult r = runScript(script.dump(), ScriptOptions{});
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }
    static float angle(const json& o) {
        float z = o["rotation"][2].get<float>();
        return z > 180 ? z - 360 : z;
    }
};

const char* kBar = "Main Camera/CharacterBar";

}  // namespace

// The friends button opens the bar: the view sinks by the strip's height and the strip stands
// along the bottom of the view; pressed again it closes and the strip is put away.
TEST_F(PlayroomBar, FriendsButtonOpensAndClosesTheBar) {
    json d = run({{{"wait", 1}},
                  {{"snapshot", "closed"}},
                  {{"click", "UI/BarButton"}},
                  {{"wait", 0.9}},
                  {{"snapshot", "open"}},
                  {{"click", "UI/BarButton"}},
                  {{"wait", 0.9}},
                  {{"snapshot", "closed again"}}});
    ASSERT_EQ(d["snapshots"].size(), 3u);
    const json &closed = d["snapshots"][0], &open = d["snapshots"][1], &again = d["snapshots"][2];
    EXPECT_FALSE(object(closed, kBar)["activeSelf"]);
    const json& bar = object(open, kBar);
    EXPECT_TRUE(bar["activeSelf"]);
    float h = component(bar, "CharacterBarController")["panelHeight"].get<float>();
    EXPECT_NEAR(h, 2.6f, 1e-3);
    EXPECT_NEAR(object(open, "Main Camera")["position"][1].get<float>(), -h, 1e-3);
    // The strip fills the bottom of the view: its centre half its height above the view's edge.
    EXPECT_NEAR(bar["position"][1].get<float>(), -h - 5.4f + h / 2, 1e-3);
    EXPECT_EQ(bar["sprites"][0]["sortingLayer"], "Character_Layer");
    EXPECT_NEAR(object(again, "Main Camera")["position"][1].get<float>(), 0, 1e-3);
    EXPECT_FALSE(object(again, kBar)["activeSelf"]);
}

// The balloon hangs on the hook it is let go over, or floats back over its weight from anywhere
// else; its string runs from the weight's ring to the balloon's knot in every frame.
TEST_F(PlayroomBar, BalloonHangsOnAHookOrFloatsBackOnItsString) {
    struct Case {
        std::vector<float> to;
        const char* path;
        float x, y;
    } cases[] = {{{-15.2f, 2.2f}, "BalloonRail/Hook3/Balloon", -15, 2.2f},
                 {{-8, -3.5f}, "Balloon", -11.5f, 0.6f}};
    for (const Case& c : cases) {
        json steps = {{{"wait", 1}}, {{"touch", "down"}, {"world", {-11.5, 0.6}}}};
        for (int i = 1; i <= 3; ++i) {
            float t = i / 3.0f;
            steps.push_back({{"touch", "move"},
                             {"world", {-11.5f + (c.to[0] + 11.5f) * t, 0.6f + (c.to[1] - 0.6f) * t}}});
            steps.push_back({{"snapshot", "drag"}});
        }
        steps.push_back({{"touch", "up"}, {"world", c.to}});
        for (int i = 0; i < 10; ++i) {  // the release delay and the 0.25 s glide, two frames a look
            steps.push_back({{"wait", 2.0 / 60}});
            steps.push_back({{"snapshot", "after"}});
        }
        json d = run(steps);
        ASSERT_EQ(d["snapshots"].size(), 13u);
        for (const json& s : d["snapshots"]) {
            const json* knot = nullptr;
            for (const json& o : s["objects"])
                if (o["name"] == "Knot") knot = &o;
            ASSERT_NE(knot, nullptr);
            // The cord lives under the weight it is tied to.
            const json& line = component(object(s, "BalloonWeight/BalloonCord"), "LineRenderer");
            EXPECT_EQ(line["positions"][0], object(s, "BalloonWeight/Ring")["position"]);
            EXPECT_EQ(line["positions"][1], (*knot)["position"]) << s["time"];
        }
        const json& b = object(d["snapshots"].back(), c.path);
        ASSERT_TRUE(b.contains("position")) << c.path;
        EXPECT_NEAR(b["position"][0].get<float>(), c.x, 1e-3) << c.path;
        EXPECT_NEAR(b["position"][1].get<float>(), c.y, 1e-3) << c.path;
    }
}

// Held, the teddy, the duck and the star lean over, swap their picture and loop a sound (the
// teddy and the star also sparkle); let go, they stand straight with their own picture again.
TEST_F(PlayroomBar, HeldToysLeanSparkleAndChangeTheirPicture) {
    struct Case {
        const char* toy;
        std::vector<float> at;
        float angle;
        const char *held, *own;
        bool sparkles;
    } cases[] = {{"Teddy", {-14, -2.9f}, 12, "pictures/teddy_hug.svg", "pictures/teddy.svg", true},
                 {"Duck", {-9.5f, -4.5f}, -18, "pictures/duck_quack.svg", "pictures/duck.svg", false},
                 {"Star", {-12.5f, -4.6f}, 25, "pictures/star_glow.svg", "pictures/star.svg", true}};
    for (const Case& c : cases) {
        json d = run({{{"wait", 1}},
                      {{"touch", "down"}, {"world", c.at}},
                      {{"wait", 0.6}},
                      {{"snapshot", "held"}},
                      {{"touch", "up"}, {"world", c.at}},
                      {{"wait", 0.4}},
                      {{"snapshot", "let go"}}});
        ASSERT_EQ(d["snapshots"].size(), 2u);
        const json& held = object(d["snapshots"][0], c.toy);
        EXPECT_NEAR(angle(held), c.angle, 1e-3) << c.toy;
        EXPECT_EQ(held["sprites"][0]["sprite"], c.held) << c.toy;
        if (c.sparkles) {
            EXPECT_EQ(component(object(d["snapshots"][0], std::string(c.toy) + "/Sparkles"),
                                "ParticleSystem")["isEmitting"],
                      true);
        }
        bool looped = false;
        for (const json& e : d["events"]) looped |= e["type"] == "sound.play" && e["source"] == "Sound/Loop";
        EXPECT_TRUE(looped) << c.toy;
        const json& after = object(d["snapshots"][1], c.toy);
        EXPECT_NEAR(angle(after), 0, 1e-3) << c.toy;
        EXPECT_EQ(after["sprites"][0]["sprite"], c.own) << c.toy;
    }
}

// A child's round trip: open the bar, take Kai (third in the row) out onto the floor, as big as the
// others; Lily and Max, whom Kai was carried over, close the gap one point each. Carried back over
// the strip and let go, Kai stands on the nearest free point at the bar's size again.
TEST_F(PlayroomBar, CharacterTakenOutOfTheBarAndPutBack) {
    std::string bar = std::string(kBar) + "/";
    json d = run({{{"wait", 1}},
                  {{"click", "UI/BarButton"}},
                  {{"wait", 1}},
                  {{"drag", {{"from", {-13.8, -6.5}}, {"to", {-7.5, -3.4}}, {"seconds", 0.6}}}},
                  {{"wait", 1}},
                  {{"snapshot", "on the floor"}},
                  {{"drag", {{"from", {-7.5, -3.0}}, {"to", {-3.6, -6.4}}, {"seconds", 0.6}}}},
                  {{"wait", 1}},
                  {{"snapshot", "back in the bar"}}});
    ASSERT_EQ(d["snapshots"].size(), 2u);
    const json& out = object(d["snapshots"][0], "Kai");
    ASSERT_TRUE(out.contains("localScale"));
    EXPECT_TRUE(out["parent"].is_null());
    EXPECT_NEAR(out["localScale"][0].get<float>(), 0.7f, 1e-4);
    EXPECT_EQ(object(d["snapshots"][0], "Kai/SpriteMeshes/Body")["sprites"][0]["sortingLayer"], "Default");
    EXPECT_EQ(component(out, "CharacterManager")["isInCharacterBar"], false);
    const json& in = object(d["snapshots"][1], bar + "Stand8/Kai");
    ASSERT_TRUE(in.contains("localScale"));
    EXPECT_NEAR(in["localScale"][0].get<float>(), 0.5f, 1e-4);
    EXPECT_EQ(object(d["snapshots"][1], bar + "Stand8/Kai/SpriteMeshes/Body")["sprites"][0]["sortingLayer"],
              "Character_Layer");
    EXPECT_EQ(in["localPosition"], json({0, 0, 0}));
    for (const char* who : {"Stand1/Sam", "Stand2/Ava", "Stand3/Lily", "Stand4/Max"})
        EXPECT_EQ(object(d["snapshots"][1], bar + who)["localPosition"], json({0, 0, 0})) << who;
}

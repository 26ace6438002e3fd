// Idle variations of a free-standing figure and the randomly placed character, end to end with
// fixed seeds.
#include <cmath>

#include "engine/core/Random.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/PlayScene.h"

using zentest::component;
using zentest::logged;
using zentest::object;

// Scenes of the play-scene rig with an EventSystem, on the character test pictures.
struct ScriptScene : zentest::PlayScene {
    ScriptScene() : PlayScene(kCharactersRoom) {}
};

using nlohmann::json;

// The class the generated characters carry.
constexpr const char* kCharacterClass = "CharacterManager";

namespace {

json figure(const std::string& name, std::vector<float> at, json sounds, bool animator = true) {
    json comps = {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 300}},
                  {{"type", "BoxCollider2D"}},
                  {{"type", "Interactable"}, {"arrayOfAreasToCollideWith", {"Seat"}}},
                  {{"type", "IdleCharacter"}, {"relVantSound", sounds}}};
    if (animator) comps.push_back({{"type", "Animator"}, {"controller", "anim/figure.controller.json"}});
    return {{"name", name}, {"position", {at[0], at[1], 0}}, {"components", comps}};
}

json idleScene() {
    json s = zentest::PlayScene::uiRig();
    s["objects"].push_back(
        {{"name", "Seat"},
         {"position", {5, 0, 0}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"size", {2, 2}}},
           {{"type", "PlacingObjectData"}, {"isAutoGet", true}}}},
         {"children",
          {{{"name", "P0"},
            {"children", {figure("Sitter", {0, 0}, {"sounds/pop.wav", "sounds/loop.wav"})}}}}}});
    s["objects"].push_back(figure("Walker", {-5, -3}, {"sounds/pop.wav", "sounds/loop.wav"}));
    s["objects"].push_back(figure("Mute", {-8, -3}, json::array()));
    s["objects"].push_back(figure("Statue", {-11, -3}, {"sounds/pop.wav"}, false));
    return s;
}

std::vector<double> times(const json& dump, const std::string& text) {
    std::vector<double> t;
    for (const auto& l : dump["log"])
        if (l["text"] == text) t.push_back(l["time"].get<double>());
    return t;
}

}  // namespace

// The first variation starts in the figure's first frame; the next look comes 5 to 7 s later
// (the seed's first draw), finds "IdleAnimation2" and moves on with sound 1; later looks find
// neither idle state and only log. A seated figure, an empty sound list and a figure without an
// animator change nothing and break nothing.
TEST_F(ScriptScene, IdleVariationsFollowTheSeededWaits) {
    for (uint64_t seed : {3u, 11u}) {
        zen::Random::initState(seed);
        float w1 = zen::Random::range(5.0f, 7.0f);  // Walker's wait (the first free figure)
        float w2 = zen::Random::range(5.0f, 7.0f);  // Mute's
        json d = play(idleScene(),
                      {{{"wait", 0.05}},
                       {{"snapshot", "first"}},
                       {{"wait", w1}},
                       {{"snapshot", "second"}},
                       {{"wait", 15}},
                       {{"snapshot", "later"}}},
                      seed);
        const json& s0 = d["snapshots"][0];
        EXPECT_EQ(component(object(s0, "Walker"), "Animator")["state"], "IdleAnimation2");
        EXPECT_EQ(component(object(s0, "Seat/P0/Sitter"), "Animator")["state"], "IdleAnimation");
        EXPECT_EQ(component(object(s0, "Mute"), "Animator")["state"], "IdleAnimation2");
        EXPECT_EQ(component(object(d["snapshots"][1], "Walker"), "Animator")["state"], "IdleAnimation3");
        EXPECT_EQ(component(object(d["snapshots"][2], "Walker"), "Animator")["state"], "IdleAnimation3");
        EXPECT_EQ(component(object(d["snapshots"][2], "Seat/P0/Sitter"), "Animator")["state"],
                  "IdleAnimation");
        EXPECT_TRUE(logged(d, "Bet"));
        EXPECT_EQ(count(d, "TestBallDrag"), 2) << "Walker and Mute, once each";

        // Walker's and Mute's sequences each log at once; the seated figure has none.
        auto alpha = times(d, "Alpha");
        ASSERT_GE(alpha.size(), 4u);
        EXPECT_DOUBLE_EQ(alpha[0], alpha[1]);
        EXPECT_NEAR(alpha[2] - alpha[0], std::min(w1, w2), 1.0 / 60 + 1e-6);
        EXPECT_NEAR(alpha[3] - alpha[0], std::max(w1, w2), 1.0 / 60 + 1e-6);

        std::vector<std::string> clips;
        for (const json& e : d["events"])
            if (e["type"] == "sound.play" && e["source"] == "Sound/Fx") clips.push_back(e["clip"]);
        ASSERT_GE(clips.size(), 2u);
        EXPECT_EQ(clips[0], "sounds/pop.wav");
        EXPECT_EQ(clips.back(), "sounds/loop.wav");
    }
}

// ------------------------------------------------------------------ random placement

namespace {

json generateScene(int characters) {
    json s = zentest::PlayScene::uiRig();
    json list = json::array();
    for (int i = 0; i < characters; ++i) {
        std::string n = "Kid" + std::to_string(i);
        s["objects"].push_back(
            {{"name", n},
             {"tag", "Character"},
             {"position", {-9 + 2 * i, -3, 0}},
             {"components",
              {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 600}},
               {{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 650}},
               {{"type", "BoxCollider2D"}},
               {{"type", kCharacterClass}}}}});
        list.push_back(n);
    }
    s["objects"].push_back({{"name", "Window"},
                            {"position", {6, 2, 0}},
                            {"children", {{{"name", "Sill"}, {"position", {0, -0.5f, 0}}}}}});
    s["objects"].push_back(
        {{"name", "Spawner"},
         {"components",
          {{{"type", "GenerateCharacter"}, {"AllChar", list}, {"placeCharWhereNeeded", "Window/Sill"}}}}});
    return s;
}

int drawFor(uint64_t seed) {
    zen::Random::initState(seed);
    return zen::Random::range(0, 8);
}

}  // namespace

// One second in, the seed's draw among eight picks the character that moves to the sill: small,
// at the sill's very spot, drawn at order 3 on "Default", no longer draggable; nobody else moves.
// With fewer than eight in the list a draw past its end places nobody.
TEST_F(ScriptScene, GeneratedCharacterIsTheSeedsDrawAmongTheFirstEight) {
    // Two seeds that draw inside a list of five and one that draws past its end.
    std::vector<uint64_t> seeds, low, high;
    for (uint64_t s = 1; low.size() < 2 || high.empty(); ++s) (drawFor(s) < 5 ? low : high).push_back(s);
    seeds = {low[0], low[1], high[0]};
    for (int characters : {10, 5}) {
        for (uint64_t seed : seeds) {
            int r = drawFor(seed);
            json d = play(
                generateScene(characters),
                {{{"wait", 0.95}}, {{"snapshot", "before"}}, {{"wait", 0.1}}, {{"snapshot", "after"}}}, seed);
            const json& before = d["snapshots"][0];
            const json& after = d["snapshots"][1];
            for (int i = 0; i < characters; ++i) {
                std::string n = "Kid" + std::to_string(i);
                EXPECT_TRUE(object(before, n)["parent"].is_null());
                bool chosen = i == r;
                const json& k = object(after, chosen ? "Window/Sill/" + n : n);
                if (!chosen) {
                    EXPECT_TRUE(k["parent"].is_null()) << n << " seed " << seed;
                    EXPECT_EQ(k["sprites"][0]["order"], 600);
                    continue;
                }
                EXPECT_EQ(k["localPosition"], json({0, 0, 0}));
                EXPECT_EQ(k["localScale"], json({0.2, 0.2, 0.2}));
                EXPECT_EQ(k["sprites"][0]["order"], 3);
                EXPECT_EQ(k["sprites"][1]["order"], 53);
                EXPECT_EQ(k["sprites"][0]["sortingLayer"], "Default");
                EXPECT_EQ(component(k, kCharacterClass)["isAllowToDrag"], false);
            }
        }
    }
}

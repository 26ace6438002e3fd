// The Playground's slide as shipped: a child put at the foot of its chute is taken over for the
// ride, stays on screen all the way up, and is handed back at the foot, on the ground.
#include <gtest/gtest.h>

#include "engine/harness/Harness.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

struct PlaygroundSlide : zentest::PlayScene {
    PlaygroundSlide() : PlayScene(kShippedContent) {}
};

TEST_F(PlaygroundSlide, AChildOnThePlatformRidesAndIsHandedBack) {
    Runtime::get().buildList = {{"Playground", "scenes/playground.json"}};
    Project::installSceneLoader();
    json script = json::parse(R"({"start": "Playground", "screen": [1280, 720], "steps": [
      {"wait": 0.5},
      {"drag": {"from": [-14.2, -2.8], "to": [-8.5, -2.2], "seconds": 0.5}},
      {"wait": 1.0}, {"snapshot": "riding"},
      {"wait": 0.8}, {"snapshot": "top"},
      {"wait": 1.8}, {"snapshot": "done"}]})");
    ScriptResult r = HarnessFixture::run(script.dump());
    ASSERT_EQ(r.exitCode, 0) << r.error;
    json dump = json::parse(r.dump);
    auto ava = [&](int snap) -> json {
        for (const auto& o : dump["snapshots"][snap]["objects"])
            if (o["path"] == "Slide/P0/Ava") return o;
        ADD_FAILURE() << "Ava is not on the slide in snapshot " << snap;
        return json::object();
    };
    auto field = [](const json& o, const char* type, const char* name) {
        for (const auto& c : o["components"])
            if (c["type"] == type) return c[name];
        return json();
    };
    json riding = ava(0), top = ava(1), done = ava(2);
    EXPECT_FALSE(field(riding, "CharacterManager", "isAllowToDrag").get<bool>());
    EXPECT_GT(riding["position"][1].get<float>(), done["position"][1].get<float>() + 0.5f);  // up the ladder
    EXPECT_TRUE(field(done, "CharacterManager", "isAllowToDrag").get<bool>());
    EXPECT_EQ(field(done, "Animator", "state"), "idleAnimation");
    EXPECT_EQ(done["localPosition"][1], 0);  // back where it was put
    // The figure (about 3 units tall above its feet) stays below the top of the screen (5.4).
    EXPECT_LT(top["position"][1].get<float>() + 3.0f, 5.4f);
    EXPECT_LT(done["position"][1].get<float>(), -2.5f) << "the ride ends on the ground at the foot";
}

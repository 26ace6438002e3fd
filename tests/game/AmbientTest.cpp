// Ambient props: the clock's reading, the random movers fixed by the seed, and the small
// behaviours whose numbers the scenes rely on.
#include <gtest/gtest.h>

#include "tests/support/PlayScene.h"

using json = nlohmann::json;

// Each test adds its objects with scene(), plays timed steps with run() and checks the JSON that
// comes back: snapshots in script order, plus the events and log lines of the whole run.
struct Ambient : zentest::PlayScene {
    Ambient() : PlayScene(kPropsRoom) {}
};

TEST_F(Ambient, ThreeTicksLeaveTheNeedleAtMinusThirty) {
    scene(json::parse(
        R"([{"name": "Clock", "components": [{"type": "ClockOcunter", "CLockNeedle": "Clock/Needle"}],
                           "children": [{"name": "Needle"}]}])"));
    json tick = {{"call", "Clock"}, {"component", "ClockOcunter"}, {"method", "ClockTikTik"}};
    // Each tick gets 0.6 s before the next one, so the needle is read after it has settled.
    json d =
        run({tick, {{"wait", 0.6}}, tick, {{"wait", 0.6}}, tick, {{"wait", 0.6}}, {{"snapshot", "3 ticks"}}});
    const auto& s = d["snapshots"][0];
    EXPECT_EQ(component(s, "Clock", "ClockOcunter")["Amount"], -30);
    float z = (*findObject(s, "Clock/Needle"))["rotation"][2].get<float>();
    // The angle may be reported as -30 or as 330. Adding 360 before the remainder brings both to
    // 330: -30 + 360 = 330, and 330 + 360 = 690, which leaves 330.
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 330, 1e-3);
}

// Seeds 5, 5 and 6 play the same script. Equal seeds must agree on the bee, balloon, butterfly and
// lamp; the bee alone is also required to differ under seed 6.
TEST_F(Ambient, RandomMoversFollowTheSeed) {
    json movers = json::parse(R"([
      {"name": "Bee", "position": [2, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "pictures/box.svg"}, {"type": "BoxCollider2D"}, {"type": "BumbleBee"}]},
      {"name": "Meadow", "position": [1, 0, 0], "scale": [0.01, 0.01, 1], "children": [
        {"name": "Butterfly", "components": [{"type": "ButerFlyMovement"}]}]},
      {"name": "Balloon", "components": [{"type": "BallonRandomRotation"}]},
      {"name": "Lamp", "components": [{"type": "SpriteRenderer", "sprite": "pictures/box.svg"}, {"type": "BlinkEffect"}]}])");
    // Every run has its own SetUp and TearDown, so the second run with seed 5 starts from the same
    // state as the first and nothing carries over.
    auto runWith = [&](uint64_t seed) {
        SetUp();
        scene(movers);
        // The press comes at 0.1 s, so the snapshots fall about 2.5 s, 10.1 s and 30.1 s after it:
        // in flight, just after the 10 s flight, and long after.
        json d = run({{{"wait", 0.1}},
                      {{"press", "Bee"}},
                      {{"wait", 2.5}},
                      {{"snapshot", "flying"}},
                      {{"wait", 7.6}},
                      {{"snapshot", "home"}},
                      {{"wait", 20}},
                      {{"snapshot", "later"}}},
                     seed);
        TearDown();
        return d;
    };
    json a = runWith(5), b = runWith(5), c = runWith(6);
    auto at = [](const json& d, int snap, const std::string& path, const char* key) {
        return (*findObject(d["snapshots"][snap], path))[key];
    };
    EXPECT_EQ(at(a, 0, "Bee", "position"), at(b, 0, "Bee", "position"));
    EXPECT_NE(at(a, 0, "Bee", "position"), at(c, 0, "Bee", "position"));
    EXPECT_EQ(at(a, 0, "Balloon", "rotation"), at(b, 0, "Balloon", "rotation"));
    EXPECT_EQ(component(a["snapshots"][2], "Meadow/Butterfly", "ButerFlyMovement"),
              component(b["snapshots"][2], "Meadow/Butterfly", "ButerFlyMovement"));
    EXPECT_EQ(at(a, 0, "Lamp", "sprites"), at(b, 0, "Lamp", "sprites"));

    // The bee cannot be pressed while it flies; it is home and pressable again after 10 s.
    EXPECT_FALSE(component(a["snapshots"][0], "Bee", "BoxCollider2D")["enabled"].get<bool>());
    EXPECT_TRUE(component(a["snapshots"][1], "Bee", "BoxCollider2D")["enabled"].get<bool>());
    EXPECT_NEAR(at(a, 1, "Bee", "position")[0].get<float>(), 2, 1e-4);

    // The butterfly reaches its target in its parent's space, which is not where it is in the world.
    json target = component(a["snapshots"][2], "Meadow/Butterfly", "ButerFlyMovement")["Tempostion"];
    // These bounds are in Meadow's local units. With its scale of 0.01 and x of 1, a local x of 97
    // is 1.97 in the world and 376 is 4.76, so comparing with the world position would fail.
    float tx = target[0], ty = target[1];
    EXPECT_GE(tx, 97);
    EXPECT_LE(tx, 376);
    EXPECT_GE(ty, -240);
    EXPECT_LE(ty, -121);
    EXPECT_EQ(at(a, 2, "Meadow/Butterfly", "localPosition"), target);
    EXPECT_NE(at(a, 2, "Meadow/Butterfly", "position"), target);
}

TEST_F(Ambient, SmallBehavioursKeepTheirNumbers) {
    // Bare has a BlinkEffect but no SpriteRenderer. Nothing is asserted about it: the run only has
    // to get past it.
    scene(json::parse(R"([
      {"name": "Cloud", "position": [-4.9, 3, 0], "components": [{"type": "MoveToRandomPosition"}]},
      {"name": "Bare", "components": [{"type": "BlinkEffect"}]},
      {"name": "Cone", "components": [{"type": "CheckingGotChildOrNot", "IceCreamBtn": "Sprinkles"}]},
      {"name": "Sprinkles", "components": [{"type": "ParticleSystem", "playOnAwake": false}]},
      {"name": "Cricket", "components": [{"type": "AudioSource", "clip": "sounds/pop.wav", "playOnAwake": false},
        {"type": "SoundLopDelay"}]},
      {"name": "Fish", "components": [{"type": "SpriteRenderer", "sprite": "pictures/box.svg"}, {"type": "LoopRotation"}]}])"));
    json d = run({{{"call", "Fish"}, {"component", "LoopRotation"}, {"method", "cChes"}},
                  {{"snapshot", "one call"}},
                  {{"call", "Fish"}, {"component", "LoopRotation"}, {"method", "cChes"}},
                  {{"wait", 24.98}},
                  {{"snapshot", "25 s"}}});
    const auto& s = d["snapshots"];
    // Each cChes call turns the sprite over, so the first leaves it flipped and the second puts it
    // back.
    EXPECT_TRUE((*findObject(s[0], "Fish"))["sprites"][0]["flipX"].get<bool>());
    EXPECT_FALSE((*findObject(s[1], "Fish"))["sprites"][0]["flipX"].get<bool>());
    EXPECT_NEAR((*findObject(s[1], "Cloud"))["position"][0].get<float>(), 5.1f, 0.05f);  // half way to 15.1
    EXPECT_NEAR(logTime(d, "0"), 0, 1.5 / 60);  // the cone's child count, once at start
    EXPECT_EQ(logTexts(d, {"0"}).size(), 1u);
    int plays = 0;
    for (const auto& e : d["events"])
        if (e["type"] == "sound.play" && e["source"] == "Cricket") {
            ++plays;
            // Plays must fall on multiples of 5 s, give or take two frames. The added 0.1 keeps a
            // play just before a multiple from wrapping round: 4.99 becomes 5.09 and leaves 0.09,
            // where the bare remainder would be 4.99.
            EXPECT_NEAR(std::fmod(e["time"].get<double>() + 0.1, 5.0), 0.1, 2.0 / 60) << e["time"];
        }
    EXPECT_EQ(plays, 5);
}

// Tethered toys (their drop routine, the glide back, the cord that follows them) and pick-up
// effects (tilt, sparkles, loop, picture swap), end to end through the automation harness.
#include <cmath>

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

namespace {

// The default order of 500 puts toys above the cord (400) and the drop areas (20) of these scenes.
json sprite(const char* pic = "pictures/box.svg", int order = 500) {
    return {{"type", "SpriteRenderer"}, {"sprite", pic}, {"sortingOrder", order}};
}

json areaObject(const std::string& name, std::vector<float> at, int points, bool enabled,
                json extraChildren = json::array()) {
    json children = json::array();
    // Points sit 1.2 units apart, starting 0.6 left of the area's centre. For "Shelf" at x = 4
    // that gives 3.4 and 4.6, which is where the 3.4 expected for a drop on the free point comes
    // from. With points at 0 the area gets no point children at all.
    for (int i = 0; i < points; ++i)
        children.push_back({{"name", "P" + std::to_string(i)}, {"position", {-0.6f + 1.2f * i, 0, 0}}});
    for (auto& c : extraChildren) children.push_back(c);
    return {{"name", name},
            {"position", {at[0], at[1], 0}},
            {"components",
             {sprite("pictures/box.svg", 20),
              {{"type", "BoxCollider2D"}, {"size", {3, 2}}},
              {{"type", "PlacingObjectData"}, {"enabled", enabled}, {"isAutoGet", true}}}},
            {"children", children}};
}

// A balloon at (-6, 0) on a five-point cord from an anchor at (-6, 3). Areas: "Shelf" with two
// free points, "Off" switched off and without points, "Full" whose one point holds a block.
json tetherScene() {
    json s = zentest::PlayScene::uiRig();
    s["templates"]["Cord"] = {
        {"name", "Cord"},
        {"components",
         {{{"type", "LineRenderer"}, {"sortingOrder", 400}},
          {{"type", "ThreadRenderer"},
           {"arrayOfThreadPoints", {"Cord/A", "Cord/B", "Cord/C", "Cord/D", "Cord/E"}}}}},
        {"children",
         {{{"name", "A"}},
          {{"name", "B"}, {"position", {-6, 2, 0}}},
          {{"name", "C"}, {"position", {-6, 1.5f, 0}}},
          {{"name", "D"}, {"position", {-6, 1, 0}}},
          {{"name", "E"}}}}};
    // A reference into s, so each push_back below extends the scene that is returned.
    auto& o = s["objects"];
    o.push_back({{"name", "Anchor"}, {"position", {-6, 3, 0}}});
    o.push_back(areaObject("Shelf", {4, 1}, 2, true));
    o.push_back(areaObject("Off", {4, -2}, 0, false));
    json block = {{"name", "Block"}, {"components", {sprite()}}};
    o.push_back(areaObject("Full", {-1, 1}, 1, true));
    // Hangs the block under P0 of the area pushed last, so this line has to follow the push of
    // "Full" directly. It is the child that makes the point count as taken.
    o.back()["children"][0]["children"] = {block};
    // The toy names its areas, anchor and cord end by path, so renaming an object here means
    // changing these strings too. The knot hangs 0.5 below the toy, so the cord's end starts at
    // (-6, -0.5).
    o.push_back({{"name", "Balloon"},
                 {"position", {-6, 0, 0}},
                 {"components",
                  {sprite(),
                   {{"type", "BoxCollider2D"}},
                   {{"type", "AttacherObjects"},
                    {"arrayOfAreasToCollideWith", {"Shelf", "Off", "Full"}},
                    {"startingStaticPoint", "Anchor"},
                    {"endingMovingPoint", "Balloon/Knot"},
                    {"ThreadPrefab", "#Cord"},
                    {"threadMaterial", "pictures/cord.svg"},
                    {"threadColor", "#e63946"},
                    {"threadWidth", 0.08}}}},
                 {"children", {{{"name", "Knot"}, {"position", {0, -0.5f, 0}}}}}});
    return s;
}

json dragStep(std::vector<float> from, std::vector<float> to, float seconds = 0.3f) {
    return {{"drag", {{"from", from}, {"to", to}, {"seconds", seconds}}}};
}

}  // namespace

// Plays one drag per case from the toy's home and looks at the scene once, 0.5 s after the drag,
// when both a landing and a glide back have to be finished.
TEST_F(ScriptScene, TetheredToyLandsOnlyInAnAreaRightUnderItAndOtherwiseGlidesBack) {
    struct Case {
        const char* what;
        std::vector<float> to;
        // The path holds the parents as well, so looking the toy up under it already checks where
        // it was attached. A null parent stands for the scene root.
        const char* path;  // where it ends up
        const char* parent;
        float x, y;
    } cases[] = {
        {"free point", {3.5f, 1.2f}, "Shelf/P0/Balloon", "Shelf/P0", 3.4f, 1},
        {"switched-off area without points: stays where dropped",
         {4.2f, -1.8f},
         "Off/Balloon",
         "Off",
         4.2f,
         -1.8f},
        {"every point taken", {-1, 1}, "Balloon", nullptr, -6, 0},
        {"the floor is no place for it", {0, -4}, "Balloon", nullptr, -6, 0},
        {"nothing under it", {0, 3}, "Balloon", nullptr, -6, 0},
    };
    for (const Case& c : cases) {
        // The scene is built anew for each case, so a toy that landed in one case cannot occupy a
        // point in the next.
        json d = play(tetherScene(),
                      {{{"wait", 0.1}}, dragStep({-6, 0}, c.to), {{"wait", 0.5}}, {{"snapshot", "rest"}}});
        ASSERT_TRUE(d.contains("snapshots")) << c.what;
        const json& b = object(d["snapshots"][0], c.path);
        ASSERT_TRUE(b.contains("position")) << c.what;
        if (c.parent)
            EXPECT_EQ(b["parent"], c.parent) << c.what;
        else
            EXPECT_TRUE(b["parent"].is_null()) << c.what;
        EXPECT_NEAR(x(b), c.x, 1e-3) << c.what;
        EXPECT_NEAR(y(b), c.y, 1e-3) << c.what;
        EXPECT_EQ(b["sprites"][0]["sortingLayer"], "Default") << c.what;
        // The message is expected in three of the five cases: the two that find a new parent, and
        // the full area at x = -1, where the toy was inside an area but found no free point. Only
        // that case drops at x = -1, so the x value is enough to pick it out.
        EXPECT_EQ(logged(d, "Object is dragged inside an area"), c.parent != nullptr || c.to[0] == -1)
            << c.what;
    }
}

// Takes a snapshot after each move and each glide frame, and compares the cord with the knot
// inside the same snapshot, so a cord that trails the toy by one frame fails.
TEST_F(ScriptScene, CordStartsAtItsAnchorAndItsEndFollowsTheToyEveryFrame) {
    json steps = {{{"wait", 0.1}}, {{"touch", "down"}, {"world", {-6, 0}}}};
    for (int i = 1; i <= 6; ++i) {
        // The moves run from (-5, -0.3) to (0, -1.8), so the toy changes both coordinates each
        // time.
        steps.push_back({{"touch", "move"}, {"world", {-6 + i, -0.3f * i}}});
        steps.push_back({{"snapshot", "drag"}});
    }
    // No area covers this place: "Full" reaches down to y = 0 and "Off" begins at x = 2.5. The toy
    // therefore has to glide home, which the steps below record.
    steps.push_back({{"touch", "up"}, {"world", {0, -1.8f}}});
    for (int i = 0; i < 20; ++i) {  // through the release delay and the whole glide back
        steps.push_back({{"wait", 1.0 / 60}});
        steps.push_back({{"snapshot", "glide"}});
    }
    json d = play(tetherScene(), steps);
    // Six drag snapshots plus twenty glide snapshots.
    ASSERT_EQ(d["snapshots"].size(), 26u);
    float lastX = 0;
    for (const json& s : d["snapshots"]) {
        const json& knot = object(s, "Balloon/Knot");
        const json& cord = component(object(s, "Cord"), "LineRenderer");
        ASSERT_EQ(cord["positions"].size(), 5u);
        // The template gives point A no position of its own, so (-6, 3) can only come from the
        // anchor. Point C keeps the place written in the template, which shows that the inner
        // points are not moved along with the toy.
        EXPECT_EQ(cord["positions"][0], json({-6, 3, 0})) << "time " << s["time"];
        EXPECT_EQ(cord["positions"][2], json({-6, 1.5, 0}));
        // Compared exactly and not within a tolerance, because the end point has to be the knot's
        // own position in that frame.
        EXPECT_EQ(cord["positions"][4], knot["position"]) << "time " << s["time"];
        // Overwritten in each pass, so after the loop it holds the knot's x from the last glide
        // frame.
        lastX = x(knot);
    }
    EXPECT_NEAR(lastX, -6, 1e-3);  // back home, cord and all
    const json& line = component(object(d["snapshots"][0], "Cord"), "LineRenderer");
    EXPECT_EQ(line["texture"], "pictures/cord.svg");
    EXPECT_NEAR(line["startWidth"].get<float>(), 0.08f, 1e-6);
    // The red part of the second colour key against the first byte of #e63946: 0xe6 is 230, and
    // 230 / 255 is about 0.902.
    EXPECT_NEAR(line["colorGradient"]["colorKeys"][1][0].get<float>(), 0xe6 / 255.0f, 1e-3);
}

// ------------------------------------------------------------------ pick-up effects

namespace {

// A toy at (0, 0) that tilts to 30 degrees, sparkles, loops a sound and lights up while held.
json effectScene() {
    // The toy rests at -10 degrees and not at 0, so going back to its own angle can be told apart
    // from merely being set upright. The particles do not play on awake, so any sparkle seen comes
    // from the pick-up.
    json s = zentest::PlayScene::uiRig();
    s["objects"].push_back(
        {{"name", "Torch"},
         {"rotation", {0, 0, -10}},
         {"components",
          {sprite(),
           {{"type", "BoxCollider2D"}},
           {{"type", "Interactable"}},
           {{"type", "InteractableEventHandler"},
            {"rotationAngle", 30},
            {"grainPS", "Torch/Sparkles"},
            {"soundToPlay", "sounds/loop.wav"},
            {"Spritereplacer", "pictures/box_lit.svg"}}}},
         {"children",
          {{{"name", "Sparkles"},
            {"components",
             {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"sprite", "pictures/box.svg"}}}}}}}});
    return s;
}

// Folds angles above 180 into the negative range, so a toy reported at 350 degrees reads as -10
// and can be compared with its resting angle. An angle of 30 stays as it is.
float angle(const json& o) {
    float z = o["rotation"][2].get<float>();
    return z > 180 ? z - 360 : z;
}

}  // namespace

// The snapshots fall 0.25 s into the 0.5 s pick-up turn, after that turn has ended (0.55 s), and
// 0.3 s after the release, when the 0.2 s turn back is over.
TEST_F(ScriptScene, HeldToyTiltsSparklesLoopsAndLightsUpUntilReleased) {
    json d = play(effectScene(), {{{"wait", 0.1}},
                                  {{"touch", "down"}, {"world", {0, 0}}},
                                  {{"wait", 0.25}},
                                  {{"snapshot", "turning"}},
                                  {{"wait", 0.3}},
                                  {{"snapshot", "held"}},
                                  {{"touch", "up"}, {"world", {0, 0}}},
                                  {{"wait", 0.3}},
                                  {{"snapshot", "released"}}});
    const json& turning = object(d["snapshots"][0], "Torch");
    // Strictly between the two end angles, so a toy that jumps straight to its tilt fails here.
    EXPECT_GT(angle(turning), -10);
    EXPECT_LT(angle(turning), 30);
    const json& held = object(d["snapshots"][1], "Torch");
    EXPECT_NEAR(angle(held), 30, 1e-3);
    EXPECT_EQ(held["sprites"][0]["sprite"], "pictures/box_lit.svg");
    EXPECT_EQ(component(object(d["snapshots"][1], "Torch/Sparkles"), "ParticleSystem")["isEmitting"], true);
    const json& rel = object(d["snapshots"][2], "Torch");
    EXPECT_NEAR(angle(rel), -10, 1e-3);
    EXPECT_EQ(rel["sprites"][0]["sprite"], "pictures/box.svg");
    EXPECT_EQ(component(object(d["snapshots"][2], "Torch/Sparkles"), "ParticleSystem")["isEmitting"], false);

    // Counted over the events of the whole run, because a loop that was restarted while held would
    // look the same in the snapshots.
    int plays = 0, stops = 0;
    for (const json& e : d["events"]) {
        if (e["type"] == "sound.play" && e["source"] == "Sound/Loop" && e["clip"] == "sounds/loop.wav")
            ++plays;
        if (e["type"] == "sound.stop" && e["source"] == "Sound/Loop") ++stops;
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(stops, 1);
}

// A pick-up turn (0.5 s) still running when the release turn (0.2 s) ends must not finish the
// tilt afterwards: however short the hold, the toy comes back to its own angle and stays there.
TEST_F(ScriptScene, QuickPickUpAndReleaseNeverLeavesTheToyTilted) {
    // Each hold is shorter than the pick-up turn. After 0.1 s that turn has 0.4 s left, more than
    // the release turn needs; after 0.45 s only 0.05 s is left, so it would end first. The final
    // wait of 1 s outlasts both turns, so a late tilt would show.
    for (double hold : {1.0 / 60, 0.1, 0.3, 0.45}) {
        json d = play(effectScene(), {{{"wait", 0.1}},
                                      {{"touch", "down"}, {"world", {0, 0}}},
                                      {{"wait", hold}},
                                      {{"touch", "up"}, {"world", {0, 0}}},
                                      {{"wait", 1}},
                                      {{"snapshot", "after"}}});
        EXPECT_NEAR(angle(object(d["snapshots"][0], "Torch")), -10, 1e-3) << "held " << hold << " s";
    }
}

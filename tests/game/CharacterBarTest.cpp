// The character bar end to end: closing at start, opening and closing with their timings and
// scales, scrolling between the limits, making room along the row, taking characters in, and
// tethered toys inside the bar.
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

json box(const std::string& name, std::vector<float> at, int order, json more = json::array()) {
    json comps = {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", order}}};
    for (auto& c : more) comps.push_back(c);
    return {{"name", name}, {"position", {at[0], at[1], 0}}, {"components", comps}};
}

// A one-unit character: body sprite, a collider, an animator whose first clip is "Rest", a left
// hand with a holding point that takes toys (an area on the hand), and a right hand.
json character(const std::string& name, std::vector<float> at, bool inBar, const std::string& path) {
    json c = box(name, at, 600,
                 {{{"type", "BoxCollider2D"}},
                  {{"type", "Animator"}, {"controller", "anim/toy.controller.json"}},
                  {{"type", "CharacterManager"},
                   {"isInCharacterBar", inBar},
                   {"arrayOfHands", {path + "/LeftHand", path + "/RightHand"}}}});
    c["tag"] = "Character";
    c["children"] = {{{"name", "LeftHand"},
                      {"position", {-0.4, 0, 0}},
                      {"components",
                       {{{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}},
                        {{"type", "PlacingObjectData"}, {"arrayOfPoints", {path + "/LeftHand/Hold"}}}}},
                      {"children", {{{"name", "Hold"}}}}},
                     {{"name", "RightHand"}, {"position", {0.4, 0, 0}}, {"children", {{{"name", "Hold"}}}}}};
    return c;
}

const char* kPoint = "Cam/Bar/P";  // standing points Cam/Bar/P0 .. P4, two units apart

// A 30 x 2 strip riding with the camera, five standing points at x = -4 .. 4; characters A, B, C
// on points 0, 1, 2; a floor strip high enough to leave room to drop between it and the bar.
json barScene(json barFields = json::object(), json extraBar = json::array()) {
    json s = zentest::PlayScene::uiRig();
    auto& o = s["objects"];
    o[4]["position"] = {0, -2.75, 0};  // Ground
    o[4]["components"][0]["size"] = {40, 0.5};
    json points = json::array();
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 5; ++i) {
        json p = {{"name", "P" + std::to_string(i)}, {"position", {-4 + 2 * i, 0, 0}}};
        if (i < 3)
            p["children"] = {character(names[i], {0, 0}, true, kPoint + std::to_string(i) + "/" + names[i])};
        points.push_back(p);
    }
    for (auto& e : extraBar) points.push_back(e);
    json bar = {
        {"type", "CharacterBarController"},
        {"arrayOfStandingPoints", {"Cam/Bar/P0", "Cam/Bar/P1", "Cam/Bar/P2", "Cam/Bar/P3", "Cam/Bar/P4"}},
        {"characterPanelTransform", "UI/BarButton"}};
    for (auto& [k, v] : barFields.items()) bar[k] = v;
    o[0]["children"] = {
        {{"name", "Bar"},
         {"position", {0, -7, 10}},
         {"components", {{{"type", "SpriteRenderer"}, {"sprite", "pictures/strip.svg"}}, bar}},
         {"children", points}}};
    json button = {{"name", "BarButton"},
                   {"components", json::array({{{"type", "UIRect"}, {"sizeDelta", {100, 100}}},
                                               {{"type", "UIImage"}},
                                               {{"type", "UIButton"}}})}};
    o.push_back(
        {{"name", "UI"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", {button}}});
    return s;
}

std::string at(const char* path) {
    return std::string(kPoint) + path;
}
float num(const json& v) {
    return v.get<float>();
}
const json& barOf(const json& snap) {
    return zentest::component(zentest::object(snap, "Cam/Bar"), "CharacterBarController");
}

}  // namespace

// Closed at start: tiny, not draggable, the strip hidden once 0.8 s have passed. The button opens
// it in 0.8 s (characters grow to the up factor and lose their hands, the strip rises by its
// height while the view sinks as much, the button takes no clicks meanwhile), then the
// characters can be dragged; closing reverses it all.
TEST_F(ScriptScene, BarOpensAndClosesWithItsTimingsAndScales) {
    struct Case {
        json fields;
        float up, down;
    } cases[] = {{json::object(), 0.7f, 0.1f},
                 {{{"CharacterScalingUpFactor", 0.9}, {"CharacterScalingDownFactor", 0.25}}, 0.9f, 0.25f}};
    for (const Case& c : cases) {
        json d = play(barScene(c.fields), {{{"wait", 0.4}},
                                           {{"snapshot", "closing"}},
                                           {{"wait", 0.5}},
                                           {{"snapshot", "closed"}},
                                           {{"click", "UI/BarButton"}},
                                           {{"wait", 0.35}},
                                           {{"snapshot", "opening"}},
                                           {{"wait", 0.5}},
                                           {{"snapshot", "open"}},
                                           {{"click", "UI/BarButton"}},
                                           {{"wait", 0.9}},
                                           {{"snapshot", "closed again"}}});
        ASSERT_EQ(d["snapshots"].size(), 5u);
        const json &closing = d["snapshots"][0], &closed = d["snapshots"][1], &opening = d["snapshots"][2],
                   &open = d["snapshots"][3], &again = d["snapshots"][4];
        EXPECT_TRUE(object(closing, "Cam/Bar")["activeSelf"]);
        EXPECT_FALSE(object(closed, "Cam/Bar")["activeSelf"]);
        for (const char* who : {"0/A", "1/B", "2/C"}) {
            for (const json* s : {&closed, &again}) {
                const json& ch = object(*s, at(who));
                EXPECT_NEAR(num(ch["localScale"][0]), c.down, 1e-4) << who;
                EXPECT_EQ(component(ch, "CharacterManager")["isAllowToDrag"], false);
            }
            const json& mid = object(opening, at(who));
            EXPECT_GT(num(mid["localScale"][0]), c.down);
            EXPECT_LT(num(mid["localScale"][0]), c.up);
            EXPECT_EQ(component(mid, "CharacterManager")["isAllowToDrag"], false);
            EXPECT_FALSE(object(opening, at(who) + "/LeftHand")["activeSelf"]);
            EXPECT_FALSE(object(opening, at(who) + "/RightHand")["activeSelf"]);
            const json& up = object(open, at(who));
            EXPECT_NEAR(num(up["localScale"][0]), c.up, 1e-4);
            EXPECT_NEAR(num(up["localScale"][2]), c.up, 1e-4);
            EXPECT_EQ(component(up, "CharacterManager")["isAllowToDrag"], true);
            EXPECT_EQ(up["sprites"][0]["sortingLayer"], "Character_Layer");
        }
        // The strip's top edge sits half the background's height below the view's centre.
        EXPECT_NEAR(y(object(closed, "Cam/Bar")), -6, 1e-4);
        EXPECT_NEAR(y(object(closed, "Cam")), 0, 1e-4);
        EXPECT_NEAR(num(object(open, "Cam/Bar")["localPosition"][1]), -4, 1e-4);
        EXPECT_NEAR(y(object(open, "Cam")), -2, 1e-4);
        EXPECT_NEAR(y(object(open, "Cam/Bar")), -6, 1e-4);
        EXPECT_EQ(component(object(opening, "UI/BarButton"), "UIButton")["interactable"], false);
        EXPECT_EQ(barOf(opening)["isCharacterPanelOpen"], false);
        EXPECT_EQ(barOf(open)["isCharacterPanelOpen"], true);
        EXPECT_EQ(component(object(open, "UI/BarButton"), "UIButton")["interactable"], true);
        EXPECT_NEAR(y(object(again, "Cam")), 0, 1e-4);
        EXPECT_FALSE(object(again, "Cam/Bar")["activeSelf"]);
        EXPECT_EQ(barOf(again)["isCharacterPanelOpen"], false);
    }
}

namespace {
json openSteps() {
    return {{{"wait", 0.9}}, {{"click", "UI/BarButton"}}, {{"wait", 0.9}}};
}
json concat(json a, const json& b) {
    for (auto& s : b) a.push_back(s);
    return a;
}
}  // namespace

// A finger on the empty strip drags it sideways by as much as it moves, never past the limits
// (half the strip minus half the view either side: 15 - 8.89 with a 1920 x 1080 screen).
TEST_F(ScriptScene, StripScrollsWithTheFingerBetweenItsLimits) {
    const float limit = 15 - 5 * 1920.0f / 1080;
    // The finger stays on the strip (it moves with the strip), starting on its empty part.
    struct Case {
        float from, dx, expect;
    } cases[] = {{6, -2, -2}, {-6, 3, 3}, {6, -20, -limit}, {-6, 20, limit}};
    for (const Case& c : cases) {
        json d =
            play(barScene(), concat(openSteps(), {{{"touch", "down"}, {"world", {c.from, -6}}},
                                                  {{"touch", "move"}, {"world", {c.from + c.dx / 2, -6}}},
                                                  {{"touch", "move"}, {"world", {c.from + c.dx, -6}}},
                                                  {{"snapshot", "scrolled"}},
                                                  {{"touch", "up"}, {"world", {c.from + c.dx, -6}}}}));
        const json& s = d["snapshots"][0];
        EXPECT_NEAR(num(object(s, "Cam/Bar")["localPosition"][0]), c.expect, 1e-3) << c.dx;
        EXPECT_NEAR(x(object(s, "Cam")), 0, 1e-4) << "the world does not scroll under the strip";
    }
}

// Room-making and take-in of a character picked from the strip: A leaves point 0 and is held by
// point 2; C moves to point 1, then B to point 0, each gliding to the point's centre; A let go
// there lands on point 2 as a bar character, and no drop routine runs for it.
TEST_F(ScriptScene, CharacterDraggedAlongTheStripMakesRoomAndIsTakenIn) {
    json steps = concat(openSteps(), {{{"touch", "down"}, {"world", {-4, -6}}}});
    for (int i = 1; i <= 8; ++i) steps.push_back({{"touch", "move"}, {"world", {-4 + 0.5 * i, -6.2}}});
    steps = concat(steps, {{{"snapshot", "held"}},
                           {{"touch", "up"}, {"world", {0, -6.2}}},
                           {{"wait", 0.3}},
                           {{"snapshot", "taken in"}}});
    json d = play(barScene(), steps);
    const json &held = d["snapshots"][0], &in = d["snapshots"][1];
    EXPECT_EQ(object(held, "A")["sprites"][0]["sortingLayer"], "Drag_Layer");
    object(held, at("0/B"));
    object(held, at("1/C"));
    const json& a = object(in, at("2/A"));
    EXPECT_EQ(a["localPosition"], json({0, 0, 0}));
    EXPECT_EQ(a["localScale"], json({0.7, 0.7, 1}));
    EXPECT_EQ(a["sprites"][0]["sortingLayer"], "Character_Layer");
    EXPECT_EQ(component(a, "Animator")["state"], "Rest");
    EXPECT_FALSE(object(in, at("2/A/LeftHand"))["activeSelf"]);
    for (const char* who : {"0/B", "1/C"})
        EXPECT_NEAR(num(object(in, at(who))["localPosition"][0]), 0, 1e-4) << who;
    EXPECT_FALSE(logged(d, "Object is dragged inside an area"));
    EXPECT_FALSE(logged(d, "Resetting the Character Position."));
    EXPECT_EQ(component(object(in, "Cam"), "CameraController")["onTouchMove"], false);
}

// A character carried in from the floor holding a toy: nobody steps aside, it goes to the
// nearest free point, and the toy in its hand goes back to where the toy started.
TEST_F(ScriptScene, CharacterFromTheSceneIsTakenInWithoutMakingRoomAndDropsWhatItHolds) {
    json s = barScene();
    s["objects"].push_back(character("F", {-4, -2.5}, false, "F"));
    s["objects"].push_back(box("Toy", {5, -2.5}, 550,
                               {{{"type", "BoxCollider2D"}, {"size", {0.3, 0.3}}},
                                {{"type", "Interactable"}, {"arrayOfAreasToCollideWith", {"F/LeftHand"}}}}));
    json steps = {{{"wait", 0.9}},
                  {{"drag", {{"from", {5, -2.5}}, {"to", {-4.4, -2.5}}, {"seconds", 0.3}}}},
                  {{"wait", 0.4}},
                  {{"snapshot", "holding"}},
                  {{"click", "UI/BarButton"}},
                  {{"wait", 0.9}},
                  {{"drag", {{"from", {-3.9, -2.4}}, {"to", {-1.9, -6}}, {"seconds", 0.3}}}},
                  {{"wait", 0.3}},
                  {{"snapshot", "in the bar"}}};
    json d = play(s, steps);
    object(d["snapshots"][0], "F/LeftHand/Hold/Toy");
    const json& in = d["snapshots"][1];
    for (const char* who : {"0/A", "1/B", "2/C"})
        EXPECT_NEAR(num(object(in, at(who))["localPosition"][0]), 0, 1e-4);
    const json& f = object(in, at("3/F"));
    EXPECT_EQ(f["localScale"], json({0.7, 0.7, 1}));
    EXPECT_FALSE(object(in, at("3/F/LeftHand"))["activeSelf"]);
    const json& toy = object(in, "Toy");
    EXPECT_TRUE(toy["parent"].is_null());
    EXPECT_NEAR(x(toy), 5, 1e-4);
    EXPECT_NEAR(y(toy), -2.5, 1e-4);
}

// A dragged toy that is not a character over the open strip: nothing moves, the strip does not
// scroll, and the toy gets its ordinary drop.
TEST_F(ScriptScene, NonCharacterOverTheStripMovesNothing) {
    json s = barScene();
    s["objects"].push_back(
        box("Toy", {5, -2.5}, 550, {{{"type", "BoxCollider2D"}}, {{"type", "Interactable"}}}));
    json d =
        play(s, concat(openSteps(), {{{"drag", {{"from", {5, -2.5}}, {"to", {-2.2, -6}}, {"seconds", 0.3}}}},
                                     {{"wait", 0.3}},
                                     {{"snapshot", "after"}}}));
    const json& a = d["snapshots"][0];
    for (const char* who : {"0/A", "1/B", "2/C"}) object(a, at(who));
    EXPECT_NEAR(num(object(a, "Cam/Bar")["localPosition"][0]), 0, 1e-6);
    const json& toy = object(a, "Toy");
    EXPECT_TRUE(toy["parent"].is_null());
    EXPECT_NEAR(x(toy), 5, 1e-4) << "nothing to land on: it is reset to its start";
}

// A tethered toy inside the bar: the bar's close at start runs before the toy's own start and
// leaves it where it is; each close puts it back; its one cord is reused at every reopening and
// keeps following it.
TEST_F(ScriptScene, TetheredToyInTheBarKeepsOneCordAcrossReopenings) {
    json kite = box("Kite", {8, 0.3}, 500,
                    {{{"type", "BoxCollider2D"}},
                     {{"type", "AttacherObjects"},
                      {"startingStaticPoint", "Cam/Bar/Peg"},
                      {"endingMovingPoint", "Cam/Bar/Kite"},
                      {"ThreadPrefab", "#Cord"},
                      {"threadColor", "#222222"},
                      {"threadWidth", 0.05}}});
    json hider = {{"type", "makeLineRendererAsChild"},
                  {"needToSetActiveFall", "Cam/Bar"},
                  {"muftiQlander", "Cam/Bar/Kite"}};
    json peg = {{"name", "Peg"}, {"position", {6, 0.5, 0}}};
    json hiderObject = {{"name", "Hider"}, {"components", json::array({hider})}};
    json s = barScene(json::object(), json::array({peg, kite, hiderObject}));
    json cordPoints = json::array({json{{"name", "S"}}, json{{"name", "E"}}});
    json line = {{"type", "LineRenderer"}};
    json thread = {{"type", "ThreadRenderer"}, {"arrayOfThreadPoints", {"Cord/S", "Cord/E"}}};
    s["templates"]["Cord"] = {
        {"name", "Cord"}, {"components", json::array({line, thread})}, {"children", cordPoints}};
    json steps = {{{"wait", 0.9}}, {{"snapshot", "closed"}}};
    steps = concat(steps, {{{"click", "UI/BarButton"}},
                           {{"wait", 0.9}},
                           {{"drag", {{"from", {8, -5.7}}, {"to", {3, -3}}, {"seconds", 0.2}}}},
                           {{"wait", 0.5}},
                           {{"snapshot", "back after a drop"}},
                           {{"click", "UI/BarButton"}},
                           {{"wait", 0.9}},
                           {{"click", "UI/BarButton"}},
                           {{"wait", 0.9}},
                           {{"snapshot", "reopened"}}});
    json d = play(s, steps);
    ASSERT_EQ(d["snapshots"].size(), 3u);
    const json& closed = d["snapshots"][0];
    EXPECT_EQ(object(closed, "Cam/Bar/Kite")["localPosition"], json({8, 0.3, 0}));
    for (const json& snap : d["snapshots"]) {
        int cords = 0;
        for (const json& o : snap["objects"]) cords += o["name"] == "Cord";
        EXPECT_EQ(cords, 1) << snap["label"];
        const json& kite = object(snap, "Cam/Bar/Kite");
        const json& line = component(object(snap, "Cam/Bar/Cord"), "LineRenderer");
        EXPECT_EQ(line["positions"][1], kite["position"]) << snap["label"];
        EXPECT_NEAR(num(kite["localPosition"][0]), 8, 1e-4) << snap["label"];
    }
}

// A bar without a standing point still opens and closes, and a character let go over it is left
// to its own drop instead of being lost on the drag layer.
TEST_F(ScriptScene, BarWithoutStandingPointsLeavesCharactersToTheirOwnDrop) {
    json s = barScene({{"arrayOfStandingPoints", json::array()}});
    s["objects"].push_back(character("F", {-4, -2.5}, false, "F"));
    json d =
        play(s, concat(openSteps(), {{{"snapshot", "open"}},
                                     {{"drag", {{"from", {-4, -2.4}}, {"to", {-2, -6}}, {"seconds", 0.3}}}},
                                     {{"wait", 1}},
                                     {{"snapshot", "after"}},
                                     {{"click", "UI/BarButton"}},
                                     {{"wait", 0.9}},
                                     {{"snapshot", "closed"}}}));
    ASSERT_EQ(d["snapshots"].size(), 3u);
    EXPECT_EQ(barOf(d["snapshots"][0])["isCharacterPanelOpen"], true);
    const json& f = object(d["snapshots"][1], "F");
    EXPECT_TRUE(f["parent"].is_null());
    EXPECT_NE(f["sprites"][0]["sortingLayer"], "Drag_Layer");
    EXPECT_NE(f["sprites"][0]["sortingLayer"], "Character_Layer");
    EXPECT_FALSE(object(d["snapshots"][2], "Cam/Bar")["activeSelf"]);
}

// Characters end to end through the automation harness, on small scenes built here from
// tests/fixtures/characters: floor draw order among neighbours, failed drops, sitting, outfits
// and the arm-sorting animation events.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/core/Assets.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/SceneFile.h"
#include "game/core/PlacingObjectData.h"
#include "tests/support/HarnessFixture.h"

using namespace zen;
using nlohmann::json;

// Listens to an area's placed event as machines do and records when it came.
class SeatProbe : public Behaviour {
    ZEN_COMPONENT(SeatProbe, Behaviour)
  public:
    Ref<PlacingObjectData> area;
    int placedCount = 0;
    double placedAt = -1;
    Ref<GameObject> lastPlaced;
    void onEnable() override {
        if (area) area->OnObjectPlaced.add(this, &SeatProbe::placed);
    }
    void onDisable() override {
        if (area) area->OnObjectPlaced.remove(this, &SeatProbe::placed);
    }
    void placed(Transform* point) {
        ++placedCount;
        placedAt = Time::time();
        lastPlaced = point->childCount() ? &point->getChild(0)->gameObject() : nullptr;
    }
};
ZEN_DEFINE_CLASS(SeatProbe) {
    b.field("area", &SeatProbe::area);
    b.state("placedCount", &SeatProbe::placedCount);
    b.state("placedAt", &SeatProbe::placedAt);
    b.state("lastPlaced", &SeatProbe::lastPlaced);
}

namespace {

json sprite(int order, Vec3 pos, Vec3 scale) {
    return {{"position", {pos.x, pos.y, pos.z}},
            {"scale", {scale.x, scale.y, scale.z}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", order}}}}};
}
json named(json o, const std::string& name, bool active = true) {
    o["name"] = name;
    o["active"] = active;
    return o;
}

// A character with its feet at `at`: body and arm sprites under "SpriteMeshes", arm bones with
// hands and holding points, three outfits, shoe and glove styles (`dress`, `shoe`, `glove` shown).
// `path` is where it will stand in the scene (its own name at the root).
json character(const std::string& name, Vec2 at, json fields = json::object(), int dress = 0, int shoe = 0,
               int glove = 0, std::string path = "") {
    if (path.empty()) path = name;
    json cm = {{"type", "CharacterManager"}, {"AutoGetParts", true}, {"isInCharacterBar", false}};
    json children = json::array();
    children.push_back({{"name", "SpriteMeshes"},
                        {"children",
                         {named(sprite(10, {0, 0.6f, 0}, {0.6f, 1.2f, 1}), "Body"),
                          named(sprite(12, {-0.35f, 0.7f, 0}, {0.15f, 0.5f, 1}), "LeftArm_2"),
                          named(sprite(8, {0.35f, 0.7f, 0}, {0.15f, 0.5f, 1}), "RightArm_2")}}});
    for (const char* side : {"Left", "Right"})
        children.push_back({{"name", std::string(side) + "Arm_3"},
                            {"position", {side[0] == 'L' ? -0.35 : 0.35, 0.9, 0}},
                            {"children",
                             {{{"name", std::string(side) + "Hand"},
                               {"position", {0, -0.5, 0}},
                               {"children", {{{"name", "Hold"}}}}}}}});
    struct Set {
        const char* field;
        const char* prefix;
        int shown;
    } sets[] = {{"arrayOfDress", "Dress", dress},
                {"arrayOfShoes1", "ShoeL", shoe},
                {"arrayOfShoes2", "ShoeR", shoe},
                {"arrayOfGlove1", "GloveL", glove},
                {"arrayOfGlove2", "GloveR", glove}};
    for (const Set& s : sets) {
        cm[s.field] = json::array();
        for (int i = 0; i < 3; ++i) {
            std::string n = s.prefix + std::to_string(i);
            children.push_back(named(sprite(11, {0, 0.6f, 0}, {0.5f, 0.5f, 1}), n, i == s.shown));
            cm[s.field].push_back(path + "/" + n);
        }
    }
    cm["currentShoeNumber"] = shoe;
    cm["currentGloveNumber"] = glove;
    for (auto& [k, v] : fields.items()) cm[k] = v;
    return {{"name", name},
            {"tag", "Character"},
            {"position", {at.x, at.y, 0}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"size", {0.6, 1.2}}, {"offset", {0, 0.6}}},
              {{"type", "Animator"}, {"controller", "anim/character.controller.json"}},
              cm}},
            {"children", children}};
}

// A seat or bench: an area with points as children.
json area(const std::string& name, Vec2 at, Vec2 size, std::vector<Vec2> points,
          json fields = json::object()) {
    json pod = {{"type", "PlacingObjectData"},
                {"isAutoGet", true},
                {"isManualMode", true},
                {"sortingOrderOfPlacingObject", 300}};
    for (auto& [k, v] : fields.items()) pod[k] = v;
    json children = json::array();
    for (size_t i = 0; i < points.size(); ++i)
        children.push_back({{"name", "P" + std::to_string(i)}, {"position", {points[i].x, points[i].y, 0}}});
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 5}},
              {{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}},
              pod}},
            {"children", children}};
}

// Camera at the origin, a 40 x 10 background (maxHeightFromCenter 5) and the given floor strips.
json scene(std::vector<json> objects, std::vector<json> grounds = {}, std::vector<json> barParts = {}) {
    json d = {{"scene", "Characters"},
              {"objects",
               {{{"name", "Cam"},
                 {"tag", "MainCamera"},
                 {"position", {0, 0, -10}},
                 {"components",
                  {{{"type", "Camera"}, {"orthographicSize", 5}},
                   {{"type", "MainScript"}, {"bgTransform", "Bg"}},
                   {{"type", "CameraController"}},
                   {{"type", "ItemMover"}, {"interactableLayer", {"InteractableObject"}}}}}},
                {{"name", "Sound"},
                 {"components",
                  {{{"type", "AudioSource"}, {"playOnAwake", false}},
                   {{"type", "SoundManager"}, {"effectSource", "Sound"}, {"loopSource", "Sound"}}}}},
                {{"name", "Bg"},
                 {"components",
                  {{{"type", "SpriteRenderer"}, {"sprite", "pictures/bg.svg"}, {"sortingOrder", -100}}}}}}}};
    for (auto& g : grounds) d["objects"].push_back(g);
    for (auto& o : objects) d["objects"].push_back(o);
    if (!barParts.empty()) {
        d["objects"][0]["children"] = {barParts[0]};
        for (size_t i = 1; i < barParts.size(); ++i) d["objects"].push_back(barParts[i]);
    }
    return d;
}
json ground(const std::string& name, Vec2 at, Vec2 size) {
    return {{"name", name},
            {"tag", "Ground"},
            {"position", {at.x, at.y, 0}},
            {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}}}};
}

// Clothes standing for outfit `holding`, one picture per outfit (pictures/cloth<i>.svg), the
// unfolded ones twice as wide.
json cloth(const std::string& name, Vec2 at, int holding, json fields = json::object(), int pictures = 3) {
    json c = {
        {"type", "ClothAttacherObjects"}, {"currentIndexHolding", holding}, {"targetObjectTag", "Character"}};
    c["arrayOfFoldedTextures"] = json::array();
    c["arrayOfunFoldedTextures"] = json::array();
    for (int i = 0; i < pictures; ++i) {
        c["arrayOfFoldedTextures"].push_back("pictures/cloth" + std::to_string(i % 3) + ".svg");
        c["arrayOfunFoldedTextures"].push_back("pictures/open" + std::to_string(i % 3) + ".svg");
    }
    for (auto& [k, v] : fields.items()) c[k] = v;
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components",
             {{{"type", "SpriteRenderer"},
               {"sprite", "pictures/cloth" + std::to_string((holding % 3 + 3) % 3) + ".svg"},
               {"sortingOrder", 40}},
              {{"type", "BoxCollider2D"}},
              c}}};
}

// A pair of shoes or gloves ("ShoeAttacher" / "GloveAttacher"): two children with pictures.
json pair(const std::string& cls, const std::string& name, Vec2 at, int holding) {
    std::string field = cls == "ShoeAttacher" ? "arrayOfShoeTexture" : "arrayOfGloveTexture";
    json c = {{"type", cls}, {"currentIndexHolding", holding}, {"targetObjectTag", "Character"}};
    for (const char* n : {"1", "2"}) {
        c[field + n] = json::array();
        for (int i = 0; i < 3; ++i) c[field + n].push_back("pictures/cloth" + std::to_string(i) + ".svg");
    }
    json kids = json::array();
    for (const char* n : {"First", "Second"})
        kids.push_back(named(sprite(40, {n[0] == 'F' ? -0.25f : 0.25f, 0, 0}, {0.4f, 0.4f, 1}), n));
    return {{"name", name},
            {"position", {at.x, at.y, 0}},
            {"components", {{{"type", "BoxCollider2D"}, {"size", {1, 0.5}}}, c}},
            {"children", kids}};
}

// The character bar riding with the camera: a 30 x 2 strip, five standing points at x = -4 .. 4
// (world y -6 open or closed), `standing` on the first ones, and its button.
std::vector<json> bar(std::vector<json> standing) {
    json points = json::array();
    for (int i = 0; i < 5; ++i) {
        json p = {{"name", "P" + std::to_string(i)}, {"position", {-4 + 2 * i, 0, 0}}};
        if (i < static_cast<int>(standing.size())) p["children"] = {standing[static_cast<size_t>(i)]};
        points.push_back(p);
    }
    json strip = {{"name", "Bar"},
                  {"position", {0, -7, 10}},
                  {"components",
                   {{{"type", "SpriteRenderer"}, {"sprite", "pictures/strip.svg"}},
                    {{"type", "CharacterBarController"},
                     {"isAutoGetStandingPoints", true},
                     {"characterPanelTransform", "UI/BarButton"}}}},
                  {"children", points}};
    json button = {{"name", "BarButton"},
                   {"components", json::array({{{"type", "UIRect"}, {"sizeDelta", {100, 100}}},
                                               {{"type", "UIImage"}},
                                               {{"type", "UIButton"}}})}};
    return {strip,
            {{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
            {{"name", "UI"}, {"components", json::array({{{"type", "Canvas"}}})}, {"children", {button}}}};
}

struct CharacterScene : HarnessFixture {
    json dump;
    void SetUp() override { Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/characters"); }
    void TearDown() override {
        HarnessFixture::TearDown();
        Assets::setContentRoot("content");
    }
    // Runs `steps` on `doc`; the dump lands in `dump`.
    void run(const json& doc, const json& steps) {
        auto shared = std::make_shared<const json>(doc);
        useBuildList({{"Characters", "characters"}}, [shared](const std::string&, int, std::string& name) {
            SceneFile::Result r = SceneFile::loadDocument("characters.json", shared);
            for (auto& p : r.problems) ADD_FAILURE() << p;
            name = r.sceneName;
            return r.ok;
        });
        json script = {{"start", "Characters"}, {"screen", {1920, 1080}}, {"steps", steps}};
        ScriptResult r = HarnessFixture::run(script.dump(), 3);
        ASSERT_EQ(r.exitCode, 0) << r.error;
        dump = json::parse(r.dump);
    }
    const json& snap(const std::string& label) const {
        for (const auto& s : dump["snapshots"])
            if (s["label"] == label) return s;
        static json none;
        ADD_FAILURE() << "no snapshot " << label;
        return none;
    }
    static const json* object(const json& snapshot, const std::string& path) {
        for (const auto& o : snapshot["objects"])
            if (o["path"] == path) return &o;
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    static json comp(const json& snapshot, const std::string& path, const std::string& type) {
        if (const json* o = object(snapshot, path))
            for (const auto& c : o->at("components"))
                if (c["type"] == type) return c;
        return json();
    }
    // Lowest sprite order of an object and its descendants, on their common layer.
    static std::pair<std::string, int> lowest(const json& snapshot, const std::string& path) {
        std::string layer;
        int low = INT32_MAX;
        for (const auto& o : snapshot["objects"]) {
            std::string p = o["path"];
            if (p != path && p.rfind(path + "/", 0) != 0) continue;
            for (const auto& s : o["sprites"])
                if (s["order"].get<int>() < low) {
                    low = s["order"];
                    layer = s["sortingLayer"];
                }
        }
        return {layer, low};
    }
    int logCount(const std::string& text) const {
        int n = 0;
        for (const auto& l : dump["log"]) n += l["text"] == text;
        return n;
    }
};

json call(const std::string& path, const std::string& method, json arg = nullptr) {
    json c = {{"call", path}, {"component", "CharacterManager"}, {"method", method}};
    if (!arg.is_null()) c["arg"] = arg;
    return c;
}

}  // namespace

// ------------------------------------------------------------------ standing order

TEST_F(CharacterScene, StandingOrdersFromHeightAndNeighbours) {
    // Each case: characters standing (in creation order), the one whose drop runs first is
    // named "A"; the expected lowest order of every character after that drop settles.
    struct Who {
        std::string name;
        Vec2 at;
        int order;  // expected lowest order
    };
    struct Case {
        const char* label;
        std::vector<Who> who;
    } cases[] = {
        {"alone at -1.25", {{"A", {0, -1.25f}, 42 * 62 + 10}}},
        // Both within one band (truncation toward zero makes -0.1 < y < 0.1 one band); the
        // query lists the nearer one first and the last listed is processed first.
        {"one band around zero", {{"A", {0, 0.05f}, 2120}, {"B", {0.5f, -0.05f}, 2110}}},
        // Three: the farthest listed is processed first and gets the smallest addition.
        {"three neighbours",
         {{"A", {0, -1.25f}, 42 * 62 + 30},
          {"B", {0.4f, -1.2f}, 42 * 62 + 20},
          {"C", {-0.8f, -1.0f}, 42 * 60 + 10}}},
        // Beyond the circle: not re-sorted (keeps its scene order, lowest sprite 8).
        {"far one untouched", {{"A", {0, -1.25f}, 2614}, {"B", {3, -1.25f}, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<json> objs;
        for (const Who& w : c.who) objs.push_back(character(w.name, w.at));
        run(scene(objs, {ground("Floor", {0, -2}, {40, 6})}),
            {{{"wait", 0.05}}, call("A", "InteractedWith"), {{"wait", 0.1}}, {{"snapshot", "after"}}});
        for (const Who& w : c.who) {
            auto [layer, order] = lowest(snap("after"), w.name);
            EXPECT_EQ(order, w.order) << w.name;
            EXPECT_EQ(layer, "Default") << w.name;
        }
        EXPECT_EQ(logCount("Resetting the Character Position."), 0);
    }
}

// ------------------------------------------------------------------ failed drops

TEST_F(CharacterScene, FailedDropFromAPointGoesBackAndLandsThereAgain) {
    // The character sits on point P1 of a bench; the floor does not reach the left side, so a
    // drop there finds nothing at all.
    json bench = area("Bench", {4, 0}, {3, 1}, {{-1, 0}, {1, 0}});
    json sitter =
        character("Sam", {0, 0}, {{"arrayOfAreasToCollideWith", {"Bench"}}}, 0, 0, 0, "Bench/P1/Sam");
    bench["children"][1]["children"] = {sitter};
    run(scene({bench}, {ground("Floor", {10, -4}, {20, 2})}),
        {{{"wait", 0.05}},
         {{"drag", {{"from", {5, 0.6}}, {"to", {-6, 1}}, {"seconds", 0.3}}}},
         {{"wait", 0.5}},
         {{"snapshot", "after"}}});
    EXPECT_EQ(logCount("Resetting the Character Position."), 1);
    EXPECT_EQ(logCount("Object is dragged inside an area"), 1);  // the second run, at the pick-up place
    const json* sam = object(snap("after"), "Bench/P1/Sam");
    ASSERT_NE(sam, nullptr);
    EXPECT_NEAR(sam->at("position")[0].get<float>(), 5, 1e-4);
    EXPECT_NEAR(sam->at("position")[1].get<float>(), 0, 1e-4);
    EXPECT_EQ(lowest(snap("after"), "Bench/P1/Sam"), (std::pair<std::string, int>{"Default", 300}));
}

TEST_F(CharacterScene, FailedDropWithoutADragStaysWhereItStands) {
    // Another object's pick-up leaves the item mover's pick-up place far away; a drop routine
    // run on its own (as the saver does after a restore) must not send the character there.
    run(scene({character("Ann", {-6, 2}), character("Bob", {6, -3})}, {ground("Floor", {10, -4}, {20, 2})}),
        {{{"wait", 0.05}},
         {{"drag", {{"from", {6, -2.4}}, {"to", {7, -2.4}}, {"seconds", 0.2}}}},
         {{"wait", 0.2}},
         call("Ann", "InteractedWith"),
         {{"wait", 0.1}},
         {{"snapshot", "after"}}});
    EXPECT_EQ(logCount("Resetting the Character Position."), 2);  // the run and its one re-run
    const json* ann = object(snap("after"), "Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_NEAR(ann->at("position")[0].get<float>(), -6, 1e-4);
    EXPECT_NEAR(ann->at("position")[1].get<float>(), 2, 1e-4);
}

// ------------------------------------------------------------------ sitting

TEST_F(CharacterScene, SittingPlaysTheSeatClipAndThePlacedEventComesAfterTheSnap) {
    json sofa =
        area("Sofa", {3, -1}, {3, 1}, {{-1, 0.2f}, {1, 0.2f}}, {{"clipToPlay", "anim/sit.anim.json"}});
    json probe = {{"name", "Probe"}, {"components", {{{"type", "SeatProbe"}, {"area", "Sofa"}}}}};
    run(scene({sofa, probe, character("Kim", {-4, -3}, {{"arrayOfAreasToCollideWith", {"Sofa"}}})},
              {ground("Floor", {0, -4}, {40, 2})}),
        {{{"wait", 0.05}},
         {{"touch", "down"}, {"world", {-4, -2.4}}},
         {{"touch", "move"}, {"world", {0, -1}}},
         {{"touch", "move"}, {"world", {4.1, -0.2}}},
         {{"touch", "up"}, {"world", {4.1, -0.2}}},
         {{"wait", 0.2}},
         {{"snapshot", "moving"}},
         {{"wait", 0.4}},
         {{"snapshot", "seated"}}});
    const json& moving = snap("moving");
    EXPECT_EQ(comp(moving, "Probe", "SeatProbe")["placedCount"], 0);
    const json* kim = object(snap("seated"), "Sofa/P1/Kim");
    ASSERT_NE(kim, nullptr);
    EXPECT_NEAR(kim->at("position")[0].get<float>(), 4, 1e-4);
    EXPECT_NEAR(kim->at("position")[1].get<float>(), -0.8, 1e-4);
    json animator = comp(snap("seated"), "Sofa/P1/Kim", "Animator");
    EXPECT_EQ(animator["state"], "Sit");
    json probeState = comp(snap("seated"), "Probe", "SeatProbe");
    EXPECT_EQ(probeState["placedCount"], 1);
    EXPECT_EQ(probeState["lastPlaced"], "Sofa/P1/Kim");
    // Released at frame time t, dropped 0.05 s later (3 frames), placed 0.25 s after that.
    double releasedAt = 0;
    for (const auto& l : dump["log"])
        if (l["text"] == "Object is dragged inside an area") releasedAt = l["time"];
    EXPECT_NEAR(probeState["placedAt"].get<double>() - releasedAt, 0.25, 1.0 / 60 + 1e-6);
    // The sit clip's events: left arm to the front, then the latch holds the right one until
    // the reset; afterwards the right arm goes behind everything.
    auto order = [&](const char* arm) {
        return object(snap("seated"), std::string("Sofa/P1/Kim/SpriteMeshes/") + arm)
            ->at("sprites")[0]["order"];
    };
    EXPECT_EQ(order("LeftArm_2"), 300 + 4 + 1);  // highest (the left arm itself, 300 + 12 - 8) + 1
    EXPECT_EQ(order("RightArm_2"), 300 - 1);
}

TEST_F(CharacterScene, FailedDropOfACharacterFromTheBarPutsItBackIn) {
    // Picked from the open bar (at y -6) and let go where there is nothing at all: back on the
    // nearest free standing point, at the bar's scale, on its layer, counted as in the bar.
    const std::string path = "Cam/Bar/P1/Kim";
    json kim = character("Kim", {0, 0}, {{"isInCharacterBar", true}}, 0, 0, 0, path);
    run(scene({}, {ground("Floor", {10, -9}, {20, 2})}, bar({json::object({{"name", "Empty"}}), kim})),
        {{{"wait", 1.0}},
         {{"click", "UI/BarButton"}},
         {{"wait", 1.0}},
         {{"drag", {{"from", {-2, -5.4}}, {"to", {-8, 1}}, {"seconds", 0.3}}}},
         {{"wait", 0.5}},
         {{"snapshot", "after"}}});
    EXPECT_EQ(logCount("Resetting the Character Position."), 1);
    // P0 holds an empty object, so P1 (free again, and nearer than P2 .. P4) takes it back.
    const json* back = object(snap("after"), path);
    ASSERT_NE(back, nullptr);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(back->at("localPosition")[a].get<float>(), 0, 1e-5);
    EXPECT_NEAR(back->at("localScale")[0].get<float>(), 0.7, 1e-5);
    EXPECT_NEAR(back->at("localScale")[1].get<float>(), 0.7, 1e-5);
    EXPECT_NEAR(back->at("localScale")[2].get<float>(), 1, 1e-5);
    EXPECT_EQ(lowest(snap("after"), path).first, "Character_Layer");
    EXPECT_EQ(comp(snap("after"), path, "CharacterManager")["isInCharacterBar"], true);
}

// ------------------------------------------------------------------ wearables

TEST_F(CharacterScene, ClothesExchangeOutfitsWithACharacterAndSwapBack) {
    // Kim wears outfit 0; the clothes stand for outfit 2. What comes off lands beside Kim, on the
    // floor, where it is picked up again and dropped on Kim's feet.
    const json doc = scene({character("Kim", {0, -3}), cloth("Clothes", {-5, -3.5f}, 2)},
                           {ground("Floor", {0, -4}, {40, 2})});
    json steps = {{{"wait", 0.05}},
                  {{"drag", {{"from", {-5, -3.5}}, {"to", {0, -2}}, {"seconds", 0.3}}}},
                  {{"wait", 0.7}},
                  {{"snapshot", "dressed"}}};
    run(doc, steps);
    const json* off = object(snap("dressed"), "Clothes");
    ASSERT_NE(off, nullptr);
    const json at = {off->at("position")[0], off->at("position")[1]};
    steps.push_back({{"drag", {{"from", at}, {"to", {0.1, -2.9}}, {"seconds", 0.3}}}});
    steps.push_back({{"wait", 0.7}});
    steps.push_back({{"snapshot", "back"}});
    run(doc, steps);
    struct Expect {
        const char* label;
        int worn, held;
    } expects[] = {{"dressed", 2, 0}, {"back", 0, 2}};
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.label);
        const json& s = snap(e.label);
        EXPECT_EQ(comp(s, "Kim", "CharacterManager")["currentDressNumber"], e.worn);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(object(s, "Kim/Dress" + std::to_string(i))->at("activeSelf"), i == e.worn);
        const json* c = object(s, "Clothes");
        EXPECT_EQ(comp(s, "Clothes", "ClothAttacherObjects")["currentIndexHolding"], e.held);
        EXPECT_EQ(c->at("sprites")[0]["sprite"], "pictures/cloth" + std::to_string(e.held) + ".svg");
        // Beside Kim (not on Kim), standing on the floor strip, drawn by height again.
        EXPECT_GT(std::abs(c->at("position")[0].get<float>()), 0.5f);
        EXPECT_LT(c->at("position")[1].get<float>(), -2.7f);
        EXPECT_GT(c->at("position")[1].get<float>(), -4.05f);
        EXPECT_EQ(c->at("parent"), nullptr);
        EXPECT_EQ(c->at("sprites")[0]["sortingLayer"], "Default");
    }
}

// Shoes let go anywhere on Kim's figure dress Kim: on the feet over the floor, on the body, on
// the head.
TEST_F(CharacterScene, ShoesLetGoAnywhereOnTheFigureDressIt) {
    for (Vec2 at : {Vec2{0, -2.95f}, Vec2{0.2f, -2.4f}, Vec2{-0.2f, -1.85f}}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        run(scene({character("Kim", {0, -3}), pair("ShoeAttacher", "W", {-5, -3.5f}, 1)},
                  {ground("Floor", {0, -4}, {40, 2})}),
            {{{"wait", 0.05}},
             {{"drag", {{"from", {-5, -3.5}}, {"to", {at.x, at.y}}, {"seconds", 0.3}}}},
             {{"wait", 0.7}},
             {{"snapshot", "after"}}});
        EXPECT_EQ(comp(snap("after"), "Kim", "CharacterManager")["currentShoeNumber"], 1);
        EXPECT_EQ(comp(snap("after"), "W", "ShoeAttacher")["currentIndexHolding"], 0);
    }
}

TEST_F(CharacterScene, WearablesOnACharacterInTheBar) {
    // The bar hides a character's hands: clothes then go back to where they started, while shoes
    // and gloves dress it all the same.
    struct Case {
        const char* cls;
        const char* field;  // the character's number it exchanges
        bool exchanged;
    } cases[] = {{"ClothAttacherObjects", "currentDressNumber", false},
                 {"ShoeAttacher", "currentShoeNumber", true},
                 {"GloveAttacher", "currentGloveNumber", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        json kim = character("Kim", {0, -3}, {{"isInCharacterBar", true}});
        kim["children"][1]["children"][0]["active"] = false;  // LeftArm_3/LeftHand
        kim["children"][2]["children"][0]["active"] = false;
        json wearable = std::string(c.cls) == "ClothAttacherObjects" ? cloth("W", {-5, -3.5f}, 1)
                                                                     : pair(c.cls, "W", {-5, -3.5f}, 1);
        run(scene({kim, wearable}, {ground("Floor", {0, -4}, {40, 2})}),
            {{{"wait", 0.05}},
             {{"drag", {{"from", {-5, -3.5}}, {"to", {0, -2}}, {"seconds", 0.3}}}},
             {{"wait", 0.7}},
             {{"snapshot", "after"}}});
        const json& s = snap("after");
        EXPECT_EQ(comp(s, "Kim", "CharacterManager")[c.field], c.exchanged ? 1 : 0);
        EXPECT_EQ(comp(s, "W", c.cls)["currentIndexHolding"], c.exchanged ? 0 : 1);
        const json* w = object(s, "W");
        if (c.exchanged) {
            // Beside Kim's figure, on the floor.
            EXPECT_LT(w->at("position")[0].get<float>(), -0.5f);
            EXPECT_NEAR(w->at("position")[1].get<float>(), -2.9f, 0.2f);
            std::string prefix = std::string(c.cls) == "ShoeAttacher" ? "Kim/Shoe" : "Kim/Glove";
            for (const char* side : {"L", "R"})
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(object(s, prefix + side + std::to_string(i))->at("activeSelf"), i == 1)
                        << side << i;
            EXPECT_EQ(object(s, "W/First")->at("sprites")[0]["sprite"], "pictures/cloth0.svg");
            EXPECT_EQ(object(s, "W/Second")->at("sprites")[0]["sprite"], "pictures/cloth0.svg");
        } else {
            EXPECT_NEAR(w->at("position")[0].get<float>(), -5, 1e-4);
            EXPECT_NEAR(w->at("position")[1].get<float>(), -3.5, 1e-4);
            EXPECT_EQ(w->at("sprites")[0]["order"], 40);  // its starting order again
        }
    }
}

TEST_F(CharacterScene, AnExchangeWithAnIndexEitherSideLacksChangesNothing) {
    struct Case {
        const char* label;
        int holding;   // what the clothes stand for
        int wearing;   // Kim's outfit
        int pictures;  // how many outfits the clothes have pictures for
    } cases[] = {{"the clothes hold an outfit Kim does not have", 5, 0, 6},
                 {"Kim wears an outfit the clothes have no picture of", 0, 2, 2},
                 {"a negative number", -1, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        run(scene({character("Kim", {0, -3}, json::object(), c.wearing),
                   cloth("W", {-5, -3.5f}, c.holding, json::object(), c.pictures)},
                  {ground("Floor", {0, -4}, {40, 2})}),
            {{{"wait", 0.05}},
             {{"drag", {{"from", {-5, -3.5}}, {"to", {0, -2}}, {"seconds", 0.3}}}},
             {{"wait", 0.7}},
             {{"snapshot", "after"}}});
        const json& s = snap("after");
        EXPECT_EQ(comp(s, "Kim", "CharacterManager")["currentDressNumber"], c.wearing);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(object(s, "Kim/Dress" + std::to_string(i))->at("activeSelf"), i == c.wearing) << i;
        EXPECT_EQ(comp(s, "W", "ClothAttacherObjects")["currentIndexHolding"], c.holding);
        EXPECT_NEAR(object(s, "W")->at("position")[1].get<float>(), -4, 1e-4);  // it falls all the same
    }
}

TEST_F(CharacterScene, WearablesDroppedWhereNothingTakesThem) {
    // No character, area or floor anywhere near: clothes go back, shoes stay where let go, drawn
    // by their height (not left on the drag layer).
    struct Case {
        const char* cls;
        float x, y;
        const char* layer;
    } cases[] = {{"ClothAttacherObjects", 5, 2, "Default"}, {"ShoeAttacher", -8, 1, "Default"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        json w = std::string(c.cls) == "ShoeAttacher" ? pair(c.cls, "W", {5, 2}, 0) : cloth("W", {5, 2}, 0);
        run(scene({w}, {ground("Floor", {10, -4}, {20, 2})}),
            {{{"wait", 0.05}},
             {{"drag", {{"from", {5, 2}}, {"to", {-8, 1}}, {"seconds", 0.3}}}},
             {{"wait", 0.6}},
             {{"snapshot", "after"}}});
        const json* o = object(snap("after"), "W");
        EXPECT_NEAR(o->at("position")[0].get<float>(), c.x, 1e-4);
        EXPECT_NEAR(o->at("position")[1].get<float>(), c.y, 1e-4);
        EXPECT_EQ(lowest(snap("after"), "W").first, c.layer);
    }
}

TEST_F(CharacterScene, ClothesOnAnAreaThatTakesThingsAwayGrowBackAtTheirStart) {
    json box = area("Box", {5, -2}, {2, 2}, {{0, 0.5f}}, {{"isTouchedObjectReset", true}});
    run(scene({box, cloth("W", {-5, -3.5f}, 0, {{"arrayOfAreasToCollideWith", {"Box"}}})},
              {ground("Floor", {0, -4}, {40, 2})}),
        {{{"wait", 0.05}},
         {{"drag", {{"from", {-5, -3.5}}, {"to", {5.2, -1.6}}, {"seconds", 0.3}}}},
         {{"wait", 0.17}},
         {{"snapshot", "shrinking"}},
         {{"wait", 0.2}},
         {{"snapshot", "growing"}},
         {{"wait", 1.0}},
         {{"snapshot", "grown"}}});
    const json* s = object(snap("shrinking"), "Box/P0/W");
    ASSERT_NE(s, nullptr);
    EXPECT_LT(s->at("localScale")[0].get<float>(), 0.7);
    EXPECT_GT(s->at("localScale")[0].get<float>(), 0.05);
    for (const char* label : {"growing", "grown"}) {
        const json* g = object(snap(label), "W");
        ASSERT_NE(g, nullptr) << label;
        EXPECT_EQ(g->at("parent"), nullptr);
        EXPECT_NEAR(g->at("position")[0].get<float>(), -5, 1e-4) << label;
        EXPECT_NEAR(g->at("position")[1].get<float>(), -3.5, 1e-4) << label;
    }
    EXPECT_LT(object(snap("growing"), "W")->at("localScale")[0].get<float>(), 0.5);
    EXPECT_NEAR(object(snap("grown"), "W")->at("localScale")[0].get<float>(), 1, 1e-4);
}

TEST_F(CharacterScene, OpenShowsTheUnfoldedClothesAndRefitsTheCollider) {
    run(scene({cloth("W", {-5, -3.5f}, 1)}, {ground("Floor", {0, -4}, {40, 2})}),
        {{{"wait", 0.05}},
         {{"call", "W"}, {"component", "ClothAttacherObjects"}, {"method", "open"}},
         {{"snapshot", "open"}}});
    EXPECT_EQ(logCount("Invoke1"), 1);
    EXPECT_EQ(object(snap("open"), "W")->at("sprites")[0]["sprite"], "pictures/open1.svg");
    json box = comp(snap("open"), "W", "BoxCollider2D");
    EXPECT_NEAR(box["size"][0].get<float>(), 2, 1e-4);
    EXPECT_NEAR(box["size"][1].get<float>(), 1.5, 1e-4);
}

// ------------------------------------------------------------------ what a character may lack

TEST_F(CharacterScene, ACharacterMissingPartsStillLandsAndNothingBreaks) {
    // Each case takes something away; the drop onto the sofa must still seat it (or, without
    // an animator, seat it without the clip) and the arm events must do nothing harmful.
    struct Case {
        const char* label;
        std::function<void(json&)> strip;
        bool animated;
    } cases[] = {
        {"no hands at all",
         [](json& c) {
             c["components"][2]["AutoGetParts"] = false;
             c["components"][2]["arrayOfHands"] = json::array();
         },
         true},
        {"arm bones without hands",
         [](json& c) {
             c["children"][1].erase("children");
             c["children"][2].erase("children");
         },
         true},
        {"no animator", [](json& c) { c["components"].erase(1); }, false},
        {"no SpriteMeshes", [](json& c) { c["children"][0]["name"] = "Meshes"; }, true},
        {"empty outfit arrays",
         [](json& c) {
             for (const char* f :
                  {"arrayOfDress", "arrayOfShoes1", "arrayOfShoes2", "arrayOfGlove1", "arrayOfGlove2"})
                 c["components"].back()[f] = json::array();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        json kim = character("Kim", {-4, -3}, {{"arrayOfAreasToCollideWith", {"Sofa"}}});
        c.strip(kim);
        json sofa =
            area("Sofa", {3, -1}, {3, 1}, {{-1, 0.2f}, {1, 0.2f}}, {{"clipToPlay", "anim/sit.anim.json"}});
        run(scene({sofa, kim}, {ground("Floor", {0, -4}, {40, 2})}),
            {{{"wait", 0.05}},
             {{"drag", {{"from", {-4, -2.4}}, {"to", {4.1, -0.2}}, {"seconds", 0.3}}}},
             {{"wait", 0.7}},
             call("Sofa/P1/Kim", "ChangeLeftHandSorting", 1),
             call("Sofa/P1/Kim", "ChangeMyDressTo", 2),
             call("Sofa/P1/Kim", "ChangeMyShoesTo", 7),
             {{"snapshot", "after"}}});
        const json* kimNow = object(snap("after"), "Sofa/P1/Kim");
        ASSERT_NE(kimNow, nullptr);
        EXPECT_NEAR(kimNow->at("position")[0].get<float>(), 4, 1e-4);
        if (c.animated) {
            EXPECT_EQ(comp(snap("after"), "Sofa/P1/Kim", "Animator")["state"], "Sit");
        }
    }
}

TEST_F(CharacterScene, OutfitSwitchesShowOneStyleAndRefuseIndexesTheyLack) {
    // Kim starts in outfit 0, shoe and glove style 0. Each case runs one bound operation; the
    // numbers are left to the wearables, so currentShoeNumber and the others never change here.
    struct Case {
        const char* method;
        int arg;
        const char* prefix;  // objects "Kim/<prefix><i>" of the switched array
        int shown;           // the one index that must be active afterwards
    } cases[] = {
        {"ChangeMyShoesTo", 2, "ShoeL", 2},   {"ChangeMyShoesTo", 2, "ShoeR", 2},
        {"ChangeMyGlovesTo", 1, "GloveR", 1}, {"ChangeMyDressTo", 1, "Dress", 1},
        {"ChangeMyShoesTo", 3, "ShoeL", 0},   {"ChangeMyDressTo", -1, "Dress", 0},
        {"ChangeMyGlovesTo", 9, "GloveL", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + std::to_string(c.arg) + " " + c.prefix);
        run(scene({character("Kim", {0, -3})}, {ground("Floor", {0, -4}, {40, 2})}),
            {{{"wait", 0.05}}, call("Kim", c.method, c.arg), {{"snapshot", "after"}}});
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(
                object(snap("after"), "Kim/" + std::string(c.prefix) + std::to_string(i))->at("activeSelf"),
                i == c.shown)
                << i;
        json cm = comp(snap("after"), "Kim", "CharacterManager");
        EXPECT_EQ(cm["currentShoeNumber"], 0);
        EXPECT_EQ(cm["currentGloveNumber"], 0);
        EXPECT_EQ(cm["currentDressNumber"], 0);
    }
    // The second foot's array shorter than the first: an index only the first has changes nothing.
    json kim = character("Kim", {0, -3});
    kim["components"][2]["arrayOfShoes2"].erase(2);
    run(scene({kim}, {ground("Floor", {0, -4}, {40, 2})}),
        {{{"wait", 0.05}}, call("Kim", "ChangeMyShoesTo", 2), {{"snapshot", "after"}}});
    EXPECT_EQ(object(snap("after"), "Kim/ShoeL0")->at("activeSelf"), true);
    EXPECT_EQ(object(snap("after"), "Kim/ShoeL2")->at("activeSelf"), false);
}

TEST_F(CharacterScene, TheLastActiveOutfitIsTheOneWorn) {
    json kim = character("Kim", {0, -3});
    kim["children"][4]["active"] = true;  // Dress1 as well as Dress0 ...
    kim["children"][5]["active"] = true;  // ... and Dress2
    run(scene({kim}, {ground("Floor", {0, -4}, {40, 2})}), {{{"wait", 0.05}}, {{"snapshot", "after"}}});
    EXPECT_EQ(comp(snap("after"), "Kim", "CharacterManager")["currentDressNumber"], 2);
}

// Characters end to end through the automation harness, on small scenes built here from
// tests/fixtures/characters: floor draw order among neighbours, failed drops, sitting, outfits
// and the arm-sorting animation events.
#include <gtest/gtest.h>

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
json scene(std::vector<json> objects, std::vector<json> grounds = {}) {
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
    return d;
}
json ground(const std::string& name, Vec2 at, Vec2 size) {
    return {{"name", name},
            {"tag", "Ground"},
            {"position", {at.x, at.y, 0}},
            {"components", {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}}}};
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

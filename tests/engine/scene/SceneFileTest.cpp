/*
 * Loads scene files, project files and templates and checks both the objects they give and the
 * exact text of the problems they report. The fixture applies the fixture project before a test
 * and restores the process-wide settings after it. Text written in a test goes through loadText,
 * which parses it and hands the document to SceneFile; other tests load through Runtime,
 * SceneCheck or the command line program. Two rules run through the failure tests: a refused file
 * leaves no objects behind, and the scene or settings that were in place stay. Live object counts
 * taken before and after a load prove the first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Project.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCheck.h"
#include "engine/scene/SceneFile.h"
#include "tests/engine/scene/SceneFileClasses.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

using namespace zen;

// Storage for the log declared in the shared header; the template tests read the same vector.
std::vector<SfAwakeSeen> sfAwakes;

// Records what the peer reference holds at the moment of waking. The path is stored as a string,
// so the record stays readable after the object is destroyed; an unset peer gives false and an
// empty path.
void SfTarget::awake() {
    SfTarget* p = peer.get();
    sfAwakes.push_back({gameObject().path(), value, p != nullptr, p ? p->gameObject().path() : ""});
}

// The strings are the keys a component entry in a scene file may use, and they also appear in
// problem messages, as in "SfTarget.value".
ZEN_DEFINE_CLASS(SfTarget) {
    b.field("value", &SfTarget::value);
    b.field("label", &SfTarget::label);
    b.field("offset", &SfTarget::offset);
    b.field("tint", &SfTarget::tint);
    b.field("mode", &SfTarget::mode);
    b.field("mask", &SfTarget::mask);
    b.field("peer", &SfTarget::peer);
    b.field("other", &SfTarget::other);
    b.field("anchor", &SfTarget::anchor);
    b.field("list", &SfTarget::list);
    b.field("picture", &SfTarget::picture);
    b.field("prefab", &SfTarget::prefab);
    // Registered as state rather than as a field: a scene file that sets it gets a problem, while
    // cloning a live object still copies it.
    b.state("counter", &SfTarget::counter);
}
ZEN_DEFINE_CLASS(SfMover) {
    b.field("speed", &SfMover::speed);
}
ZEN_DEFINE_CLASS(SfCam) {
    b.field("size", &SfCam::size);
}
ZEN_DEFINE_CLASS(SfMain) {
    b.field("target", &SfMain::target);
    // Adding SfMain to an object brings these two components along if they are not there yet.
    b.require("SfMover");
    b.require("SfCam");
}
// Registered without fields so that its name is known; the loader can then say the class is
// abstract instead of calling it unknown.
ZEN_DEFINE_CLASS(SfShape) {}

namespace {

const std::string kFixtures = std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/scenefiles";

// Project settings are process-wide: put back what other suites expect.
struct ProjectSnapshot {
    // The initialisers read the current settings as the snapshot is constructed, so it has to be
    // created before a project is loaded.
    std::string root = Assets::contentRoot();
    std::vector<std::string> layers;
    std::vector<std::string> sorting = SortingLayers::names();
    std::vector<BuildEntry> buildList = Runtime::get().buildList;
    ProjectSnapshot() {
        // Reads all 32 layer slots, 0 to 31, so that restoring passes a full list and each name
        // returns to its old index.
        for (int i = 0; i < 32; ++i) layers.push_back(Layers::layerToName(i));
    }
    void restore() const {
        Assets::setContentRoot(root);
        Layers::setNames(layers);
        SortingLayers::setNames(sorting);
        Runtime::get().buildList = buildList;
    }
};

struct SceneFileTest : ::testing::Test {
    // Being a member, it is filled when the test object is constructed, ahead of the Project::load
    // in SetUp.
    ProjectSnapshot saved;
    void SetUp() override {
        sfAwakes.clear();
        std::string error;
        // A failed ASSERT in SetUp makes the test body be skipped, so no test runs against the
        // wrong project.
        ASSERT_TRUE(Project::load(kFixtures, error)) << error;
    }
    void TearDown() override {
        // The scene's objects go first, while the settings they were loaded under still apply.
        Runtime::get().reset();
        saved.restore();
    }

    // Loads a scene from text. The name "bad.json" is just a label that starts each problem line;
    // no such file is read. With keep false nothing stays alive even after a successful load,
    // while keep true hands the built roots to the caller.
    static SceneFile::Result loadText(const std::string& text, bool keep = false) {
        auto doc = std::make_shared<json>();
        SceneFile::Result r;
        // Text that is not JSON ends here, with the parser's message as the problem and no roots.
        if (!detail::parseJson("bad.json", text, *doc, r.problems)) return r;
        return SceneFile::loadDocument("bad.json", doc, keep);
    }
    // Turns a list of lines into one string, so a failed comparison prints the problems as
    // readable text.
    static std::string join(const std::vector<std::string>& lines) {
        std::string s;
        for (auto& l : lines) s += l + "\n";
        return s;
    }
};

}  // namespace

TEST_F(SceneFileTest, GoodFileLoadsWithReferencesResolvedBeforeAwake) {
    // Index 0 refers to the build list that SetUp took from the fixture project.
    ASSERT_TRUE(Runtime::get().loadSceneNow(0)) << join({});
    EXPECT_EQ(Runtime::get().activeScene().name, "Good");
    // A good file must load without a word: any line in the log counts as a failure and is shown.
    for (auto& l : Log::lines()) ADD_FAILURE() << l.text;

    GameObject* cam = GameObject::find("Main Camera");
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->tag, "MainCamera");
    GameObject* box = GameObject::find("World/Shelf/Box");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->layer, 8);
    auto* t = cam->getComponent<SfTarget>();
    ASSERT_TRUE(t);
    // The file gives the path of an object, but the field is typed as a component, so the loader
    // has to find the SfTarget on that object.
    EXPECT_EQ(t->peer.get(), box->getComponent<SfTarget>());
    EXPECT_EQ(t->anchor.get(), &GameObject::find("World/Shelf")->transform());
    ASSERT_EQ(t->list.size(), 3u);
    EXPECT_EQ(t->list[0].get(), GameObject::find("World"));
    // An unset entry keeps its place: the list still has three items and the last reads as empty.
    EXPECT_FALSE(t->list[2]);
    ASSERT_TRUE(t->picture);
    EXPECT_EQ(t->picture->pixelWidth, 200);
    ASSERT_TRUE(t->prefab);
    EXPECT_EQ(t->prefab->rootName(), "Marker");
    EXPECT_EQ(t->mode, SfMode::Fast);
    // The mask has one bit per layer. Layers 0 and 8 give 1 + 256 = 257.
    EXPECT_EQ(t->mask.value, (1u << 0) | (1u << 8));
    // Colour parts are stored as fractions of 255, so an alpha byte of 128 becomes about 0.502.
    EXPECT_NEAR(t->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(t->offset.y, 2);

    // required components reused, not doubled
    EXPECT_EQ(cam->getComponents<SfMover>().size(), 1u);
    EXPECT_EQ(cam->getComponents<SfCam>().size(), 1u);
    EXPECT_FLOAT_EQ(cam->getComponent<SfMover>()->speed, 2.5f);
    // The reference goes to an object elsewhere in the file, so it can be resolved only once the
    // whole tree has been built.
    EXPECT_EQ(cam->getComponent<SfMain>()->target.get(), box);

    // transforms are local
    EXPECT_NEAR(box->transform().position().x, 3, 1e-5);
    EXPECT_NEAR(GameObject::find("World/Shelf")->transform().localEulerAngles().z, 90, 1e-3);

    // enabled/active flags
    EXPECT_FALSE(box->getComponent<SfTarget>()->enabled());
    // World is found by name first and its inactive child is then reached through the transform.
    GameObject* world = GameObject::find("World");
    Transform* hidden = world->transform().find("Hidden");
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->gameObject().activeSelf());

    // template copy with the entry's overrides
    GameObject* crate = GameObject::find("Big Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->tag, "Gift");
    EXPECT_NEAR(crate->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(crate->transform().localScale().x, 2, 1e-5);
    auto* ct = crate->getComponent<SfTarget>();
    // The entry's label replaces the template's, while value 7, which was not overridden, comes
    // through. The count of one below shows that the override was merged into the existing
    // component.
    EXPECT_EQ(ct->label, "override");
    EXPECT_EQ(ct->value, 7);
    EXPECT_EQ(crate->getComponents<SfTarget>().size(), 1u);
    // The copy has a new name, yet references inside the template still resolve within this copy.
    EXPECT_EQ(ct->peer.get(), crate->transform().find("Lid")->gameObject().getComponent<SfTarget>());
    EXPECT_EQ(ct->other.get(), crate);
    ASSERT_TRUE(GameObject::find("Marker/Dot"));

    // awake ran once per active component, with references already set
    bool sawCam = false;
    for (auto& a : sfAwakes) {
        // Hidden is inactive, so its component must not have woken.
        EXPECT_NE(a.object, "World/Hidden");
        if (a.object == "Main Camera") {
            sawCam = true;
            EXPECT_TRUE(a.peerSet);
            EXPECT_EQ(a.peerObject, "World/Shelf/Box");
        }
        if (a.object == "Big Crate") {
            EXPECT_EQ(a.peerObject, "Big Crate/Lid");
        }
    }
    // Without this flag the checks in the loop would pass on an empty log.
    EXPECT_TRUE(sawCam);
}

namespace {
// One refused file: a label for the trace, the text to load, and the complete list of problems in
// the order they are reported.
struct BrokenCase {
    const char* what;
    std::string text;
    std::vector<std::string> expected;
};

// Path of the object at the given depth when every object is called "n": deepPath(3) is "n/n/n".
std::string deepPath(int levels) {
    std::string s = "n";
    for (int i = 1; i < levels; ++i) s += "/n";
    return s;
}

// Builds a chain of nested objects. One level gives {"objects": [{"name": "n", "children": []}]};
// the first loop opens the levels and the second closes as many.
std::string deepScene(int levels) {
    std::string s = "{\"objects\": [";
    for (int i = 0; i < levels; ++i) s += "{\"name\": \"n\", \"children\": [";
    for (int i = 0; i < levels; ++i) s += "]}";
    return s + "]}";
}
}  // namespace

TEST_F(SceneFileTest, BrokenFilesReportEveryProblemAndLoadNothing) {
    // Several mistakes in one component are reported in alphabetical order of their keys, not in
    // file order: in "wrong types" the value comes first in the text but last in the problems.
    // Problems inside a template file come before the line of the entry that uses it. In "too
    // deep", 300 nested objects give a single problem, at the first child past level 256. The 2000
    // brackets of the last case are stopped earlier, by the parser, at column 1025, which is the
    // first bracket past its limit of 1024.
    const std::vector<BrokenCase> cases = {
        {"malformed JSON",
         "{\"objects\": [\n  {\"name\": \"A\",, }\n]}",
         {"bad.json: line 2, column 16: malformed JSON: syntax error while parsing object key - unexpected "
          "','; expected string literal"}},
        {"truncated",
         "{\"objects\": [{\"name\": \"A\"",
         {"bad.json: line 1, column 26: malformed JSON: syntax error while parsing object - unexpected end "
          "of input; expected '}'"}},
        {"not an object", "[1, 2]", {"bad.json: a scene file is an object {\"objects\": [...]}"}},
        {"template file as scene",
         R"({"template": {"name": "T"}})",
         {"bad.json: this is a template file ({\"template\": ...}), not a scene"}},
        {"missing objects", R"({"scene": "S"})", {"bad.json: objects: missing"}},
        {"unknown top-level key", R"({"objects": [], "object": []})", {"bad.json: object: unknown key"}},
        {"unknown class",
         R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         {"bad.json: A: components[0]: unknown class \"Nope\""}},
        {"abstract class",
         R"({"objects": [{"name": "A", "components": [{"type": "SfShape"}]}]})",
         {"bad.json: A: components[0]: class SfShape cannot be added (abstract)"}},
        {"transform entry",
         R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         {"bad.json: A: components[0]: the transform is set with \"position\", \"rotation\" and \"scale\" on "
          "the object"}},
        {"component without type",
         R"({"objects": [{"name": "A", "components": [{"value": 1}, 3]}]})",
         {"bad.json: A: components[0]: missing \"type\" (the class name)",
          "bad.json: A: components[1]: expected an object {\"type\": \"ClassName\", ...}"}},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "valu": 1}]}]})",
         {"bad.json: A: SfTarget.valu: unknown field"}},
        {"run-time state",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "counter": 1}]}]})",
         {"bad.json: A: SfTarget.counter: run-time state; scene files cannot set it"}},
        {"wrong types",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "value": "seven", "offset": [1],
            "tint": "red", "mode": "Medium", "enabled": 1, "peer": 5, "list": "A"}]}]})",
         {"bad.json: A: SfTarget.enabled: expected true or false",
          "bad.json: A: SfTarget.list: expected a list",
          "bad.json: A: SfTarget.mode: unknown value \"Medium\"",
          "bad.json: A: SfTarget.offset: expected [x, y]",
          "bad.json: A: SfTarget.peer: expected the path of an object, or null",
          "bad.json: A: SfTarget.tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\"",
          "bad.json: A: SfTarget.value: expected a whole number"}},
        {"missing object",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "peer": "A/B"}]}]})",
         {"bad.json: A: SfTarget.peer: no object \"A/B\""}},
        {"object lacks component",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "peer": "B"}]}, {"name": "B"}]})",
         {"bad.json: A: SfTarget.peer: object \"B\" has no SfTarget component"}},
        {"bad path",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "other": "A//B"}]}]})",
         {"bad.json: A: SfTarget.other: \"A//B\" is not an object path (names joined by '/')"}},
        {"ambiguous path",
         R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}],
            "components": [{"type": "SfTarget", "other": "A/B"}]}]})",
         {"bad.json: A: SfTarget.other: \"A/B\" is ambiguous: several objects named \"B\" under \"A\""}},
        {"missing asset",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "picture": "pictures/none.png"}]}]})",
         {"bad.json: A: SfTarget.picture: asset pictures/none.png: cannot read file"}},
        {"asset outside content",
         R"({"objects": [{"name": "A", "components": [{"type": "SfTarget", "picture": "../x.png"}]}]})",
         {"bad.json: A: SfTarget.picture: asset ../x.png: asset path must be relative to the content "
          "folder"}},
        {"bad layers",
         R"({"objects": [{"name": "A", "layer": "Water"}, {"name": "B", "layer": 40}, {"name": "C", "layer": 1.5}]})",
         {"bad.json: A: layer: unknown physics layer \"Water\"",
          "bad.json: B: layer: layer index must be 0..31",
          "bad.json: C: layer: expected a physics layer name or index"}},
        {"bad object keys",
         R"({"objects": [{"name": "A", "postion": [1, 2], "position": "x", "rotation": [1, 2, 3, 4], "active": "no", "tag": 3}]})",
         {"bad.json: A: active: expected true or false", "bad.json: A: position: expected [x, y, z]",
          "bad.json: A: postion: unknown key",
          "bad.json: A: rotation: expected Euler angles [x, y, z] in degrees",
          "bad.json: A: tag: expected a non-empty string"}},
        {"bad names",
         R"({"objects": [{"tag": "x"}, {"name": "a/b"}, {"name": ""}, 7, {"name": "ok", "children": 3}]})",
         {"bad.json: objects[0]: name: missing",
          "bad.json: objects[1]: name: \"a/b\": a name may not contain '/' or control characters",
          "bad.json: objects[2]: name: expected a non-empty string",
          "bad.json: objects[3]: expected an object {\"name\": ...}",
          "bad.json: ok: children: expected a list of objects"}},
        {"missing template",
         R"({"objects": [{"name": "A", "template": "templates/none.json"}, {"name": "B", "template": "#None"}]})",
         {"bad.json: A: template: templates/none.json: no such file",
          "bad.json: B: template: #None: no template \"#None\" in this file"}},
        {"broken template file",
         R"({"objects": [{"name": "A", "template": "templates/bad_field.json"}]})",
         {"templates/bad_field.json: Bad: SfTarget.value: expected a whole number",
          "bad.json: A: template: templates/bad_field.json: the template has problems"}},
        {"template cycle",
         R"({"objects": [{"name": "A", "template": "templates/loop_a.json"}]})",
         {"templates/loop_b.json: B/children[0]: template: templates/loop_a.json: template cycle: "
          "templates/loop_a.json -> templates/loop_b.json -> templates/loop_a.json",
          "templates/loop_a.json: A/children[0]: template: templates/loop_b.json: the template has problems",
          "bad.json: A: template: templates/loop_a.json: the template has problems"}},
        {"in-file template problem",
         R"({"templates": {"T": {"name": "T", "components": [{"type": "SfTarget", "peer": "T/X"}]},
                          "Self": {"name": "S", "children": [{"template": "#Self"}]}},
            "objects": [{"name": "A", "components": [{"type": "SfTarget", "prefab": "#T"}]}]})",
         {"bad.json: #T/T: SfTarget.peer: no object \"T/X\"",
          "bad.json: #Self/S/children[0]: template: #Self: template cycle: bad.json#Self -> bad.json#Self",
          "bad.json: A: SfTarget.prefab: asset #T: the template has problems"}},
        {"too deep",
         deepScene(300),
         {"bad.json: " + deepPath(256) + "/children[0]: objects nested deeper than 256 levels"}},
        {"too deep for JSON",
         std::string(2000, '[') + std::string(2000, ']'),
         {"bad.json: line 1, column 1025: malformed JSON: nested deeper than 1024 levels"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted anew for each case, so a leftover object is blamed on the case that made it.
        size_t before = Object::liveCount();
        // Keep is true on purpose: if objects vanish, it is because the load failed and not
        // because the caller declined them.
        auto r = loadText(c.text, /*keep*/ true);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.roots.empty());
        EXPECT_EQ(Object::liveCount(), before) << "objects of a broken file were kept";
        // Compares the complete text, so an extra, missing or reordered problem fails the case.
        EXPECT_EQ(join(r.problems), join(c.expected));
    }
}

// A load that fails must be noticed before the old scene is taken down. The test checks this on
// both routes, the immediate load and the one queued for the end of the frame.
TEST_F(SceneFileTest, FailedLoadLeavesThePreviousSceneUntouched) {
    ASSERT_TRUE(Runtime::get().loadSceneNow(0));
    Runtime::get().step();
    GameObject* cam = GameObject::find("Main Camera");
    ASSERT_TRUE(cam);
    Ref<GameObject> camRef(cam);
    size_t live = Object::liveCount();
    // Remembered so that a callback from the broken file would show up as a larger count, even if
    // its object had been removed again.
    size_t awakes = sfAwakes.size();

    EXPECT_FALSE(Runtime::get().loadSceneNow(1));
    EXPECT_EQ(Runtime::get().activeScene().name, "Good");
    EXPECT_TRUE(camRef);
    EXPECT_EQ(Object::liveCount(), live);
    EXPECT_EQ(sfAwakes.size(), awakes) << "nothing of the broken file may wake";
    // Replacement is looked up to show that no object of the refused scene is left to be found.
    EXPECT_FALSE(GameObject::find("Replacement"));
    EXPECT_TRUE(Log::contains("scenes/broken.json: Oops: components[0]: unknown class \"NoSuchClass\""));

    // the end-of-frame path behaves the same
    ASSERT_TRUE(Runtime::get().loadScene("Broken"));
    // The request itself was accepted, since the file is read only when the frame ends. The
    // failure therefore shows here, as an unchanged scene, and not in the return value above.
    Runtime::get().step();
    EXPECT_EQ(Runtime::get().activeScene().name, "Good");
    EXPECT_TRUE(camRef);
}

TEST_F(SceneFileTest, RequiredComponentsAreReusedInEitherOrder) {
    // In A the requiring class comes first, so SfMover and SfCam already exist when their own
    // entries are read, and those entries must fill them. In B the mover comes first, so SfMain
    // must accept it and add just the camera. C has no requirement at all, so its two entries
    // remain separate.
    auto r = loadText(R"({"objects": [
        {"name": "A", "components": [{"type": "SfMain"}, {"type": "SfMover", "speed": 3}, {"type": "SfCam", "size": 7}]},
        {"name": "B", "components": [{"type": "SfMover", "speed": 4}, {"type": "SfMain"}]},
        {"name": "C", "components": [{"type": "SfMover"}, {"type": "SfMover", "speed": 9}]}]})",
                      true);
    ASSERT_TRUE(r.ok) << join(r.problems);
    for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
    GameObject* a = GameObject::find("A");
    ASSERT_EQ(a->getComponents<SfMover>().size(), 1u);
    EXPECT_FLOAT_EQ(a->getComponent<SfMover>()->speed, 3);
    ASSERT_EQ(a->getComponents<SfCam>().size(), 1u);
    EXPECT_FLOAT_EQ(a->getComponent<SfCam>()->size, 7);
    GameObject* b = GameObject::find("B");
    ASSERT_EQ(b->getComponents<SfMover>().size(), 1u);
    // The speed from the file has to survive; a mover newly made for the requirement would show
    // the default of 1.
    EXPECT_FLOAT_EQ(b->getComponent<SfMover>()->speed, 4);
    EXPECT_EQ(b->getComponents<SfCam>().size(), 1u);
    // two entries of a class nobody required are two components
    GameObject* c = GameObject::find("C");
    ASSERT_EQ(c->getComponents<SfMover>().size(), 2u);
    // Components keep the order of the file, so the second entry is at index 1.
    EXPECT_FLOAT_EQ(c->getComponents<SfMover>()[1]->speed, 9);
}

TEST_F(SceneFileTest, DuplicateNamesAreFineUntilAReferenceNeedsThem) {
    // Two children called B would make the path "A/B" ambiguous, but the only reference here is to
    // "A", which is unique.
    auto r = loadText(R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]},
        {"name": "C", "components": [{"type": "SfTarget", "other": "A"}]}]})");
    EXPECT_TRUE(r.ok) << join(r.problems);
}

TEST_F(SceneFileTest, TruncatedAndMangledFilesNeverCrashOrLeak) {
    std::ifstream f(kFixtures + "/scenes/good.json");
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string good = ss.str();
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(1234);
    size_t live = Object::liveCount();
    // Mostly characters with a meaning in JSON, which damage the structure more often than random
    // letters would.
    const char noise[] = "{}[]\",:0x#/\\ \n";
    for (int i = 0; i < 600; ++i) {
        // Keeps a random length from 0 up to one byte less than the whole, so even rounds see a
        // truncated file, possibly an empty one.
        std::string text = good.substr(0, rng() % good.size());
        if (i % 2) {  // also flip a few bytes of the whole file
            text = good;
            // Overwrites bytes in place, so the length stays the same. The minus one leaves out
            // the string's closing zero byte.
            for (int k = 0; k < 3; ++k) text[rng() % text.size()] = noise[rng() % (sizeof(noise) - 1)];
        }
        auto r = loadText(text, /*keep*/ false);
        // A damaged file may still be valid, for instance when a letter inside a name changed. The
        // test therefore asks only that success and an empty problem list go together.
        EXPECT_EQ(r.ok, r.problems.empty());
        // Holds for successful loads as well, because keep is false.
        EXPECT_EQ(Object::liveCount(), live) << text;
    }
}

TEST_F(SceneFileTest, ProjectFileIsCheckedAndAppliedWhole) {
    namespace fs = std::filesystem;
    zentest::TempDir tmp("project");
    fs::path dir = tmp.path();
    fs::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line reads it. Each call replaces the previous content.
    auto write = [&](const std::string& text) { std::ofstream(dir / "project.json") << text; };

    write(
        R"({"layers": ["Default", "Bad", "Bad"], "sortingLayers": ["Back"], "buildList": [{"name": "X"}, 3], "extra": 1})");
    std::string error;
    // The first project mixes usable parts with mistakes, to show that a refused file has no
    // partial effect.
    EXPECT_FALSE(Project::load(dir.string(), error));
    const std::string p = (dir / "project.json").string();
    // Problems from every section are gathered into one string, one per line, in alphabetical
    // order of the top-level keys.
    EXPECT_EQ(error, p + ": buildList[0].file: missing\n" + p +
                         ": buildList[1]: expected {\"name\": ..., \"file\": ...}\n" + p +
                         ": extra: unknown key\n" + p + ": layers[2]: \"Bad\" is listed twice\n" + p +
                         ": sortingLayers: the list must contain \"Default\"");
    EXPECT_EQ(Layers::nameToLayer("Bad"), -1) << "nothing applied";
    EXPECT_EQ(Runtime::get().buildList.size(), 2u) << "the fixture project's list stays";

    write(R"({"layers": ["Default", "Water"], "buildList": [{"name": "S", "file": "scenes/s.json"}]})");
    // Checking also looks for the scene files on disk. Loading the project does not, which is why
    // the load below succeeds with the same missing scene.
    EXPECT_EQ(Project::check(p, dir.string()),
              std::vector<std::string>{p + ": buildList[0].file: no such file \"scenes/s.json\""});
    ASSERT_TRUE(Project::load(dir.string(), error)) << error;
    // A layer's index is its position in the list, so "Water" in second place is layer 1.
    EXPECT_EQ(Layers::nameToLayer("Water"), 1);
    // The file has no sortingLayers key, and leaving a key out keeps the current names rather than
    // clearing them.
    EXPECT_EQ(SortingLayers::order("Drag_Layer"), 2) << "default sorting layers stay";
    ASSERT_EQ(Runtime::get().buildList.size(), 1u);
    EXPECT_EQ(Runtime::get().sceneIndexOf("S"), 0);
}

// A reserved slot keeps a build index for a scene not built yet: listed as a note by the
// checker (exit 0), refused by loads with a log line while the current scene stays.
TEST_F(SceneFileTest, ReservedBuildSlotsKeepTheirIndexAndRefuseToLoad) {
    namespace fs = std::filesystem;
    zentest::TempDir tmp("reserved");
    fs::path dir = tmp.path();
    fs::create_directories(dir / "scenes");
    auto write = [&](const std::string& text) { std::ofstream(dir / "project.json") << text; };
    std::ofstream(dir / "scenes/a.json") << R"({"scene": "A", "objects": [{"name": "Thing"}]})";
    const std::string p = (dir / "project.json").string();

    // One refused build list entry and the start of the message it must give. In the entry with a
    // line break, the raw string holds the JSON escape, so the parsed name contains a real
    // newline; the message prints it escaped again.
    struct Bad {
        std::string entry;
        std::string problem;
    } bad[] = {
        {R"({"name": "B", "reserved": true, "file": "scenes/a.json"})",
         ": buildList[1].file: a reserved slot has no file (drop \"reserved\" once the scene exists)"},
        {R"({"name": "B", "reserved": "yes"})",
         ": buildList[1].reserved: expected true or false"},  // then no file
        {R"({"name": "B", "reserved": false})", ": buildList[1].file: missing"},
        // A name is its scene's save file name: the game could not save under these.
        {R"({"name": "saves/B", "reserved": true})",
         ": buildList[1].name: \"saves/B\" cannot name the scene's save file: holds a path separator"},
        {R"({"name": "..", "reserved": true})",
         ": buildList[1].name: \"..\" cannot name the scene's save file: holds \"..\""},
        {R"({"name": "B\nC", "reserved": true})",
         ": buildList[1].name: \"B\\nC\" cannot name the scene's save file: holds a control character"},
        {R"({"name": ")" + std::string(300, 'B') + R"(", "reserved": true})",
         ": buildList[1].name: \"" + std::string(300, 'B') +
             "\" cannot name the scene's save file: longer than 100 bytes"},
    };
    for (const Bad& b : bad) {
        // The entry under test always follows one valid entry, so its problems are reported for
        // buildList[1].
        write(std::string(R"({"buildList": [{"name": "A", "file": "scenes/a.json"}, )") + b.entry + "]}");
        std::string error;
        EXPECT_FALSE(Project::load(dir.string(), error)) << b.entry;
        // Only the first line is compared, as an entry may cause more than one problem:
        // "reserved": "yes" is followed by a missing file.
        EXPECT_EQ(error.substr(0, error.find('\n')), p + b.problem);
    }

    write(R"({"buildList": [{"name": "A", "file": "scenes/a.json"}, {"name": "B", "reserved": true},
              {"name": "C", "file": "scenes/a.json"}]})");
    std::ostringstream out;
    // With no files named, the checker goes through the project's own content. A reserved slot is
    // printed as a note and does not change the exit code.
    EXPECT_EQ(SceneCheck::run({}, dir.string(), out), 0);
    EXPECT_EQ(out.str(), p + ": buildList[1]: \"B\" is reserved (no scene built yet)\n");

    Runtime& rt = Runtime::get();
    ASSERT_EQ(rt.buildList.size(), 3u);
    EXPECT_TRUE(rt.buildList[1].reserved);
    // A and C share a file but keep separate indexes. Dropping the reserved slot would move C from
    // 2 to 1 and break loads by number.
    EXPECT_EQ(rt.sceneIndexOf("C"), 2) << "the slot keeps the indexes after it";
    ASSERT_TRUE(rt.loadSceneNow(0));
    // Emptied here so that the count of 3 below covers exactly the three refused calls that
    // follow.
    Log::clear();
    EXPECT_FALSE(rt.loadScene(1));
    EXPECT_FALSE(rt.loadScene("B"));
    EXPECT_FALSE(rt.loadSceneNow(1));
    // Gives a wrongly queued load the chance to take effect before the scene name is checked.
    rt.step();
    EXPECT_EQ(rt.activeScene().name, "A") << "the current scene stays";
    EXPECT_EQ(Log::count("scene load: build index 1 (\"B\") is a reserved slot: its scene is not built yet; "
                         "the current scene stays"),
              3u);
}

TEST_F(SceneFileTest, CheckerReportsEveryFileAndExitsNonZero) {
    std::ostringstream out;
    // Taken before the first check, since the checker has to build objects to validate a file and
    // must remove them again.
    size_t live = Object::liveCount();
    const std::string scenes = kFixtures + "/scenes/";
    // A scene and a template can be passed together. Clean files print nothing and the result is
    // 0.
    EXPECT_EQ(SceneCheck::run({scenes + "good.json", kFixtures + "/templates/crate.json"}, kFixtures, out),
              0);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(Object::liveCount(), live) << "checking keeps nothing";
    EXPECT_TRUE(Runtime::get().rootObjects(Runtime::get().activeScene().id).empty());

    std::ostringstream bad;
    EXPECT_EQ(SceneCheck::run(
                  {scenes + "broken.json", kFixtures + "/templates/bad_field.json", scenes + "none.json"},
                  kFixtures, bad),
              1);
    // All three files are reported, in the order given, although the first already failed. The
    // paths appear as they were passed in, and a missing file is a problem like any other.
    EXPECT_EQ(bad.str(), scenes + "broken.json: Oops: components[0]: unknown class \"NoSuchClass\"\n" +
                             kFixtures +
                             "/templates/bad_field.json: Bad: SfTarget.value: expected a whole number\n" +
                             scenes + "none.json: no such file\n");

    // the whole content folder: project, build list scenes, every template
    auto all = SceneCheck::checkContent(kFixtures);
    std::string text = join(all);
    // The broken scene is found through the build list and the looping template by searching the
    // folder, while the good scene must not be mentioned.
    EXPECT_NE(text.find("scenes/broken.json: Oops:"), std::string::npos) << text;
    EXPECT_NE(text.find("templates/loop_a.json"), std::string::npos) << text;
    EXPECT_EQ(text.find("good.json"), std::string::npos) << text;
}

TEST_F(SceneFileTest, CheckCommandLine) {
    // Runs the real program as a separate process, returns its exit code and leaves the printed
    // text in out.
    auto run = [&](const std::string& args, std::string& out) {
        zentest::Run r = zentest::run("check --content " + kFixtures + " " + args);
        out = r.out;
        return r.exitCode;
    };
    // the program knows only the engine's classes: these fixtures use none of the test ones
    const std::string cli = kFixtures + "/cli/";
    std::string out;
    // A scene file and a project file can be named in one call, and both are counted in the
    // summary line.
    EXPECT_EQ(run(cli + "clean.json " + kFixtures + "/project.json", out), 0) << out;
    EXPECT_EQ(out, "zentavo check: 2 files checked, no problems\n");
    // One bad file is enough for exit code 1, and the clean file beside it adds no line to the
    // output.
    EXPECT_EQ(run(cli + "bad.json " + cli + "clean.json", out), 1);
    EXPECT_EQ(out, cli + "bad.json: Room: layer: unknown physics layer \"Nowhere\"\n" + cli +
                       "bad.json: Room: components[0]: unknown class \"NoSuchClass\"\n");
}

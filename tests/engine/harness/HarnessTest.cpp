/*
 * Runs small JSON scripts through the harness and checks what comes back: a dump on success, one
 * error line on failure. buildScene makes the scenes in code, run plays a script against them, and
 * the tests parse the dump to read snapshots, events and log lines. Two components serve as
 * instruments: one notes the input it sees during update, the other offers methods for call steps.
 * Their values reach the tests under the names bound for them, so a renamed binding must be
 * renamed in the tests too. The last two tests start the command itself instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/harness/Harness.h"
#include "engine/platform/DirectLinks.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/HarnessFixture.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

using namespace zen;
using nlohmann::json;
using zentest::component;
using zentest::object;
namespace fs = std::filesystem;

namespace {

// Records what the first touch and the pointer do each frame, in world units, as the game's
// touch dispatcher would read them.
class HarnessTouchProbe : public Behaviour {
    ZEN_COMPONENT(HarnessTouchProbe, Behaviour)
  public:
    // A frame with a touch adds one entry to touches, and a pointer press or release adds one to
    // pointer, so the length of a list shows missing or doubled frames as well as wrong positions.
    std::vector<std::string> touches, pointer;
    int pressed = 0, released = 0;
    void update() override {
        Camera* cam = Camera::main();
        Input& in = Runtime::get().input();
        // Only the first touch is read, and only when there is one; frames without a finger leave
        // no entry.
        if (in.touchCount() > 0) {
            const Touch& t = in.getTouch(0);
            // The phase is used as an index, so the names must stand in the order of the phase's
            // enum values; another order would mislabel touches.
            static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
            touches.push_back(names[static_cast<int>(t.phase)] +
                              (" " + at(cam->screenToWorldPoint({t.position.x, t.position.y, 0}))));
        }
        // These checks stand outside the touch branch, so a pointer step without a finger is
        // recorded too.
        if (in.getMouseButtonDown(0))
            pointer.push_back("down " + at(cam->screenToWorldPoint(in.mousePosition())));
        if (in.getMouseButtonUp(0))
            pointer.push_back("up " + at(cam->screenToWorldPoint(in.mousePosition())));
        // The key leaves its trace in the log, which the dump carries.
        if (in.backKeyDown()) Log::info("back key");
    }
    void onPointerDown() override { ++pressed; }
    void onPointerUp() override { ++released; }
    static std::string at(Vec3 w) {
        char buf[64];
        // Adding 0.0f turns an exact negative zero into a plain one; without it a point on an axis
        // could print as -0.00 and fail the text comparison.
        std::snprintf(buf, sizeof buf, "%.2f,%.2f", w.x + 0.0f, w.y + 0.0f);
        return buf;
    }
};
// The quoted names are the keys under which the values stand in the dump.
ZEN_DEFINE_CLASS(HarnessTouchProbe) {
    b.state("touches", &HarnessTouchProbe::touches);
    b.state("pointer", &HarnessTouchProbe::pointer);
    b.state("pressed", &HarnessTouchProbe::pressed);
    b.state("released", &HarnessTouchProbe::released);
}

class HarnessCounter : public Behaviour {
    ZEN_COMPONENT(HarnessCounter, Behaviour)
  public:
    int total = 0;
    float speed = 0.1f;
    float negativeZero = -0.0f;
    // Starts at 0, so a non-zero value in the dump shows that Roll has run.
    float rolled = 0;
    // The dump writes a reference as the path of its object, here Probe/Child.
    Ref<GameObject> target;
    // The sum and the log line change together, so one call can be seen in both the snapshot and
    // the log.
    void Add(int n) {
        total += n;
        Log::info("total " + std::to_string(total));
    }
    void Roll() { rolled = Random::value(); }
    void Open(const std::string& url) { Platform::openURL(url); }
    void Go(const std::string& scene) { Runtime::get().loadScene(scene); }
    void Quit() { Platform::quit(); }
    // Bytes from outside (a web reply, say) that are not UTF-8, kept where the dump reads them.
    void Raw() { EventLog::record("raw", {{"text", std::string("link \xff\xfe")}}); }
};
// A call step finds a method by its bound name, and the method's parameter decides which arg is
// accepted: Add needs an int, while Roll refuses one. Fields and state both appear in the dump:
// total is a field, rolled is state.
ZEN_DEFINE_CLASS(HarnessCounter) {
    b.field("total", &HarnessCounter::total);
    b.field("speed", &HarnessCounter::speed);
    b.field("negativeZero", &HarnessCounter::negativeZero);
    b.field("target", &HarnessCounter::target);
    b.state("rolled", &HarnessCounter::rolled);
    b.method("Add", &HarnessCounter::Add);
    b.method("Roll", &HarnessCounter::Roll);
    b.method("Open", &HarnessCounter::Open);
    b.method("Go", &HarnessCounter::Go);
    b.method("Quit", &HarnessCounter::Quit);
    b.method("Raw", &HarnessCounter::Raw);
}

// Builds the two tiny scenes in code (as a scene file loader would from a file).
bool buildScene(const std::string& file, int, std::string& name) {
    // The file text "second" gives the second scene and anything else gives the demo. The int
    // parameter is not used, and the build always reports success.
    Runtime& rt = Runtime::get();
    GameObject* cam = rt.createObject("Main Camera", nullptr, false);
    cam->tag = "MainCamera";
    // With the camera over the origin, the middle of the 800 by 600 screen, (400, 300), is the
    // world point (0, 0).
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 5;
    cam->addComponent<DirectLinks>();  // links open without the gate in these fixture scenes
    GameObject* probe = rt.createObject("Probe", nullptr, false);
    // Layers count from 0, so 3 is the fourth name that SetUp registers, InteractableObject.
    probe->layer = 3;
    probe->addComponent<HarnessTouchProbe>();
    // A collider to press, when the physics module is in the build.
    if (const ClassInfo* box = ClassInfo::find("BoxCollider2D")) probe->addComponent(*box);
    GameObject* child = rt.createObject("Child", &probe->transform(), false);
    // Probe is left at the origin without rotation or scale, so the child's world position equals
    // this local one.
    child->transform().setLocalPosition({1, 2, 0});
    child->transform().setLocalEulerAngles({0, 0, 90});
    child->transform().setLocalScale({2, 2, 1});
    // The child is active in the demo and inactive in the second scene, so both states can be seen
    // in a snapshot.
    child->setActive(file != "second");
    auto* counter = probe->addComponent<HarnessCounter>();
    counter->target = child;
    name = file == "second" ? "Second" : "HarnessDemo";
    return true;
}

struct HarnessTest : HarnessFixture {
    void SetUp() override {
        // Each pair is a scene name and the file text that buildScene compares. The order gives
        // the build index: 0 is HarnessDemo and 1 is Second, as the scene.load events report.
        useBuildList({{"HarnessDemo", "demo"}, {"Second", "second"}}, buildScene);
        Layers::setNames({"Default", "TransparentFX", "Ignore Raycast", "InteractableObject"});
    }
    static std::string script(const std::string& steps) {
        // The fixed screen size matters to steps that give screen coordinates: a different one
        // would move the world points they land on.
        return R"({"start": "HarnessDemo", "screen": [800, 600], "steps": [)" + steps + "]}";
    }
    static json dumpOf(const ScriptResult& r) {
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A refused
        // script has an empty dump, so json::parse then throws and the test ends there.
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return json::parse(r.dump);
    }
};

TEST_F(HarnessTest, MalformedScriptsStopWithOneLineNamingTheStep) {
    struct Case {
        std::string script, expected;
    };
    // Steps count from 0, so a mistake in the second step is reported as steps[1]. Each expected
    // text is only the beginning of the message, which leaves the wording after it free to change.
    const Case cases[] = {
        {R"({"start": "HarnessDemo", "steps": [)", "script: not valid JSON at line 1"},
        {"{\n \"start\": 0,\n \"steps\": [{\"wait\": 1},]\n}", "script: not valid JSON at line 3"},
        {R"([1, 2])", "script: must be a JSON object"},
        {R"({"steps": []})", "script: \"start\""},
        {R"({"start": true, "steps": []})", "script: \"start\""},
        {R"({"start": "Nowhere", "steps": []})", "script: \"start\": no scene named \"Nowhere\""},
        {R"({"start": 9, "steps": []})", "script: \"start\": no scene at build index 9"},
        {R"({"start": 0, "screen": [0, 10], "steps": []})", "script: \"screen\""},
        {R"({"start": 0, "screen": "big", "steps": []})", "script: \"screen\""},
        {R"({"start": 0})", "script: \"steps\" must be a list"},
        {R"({"start": 0, "steps": [], "extra": 1})", "script: unknown key \"extra\""},
        {script(R"({"wait": 0.1}, {"jump": 1})"), "steps[1]: unknown step \"jump\""},
        {script(R"(3)"), "steps[0]: a step must be a JSON object"},
        {script(R"({"wait": 1, "snapshot": "a"})"), "steps[0]: more than one step kind"},
        {script(R"({"wait": "long"})"), "steps[0] (wait): \"wait\" must be a number"},
        {script(R"({"wait": -1})"), "steps[0] (wait):"},
        {script(R"({"touch": "sideways", "world": [0, 0]})"), "steps[0] (touch): \"touch\" must be"},
        {script(R"({"touch": "down", "world": [0]})"), "steps[0] (touch): \"world\" must be [x, y]"},
        {script(R"({"touch": "down"})"), "steps[0] (touch): give exactly one of"},
        {script(R"({"pointer": "up", "world": [0, 0], "screen": [1, 1]})"),
         "steps[0] (pointer): give exactly one"},
        {script(R"({"touch": "down", "world": [0, 0], "finger": 2})"),
         "steps[0] (touch): unknown key \"finger\""},
        {script(R"({"drag": {"from": [0, 0], "to": [1, 1]}})"), "steps[0] (drag): \"drag\" needs"},
        {script(R"({"drag": {"from": [0, 0], "to": "there", "seconds": 1}})"),
         "steps[0] (drag): \"to\" must be"},
        {script(R"({"drag": {"from": [0, 0], "to": [1, 1], "seconds": 1, "with": "foot"}})"),
         "steps[0] (drag): \"with\""},
        {script(R"({"press": 5})"), "steps[0] (press): \"press\" must be a non-empty string"},
        {script(R"({"wait": 0.5}, {"press": "Probe/Nope"})"),
         "steps[1] (press): no object at path \"Probe/Nope\""},
        {script(R"({"release": "Ghost"})"), "steps[0] (release): no object at path \"Ghost\""},
        {script(R"({"click": "Probe"})"), "steps[0] (click): "},  // no button there (or no UI in the build)
        {script(R"({"call": "Probe", "component": "Nope", "method": "Add", "arg": 1})"),
         "steps[0] (call): unknown component class \"Nope\""},
        {script(R"({"call": "Probe", "component": "HarnessCounter", "method": "Fly"})"),
         "steps[0] (call): HarnessCounter has no bound operation \"Fly\""},
        {script(R"({"call": "Probe", "component": "HarnessCounter", "method": "Add", "arg": "two"})"),
         "steps[0] (call): HarnessCounter.Add takes an int"},
        {script(R"({"call": "Probe", "component": "HarnessCounter", "method": "Add"})"),
         "steps[0] (call): HarnessCounter.Add takes an int"},
        {script(R"({"call": "Probe", "component": "HarnessCounter", "method": "Roll", "arg": 1})"),
         "steps[0] (call): HarnessCounter.Roll takes no argument"},
        {script(R"({"call": "Probe/Child", "component": "HarnessCounter", "method": "Roll"})"),
         "steps[0] (call): \"Probe/Child\" has no HarnessCounter"},
        {script(R"({"call": "Probe", "method": "Roll"})"), "steps[0] (call): needs \"component\""},
        {script(R"({"key": "home"})"), "steps[0] (key): \"key\" must be \"back\""},
        {script(R"({"snapshot": 5})"), "steps[0] (snapshot): \"snapshot\" must be a label"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ScriptResult r = run(c.script);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.dump.empty());
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(r.error.rfind(c.expected, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST_F(HarnessTest, DragFeedsADownOneMovePerFrameAndAnUp) {
    json d = dumpOf(
        run(script(R"({"drag": {"from": [-2, 1], "to": [2, -1], "seconds": 0.1}}, {"snapshot": "after"})")));
    const json& snap = d["snapshots"][0];
    // 0.1 s at 1/60 s: 6 moves, plus the down and the up frames.
    EXPECT_EQ(snap["frame"], 8);
    const json& probe = component(object(snap, "Probe"), "HarnessTouchProbe");
    // Each move covers a sixth of the way, 4/6 in x and -2/6 in y, so the first lands on (-1.33,
    // 0.67) and the sixth on the end point. The up repeats that point in a frame of its own.
    EXPECT_EQ(probe["touches"], json::parse(R"(["Began -2.00,1.00", "Moved -1.33,0.67", "Moved -0.67,0.33",
        "Moved 0.00,0.00", "Moved 0.67,-0.33", "Moved 1.33,-0.67", "Moved 2.00,-1.00", "Ended 2.00,-1.00"])"));
    // The first finger drives the pointer too.
    EXPECT_EQ(probe["pointer"], json::parse(R"(["down -2.00,1.00", "up 2.00,-1.00"])"));
}

TEST_F(HarnessTest, TouchAndPointerStepsTakeOneFrameEach) {
    json d = dumpOf(run(script(R"(
        {"touch": "down", "world": [1, 1]}, {"touch": "move", "screen": [400, 300]}, {"touch": "up", "screen": [400, 300]},
        {"wait": 0.5},
        {"pointer": "down", "world": [-1, 0]}, {"pointer": "up", "world": [-1, 0]},
        {"key": "back"},
        {"snapshot": "end"})")));
    const json& snap = d["snapshots"][0];
    // Three touch steps, 0.5 s at 60 frames a second, two pointer steps and the key; the snapshot
    // itself takes no frame.
    EXPECT_EQ(snap["frame"], 3 + 30 + 2 + 1);
    // 36 frames of 1/60 s.
    EXPECT_EQ(snap["time"], 0.6);
    const json& probe = component(object(snap, "Probe"), "HarnessTouchProbe");
    EXPECT_EQ(probe["touches"][0], "Began 1.00,1.00");
    EXPECT_EQ(probe["touches"][1], "Moved 0.00,0.00");
    EXPECT_EQ(probe["touches"][2], "Ended 0.00,0.00");
    // The first two entries come from the finger, the last two from the pointer steps. The touch
    // move adds none, as it is neither a press nor a release.
    EXPECT_EQ(probe["pointer"],
              json::parse(R"(["down 1.00,1.00", "up 0.00,0.00", "down -1.00,0.00", "up -1.00,0.00"])"));
    // back() on an empty array is undefined, so an empty log has to stop the test here.
    ASSERT_FALSE(d["log"].empty());
    EXPECT_EQ(d["log"].back()["text"], "back key");
}

TEST_F(HarnessTest, SnapshotListsEveryObjectWithTransformFieldsAndReferences) {
    json d = dumpOf(run(script(
        R"({"snapshot": "start"}, {"call": "Probe", "component": "HarnessCounter", "method": "Add", "arg": 2},
        {"snapshot": "added"})")));
    ASSERT_EQ(d["snapshots"].size(), 2u);
    const json& first = d["snapshots"][0];
    EXPECT_EQ(first["label"], "start");
    EXPECT_EQ(first["time"], 0.0);
    EXPECT_EQ(first["frame"], 0);
    EXPECT_EQ(first["scene"], "HarnessDemo");
    std::vector<std::string> paths;
    for (auto& o : first["objects"]) paths.push_back(o["path"]);
    // Comparing the whole list also checks the order, a parent before its child, and that the
    // scene holds nothing else.
    EXPECT_EQ(paths, (std::vector<std::string>{"Main Camera", "Probe", "Probe/Child"}));

    const json& child = object(first, "Probe/Child");
    EXPECT_EQ(child["name"], "Child");
    EXPECT_EQ(child["tag"], "Untagged");
    EXPECT_EQ(child["layer"], "Default");
    EXPECT_EQ(child["activeSelf"], true);
    EXPECT_EQ(child["localPosition"], json::parse("[1.0, 2.0, 0.0]"));
    EXPECT_EQ(child["position"], json::parse("[1.0, 2.0, 0.0]"));
    EXPECT_EQ(child["rotation"], json::parse("[0.0, 0.0, 90.0]"));
    EXPECT_EQ(child["localScale"], json::parse("[2.0, 2.0, 1.0]"));
    EXPECT_EQ(child["parent"], "Probe");
    EXPECT_EQ(child["sprites"], json::array());
    EXPECT_EQ(child["components"], json::array());  // the transform is written above, not here

    const json& probe = object(first, "Probe");
    EXPECT_EQ(probe["layer"], "InteractableObject");
    EXPECT_TRUE(probe["parent"].is_null());
    const json& counter = component(probe, "HarnessCounter");
    EXPECT_EQ(counter["enabled"], true);
    EXPECT_EQ(counter["total"], 0);
    // These two are compared as text, because as numbers -0.0 and 0.0 are equal and the written
    // form would go unchecked.
    EXPECT_EQ(counter["speed"].dump(), "0.1");         // the float, not 0.10000000149011612
    EXPECT_EQ(counter["negativeZero"].dump(), "0.0");  // never -0
    EXPECT_EQ(counter["target"], "Probe/Child");
    EXPECT_EQ(component(object(first, "Main Camera"), "Camera")["orthographicSize"], 5.0);

    const json& second = d["snapshots"][1];
    // A call step takes one frame, but the method runs before the clock moves on: its log line
    // below still has time 0.0.
    EXPECT_EQ(second["frame"], 1);
    EXPECT_EQ(component(object(second, "Probe"), "HarnessCounter")["total"], 2);
    EXPECT_EQ(d["log"], json::parse(R"([{"time": 0.0, "text": "total 2"}])"));
}

TEST_F(HarnessTest, EventsListSceneLoadsAndLinksWithTheirTime) {
    json d = dumpOf(run(script(R"({"wait": 0.5},
        {"call": "Probe", "component": "HarnessCounter", "method": "Open", "arg": "https://example.com/privacy"},
        {"call": "Probe", "component": "HarnessCounter", "method": "Open", "arg": "file:///etc/passwd"},
        {"call": "Probe", "component": "HarnessCounter", "method": "Go", "arg": "Second"},
        {"snapshot": "second"})")));
    // The wait ends at 0.5 s and each call step then takes one frame. Go is the third of them, so
    // the load is stamped 33/60 = 0.55 s. The file link leaves no event, only the log line checked
    // below.
    EXPECT_EQ(d["events"], json::parse(R"([
        {"time": 0.0, "type": "scene.load", "index": 0, "name": "HarnessDemo"},
        {"time": 0.5, "type": "link.open", "url": "https://example.com/privacy"},
        {"time": 0.55, "type": "scene.load", "index": 1, "name": "Second"}])"));
    const json& snap = d["snapshots"][0];
    EXPECT_EQ(snap["scene"], "Second");
    EXPECT_EQ(object(snap, "Probe/Child")["activeInHierarchy"], false);  // inactive objects are listed too
    ASSERT_EQ(d["log"].size(), 1u);
    EXPECT_NE(d["log"][0]["text"].get<std::string>().find("refused"), std::string::npos);
}

TEST_F(HarnessTest, TextThatIsNotUtf8IsWrittenAsReplacementCharacters) {
    json d = dumpOf(run(script(R"({"call": "Probe", "component": "HarnessCounter", "method": "Raw"})")));
    // The first event is the load of the start scene, the second is the one that Raw records.
    // Events are written even though this script takes no snapshot.
    ASSERT_EQ(d["events"].size(), 2u);
    EXPECT_EQ(d["events"][1]["text"], "link \xEF\xBF\xBD\xEF\xBF\xBD");  // U+FFFD twice
}

TEST_F(HarnessTest, PressAndReleaseReachTheObjectsOwnHandlers) {
    json d = dumpOf(
        run(script(R"({"press": "Probe"}, {"snapshot": "held"}, {"release": "Probe"}, {"snapshot": "s"})")));
    // The snapshot between the two steps shows that a press does not release by itself: the object
    // stays held until the release step.
    const json& held = component(object(d["snapshots"][0], "Probe"), "HarnessTouchProbe");
    EXPECT_EQ(held["pressed"], 1);
    EXPECT_EQ(held["released"], 0);
    const json& probe = component(object(d["snapshots"][1], "Probe"), "HarnessTouchProbe");
    EXPECT_EQ(probe["pressed"], 1);
    EXPECT_EQ(probe["released"], 1);
    // One frame for the press and one for the release.
    EXPECT_EQ(d["snapshots"][1]["frame"], 2);
}

TEST_F(HarnessTest, QuittingStopsTheFramesButNotTheSnapshots) {
    json d = dumpOf(
        run(script(R"({"wait": 0.1}, {"call": "Probe", "component": "HarnessCounter", "method": "Quit"},
        {"wait": 5}, {"touch": "down", "world": [0, 0]}, {"snapshot": "after quit"})")));
    // The first wait gives 6 frames, 0.1 s at 60 a second. The quitting call adds none, and
    // neither do the 5 s wait and the touch after it.
    EXPECT_EQ(d["snapshots"][0]["frame"], 6);  // no frame runs once the app has quit
    EXPECT_EQ(d["events"].back()["type"], "app.quit");
}

TEST_F(HarnessTest, SameScriptAndSeedGiveByteIdenticalDumps) {
    const std::string s = script(R"({"call": "Probe", "component": "HarnessCounter", "method": "Roll"},
        {"drag": {"from": [-3, 0.3], "to": [2.7, -1.1], "seconds": 0.37}},
        {"call": "Probe", "component": "HarnessCounter", "method": "Add", "arg": 3},
        {"wait": 1.25}, {"snapshot": "a"}, {"call": "Probe", "component": "HarnessCounter", "method": "Roll"},
        {"snapshot": "b"})");
    // Runs a and b share one process, so state left over from the first run would make the dumps
    // differ if it reached them. Only the seed separates c from a.
    ScriptResult a = run(s, 42), b = run(s, 42), c = run(s, 43);
    ASSERT_EQ(a.exitCode, 0) << a.error;
    EXPECT_EQ(a.dump, b.dump);
    EXPECT_NE(a.dump, c.dump);  // the seed reaches the random source
    json d = json::parse(a.dump);
    // Equal dumps would prove little about the random source if Roll had not run, and rolled would
    // then still be 0.
    EXPECT_NE(component(object(d["snapshots"][1], "Probe"), "HarnessCounter")["rolled"], 0.0);
}

// The command line: the one error line goes to stderr, nothing to stdout, exit 2.
TEST(HarnessCommand, MalformedScriptExitsTwoWithOneLine) {
    zentest::TempDir dir("harness-cli");
    const fs::path bad =
        dir.write("bad.json", R"({"start": 0, "steps": [{"wait": 1}, {"teleport": [1, 2]}]})");
    zentest::Run r = zentest::run("script " + bad.string());
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, "");
    // The line carries the script path as it was given, followed by the message for the step.
    EXPECT_EQ(r.err, "zentavo script: " + bad.string() + ": steps[1]: unknown step \"teleport\"\n");
}

// Run from a folder without a content/ of its own, the command finds the source tree's content;
// --content names another folder.
TEST(HarnessCommand, FindsTheContentFromAnyFolder) {
    zentest::TempDir dir("harness-cwd");
    dir.write("home.json", R"({"start": "Home", "steps": [{"snapshot": "s"}]})");
    dir.write("demo.json", R"({"start": "HarnessDemo", "steps": [{"snapshot": "s"}]})");
    // Gives the scene name, or the error text when the command fails, so a failed comparison shows
    // the reason.
    auto sceneOf = [&](const std::string& args) -> std::string {
        // The command starts inside the temporary folder, so the script names are relative to it.
        zentest::Run r = zentest::runIn(dir.str(), "script " + args);
        return r.exitCode == 0 ? json::parse(r.out)["snapshots"][0]["scene"].get<std::string>() : r.err;
    };
    // Without the option the scene Home is found in the source tree's content; the next call names
    // the example folder, where HarnessDemo is found.
    EXPECT_EQ(sceneOf("home.json"), "Home");
    EXPECT_EQ(sceneOf("demo.json --content '" + zentest::sourcePath("examples/harness_demo") + "'"),
              "HarnessDemo");
}

}  // namespace

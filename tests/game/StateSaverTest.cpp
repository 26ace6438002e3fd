// The scene's memory end to end: arrange a room, save it, come back in a second run sharing the
// data directory, and find it restored one second after the start, characters settling a second
// later. Then the files the restore must refuse: each leaves the room as authored, says why in
// one line, and keeps the file as it was. Scene: tests/fixtures/core/scenes/saver_room.json
// (make_saver_room.py beside it, lists from tools/saverlists.py).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/harness/Harness.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "game/characters/CharacterManager.h"
#include "game/core/SaveHooks.h"
#include "game/persistence/LevelDataFile.h"
#include "game/persistence/SaveTool.h"
#include "game/persistence/StateSaverAndLoader.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/HarnessFixture.h"
#include "tests/support/PlayScene.h"
#include "tests/support/TempDir.h"

using namespace zen;
using nlohmann::json;
namespace fs = std::filesystem;

// A character that only counts the drops it is asked for.
class SettleProbe : public CharacterManager {
    ZEN_COMPONENT(SettleProbe, CharacterManager)
  public:
    // Starts at 0 and goes up by one per call, so a dumped value of 1 means exactly one drop was
    // asked for, neither none nor a repeat.
    int settled = 0;
    void InteractedWith() override { ++settled; }
};
ZEN_DEFINE_CLASS(SettleProbe) {
    // Registering the counter as state is what puts it in the harness dump, where the tests read
    // it as component(...)["settled"].
    b.state("settled", &SettleProbe::settled);
}

namespace {

// One Box press, one Lamp press and two Blind presses give the expected record values 1, false and
// 2 further down. The two snapshots sit directly around the SaveTheState call with no wait between
// them, so a difference between "arranged" and "saved" comes from the saving itself.
const char* kArrange = R"({"start": "SaverRoom", "screen": [1920, 1080], "steps": [
  {"wait": 0.2},
  {"drag": {"from": [-3, -2.5], "to": [3.1, 1.3], "seconds": 0.3}},
  {"wait": 0.5},
  {"press": "Box"}, {"release": "Box"},
  {"wait": 0.5},
  {"press": "Lamp"}, {"release": "Lamp"},
  {"press": "Blind"}, {"release": "Blind"}, {"wait": 0.3},
  {"press": "Blind"}, {"release": "Blind"},
  {"touch": "down", "world": [9.8, 0.5]}, {"touch": "up", "world": [9.8, 0.5]},
  {"wait": 1.2},
  {"drag": {"from": [0, -1], "to": [-5, -1], "seconds": 0.5}},
  {"wait": 0.3},
  {"snapshot": "arranged"},
  {"call": "Cam", "component": "StateSaverAndLoader", "method": "SaveTheState"},
  {"snapshot": "saved"}]})";

// The waits add up to 0.9, 1.02 and 2.02 seconds: just before the restore at one second, just
// after it, and a second later for the characters. Changing one wait moves the later snapshots
// too.
const char* kComeBack = R"({"start": "SaverRoom", "screen": [1920, 1080], "steps": [
  {"wait": 0.9}, {"snapshot": "0.9 s"},
  {"wait": 0.12}, {"snapshot": "1 s"},
  {"wait": 1.0}, {"snapshot": "2 s"}]})";

// Returns a reference into `o`, so the dump has to outlive it. Without a match it returns a null
// value, which callers can test with is_null(); indexing that const null by key makes the JSON
// library throw.
const json& component(const json& o, const std::string& type) {
    for (const auto& c : o["components"])
        if (c["type"] == type) return c;
    // Static because the function returns a reference, and a local value would be gone by the time
    // the caller used it.
    static const json none;
    return none;
}

// Opens in binary mode so the bytes are compared as they are on disk, without newline translation.
// A file that cannot be opened gives an empty string and no error.
std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each play() is a run of its own, but all the runs of one test share `dir`. The save file there
// is how one run's room reaches the next, and overwriting that file between runs is how the later
// tests feed the restore their own bytes.
struct SceneMemory : HarnessFixture {
    zentest::TempDir tmp{"saver"};
    // Initialised from `tmp`, so it has to stay declared after it: members are initialised in
    // declaration order.
    fs::path dir = tmp.path();
    void SetUp() override {
        // No loader is passed with the build list, because Project::installSceneLoader() below
        // installs the one that reads scenes under the content root.
        useBuildList({{"SaverRoom", "scenes/saver_room.json"}}, nullptr);
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/core");
        Project::installSceneLoader();
    }
    void TearDown() override {
        HarnessFixture::TearDown();
        // The content root is set through a static call and outlives the fixture, so it is put
        // back for the tests that follow.
        Assets::setContentRoot("content");
    }
    json play(const char* script) {
        ScriptOptions o;
        // The build list and content root come from SetUp, so the run is told not to load a
        // project of its own.
        o.loadProject = false;
        o.dataDir = dir.string();
        ScriptResult r = runScript(script, o);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        // A failed run gives a null value instead of a dump. Callers that assert is_object() stop
        // there, before indexing snapshots that do not exist.
        return r.exitCode == 0 ? json::parse(r.dump) : json();
    }
    fs::path file() const { return dir / "SaverRoom.dat"; }
};

}  // namespace

// Compares three views of the same room: the scene at the moment of saving, the record decoded
// from the file, and the scene of a second run before and after its restore.
TEST_F(SceneMemory, ARoomLeftAndEnteredAgainIsRestoredAfterOneSecond) {
    json first = play(kArrange);
    ASSERT_TRUE(first.is_object());
    // Index 1 is the snapshot taken after SaveTheState; index 0 is the room just before it.
    const json& saved = first["snapshots"][1];
    ASSERT_TRUE(zentest::findObject(saved, "Shelf/P1/Ball")) << "the drag did not put the ball on the shelf";
    ASSERT_TRUE(zentest::findObject(saved, "Shelf/P2/Food0"))
        << "the dispenser's first food did not land on the shelf";
    const float cameraX = zentest::findObject(saved, "Cam")->at("position")[0].get<float>();
    // The second run starts with the camera at x = 0. A swipe that barely moved it would let the
    // later camera check pass without a restore, hence the margin of a full unit.
    ASSERT_GT(std::fabs(cameraX), 1.0f) << "the swipe did not move the camera";
    // The open cupboard's plate was free; the save locks it.
    EXPECT_EQ(component(*zentest::findObject(first["snapshots"][0], "Cupboard/P0/Plate"),
                        "Interactable")["isAllowToDrag"],
              true);
    EXPECT_EQ(component(*zentest::findObject(saved, "Cupboard/P0/Plate"), "Interactable")["isAllowToDrag"],
              false);
    ASSERT_TRUE(fs::exists(file()));

    // What `zentavo save dump` shows is what the scene held.
    std::ostringstream out, err;
    // The tool writes the record to `out` as JSON, which lets the test read fields by name without
    // knowing the binary layout.
    ASSERT_EQ(SaveTool::dump(file(), out, err), 0) << err.str();
    json rec = json::parse(out.str());
    const json& saver = component(*zentest::findObject(saved, "Cam"), "StateSaverAndLoader");
    const json& list = saver["arrayOfObjectStateToSave"];
    ASSERT_EQ(rec["arrayOfPositionsX"].size(), list.size());
    // The record keeps one array per property, all in the order of this list: entry i of each
    // array belongs to the object at list[i]. Reordering the scene's list would therefore give
    // saved values to the wrong objects.
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(list[i].get<std::string>());
        const json* o =
            zentest::findObject(saved, list[i].get<std::string>());  // lists are dumped as current paths
        ASSERT_TRUE(o);
        // Positions are local to the parent. Ball now hangs under Shelf/P1, so its numbers mean
        // something only together with the parent links checked further down.
        EXPECT_NEAR(rec["arrayOfPositionsX"][i].get<float>(), o->at("localPosition")[0].get<float>(), 1e-4);
        EXPECT_NEAR(rec["arrayOfPositionsY"][i].get<float>(), o->at("localPosition")[1].get<float>(), 1e-4);
        EXPECT_NEAR(rec["arrayOfLocalScaleX"][i].get<float>(), o->at("localScale")[0].get<float>(), 1e-4);
        EXPECT_EQ(rec["arrayOfBaseSortingOrder"][i], o->at("sprites")[0]["order"]);
        EXPECT_EQ(rec["arrayOfSortingLayerName"][i], o->at("sprites")[0]["sortingLayer"]);
        // A listed object has its drag flag either on an Interactable or, for a character, on the
        // SettleProbe. The second is read when the first is absent.
        EXPECT_EQ(rec["arrayOfIsAllowToDrag"][i], component(*o, "Interactable").is_null()
                                                      ? component(*o, "SettleProbe")["isAllowToDrag"]
                                                      : component(*o, "Interactable")["isAllowToDrag"]);
        // The object's own flag is recorded, not whether it is visible in the hierarchy, so an
        // object under a hidden parent keeps its own setting.
        EXPECT_EQ(rec["arrayOfActiveStatus"][i], o->at("activeSelf"));
    }
    const json& all = saver["arrayOfAllObjects"];
    ASSERT_EQ(rec["arrayOfStructure"].size(), all.size());
    // Entry i describes all[i]: childIndex repeats i, and parentIndex is a position in the same
    // list. With parentIndex 4, for instance, all[4] has to be the path of the object's parent.
    for (size_t i = 0; i < all.size(); ++i) {
        const json& s = rec["arrayOfStructure"][i];
        const std::string name = all[i];
        const json* o = zentest::findObject(saved, name);
        ASSERT_TRUE(o) << name;
        EXPECT_EQ(s["childIndex"], i);
        int p = s["parentIndex"];
        // A negative index stands for two cases, a root object and a parent outside the list, so
        // the check accepts either of them.
        if (p < 0) {  // no parent, or one the list does not track
            EXPECT_TRUE(o->at("parent").is_null() ||
                        std::find(all.begin(), all.end(), o->at("parent")) == all.end())
                << name;
        } else {
            EXPECT_EQ(all[size_t(p)], o->at("parent")) << name;
        }
    }
    // One press on Box moved its index from the authored 0 to 1.
    EXPECT_EQ(rec["arrayOfGeneratorObjectUsed"], json::array({1}));
    EXPECT_EQ(rec["arrayOfSwitcherObjectsUsed"], json::array({false}));
    // Blind was pressed twice, and the count is stored as it stands, not reduced to an on or off
    // state.
    EXPECT_EQ(rec["arrayOfStateChangerObjectsUsed"], json::array({2}));
    EXPECT_NEAR(rec["CameraX"].get<float>(), cameraX, 1e-4);

    // Same data directory, new run: what this run knows of the first one it has from the saved
    // file.
    json second = play(kComeBack);
    ASSERT_TRUE(second.is_object());
    const json& early = second["snapshots"][0];
    const json& now = second["snapshots"][1];
    const json& later = second["snapshots"][2];

    // 0.9 s: the room as authored.
    EXPECT_TRUE(zentest::findObject(early, "Ball"));
    // These authored values are the baseline. If Box already stood at 1 or Glow were already
    // active here, the same checks after the restore would prove nothing.
    EXPECT_EQ(component(*zentest::findObject(early, "Box"), "ObjectGenerator")["currentIndexToActive"], 0);
    EXPECT_EQ(zentest::findObject(early, "Glow")->at("activeSelf"), false);
    EXPECT_EQ(component(*zentest::findObject(early, "Blind"), "StateChangerObject")["touchCount"], 0);
    EXPECT_NEAR(zentest::findObject(early, "Cam")->at("position")[0].get<float>(), 0.0f, 1e-4);

    // One second after the start: everything as it was left.
    const json* ball = zentest::findObject(now, "Shelf/P1/Ball");
    ASSERT_TRUE(ball) << second["log"].dump();
    // Compared exactly, not within a tolerance: the coordinates have to come through the file and
    // back without rounding. It also needs Ball to have had local z 0 when saved, because z is
    // restored as 0.
    EXPECT_EQ(ball->at("localPosition"), zentest::findObject(saved, "Shelf/P1/Ball")->at("localPosition"));
    EXPECT_EQ(ball->at("sprites")[0]["order"],
              zentest::findObject(saved, "Shelf/P1/Ball")->at("sprites")[0]["order"]);
    EXPECT_TRUE(zentest::findObject(now, "Shelf/P2/Food0"));
    EXPECT_EQ(zentest::findObject(now, "Shelf/P2/Food0")->at("activeSelf"), true);
    EXPECT_EQ(component(*zentest::findObject(now, "Shelf/P2/Food0"), "Interactable")["isAllowToDrag"], true);
    EXPECT_EQ(zentest::findObject(now, "Box/Food1")->at("activeSelf"), false);  // still held, still hidden
    EXPECT_EQ(component(*zentest::findObject(now, "Box/Food1"), "Interactable")["isAllowToDrag"], false);
    // Index 1 agrees with the foods: Food0 has been given out and lies on the shelf, while Food1
    // is still inside Box.
    EXPECT_EQ(component(*zentest::findObject(now, "Box"), "ObjectGenerator")["currentIndexToActive"], 1);
    EXPECT_EQ(component(*zentest::findObject(now, "Lamp"), "SwitcherObject")["touchCount"], false);
    EXPECT_EQ(zentest::findObject(now, "Glow")->at("activeSelf"), true);
    EXPECT_EQ(component(*zentest::findObject(now, "Blind"), "StateChangerObject")["touchCount"], 2);
    // The count alone would not show that the object looks right again, so the sprite it reached
    // after two presses is checked as well.
    EXPECT_EQ(zentest::findObject(now, "Blind")->at("sprites")[0]["sprite"], "pictures/dot.svg");
    EXPECT_NEAR(zentest::findObject(now, "Cam")->at("position")[0].get<float>(), cameraX, 1e-4);
    // CameraX is what the record is checked for, so the height must still be the one seen before
    // the restore.
    EXPECT_EQ(zentest::findObject(now, "Cam")->at("position")[1],
              zentest::findObject(early, "Cam")->at("position")[1]);
    // The cupboard starts closed again; its plate comes back locked.
    EXPECT_EQ(component(*zentest::findObject(now, "Cupboard/P0/Plate"), "Interactable")["isAllowToDrag"],
              false);
    EXPECT_EQ(component(*zentest::findObject(now, "Door"), "LockerObject")["currentState"], "close");
    // Local z is restored as 0, scale z as 1.
    EXPECT_EQ(ball->at("localPosition")[2], 0.0);
    EXPECT_EQ(ball->at("localScale")[2], 1.0);

    // Characters settle a second after the restore, not before.
    EXPECT_EQ(component(*zentest::findObject(now, "Bench/P0/Kid"), "SettleProbe")["settled"], 0);
    // Exactly 1 at 2.02 seconds: the characters were asked once, and the restore did not lead to a
    // second drop.
    EXPECT_EQ(component(*zentest::findObject(later, "Bench/P0/Kid"), "SettleProbe")["settled"], 1);

    int loading = 0, saving = 0;
    for (const auto& l : second["log"]) {
        // The comparison gives 0 or 1, so each sum counts the log lines with exactly this text.
        loading += l["text"] == "State is Loading,...";
        saving += l["text"] == "State is Saving,...";
    }
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(saving, 0);  // entering and staying never saves
}

TEST_F(SceneMemory, AFirstVisitSettlesTheAreasAtOnceAndWritesNothing) {
    json run = play(kComeBack);
    // Without a file there is no restore to wait for. The count is already 1 at 0.9 seconds,
    // whereas a run that restores still shows 0 at 1.02.
    EXPECT_EQ(component(*zentest::findObject(run["snapshots"][0], "Bench/P0/Kid"), "SettleProbe")["settled"],
              1);
    EXPECT_FALSE(fs::exists(file()));
    bool path = false;
    // The log names the data directory by a placeholder, so the expected line does not depend on
    // where the temporary directory lies.
    for (const auto& l : run["log"]) path |= l["text"] == "Saving Path Name = <data-dir>/SaverRoom.dat";
    EXPECT_TRUE(path);
}

// Each of these starts the room as authored, says why in one line, and leaves the file as it was
// with a copy beside it.
TEST_F(SceneMemory, FilesThatDoNotFitTheSceneAreNotAppliedAndKeptAside) {
    // One real save supplies both the raw bytes and the decoded record that the cases below are
    // made from.
    ASSERT_TRUE(play(kArrange).is_object());
    const std::string good = bytesOf(file());
    std::ostringstream out, err;
    ASSERT_EQ(SaveTool::dump(file(), out, err), 0);
    const json rec = json::parse(out.str());

    // Turns an edited record into file bytes by way of JSON and SaveTool::build. The build is
    // expected to succeed even with values that do not fit the scene, so the refusal has to come
    // from the restore. Both working files are removed to leave the directory as it was.
    auto built = [&](const std::function<void(json&)>& change) {
        // Edits a copy, so a change made for one case does not reach the next and the reason
        // logged can be traced to a single fault.
        json j = rec;
        change(j);
        fs::path src = dir / "record.json", dst = dir / "built.dat";
        // The stream is a temporary that closes at the end of this statement, so the text is
        // complete on disk before build() reads it.
        std::ofstream(src) << j.dump();
        std::ostringstream e;
        EXPECT_EQ(SaveTool::build(src, dst, e), 0) << e.str();
        std::string b = bytesOf(dst);
        fs::remove(src);
        fs::remove(dst);
        return b;
    };
    // Shortens all eight per-object arrays together. They still agree with each other, and what is
    // left to notice is the disagreement with the scene: 5 entries against 6 listed.
    auto dropLast = [](json& j) {
        for (const char* k : {"arrayOfPositionsX", "arrayOfPositionsY", "arrayOfPositionsZ",
                              "arrayOfLocalScaleX", "arrayOfBaseSortingOrder", "arrayOfSortingLayerName",
                              "arrayOfIsAllowToDrag", "arrayOfActiveStatus"})
            j[k].erase(j[k].size() - 1);
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;  // part of the log line
    };
    // NaN and -Infinity are written as strings because JSON has no number for them. 3e38 is still
    // a finite float, just under the largest of about 3.4e38, so a test for finite values alone
    // would let it through; a range check has to refuse it.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2), ""},
        {"not a record at all", "hello, not a save file", ""},
        {"one saved object fewer", built(dropLast), "arrayOfPositionsX has 5 entries, the scene lists 6"},
        {"a parent index beyond the list",
         built([](json& j) { j["arrayOfStructure"][3]["parentIndex"] = 99; }),
         "arrayOfStructure[3].parentIndex 99"},
        {"a negative child index", built([](json& j) { j["arrayOfStructure"][0]["childIndex"] = -1; }),
         "childIndex -1"},
        {"NaN position", built([](json& j) { j["arrayOfPositionsY"][1] = "NaN"; }),
         "position of saved object 1"},
        {"a record of another scene", built([](json& j) {
             // Empties the arrays but leaves plain values such as CameraX, giving a well-formed
             // record whose counts are all 0. The expected reason names arrayOfPositionsX.
             for (auto& [k, v] : j.items())
                 if (v.is_array()) v = json::array();
         }),
         "arrayOfPositionsX has 0 entries"},
        {"a far away position", built([](json& j) { j["arrayOfPositionsX"][0] = 3e38; }),
         "position of saved object 0"},
        {"an infinite scale", built([](json& j) { j["arrayOfLocalScaleX"][2] = "-Infinity"; }),
         "arrayOfLocalScaleX[2]"},
        {"an order beyond any", built([](json& j) { j["arrayOfBaseSortingOrder"][0] = 2147483647; }),
         "arrayOfBaseSortingOrder[0] 2147483647"},
        {"a missing layer name", built([](json& j) { j["arrayOfSortingLayerName"][4] = nullptr; }),
         "arrayOfSortingLayerName[4] is missing"},
        {"an unknown layer", built([](json& j) { j["arrayOfSortingLayerName"][4] = "Nowhere"; }),
         "names no sorting layer"},
        {"a negative dispenser index", built([](json& j) { j["arrayOfGeneratorObjectUsed"][0] = -5; }),
         "arrayOfGeneratorObjectUsed[0] -5"},
        {"a dispenser index past its list", built([](json& j) { j["arrayOfGeneratorObjectUsed"][0] = 3; }),
         "arrayOfGeneratorObjectUsed[0] 3"},
        {"a million replayed taps", built([](json& j) { j["arrayOfStateChangerObjectsUsed"][0] = 1000000; }),
         "arrayOfStateChangerObjectsUsed[0] 1000000"},
        {"a camera beyond the world", built([](json& j) { j["CameraX"] = "NaN"; }), "CameraX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the copy left by the previous case, so the comparison at the end sees one made
        // by this run.
        fs::remove(dir / "SaverRoom.dat.rejected");
        // Replaces the previous case's content. The temporary stream is closed before the run
        // starts, so the saver sees the whole file.
        std::ofstream(file(), std::ios::binary) << c.bytes;
        // 1.1 seconds lies just past the restore at one second, so a file that was wrongly applied
        // would already show in the snapshot.
        json run = play(R"({"start": "SaverRoom", "steps": [{"wait": 1.1}, {"snapshot": "after"}]})");
        ASSERT_TRUE(run.is_object());
        const json& snap = run["snapshots"][0];
        // Samples several kinds of state: parents, dispenser, switched object and camera. A record
        // refused halfway through, after some of it had been applied, would show up in one of
        // them.
        EXPECT_TRUE(zentest::findObject(snap, "Ball"));
        EXPECT_TRUE(zentest::findObject(snap, "Shelf/P0/Cup"));
        EXPECT_EQ(component(*zentest::findObject(snap, "Box"), "ObjectGenerator")["currentIndexToActive"], 0);
        EXPECT_EQ(zentest::findObject(snap, "Glow")->at("activeSelf"), false);
        EXPECT_NEAR(zentest::findObject(snap, "Cam")->at("position")[0].get<float>(), 0.0f, 1e-4);
        int lines = 0, errors = 0;
        for (const auto& l : run["log"]) {
            const std::string t = l["text"];
            if (t.find("not used, the scene starts as authored") != std::string::npos) {
                ++lines;
                EXPECT_NE(t.find(c.why), std::string::npos) << t;
                EXPECT_NE(t.find("kept as <data-dir>/SaverRoom.dat.rejected"), std::string::npos) << t;
            }
            // Messages that would follow from going on with a bad record, such as an attempt to
            // move an object under an impossible parent, must be absent too.
            errors += t.find("Cannot read") != std::string::npos || t.find("setParent") != std::string::npos;
        }
        EXPECT_EQ(lines, 1);
        EXPECT_EQ(errors, 0);
        // Refusing must not change the player's file, and the copy must hold the same bytes, even
        // those that were never a record.
        EXPECT_EQ(bytesOf(file()), c.bytes);
        EXPECT_EQ(bytesOf(dir / "SaverRoom.dat.rejected"), c.bytes);
    }
}

// What stands at the save's name or at its copy's: a copy is never written through a symlink,
// never made of a file too large to read, never rewritten when it holds the same bytes; a
// symlink that leads nowhere is said, not taken for a first visit.
TEST_F(SceneMemory, OddEntriesAtTheFileOrItsCopyAreSaidAndNeverWrittenThrough) {
    // `outside` is a sibling of the data directory, not inside it, so this test has to delete it
    // itself.
    const fs::path kept = dir / "SaverRoom.dat.rejected", outside = dir.string() + "-outside";
    struct Case {
        const char* name;
        // Called after the leftovers of the previous case are cleared. The oversized case first
        // creates the file, since resize_file needs an existing one, and then extends it to one
        // byte past kMaxLevelFileBytes.
        std::function<void()> arrange;
        const char* why;      // part of the log line
        const char* outcome;  // the end of it
        bool copy;            // a regular 0600 copy of "not a record" is beside the file afterwards
    } cases[] = {
        {"the copy's name is a symlink to a file elsewhere",
         [&] {
             std::ofstream(file()) << "not a record";
             std::ofstream(outside) << "theirs";
             // The target comes first and the link second: the copy's name now points at
             // `outside`, so a plain write to it would overwrite "theirs".
             fs::create_symlink(outside, kept);
         },
         "", "kept as <data-dir>/SaverRoom.dat.rejected", true},
        {"the copy already holds these bytes",
         [&] {
             std::ofstream(file()) << "not a record";
             std::ofstream(kept) << "not a record";
             fs::permissions(kept, fs::perms(0600));
             // Set back by an hour so that a rewrite with identical bytes still shows as a changed
             // time.
             fs::last_write_time(kept, fs::file_time_type::clock::now() - std::chrono::hours(1));
         },
         "", "kept as <data-dir>/SaverRoom.dat.rejected", true},
        {"a file too large to read",
         [&] { fs::resize_file((std::ofstream(file()), file()), kMaxLevelFileBytes + 1); }, "larger than",
         "; the file is left as it is", false},
        {"a symlink that leads nowhere", [&] { fs::create_symlink(dir / "gone.dat", file()); },
         "a symbolic link that leads nowhere", "; the file is left as it is", false},
        {"a symlink loop", [&] { fs::create_symlink(file(), file()); }, "a symbolic link loop",
         "; the file is left as it is", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove() deletes a symlink itself, not its target, and a missing path is no error. This
        // clears dangling and looping links as well as regular files.
        for (const fs::path& p : {file(), kept, outside}) fs::remove(p);
        c.arrange();
        // symlink_status does not follow links, so a time is taken only for a real copy that
        // existed before the run. Otherwise the default time stays and marks that there is nothing
        // to compare later.
        const auto keptTime =
            fs::is_regular_file(fs::symlink_status(kept)) ? fs::last_write_time(kept) : fs::file_time_type();
        json run = play(R"({"start": "SaverRoom", "steps": [{"wait": 1.1}]})");
        ASSERT_TRUE(run.is_object());
        int lines = 0;
        for (const auto& l : run["log"]) {
            const std::string t = l["text"];
            if (t.find("Saved state of SaverRoom not used, the scene starts as authored: ") ==
                std::string::npos)
                continue;
            ++lines;
            EXPECT_NE(t.find(c.why), std::string::npos) << t;
            EXPECT_NE(t.find(c.outcome), std::string::npos) << t;
        }
        EXPECT_EQ(lines, 1);
        // Exists in the symlink case alone. Its unchanged content shows that the copy replaced the
        // link and was not written through it.
        if (fs::exists(outside)) {
            EXPECT_EQ(bytesOf(outside), "theirs");
        }
        // Looks at the entry itself, so a link left at the copy's name would count as present even
        // if its target were gone.
        EXPECT_EQ(fs::exists(fs::symlink_status(kept)), c.copy);
        if (c.copy) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(kept)));
            EXPECT_EQ(bytesOf(kept), "not a record");
            // The mode is compared exactly: the copy is readable and writable by its owner and by
            // nobody else.
            EXPECT_EQ(fs::symlink_status(kept).permissions(), fs::perms(0600));
            if (keptTime != fs::file_time_type()) {
                EXPECT_EQ(fs::last_write_time(kept), keptTime);
            }
        }
    }
    fs::remove(outside);
}

// A scene that lists nothing still gets its saver (MainScript requires one): it saves an empty
// record, restores it without a word, and its instance goes with its object.
using CoreScene = zentest::PlayScene;

// Drives the runtime directly, not through a script, because it needs the saver object itself: its
// static instance, its path and its own check of a record.
TEST_F(CoreScene, TheSaverMainScriptAddsSavesAndRestoresAnEmptySceneAndLeavesNoInstanceBehind) {
    zentest::TempDir tmp("saver_empty");
    fs::path dir = tmp.path();
    Platform::setPersistentDataPath(dir.string());
    load(zentest::playRig());
    frames();
    auto* saver = obj("Cam")->getComponent<StateSaverAndLoader>();
    ASSERT_TRUE(saver);
    EXPECT_EQ(StateSaverAndLoader::instance, saver);
    saver->SaveTheState();
    ASSERT_TRUE(fs::exists(saver->PathName()));
    LevelReadResult r = loadLevelFile(saver->PathName());
    ASSERT_TRUE(r.ok());
    // Asks the saver to compare the record with the live scene without applying it, so a misfit is
    // reported here by name, before the reload.
    EXPECT_EQ(saver->FindMismatch(*r.record), "");

    Runtime::get().destroy(obj("Cam"));
    // The instance is checked after frames have run, which gives the destruction time to take
    // effect. `saver` must not be used from here on.
    frames();
    EXPECT_EQ(StateSaverAndLoader::instance, nullptr);

    load(zentest::playRig());  // the same scene again, now with its file
    // 70 frames have to carry the scene past the one-second restore; stopped earlier, the loading
    // line counted below would not have been logged yet.
    frames(70);
    EXPECT_FALSE(Log::contains("not used"));
    EXPECT_EQ(Log::count("State is Loading,..."), 1u);
    // The path is set through a static call and would otherwise stay in force for later tests,
    // pointing at a deleted directory.
    Platform::setPersistentDataPath("");
}

// Leaving through the navigation saves in the frame of the press, before the scene change.
TEST_F(SceneMemory, LeavingThroughTheNavigationSavesAtOnce) {
    json run = play(R"({"start": "SaverRoom", "steps": [{"wait": 0.2},
        {"call": "Navigation", "component": "NextSceneCalling", "method": "CAllingHomeScene"},
        {"snapshot": "pressed"}]})");
    ASSERT_TRUE(run.is_object());
    EXPECT_TRUE(fs::exists(file()));
    int saving = 0;
    for (const auto& l : run["log"]) saving += l["text"] == "State is Saving,...";
    // Exactly one save: the press must not save a second time as the scene is left.
    EXPECT_EQ(saving, 1);
    // There is no wait between the call and the snapshot. The scene is still SaverRoom, so the
    // save was made while its objects were there to be read.
    EXPECT_EQ(run["snapshots"][0]["scene"], "SaverRoom");
}

// The saver knows none of these subsystems; they join from their own files. Lost, the wiring would
// save the bar half open, lockers unlocked or a machine mid-show; out of order, the bar's closing
// would set drag permissions after the lockers took theirs.
TEST(SaveHooksJoined, BarLockersAndMachinesBeforeASaveAndCharactersAfterARestore) {
    // Comparing whole vectors checks the order as well as the names, so a newly joined hook fails
    // here until its place is decided. No scene is loaded: the hooks have to be registered without
    // one.
    EXPECT_EQ(SaveHooks::beforeSaveNames(),
              (std::vector<std::string>{"CharacterBar", "Lockers", "Machines"}));
    EXPECT_EQ(SaveHooks::afterRestoreNames(), std::vector<std::string>{"Characters"});
}

// The scene file on disk: its path, the atomic replace, and the save tool with its command line.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Portable.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PendingWrites.h"
#include "game/persistence/LevelDataFile.h"
#include "game/persistence/LevelDataWriter.h"
#include "game/persistence/SaveTool.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Tests the scene file from path building up to the save tool's command line, with this fixture
// giving each test a directory of its own. The names AtomicFile, LevelFile and SaveToolFiles are
// aliases of it, so they differ only in the suite name that gtest reports. Tests plant files with
// put, run the code, then compare bytes through slurp and count what is left with entries. The
// JSON tests need no directory and share sample() and kSampleJson, which describe the same record
// and have to change together.
class InTempDir : public testing::Test {
  protected:
    // A file that cannot be opened also gives an empty string, so comparing with a non-empty text
    // is what proves the file exists.
    static std::string slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line runs. Existing contents are replaced.
    static void put(const fs::path& p, std::string_view text) { std::ofstream(p, std::ios::binary) << text; }
    // Counts only the top level of the directory. A temporary file left beside the target shows up
    // as one entry too many.
    size_t entries() const {
        return size_t(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    // Declared before dir_, because members are initialised in declaration order and dir_ takes
    // its path from this one.
    zentest::TempDir tmp_{"persist"};
    fs::path dir_ = tmp_.path();
};

// The values sit at the edges of their types: the smallest subnormal and the largest finite float,
// negative zero, both int32 limits and a null layer name.
MyLevelData sample() {
    // The sizes are, in order: saved objects, hierarchy entries, generators, switchers and state
    // changers.
    MyLevelData d(2, 2, 1, 1, 1);
    d.arrayOfPositionsX = {0.1f, -2.5f};
    d.arrayOfPositionsY = {1e-45f, 3.4028235e38f};
    d.arrayOfPositionsZ = {-0.0f, 7.0f};
    d.arrayOfLocalScaleX = {1.0f, 0.3333333f};
    // 2147483648 does not fit an int, so the int32 minimum is reached by a subtraction that stays
    // in range.
    d.arrayOfBaseSortingOrder = {-2147483647 - 1, 2147483647};
    d.arrayOfSortingLayerName = {"Default", std::nullopt};
    d.arrayOfIsAllowToDrag = {true, false};
    d.arrayOfActiveStatus = {false, true};
    d.arrayOfGeneratorObjectUsed = {4};
    d.arrayOfSwitcherObjectsUsed = {true};
    d.arrayOfStateChangerObjectsUsed = {2};
    d.arrayOfStructure = {{0, -1}, {1, 0}};
    d.CameraX = -12.75f;
    return d;
}

// Must equal the output of SaveTool::toJson(sample()) to the byte: 7.0f prints as 7, while
// negative zero keeps its sign as -0.0. BuildRefusesBadRecords cuts pieces out of this text, so a
// change in spacing or order breaks its search strings too.
const char* kSampleJson = R"({
  "arrayOfPositionsX": [0.1, -2.5],
  "arrayOfPositionsY": [1e-45, 3.4028235e+38],
  "arrayOfPositionsZ": [-0.0, 7],
  "arrayOfLocalScaleX": [1, 0.3333333],
  "arrayOfBaseSortingOrder": [-2147483648, 2147483647],
  "arrayOfSortingLayerName": ["Default", null],
  "arrayOfIsAllowToDrag": [true, false],
  "arrayOfActiveStatus": [false, true],
  "arrayOfGeneratorObjectUsed": [4],
  "arrayOfSwitcherObjectsUsed": [true],
  "arrayOfStateChangerObjectsUsed": [2],
  "arrayOfStructure": [{"childIndex": 0, "parentIndex": -1}, {"childIndex": 1, "parentIndex": 0}],
  "CameraX": -12.75
}
)";

}  // namespace

TEST(LevelFilePath, SceneNameJoinedInTheDataDirectory) {
    EXPECT_EQ(levelFilePath("/data/app", "3.Farm"), fs::path("/data/app/3.Farm.dat"));
    EXPECT_EQ(levelFilePath("/data/app", "Kitchen Scene"), fs::path("/data/app/Kitchen Scene.dat"));
    // The last name is built with an explicit length of 3 to keep its embedded zero byte; as a
    // plain literal it would end after the "a".
    for (std::string_view bad : std::initializer_list<std::string_view>{
             "", "../Kitchen", "a/b", "a\\b", "/etc/passwd", "..", std::string_view("a\0b", 3)}) {
        // Fresh for each name, so a reason left by the previous one cannot satisfy the check.
        std::string why;
        EXPECT_FALSE(levelFilePath("/data/app", bad, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
}

using AtomicFile = InTempDir;

TEST_F(AtomicFile, ReplacesTheFileAndLeavesNoTemporary) {
    const fs::path p = dir_ / "a.dat";
    put(p, "old contents");
    // The replacement is a new file renamed over the old one, so the mode has to be carried over;
    // 0640 makes a lost mode visible.
    fs::permissions(p, fs::perms(0640));
    const std::vector<uint8_t> bytes = {1, 2, 3};
    std::string why;
    ASSERT_TRUE(zen::writeFileAtomically(p, bytes, &why)) << why;
    EXPECT_EQ(slurp(p), std::string("\x01\x02\x03"));
    EXPECT_EQ(fs::status(p).permissions(), fs::perms(0640));
    EXPECT_EQ(entries(), 1u);
    // No bytes is a valid payload and the target need not exist beforehand: the result is a file
    // of length 0.
    ASSERT_TRUE(zen::writeFileAtomically(dir_ / "new.dat", {}, &why)) << why;
    EXPECT_EQ(fs::file_size(dir_ / "new.dat"), 0u);
}

TEST_F(AtomicFile, FailureKeepsTheOldStateAndRemovesTheTemporary) {
    fs::create_directories(dir_ / "scene.dat" / "inside");  // a directory in the way: rename must fail
    std::string why;
    EXPECT_FALSE(zen::writeFileAtomically(dir_ / "scene.dat", std::vector<uint8_t>{1}, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(fs::is_directory(dir_ / "scene.dat" / "inside"));
    // The one entry is the scene.dat directory itself, so the temporary is gone after the failed
    // rename.
    EXPECT_EQ(entries(), 1u);
    // With no parent directory the write fails earlier, when the temporary is created, and the
    // reason has to say so.
    EXPECT_FALSE(zen::writeFileAtomically(dir_ / "missing" / "x.dat", std::vector<uint8_t>{1}, &why));
    EXPECT_NE(why.find("temporary"), std::string::npos) << why;
}

using LevelFile = InTempDir;

TEST_F(LevelFile, SaveThenLoad) {
    const fs::path p = *levelFilePath(dir_, "Kitchen");
    ASSERT_TRUE(saveLevelFile(p, sample()));
    const auto r = loadLevelFile(p);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.record, sample());
    EXPECT_EQ(entries(), 1u);
}

TEST_F(LevelFile, BadFilesFailWithAReasonInTheLog) {
    EXPECT_FALSE(loadLevelFile(dir_ / "none.dat").ok());
    put(dir_ / "junk.dat", "not a save file");
    const auto r = loadLevelFile(dir_ / "junk.dat");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(zen::Log::contains("junk.dat: not a .NET binary stream")) << r.error;
    // Growing the file by resize keeps the junk at its start. Getting "too large" instead of the
    // earlier message shows that the size is checked before the contents.
    fs::resize_file(dir_ / "junk.dat", kMaxLevelFileBytes + 1);
    EXPECT_NE(loadLevelFile(dir_ / "junk.dat").error.find("too large"), std::string::npos);
}

TEST_F(LevelFile, FailedSaveKeepsThePreviousRecord) {
    const fs::path p = dir_ / "Kitchen.dat";
    ASSERT_TRUE(saveLevelFile(p, sample()));
    const std::string before = slurp(p);
    // This record is empty; the save below fails because of its path, not because of what it
    // holds.
    MyLevelData huge(0, 0, 0, 0, 0);
    // A directory where the temporary file would go cannot be written: point the save at one.
    EXPECT_FALSE(saveLevelFile(dir_ / "nowhere" / "Kitchen.dat", huge));
    EXPECT_TRUE(zen::Log::contains("Cannot save scene file"));
    EXPECT_EQ(slurp(p), before);
}

TEST(SaveToolJson, DumpFormat) {
    EXPECT_EQ(SaveTool::toJson(sample()), kSampleJson);
    std::string why;
    const auto back = SaveTool::fromJson(kSampleJson, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, sample());
}

TEST(SaveToolJson, FloatsAreShortestAndExact) {
    MyLevelData d(0, 0, 0, 0, 0);
    // Values whose shortest form is easy to get wrong by going through double.
    for (uint32_t bits : {0x3DCCCCCDu, 0x00000001u, 0x7F7FFFFFu, 0x4B000001u, 0x3EAAAAABu, 0x80000000u,
                          0x7FC00000u, 0x7F800000u, 0xFF800000u, 0x1E3CE508u, 0x6E2B1D32u}) {
        // Setting the bits directly avoids any rounding of a decimal literal in the test itself.
        d.CameraX = zen::bitCast<float>(bits);
        const std::string json = SaveTool::toJson(d);
        std::string why;
        const auto back = SaveTool::fromJson(json, &why);
        ASSERT_TRUE(back) << why << "\n" << json;
        // A NaN only has to come back as some NaN. The other patterns are compared bit by bit,
        // since == would take -0.0 for 0.0.
        if (bits == 0x7FC00000u)
            EXPECT_TRUE(std::isnan(back->CameraX));
        else
            EXPECT_EQ(zen::bitCast<uint32_t>(back->CameraX), bits) << json;
        // Writing the parsed record again must give the same text, which also covers NaN, where
        // the bits are not compared.
        EXPECT_EQ(SaveTool::toJson(*back), json);
    }
    // Widened to double, 0.1f would print as 0.10000000149011612. The newline in the search string
    // makes sure no digits follow 0.1.
    d.CameraX = 0.1f;
    EXPECT_NE(SaveTool::toJson(d).find("\"CameraX\": 0.1\n"), std::string::npos);
}

TEST(SaveToolJson, BuildRefusesBadRecords) {
    // Each case replaces the first occurrence of from in kSampleJson with to, then looks for
    // reason within the error.
    struct Case {
        std::string from, to, reason;
    };
    // Since the first match is the one replaced, some search strings carry extra context: "[true,
    // false]" occurs twice, and the member name after it picks the arrayOfIsAllowToDrag one. The
    // value 1e39 fits a double but exceeds the float maximum of about 3.4e38, so the range check
    // has to be made against float32.
    const Case cases[] = {
        {"\"arrayOfPositionsY\": [1e-45, 3.4028235e+38]", "\"arrayOfPositionsY\": [1e-45]",
         "arrayOfPositionsY has 1"},
        {"[true, false],\n  \"arrayOfActiveStatus\"", "[true],\n  \"arrayOfActiveStatus\"",
         "arrayOfIsAllowToDrag has 1"},
        {"2147483647]", "2147483648]", "arrayOfBaseSortingOrder[1] does not fit an int32"},
        {"-2147483648,", "-2147483649,", "does not fit an int32"},
        {"\"arrayOfGeneratorObjectUsed\": [4]", "\"arrayOfGeneratorObjectUsed\": [4.5]", "is not an integer"},
        {"-12.75", "1e39", "CameraX does not fit a float32"},
        {"-12.75", "\"far\"", "CameraX is not a number"},
        {"[true],", "[1],", "arrayOfSwitcherObjectsUsed[0] is not true or false"},
        {"\"Default\"", "7", "arrayOfSortingLayerName[0] is not a string or null"},
        {"\"parentIndex\": 0}", "\"parent\": 0}", "arrayOfStructure[1] must be"},
        {"  \"CameraX\": -12.75\n", "  \"CameraX\": -12.75, \"extra\": 1\n", "unknown member 'extra'"},
        {",\n  \"CameraX\": -12.75", "", "missing member 'CameraX'"},
        {"-12.75\n}", "-12.75\n", "not valid JSON"},
    };
    for (const auto& c : cases) {
        std::string text = kSampleJson;
        const auto at = text.find(c.from);
        // Stops here if the sample text has changed; otherwise replace would throw on a position
        // of npos.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string why;
        EXPECT_FALSE(SaveTool::fromJson(text, &why)) << text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << "got: " << why << "\nwanted: " << c.reason;
    }
    std::string why;
    EXPECT_FALSE(SaveTool::fromJson("[1, 2]", &why));
    EXPECT_EQ(why, "the record must be a JSON object");
}

using SaveToolFiles = InTempDir;

TEST_F(SaveToolFiles, BuildThenDumpGivesTheSameJson) {
    put(dir_ / "r.json", kSampleJson);
    std::ostringstream out, err;
    ASSERT_EQ(SaveTool::build(dir_ / "r.json", dir_ / "r.dat", err), 0) << err.str();
    // The temporaries returned by writeLevelData live until the end of the whole expression, so
    // the pointer is still valid while the string copies from it.
    EXPECT_EQ(slurp(dir_ / "r.dat"),
              std::string(reinterpret_cast<const char*>(writeLevelData(sample()).data()),
                          writeLevelData(sample()).size()));
    ASSERT_EQ(SaveTool::dump(dir_ / "r.dat", out, err), 0) << err.str();
    EXPECT_EQ(out.str(), kSampleJson);
    EXPECT_EQ(err.str(), "");
}

// What a killed build left behind goes with the next build of the same file, once it is older than
// a write in flight can be; nothing of other files is touched.
TEST_F(SaveToolFiles, BuildSweepsTheTemporariesAKilledBuildLeft) {
    put(dir_ / "r.json", kSampleJson);
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Case {
        const char* name;
        bool stale, removed;
    } cases[] = {
        {".r.dat.tmpAb12Cd", true, true},
        {".r.dat.tmpQwErTy", false, false},  // another build may be writing it
        {".other.dat.tmpAb12Cd", true, false},
        {".r.dat.tmpAb12Cd.keep", true, false},
    };
    for (const Case& c : cases) {
        put(dir_ / c.name, "half");
        // Has to come after put, because writing the file sets its time to now.
        if (c.stale) std::filesystem::last_write_time(dir_ / c.name, old);
    }
    std::ostringstream err;
    ASSERT_EQ(SaveTool::build(dir_ / "r.json", dir_ / "r.dat", err), 0) << err.str();
    for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir_ / c.name), !c.removed) << c.name;
}

TEST_F(SaveToolFiles, FailuresSayWhyOnOneLineAndLeaveTheOutputAlone) {
    put(dir_ / "old.dat", "previous");
    // Valid JSON that lacks the other members, so the build is refused at the record check and
    // must not have touched old.dat by then.
    put(dir_ / "bad.json", "{\"CameraX\": 1}");
    std::ostringstream out, err;
    EXPECT_EQ(SaveTool::build(dir_ / "bad.json", dir_ / "old.dat", err), 1);
    EXPECT_EQ(slurp(dir_ / "old.dat"), "previous");
    const std::string e1 = err.str();
    EXPECT_EQ(std::count(e1.begin(), e1.end(), '\n'), 1) << e1;
    // Clears the first message, so the newline count further down covers the dump alone.
    err.str("");
    EXPECT_EQ(SaveTool::dump(dir_ / "old.dat", out, err), 1);
    // A failed dump prints nothing on the output stream, so a caller that redirects it never gets
    // half a record.
    EXPECT_EQ(out.str(), "");
    const std::string e2 = err.str();
    EXPECT_EQ(std::count(e2.begin(), e2.end(), '\n'), 1) << e2;
    EXPECT_NE(e2.find("old.dat: "), std::string::npos);
}

TEST_F(SaveToolFiles, CommandLineExitCodes) {
    put(dir_ / "r.json", kSampleJson);
    put(dir_ / "bad.json", "{}");
    put(dir_ / "junk.dat", "junk");
    zentest::Run last;
    // Keeps the whole run in last, so a check on the exit code can be followed by checks on that
    // same run's output.
    auto run = [&](const std::string& args) {
        last = zentest::run("save " + args);
        return last.exitCode;
    };
    // Holds the opening quote only; each use adds a file name and the closing quote, which keeps a
    // path with spaces as one argument.
    const std::string d = "\"" + dir_.string() + "/";
    EXPECT_EQ(run("build " + d + "r.json\" " + d + "r.dat\""), 0);
    EXPECT_EQ(run("dump " + d + "r.dat\""), 0);
    EXPECT_EQ(last.out, kSampleJson);
    EXPECT_EQ(run("dump " + d + "junk.dat\""), 1);
    EXPECT_EQ(last.out, "");
    const std::string e = last.err;
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    EXPECT_EQ(run("build " + d + "bad.json\" " + d + "r.dat\""), 1);
    EXPECT_EQ(run("dump " + d + "r.dat\""), 0);  // still the earlier record
    EXPECT_EQ(run("dump " + d + "none.dat\""), 1);
}

TEST_F(SaveToolFiles, HostileRecordFilesGetOneLineAndNoCrash) {
    put(dir_ / "deep.json", std::string(100000, '['));
    put(dir_ / "huge.json", "");
    // 64u << 20 is 67108864 bytes, or 64 MiB; the extra byte puts the file just over the limit.
    fs::resize_file(dir_ / "huge.json", (64u << 20) + 1);
    fs::create_directories(dir_ / "folder.json");
    struct Case {
        std::string name, says;
    } cases[] = {
        {"deep.json", "deep.json: not valid JSON at line 1, column 1025: nested deeper than 1024 levels\n"},
        {"huge.json", "huge.json: file larger than 64 MiB\n"},
        {"folder.json", "folder.json: cannot read file: not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        EXPECT_EQ(SaveTool::build(dir_ / c.name, dir_ / "o.dat", err), 1);
        // Joining the directory with the message gives the full expected line, path first, so this
        // compares everything written, including the single newline at the end.
        EXPECT_EQ(err.str(), (dir_ / c.says).string());
        EXPECT_FALSE(fs::exists(dir_ / "o.dat"));
    }
}

// Saves written off the frame: one after another in the order made, a read waits for them, and a
// failure is still logged on the main thread.
TEST_F(LevelFile, QueuedSavesLandInOrderAndAReadSeesTheLast) {
    zen::PendingWrites::setBackground(true);
    const fs::path p = dir_ / "Kitchen.dat";
    std::vector<float> cameras;
    // Twelve saves to one path, with CameraX running from 0 to 11. Reading back 11 shows that the
    // last one queued was also the last one written.
    for (int i = 0; i < 12; ++i) {
        MyLevelData d = sample();
        d.CameraX = static_cast<float>(i);
        queueLevelFile(p, d);
    }
    // Fails inside the same queue, after the good saves, and must not disturb them.
    queueLevelFile(dir_ / "nowhere" / "Kitchen.dat", sample());
    const auto r = loadLevelFile(p);  // waits for the queue
    // The setting is shared by the whole process, so it is restored before the ASSERT below, which
    // would leave the test early on failure.
    zen::PendingWrites::setBackground(false);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.record->CameraX, 11.0f);
    EXPECT_EQ(zen::PendingWrites::pending(), 0u);
    EXPECT_TRUE(zen::Log::contains("Cannot save scene file " + (dir_ / "nowhere" / "Kitchen.dat").string()));
    EXPECT_EQ(entries(), 1u);  // no temporaries left behind
}

/*
 * Runs the platform layer against a real directory: the key-value store, data files, links,
 * quitting, reachability and the choice of data path. The fixture points Platform at its own
 * temporary directory before a test and puts path and reachability back after it, because that
 * state is static and shared by the whole process. Tests act through Platform or KeyValueStore,
 * then check from outside, by reading the files directly or by looking at Log and EventLog.
 * KeyValueStore::unload() forces a fresh read from disk, and Runtime::reset() ends one run and
 * begins the next.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/SafePath.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps bytes exact, zeros included. A file that cannot be opened reads as an empty
// string, so only a comparison with non-empty text notices a missing file.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Truncates what was there. The stream's destructor flushes and closes the file, so its contents
// are complete when this returns.
void writeText(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

struct PlatformTest : ::testing::Test {
    zentest::TempDir tmp{"platform"};
    // Initialised from tmp, so it must stay declared below it: members are initialised in
    // declaration order.
    fs::path dir = tmp.path();
    void SetUp() override { Platform::setPersistentDataPath(dir.string()); }
    // Runs before tmp is destroyed, so the path changes while the directory still exists.
    // Reachability is restored by hand because Runtime::reset() leaves it alone.
    void TearDown() override {
        Platform::setPersistentDataPath("");
        Platform::setInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    fs::path prefs() const { return dir / "prefs.json"; }
};

TEST_F(PlatformTest, StoreRoundTripKeepsTypesAndValues) {
    KeyValueStore::setInt("removeads", 1);
    KeyValueStore::setFloat("volume", 0.1f);
    KeyValueStore::setFloat("whole", 2.0f);
    KeyValueStore::setString("name", "Mia \"M\" \xc3\xa9");
    KeyValueStore::setInt("gone", 5);
    KeyValueStore::deleteKey("gone");
    ASSERT_TRUE(KeyValueStore::save());

    // The file is plain JSON, one value per key, and the number kind carries the type.
    auto j = nlohmann::json::parse(readText(prefs()));
    // 0.1 is parsed here as a double, so the file must hold the short text 0.1; 0.1f widened to
    // double is about 0.1000000015 and would not match. nlohmann treats 1 and 1.0 as equal, so the
    // number kind is checked by the typed reads below.
    EXPECT_EQ(
        j, nlohmann::json::parse(R"({"name": "Mia \"M\" é", "removeads": 1, "volume": 0.1, "whole": 2.0})"));

    // Without this the reads below would be answered from memory and say nothing about the file.
    KeyValueStore::unload();
    EXPECT_EQ(KeyValueStore::getInt("removeads"), 1);
    EXPECT_EQ(KeyValueStore::getFloat("volume"), 0.1f);  // bit for bit
    // Had the file said 2 instead of 2.0, the key would come back as an int and getFloat would not
    // accept it.
    EXPECT_EQ(KeyValueStore::getFloat("whole"), 2.0f);
    EXPECT_EQ(KeyValueStore::getString("name"), "Mia \"M\" \xc3\xa9");
    EXPECT_FALSE(KeyValueStore::hasKey("gone"));
    EXPECT_EQ(KeyValueStore::getInt("gone", 7), 7);
    // Another type under the key reads as the default.
    EXPECT_EQ(KeyValueStore::getInt("volume", -1), -1);
    // The stored int 1 is not widened to 1.0: the caller's default comes back instead.
    EXPECT_EQ(KeyValueStore::getFloat("removeads", -1), -1);
    EXPECT_EQ(KeyValueStore::getString("removeads", "d"), "d");
}

TEST_F(PlatformTest, StoreReadsAHandWrittenFileAndSkipsOddValues) {
    // No load call is needed: the first getInt below reads the file. An odd value costs only its
    // own key, not the whole file.
    writeText(prefs(), R"({"removeads": 1, "list": [1, 2], "big": 99999999999, "f": 1.5})");
    EXPECT_EQ(KeyValueStore::getInt("removeads"), 1);
    EXPECT_EQ(KeyValueStore::getFloat("f"), 1.5f);
    EXPECT_FALSE(KeyValueStore::hasKey("list"));
    // 99999999999 is above 2147483647, the largest 32-bit int, so the key is dropped rather than
    // stored wrapped.
    EXPECT_FALSE(KeyValueStore::hasKey("big"));
    EXPECT_TRUE(Log::contains("\"list\""));
}

TEST_F(PlatformTest, CorruptStoreFileIsLoggedKeptAndReplacedOnlyAfterASet) {
    // Three ways to be unusable: cut-off JSON, valid JSON whose root is not an object, and bytes
    // that are not JSON at all. The last needs its explicit length of 10, since a plain C string
    // would end at the leading zero byte.
    for (std::string bad :
         {std::string("{\"removeads\": 1"), std::string("[1, 2]"), std::string("\x00\xff garbage", 10)}) {
        SCOPED_TRACE(bad);
        // Forgets the previous round, so that this round's file is really read. Clearing the log
        // as well makes the line count below cover this round only.
        KeyValueStore::unload();
        Log::clear();
        writeText(prefs(), bad);
        EXPECT_EQ(KeyValueStore::getInt("removeads", 0), 0);
        EXPECT_FALSE(KeyValueStore::hasKey("removeads"));
        // Two lookups but one error: a failed load is not tried again on the next access.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(Log::contains(prefs().string()));

        EXPECT_TRUE(KeyValueStore::save());  // nothing set: the bad file stays for inspection
        Platform::quit();                    // nor does quitting overwrite it
        EXPECT_EQ(readText(prefs()), bad);
        // quit() takes effect once per run, so without a reset the next round's quit() would do
        // nothing and its check would prove nothing.
        Runtime::get().reset();
    }
    // The store still stands where the last round left it, which is why the copy set aside below
    // holds that round's bytes.
    KeyValueStore::setInt("removeads", 1);
    ASSERT_TRUE(KeyValueStore::save());
    EXPECT_EQ(nlohmann::json::parse(readText(prefs())), nlohmann::json::parse(R"({"removeads": 1})"));
    // The unreadable file was set aside, not thrown away.
    EXPECT_EQ(readText(prefs().string() + ".corrupt"), std::string("\x00\xff garbage", 10));
}

TEST_F(PlatformTest, FailedStoreWriteLeavesTheOldFileAndNoTemporaries) {
    KeyValueStore::setString("a", "old");
    ASSERT_TRUE(KeyValueStore::save());
    const std::string before = readText(prefs());

    // A file size limit makes the write of the new contents fail half way, as a full disk would.
    KeyValueStore::setString("a", std::string(4096, 'x'));
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write call fail with an error that save() can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without privileges.
    struct rlimit small = old;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept in a variable and checked only after the limit is lifted, because the limit applies to
    // every file the process writes, a test report included.
    bool saved = KeyValueStore::save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(Log::contains("cannot write"));
    EXPECT_EQ(readText(prefs()), before);
    // Counted as well as named, since an empty directory would pass the name check without a
    // single comparison.
    size_t files = 0;
    for (auto& e : fs::directory_iterator(dir)) {
        ++files;
        EXPECT_EQ(e.path().filename(), "prefs.json");
    }
    EXPECT_EQ(files, 1u);
    // The value is still there and the next save goes through.
    EXPECT_EQ(KeyValueStore::getString("a").size(), 4096u);
    // A failed save must leave the new value marked as unsaved. Otherwise this call would have
    // nothing to write, and the reload below would bring back "old".
    ASSERT_TRUE(KeyValueStore::save());
    KeyValueStore::unload();
    EXPECT_EQ(KeyValueStore::getString("a").size(), 4096u);
}

TEST_F(PlatformTest, NonFiniteFloatsAreRefused) {
    KeyValueStore::setFloat("v", 1.0f);
    // JSON has no notation for NaN. The refused set leaves the earlier 1.0 in place instead of
    // removing the key.
    KeyValueStore::setFloat("v", std::nanf(""));
    EXPECT_EQ(KeyValueStore::getFloat("v"), 1.0f);
    EXPECT_TRUE(Log::contains("non-finite"));
}

TEST_F(PlatformTest, OpenUrlHandsOnOnlyWebAndStoreLinks) {
    Platform::setDirectLinks(true);
    struct Case {
        std::string url;
        bool allowed;
    };
    // Schemes match in any letter case, but need something after them. A space or line break
    // refuses the whole link; it is not trimmed or escaped, as the entry with the leading space
    // shows.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"market://details?id=com.example.game", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"Market://details?id=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https:", false},
        {"mailto:a@example.com", false},
        {"intent://x#Intent;end", false},
        {"example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EventLog::clear();
        Log::clear();
        EXPECT_EQ(Platform::openURL(c.url), c.allowed);
        auto opened = EventLog::ofType("link.open");
        if (c.allowed) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].data["url"], c.url);
            EXPECT_TRUE(Log::lines().empty());
        } else {
            EXPECT_TRUE(opened.empty());
            ASSERT_EQ(Log::lines().size(), 1u);
            EXPECT_NE(Log::lines()[0].text.find("refused"), std::string::npos);
        }
    }
}

// Every link waits for the gate's answer; without a gate nothing leaves.
TEST_F(PlatformTest, LinksOpenOnlyWhenTheParentalGateLetsThemThrough) {
    // setLinkGate returns the gate it replaces, so this removes the current gate and keeps it for
    // later. The destructor puts it back on every way out, including the early return of a failed
    // ASSERT; the test's own gate refers to local variables and must not outlive them.
    struct GateBack {
        Platform::LinkGate game = Platform::setLinkGate({});
        ~GateBack() { Platform::setLinkGate(std::move(game)); }
    } gateBack;
    std::vector<std::function<void(bool)>> answers;
    std::vector<std::string> asked;
    auto opened = [] { return EventLog::ofType("link.open").size(); };

    EXPECT_FALSE(Platform::openURL("https://example.com/a")) << "no gate: refused";
    EXPECT_TRUE(Log::contains("no parental gate"));
    EXPECT_EQ(opened(), 0u);

    // Stores the answer callback instead of calling it, so the test decides when and how each
    // question is settled.
    Platform::setLinkGate([&](const std::string& url, std::function<void(bool)> answer) {
        asked.push_back(url);
        answers.push_back(std::move(answer));
    });
    EXPECT_FALSE(Platform::openURL("javascript:alert(1)")) << "the allowlist comes first";
    EXPECT_TRUE(asked.empty());

    // True means the question was put to the gate, not that the link opened: opened() is still 0
    // until answers[0] is called.
    EXPECT_TRUE(Platform::openURL("https://example.com/a"));
    EXPECT_TRUE(Platform::linkGateAsking());
    // Refused, not queued: asked still holds only the first link afterwards.
    EXPECT_FALSE(Platform::openURL("https://example.com/b")) << "one question at a time";
    ASSERT_EQ(asked, std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(EventLog::ofType("link.gate").size(), 1u);
    EXPECT_EQ(opened(), 0u) << "asking opens nothing";
    answers[0](true);
    answers[0](true);  // an answer counts once
    EXPECT_FALSE(Platform::linkGateAsking());
    ASSERT_EQ(opened(), 1u);
    EXPECT_EQ(EventLog::ofType("link.open")[0].data["url"], "https://example.com/a");

    EXPECT_TRUE(Platform::openURL("https://example.com/c"));
    // Index 1 belongs to link c, because b never reached the gate and left no callback.
    answers[1](false);
    EXPECT_EQ(opened(), 1u) << "a failed or closed gate opens nothing";

    EXPECT_TRUE(Platform::openURL("https://example.com/d"));
    // Reset with the question still open. The callback outlives it, so a late yes must find
    // nothing to open.
    Runtime::get().reset();
    answers[2](true);
    EXPECT_EQ(opened(), 1u) << "a reset voids the question";
    EXPECT_FALSE(Platform::linkGateAsking());
}

TEST_F(PlatformTest, DataFileNamesCannotLeaveTheDataDirectory) {
    struct Case {
        std::string name;
        bool ok;
    };
    // What counts is where a name leads, not only how it starts: "a/../../escape.dat" goes down
    // one level and up two. "." and "saves/.." name the data directory itself, so they are no file
    // names either.
    const Case cases[] = {{"Farm.dat", true},
                          {"1.SelectionScene.dat", true},
                          {"saves/a.dat", true},
                          {"..", false},
                          {"../escape.dat", false},
                          {"a/../../escape.dat", false},
                          {"/tmp/escape.dat", false},
                          {"", false},
                          {".", false},
                          {"saves/..", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isSafeRelativeFileName(c.name), c.ok);
        Log::clear();
        EXPECT_EQ(Platform::writeFile(c.name, std::string("x")), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(Log::contains("refused"));
            // Looking up and reading follow the same rule as writing, so a refused name does not
            // even reveal whether such a file exists.
            EXPECT_FALSE(Platform::fileExists(c.name));
            EXPECT_FALSE(Platform::readFile(c.name).has_value());
        }
    }
    // Both "../escape.dat" and "a/../../escape.dat" would have landed here.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.dat"));
}

TEST_F(PlatformTest, DataFilesCreateOpenExistDelete) {
    EXPECT_FALSE(Platform::fileExists("Farm.dat"));
    EXPECT_FALSE(Platform::readFile("Farm.dat").has_value());
    const std::vector<uint8_t> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(Platform::writeFile("Farm.dat", bytes));
    EXPECT_TRUE(Platform::fileExists("Farm.dat"));
    // Compares an optional with a vector, so a failed read fails here too. The leading 0 shows
    // that contents are not cut at a zero byte.
    EXPECT_EQ(Platform::readFile("Farm.dat"), bytes);
    ASSERT_TRUE(Platform::writeFile("saves/deep/b.dat", std::string("hi")));
    EXPECT_EQ(readText(dir / "saves/deep/b.dat"), "hi");
    EXPECT_TRUE(Platform::deleteFile("Farm.dat"));
    EXPECT_FALSE(Platform::fileExists("Farm.dat"));
}

TEST_F(PlatformTest, DataDirectoryIsCreatedOnDemandAndDefaultsToTheUserDataDirectory) {
    Platform::setPersistentDataPath((dir / "a/b").string());
    // Setting the path creates nothing; the call to persistentDataPath() below makes the
    // directory, missing parents included.
    EXPECT_FALSE(fs::exists(dir / "a/b"));
    EXPECT_EQ(Platform::persistentDataPath(), (dir / "a/b").string());
    EXPECT_TRUE(fs::is_directory(dir / "a/b"));

    // Copied into strings because the pointer from getenv may no longer be valid after setenv.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(Platform::defaultDataPath(), "/xdg/data/zentavo");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/kid", 1);
    // A relative XDG_DATA_HOME counts as unset, so HOME decides, just as in the unset case below.
    EXPECT_EQ(Platform::defaultDataPath(), "/home/kid/.local/share/zentavo");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Platform::defaultDataPath(), "/home/kid/.local/share/zentavo");
    if (!savedXdg.empty()) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(PlatformTest, StoreFollowsTheDataDirectory) {
    KeyValueStore::setInt("k", 1);
    ASSERT_TRUE(KeyValueStore::save());
    Platform::setPersistentDataPath((dir / "other").string());
    // The switch drops the values held for the old directory. Going back finds k again because
    // save() had put it on disk first.
    EXPECT_FALSE(KeyValueStore::hasKey("k"));
    Platform::setPersistentDataPath(dir.string());
    EXPECT_EQ(KeyValueStore::getInt("k"), 1);
}

struct QuitListener {
    int calls = 0;
    // Calls quit() from inside its own notification. The request must already be on record when
    // listeners run, or this would recurse without end.
    void onQuit() {
        ++calls;
        // Listeners may quit again; the notification is still raised once.
        Platform::quit();
    }
};

TEST_F(PlatformTest, QuittingIsRaisedOnceAndSavesTheStore) {
    QuitListener l;
    Platform::quitting.add(&l, &QuitListener::onQuit);
    KeyValueStore::setInt("removeads", 1);
    EXPECT_FALSE(Platform::quitRequested());
    Platform::quit();
    Platform::quit();
    EXPECT_EQ(l.calls, 1);
    EXPECT_TRUE(Platform::quitRequested());
    EXPECT_EQ(EventLog::ofType("app.quit").size(), 1u);
    // The test never calls save() itself, so the file can only come from quit().
    EXPECT_TRUE(fs::exists(prefs()));

    // The listener list points at l, a local, so it has to be emptied before the test returns.
    Runtime::get().reset();  // a new run: no quit pending, listeners gone
    EXPECT_FALSE(Platform::quitRequested());
    EXPECT_TRUE(Platform::quitting.empty());
}

TEST_F(PlatformTest, ReachabilityIsASetting) {
    EXPECT_NE(Platform::internetReachability(), NetworkReachability::NotReachable);
    Platform::setInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Platform::internetReachability(), NetworkReachability::NotReachable);
    Runtime::get().reset();  // a setting, not run state
    EXPECT_EQ(Platform::internetReachability(), NetworkReachability::NotReachable);
}

}  // namespace

// New data files are private; a symlink in the data directory is replaced, never written through.
TEST_F(PlatformTest, DataFilesArePrivateAndSymlinksAreNotFollowed) {
    ASSERT_TRUE(Platform::writeFile("Farm.dat", std::string("a")));
    EXPECT_EQ(fs::status(dir / "Farm.dat").permissions(), fs::perms(0600));
    fs::permissions(dir / "Farm.dat", fs::perms(0640));  // a mode the user chose is kept
    // The file already exists with mode 0640, and replacing its contents must carry that mode over
    // instead of going back to 0600.
    ASSERT_TRUE(Platform::writeFile("Farm.dat", std::string("b")));
    EXPECT_EQ(fs::status(dir / "Farm.dat").permissions(), fs::perms(0640));

    // Lies beside the temporary directory, not in it, so the test removes it itself.
    const fs::path outside = dir.string() + "-outside";
    writeText(outside, "theirs");
    // Differs from 0600 on purpose: the last check then shows that the new file did not take its
    // mode from the link's target.
    fs::permissions(outside, fs::perms(0666));
    fs::create_symlink(outside, dir / "House.dat");
    ASSERT_TRUE(Platform::writeFile("House.dat", std::string("ours")));
    EXPECT_EQ(readText(outside), "theirs");
    // symlink_status looks at the entry itself. status would follow a surviving link and report a
    // regular file as well.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "House.dat")));
    EXPECT_EQ(fs::symlink_status(dir / "House.dat").permissions(), fs::perms(0600));
    fs::remove(outside);
}

// Temporaries of interrupted saves (".NAME.tmpXXXXXX", older than a minute) go when the data
// directory is opened; fresh ones and files of other names stay.
TEST_F(PlatformTest, StaleTemporariesAreRemovedWhenTheDataDirectoryOpens) {
    fs::create_directories(dir / "saves");
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // A name must have a leading dot, a base name, ".tmp" and six letters or digits. "Ab-2Cd"
    // fails on the hyphen, ".tmpAb12Cd" has no base name, and ".Farm.dat.tmp" has no suffix.
    struct Case {
        fs::path path;
        bool stale, removed;
    } cases[] = {
        {dir / ".prefs.json.tmpAb12Cd", true, true}, {dir / "saves" / ".Farm.dat.tmpZZ99zz", true, true},
        {dir / ".Farm.dat.tmpQwErTy", false, false},  // a save may still be writing it
        {dir / "Farm.dat.tmpAb12Cd", true, false},    // not our naming
        {dir / ".Farm.dat.tmp", true, false},        {dir / ".Farm.dat.tmpAb-2Cd", true, false},
        {dir / ".tmpAb12Cd", true, false},
    };
    for (const Case& c : cases) {
        writeText(c.path, "x");
        // Must follow the write, which sets the time to now.
        if (c.stale) fs::last_write_time(c.path, old);
    }
    const fs::path linkTarget = dir.string() + "-target";
    writeText(linkTarget, "x");
    fs::last_write_time(linkTarget, old);
    // The link's name fits and its target is old, so following it would make it look stale. Link
    // and target must both stay.
    fs::create_symlink(linkTarget, dir / ".House.dat.tmpAb12Cd");

    Platform::setPersistentDataPath(dir.string());
    EXPECT_EQ(Platform::persistentDataPath(), dir.string());
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
    EXPECT_TRUE(fs::exists(linkTarget));
    EXPECT_TRUE(fs::is_symlink(dir / ".House.dat.tmpAb12Cd"));
    // The two rows marked removed; one lies in "saves", so the sweep reaches subdirectories.
    EXPECT_TRUE(Log::contains("removed 2 temporary file"));
    fs::remove(linkTarget);
}

// An empty or relative HOME names no folder of the player's: neither the device's lookup (which
// would take it as it stands) nor our own rule builds on it; the user database's home does.
TEST_F(PlatformTest, AHomeThatIsEmptyOrRelativeIsNotBuiltOn) {
    const char* xdgWas = std::getenv("XDG_DATA_HOME");
    const char* homeWas = std::getenv("HOME");
    const std::string savedXdg = xdgWas ? xdgWas : "", savedHome = homeWas ? homeWas : "";
    int asked = 0;
    // Stands in for the device's lookup and counts its calls. The returned path is never compared;
    // only whether it was asked matters.
    Platform::setServices({nullptr, [&](std::string&) -> std::optional<std::string> {
                               ++asked;
                               return std::string("/from-the-device/zentavo/");
                           }});
    ::unsetenv("XDG_DATA_HOME");
    // The device is asked only when HOME is absolute and XDG_DATA_HOME is unset. With
    // XDG_DATA_HOME set but empty or relative, the engine's own rule decides.
    struct Case {
        const char* home;  // nullptr: unset
        const char* xdg;
        bool deviceAsked;
    } cases[] = {
        {"", nullptr, false},     {"relative/home", nullptr, false}, {nullptr, nullptr, false},
        {"/home/kid", "", false}, {"", "also/relative", false},      {"/home/kid", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("HOME=") + (c.home ? c.home : "(unset)") +
                     " XDG_DATA_HOME=" + (c.xdg ? c.xdg : "(unset)"));
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        c.xdg ? ::setenv("XDG_DATA_HOME", c.xdg, 1) : ::unsetenv("XDG_DATA_HOME");
        asked = 0;
        const std::string got = Platform::defaultDataPath();
        EXPECT_EQ(asked, c.deviceAsked ? 1 : 0);
        if (c.deviceAsked) continue;
        ASSERT_FALSE(got.empty());  // the test account has a home in the user database
        EXPECT_EQ(got[0], '/') << got;
        EXPECT_NE(got.rfind("/.local/share/zentavo"), std::string::npos) << got;
        // An empty home joined with the suffix gives exactly this path, which the two checks above
        // would let pass.
        EXPECT_NE(got, "/.local/share/zentavo");
        if (c.home && c.home[0] == '/') {
            EXPECT_EQ(got, std::string(c.home) + "/.local/share/zentavo");
        }
    }
    // The lookup refers to the local asked, so it must be gone before the test returns.
    Platform::setServices({});
    savedXdg.empty() ? ::unsetenv("XDG_DATA_HOME") : ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    ::setenv("HOME", savedHome.c_str(), 1);
}

// A data directory that cannot be made is said once; the run goes on with nothing written
// anywhere else (not beside the game, not in the working folder).
TEST_F(PlatformTest, ADataDirectoryThatCannotBeMadeIsOneWarningAndNothingIsWritten) {
    // A regular file as parent makes creating the directory fail for any user, root included,
    // which permission bits would not.
    writeText(dir / "a-file", "x");
    const fs::path cwdBefore = fs::current_path();
    // A stray write to a relative path would now land in dir and show up in the listing at the
    // end.
    fs::current_path(dir);
    Platform::setPersistentDataPath((dir / "a-file" / "zentavo").string());
    // The log is not cleared, so only lines from this index on belong to the attempts below.
    const size_t first = Log::lines().size();
    EXPECT_FALSE(Platform::dataDirectoryUsable());
    EXPECT_FALSE(Platform::writeFile("Farm.dat", std::string("x")));
    EXPECT_FALSE(Platform::fileExists("Farm.dat"));
    KeyValueStore::setInt("removeads", 1);
    EXPECT_FALSE(KeyValueStore::save());
    EXPECT_EQ(KeyValueStore::getInt("removeads"), 1);  // kept for the run
    int warnings = 0;
    for (size_t i = first; i < Log::lines().size(); ++i) {
        const auto& l = Log::lines()[i];
        if (l.level < LogLevel::Warning) continue;
        ++warnings;
        EXPECT_NE(l.text.find("cannot be made"), std::string::npos) << l.text;
        EXPECT_NE(l.text.find("the game goes on without saving"), std::string::npos) << l.text;
    }
    // Several calls run into the missing directory, but only the first may warn.
    EXPECT_EQ(warnings, 1);
    // The working directory belongs to the process, and dir goes away with the fixture.
    fs::current_path(cwdBefore);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"a-file"});
}

// prefs.json files that are hostile or not files at all: an error line, an empty store, the
// file left as it was, and no wrapped or giant reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {
struct KeyValueStoreRobustnessTest : ::testing::Test {
    zentest::TempDir tmp{"kvs"};
    fs::path dir = tmp.path();
    void SetUp() override {
        Platform::setPersistentDataPath(dir.string());
        Log::clear();
    }
    void TearDown() override { Platform::setPersistentDataPath(""); }
    fs::path prefs() const { return dir / "prefs.json"; }
};
}  // namespace

TEST_F(KeyValueStoreRobustnessTest, UnusableFilesStartEmptyAndAreKept) {
    {
        std::ofstream out(prefs(), std::ios::binary);
        out << "{\"level\": 3, \"pad\": \"";
        out << std::string((16u << 20) + 10, 'x') << "\"}";
    }
    const auto size = fs::file_size(prefs());
    EXPECT_EQ(KeyValueStore::getInt("level", -1), -1);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].text.find("larger than 16 MiB"), std::string::npos) << Log::lines()[0].text;
    EXPECT_TRUE(KeyValueStore::save());
    EXPECT_EQ(fs::file_size(prefs()), size);

    // A folder where the file should be: reading and writing both fail with a line, nothing is lost.
    fs::remove(prefs());
    fs::create_directories(prefs() / "inside");
    KeyValueStore::unload();
    Log::clear();
    EXPECT_FALSE(KeyValueStore::hasKey("level"));
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(Log::lines()[0].level, LogLevel::Error);
    KeyValueStore::setInt("level", 4);
    EXPECT_FALSE(KeyValueStore::save());
    EXPECT_TRUE(Log::contains("cannot write"));
    EXPECT_TRUE(fs::is_directory(prefs() / "inside"));
    EXPECT_EQ(KeyValueStore::getInt("level", 0), 4);  // still held for a later save
}

TEST_F(KeyValueStoreRobustnessTest, ValuesOfTheWrongKindOrRangeAreIgnored) {
    std::ofstream(prefs()) << R"({"huge": 18446744073709551615, "big": 4294967296, "neg": -2147483648,
        "flag": true, "list": [[[[1]]]], "obj": {"a": 1}, "none": null, "ok": 7})";
    EXPECT_FALSE(KeyValueStore::hasKey("huge"));  // was read as -1
    EXPECT_FALSE(KeyValueStore::hasKey("big"));
    EXPECT_EQ(KeyValueStore::getInt("neg", 0), INT32_MIN);
    for (const char* k : {"flag", "list", "obj", "none"}) EXPECT_FALSE(KeyValueStore::hasKey(k)) << k;
    EXPECT_EQ(KeyValueStore::getInt("ok", 0), 7);
}

// Whatever stood at prefs.json and was not read is kept aside, as it was, before the first save
// replaces it; the new file is private and nothing is written through a link.
TEST_F(KeyValueStoreRobustnessTest, AnythingNotReadIsKeptAsideBeforeASave) {
    const fs::path target = dir / "elsewhere.json";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<void(const fs::path& kept)> check;
    } cases[] = {
        {"over 16 MiB",
         [&] { std::ofstream(prefs()) << "{\"pad\": \"" << std::string((16u << 20) + 10, 'x') << "\"}"; },
         [](const fs::path& kept) { EXPECT_GT(fs::file_size(kept), 16u << 20); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(prefs().c_str(), 0644), 0); },
         [](const fs::path& kept) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(kept))); }},
        {"a symlink to a valid file",
         [&] {
             std::ofstream(target) << R"({"level": 3})";
             fs::permissions(target, fs::perms(0666));
             fs::create_symlink(target, prefs());
         },
         [&](const fs::path& kept) {
             EXPECT_EQ(fs::read_symlink(kept), target);
             std::ifstream in(target);
             EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"level": 3})");
         }},
        {"a symlink to /dev/zero", [&] { fs::create_symlink("/dev/zero", prefs()); },
         [](const fs::path& kept) { EXPECT_EQ(fs::read_symlink(kept), "/dev/zero"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        Platform::setPersistentDataPath(dir.string());
        Log::clear();
        c.make();
        EXPECT_FALSE(KeyValueStore::hasKey("level"));
        EXPECT_EQ(Log::lines().size(), 1u);
        EXPECT_TRUE(Log::contains("the file is kept"));
        KeyValueStore::setInt("level", 4);
        ASSERT_TRUE(KeyValueStore::save());
        const fs::path kept = dir / "prefs.json.corrupt";
        ASSERT_TRUE(fs::exists(fs::symlink_status(kept)));
        c.check(kept);
        const auto st = fs::symlink_status(prefs());
        EXPECT_TRUE(fs::is_regular_file(st));
        EXPECT_EQ(st.permissions(), fs::perms(0600));
        KeyValueStore::unload();
        EXPECT_EQ(KeyValueStore::getInt("level", 0), 4);
    }

    // A second unreadable file goes beside the first, which stays.
    std::ofstream(prefs()) << "not json";
    KeyValueStore::unload();
    KeyValueStore::setInt("level", 5);
    ASSERT_TRUE(KeyValueStore::save());
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    std::ifstream in(dir / "prefs.json.corrupt.1");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not json");

    // A file that cannot be moved aside is not written over.
    std::ofstream(prefs()) << "not json either";
    KeyValueStore::unload();
    KeyValueStore::setInt("level", 6);
    fs::permissions(dir, fs::perms(0500));
    const bool saved = KeyValueStore::save();
    fs::permissions(dir, fs::perms(0700));
    if (::geteuid() != 0) {  // root ignores the folder's mode
        EXPECT_FALSE(saved);
        EXPECT_TRUE(Log::contains("not saved"));
        std::ifstream again(prefs());
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), "not json either");
    }
}

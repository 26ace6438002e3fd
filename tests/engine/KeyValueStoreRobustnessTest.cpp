// prefs.json files that are hostile or not files at all: an error line, an empty store, the
// file left as it was, and no wrapped or giant reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {
struct KeyValueStoreRobustnessTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        Log::setEcho(false);
        Runtime::get().reset();
        std::string pattern = (fs::temp_directory_path() / "zen-kvs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Platform::setPersistentDataPath(dir.string());
        Log::clear();
    }
    void TearDown() override {
        Platform::setPersistentDataPath("");
        fs::remove_all(dir);
    }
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

// The device's services through SDL: the data folder is SDL's (private, found where earlier
// versions kept it), `--data-dir` still wins, and links reach the system's opener.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/backend/SdlPlatformServices.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "tests/support/TempDir.h"

using namespace zen;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> old;
    ScopedEnv(std::string n, const std::optional<std::string>& value) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) old = v;
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    ~ScopedEnv() {
        if (old)
            ::setenv(name.c_str(), old->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

struct SdlPlatformServicesTest : ::testing::Test {
    zentest::TempDir dir{"platform-services"};
    void SetUp() override {
        Log::setEcho(false);
        installSdlPlatformServices();
        Platform::setPersistentDataPath("");
    }
    void TearDown() override {
        Platform::setServices({});
        Platform::setSystemLinkOpener(false);
        Platform::setPersistentDataPath("");
    }
};

}  // namespace

TEST_F(SdlPlatformServicesTest, TheDataFolderIsTheDevicesPrivateOneUnlessOneIsChosen) {
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").string());
    EXPECT_EQ(Platform::persistentDataPath(), (dir / "xdg" / "zentavo").string());
    EXPECT_EQ(fs::status(dir / "xdg" / "zentavo").permissions(), fs::perms(0700));
    ASSERT_TRUE(Platform::writeFile("Farm.dat", std::string("x")));
    EXPECT_EQ(fs::status(dir / "xdg" / "zentavo" / "Farm.dat").permissions(), fs::perms(0600));

    // Without XDG_DATA_HOME: where earlier versions kept their saves.
    ScopedEnv noXdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", (dir / "home").string());
    Platform::setPersistentDataPath("");
    EXPECT_EQ(Platform::persistentDataPath(), (dir / "home" / ".local" / "share" / "zentavo").string());
    EXPECT_TRUE(fs::is_directory(dir / "home" / ".local" / "share" / "zentavo"));

    // A relative XDG_DATA_HOME is ignored, as XDG says, and nothing is made under the working folder.
    ScopedEnv relative("XDG_DATA_HOME", "relative-xdg");
    EXPECT_EQ(Platform::defaultDataPath(), (dir / "home" / ".local" / "share" / "zentavo").string());
    EXPECT_FALSE(fs::exists("relative-xdg"));

    // `--data-dir` wins, and the device's folder is not asked for.
    ScopedEnv other("XDG_DATA_HOME", (dir / "other").string());
    Platform::setPersistentDataPath((dir / "chosen").string());
    EXPECT_EQ(Platform::persistentDataPath(), (dir / "chosen").string());
    EXPECT_FALSE(fs::exists(dir / "other"));
}

TEST_F(SdlPlatformServicesTest, LinksReachTheSystemOpener) {
    // A stand-in xdg-open, first on PATH, that writes down what it was given.
    const fs::path opener =
        dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.url\"\n");
    fs::permissions(opener, fs::perms(0755));
    ScopedEnv path("PATH", (dir / "bin").string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : ""));
    Platform::setSystemLinkOpener(true);
    Platform::setDirectLinks(true);

    EXPECT_FALSE(Platform::openURL("file:///etc/passwd"));
    const std::string url = "https://example.org/store?id=a&b=c";
    EXPECT_TRUE(Platform::openURL(url));
    const fs::path got = opener.string() + ".url";
    for (int i = 0; i < 500 && !fs::exists(got); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(s.str(), url);
    EXPECT_FALSE(Log::contains("cannot open"));
}

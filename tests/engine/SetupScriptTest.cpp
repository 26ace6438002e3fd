// scripts/setup.sh, as `make run` and `make test` call it, judged by what it says it would do:
// ZENTAVO_SETUP_INSTALLED stands in for the machine's installed packages, --dry-run runs nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

struct Said {
    int exitCode = -1;
    std::string out;
};

Said setup(const std::string& installed, const std::string& args, bool asUser = false) {
    std::string cmd = "ZENTAVO_SETUP_INSTALLED='" + installed + "' ";
    // As an ordinary user: root's run would install instead of saying how.
    if (asUser && ::geteuid() == 0) cmd += "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    cmd += "bash '" + std::string(ZEN_SOURCE_DIR) + "/scripts/setup.sh' " + args + " 2>&1";
    Said s;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return s;
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) s.out.append(buf, n);
    const int status = ::pclose(p);
    s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return s;
}

bool says(const Said& s, const std::string& word) {
    return (" " + s.out + " ").find(" " + word + " ") != std::string::npos ||
           s.out.find(" " + word + "\n") != std::string::npos;
}

}  // namespace

TEST(SetupScript, PlayingNeedsLessThanTesting) {
    if (::geteuid() != 0) GTEST_SKIP() << "the dry run prints root's commands";
    const Said play = setup("", "--dry-run");
    EXPECT_EQ(play.exitCode, 0) << play.out;
    for (const char* p : {"libsdl2-dev", "libbox2d-dev", "libcli11-dev", "fonts-dejavu-core", "cmake"})
        EXPECT_TRUE(says(play, p)) << p << "\n" << play.out;
    for (const char* p : {"libgtest-dev", "libbenchmark-dev", "xvfb", "clang"})
        EXPECT_FALSE(says(play, p)) << p << "\n" << play.out;
    // apt's own progress shows: no quiet flags, and the package lists are refreshed first.
    EXPECT_NE(play.out.find("apt-get update\napt-get install -y"), std::string::npos) << play.out;
    EXPECT_EQ(play.out.find(" -q"), std::string::npos) << play.out;

    const Said test = setup("", "--test --dry-run");
    for (const char* p : {"libsdl2-dev", "libgtest-dev", "libgmock-dev", "libbenchmark-dev", "xvfb", "xauth",
                          "clang-format", "clang", "python3"})
        EXPECT_TRUE(says(test, p)) << p << "\n" << test.out;

    // The browser build's tools come only with --web (and a dry run builds no web library).
    const Said web = setup("", "--web --dry-run");
    EXPECT_EQ(web.exitCode, 0) << web.out;
    for (const char* p : {"emscripten", "chromium", "dpkg-dev"}) {
        EXPECT_TRUE(says(web, p)) << p << "\n" << web.out;
        EXPECT_FALSE(says(test, p)) << p << "\n" << test.out;
    }
    EXPECT_EQ(web.out.find("web-deps"), std::string::npos) << web.out;

    // Godot 3 only for the GL comparison, which also needs what the benchmarks need.
    const Said godot = setup("", "--godot --dry-run");
    EXPECT_EQ(godot.exitCode, 0) << godot.out;
    for (const char* p : {"godot3", "libbenchmark-dev", "xvfb"})
        EXPECT_TRUE(says(godot, p)) << p << "\n" << godot.out;
    EXPECT_FALSE(says(test, "godot3")) << test.out;
}

TEST(SetupScript, AnotherLibcurlDevelopmentPackageIsKept) {
    if (::geteuid() != 0) GTEST_SKIP() << "the dry run prints root's commands";
    EXPECT_TRUE(says(setup("", "--dry-run"), "libcurl4-openssl-dev"));
    for (const char* other : {"libcurl4-gnutls-dev", "libcurl4-nss-dev"}) {
        const Said s = setup(other, "--dry-run");
        EXPECT_FALSE(says(s, "libcurl4-openssl-dev")) << other << "\n" << s.out;
        EXPECT_FALSE(says(s, other)) << other << "\n" << s.out;  // already there
    }
}

TEST(SetupScript, NothingMissingSaysNothing) {
    const std::string all =
        "build-essential cmake make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev "
        "libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libcli11-dev libsndfile1-dev fonts-dejavu-core "
        "libcurl4-gnutls-dev";
    const Said s = setup(all, "");
    EXPECT_EQ(s.exitCode, 0);
    EXPECT_EQ(s.out, "");
    EXPECT_NE(setup(all, "--test --dry-run").out.find("libgtest-dev"), std::string::npos);
}

TEST(SetupScript, AnOrdinaryUserIsToldTheWholeRootCommand) {
    if (::geteuid() == 0 && std::system("command -v setpriv >/dev/null") != 0)
        GTEST_SKIP() << "no setpriv to run as an ordinary user";
    const Said s = setup("", "--test", /*asUser*/ true);
    EXPECT_EQ(s.exitCode, 1) << s.out;
    EXPECT_NE(s.out.find("apt-get update && apt-get install -y --no-install-recommends "), std::string::npos)
        << s.out;
    EXPECT_TRUE(says(s, "libgtest-dev")) << s.out;
    EXPECT_EQ(s.out.find("sudo apt-get"), std::string::npos) << s.out;
}

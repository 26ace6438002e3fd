#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "tests/frontend/FrontendRun.h"
#include "tests/support/ImageCompare.h"

using frontendtest::run;
using frontendtest::scratch;
using frontendtest::sourcePath;

namespace {

const std::string kDirtyHeap = "MALLOC_PERTURB_=165";
const std::string kFixture = "--content '" + sourcePath("tests/fixtures/frontend") + "'";

struct Png {
    SDL_Surface* s = nullptr;
    explicit Png(const std::string& path) : s(IMG_Load(path.c_str())) {}
    ~Png() {
        if (s) SDL_FreeSurface(s);
    }
    SDL_Color at(int x, int y) const {
        SDL_Color c{0, 0, 0, 0};
        Uint32 v = 0;
        SDL_memcpy(&v, static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                   s->format->BytesPerPixel);
        SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

int lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

// The fixture: a square camera letterboxed in a wide picture, a backdrop wider than the camera,
// a rotated translucent box, a sliced panel, a flipped SVG on a later sorting layer, and a UI
// button with a label spanning the whole width, bars included.
TEST(ShotTest, FixtureSceneMatchesReference) {
    std::string out = scratch("frame.png");
    // Every heap block starts out as garbage: pictures must not depend on what memory held.
    auto r = run("shot " + kFixture + " --scene Frame --size 320x180 --out '" + out + "'", kDirtyHeap);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    Png png(out);
    ASSERT_TRUE(png.s) << IMG_GetError();
    EXPECT_EQ(zentest::matchReference(png.s, sourcePath("tests/fixtures/frontend/frame_reference.png")), "");

    // The backdrop stops at the letterbox bars (camera colour #203040); the button covers them.
    for (int x : {10, 300}) {
        SDL_Color bar = png.at(x, 60);
        EXPECT_NEAR(bar.r, 0x20, 2) << x;
        EXPECT_NEAR(bar.b, 0x40, 2) << x;
        SDL_Color button = png.at(x, 160);
        EXPECT_GT(button.r, 150) << x;
        EXPECT_LT(button.b, 60) << x;
    }
}

TEST(ShotTest, ScriptStepsRunBeforeThePicture) {
    std::string script = scratch("script.json"), out = scratch("scripted.png");
    std::ofstream(script) << R"({"start": "Somewhere else", "steps": [{"wait": 0.25}, {"key": "back"}]})";
    auto r = run("shot " + kFixture + " --scene 0 --script '" + script + "' --after 0.5 --out '" + out + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Png png(out);
    ASSERT_TRUE(png.s);
    EXPECT_EQ(png.s->w, 1280);
    EXPECT_EQ(png.s->h, 720);

    std::ofstream(script) << R"({"steps": [{"wait": 0.1}, {"jump": 3}]})";
    const std::string out2 = scratch("scripted2.png");
    r = run("shot " + kFixture + " --scene Frame --script '" + script + "' --out '" + out2 + "'");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("steps[1]"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out2));
}

TEST(ShotTest, BadRequestsFailWithOneLine) {
    std::string out = scratch("bad.png");
    struct Case {
        std::string args;
        int exitCode;
        std::string says;
    } cases[] = {
        {"--scene Nowhere --out '" + out + "'", 1, "no scene named \"Nowhere\""},
        {"--scene 3 --out '" + out + "'", 1, "no scene at build index 3"},
        {"--scene Frame --out /nonexistent-dir/x.png", 1, "cannot write"},
        {"--scene Frame --size 0x100 --out '" + out + "'", 1, "1 to 16384"},
        {"--scene Frame --size 20000x100 --out '" + out + "'", 1, "1 to 16384"},
        {"--scene Frame --size big --out '" + out + "'", 2, "WxH"},
        {"--scene Frame --after -1 --out '" + out + "'", 2, "--after"},
        {"--scene Frame --after 4000 --out '" + out + "'", 2, "--after must be 0 to 3600"},
        {"--scene Frame --script /nonexistent-dir/s.json --out '" + out + "'", 1, "no such file"},
        {"--scene Frame", 2, "--out"},
    };
    for (const Case& c : cases) {
        auto r = run("shot " + kFixture + " " + c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.args;
    }
    auto r = run("shot --content /nonexistent-dir --scene 0 --out '" + out + "'");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(lines(r.err), 1) << r.err;
}

TEST(PlayTest, WithoutADisplayExitsWithOneLineNamingTheWaysToSeeTheGame) {
    // A driver that shows nothing, and X11 without a server.
    for (std::string env : {"SDL_VIDEODRIVER=dummy", "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"}) {
        for (std::string args : {"play", "", "--size 800x600"}) {
            auto r = run(args + " " + kFixture, env);
            EXPECT_EQ(r.exitCode, 1) << env << " " << args;
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(lines(r.err), 1) << r.err;
            EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("zentavo shot"), std::string::npos) << r.err;
            EXPECT_NE(r.err.find("xvfb-run"), std::string::npos) << r.err;
        }
    }
    auto r = run("play --size 12 " + kFixture, "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(r.exitCode, 2) << r.err;
}

// The data directory is made before the first load (whose lines the terminal does not echo): one
// that cannot be made is one line, and the game plays on.
TEST(PlayTest, ADataDirectoryThatCannotBeMadeIsOneLineAndTheGamePlaysOn) {
    frontendtest::VirtualDisplay display(640, 480);
    if (!display.ok()) GTEST_SKIP() << display.why();
    const std::string file = scratch("a-file"), shot = scratch("played.png");
    std::ofstream(file) << "x";
    auto p = run("play " + kFixture + " --scene Frame --size 320x180 --data-dir '" + file +
                     "/zentavo' --screenshot-after 0.2 '" + shot + "'",
                 kDirtyHeap + " DISPLAY=" + display.name() +
                     " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0");
    EXPECT_EQ(p.exitCode, 0) << p.err;
    EXPECT_EQ(lines(p.err), 1) << p.err;
    EXPECT_NE(p.err.find("zentavo play: warning: data directory " + file + "/zentavo cannot be made"),
              std::string::npos)
        << p.err;
    EXPECT_NE(p.err.find("the game goes on without saving"), std::string::npos) << p.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A display that is named but not up yet (xvfb-run starting its server, a session coming up) is
// waited for, with one line; the server here resets when its last client leaves, as xvfb-run's
// does, so a window opened on a second connection after the probe's could be refused.
TEST(PlayTest, ADisplayThatComesUpLateIsWaitedForWithOneLine) {
    if (::access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "Xvfb is not installed";
    int number = 300 + ::getpid() % 600;
    while (std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock")) ++number;
    const std::string display = ":" + std::to_string(number);
    const pid_t server = ::fork();
    if (server == 0) {
        ::usleep(600 * 1000);
        const int devnull = ::open("/dev/null", O_WRONLY);
        ::dup2(devnull, 2);
        ::execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const std::string shot = scratch("late.png");
    auto p =
        run("play " + kFixture + " --scene Frame --size 320x180 --data-dir '" + scratch("late-data") +
                "' --screenshot-after 0 '" + shot + "'",
            "DISPLAY=" + display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0");
    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    EXPECT_EQ(p.exitCode, 0) << p.err;
    EXPECT_EQ(lines(p.err), 1) << p.err;
    EXPECT_NE(p.err.find("zentavo play: warning: the display " + display + " does not answer yet"),
              std::string::npos)
        << p.err;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// What the window shows is what `zentavo shot` renders: the same steps, the same draw list.
TEST(PlayTest, WindowUnderXvfbMatchesShot) {
    frontendtest::VirtualDisplay display(1024, 768);
    if (!display.ok()) GTEST_SKIP() << display.why();
    struct Case {
        std::string scene, content, size, renderDriver;
        int tolerance;
        double fraction;
        std::string seconds = "0.5";
    } cases[] = {
        // The window's own software renderer rasterises exactly like the screenshot.
        {"Frame", kFixture, "320x180", "software", 8, 0.001},
        {"Playroom", "", "640x360", "software", 8, 0.001},
        // The splash's fade moves with every drawn frame: the shot's frames run it as the window's do.
        // After its 1.25 s (a loaded machine's window draws fewer frames), the logo stands alone.
        {"Home", "", "640x360", "software", 8, 0.001, "2"},
        // Whatever renderer SDL picks (OpenGL under Xvfb) samples pictures a little differently;
        // the thin outlines of the characters and their clothes make that a few per cent.
        {"Playroom", "", "640x360", "", 48, 0.035},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " " + (c.renderDriver.empty() ? "default renderer" : c.renderDriver));
        std::string data = scratch("data"), win = scratch("window.png"), shot = scratch("shot.png");
        // The window process loads the system's X11, GL and D-Bus libraries, which leave a few
        // blocks behind at exit; a sanitizer build must not count those as ours.
        std::string env = kDirtyHeap + " DISPLAY=" + display.name() +
                          " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LSAN_OPTIONS=detect_leaks=0";
        if (!c.renderDriver.empty()) env += " SDL_RENDER_DRIVER=" + c.renderDriver;
        auto p =
            run("play " + c.content + " --scene " + c.scene + " --size " + c.size + " --seed 0 --data-dir '" +
                    data + "' --screenshot-after " + c.seconds + " '" + win + "'",
                env);
        ASSERT_EQ(p.exitCode, 0) << p.err;
        auto s = run("shot " + c.content + " --scene " + c.scene + " --size " + c.size + " --after " +
                         c.seconds + " --out '" + shot + "'",
                     kDirtyHeap);
        ASSERT_EQ(s.exitCode, 0) << s.err;
        zentest::Picture a, b;
        std::string error;
        ASSERT_TRUE(zentest::loadPicture(win, a, &error)) << error;
        ASSERT_TRUE(zentest::loadPicture(shot, b, &error)) << error;
        zentest::Difference d = zentest::compare(a, b, c.tolerance);
        ASSERT_TRUE(d.sameSize) << a.width << "x" << a.height << " vs " << b.width << "x" << b.height;
        EXPECT_LE(d.differingFraction, c.fraction) << "max channel difference " << d.maxChannelDifference;
        std::filesystem::remove_all(data);
    }
}

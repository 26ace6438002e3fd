/*
 * Feeds hand-built SDL events to the input translator and reads the outcome back through Input,
 * then checks when a window can open and whether it ends up accelerated. The translator tests
 * translate first, call beginFrame, and then query Input. The window tests steer SDL's choice of
 * video driver through process-wide state, the environment variable or the hint, so whatever one
 * of them leaves set is seen by the next.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/SdlInputTranslator.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Log.h"

using namespace zen;

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
// mouse's window coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The key symbol stays zero, so a back key has to be recognised by its scancode.
SDL_Event key(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

}  // namespace

TEST(SdlInputTranslator, MouseInPixelsWithOriginBottomLeft) {
    SdlInputTranslator t;
    t.setSize(640, 360, 1280, 720);  // high-DPI: two pixels per point
    Input in;
    EXPECT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 60), in));
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonDown(0));
    // 100 points times 2 is pixel 200; 60 points is 120 pixels from the top, so 600 from the
    // bottom.
    EXPECT_EQ(in.mousePosition().x, 200);
    EXPECT_EQ(in.mousePosition().y, 720 - 120);

    // Right button and touch-synthesised mouse events are not the pointer.
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_RIGHT), in));
    EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in));
    EXPECT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 320, 0), in));
    in.beginFrame();
    EXPECT_TRUE(in.getMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition().x, 640);
    // The top edge maps to the full height, 720, not to 719.
    EXPECT_EQ(in.mousePosition().y, 720);
}

TEST(SdlInputTranslator, FingersGetSmallIdsAndFlippedPositions) {
    SdlInputTranslator t;
    t.setSize(800, 600, 800, 600);
    Input in;
    t.translate(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f), in);
    t.translate(finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f), in);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    // Ids follow the order of going down: 9001 becomes 0 and 42 becomes 1. The first finger's y is
    // 0.25 * 600 = 150 from the top, hence 450.
    EXPECT_EQ(in.getTouch(0).fingerId, 0);
    EXPECT_EQ(in.getTouch(0).position.x, 200);
    EXPECT_EQ(in.getTouch(0).position.y, 450);
    EXPECT_EQ(in.getTouch(1).fingerId, 1);
    EXPECT_EQ(in.getTouch(1).position.y, 0);

    t.translate(finger(SDL_FINGERUP, 9001, 0.25f, 0.25f), in);
    EXPECT_FALSE(t.translate(finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f), in));  // never went down
    in.beginFrame();
    in.beginFrame();
    t.translate(finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f), in);  // takes the freed id 0
    in.beginFrame();
    bool found = false;
    // Searches by id, so the test does not depend on where the new touch sits in the list.
    for (int i = 0; i < in.touchCount(); ++i) found |= in.getTouch(i).fingerId == 0;
    EXPECT_TRUE(found);
    // Fingers 42 and 5 are down; 9001 was lifted and 777 was never counted.
    EXPECT_EQ(t.activeFingers(), 2);
    t.cancelAll(in);
    EXPECT_EQ(t.activeFingers(), 0);
}

TEST(SdlInputTranslator, BackKeys) {
    SdlInputTranslator t;
    Input in;
    struct Case {
        SDL_Event e;
        bool back;
    } cases[] = {{key(SDL_SCANCODE_ESCAPE), true},
                 {key(SDL_SCANCODE_AC_BACK), true},
                 {key(SDL_SCANCODE_ESCAPE, 1), false},  // auto-repeat
                 {key(SDL_SCANCODE_SPACE), false}};
    for (auto& c : cases) {
        EXPECT_EQ(t.translate(c.e, in), c.back);
        in.beginFrame();
        // The cases share one Input, so the auto-repeat case also shows that the press before it
        // does not last into the next frame.
        EXPECT_EQ(in.backKeyDown(), c.back);
    }
}

TEST(SdlWindow, DummyVideoDriverIsNoDisplay) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string why;
    EXPECT_FALSE(canOpenWindow(&why));
    EXPECT_NE(why.find("dummy"), std::string::npos) << why;
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(canOpenWindow(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(SdlWindow::open({}, &why));
    // An unset variable is not the same as an empty one, so it is removed again rather than set to
    // "".
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

// Where GL is drawn on the CPU (Mesa's offscreen GL here, llvmpipe under Xvfb) a window draws with
// the software renderer and our rasteriser unless GL is asked for, and says so in the log.
TEST(SdlWindow, AGlDrawnOnTheCpuGivesWayToOurOwnDrawing) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SdlWindow::Options o;
    o.width = 64;
    o.height = 48;
    o.renderer = RendererChoice::Accelerated;
    std::string error, driver;
    // This window serves to learn the driver's name; it is destroyed with the if statement, before
    // the next one opens.
    if (auto gl = SdlWindow::open(o, &error); gl && gl->accelerated()) driver = cpuGlDriver(gl->renderer());
    if (driver.empty()) {
        // Must come before GTEST_SKIP, which returns from the test.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
        GTEST_SKIP() << "no GL drawn on the CPU here " << error;
    }
    // Lines logged by the accelerated window must not satisfy the search below.
    Log::clear();
    o.renderer = RendererChoice::Automatic;
    auto w = SdlWindow::open(o, &error);
    ASSERT_TRUE(w) << error;
    EXPECT_FALSE(w->accelerated());
    bool said = false;
    for (const auto& line : Log::lines())
        said |= line.text.find("\"" + driver + "\" draws on the CPU") != std::string::npos;
    EXPECT_TRUE(said);
    // Closes the old window first; plain assignment would open the new one while the old still
    // existed.
    w.reset();
    o.renderer = RendererChoice::Software;
    w = SdlWindow::open(o, &error);
    ASSERT_TRUE(w) << error;
    EXPECT_FALSE(w->accelerated());
    w.reset();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
}

// Runs only where a display exists (e.g. under xvfb-run); CI has none.
TEST(SdlWindow, OpensWhenADisplayExists) {
    if (!canOpenWindow()) GTEST_SKIP() << "no display";
    std::string error;
    SdlWindow::Options o;
    o.width = 320;
    o.height = 200;
    auto w = SdlWindow::open(o, &error);
    ASSERT_TRUE(w) << error;
    EXPECT_GE(w->pixelWidth(), 320);
    EXPECT_GE(w->displayScale(), 1.0f);
    Input in;
    EXPECT_TRUE(w->pumpEvents(in));
    // Declared after w, so it is destroyed before the window whose renderer it uses.
    SdlRenderer r(w->renderer(), std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/backend");
    DrawList dl;
    dl.width = w->pixelWidth();
    dl.height = w->pixelHeight();
    Vec2 c[4] = {{0, 0}, {64, 0}, {64, 64}, {0, 64}};
    dl.quad(dl.textureIndex("circle.svg", 4), c, {0, 0, 1, 1}, Color::white());
    r.draw(dl);
    w->present();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, where the next pumpEvents finds it.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(w->pumpEvents(in));
    EXPECT_TRUE(w->quitRequested());
}

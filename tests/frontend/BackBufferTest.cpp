// A GL drawn on the CPU keeps the frame in the window's back buffer and shows only the boxes drawn
// again: what the window shows must stay, frame after frame, what a whole frame draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/backend/SdlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/render/DrawList.h"
#include "tests/frontend/FrontendRun.h"
#include "tests/support/Quads.h"

// Last: X11's headers define names (None, Bool) that others use.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

using namespace zen;

constexpr int kW = 120, kH = 80;

// A still background and shapes, of which a blade turns and a ball moves by `t`.
DrawList frame(float t) {
    DrawList dl;
    dl.width = kW;
    dl.height = kH;
    dl.clearColor = {0.1f, 0.2f, 0.3f, 1};
    Vec2 c[4];
    zentest::turnedQuad(c, {60, 40}, 120, 80, 0);
    dl.quad(-1, c, {0, 0, 1, 1}, {0.9f, 0.8f, 0.6f, 1});
    for (int i = 0; i < 5; ++i) {
        zentest::turnedQuad(c, {12.0f + 22 * i, 66}, 14, 14, 15.0f * i);
        dl.quad(-1, c, {0, 0, 1, 1}, {0.2f, 0.5f + 0.1f * i, 0.3f, 0.8f});
    }
    zentest::turnedQuad(c, {30, 25}, 40, 6, 30 * t);
    dl.quad(-1, c, {0, 0, 1, 1}, {1, 1, 1, 1});
    zentest::turnedQuad(c, {70 + 9 * t, 30}, 12, 12, 0);
    dl.quad(-1, c, {0, 0, 1, 1}, {0.9f, 0.2f, 0.2f, 0.7f});
    dl.worldItemCount = static_cast<uint32_t>(dl.items.size());
    return dl;
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    Window(int x) {
        window = SDL_CreateWindow("back buffer", x, 0, kW, kH, SDL_WINDOW_SHOWN);
        if (window) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    ~Window() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    // The back buffer, 0xRRGGBB per pixel.
    std::vector<uint32_t> back() const {
        std::vector<uint32_t> px(kW * kH);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
        for (uint32_t& p : px) p &= 0xFFFFFF;
        return px;
    }
    // What the window shows.
    std::vector<uint32_t> shown() const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        std::vector<uint32_t> px;
        if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return px;
        Display* d = info.info.x11.display;
        XSync(d, False);
        XImage* image = XGetImage(d, info.info.x11.window, 0, 0, kW, kH, AllPlanes, ZPixmap);
        if (!image) return px;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                px.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return px;
    }
};

TEST(BackBuffer, ACpuGlWindowShowsWholeFramesWhileDrawingOnlyWhatMoved) {
    frontendtest::VirtualDisplay display(320, 100);
    if (!display.ok()) GTEST_SKIP() << display.why();
    setenv("DISPLAY", display.name().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        Window kept(0), whole(160);
        if (!kept.sdl || !whole.sdl || cpuGlDriver(kept.sdl).empty())
            GTEST_SKIP() << "no GL drawn on the CPU on the virtual display";
        SdlRenderer keptDrawer(kept.sdl, "content"), wholeDrawer(whole.sdl, "content");
        wholeDrawer.setRetainedFrame(false);
        ASSERT_TRUE(keptDrawer.keepFrameInBackBuffer(kept.window));
        for (int i = 0; i <= 6; ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            // Frame 3 repeats frame 2: nothing is drawn or shown, and the window keeps it.
            const DrawList list = frame(static_cast<float>(i == 3 ? 2 : i));
            if (i == 5) keptDrawer.forgetShown();  // as after an expose: drawn and shown whole
            keptDrawer.draw(list);
            keptDrawer.present();
            wholeDrawer.draw(list);
            const std::vector<uint32_t> expected = whole.back();
            EXPECT_EQ(kept.back(), expected);
            EXPECT_EQ(kept.shown(), expected);
        }
        EXPECT_EQ(keptDrawer.fullFrames(), 2u);
        EXPECT_EQ(keptDrawer.unchangedFrames(), 1u);
        EXPECT_EQ(keptDrawer.partialFrames(), 4u);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("DISPLAY");
}

}  // namespace

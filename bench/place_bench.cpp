// The shipped places as a player meets them, at 1920x1080: each place loaded and run for 4 s
// (every frame drawn), then per frame the step, the draw-list build and the draw, idle and with
// a finger dragging a toy in circles. `sw` draws on the software renderer (SoftwareRaster) as a
// player's frames are drawn (only what moved), `swwhole` the same with every frame drawn whole
// (what the rasteriser costs against the frame's whole fill), `sdl`
// on the same with SDL's own drawing (as it drew before SoftwareRaster, for comparison in one
// run); `gl` on the window's accelerated renderer when a display exists (skipped without one),
// hidden and not presented; `glwin` the same in a shown window presented every frame (vsync off),
// as a player's frame and as Godot's frames are measured in `make bench-godot`. GL keeps the frame
// in a texture and draws again only what moved, as a player's frames are drawn; `glwhole` and
// `glwinwhole` draw every frame whole on the window (as GL drew before it kept frames). Without
// DISPLAY the GL rows use SDL's offscreen video (Mesa's EGL) where it has GL.
//
// Counters: step_us, build_us, draw_ms, frame_ms = all three (means per frame), draw_p50_ms the median
// frame's draw, and the fill bound measured
// in the same run: fill_MB is what the frame must write (the window's clear plus every drawn triangle's area
// clipped to the window, 4 bytes a pixel), bound_ms a memcpy of that many bytes through a
// window-sized buffer, and x_bound = draw_ms / bound_ms. partial = the share of frames drawn only
// where they changed (or not at all), redrawn = the share of the window's pixels drawn per frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/PlaceDrive.h"
#include "bench/ShippedProject.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

using benchproject::contentRoot;
using benchproject::kH;
using benchproject::kW;
using benchproject::pickToy;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

bool freshRun() {
    return benchproject::freshRun("zen_place_bench");
}

// Pixels a list's triangles cover, each clipped to the window (overdraw counted).
double coveredPixels(const DrawList& list) {
    auto area = [](std::vector<Vec2>& poly) {
        double a = 0;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 &p = poly[i], &q = poly[(i + 1) % poly.size()];
            a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        }
        return std::abs(a) * 0.5;
    };
    // Sutherland-Hodgman against the four window edges.
    auto clip = [](std::vector<Vec2> in, int axis, float limit, bool keepBelow) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < in.size(); ++i) {
            Vec2 a = in[i], b = in[(i + 1) % in.size()];
            float va = axis ? a.y : a.x, vb = axis ? b.y : b.x;
            bool ia = keepBelow ? va <= limit : va >= limit, ib = keepBelow ? vb <= limit : vb >= limit;
            if (ia) out.push_back(a);
            if (ia != ib) {
                float t = (limit - va) / (vb - va);
                out.push_back(a + (b - a) * t);
            }
        }
        return out;
    };
    double total = 0;
    for (const DrawItem& item : list.items) {
        if (item.kind != DrawItem::Kind::Triangles) continue;
        for (uint32_t i = item.first; i + 3 <= item.first + item.count && i + 3 <= list.vertices.size();
             i += 3) {
            std::vector<Vec2> poly;
            for (int k = 0; k < 3; ++k) poly.push_back({list.vertices[i + k].x, list.vertices[i + k].y});
            poly = clip(poly, 0, 0, false);
            if (!poly.empty()) poly = clip(poly, 0, static_cast<float>(list.width), true);
            if (!poly.empty()) poly = clip(poly, 1, 0, false);
            if (!poly.empty()) poly = clip(poly, 1, static_cast<float>(list.height), true);
            if (poly.size() >= 3) total += area(poly);
        }
    }
    return total;
}

// Seconds a memcpy of `bytes` takes, written window-sized piece by piece as a frame would be.
double memcpySeconds(double bytes) {
    static std::vector<uint8_t> src(size_t(kW) * kH * 4, 7), dst(size_t(kW) * kH * 4, 0);
    double best = 1e9;
    for (int rep = 0; rep < 15; ++rep) {
        auto t = Clock::now();
        for (double left = bytes; left > 0; left -= static_cast<double>(dst.size())) {
            size_t n = static_cast<size_t>(std::min(left, static_cast<double>(dst.size())));
            std::memcpy(dst.data(), src.data(), n);
            benchmark::DoNotOptimize(dst.data());
        }
        best = std::min(best, since(t));
    }
    return best;
}

enum class Target { Software, SoftwareWhole, SdlSoftware, Gl, GlWhole, GlWindow, GlWindowWhole };

struct Surface {
    std::unique_ptr<OffscreenRenderer> offscreen;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> gl;
    bool present = false, whole = false;
    ~Surface() {
        gl.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
    }
    bool open(Target t) {
        if (t == Target::Software || t == Target::SoftwareWhole || t == Target::SdlSoftware) {
            offscreen = OffscreenRenderer::create(kW, kH, contentRoot());
            whole = t == Target::SoftwareWhole;
            if (offscreen && t == Target::SdlSoftware) offscreen->setDirectDrawing(false);
            return offscreen != nullptr;
        }
        if (!std::getenv("DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        present = t == Target::GlWindow || t == Target::GlWindowWhole;
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        window =
            SDL_CreateWindow("place bench", 0, 0, kW, kH, present ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
        if (!window) return false;
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!sdl) return false;
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(sdl, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return false;
        gl = std::make_unique<SdlRenderer>(sdl, contentRoot());
        gl->setRetainedFrame(t != Target::GlWhole && t != Target::GlWindowWhole);
        // As the game's window does: a GL drawn on the CPU keeps the frame in the back buffer.
        if (t == Target::GlWindow) gl->keepFrameInBackBuffer(window);
        return true;
    }
    void draw(const DrawList& list) {
        if (offscreen) {
            // Setting the target again forgets the frame it holds: the next is drawn whole.
            if (whole) offscreen->renderer().setSoftwareTarget(offscreen->surface());
            return offscreen->render(list);
        }
        gl->draw(list);
        // Read one pixel back so the timing includes the GPU's work on this frame.
        Uint32 px = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(sdl, &one, SDL_PIXELFORMAT_RGBA32, &px, 4);
        benchmark::DoNotOptimize(px);
        if (present) {
            gl->present();
            for (SDL_Event e; SDL_PollEvent(&e);) {
            }
        }
    }
};

void BM_PlaceFrame(benchmark::State& state, Target target, bool dragging) {
    int index = static_cast<int>(state.range(0));
    if (!freshRun()) return state.SkipWithError("no project");
    Runtime& rt = Runtime::get();
    if (index >= static_cast<int>(rt.buildList.size()) || rt.buildList[size_t(index)].reserved)
        return state.SkipWithError("a reserved slot");
    Surface out;
    if (!out.open(target)) return state.SkipWithError("no GL renderer (no display, no offscreen GL)");
    if (!rt.loadSceneNow(index)) return state.SkipWithError("the place did not load");
    DrawList list;
    auto frame = [&] {
        rt.step();
        RenderSystem::get().build(list);
        out.draw(list);
    };
    for (int i = 0; i < 240; ++i) frame();
    Vec2 finger;
    if (dragging && !pickToy(rt, frame, finger)) return state.SkipWithError("no toy to drag");
    double step = 0, build = 0, draw = 0, fill = 0;
    long frames = 0;
    std::vector<double> draws;
    SdlRenderer& drawer = out.offscreen ? out.offscreen->renderer() : *out.gl;
    const uint64_t wholeBefore = drawer.fullFrames(), redrawnBefore = drawer.redrawnPixels();
    for (auto _ : state) {
        if (dragging) rt.input().fingerMove(0, benchproject::dragFinger(finger, frames));
        auto t0 = Clock::now();
        rt.step();
        auto t1 = Clock::now();
        RenderSystem::get().build(list);
        auto t2 = Clock::now();
        out.draw(list);
        auto t3 = Clock::now();
        step += std::chrono::duration<double>(t1 - t0).count();
        build += std::chrono::duration<double>(t2 - t1).count();
        draw += std::chrono::duration<double>(t3 - t2).count();
        draws.push_back(std::chrono::duration<double>(t3 - t2).count());
        state.PauseTiming();
        fill += (coveredPixels(list) + double(kW) * kH) * 4;
        state.ResumeTiming();
        ++frames;
    }
    if (dragging) rt.input().fingerUp(0, finger);
    double n = static_cast<double>(std::max(frames, 1L));
    double bound = memcpySeconds(fill / n);
    state.counters["step_us"] = step / n * 1e6;
    state.counters["build_us"] = build / n * 1e6;
    state.counters["draw_ms"] = draw / n * 1e3;
    if (!draws.empty()) {
        // The middle frame: on a shared machine the mean also holds the frames another process
        // pushed aside.
        std::nth_element(draws.begin(), draws.begin() + static_cast<long>(draws.size() / 2), draws.end());
        state.counters["draw_p50_ms"] = draws[draws.size() / 2] * 1e3;
    }
    state.counters["frame_ms"] = (step + build + draw) / n * 1e3;
    state.counters["fill_MB"] = fill / n / 1e6;
    state.counters["screens"] = fill / n / (double(kW) * kH * 4);
    state.counters["bound_ms"] = bound * 1e3;
    state.counters["x_bound"] = draw / n / bound;
    // What the rasteriser keeps from frame to frame (scaled copies, runs), beside the pictures.
    if (out.offscreen && out.offscreen->renderer().softwareRaster())
        state.counters["kept_MB"] =
            static_cast<double>(out.offscreen->renderer().softwareRaster()->storeBytes()) / 1e6;
    state.counters["partial"] = 1 - static_cast<double>(drawer.fullFrames() - wholeBefore) / n;
    state.counters["redrawn"] =
        static_cast<double>(drawer.redrawnPixels() - redrawnBefore) / n / (double(kW) * kH);
    state.SetLabel(rt.activeScene().name + (dragging ? " dragging" : " idle"));
}

void registerAll() {
    for (Target t : {Target::Software, Target::SoftwareWhole, Target::SdlSoftware, Target::Gl,
                     Target::GlWhole, Target::GlWindow, Target::GlWindowWhole})
        for (bool drag : {false, true}) {
            const char* kind = t == Target::Software        ? "sw"
                               : t == Target::SoftwareWhole ? "swwhole"
                               : t == Target::SdlSoftware   ? "sdl"
                               : t == Target::Gl            ? "gl"
                               : t == Target::GlWhole       ? "glwhole"
                               : t == Target::GlWindow      ? "glwin"
                                                            : "glwinwhole";
            std::string name = std::string("BM_PlaceFrame/") + kind + (drag ? "/drag" : "/idle");
            benchmark::RegisterBenchmark(name.c_str(),
                                         [t, drag](benchmark::State& s) { BM_PlaceFrame(s, t, drag); })
                ->DenseRange(2, 7)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(120);
        }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

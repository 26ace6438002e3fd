// The game's own start and steady state with the Playroom at 1280x720, headless on the software
// renderer: the time from an empty runtime to the first frame drawn (project, scene, every picture
// rasterised), and the peak resident memory after ten seconds of play with a finger dragging the
// ball to the shelf while every frame is drawn (BM_FirstFrameHeadless,
// BM_PlayroomTenSecondsPeakMemory); BM_FirstFrame is the same start in a window, the game run as
// a player starts it (SDL, the window's renderer and the sound device too; needs a display).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/WindowStart.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

constexpr int kW = 1280, kH = 720;

const std::string& contentRoot() {
    static std::string root = std::string(ZEN_SOURCE_DIR) + "/content";
    return root;
}

const std::string& dataDir() {
    static std::string dir = [] {
        char name[] = "/tmp/zen_frontend_bench_XXXXXX";
        return std::string(::mkdtemp(name) ? name : "/tmp");
    }();
    return dir;
}

double residentPeakMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

bool startPlayroom() {
    Log::setEcho(false);
    Platform::setPersistentDataPath(dataDir());
    Runtime& rt = Runtime::get();
    rt.reset();
    Random::initState(0);
    Screen::set(kW, kH);
    std::string error;
    if (!Project::load(contentRoot(), error)) return false;
    return rt.loadSceneNow(rt.sceneIndexOf("Playroom"));
}

void BM_FirstFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!startPlayroom()) {
            state.SkipWithError("the Playroom did not load");
            return;
        }
        Runtime::get().step();
        DrawList list;
        RenderSystem::get().build(list);
        auto r = OffscreenRenderer::create(kW, kH, contentRoot());  // cold caches every time
        r->render(list);
        benchmark::DoNotOptimize(r->pixel(kW / 2, kH / 2));
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(BM_FirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same as a player meets it: the game started in a window on the Playroom.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string why;
        double ms = benchstart::windowedStartMs("Playroom", why);
        if (ms < 0) return state.SkipWithError(why.c_str());
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlayroomTenSecondsPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        if (!startPlayroom()) {
            state.SkipWithError("the Playroom did not load");
            return;
        }
        Runtime& rt = Runtime::get();
        auto r = OffscreenRenderer::create(kW, kH, contentRoot());
        DrawList list;
        Camera* cam = Camera::main();
        Vec2 from = cam->worldToScreenPoint({-16.5f, -3.6f, 0}).xy();  // the ball
        Vec2 to = cam->worldToScreenPoint({-12.0f, 1.9f, 0}).xy();     // the shelf
        for (int frame = 0; frame < 600; ++frame) {
            if (frame == 30) rt.input().fingerDown(0, from);
            if (frame > 30 && frame <= 66)
                rt.input().fingerMove(0, from + (to - from) * ((frame - 30) / 36.0f));
            if (frame == 67) rt.input().fingerUp(0, to);
            rt.step();
            RenderSystem::get().build(list);
            r->render(list);
        }
        benchmark::DoNotOptimize(r->pixel(kW / 2, kH / 2));
    }
    state.counters["peak_resident_MB"] = residentPeakMb();
}
BENCHMARK(BM_PlayroomTenSecondsPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

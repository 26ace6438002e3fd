// The scene flow's costs, headless on the software renderer at 1920x1080:
//   BM_TourPeakMemory    peak resident memory of this process after a tour of every scene of
//                        the build list (home, loading, selection, loading, each place, loading,
//                        home), two seconds each with every frame drawn (runs first, so nothing
//                        else has raised the peak yet)
//   BM_StartToHomeFrame  the game started in a window until the home scene's first frame is on
//                        screen: SDL, the window's renderer, the sound device, project, scene and
//                        pictures (skipped without a display; Xvfb serves)
//   BM_StartToHomeFrameHeadless  from an empty runtime to the home scene's first frame drawn
//                        (project, scene, every picture rasterised on cold caches), no window
//   BM_SceneChange/<i>   the frame that changes to build index i and the new scene's first frame
//                        (its start steps): the work a child waits through at a scene change,
//                        without drawing
//   BM_SceneChangeDrawn/<i>  the same plus drawing that first frame on caches warmed by one
//                        earlier visit (a scene seen before in the run, the splash over)
//   BM_SceneChangeColdDrawn/<i>  the first visit of a run: the same with the new scene's
//                        pictures rasterised in that first drawn frame
//   BM_SceneChangeAfterLoading/<i>  the first visit of a run as the game makes it: 1.5 s on the
//                        selection scene, the loading scene's four seconds (every frame drawn,
//                        the pictures of scene i prepared meanwhile), then the slower of the
//                        frame that opens scene i and the one after it, on caches cold at the
//                        start (home's first iteration carries the run's splash; /8 is the
//                        loading scene itself, opened after the 1.5 s on the selection scene)
//   BM_PlaceFrameLogic/<i>  one frame's logic (no drawing) in place i two seconds after it opened
//   BM_PlaceFrameLogicDrawn/<i>  the same with each step followed by the frame's drawing, as the
//                        game interleaves them (step_us: the step's share, draw_ms: the drawing's)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/DrawnFrame.h"
#include "bench/ShippedProject.h"
#include "bench/WindowStart.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "game/flow/GameManager.h"

using namespace zen;

namespace {

using benchproject::contentRoot;
using benchproject::kH;
using benchproject::kW;

bool freshRun() {
    return benchproject::freshRun("zen_flow_bench");
}

double residentPeakMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Build indexes that hold a scene (reserved slots have none).
std::vector<int> builtScenes() {
    std::vector<int> out;
    const auto& list = Runtime::get().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (!list[i].reserved) out.push_back(static_cast<int>(i));
    return out;
}

void BM_TourPeakMemory(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 1 << 20);  // as `zentavo play` does
    for (auto _ : state) {
        if (!freshRun()) {
            state.SkipWithError("no project");
            return;
        }
        Runtime& rt = Runtime::get();
        std::vector<int> tour = {0, 8, 1};
        for (int i : builtScenes())
            if (i >= 2 && i <= 7) tour.insert(tour.end(), {8, i});
        tour.insert(tour.end(), {8, 0});
        auto r = OffscreenRenderer::create(kW, kH, contentRoot());
        DrawList list;
        for (int scene : tour) {
            if (!rt.loadSceneNow(scene)) {
                state.SkipWithError("a scene did not load");
                return;
            }
            for (int frame = 0; frame < 120; ++frame) {
                rt.step();
                RenderSystem::get().build(list);
                r->render(list);
            }
        }
        benchmark::DoNotOptimize(r->pixel(kW / 2, kH / 2));
        state.counters["scenes"] = static_cast<double>(tour.size());
    }
    state.counters["peak_resident_MB"] = residentPeakMb();
}
BENCHMARK(BM_TourPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StartToHomeFrameHeadless(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (!freshRun() || !Runtime::get().loadSceneNow(0)) {
            state.SkipWithError("the home scene did not load");
            return;
        }
        Runtime::get().step();
        DrawList list;
        RenderSystem::get().build(list);
        auto r = OffscreenRenderer::create(kW, kH, contentRoot());  // cold caches every time
        r->render(list);
        benchmark::DoNotOptimize(r->pixel(kW / 2, kH / 2));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToHomeFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartToHomeFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string why;
        double ms = benchstart::windowedStartMs("0", why);
        if (ms < 0) return state.SkipWithError(why.c_str());
        state.SetIterationTime(ms / 1000);
    }
}
BENCHMARK(BM_StartToHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A fresh run whose build list has a scene at `target` (else the benchmark is skipped).
bool freshRunTo(benchmark::State& state, int target) {
    if (!freshRun()) {
        state.SkipWithError("no project");
        return false;
    }
    const auto& list = Runtime::get().buildList;
    if (target >= static_cast<int>(list.size()) || list[static_cast<size_t>(target)].reserved) {
        state.SkipWithError("a reserved slot");
        return false;
    }
    return true;
}

void sceneChange(benchmark::State& state, bool drawn) {
    int target = static_cast<int>(state.range(0));
    if (!freshRunTo(state, target)) return;
    Runtime& rt = Runtime::get();
    auto r = OffscreenRenderer::create(kW, kH, contentRoot());
    DrawList list;
    int from = target == 8 ? 1 : 8;  // every change passes through the loading scene
    auto visit = [&](int i) {
        rt.loadSceneNow(i);
        for (int frame = 0; frame < 2; ++frame) {  // the second lists what the first was asked to prepare
            rt.step();
            RenderSystem::get().build(list);
            r->render(list);
        }
    };
    visit(target);  // warm the caches once
    rt.advance(3);  // and let the run's splash end (it shows once per run)
    for (auto _ : state) {
        state.PauseTiming();
        visit(from);
        state.ResumeTiming();
        rt.loadScene(target);
        rt.step();  // the change happens at this frame's end
        rt.step();  // the new scene's start steps
        if (drawn) {
            RenderSystem::get().build(list);
            r->render(list);
        }
    }
    state.SetLabel(rt.activeScene().name);
}

void BM_SceneChange(benchmark::State& state) {
    sceneChange(state, false);
}
void BM_SceneChangeDrawn(benchmark::State& state) {
    sceneChange(state, true);
}
// The first visit of a run: the new scene's pictures are rasterised in its first drawn frame.
void BM_SceneChangeColdDrawn(benchmark::State& state) {
    int target = static_cast<int>(state.range(0));
    if (!freshRunTo(state, target)) return;
    Runtime& rt = Runtime::get();
    DrawList list;
    for (auto _ : state) {
        state.PauseTiming();
        auto r = OffscreenRenderer::create(kW, kH, contentRoot());
        rt.loadSceneNow(target == 8 ? 1 : 8);
        rt.step();
        state.ResumeTiming();
        rt.loadScene(target);
        rt.step();
        rt.step();
        RenderSystem::get().build(list);
        r->render(list);
    }
    state.SetLabel(rt.activeScene().name);
}
void BM_SceneChangeAfterLoading(benchmark::State& state) {
    int target = static_cast<int>(state.range(0));
    if (!freshRunTo(state, target)) return;
    Runtime& rt = Runtime::get();
    DrawList list;
    for (auto _ : state) {
        auto r = OffscreenRenderer::create(kW, kH, contentRoot());
        auto frame = [&] {
            auto start = std::chrono::steady_clock::now();
            rt.step();
            RenderSystem::get().build(list);
            r->render(list);
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        rt.loadSceneNow(1);
        for (int i = 0; i < 90; ++i) frame();  // a choice's 1.5 s before the loading scene opens
        GameManager::Instance().sceneNumber = target;
        rt.loadScene(8);
        // Frames until the target opens; that frame and the next (its start steps) are the
        // change, and the slower of the two is the figure.
        int opened = -1;
        double frames[2] = {0, 0};
        uint64_t work = 0;
        for (int i = 0; i < 600 && (opened < 0 || i <= opened + 1); ++i) {
            uint64_t before = r->renderer().textures().rasterisations();
            double t = frame();
            if (opened < 0 && rt.activeScene().buildIndex == target) opened = i;
            if (opened >= 0) {
                frames[i - opened] = t;
                work += r->renderer().textures().rasterisations() - before;
            }
        }
        if (opened < 0) return state.SkipWithError("the target never opened");
        state.SetIterationTime(std::max(frames[0], frames[1]));
        state.counters["opening_ms"] = frames[0] * 1000;
        state.counters["next_ms"] = frames[1] * 1000;
        state.counters["rasterised"] = static_cast<double>(work);
    }
    state.SetLabel(rt.activeScene().name);
}

// One frame of logic (no drawing) in a place as shipped, two seconds after it opened: every
// behaviour's update, tweens, physics and the idle characters, with no finger on the screen.
void placeFrameLogic(benchmark::State& state, bool drawn) {
    int target = static_cast<int>(state.range(0));
    if (!freshRunTo(state, target)) return;
    Runtime& rt = Runtime::get();
    rt.loadSceneNow(target);
    benchproject::DrawnFrames frames;
    if (drawn && !frames.open()) return state.SkipWithError("no renderer");
    for (int i = 0; i < 120; ++i) drawn ? frames.frame(rt) : rt.step();
    frames.restart();
    for (auto _ : state) drawn ? frames.frame(rt) : rt.step();
    if (drawn) frames.report(state);
    state.SetLabel(rt.activeScene().name);
}
void BM_PlaceFrameLogic(benchmark::State& state) {
    placeFrameLogic(state, false);
}
void BM_PlaceFrameLogicDrawn(benchmark::State& state) {
    placeFrameLogic(state, true);
}

BENCHMARK(BM_SceneChange)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChangeColdDrawn)->DenseRange(0, 8)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SceneChangeDrawn)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneChangeAfterLoading)
    ->DenseRange(0, 8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_PlaceFrameLogic)->DenseRange(2, 7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceFrameLogicDrawn)->DenseRange(2, 7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The Farm and the Playground as the game runs them, headless:
//
//   BM_FarmFrame        one Runtime::step with everything ambient running (clouds, bees,
//                       butterflies, blinking, the clock, the windmill) and the incubator
//                       hatching                                                    goal <= 0.5 ms
//   BM_PlaygroundFrame  one Runtime::step with the ambient props running and the flicked ball
//                       in flight (kicked again whenever it comes to rest)          goal <= 0.5 ms
//   BM_FarmFrameDrawn, BM_PlaygroundFrameDrawn
//                       the same frames with each step followed by the frame's drawing on the
//                       software renderer at 1920x1080, as the game interleaves them (step_us:
//                       the step's share, draw_ms: the drawing's)
//   BM_LoadFarm, BM_LoadPlayground
//                       loading the scene through the build list into an emptied runtime
//                       (awake/onEnable, physics and templates included; pictures and sounds
//                       are cached after the first load, as in the game)            goal <= 50 ms
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/DrawnFrame.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "game/props/ChickMachine.h"

using namespace zen;

namespace {

bool loadByName(const std::string& name) {
    Runtime& rt = Runtime::get();
    static bool projectLoaded = false;
    if (!projectLoaded) {
        Log::setEcho(false);
        Screen::set(1920, 1080);
        std::string error;
        if (!Project::load(ZEN_SOURCE_DIR "/content", error)) return false;
        projectLoaded = true;
    }
    int index = rt.sceneIndexOf(name);
    return index >= 0 && rt.loadSceneNow(index) && rt.activeScene().name == name;
}

void loadBench(benchmark::State& state, const char* name) {
    if (!loadByName(name)) {  // warms the asset caches
        state.SkipWithError("scene did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::get().reset();
        Project::installSceneLoader();
        state.ResumeTiming();
        if (!loadByName(name)) {
            state.SkipWithError("scene did not load");
            break;
        }
    }
    state.counters["live_objects"] = static_cast<double>(Object::liveCount());
    Runtime::get().reset();
}

void BM_LoadFarm(benchmark::State& state) {
    loadBench(state, "Farm");
}
BENCHMARK(BM_LoadFarm)->Unit(benchmark::kMillisecond);

void BM_LoadPlayground(benchmark::State& state) {
    loadBench(state, "Playground");
}
BENCHMARK(BM_LoadPlayground)->Unit(benchmark::kMillisecond);

void farmFrame(benchmark::State& state, bool drawn) {
    Runtime::get().reset();
    if (!loadByName("Farm")) {
        state.SkipWithError("scene did not load");
        return;
    }
    Runtime& rt = Runtime::get();
    rt.advance(1.0);
    // Close the incubator over eggs on its slots so that hatching runs too.
    auto* machine = rt.findObjectOfType<ChickMachine>();
    if (machine) {
        for (int i = 0; i < 3; ++i) {
            GameObject* egg = GameObject::find("Egg" + std::to_string(i + 1));
            Transform* slot = machine->arrayOfChickPoints[static_cast<size_t>(i)]->getChild(0);
            if (egg && slot) egg->transform().setParent(slot, false);
        }
        machine->OffButton();
    }
    rt.advance(2.0);
    benchproject::DrawnFrames frames;
    if (drawn && !frames.open()) return state.SkipWithError("no renderer");
    for (auto _ : state) drawn ? frames.frame(rt) : rt.step();
    if (drawn) frames.report(state);
    state.counters["coroutines"] = static_cast<double>(rt.runningCoroutines());
    Runtime::get().reset();
}
void BM_FarmFrame(benchmark::State& state) {
    farmFrame(state, false);
}
void BM_FarmFrameDrawn(benchmark::State& state) {
    farmFrame(state, true);
}
BENCHMARK(BM_FarmFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmFrameDrawn)->Unit(benchmark::kMicrosecond);

void playgroundFrame(benchmark::State& state, bool drawn) {
    Runtime::get().reset();
    if (!loadByName("Playground")) {
        state.SkipWithError("scene did not load");
        return;
    }
    Runtime& rt = Runtime::get();
    rt.advance(1.0);
    GameObject* ball = GameObject::find("Ball");
    Rigidbody2D* rb = ball ? ball->getComponent<Rigidbody2D>() : nullptr;
    if (!rb) {
        state.SkipWithError("no ball");
        return;
    }
    benchproject::DrawnFrames frames;
    if (drawn && !frames.open()) return state.SkipWithError("no renderer");
    long kicks = 0;
    for (auto _ : state) {
        if (std::fabs(rb->velocity.x) + std::fabs(rb->velocity.y) < 0.5f) {
            rb->velocity = {kicks % 2 ? -9.0f : 9.0f, 6.0f};
            ++kicks;
        }
        drawn ? frames.frame(rt) : rt.step();
    }
    if (drawn) frames.report(state);
    state.counters["kicks"] = static_cast<double>(kicks);
    Runtime::get().reset();
}
void BM_PlaygroundFrame(benchmark::State& state) {
    playgroundFrame(state, false);
}
void BM_PlaygroundFrameDrawn(benchmark::State& state) {
    playgroundFrame(state, true);
}
BENCHMARK(BM_PlaygroundFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaygroundFrameDrawn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

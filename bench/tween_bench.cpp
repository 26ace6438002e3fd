// Frame cost of running tweens: N endless tweens of mixed kinds (world and local moves, one axis,
// jumps, rotations both ways, scale, a value through accessors), one object per tween.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/TweenScheduler.h"
#include "engine/tween/Tweens.h"

using namespace zen;

namespace {

std::vector<float> values;

void makeTweens(int n) {
    Log::setEcho(false);
    Runtime::get().reset();
    values.assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        Transform& t = GameObject::create("T")->transform();
        float f = static_cast<float>(i % 17);
        Tween tw;
        switch (i % 8) {
            case 0:
                tw = Tweens::move(t, {f, 2, 0}, 1.3f);
                break;
            case 1:
                tw = Tweens::localMoveX(t, f, 0.7f);
                break;
            case 2:
                tw = Tweens::localJump(t, {f, 0, 0}, 2, 3, 2.1f);
                break;
            case 3:
                tw = Tweens::rotate(t, Vec3{0, 0, f * 20}, 0.9f);
                break;
            case 4:
                tw = Tweens::localRotate(t, Vec3{0, 0, 720}, 3, RotateMode::FastBeyond360);
                break;
            case 5:
                tw = Tweens::scale(t, 1.5f, 0.8f).ease(Ease::OutBounce);
                break;
            case 6:
                tw = Tweens::moveY(t, -f, 1.1f).ease(Ease::InOutElastic);
                break;
            default: {
                float* v = &values[static_cast<size_t>(i)];
                tw = Tweens::to<float>(
                    &t, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.6f);
            }
        }
        tw.loops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
    }
    Runtime::get().step();  // everything started
}

// The scheduler's own frame step.
void BM_TweenUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    makeTweens(n);
    TweenScheduler& s = TweenScheduler::get();
    for (auto _ : state) s.afterUpdate(1.0f / 60);
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Runtime::get().reset();
}
BENCHMARK(BM_TweenUpdate)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A whole frame of the runtime with those tweens and nothing else.
void BM_FrameWithTweens(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    makeTweens(n);
    for (auto _ : state) Runtime::get().step();
    Runtime::get().reset();
}
BENCHMARK(BM_FrameWithTweens)->Arg(0)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Making and finishing short tweens, as drops do.
void BM_CreateAndFinish(benchmark::State& state) {
    Log::setEcho(false);
    Runtime::get().reset();
    Transform& t = GameObject::create("T")->transform();
    for (auto _ : state) {
        Tweens::move(t, {1, 1, 0}, 0).onComplete([] {});
        Runtime::get().step();
    }
    Runtime::get().reset();
}
BENCHMARK(BM_CreateAndFinish);

}  // namespace

BENCHMARK_MAIN();

// 200 animators, each playing a looping clip with three curves (position, rotation, scale) on
// itself and a child, stepped one frame at a time.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

using namespace zen;

// All 200 figures share one controller. The clip's "Arm" paths name the child that the loop
// creates under each figure, so the two names must stay in step.
static void BM_Animators200x3Curves(benchmark::State& state) {
    Log::setEcho(false);
    Runtime::get().reset();
    std::string err;
    auto ctrl = AnimatorController::fromJson(nlohmann::json::parse(R"({"states": [{"name": "Idle", "clip": {
        "loop": true, "curves": [
          {"property": "localPosition.y", "keys": [[0, 0], [0.5, 0.3], [1, 0]]},
          {"path": "Arm", "property": "localEulerAngles.z", "keys": [[0, -20], [0.5, 20], [1, -20]]},
          {"path": "Arm", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.5, [1.1, 0.9, 1]], [1, [1, 1, 1]]]}
        ]}}]})"),
                                             "bench.controller.json", err);
    for (int i = 0; i < 200; ++i) {
        auto* g = GameObject::create("Figure" + std::to_string(i));
        GameObject::create("Arm", &g->transform());
        // The controller is assigned while the figure is inactive, so the Animator already has it
        // when setActive(true) runs.
        g->setActive(false);
        g->addComponent<Animator>()->controller = ctrl;
        g->setActive(true);
    }
    // This untimed first step keeps one-off start work out of the measured loop.
    Runtime::get().step();
    for (auto _ : state) Runtime::get().step();
    // Each iteration steps 200 animators, so the reported item rate counts animator updates, not
    // frames.
    state.SetItemsProcessed(state.iterations() * 200);
    Runtime::get().reset();
}
BENCHMARK(BM_Animators200x3Curves)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

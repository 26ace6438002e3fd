// Physics figures: overlap-circle and downward ray queries among 1,000 box colliders, and the
// physics part of a frame (fixed step + pointer pass) when nothing moved.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

// 1,000 boxes of 0.8 x 0.8 on a 40 x 25 grid one unit apart, a few turned.
void buildScene() {
    Log::setEcho(false);
    Runtime::get().reset();
    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::create("Box");
        g->transform().setPosition({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
        if (i % 7 == 0) g->transform().setEulerAngles({0, 0, 30});
        g->addComponent<BoxCollider2D>()->size = {0.8f, 0.8f};
    }
    Physics2D::syncTransforms();
}

void BM_OverlapCircle(benchmark::State& state) {
    buildScene();
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        Vec2 p{static_cast<float>(i % 40) + 0.3f, static_cast<float>((i / 40) % 25) + 0.2f};
        auto r = Physics2D::overlapCircleAll(p, 0.1f);
        found += r.size();
        benchmark::DoNotOptimize(r.data());
        ++i;
    }
    state.counters["found/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapCircle);

void BM_RaycastAllDown(benchmark::State& state) {
    buildScene();
    int i = 0;
    size_t hits = 0;
    for (auto _ : state) {
        Vec2 p{static_cast<float>(i % 40), 30};
        auto r = Physics2D::raycastAll(p, {0, -1});
        hits += r.size();
        benchmark::DoNotOptimize(r.data());
        ++i;
    }
    state.counters["hits/ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAllDown);

// What the physics system costs a frame with one fixed step in it and nothing moved.
void BM_PhysicsFrameNothingMoved(benchmark::State& state) {
    buildScene();
    PhysicsWorld& w = PhysicsWorld::get();
    float dt = Runtime::get().physicsStep;
    for (auto _ : state) {
        w.fixedStep(dt);
        w.beforeUpdate();
    }
}
BENCHMARK(BM_PhysicsFrameNothingMoved);

// The same after one of the 1,000 colliders was dragged.
void BM_PhysicsFrameOneMoved(benchmark::State& state) {
    buildScene();
    PhysicsWorld& w = PhysicsWorld::get();
    Transform& t = Runtime::get().rootObjects(Runtime::get().activeScene().id)[500]->transform();
    float dt = Runtime::get().physicsStep;
    int i = 0;
    for (auto _ : state) {
        t.setPosition({20.0f + static_cast<float>(i++ % 10) * 0.01f, 12, 0});
        w.fixedStep(dt);
        w.beforeUpdate();
    }
}
BENCHMARK(BM_PhysicsFrameOneMoved);

}  // namespace

BENCHMARK_MAIN();

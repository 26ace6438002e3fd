// The pen pad: adding a point to a stroke that already holds 10,000, and building the frame's draw
// list for the pad with that stroke (round caps and joins) at 1280x720.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "game/core/DotManager.h"
#include "tests/support/PlayRig.h"

using namespace zen;
using nlohmann::json;

namespace {

// A pad 8 x 6 units in view, a pen tip moved by hand, the pad's line template.
DotManager* loadPad() {
    Log::setEcho(false);
    Runtime::get().reset();
    Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/core");
    Screen::set(1280, 720);
    json d = zentest::playRig();
    d["objects"].push_back(
        {{"name", "Pad"},
         {"components",
          {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 5}},
           {{"type", "BoxCollider2D"}, {"isTrigger", true}}}},
         {"scale", {8, 6, 1}}});
    d["objects"].push_back({{"name", "Tip"}, {"components", json::array()}});
    d["objects"].push_back(
        {{"name", "Drawing"},
         {"components",
          {{{"type", "DotManager"}, {"dot", "#Line"}, {"stickypad", "Pad"}, {"pointerToPoint", "Tip"}}}}});
    json line = {{"type", "LineRenderer"},
                 {"startWidth", 0.14},
                 {"endWidth", 0.14},
                 {"numCapVertices", 4},
                 {"numCornerVertices", 4}};
    line["positions"] = json::array({json::array({0, 0, 0})});
    d["templates"]["Line"] = {{"name", "Line"}, {"components", json::array({line})}};
    auto r = SceneFile::loadDocument("bench.json", std::make_shared<const json>(d));
    if (!r.ok) std::abort();
    for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
    Runtime::get().step();
    return DotManager::instance;
}

// Where a child's finger is after `i` frames of scribbling over the pad.
Vec3 scribble(int i) {
    float t = static_cast<float>(i) * 0.02f;
    return {3.5f * std::sin(t * 1.3f), 2.5f * std::sin(t * 2.1f + 0.5f), 0};
}

Transform* startStroke(DotManager* dm, int points) {
    Transform* tip = &GameObject::find("Tip")->transform();
    tip->setPosition(scribble(0));
    dm->Press();
    dm->Move();  // starts the line
    for (int i = 1; i < points; ++i) {
        tip->setPosition(scribble(i));
        dm->Move();
    }
    return tip;
}

void BM_StrokeAddPoint(benchmark::State& state) {
    DotManager* dm = loadPad();
    const int base = static_cast<int>(state.range(0));
    Transform* tip = startStroke(dm, base);
    LineRenderer* line = dm->currentLine.get();
    int i = base;
    for (auto _ : state) {
        tip->setPosition(scribble(++i));
        dm->Move();
        if (line->positionCount() >= base + 5000) line->setPositionCount(base);  // stay near `base` points
    }
    state.counters["points"] = line->positionCount();
    Runtime::get().reset();
}
BENCHMARK(BM_StrokeAddPoint)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_PadDrawList(benchmark::State& state) {
    DotManager* dm = loadPad();
    startStroke(dm, 10000);
    dm->Release();
    DrawList list;
    for (auto _ : state) {
        RenderSystem::get().build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    Runtime::get().reset();
}
BENCHMARK(BM_PadDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

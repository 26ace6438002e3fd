// Picking among many overlapping toys, and one whole drop routine onto an area with points.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/tween/Tweens.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "tests/support/PlayRig.h"

using namespace zen;
using nlohmann::json;

namespace {

// Sorting orders wrap at 97, so a pile of 500 holds several toys of equal order: toys 3, 100 and
// 197 all get 3. The only area named is "Shelf", the object loadScene adds.
json toy(int i, float x, float y) {
    return {{"name", "Toy" + std::to_string(i)},
            {"position", {x, y, 0}},
            {"components",
             {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", i % 97}},
              {{"type", "BoxCollider2D"}},
              {{"type", "Interactable"}, {"arrayOfAreasToCollideWith", {"Shelf"}}}}}};
}

// Toys piled under one spot, or spread over a grid of 25 x 20 (a few under any finger).
void loadScene(int toys, bool spread = false) {
    Log::setEcho(false);
    // The benchmarks here don't reset the runtime when they end, so this reset is what clears the
    // previous scene. A benchmark function may also be called several times while its iteration
    // count is being chosen.
    Runtime::get().reset();
    Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/core");
    Screen::set(1920, 1080);
    json d = zentest::playRig();
    // The index is a position in the rig's own object list, so reordering playRig would remove a
    // different object here.
    d["objects"].erase(3);  // no ground: a toy dropped on nothing goes back to its start
    json shelf = {
        {"name", "Shelf"},
        {"position", {6, 2, 0}},
        {"components",
         {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 3}},
          {{"type", "BoxCollider2D"}, {"size", {6, 2}}},
          {{"type", "PlacingObjectData"}, {"isAutoGet", true}, {"objectForReference_SP", "Shelf"}}}},
        {"children", json::array()}};
    // Twelve points 0.5 apart, from -2.75 to 2.75: centred on 0 and inside the half-width of 3 of
    // the shelf's collider.
    for (int p = 0; p < 12; ++p)
        shelf["children"].push_back(
            {{"name", "P" + std::to_string(p)}, {"position", {-2.75f + p * 0.5f, 0, 0}}});
    d["objects"].push_back(shelf);
    // Spread: column i % 25 and row i / 25 (whole division), so toy 137 is in column 12, row 5, at
    // (0, -2). Piled: the offsets repeat every 35 toys and reach at most (0.3, 0.2), so 500 toys
    // share 35 positions.
    for (int i = 0; i < toys; ++i)
        d["objects"].push_back(spread ? toy(i, -12 + (i % 25) * 1.0f, -4 + (i / 25) * 0.4f)
                                      : toy(i, (i % 7) * 0.05f, (i % 5) * 0.05f));
    auto r = SceneFile::loadDocument("bench.json", std::make_shared<const json>(d));
    if (!r.ok) std::abort();
    for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
    Runtime::get().step();
    Physics2D::syncTransforms();  // builds every fixture: a one-off, not part of a pick-up
}

// Only OnTouchBegin is timed. The release and the frames after it run with the timer paused, so
// each pass starts with the toy let go.
void BM_PickUpAmong500Overlapping(benchmark::State& state) {
    loadScene(500);
    ItemMover* im = ItemMover::instance;
    Vec3 screen = Camera::main()->worldToScreenPoint({0.1f, 0.1f, 0});
    for (auto _ : state) {
        im->OnTouchBegin(screen);
        state.PauseTiming();
        GameObject* picked = ItemMover::selectedItem.get();
        // A press that picks nothing would still give a time, so the run stops instead of
        // reporting it.
        if (!picked) std::abort();
        // Release: the drop finds nothing and sends the toy back to where it started.
        MainScript::OnMouseEnded.raise();
        for (int i = 0; i < 4; ++i) Runtime::get().step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickUpAmong500Overlapping)->Unit(benchmark::kMicrosecond);

// The same press on the grid. The point (0.1, 0) lies beside toy 262 (column 12, row 10), which
// stands at (0, 0).
void BM_PickUpAmong500Spread(benchmark::State& state) {
    loadScene(500, true);
    ItemMover* im = ItemMover::instance;
    Vec3 screen = Camera::main()->worldToScreenPoint({0.1f, 0.0f, 0});
    for (auto _ : state) {
        im->OnTouchBegin(screen);
        state.PauseTiming();
        if (!ItemMover::selectedItem) std::abort();
        MainScript::OnMouseEnded.raise();
        for (int i = 0; i < 4; ++i) Runtime::get().step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PickUpAmong500Spread)->Unit(benchmark::kMicrosecond);

void BM_DropOntoAreaWithPoints(benchmark::State& state) {
    loadScene(500);
    GameObject* toyObj = GameObject::find("Toy3");
    auto* it = toyObj->getComponent<Interactable>();
    for (auto _ : state) {
        state.PauseTiming();
        // Undoes the previous pass, which left the toy parented to what it was dropped on. The
        // position is set after the parent is cleared, just off the shelf's centre at (6, 2).
        toyObj->transform().setParent(nullptr, true);
        toyObj->transform().setPosition({6.1f, 2.0f, 0});
        state.ResumeTiming();
        it->InteractedWith();
        state.PauseTiming();
        // A parent is the proof that the drop found a place; without one the pass would have timed
        // a failed drop.
        if (!toyObj->transform().parent()) std::abort();
        // No frame is stepped in this loop, so tweens the drop started would otherwise pile up
        // from pass to pass.
        Tweens::kill(toyObj->transform());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropOntoAreaWithPoints)->Unit(benchmark::kMicrosecond);

}  // namespace

// The two halves of a pick-up, apart: the physics query and the order of every candidate.
namespace {
void BM_OverlapQueryAmong500(benchmark::State& state) {
    loadScene(500);
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::overlapCircleAll({0.1f, 0.1f}, 0.1f));
}
BENCHMARK(BM_OverlapQueryAmong500)->Unit(benchmark::kMicrosecond);
void BM_HighestOrdersOf500(benchmark::State& state) {
    loadScene(500);
    // Queried once, before the loop, so the timing covers the component lookups and the order
    // comparison but not the physics.
    auto hits = Physics2D::overlapCircleAll({0.1f, 0.1f}, 0.1f);
    for (auto _ : state) {
        int best = -100;
        for (Collider2D* c : hits)
            if (auto* it = c->gameObject().getComponent<Interactable>())
                best = std::max(best, it->GetHighestSortingOrder());
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_HighestOrdersOf500)->Unit(benchmark::kMicrosecond);
}  // namespace
BENCHMARK_MAIN();

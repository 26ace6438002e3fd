// The Clinic as the game runs it, headless:
//
//   BM_ClinicBusyFrame  one Runtime::step with every station busy at once: a pet tilting in the
//                       bath (put back in whenever it is sent home), one riding the cannon, one
//                       on the scale, one hidden in the X-ray booth, the torch in its holder and
//                       a CD in the player; 480 frames, inside the 9 s shows   goal <= 0.5 ms
//   BM_ClinicBusyFrameDrawn  the same frames with each step followed by the frame's drawing on the
//                       software renderer at 1920x1080, as the game interleaves them (step_us: the
//                       step's share, draw_ms: the drawing's)
//   BM_LoadClinic       loading the scene through the build list into an emptied runtime
//                       (awake/onEnable, physics included; pictures and sounds are cached after
//                       the first load, as in the game)                          goal <= 50 ms
#include <benchmark/benchmark.h>

#include <string>

#include "bench/DrawnFrame.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "game/core/PlacingObjectData.h"

using namespace zen;

namespace {

bool loadClinic() {
    Runtime& rt = Runtime::get();
    static bool projectLoaded = false;
    if (!projectLoaded) {
        Log::setEcho(false);
        Screen::set(1920, 1080);
        std::string error;
        if (!Project::load(ZEN_SOURCE_DIR "/content", error)) return false;
        projectLoaded = true;
    }
    int index = rt.sceneIndexOf("Clinic");
    return index >= 0 && rt.loadSceneNow(index) && rt.activeScene().name == "Clinic";
}

// Puts `what` on `point` of `area` the way a finished snap does, and raises the area's event.
bool place(const std::string& what, const std::string& area, const std::string& point) {
    GameObject* o = GameObject::find(what);
    GameObject* a = GameObject::find(area);
    GameObject* p = GameObject::find(area + "/" + point);
    PlacingObjectData* data = a ? a->getComponent<PlacingObjectData>() : nullptr;
    if (!o || !p || !data) return false;
    o->transform().setParent(&p->transform(), false);
    o->transform().setLocalPosition({0, 0, 0});
    data->PlayObjectPlacedEvent(&p->transform());
    return true;
}

void BM_LoadClinic(benchmark::State& state) {
    if (!loadClinic()) {  // warms the asset caches
        state.SkipWithError("scene did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::get().reset();
        Project::installSceneLoader();
        state.ResumeTiming();
        if (!loadClinic()) {
            state.SkipWithError("scene did not load");
            break;
        }
    }
    state.counters["live_objects"] = static_cast<double>(Object::liveCount());
    Runtime::get().reset();
}
BENCHMARK(BM_LoadClinic)->Unit(benchmark::kMillisecond);

void clinicBusyFrame(benchmark::State& state, bool drawn) {
    Runtime::get().reset();
    Project::installSceneLoader();
    if (!loadClinic()) {
        state.SkipWithError("scene did not load");
        return;
    }
    Runtime& rt = Runtime::get();
    rt.advance(0.5);
    const bool all = place("Kitten", "Bath", "Point1") && place("Puppy", "Cannon/Seat", "Point1") &&
                     place("Bunny", "Scale", "Point1") && place("Duckling", "Booth", "Point1") &&
                     place("PenTorch", "Holder", "Point1") && place("Cdblue", "Player", "Point1");
    if (!all) {
        state.SkipWithError("a station or a thing to put on it is missing");
        return;
    }
    rt.advance(0.6);  // the duckling is inside the booth, the kitten under the water
    GameObject* bathPoint = GameObject::find("Bath/Point1");
    benchproject::DrawnFrames frames;
    if (drawn && !frames.open()) return state.SkipWithError("no renderer");
    long rewashes = 0;
    for (auto _ : state) {
        if (bathPoint->transform().childCount() == 0) {  // sent home: in again
            place("Kitten", "Bath", "Point1");
            ++rewashes;
        }
        drawn ? frames.frame(rt) : rt.step();
    }
    if (drawn) frames.report(state);
    state.counters["rewashes"] = static_cast<double>(rewashes);
    state.counters["coroutines"] = static_cast<double>(rt.runningCoroutines());
    // Found through the point: a search by name skips an inactive object.
    GameObject* boothPoint = GameObject::find("Booth/Point1");
    Transform* duck = boothPoint && boothPoint->transform().childCount() > 0
                          ? boothPoint->transform().getChild(0)
                          : nullptr;
    state.counters["booth_busy"] = duck && !duck->gameObject().activeSelf() ? 1 : 0;
    Runtime::get().reset();
}
void BM_ClinicBusyFrame(benchmark::State& state) {
    clinicBusyFrame(state, false);
}
void BM_ClinicBusyFrameDrawn(benchmark::State& state) {
    clinicBusyFrame(state, true);
}
BENCHMARK(BM_ClinicBusyFrame)->Unit(benchmark::kMicrosecond)->Iterations(480);
BENCHMARK(BM_ClinicBusyFrameDrawn)->Unit(benchmark::kMicrosecond)->Iterations(480);

}  // namespace

BENCHMARK_MAIN();

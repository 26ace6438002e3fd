// The scene's memory on a scene with 1,000 tracked objects (600 on the points of 150 areas, 400 on
// the floor), 1,750 hierarchy entries and 20 dispensers, switches and state changers each:
//   BM_SaveTheState         what the frame pays for a save (goal: 5 ms): the capture and the file's
//                           bytes, the write and its flushes handed to the background writer as
//                           the window's host has it (each iteration waits, untimed, for the
//                           last write, and write_ms is that wait: what the disk took meanwhile)
//   BM_SaveTheStateAtOnce   the same with the write and its flushes in the frame
//   BM_CaptureAndEncode     the same without the disk (capture and the file's bytes)
//   BM_CheckAndApply        checking a record against the scene and applying it (goal: 10 ms)
//   BM_FrameWithSave        the whole frame in which a save runs (a button press calls it)
//   BM_FrameWithRestore     the whole frame in which the restore runs, one second after the start
//   BM_PlainFrame           the same scene's frame with neither, for comparison
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PendingWrites.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "game/persistence/LevelDataFile.h"
#include "game/persistence/LevelDataWriter.h"
#include "game/persistence/StateSaverAndLoader.h"

using namespace zen;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr int kAreas = 150, kPointsPerArea = 4, kFree = 400, kProps = 20;

json sprite(int order) {
    return {{"type", "SpriteRenderer"}, {"sortingOrder", order}};
}

std::shared_ptr<const json> sceneDocument() {
    static std::shared_ptr<const json> doc = [] {
        json objects = json::array();
        json saved = json::array(), all = json::array(), refresh = json::array();
        json gens = json::array(), switches = json::array(), changers = json::array();
        json areaNames = json::array();
        for (int a = 0; a < kAreas; ++a) areaNames.push_back("Area" + std::to_string(a));
        auto toy = [&](const std::string& name, float x, float y) {
            return json{{"name", name},
                        {"position", {x, y, 0}},
                        {"components",
                         {sprite(500),
                          {{"type", "BoxCollider2D"}},
                          {{"type", "Interactable"}, {"arrayOfAreasToCollideWith", areaNames}}}}};
        };
        for (int a = 0; a < kAreas; ++a) {
            std::string n = "Area" + std::to_string(a);
            json points = json::array(), kids = json::array();
            for (int p = 0; p < kPointsPerArea; ++p) {
                std::string pn = "P" + std::to_string(p);
                json point = {{"name", pn}, {"position", {p * 0.5 - 0.75, 0.4, 0}}};
                point["children"] = {toy("Toy" + std::to_string(a * kPointsPerArea + p), 0, 0)};
                saved.push_back(n + "/" + pn + "/Toy" + std::to_string(a * kPointsPerArea + p));
                all.push_back(n + "/" + pn);
                points.push_back(n + "/" + pn);
                kids.push_back(point);
            }
            all.push_back(n);
            refresh.push_back(n);
            objects.push_back({{"name", n},
                               {"position", {(a % 30) * 2.5 - 37.0, (a / 30) * 1.5 - 3.0, 0}},
                               {"components",
                                {sprite(40),
                                 {{"type", "BoxCollider2D"}, {"size", {2, 1}}},
                                 {{"type", "PlacingObjectData"}, {"arrayOfPoints", points}}}},
                               {"children", kids}});
        }
        for (int i = 0; i < kFree; ++i) {
            std::string n = "Free" + std::to_string(i);
            objects.push_back(toy(n, (i % 80) * 0.9f - 36.0f, -4.5f + (i / 80) * 0.1f));
            saved.push_back(n);
        }
        for (int i = 0; i < kProps; ++i) {
            std::string g = "Gen" + std::to_string(i), s = "Switch" + std::to_string(i),
                        c = "Changer" + std::to_string(i);
            objects.push_back({{"name", g},
                               {"position", {i * 3.0 - 30.0, 4.0, 0}},
                               {"components",
                                {sprite(30),
                                 {{"type", "BoxCollider2D"}},
                                 {{"type", "ObjectGenerator"}, {"arrayOfObjectsHolding", json::array()}}}}});
            objects.push_back({{"name", s},
                               {"position", {i * 3.0 - 29.0, 4.0, 0}},
                               {"components",
                                {sprite(30),
                                 {{"type", "BoxCollider2D"}},
                                 {{"type", "SwitcherObject"}, {"arrayOfToTurnOn", json::array()}}}}});
            objects.push_back(
                {{"name", c},
                 {"position", {i * 3.0 - 28.0, 4.0, 0}},
                 {"components",
                  {sprite(30), {{"type", "BoxCollider2D"}}, {{"type", "StateChangerObject"}}}}});
            gens.push_back(g);
            switches.push_back(s);
            changers.push_back(c);
            all.push_back(g);
        }
        for (auto& s : saved) all.push_back(s);
        json cam = {{"name", "Cam"},
                    {"tag", "MainCamera"},
                    {"position", {0, 0, -10}},
                    {"components",
                     {{{"type", "Camera"}, {"orthographicSize", 5}},
                      {{"type", "MainScript"}, {"bgTransform", "Bg"}},
                      {{"type", "ItemMover"}, {"interactableLayer", {"InteractableObject"}}},
                      {{"type", "StateSaverAndLoader"},
                       {"arrayOfObjectStateToSave", saved},
                       {"arrayOfAllObjects", all},
                       {"arrayOfGeneratorsObjects", gens},
                       {"arrayOfSwitcherObjects", switches},
                       {"arrayOfStateChangerObjects", changers}}}}};
        json bg = {{"name", "Bg"}, {"components", {sprite(-100)}}};
        objects.insert(objects.begin(), bg);
        objects.insert(objects.begin(), cam);
        return std::make_shared<const json>(json{{"scene", "BenchHouse"}, {"objects", objects}});
    }();
    return doc;
}

struct Scene {
    fs::path dir;
    Scene() {
        Log::setEcho(false);
        dir = fs::temp_directory_path() / ("zentavo_saver_bench_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Platform::setPersistentDataPath(dir.string());
    }
    ~Scene() {
        Runtime::get().reset();
        Platform::setPersistentDataPath("");
        fs::remove_all(dir);
    }
    // Loads the scene and runs its first frame (the saver's start).
    StateSaverAndLoader* load() {
        Runtime::get().reset();
        Log::clear();
        auto r = SceneFile::loadDocument("bench.json", sceneDocument());
        if (!r.ok) return nullptr;
        for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
        Runtime::get().step();
        return StateSaverAndLoader::instance;
    }
};

void saveTheState(benchmark::State& state, bool background) {
    Scene s;
    StateSaverAndLoader* saver = s.load();
    if (!saver) return state.SkipWithError("the scene did not load");
    PendingWrites::setBackground(background);
    double waited = 0;
    for (auto _ : state) {
        saver->SaveTheState();
        state.PauseTiming();
        auto t = std::chrono::steady_clock::now();
        PendingWrites::waitForPending();
        waited += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        state.ResumeTiming();
    }
    PendingWrites::setBackground(false);
    if (background) state.counters["write_ms"] = waited / double(state.iterations()) * 1e3;
    state.counters["tracked"] = double(saver->arrayOfObjectStateToSave.size());
    state.counters["hierarchy"] = double(saver->arrayOfAllObjects.size());
    state.counters["file_bytes"] = double(fs::file_size(saver->PathName()));
}
void BM_SaveTheState(benchmark::State& state) {
    saveTheState(state, true);
}
void BM_SaveTheStateAtOnce(benchmark::State& state) {
    saveTheState(state, false);
}
BENCHMARK(BM_SaveTheState)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTheStateAtOnce)->Unit(benchmark::kMillisecond);

// The save without the disk: what the frame spends before the write and its two flushes.
void BM_CaptureAndEncode(benchmark::State& state) {
    Scene s;
    StateSaverAndLoader* saver = s.load();
    if (!saver) return state.SkipWithError("the scene did not load");
    for (auto _ : state) {
        auto bytes = writeLevelData(saver->CaptureTheState());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_CaptureAndEncode)->Unit(benchmark::kMillisecond);

void BM_CheckAndApply(benchmark::State& state) {
    Scene s;
    StateSaverAndLoader* saver = s.load();
    if (!saver) return state.SkipWithError("the scene did not load");
    MyLevelData record = saver->CaptureTheState();
    for (auto _ : state) {
        std::string why = saver->FindMismatch(record);
        if (!why.empty()) return state.SkipWithError(why.c_str());
        saver->ApplyTheState(record);
    }
}
BENCHMARK(BM_CheckAndApply)->Unit(benchmark::kMillisecond);

void BM_FrameWithSave(benchmark::State& state) {
    Scene s;
    StateSaverAndLoader* saver = s.load();
    if (!saver) return state.SkipWithError("the scene did not load");
    PendingWrites::setBackground(true);  // as the window's host writes
    for (auto _ : state) {
        saver->invoke("SaveTheState", 0);  // runs inside the next frame, as a button press does
        Runtime::get().step();
        state.PauseTiming();
        PendingWrites::waitForPending();
        state.ResumeTiming();
    }
    PendingWrites::setBackground(false);
}
BENCHMARK(BM_FrameWithSave)->Unit(benchmark::kMillisecond);

void BM_PlainFrame(benchmark::State& state) {
    Scene s;
    if (!s.load()) return state.SkipWithError("the scene did not load");
    for (auto _ : state) Runtime::get().step();
}
BENCHMARK(BM_PlainFrame)->Unit(benchmark::kMillisecond);

void BM_FrameWithRestore(benchmark::State& state) {
    Scene s;
    StateSaverAndLoader* saver = s.load();
    if (!saver) return state.SkipWithError("the scene did not load");
    // Saved with the camera moved, so the restore visibly happens in the measured frame.
    Camera::main()->transform().setPosition({3, 0, -10});
    saver->SaveTheState();
    for (auto _ : state) {
        state.PauseTiming();
        s.load();
        // The restore waits one second from the start: run up to the frame before it.
        while (!Log::contains("State is Loading,...")) Runtime::get().step();
        for (int i = 0; i < 59; ++i) Runtime::get().step();
        const size_t before = Log::lines().size();
        state.ResumeTiming();
        Runtime::get().step();
        state.PauseTiming();
        if (Log::lines().size() != before) state.SkipWithError("the restore logged a problem");
        if (Camera::main()->transform().position().x != 3)
            state.SkipWithError("no restore in the measured frame");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameWithRestore)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

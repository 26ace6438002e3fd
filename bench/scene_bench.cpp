// Loading a generated 1,000-object scene file (each object with a sprite-like and a box-collider-
// like component), and the memory that scene holds beyond an empty runtime. Goals: at most 50 ms
// per load, at most 20 MB held.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"

using namespace zen;

namespace {

// Holds data only, so a load is measured without any rendering work. The generated scene sets
// sprite, color and sortingOrder; the layer name and flipX keep their defaults.
class BenchSprite : public Component {
    ZEN_COMPONENT(BenchSprite, Component)
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool wantsUpdate() const override { return false; }
};

class BenchBox : public Component {
    ZEN_COMPONENT(BenchBox, Component)
  public:
    Vec2 size{1, 1};
    Vec2 offset;
    bool isTrigger = false;
    bool wantsUpdate() const override { return false; }
};

}  // namespace

// These names are the keys used in the generated scene's component entries, so a renamed field has
// to change in contentDir too.
ZEN_DEFINE_CLASS(BenchSprite) {
    b.field("sprite", &BenchSprite::sprite);
    b.field("color", &BenchSprite::color);
    b.field("sortingLayerName", &BenchSprite::sortingLayerName);
    b.field("sortingOrder", &BenchSprite::sortingOrder);
    b.field("flipX", &BenchSprite::flipX);
}
ZEN_DEFINE_CLASS(BenchBox) {
    b.field("size", &BenchBox::size);
    b.field("offset", &BenchBox::offset);
    b.field("isTrigger", &BenchBox::isTrigger);
}

namespace {

const std::string& contentDir() {
    // The initializer runs on the first call only, so both benchmarks share one set of files. The
    // process id in the folder name keeps simultaneous runs apart.
    static std::string dir = [] {
        namespace fs = std::filesystem;
        fs::path d = fs::temp_directory_path() / ("zen_scene_bench_" + std::to_string(::getpid()));
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "pictures");
        // a 64x64 PNG header is all the headless runtime reads
        const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,  0, 0,
                                     13,   'I', 'H', 'D', 'R',  0,    0,    0,    64, 0, 0,
                                     0,    64,  8,   6,   0,    0,    0,    0,    0,  0, 0};
        std::ofstream(d / "pictures/item.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
        json objects = json::array();
        // Lays the items out in 25 rows of 40, 1.5 units apart; i / 40 is an integer division.
        // Item 85 lands at x = 5 * 1.5 = 7.5, y = 2 * 1.5 = 3, turned by 1 * 5 = 5, and is no
        // trigger.
        for (int i = 0; i < 1000; ++i) {
            objects.push_back(
                {{"name", "Item " + std::to_string(i)},
                 {"layer", "InteractableObject"},
                 {"position", {i % 40 * 1.5, i / 40 * 1.5, 0}},
                 {"rotation", {0, 0, i % 7 * 5}},
                 {"components",
                  {{{"type", "BenchSprite"},
                    {"sprite", "pictures/item.png"},
                    {"color", "#ffeeddff"},
                    {"sortingOrder", i}},
                   {{"type", "BenchBox"}, {"size", {0.64, 0.64}}, {"isTrigger", i % 2 == 0}}}}});
        }
        // The temporary stream closes at the end of the statement, so the file is complete before
        // its folder is returned.
        std::ofstream(d / "scenes/big.json") << json{{"scene", "Big"}, {"objects", objects}}.dump(1);
        return d.string();
    }();
    return dir;
}

// The key includes the colon and must start the line. stol skips the blanks after it and stops at
// the unit, so "VmRSS:   5120 kB" gives 5120. Without a matching line the result is 0.
long rssKb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}

// Runs first, in a fresh process: what one loaded, active scene holds (RSS) and the peak of
// loading it (high-water mark), beyond the empty runtime.
void BM_SceneMemory(benchmark::State& state) {
    Log::setEcho(false);
    // Generates the files before the loop, so writing them is neither timed nor counted as scene
    // memory.
    Assets::setContentRoot(contentDir());
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::get().reset();
        Assets::clearCache();
        // Has to come after the reset and the cache clearing, which free memory, and before the
        // mark restarts, since the mark restarts from the current RSS.
        malloc_trim(0);  // freed memory back to the system, so RSS shows what the scene holds
        std::ofstream("/proc/self/clear_refs") << "5";  // restart the high-water mark here
        // Both baselines are read last, just before the load. If the write above fails, the mark
        // keeps its earlier peak and the peak figure shows only growth beyond that.
        long before = rssKb("VmRSS:");
        long peakBefore = rssKb("VmHWM:");
        state.ResumeTiming();
        auto r = SceneFile::load("scenes/big.json");
        for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
        state.PauseTiming();
        // Read while the scene and r are still alive; after the reset below it would miss what
        // they held. From 10240 to 22528 kB gives 12288 / 1024 = 12 MB.
        state.counters["held_MB"] = static_cast<double>(rssKb("VmRSS:") - before) / 1024.0;
        state.counters["peak_delta_MB"] = static_cast<double>(rssKb("VmHWM:") - peakBefore) / 1024.0;
        state.counters["objects"] = static_cast<double>(Object::liveCount());
        Runtime::get().reset();
        state.ResumeTiming();
    }
}
// Benchmarks run in the order they are registered, so this must stay above BM_LoadScene1000, whose
// loads would leave their mark on the heap.
BENCHMARK(BM_SceneMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Times SceneFile::load alone: the roots are not activated, unlike in BM_SceneMemory, and the
// asset cache is not cleared between passes.
void BM_LoadScene1000(benchmark::State& state) {
    Log::setEcho(false);
    Assets::setContentRoot(contentDir());
    Runtime::get().reset();
    for (auto _ : state) {
        auto r = SceneFile::load("scenes/big.json");
        if (!r.ok) {
            state.SkipWithError(r.problems.front().c_str());
            break;
        }
        benchmark::DoNotOptimize(r.roots.data());
        // Tearing the scene down is left out of the time, and the next load starts from an empty
        // runtime again.
        state.PauseTiming();
        Runtime::get().reset();
        state.ResumeTiming();
    }
    // The 1000 must match the number of objects contentDir writes, or the items-per-second rate is
    // off.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

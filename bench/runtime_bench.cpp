// Whole-runtime figures on a game-sized scene, with the real components: a 1,000-object scene file
// (each object a SpriteRenderer and a BoxCollider2D fitted to its sprite) loaded through the
// project's build list, as the game loads scenes.
//
//   BM_FrameStep/N     one Runtime::step (no drawing) of N objects with N/5 endless tweens and
//                      N/20 behaviours running timed sequences (Task); N = 1,000: goal <= 0.35 ms,
//                      4,000: <= 1 ms, growing linearly
//   BM_UnloadManyRoots unloading 200,000 root objects with colliders             goal <= 1 s
//   BM_OverlapCircle   a finger-sized overlap-circle query among the 1,000 colliders  <= 1 us
//   BM_LoadScene       loading the scene file into an empty runtime (awake/onEnable included,
//                      so the Box2D fixtures too)                                  <= 50 ms
//   BM_SceneMemory     peak resident memory (VmHWM) of a fresh child process holding the loaded
//                      scene, minus the same process with an empty runtime         <= 20 MB
//
// The memory figure comes from a separate process (this program re-run with --memory-child), so
// nothing the other benchmarks allocated hides in it.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

extern char** environ;

using namespace zen;

namespace {

// A behaviour with a timed sequence that keeps nudging its sprite, as game props do.
class BenchWobble : public Behaviour {
    ZEN_COMPONENT(BenchWobble, Behaviour)
  public:
    float period = 0.1f;
    int ticks = 0;
    void start() override { startCoroutine(run()); }
    bool wantsUpdate() const override { return false; }

  private:
    Task run() {
        SpriteRenderer* sr = getComponent<SpriteRenderer>();
        for (;;) {
            co_await wait(period);
            ++ticks;
            if (sr) sr->flipX = !sr->flipX;
            co_await nextFrame();
        }
    }
};

}  // namespace

ZEN_DEFINE_CLASS(BenchWobble) {
    b.field("period", &BenchWobble::period);
}

namespace {

constexpr int kObjects = 1000;
// Scene sizes of the frame-step benchmark (build indexes 1, 2, ... in this order).
constexpr int kSizes[] = {kObjects, 250, 4000, 16000};

// content/ stand-in in a temp folder: project.json (build list: an empty scene, the big one),
// one picture from the repository, the scene files.
std::string contentOverride;  // the parent's folder, in the memory child

const std::string& contentDir() {
    static std::string dir = [] {
        if (!contentOverride.empty()) return contentOverride;
        namespace fs = std::filesystem;
        fs::path d = fs::temp_directory_path() / ("zen_runtime_bench_" + std::to_string(::getpid()));
        fs::create_directories(d / "scenes");
        fs::create_directories(d / "pictures");
        fs::copy_file(fs::path(ZEN_SOURCE_DIR) / "content/pictures/block.svg", d / "pictures/block.svg",
                      fs::copy_options::overwrite_existing);
        json buildList = {{{"name", "Empty"}, {"file", "scenes/empty.json"}}};
        for (int n : kSizes) {
            json objects = json::array();
            objects.push_back({{"name", "Main Camera"},
                               {"tag", "MainCamera"},
                               {"position", {30, 12, -10}},
                               {"components", {{{"type", "Camera"}, {"orthographicSize", 15}}}}});
            for (int i = 0; i < n; ++i) {
                objects.push_back({{"name", "Item " + std::to_string(i)},
                                   {"layer", "InteractableObject"},
                                   {"position", {i % 40 * 1.5, i / 40 * 1.5, 0}},
                                   {"rotation", {0, 0, i % 7 * 5}},
                                   {"components",
                                    {{{"type", "SpriteRenderer"},
                                      {"sprite", "pictures/block.svg"},
                                      {"color", "#ffeeddff"},
                                      {"sortingOrder", i % 50}},
                                     {{"type", "BoxCollider2D"}, {"isTrigger", i % 2 == 0}}}}});
            }
            std::string name = n == kObjects ? "Big" : "Big" + std::to_string(n);
            std::ofstream(d / ("scenes/" + name + ".json"))
                << json{{"scene", name}, {"objects", objects}}.dump(1);
            buildList.push_back({{"name", name}, {"file", "scenes/" + name + ".json"}});
        }
        std::ofstream(d / "scenes/empty.json") << R"({"scene": "Empty", "objects": []})";
        json layers = json::array({"Default", "", "", "", "", "UI", "", "", "InteractableObject"});
        std::ofstream(d / "project.json") << json{{"layers", layers}, {"buildList", buildList}}.dump(1);
        return d.string();
    }();
    return dir;
}

void setUpProject() {
    Log::setEcho(false);
    Runtime::get().reset();
    std::string error;
    if (!Project::load(contentDir(), error)) {
        std::fprintf(stderr, "project: %s\n", error.c_str());
        std::exit(1);
    }
}

bool loadBig(int n = kObjects) {
    int index = 1;
    while (kSizes[index - 1] != n) ++index;
    std::string name = n == kObjects ? "Big" : "Big" + std::to_string(n);
    return Runtime::get().loadSceneNow(index) && Runtime::get().activeScene().name == name;
}

std::vector<GameObject*> items() {
    std::vector<GameObject*> out;
    for (GameObject* g : Runtime::get().rootObjects(Runtime::get().activeScene().id))
        if (g->getComponent<BoxCollider2D>()) out.push_back(g);
    return out;
}

// Endless tweens of mixed kinds on every fifth item (200 per 1,000), sequences on every 20th.
void addMotion(const std::vector<GameObject*>& objs) {
    const int tweens = static_cast<int>(objs.size()) / 5, sequences = static_cast<int>(objs.size()) / 20;
    for (int i = 0; i < tweens; ++i) {
        GameObject* g = objs[static_cast<size_t>(i * 5)];
        Transform& t = g->transform();
        Vec3 p = t.position();
        Tween tw;
        switch (i % 5) {
            case 0:
                tw = Tweens::move(t, p + Vec3{1, 0.5f, 0}, 1.2f);
                break;
            case 1:
                tw = Tweens::localMoveY(t, p.y + 1, 0.8f).ease(Ease::OutBounce);
                break;
            case 2:
                tw = Tweens::rotate(t, Vec3{0, 0, 90}, 1.5f);
                break;
            case 3:
                tw = Tweens::scale(t, 1.3f, 0.6f);
                break;
            default:
                tw = Tweens::colour(*g->getComponent<SpriteRenderer>(), Color{1, 0.5f, 0.5f, 1}, 0.9f);
        }
        tw.loops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
    }
    for (int i = 0; i < sequences; ++i) {
        auto* w = objs[static_cast<size_t>(i * 20 + 1)]->addComponent<BenchWobble>();
        w->period = 0.05f + 0.01f * static_cast<float>(i % 10);
    }
}

// The measured frame, apart, so a profiler can count the loop alone
// (valgrind --tool=callgrind --toggle-collect='*measuredFrame*').
[[gnu::noinline]] void measuredFrame() {
    Runtime::get().step();
}

void BM_FrameStep(benchmark::State& state) {
    setUpProject();
    if (!loadBig(static_cast<int>(state.range(0)))) {
        state.SkipWithError("scene did not load");
        return;
    }
    auto objs = items();
    addMotion(objs);
    // Starts, then the first fixed step (a frame is shorter than a physics step), which builds every
    // fixture: a one-off that must not weigh on the per-frame figure when there are few iterations.
    for (int i = 0; i < 2; ++i) Runtime::get().step();
    for (auto _ : state) measuredFrame();
    state.counters["objects"] = static_cast<double>(objs.size());
    state.counters["sequences"] = static_cast<double>(Runtime::get().runningCoroutines());
    Runtime::get().reset();
}
// The argument is the number of objects (tweens and sequences in proportion); /1000 is the
// figure with a goal (0.35 ms), the others show the cost grows linearly (<= 1 ms at 4,000).
BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(250)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle(benchmark::State& state) {
    setUpProject();
    if (!loadBig()) {
        state.SkipWithError("scene did not load");
        return;
    }
    Runtime::get().step();
    Physics2D::syncTransforms();
    int i = 0;
    size_t found = 0;
    for (auto _ : state) {
        // finger-sized circles walking over the grid (1.5 units apart)
        Vec2 p{static_cast<float>(i % 40) * 1.5f + 0.4f, static_cast<float>((i / 40) % 25) * 1.5f + 0.3f};
        auto r = Physics2D::overlapCircleAll(p, 0.5f);
        found += r.size();
        benchmark::DoNotOptimize(r.data());
        ++i;
    }
    state.counters["found/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    Runtime::get().reset();
}
BENCHMARK(BM_OverlapCircle)->Unit(benchmark::kMicrosecond);

void BM_LoadScene(benchmark::State& state) {
    setUpProject();
    for (auto _ : state) {
        state.PauseTiming();
        Runtime::get().reset();
        Project::installSceneLoader();
        state.ResumeTiming();
        if (!loadBig()) {
            state.SkipWithError("scene did not load");
            break;
        }
    }
    state.counters["live_objects"] = static_cast<double>(Object::liveCount());  // objects and components
    Runtime::get().reset();
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// Unloading a scene of 200,000 root objects, each with a box collider (half of them triggers):
// the load of the next (empty) scene destroys them all.                      goal <= 1 s
void BM_UnloadManyRoots(benchmark::State& state) {
    setUpProject();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::create("Root");
            g->transform().setPosition({static_cast<float>(i % 500), static_cast<float>(i / 500), 0});
            g->addComponent<BoxCollider2D>()->isTrigger = i % 2 == 0;
        }
        Runtime::get().step();
        state.ResumeTiming();
        if (!Runtime::get().loadSceneNow(0)) state.SkipWithError("empty scene did not load");
    }
    Runtime::get().reset();
}
BENCHMARK(BM_UnloadManyRoots)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(1);

long statusKb(const char* key) {
    std::ifstream f("/proc/self/status");
    std::string line;
    size_t n = std::strlen(key);
    while (std::getline(f, line))
        if (line.compare(0, n, key) == 0) return std::stol(line.substr(n));
    return -1;
}

// The child: an empty runtime first (project, systems, the empty scene, a few frames), then the
// big scene held and stepped. The content folder was written by the parent, so generating it
// does not count. Prints "<peak before kB> <peak after kB> <objects>".
int memoryChild() {
    setUpProject();
    Runtime::get().loadSceneNow(0);
    for (int i = 0; i < 10; ++i) Runtime::get().step();
    long before = statusKb("VmHWM:");
    if (!loadBig()) return 1;
    for (int i = 0; i < 10; ++i) Runtime::get().step();
    long after = statusKb("VmHWM:");
    std::printf("%ld %ld %zu\n", before, after, Object::liveCount());
    return 0;
}

std::string selfPath;

void BM_SceneMemory(benchmark::State& state) {
    double deltaMb = 0, objects = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe");
            return;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        std::string dir = contentDir();
        char arg0[] = "bench_runtime_bench", arg1[] = "--memory-child";
        char* argv[] = {arg0, arg1, dir.data(), nullptr};
        pid_t pid = 0;
        int rc = posix_spawn(&pid, selfPath.c_str(), &fa, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        std::string text;
        char buf[256];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        close(out[0]);
        int status = 0;
        if (rc == 0) waitpid(pid, &status, 0);
        long before = 0, after = 0;
        size_t objs = 0;
        if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(text.c_str(), "%ld %ld %zu", &before, &after, &objs) != 3) {
            state.SkipWithError("memory child failed");
            return;
        }
        deltaMb = static_cast<double>(after - before) / 1024.0;
        objects = static_cast<double>(objs);
    }
    state.counters["peak_delta_MB"] = deltaMb;
    state.counters["live_objects"] = objects;
}
// The time column is the child's whole run; the figure is the peak_delta_MB counter.
BENCHMARK(BM_SceneMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], "--memory-child") == 0) {
        contentOverride = argv[2];
        return memoryChild();
    }
    selfPath = std::filesystem::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(contentDir(), ec);
    return 0;
}

// An hour of random play in the Playroom, headless at the fixed time step, keeping the log and
// the event log as the windowed game does. Figures (counters):
//   rss_growth_MB   resident memory at the end minus resident memory after the first minute
//   log_lines       lines the log holds at the end
// Arg 0 keeps every log line and event (as before the game bounded them), for comparison.
// Each run is a child process of its own, so one run's heap does not hide the other's.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

// ZEN_PLAY_SECONDS shortens the hour when trying the benchmark out.
double seconds() {
    const char* s = std::getenv("ZEN_PLAY_SECONDS");
    return s ? std::atof(s) : 3600;
}

long residentKb() {
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

const char* const kToys[] = {"Ball", "Teddy", "Duck",  "Apple", "Banana", "Cup",
                             "Book", "Car",   "Block", "Drum",  "Plant",  "Star"};

// Touches at random spots of the screen: a tap or a drag of up to a screen, every half second,
// for `seconds` of game time. Returns false if the Playroom cannot be loaded.
bool playRandomly(double seconds, long& rssAfterMinute, long& rssAtEnd) {
    Log::setEcho(false);
    const std::string content = ZEN_SOURCE_DIR "/content";
    Assets::setContentRoot(content);
    std::string error;
    if (!Project::load(content, error)) return false;
    char dir[] = "/tmp/zen-play-hour-XXXXXX";
    if (!::mkdtemp(dir)) return false;
    Platform::setPersistentDataPath(dir);
    Runtime& rt = Runtime::get();
    Screen::set(1280, 720);
    Random::initState(7);
    const int index = rt.sceneIndexOf("Playroom");
    if (index < 0 || !rt.loadSceneNow(index)) return false;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(0, 1280), y(0, 720), hold(0.05f, 0.6f);
    const long frames = static_cast<long>(seconds / rt.fixedDeltaTime);
    const long minute = static_cast<long>(60 / rt.fixedDeltaTime);
    long next = 0, upAt = -1;
    Vec2 from, to;
    for (long f = 0; f < frames; ++f) {
        if (f == next) {
            // Two touches in three pick a toy up (wherever it is now), the others swipe the room.
            from = {x(rng), y(rng)};
            if (rng() % 3 != 0)
                if (GameObject* toy = GameObject::find(kToys[rng() % std::size(kToys)]))
                    if (Camera* cam = Camera::main())
                        from = cam->worldToScreenPoint(toy->transform().position()).xy();
            to = rng() % 3 == 0 ? from : Vec2{x(rng), y(rng)};
            rt.input().fingerDown(0, from);
            upAt = f + static_cast<long>(hold(rng) / rt.fixedDeltaTime) + 1;
            next = f + 30;
        } else if (f < upAt) {
            const float t = static_cast<float>(f - (upAt - 30)) / 30.0f;
            rt.input().fingerMove(0, from + (to - from) * (t < 0 ? 0 : t > 1 ? 1 : t));
        } else if (f == upAt) {
            rt.input().fingerUp(0, to);
        }
        rt.step();
        if (f == minute) rssAfterMinute = residentKb();
    }
    rssAtEnd = residentKb();

    return true;
}

void BM_PlayHourMemory(benchmark::State& state) {
    const size_t keep = static_cast<size_t>(state.range(0));
    double growthMb = 0, logLines = 0, events = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) return state.SkipWithError("pipe");
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            Log::keepRecent(keep ? Log::kLongRunLines : 0);
            EventLog::keepRecent(keep ? EventLog::kLongRunEvents : 0);
            long minute = 0, end = 0;
            size_t lines = 0, evs = 0;
            if (!playRandomly(seconds(), minute, end)) ::_exit(1);
            lines = Log::lines().size();
            evs = EventLog::events().size();
            std::printf("%ld %ld %zu %zu\n", minute, end, lines, evs);
            std::fflush(stdout);
            ::_exit(0);
        }
        ::close(out[1]);
        std::string text;
        char buf[256];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        long minute = 0, end = 0;
        size_t lines = 0, evs = 0;
        const size_t lastLine = text.rfind('\n', text.size() > 1 ? text.size() - 2 : 0);
        const std::string last = lastLine == std::string::npos ? text : text.substr(lastLine + 1);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            std::sscanf(last.c_str(), "%ld %ld %zu %zu", &minute, &end, &lines, &evs) != 4)
            return state.SkipWithError("the play child failed");
        growthMb = static_cast<double>(end - minute) / 1024.0;
        logLines = static_cast<double>(lines);
        events = static_cast<double>(evs);
    }
    state.counters["rss_growth_MB"] = growthMb;
    state.counters["log_lines"] = logLines;
    state.counters["events"] = events;
}
// One hour of game time each; Arg(1) is the game as it plays, Arg(0) without the bounds.
BENCHMARK(BM_PlayHourMemory)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(1);

}  // namespace

BENCHMARK_MAIN();

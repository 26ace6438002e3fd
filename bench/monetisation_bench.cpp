// The frame cost of advertising, analytics and cross promotion: a frame of the runtime with the
// ad controller started (every network A slot loading, both banners and the big banner up, network
// B ready) and the promotion manager's fetches in flight against a server that never answers,
// next to the same frame without them. Goal: the difference stays under 0.2 ms.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/backend/CurlWebRequests.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/AdCalls.h"
#include "game/monetisation/KavoAdHandler.h"
#include "game/monetisation/cpManager.h"
#include "sdk/desktop/DesktopSdk.h"
#include "sdk/desktop/Simulation.h"

namespace {

// A server that takes connections and never says a word: requests stay in flight.
struct SilentServer {
    int fd = -1, port = 0;
    SilentServer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), n) == 0 && ::listen(fd, 16) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
            port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(fd); }
};

void setUp(bool withAds) {
    zen::Log::setEcho(false);
    static std::string dir = (std::filesystem::temp_directory_path() / "zentavo-bench-ads").string();
    zen::Platform::setPersistentDataPath(dir);
    zen::Runtime& rt = zen::Runtime::get();
    rt.reset();
    sdkdesktop::installDesktopSdks();
    zen::setWebRequests(std::make_unique<zen::CurlWebRequests>(zen::WebLimits{600, 1u << 20, 5}));
    rt.createObject("Main Camera");
    if (!withAds) return;
    sdkdesktop::Simulation::get().startRun();
    std::string error;
    sdkdesktop::Simulation::get().apply(
        {{"primo.loadInterstitial", {{"result", "never"}}}, {"primo.loadRewarded", {{"result", "never"}}}},
        error);
    auto* ads = rt.createObject("Ads")->addComponent<AdCalls>();
    ads->TestAds = true;
    ads->TwoBanners = true;
    static SilentServer server;
    std::string base = "http://127.0.0.1:" + std::to_string(server.port);
    auto* promo = rt.createObject("Promotion")->addComponent<cpManager>();  // its walks begin at start()
    for (int i = 0; i < 2; ++i)
        promo->_links.push_back({"app" + std::to_string(i), base + "/link" + std::to_string(i),
                                 base + "/status" + std::to_string(i), base + "/icon" + std::to_string(i)});
    rt.step();
    KavoAdHandler::initializeSDK(true);
    rt.advance(2);  // initialised; slots loading, banners up, fetches waiting on the server
    if (!cpManager::instance || zen::webRequests().pending() < 2) {
        std::fprintf(stderr, "bench set-up: manager %p, %zu requests in flight\n", (void*)cpManager::instance,
                     zen::webRequests().pending());
        std::abort();
    }
}

void frame(benchmark::State& state, bool withAds) {
    setUp(withAds);
    zen::Runtime& rt = zen::Runtime::get();
    for (auto _ : state) rt.step();
    state.counters["requests_in_flight"] = static_cast<double>(zen::webRequests().pending());
    rt.reset();
    zen::setWebRequests(nullptr);
}

void BM_FrameWithAdsAndPromotion(benchmark::State& state) {
    frame(state, true);
}
void BM_FrameWithoutThem(benchmark::State& state) {
    frame(state, false);
}
BENCHMARK(BM_FrameWithAdsAndPromotion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutThem)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The frame cost of advertising, analytics and cross promotion: a frame of the runtime with the
// ad controller started (every network A slot loading, both banners and the big banner up, network
// B ready) and the promotion manager's fetches in flight against a server that never answers,
// next to the same frame without them. Goal: the difference stays under 0.2 ms.
#include <SDL.h>
#include <SDL_image.h>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/backend/CurlWebRequests.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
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

// A server that answers every request with the same reply, one thread per connection.
struct ReplyServer {
    SilentServer socket;
    std::string reply;
    std::atomic<bool> stop{false};
    std::thread acceptor;
    explicit ReplyServer(const std::string& body)
        : reply("HTTP/1.0 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body) {
        acceptor = std::thread([this] {
            while (!stop) {
                pollfd p{socket.fd, POLLIN, 0};
                if (::poll(&p, 1, 20) <= 0) continue;
                const int c = ::accept(socket.fd, nullptr, nullptr);
                if (c < 0) continue;
                char buf[2048];
                (void)::recv(c, buf, sizeof buf, 0);
                for (size_t off = 0; off < reply.size();) {
                    const ssize_t n = ::send(c, reply.data() + off, reply.size() - off, MSG_NOSIGNAL);
                    if (n <= 0) break;
                    off += static_cast<size_t>(n);
                }
                ::close(c);
            }
        });
    }
    ~ReplyServer() {
        stop = true;
        acceptor.join();
    }
};

// A promotion picture as large as a panel may take (1024x1024, noise, so it compresses badly)
// arriving while frames run: `longest_poll_ms` is the longest frame's poll, where decoding used
// to happen (0.86 s for an 8192x8192 picture). Goal: at most 5 ms (taking in the 3.5 MB reply);
// the decode, most of the iteration's time, runs on a worker.
void BM_PollWhileAPromotionPictureArrives(benchmark::State& state) {
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 1024, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    zen::Random::initState(1);
    for (int i = 0; i < 1024 * 1024; ++i)
        static_cast<uint32_t*>(noise->pixels)[i] =
            static_cast<uint32_t>(zen::Random::range(0, 1 << 30)) | 0xff000000u;
    const std::string file = (std::filesystem::temp_directory_path() / "zentavo-bench-promo.png").string();
    IMG_SavePNG(noise, file.c_str());
    SDL_FreeSurface(noise);
    std::ifstream in(file, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    ReplyServer server(png);
    zen::CurlWebRequests web;
    const std::string url = "http://127.0.0.1:" + std::to_string(server.socket.port) + "/icon.png";
    double longest = 0;
    for (auto _ : state) {
        bool done = false, ok = false;
        web.getImage(url, [&](const zen::WebResponse& r) { done = true, ok = r.ok; });
        while (!done) {
            const auto t0 = std::chrono::steady_clock::now();
            web.poll();
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
        if (!ok) state.SkipWithError("the picture did not arrive");
    }
    state.counters["longest_poll_ms"] = longest;
    state.counters["picture_kB"] = static_cast<double>(png.size()) / 1024;
}
BENCHMARK(BM_PollWhileAPromotionPictureArrives)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

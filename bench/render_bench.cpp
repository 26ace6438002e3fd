// 1,000 sprites at 1280x720 on the software renderer: SdlRenderer drawing a DrawList against a
// bare SDL loop issuing the same triangles itself. BM_RatioSdlRendererOverBare/<kind> covers
// what places draw: 0 rotated and scaled (some translucent), 1 unrotated at their own size,
// 2 scaled to 0.84-0.95 (as quarter-octave SVG rasters are), 3 at alpha 0.5, 4 three opaque
// full-window backgrounds (each kind's pictures filtered as ours are). Also the time from
// nothing to a first small frame, and the peak memory of the process.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Log.h"

using namespace zen;

namespace {

// The window size is also the size of the background picture, so Opaque draws it texel for pixel.
// kSprites counts the sprites of the other four kinds; Opaque has three quads.
constexpr int kW = 1280, kH = 720, kSprites = 1000;
// Sprites index this array, and Bare::textures is loaded in the same order. The first three are
// the small discs picked by i % 3, and index 3 is the window-sized background.
const char* kTextures[] = {"a.png", "b.png", "c.png", "back.png"};
// The values are the benchmark's argument and the index into its label array, so a new or moved
// kind needs DenseRange and names changed with it.
enum Kind { Rotated, Unrotated, Scaled, Alpha, Opaque };

// x and y are the centre in window pixels, and w and h the full size. degrees == 0 marks a sprite
// that never turns.
struct Sprite {
    float x, y, w, h, degrees;
    int texture;
    SDL_Color tint;
};

// Writes the four PNGs on the first call and returns the same directory afterwards, so a caller
// that times loading must call it once before its loop.
const std::string& contentDir() {
    static std::string dir = [] {
        std::string d = "/tmp/zen_render_bench";
        std::system(("mkdir -p " + d).c_str());
        Uint8 colours[3][3] = {{220, 60, 60}, {60, 200, 90}, {70, 90, 230}};
        for (int i = 0; i < 3; ++i) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // A disc of radius 30 in a 64-pixel square: alpha is either 0 or 255, so the
                    // corners are fully transparent and still have to be covered by the drawn
                    // quad.
                    bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30;
                    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                    p[0] = colours[i][0];
                    p[1] = colours[i][1];
                    // Blue ramps from 0 at the left edge to the full colour at x = 63, so the
                    // picture is not one flat colour.
                    p[2] = static_cast<Uint8>(colours[i][2] * (x / 63.0f));
                    p[3] = inside ? 255 : 0;
                }
            IMG_SavePNG(s, (d + "/" + kTextures[i]).c_str());
            SDL_FreeSurface(s);
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<Uint8>(x * 255 / kW);
                p[1] = static_cast<Uint8>(y * 255 / kH);
                p[2] = 120;
                p[3] = 255;
            }
        IMG_SavePNG(s, (d + "/" + kTextures[3]).c_str());
        SDL_FreeSurface(s);
        return d;
    }();
    return dir;
}

// The seed is fixed, so each call with the same kind gives the same sprites and both renderers
// draw an identical scene.
std::vector<Sprite> makeSprites(Kind kind = Rotated) {
    std::vector<Sprite> v;
    if (kind == Opaque) {
        for (int i = 0; i < 3; ++i) v.push_back({kW / 2.0f, kH / 2.0f, kW, kH, 0, 3, {255, 255, 255, 255}});
        return v;
    }
    uint32_t seed = 12345;
    auto rnd = [&] {
        // The multiplication wraps modulo 2^32. The upper 24 bits divided by 2^24 fit a float
        // exactly, giving a value from 0 up to but not including 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kSprites; ++i) {
        // Rotated sprites come out 48 to 96 pixels wide, scaled ones about 54 to 61. The kinds at
        // their own size draw no random number here, so Unrotated and Alpha get the same positions
        // and differ only in alpha.
        float s = kind == Rotated ? 0.75f + rnd() * 0.75f : kind == Scaled ? 0.84f + rnd() * 0.11f : 1;
        float x = rnd() * kW, y = rnd() * kH;
        if (kind != Rotated && kind != Scaled) {
            // The centre is moved by half of 64, so the corners land on whole pixels: x = 100.7
            // gives a centre of 132 and edges at 100 and 164.
            x = std::floor(x) + 32;  // whole pixels at their own size
            y = std::floor(y) + 32;
        }
        // For Rotated, i = 0, 7, 14 and so on are translucent, 143 of the 1,000.
        Uint8 alpha = kind == Alpha ? 128 : kind == Rotated && i % 7 == 0 ? 160 : 255;
        float degrees = rnd() * 360;
        v.push_back({x, y, 64 * s, 64 * s, kind == Rotated ? degrees : 0, i % 3, {255, 255, 255, alpha}});
    }
    return v;
}

// Corners go top left, top right, bottom right, bottom left before turning, the order the uv table
// in Bare::frame relies on. spin is ignored at 0 degrees, so the unrotated kinds stay still from
// frame to frame.
void corners(const Sprite& s, float spin, Vec2 out[4]) {
    float a = (s.degrees == 0 ? 0 : s.degrees + spin) * kDeg2Rad, c = std::cos(a), n = std::sin(a);
    Vec2 local[4] = {{-s.w / 2, -s.h / 2}, {s.w / 2, -s.h / 2}, {s.w / 2, s.h / 2}, {-s.w / 2, s.h / 2}};
    for (int i = 0; i < 4; ++i)
        out[i] = {s.x + local[i].x * c - local[i].y * n, s.y + local[i].x * n + local[i].y * c};
}

// What the runtime hands over each frame.
void buildList(DrawList& dl, const std::vector<Sprite>& sprites, float spin) {
    dl.clear();
    dl.width = kW;
    dl.height = kH;
    dl.clearColor = {0.2f, 0.2f, 0.25f, 1};
    dl.viewport = {0, 0, kW, kH};
    Vec2 c[4];
    for (const Sprite& s : sprites) {
        corners(s, spin, c);
        dl.quad(dl.textureIndex(kTextures[s.texture], 1), c, {0, 0, 1, 1},
                {s.tint.r / 255.0f, s.tint.g / 255.0f, s.tint.b / 255.0f, s.tint.a / 255.0f});
    }
}

// The comparison side: it owns its surface, renderer and textures, and issues one
// SDL_RenderGeometry call per sprite.
struct Bare {
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Texture* textures[4];
    Bare() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        for (int i = 0; i < 4; ++i) {
            textures[i] = IMG_LoadTexture(renderer, (contentDir() + "/" + kTextures[i]).c_str());
            SDL_SetTextureBlendMode(textures[i], SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(textures[i], SDL_ScaleModeLinear);
        }
    }
    ~Bare() {
        // Textures belong to the renderer and the renderer draws into the surface, so they are
        // released in that order.
        for (auto* t : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void frame(const std::vector<Sprite>& sprites, float spin) {
        // The same background as buildList's clearColor: 0.2 * 255 = 51 and 0.25 * 255 rounds to
        // 64.
        SDL_SetRenderDrawColor(renderer, 51, 51, 64, 255);
        SDL_RenderClear(renderer);
        Vec2 c[4];
        SDL_Vertex v[6];
        for (const Sprite& s : sprites) {
            corners(s, spin, c);
            const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles share the diagonal from corner 0 to corner 2.
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k) {
                int i = order[k];
                v[k] = {{c[i].x, c[i].y}, s.tint, {uv[i][0], uv[i][1]}};
            }
            SDL_RenderGeometry(renderer, textures[s.texture], v, 6, nullptr, 0);
        }
        // SDL may queue draw commands; without the flush the caller's clock could stop before the
        // triangles are rasterised.
        SDL_RenderFlush(renderer);
    }
};

// ru_maxrss is in kilobytes on Linux. It is a high-water mark of the whole process, so it includes
// benchmarks that ran earlier.
double peakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

void BM_SdlRenderer1000Sprites(benchmark::State& state) {
    Log::setEcho(false);
    auto r = OffscreenRenderer::create(kW, kH, contentDir());
    auto sprites = makeSprites();
    DrawList dl;
    float spin = 0;
    for (auto _ : state) {
        // spin grows each frame so the sprites move and the frame has to be drawn again. Building
        // the list is part of the measured time.
        buildList(dl, sprites, spin += 1);
        r->render(dl);
    }
    state.counters["peak_rss_MiB"] = peakRssMiB();
}
BENCHMARK(BM_SdlRenderer1000Sprites)->Unit(benchmark::kMillisecond);

void BM_BareSdl1000Sprites(benchmark::State& state) {
    Bare bare;
    auto sprites = makeSprites();
    float spin = 0;
    for (auto _ : state) bare.frame(sprites, spin += 1);
}
BENCHMARK(BM_BareSdl1000Sprites)->Unit(benchmark::kMillisecond);

// Both in one loop, alternating frames, so the ratio is not skewed by machine noise between runs.
void BM_RatioSdlRendererOverBare(benchmark::State& state) {
    Log::setEcho(false);
    auto r = OffscreenRenderer::create(kW, kH, contentDir());
    Bare bare;
    auto sprites = makeSprites(static_cast<Kind>(state.range(0)));
    DrawList dl;
    float spin = 0;
    double zen = 0, raw = 0;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        spin += 1;
        auto t0 = clock::now();
        // Building the list counts towards zen_ms; Bare::frame likewise computes its corners
        // inside its own timed span.
        buildList(dl, sprites, spin);
        // Drawn whole as bare SDL draws it (sprites that do not turn would leave our frame
        // unchanged, and an unchanged frame draws nothing).
        r->renderer().setSoftwareTarget(r->surface());
        r->render(dl);
        auto t1 = clock::now();
        bare.frame(sprites, spin);
        auto t2 = clock::now();
        zen += std::chrono::duration<double, std::milli>(t1 - t0).count();
        raw += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["zen_ms"] = zen / n;
    state.counters["bare_ms"] = raw / n;
    // Below 1 means SdlRenderer was faster: 6 ms against 12 ms gives 0.5.
    state.counters["ratio"] = raw > 0 ? zen / raw : 0;
    state.counters["peak_rss_MiB"] = peakRssMiB();
    const char* names[] = {"rotated", "unrotated", "scaled", "alpha", "opaque"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_RatioSdlRendererOverBare)->DenseRange(Rotated, Opaque)->Unit(benchmark::kMillisecond);

// From no renderer at all to a finished small frame: surface, renderer, font, textures, text.
void BM_TimeToFirstFrame(benchmark::State& state) {
    Log::setEcho(false);
    // Writes the pictures before timing starts, so the first iteration does not pay for encoding
    // PNGs.
    contentDir();
    for (auto _ : state) {
        // Created inside the loop and destroyed at the end of each pass, so teardown is timed too.
        auto r = OffscreenRenderer::create(kW, kH, contentDir());
        DrawList dl;
        dl.width = kW;
        dl.height = kH;
        Vec2 c[4] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
        // All four pictures go on the same square, so the frame needs every one of them.
        for (const char* t : kTextures) dl.quad(dl.textureIndex(t, 1), c, {0, 0, 1, 1}, Color::white());
        DrawText text;
        text.text = "Zentavo";
        text.size = 48;
        text.rect = {0, 0, kW, 100};
        dl.text(text);
        r->render(dl);
        // Reads the centre of that square, which keeps the drawn result in use.
        benchmark::DoNotOptimize(r->pixel(200, 200));
    }
}
BENCHMARK(BM_TimeToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

#include "engine/backend/SoftwareRaster.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace zen {

namespace {

// floor(x / 255) for 0 <= x < 65535, as SDL's blitters divide.
inline uint32_t div255(uint32_t x) {
    return (x + 1 + (x >> 8)) >> 8;
}

inline uint32_t blendPixel(uint32_t d, uint32_t s) {
    uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    uint32_t ia = 255 - a, out = div255(255 * a + (d >> 24) * ia) << 24;
    for (int k = 0; k < 24; k += 8) out |= div255(((s >> k) & 255) * a + ((d >> k) & 255) * ia) << k;
    return out;
}

inline uint32_t modulatePixel(uint32_t s, uint32_t m) {
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) out |= div255(((s >> k) & 255) * ((m >> k) & 255)) << k;
    return out;
}

#if defined(__SSE2__)
inline __m128i div255v(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
inline __m128i modulate4(__m128i s, __m128i m16) {
    __m128i z = _mm_setzero_si128();
    __m128i lo = div255v(_mm_mullo_epi16(_mm_unpacklo_epi8(s, z), m16));
    __m128i hi = div255v(_mm_mullo_epi16(_mm_unpackhi_epi8(s, z), m16));
    return _mm_packus_epi16(lo, hi);
}
inline void blend4(uint32_t* d, __m128i s) {
    const __m128i amask = _mm_set1_epi32(static_cast<int>(0xFF000000u)), z = _mm_setzero_si128();
    __m128i sa = _mm_and_si128(s, amask);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, amask)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
        return;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, z)) == 0xFFFF) return;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i s1 = _mm_or_si128(s, amask);  // the alpha lane blends 255 over the target's alpha
    const __m128i full = _mm_set1_epi16(255);
    __m128i al = _mm_unpacklo_epi8(s, z), ah = _mm_unpackhi_epi8(s, z);
    al = _mm_shufflehi_epi16(_mm_shufflelo_epi16(al, 0xFF), 0xFF);
    ah = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ah, 0xFF), 0xFF);
    __m128i lo = div255v(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s1, z), al),
                                       _mm_mullo_epi16(_mm_unpacklo_epi8(dv, z), _mm_sub_epi16(full, al))));
    __m128i hi = div255v(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s1, z), ah),
                                       _mm_mullo_epi16(_mm_unpackhi_epi8(dv, z), _mm_sub_epi16(full, ah))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}
#endif

// d[i] = s[i] (times `mod` unless it is white) blended over d[i].
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZEN_RASTER_AVX2 1
// The same blend and modulation eight pixels at a time, for CPUs that have AVX2 (most since
// 2013); the 128-bit lanes unpack and pack alike, so pixels keep their order.
__attribute__((target("avx2"))) __m256i div255x(__m256i x) {
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) int blendSpan8(uint32_t* d, const uint32_t* s, int n, uint32_t mod) {
    const __m256i z = _mm256_setzero_si256(), amask = _mm256_set1_epi32(static_cast<int>(0xFF000000u)),
                  full = _mm256_set1_epi16(255);
    const bool white = mod == 0xFFFFFFFFu;
    __m256i m16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(mod)), z);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (!white) {
            __m256i lo = div255x(_mm256_mullo_epi16(_mm256_unpacklo_epi8(sv, z), m16));
            __m256i hi = div255x(_mm256_mullo_epi16(_mm256_unpackhi_epi8(sv, z), m16));
            sv = _mm256_packus_epi16(lo, hi);
        }
        __m256i sa = _mm256_and_si256(sv, amask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, amask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sv);
            continue;
        }
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, z)) == -1) continue;
        __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        __m256i s1 = _mm256_or_si256(sv, amask);  // the alpha lane blends 255 over the target's alpha
        __m256i al = _mm256_unpacklo_epi8(sv, z), ah = _mm256_unpackhi_epi8(sv, z);
        al = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(al, 0xFF), 0xFF);
        ah = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(ah, 0xFF), 0xFF);
        __m256i lo = div255x(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s1, z), al),
                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, z), _mm256_sub_epi16(full, al))));
        __m256i hi = div255x(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s1, z), ah),
                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, z), _mm256_sub_epi16(full, ah))));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

// Asked here, before main: the feature bits are read first, whatever the order of initialisers.
const bool hasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif

void blendSpan(uint32_t* d, const uint32_t* s, int n, uint32_t mod) {
    const bool white = mod == 0xFFFFFFFFu;
    int i = 0;
#if defined(ZEN_RASTER_AVX2)
    if (hasAvx2 && n >= 8) i = blendSpan8(d, s, n, mod);
#endif
#if defined(__SSE2__)
    __m128i m16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(mod)), _mm_setzero_si128());
    m16 = _mm_unpacklo_epi64(m16, m16);
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (!white) sv = modulate4(sv, m16);
        blend4(d + i, sv);
    }
#endif
    for (; i < n; ++i) d[i] = blendPixel(d[i], white ? s[i] : modulatePixel(s[i], mod));
}

// Bilinear taps along one axis: the first texel, the next, and the weight of the next (0..128).
struct Tap {
    int i0, i1, f;
};

// Sample positions of `count` pixels starting at pixel `p0`, for a span drawn over [x0, x1) that
// shows texels [t0, t1) (t1 < t0 mirrors), clamped to the texels it covers.
void taps(std::vector<Tap>& out, int p0, int count, float x0, float x1, float t0, float t1) {
    out.resize(static_cast<size_t>(std::max(count, 0)));
    float step = (t1 - t0) / (x1 - x0);
    int lo = static_cast<int>(std::floor(std::min(t0, t1) + 1e-3f));
    int hi = static_cast<int>(std::ceil(std::max(t0, t1) - 1e-3f)) - 1;
    if (hi < lo) hi = lo;
    for (int k = 0; k < count; ++k) {
        float pos = t0 + (static_cast<float>(p0 + k) + 0.5f - x0) * step - 0.5f;
        float fl = std::floor(pos);
        int i0 = static_cast<int>(fl), f = static_cast<int>((pos - fl) * 128.0f + 0.5f);
        if (f == 128) {
            ++i0;
            f = 0;
        }
        int i1 = i0 + 1;
        out[static_cast<size_t>(k)] = {std::clamp(i0, lo, hi), std::clamp(i1, lo, hi), f};
    }
}

inline uint32_t lerp7(uint32_t a, uint32_t b, int f) {
    uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) {
        int x = static_cast<int>((a >> k) & 255), y = static_cast<int>((b >> k) & 255);
        out |= static_cast<uint32_t>(x + (((y - x) * f) >> 7)) << k;
    }
    return out;
}

// One row of a bilinear resample into `out`.
void bilinearRow(uint32_t* out, const uint32_t* r0, const uint32_t* r1, int fy, const Tap* tx, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i z = _mm_setzero_si128(), fyv = _mm_set1_epi16(static_cast<short>(fy));
    for (; i + 2 <= n; i += 2) {
        const Tap &a = tx[i], &b = tx[i + 1];
        __m128i t0 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[a.i0])),
                                                          _mm_cvtsi32_si128(static_cast<int>(r0[b.i0]))),
                                       z);
        __m128i t1 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[a.i1])),
                                                          _mm_cvtsi32_si128(static_cast<int>(r0[b.i1]))),
                                       z);
        __m128i b0 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r1[a.i0])),
                                                          _mm_cvtsi32_si128(static_cast<int>(r1[b.i0]))),
                                       z);
        __m128i b1 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r1[a.i1])),
                                                          _mm_cvtsi32_si128(static_cast<int>(r1[b.i1]))),
                                       z);
        __m128i fx = _mm_set_epi16(static_cast<short>(b.f), static_cast<short>(b.f), static_cast<short>(b.f),
                                   static_cast<short>(b.f), static_cast<short>(a.f), static_cast<short>(a.f),
                                   static_cast<short>(a.f), static_cast<short>(a.f));
        __m128i top = _mm_add_epi16(t0, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(t1, t0), fx), 7));
        __m128i bot = _mm_add_epi16(b0, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b1, b0), fx), 7));
        __m128i v = _mm_add_epi16(top, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(bot, top), fyv), 7));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, z));
    }
#endif
    for (; i < n; ++i) {
        const Tap& t = tx[i];
        out[i] = lerp7(lerp7(r0[t.i0], r0[t.i1], t.f), lerp7(r1[t.i0], r1[t.i1], t.f), fy);
    }
}

inline float snap(float x) {
    float r = std::round(x);
    return std::abs(x - r) < 1e-3f ? r : x;
}

// First pixel whose centre is at or right of x.
inline int firstCentre(float x) {
    return static_cast<int>(std::ceil(x - 0.5f));
}

bool sameVertex(const DrawVertex& a, const DrawVertex& b) {
    return std::memcmp(&a, &b, sizeof(DrawVertex)) == 0;
}
bool sameColour(const DrawVertex& a, const DrawVertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The quad DrawList::quad writes (tl, tr, br, tl, br, bl), axis-aligned, in one colour.
bool isRect(const DrawVertex* v) {
    const DrawVertex &tl = v[0], &tr = v[1], &br = v[2], &bl = v[5];
    return sameVertex(v[3], tl) && sameVertex(v[4], br) && tl.y == tr.y && tr.x == br.x && br.y == bl.y &&
           bl.x == tl.x && tl.v == tr.v && tr.u == br.u && br.v == bl.v && bl.u == tl.u && tl.x != tr.x &&
           tl.y != bl.y && sameColour(tl, tr) && sameColour(tl, br) && sameColour(tl, bl);
}

// The quad DrawList::quad writes, not axis-aligned, in one colour, its two triangles turning the
// same way (so they meet along the diagonal without overlapping).
bool isQuad(const DrawVertex* v) {
    if (!sameVertex(v[3], v[0]) || !sameVertex(v[4], v[2]) || !sameColour(v[0], v[1]) ||
        !sameColour(v[0], v[2]) || !sameColour(v[0], v[5]))
        return false;
    auto turn = [](const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
        return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    };
    float t1 = turn(v[0], v[1], v[2]), t2 = turn(v[0], v[2], v[5]);
    return (t1 > 1e-3f && t2 > 1e-3f) || (t1 < -1e-3f && t2 < -1e-3f);
}

// One row of a triangle: pixels [x0, x1) of row py, the first one's texel position (32.32).
struct Span {
    int py, x0, x1;
    int64_t u, w;
};

struct Scratch {
    std::vector<uint32_t> row;
    std::vector<Tap> tx, ty;
    std::vector<Span> spans;
};
thread_local Scratch scratch;

// A rect (isRect) with its corners in order and, for a picture, the texels it shows.
struct RectGeom {
    float x0, x1, y0, y1;
    float tu0 = 0, tu1 = 0, tv0 = 0, tv1 = 0;
    bool unscaled = false;  // texel = pixel shifted, perhaps mirrored
};

RectGeom rectGeom(const DrawVertex* v, const RasterPicture* pic) {
    RectGeom g{snap(v[0].x), snap(v[1].x), snap(v[0].y), snap(v[5].y)};
    float u0 = v[0].u, u1 = v[1].u, w0 = v[0].v, w1 = v[5].v;
    if (g.x1 < g.x0) {
        std::swap(g.x0, g.x1);
        std::swap(u0, u1);
    }
    if (g.y1 < g.y0) {
        std::swap(g.y0, g.y1);
        std::swap(w0, w1);
    }
    if (!pic) return g;
    g.tu0 = snap(u0 * static_cast<float>(pic->width));
    g.tu1 = snap(u1 * static_cast<float>(pic->width));
    g.tv0 = snap(w0 * static_cast<float>(pic->height));
    g.tv1 = snap(w1 * static_cast<float>(pic->height));
    g.unscaled = std::abs(std::abs(g.tu1 - g.tu0) - (g.x1 - g.x0)) < 1e-3f &&
                 std::abs(std::abs(g.tv1 - g.tv0) - (g.y1 - g.y0)) < 1e-3f;
    return g;
}

// Pixels [px0, px0 + n) x [py0, py1) of a picture filtered over a rect: row y is written to
// where(y), then done(y) is called. The same texels and weights whichever part of the rect is asked for.
template <class Where, class Done>
void resample(const RasterPicture& pic, const RectGeom& g, int px0, int n, int py0, int py1, Where&& where,
              Done&& done) {
    taps(scratch.tx, px0, n, g.x0, g.x1, g.tu0, g.tu1);
    for (Tap& t : scratch.tx) {
        t.i0 = std::clamp(t.i0, 0, pic.width - 1);
        t.i1 = std::clamp(t.i1, 0, pic.width - 1);
    }
    taps(scratch.ty, py0, py1 - py0, g.y0, g.y1, g.tv0, g.tv1);
    for (int y = py0; y < py1; ++y) {
        Tap t = scratch.ty[size_t(y - py0)];
        t.i0 = std::clamp(t.i0, 0, pic.height - 1);
        t.i1 = std::clamp(t.i1, 0, pic.height - 1);
        bilinearRow(where(y), pic.pixels + static_cast<ptrdiff_t>(t.i0) * pic.pitch,
                    pic.pixels + static_cast<ptrdiff_t>(t.i1) * pic.pitch, t.f, scratch.tx.data(), n);
        done(y);
    }
}

}  // namespace

// Where a picture's rows are clear and where opaque: a blit skips the one without reading it and
// copies the other instead of blending pixel by pixel.
struct Runs {
    enum Kind : uint32_t { kClear = 0, kOpaque = 1, kMixed = 2 };
    static constexpr uint32_t kEnd = (1u << 30) - 1;
    std::vector<uint32_t> run;    // each row's runs left to right: end column | kind << 30
    std::vector<uint32_t> first;  // row r's runs are [first[r], first[r + 1])
    size_t bytes() const { return (run.capacity() + first.capacity()) * 4; }
    // At most what find() keeps for a w x h picture (clear and opaque runs are 8 or more long).
    static size_t mostBytes(int w, int h) { return (size_t(h) * (size_t(w) / 4 + 4) + 1) * 4; }

    void find(const uint32_t* px, int w, int h, int pitch) {
        constexpr int kShortest = 8;  // shorter clear or opaque stretches are blended with the rest
        run.clear();
        first.assign(1, 0);
        for (int y = 0; y < h; ++y) {
            const uint32_t* p = px + static_cast<ptrdiff_t>(y) * pitch;
            size_t start = run.size();
            for (int x = 0; x < w;) {
                uint32_t a = p[x] >> 24, kind = a == 0 ? kClear : a == 255 ? kOpaque : kMixed;
                int e = x + 1;
                if (kind == kMixed)
                    while (e < w && (p[e] >> 24) != 0 && (p[e] >> 24) != 255) ++e;
                else
                    while (e < w && (p[e] >> 24) == a) ++e;
                if (kind != kMixed && e - x < kShortest) kind = kMixed;
                if (run.size() > start && run.back() >> 30 == kind)
                    run.back() = static_cast<uint32_t>(e) | kind << 30;
                else
                    run.push_back(static_cast<uint32_t>(e) | kind << 30);
                x = e;
            }
            first.push_back(static_cast<uint32_t>(run.size()));
        }
        run.shrink_to_fit();
    }
};

// What is made from pictures with an id and kept while they are drawn: each picture's runs, and
// for a rect that filters a picture, the filtered pixels themselves (a scaled copy), made once
// the same rect has been drawn in two frames running, so a still sprite is a blit from then on.
struct SoftwareRaster::Store {
    struct Key {
        uint64_t id;
        float g[16];  // a copy: the shape's corners and texels; all 0 for the runs of the picture
        bool operator==(const Key& o) const { return id == o.id && std::memcmp(g, o.g, sizeof g) == 0; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = 1469598103934665603ull ^ k.id;
            uint32_t bits[16];
            std::memcpy(bits, k.g, sizeof bits);
            for (uint32_t b : bits) h = (h ^ b) * 1099511628211ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    struct Entry {
        uint64_t firstSeen = 0, lastUsed = 0;
        bool ready = false, queued = false;
        RasterClip area;               // a copy: the target pixels it holds
        std::vector<uint32_t> pixels;  // a copy's pixels, area's width a row
        Runs runs;
        size_t bytes() const { return pixels.capacity() * 4 + runs.bytes(); }
    };
    static constexpr uint64_t kKeepFrames = 60;  // an entry not drawn for this long is dropped

    std::unordered_map<Key, Entry, KeyHash> entries;
    std::unordered_map<size_t, const Entry*> at;  // this draw's entries by the rect's first vertex
    size_t bytes = 0, budget = kDefaultStoreBudget;
    int width = 0, height = 0;  // of the target the copies were made for

    void startFrame(uint64_t frame) {
        for (auto it = entries.begin(); it != entries.end();) {
            if (it->second.lastUsed + kKeepFrames < frame) {
                bytes -= it->second.bytes();
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
        if (bytes <= budget) return;
        std::vector<std::pair<uint64_t, Key>> old;
        for (auto& [key, e] : entries)
            if (e.ready) old.push_back({e.lastUsed, key});
        std::sort(old.begin(), old.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [used, key] : old) {
            if (bytes <= budget) break;
            auto it = entries.find(key);
            bytes -= it->second.bytes();
            entries.erase(it);
        }
    }
};

namespace {

struct Painter {
    const RasterTarget& target;
    RasterClip clip;  // this band's part of the item's clip
    int red, green, blue;

    uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) const {
        return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << (8 * red) |
               static_cast<uint32_t>(g) << (8 * green) | static_cast<uint32_t>(b) << (8 * blue);
    }
    // The target's pixel (x, y); a copy being made holds only its area, from (ox, oy).
    int ox = 0, oy = 0;
    uint32_t* at(int y, int x) const {
        return target.pixels + static_cast<ptrdiff_t>(y - oy) * target.pitch + (x - ox);
    }

    // Set while the first rect of a band covers all of it: the target there is not cleared first,
    // each row is blended over the clear colour in a buffer and copied out whole (no pass that
    // only clears, and the target is written once).
    bool overClear = false;
    uint32_t clearPixel = 0;
    // Making a copy of a still quad: a picture's texels are stored as they are, not blended.
    bool capture = false;

    void span(int y, int x, const uint32_t* src, int n, uint32_t mod) {
        if (!overClear) return blendSpan(at(y, x), src, n, mod);
        static thread_local std::vector<uint32_t> under;
        under.assign(static_cast<size_t>(n), clearPixel);
        blendSpan(under.data(), src, n, mod);
        std::memcpy(at(y, x), under.data(), static_cast<size_t>(n) * 4);
    }
    void skipRow(int y, int x, int n) {
        if (overClear) std::fill(at(y, x), at(y, x) + n, clearPixel);
    }

    // The pixels a rect covers within the clip (empty: x0 >= x1 or y0 >= y1).
    RasterClip cover(const DrawVertex* v) const {
        float x0 = snap(v[0].x), x1 = snap(v[1].x), y0 = snap(v[0].y), y1 = snap(v[5].y);
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        return {std::max(firstCentre(x0), clip.x0), std::max(firstCentre(y0), clip.y0),
                std::min(firstCentre(x1), clip.x1), std::min(firstCentre(y1), clip.y1)};
    }

    // n pixels from row `pixels` at `offset` to (x, y), following the runs of that row.
    void runSpan(int y, int x, const uint32_t* pixels, int offset, int n, uint32_t mod, const Runs& runs,
                 int runRow) {
        int start = 0, end = offset + n;
        for (uint32_t k = runs.first[size_t(runRow)]; k < runs.first[size_t(runRow) + 1] && start < end;
             ++k) {
            int stop = static_cast<int>(runs.run[k] & Runs::kEnd), a = std::max(start, offset),
                b = std::min(stop, end);
            start = stop;
            if (a >= b) continue;
            int to = x + (a - offset);
            switch (runs.run[k] >> 30) {
                case Runs::kClear:
                    skipRow(y, to, b - a);
                    break;
                case Runs::kOpaque:
                    if (mod == 0xFFFFFFFFu) {
                        std::memcpy(at(y, to), pixels + a, static_cast<size_t>(b - a) * 4);
                        break;
                    }
                    [[fallthrough]];
                default:
                    span(y, to, pixels + a, b - a, mod);
            }
        }
    }

    // A kept copy's pixels within the clip, blended as the shape's own would be.
    void fromCopy(const SoftwareRaster::Store::Entry& made, uint32_t colour) {
        const RasterClip& a = made.area;
        const int w = a.x1 - a.x0, x0 = std::max(a.x0, clip.x0), x1 = std::min(a.x1, clip.x1);
        if (x0 >= x1) return;
        for (int y = std::max(a.y0, clip.y0); y < std::min(a.y1, clip.y1); ++y) {
            int r = y - a.y0;
            runSpan(y, x0, made.pixels.data() + static_cast<ptrdiff_t>(r) * w, x0 - a.x0, x1 - x0, colour,
                    made.runs, r);
        }
    }

    // `made`: the store's entry for this rect, if any (a scaled copy, or the picture's runs).
    void rect(const DrawVertex* v, const RasterPicture* pic, const SoftwareRaster::Store::Entry* made) {
        RectGeom g = rectGeom(v, pic);
        float x0 = g.x0, y0 = g.y0;
        RasterClip covered = cover(v);
        int px0 = covered.x0, px1 = covered.x1, py0 = covered.y0, py1 = covered.y1;
        if (px0 >= px1 || py0 >= py1) return;
        int n = px1 - px0;
        uint32_t colour = pack(v[0].r, v[0].g, v[0].b, v[0].a);
        std::vector<uint32_t>& buf = scratch.row;
        if (buf.size() < static_cast<size_t>(n)) buf.resize(static_cast<size_t>(n));
        if (!pic) {
            std::fill(buf.begin(), buf.begin() + n, colour);
            for (int y = py0; y < py1; ++y) span(y, px0, buf.data(), n, 0xFFFFFFFFu);
            return;
        }
        if (colour >> 24 == 0) return;
        float tu0 = g.tu0, tu1 = g.tu1, tv0 = g.tv0;
        if (!g.unscaled && made) return fromCopy(*made, colour);  // the filter's result for these pixels
        if (g.unscaled) {
            // Texel = pixel shifted (and perhaps mirrored): rows are read in place.
            int du = tu1 > tu0 ? 1 : -1, dv = g.tv1 > tv0 ? 1 : -1;
            auto texel = [](float t0, int d, float offset) {
                return static_cast<int>(std::floor(t0 + static_cast<float>(d) * offset + 1e-4f));
            };
            int ux = texel(tu0, du, static_cast<float>(px0) + 0.5f - x0);
            for (int y = py0; y < py1; ++y) {
                int ty = texel(tv0, dv, static_cast<float>(y) + 0.5f - y0);
                if (ty < 0 || ty >= pic->height) {
                    skipRow(y, px0, n);
                    continue;
                }
                const uint32_t* src = pic->pixels + static_cast<ptrdiff_t>(ty) * pic->pitch;
                if (du > 0 && ux >= 0 && ux + n <= pic->width) {
                    if (made)
                        runSpan(y, px0, src, ux, n, colour, made->runs, ty);
                    else
                        span(y, px0, src + ux, n, colour);
                } else {
                    for (int k = 0; k < n; ++k)
                        buf[size_t(k)] = src[std::clamp(ux + du * k, 0, pic->width - 1)];
                    span(y, px0, buf.data(), n, colour);
                }
            }
            return;
        }
        resample(
            *pic, g, px0, n, py0, py1, [&](int) { return buf.data(); },
            [&](int y) { span(y, px0, buf.data(), n, colour); });
    }

    void triangle(const DrawVertex* v, const RasterPicture* pic) {
        float x[3], y[3];
        for (int k = 0; k < 3; ++k) {
            x[k] = snap(v[k].x);
            y[k] = snap(v[k].y);
        }
        float det = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
        if (!(std::abs(det) > 1e-8f)) return;
        // Attribute planes: value at (px, py) = a + dx * px + dy * py.
        auto plane = [&](float q0, float q1, float q2, float& a, float& dx, float& dy) {
            dx = ((q1 - q0) * (y[2] - y[0]) - (q2 - q0) * (y[1] - y[0])) / det;
            dy = ((q2 - q0) * (x[1] - x[0]) - (q1 - q0) * (x[2] - x[0])) / det;
            a = q0 - dx * x[0] - dy * y[0];
        };
        float ua = 0, udx = 0, udy = 0, va = 0, vdx = 0, vdy = 0;
        float W = pic ? static_cast<float>(pic->width) : 0, H = pic ? static_cast<float>(pic->height) : 0;
        if (pic) {
            plane(v[0].u * W, v[1].u * W, v[2].u * W, ua, udx, udy);
            plane(v[0].v * H, v[1].v * H, v[2].v * H, va, vdx, vdy);
        }
        bool uniform = sameColour(v[0], v[1]) && sameColour(v[0], v[2]);
        float ca[4] = {}, cdx[4] = {}, cdy[4] = {};
        if (!uniform) {
            plane(v[0].r, v[1].r, v[2].r, ca[0], cdx[0], cdy[0]);
            plane(v[0].g, v[1].g, v[2].g, ca[1], cdx[1], cdy[1]);
            plane(v[0].b, v[1].b, v[2].b, ca[2], cdx[2], cdy[2]);
            plane(v[0].a, v[1].a, v[2].a, ca[3], cdx[3], cdy[3]);
        } else if (v[0].a == 0) {
            return;
        }
        uint32_t colour = pack(v[0].r, v[0].g, v[0].b, v[0].a);
        // Edges with their ends in one order, so an edge two triangles share gives both the
        // same crossing and its pixels go to exactly one of them.
        struct Edge {
            float ax, ay, bx, by;
        } edges[3];
        for (int k = 0; k < 3; ++k) {
            int i = k, j = (k + 1) % 3;
            if (y[j] < y[i] || (y[j] == y[i] && x[j] < x[i])) std::swap(i, j);
            edges[k] = {x[i], y[i], x[j], y[j]};
        }
        float ymin = std::min({y[0], y[1], y[2]}), ymax = std::max({y[0], y[1], y[2]});
        int py0 = std::max(firstCentre(ymin), clip.y0), py1 = std::min(firstCentre(ymax), clip.y1);
        // Texel positions in 32.32 fixed point: a float running sum chains a 4-cycle add per
        // pixel and drifts; the shift floors, also below 0.
        auto fixed = [](double x) { return static_cast<int64_t>(std::clamp(x, -1e9, 1e9) * 4294967296.0); };
        // Steps in whole 1/65536 texels, so a position in 16.16 is the 32.32 one's top exactly,
        // wherever a run of pixels starts (a part of the window redrawn alone is the same bytes).
        const int64_t step = ~int64_t(0xFFFF), du = pic ? fixed(udx) & step : 0,
                      dw = pic ? fixed(vdx) & step : 0;
        std::vector<Span>& spans = scratch.spans;
        spans.clear();
        int widest = 0, left = 1 << 30, right = -(1 << 30);
        for (int py = py0; py < py1; ++py) {
            float cy = static_cast<float>(py) + 0.5f, lo = 1e30f, hi = -1e30f;
            for (const Edge& e : edges) {
                if (!(e.ay <= cy && cy < e.by)) continue;
                float cx = e.ax + (cy - e.ay) * (e.bx - e.ax) / (e.by - e.ay);
                lo = std::min(lo, cx);
                hi = std::max(hi, cx);
            }
            if (hi < lo) continue;
            int px0 = std::max(firstCentre(lo), clip.x0), px1 = std::min(firstCentre(hi), clip.x1);
            if (px1 <= px0) continue;
            float cx0 = static_cast<float>(px0) + 0.5f;
            int64_t u = 0, w = 0;
            if (pic) {
                u = fixed(double(ua) + double(udx) * cx0 + double(udy) * cy);
                w = fixed(double(va) + double(vdx) * cx0 + double(vdy) * cy);
            }
            spans.push_back({py, px0, px1, u, w});
            widest = std::max(widest, px1 - px0);
            left = std::min(left, px0);
            right = std::max(right, px1);
        }
        std::vector<uint32_t>& buf = scratch.row;
        if (buf.size() < static_cast<size_t>(widest)) buf.resize(static_cast<size_t>(widest));
        // Texels of pixels [a, b) of a span into buf (the same steps from the span's start).
        auto sample = [&](const Span& sp, int a, int b) {
            int64_t u = sp.u + (a - sp.x0) * du, w = sp.w + (a - sp.x0) * dw;
            const int64_t wx = pic->width - 1, hy = pic->height - 1;
            int k = 0;
#if defined(__SSE2__)
            // Four at a time in 16.16 when the whole run stays within 16 bits of texels.
            const int64_t ue = u + (b - a) * du, we = w + (b - a) * dw, reach = int64_t(30000) << 32;
            if (pic->pitch < 32768 && std::max({u, -u, ue, -ue, w, -w, we, -we}) < reach) {
                const int32_t U = static_cast<int32_t>(u >> 16), V = static_cast<int32_t>(w >> 16);
                const int32_t dU = static_cast<int32_t>(du >> 16), dV = static_cast<int32_t>(dw >> 16);
                __m128i uv = _mm_setr_epi32(U, U + dU, U + 2 * dU, U + 3 * dU);
                __m128i vv = _mm_setr_epi32(V, V + dV, V + 2 * dV, V + 3 * dV);
                const __m128i du4 = _mm_set1_epi32(4 * dU), dv4 = _mm_set1_epi32(4 * dV),
                              z = _mm_setzero_si128();
                const __m128i most = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wx)),
                                                        _mm_set1_epi16(static_cast<short>(hy)));
                const __m128i row = _mm_set1_epi32(static_cast<int>((uint32_t(pic->pitch) << 16) | 1u));
                alignas(16) int32_t at[4];
                for (; k + 4 <= b - a; k += 4) {
                    // Texel columns then rows, saturated to 16 bits and clamped; tx + ty * pitch.
                    __m128i t = _mm_packs_epi32(_mm_srai_epi32(uv, 16), _mm_srai_epi32(vv, 16));
                    t = _mm_min_epi16(_mm_max_epi16(t, z), most);
                    __m128i index = _mm_madd_epi16(_mm_unpacklo_epi16(t, _mm_srli_si128(t, 8)), row);
                    _mm_store_si128(reinterpret_cast<__m128i*>(at), index);
                    for (int j = 0; j < 4; ++j) buf[size_t(k + j)] = pic->pixels[at[j]];
                    uv = _mm_add_epi32(uv, du4);
                    vv = _mm_add_epi32(vv, dv4);
                }
                for (; k < b - a; ++k) {
                    int32_t x = U + k * dU, y = V + k * dV;
                    buf[size_t(k)] = pic->pixels[std::clamp(y >> 16, 0, int(hy)) * pic->pitch +
                                                 std::clamp(x >> 16, 0, int(wx))];
                }
                return;
            }
#endif
            for (; k < b - a; ++k, u += du, w += dw) {
                int64_t tx = std::clamp<int64_t>(u >> 32, 0, wx), ty = std::clamp<int64_t>(w >> 32, 0, hy);
                buf[size_t(k)] = pic->pixels[ty * pic->pitch + tx];
            }
        };
        if (pic && uniform) {
            // In strips a few dozen pixels wide: the texels a strip of a turned picture reads stay
            // in the core's first cache from row to row, where a whole row's would not.
            constexpr int kStrip = 64;
            for (int sx = left; sx < right; sx += kStrip)
                for (const Span& sp : spans) {
                    int a = std::max(sp.x0, sx), b = std::min(sp.x1, sx + kStrip);
                    if (a >= b) continue;
                    sample(sp, a, b);
                    if (capture)
                        std::memcpy(at(sp.py, a), buf.data(), static_cast<size_t>(b - a) * 4);
                    else
                        blendSpan(at(sp.py, a), buf.data(), b - a, colour);
                }
            return;
        }
        for (const Span& sp : spans) {
            const int n = sp.x1 - sp.x0;
            const float cx0 = static_cast<float>(sp.x0) + 0.5f, cy = static_cast<float>(sp.py) + 0.5f;
            if (pic)
                sample(sp, sp.x0, sp.x1);
            else
                std::fill(buf.begin(), buf.begin() + n, uniform ? colour : 0xFFFFFFFFu);
            if (uniform) {
                if (capture)
                    std::memcpy(at(sp.py, sp.x0), buf.data(), static_cast<size_t>(n) * 4);
                else
                    blendSpan(at(sp.py, sp.x0), buf.data(), n, 0xFFFFFFFFu);
                continue;
            }
            for (int k = 0; k < n; ++k) {
                float fx = cx0 + static_cast<float>(k);
                auto channel = [&](int c) {
                    float q = ca[c] + cdx[c] * fx + cdy[c] * cy;
                    return static_cast<uint8_t>(std::clamp(q + 0.5f, 0.0f, 255.0f));
                };
                buf[size_t(k)] =
                    modulatePixel(buf[size_t(k)], pack(channel(0), channel(1), channel(2), channel(3)));
            }
            blendSpan(at(sp.py, sp.x0), buf.data(), n, 0xFFFFFFFFu);
        }
    }
};

}  // namespace

int SoftwareRaster::defaultThreads() {
    unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n / 2, 1u, 4u));
}

SoftwareRaster::SoftwareRaster(int threads)
    : threads_(std::max(threads, 1)), store_(std::make_unique<Store>()) {
    for (int i = 1; i < threads_; ++i) workers_.emplace_back([this, i] { worker(i); });
}

SoftwareRaster::~SoftwareRaster() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void SoftwareRaster::worker(int index) {
    uint64_t seen = 0;
    for (;;) {
        const std::function<void(int, int)>* job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || generation_ != seen; });
            if (quit_) return;
            seen = generation_;
            job = job_;
        }
        (*job)(index, threads_);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (--pending_ == 0) done_.notify_one();
        }
    }
}

void SoftwareRaster::run(const std::function<void(int, int)>& job) {
    if (threads_ == 1) return job(0, 1);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        pending_ = threads_ - 1;
        ++generation_;
    }
    wake_.notify_all();
    job(0, threads_);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return pending_ == 0; });
}

void SoftwareRaster::setStoreBudget(size_t bytes) {
    store_->budget = bytes;
    store_->startFrame(frame_);
}

size_t SoftwareRaster::storeBytes() const {
    return store_->bytes;
}

namespace {
enum class Made { Runs, ScaledRect, StillQuad };

// The most an entry can take once made: held back from the budget while it is made.
size_t reserve(const RasterPicture& pic, Made kind, const RasterClip& area) {
    if (kind == Made::Runs) return Runs::mostBytes(pic.width, pic.height);
    int w = area.x1 - area.x0, h = area.y1 - area.y0;
    return size_t(w) * size_t(h) * 4 + Runs::mostBytes(w, h);
}
}  // namespace

void SoftwareRaster::prepare(const DrawList& list, size_t first, size_t last,
                             const std::vector<RasterPicture>& pictures, const RasterTarget& target) {
    Store& s = *store_;
    s.at.clear();
    if (s.budget == 0) return;
    if (target.width != s.width || target.height != s.height) {
        // Copies hold only what fell on the old target.
        s.entries.clear();
        s.bytes = 0;
        s.width = target.width;
        s.height = target.height;
    }
    struct Job {
        Store::Entry* entry;
        const RasterPicture* pic;
        Made kind;
        const DrawVertex* v;
    };
    std::vector<Job> jobs;
    for (size_t i = first; i < last; ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::Triangles || item.texture < 0 ||
            static_cast<size_t>(item.texture) >= pictures.size())
            continue;
        const RasterPicture& pic = pictures[static_cast<size_t>(item.texture)];
        size_t begin = item.first, count = item.count - item.count % 3;
        if (!pic.id || !pic.pixels || pic.width <= 0 || pic.height <= 0 || count == 0 ||
            begin >= list.vertices.size() || count > list.vertices.size() - begin)
            continue;
        for (size_t k = 0; k < count;) {
            const DrawVertex* v = list.vertices.data() + begin + k;
            bool rect = k + 6 <= count && isRect(v), quad = !rect && k + 6 <= count && isQuad(v);
            k += rect || quad ? 6 : 3;
            if ((!rect && !quad) || v[0].a == 0) continue;
            Store::Key key{pic.id, {}};
            Made kind = Made::StillQuad;
            float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
            if (rect) {
                RectGeom g = rectGeom(v, &pic);
                kind = g.unscaled ? Made::Runs : Made::ScaledRect;
                float shape[8] = {g.x0, g.x1, g.y0, g.y1, g.tu0, g.tu1, g.tv0, g.tv1};
                if (!g.unscaled) std::memcpy(key.g, shape, sizeof shape);
                x0 = g.x0, x1 = g.x1, y0 = g.y0, y1 = g.y1;
            } else {
                for (int c : {0, 1, 2, 5}) {
                    float corner[4] = {v[c].x, v[c].y, v[c].u, v[c].v};
                    std::memcpy(key.g + (c == 5 ? 3 : c) * 4, corner, sizeof corner);
                    x0 = std::min(x0, snap(v[c].x)), x1 = std::max(x1, snap(v[c].x));
                    y0 = std::min(y0, snap(v[c].y)), y1 = std::max(y1, snap(v[c].y));
                }
            }
            if (!std::isfinite(x0 + x1 + y0 + y1)) continue;
            RasterClip area{};
            if (kind != Made::Runs) {
                area = {std::max(firstCentre(x0), 0), std::max(firstCentre(y0), 0),
                        std::min(firstCentre(x1), target.width), std::min(firstCentre(y1), target.height)};
                if (area.x0 >= area.x1 || area.y0 >= area.y1) continue;
            }
            auto [it, fresh] = s.entries.try_emplace(key);
            Store::Entry& e = it->second;
            if (fresh) e.firstSeen = frame_;
            e.lastUsed = frame_;
            if (e.ready || e.queued) {
                s.at[begin + k - 6] = &e;
                continue;
            }
            if (e.firstSeen == frame_) continue;  // made when it is drawn again in a later frame
            size_t need = reserve(pic, kind, area);
            if (s.bytes + need > s.budget) continue;
            e.queued = true;
            e.area = area;
            s.bytes += need;  // held back now, settled once made
            jobs.push_back({&e, &pic, kind, v});
            s.at[begin + k - 6] = &e;
        }
    }
    if (jobs.empty()) return;
    std::atomic<size_t> next{0};
    run([&](int, int) {
        for (size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            Store::Entry& e = *jobs[j].entry;
            const RasterPicture& pic = *jobs[j].pic;
            if (jobs[j].kind == Made::Runs) {
                e.runs.find(pic.pixels, pic.width, pic.height, pic.pitch);
                continue;
            }
            const int w = e.area.x1 - e.area.x0, h = e.area.y1 - e.area.y0;
            e.pixels.assign(size_t(w) * size_t(h), 0);
            if (jobs[j].kind == Made::ScaledRect) {
                resample(
                    pic, rectGeom(jobs[j].v, &pic), e.area.x0, w, e.area.y0, e.area.y1,
                    [&](int y) { return e.pixels.data() + static_cast<ptrdiff_t>(y - e.area.y0) * w; },
                    [](int) {});
            } else {
                // The quad's own two triangles, their texels kept where they cover and clear elsewhere.
                RasterTarget copy{e.pixels.data(), w, h, w, target.red, target.green, target.blue};
                Painter p{copy, e.area, target.red, target.green, target.blue};
                p.ox = e.area.x0;
                p.oy = e.area.y0;
                p.capture = true;
                p.triangle(jobs[j].v, &pic);
                p.triangle(jobs[j].v + 3, &pic);
            }
            e.runs.find(e.pixels.data(), w, h, w);
        }
    });
    for (Job& j : jobs) {
        Store::Entry& e = *j.entry;
        s.bytes = s.bytes - reserve(*j.pic, j.kind, e.area) + e.bytes();
        e.queued = false;
        e.ready = true;
    }
}

void SoftwareRaster::beginFrame() {
    store_->startFrame(++frame_);
}

void SoftwareRaster::clear(const RasterTarget& target, uint32_t pixel) {
    clear_ = pixel;
    pendingClear_ = true;
    // Done with the first drawing, band by band, while the band is in the cache anyway.
    (void)target;
}

void SoftwareRaster::setLimits(const std::vector<RasterClip>& limits) {
    limits_ = limits;
}

std::vector<RasterClip> SoftwareRaster::disjoint(const std::vector<RasterClip>& areas) {
    // Cut at every top and bottom edge; in each strip the areas' spans are joined, and a strip
    // whose spans are the last strip's continues its rects.
    std::vector<int> ys;
    for (const RasterClip& a : areas)
        if (a.x0 < a.x1 && a.y0 < a.y1) ys.insert(ys.end(), {a.y0, a.y1});
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<RasterClip> out;
    std::vector<std::pair<int, int>> spans, last;
    size_t lastFirst = 0;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        spans.clear();
        for (const RasterClip& a : areas)
            if (a.x0 < a.x1 && a.y0 <= ys[k] && a.y1 >= ys[k + 1]) spans.push_back({a.x0, a.x1});
        std::sort(spans.begin(), spans.end());
        size_t n = 0;
        for (const auto& sp : spans) {
            if (n > 0 && sp.first <= spans[n - 1].second)
                spans[n - 1].second = std::max(spans[n - 1].second, sp.second);
            else
                spans[n++] = sp;
        }
        spans.resize(n);
        if (!spans.empty() && spans == last && !out.empty() && out.back().y1 == ys[k]) {
            for (size_t r = lastFirst; r < out.size(); ++r) out[r].y1 = ys[k + 1];
            continue;
        }
        lastFirst = out.size();
        for (const auto& sp : spans) out.push_back({sp.first, ys[k], sp.second, ys[k + 1]});
        last = spans;
    }
    return out;
}

void SoftwareRaster::clearRows(const RasterTarget& target, const RasterClip& piece) const {
    for (int y = piece.y0; y < piece.y1; ++y) {
        uint32_t* p = target.pixels + static_cast<ptrdiff_t>(y) * target.pitch;
        std::fill(p + piece.x0, p + piece.x1, clear_);
    }
}

void SoftwareRaster::draw(const RasterTarget& target, const DrawList& list, size_t first, size_t last,
                          const std::vector<RasterPicture>& pictures, const RasterClip& world) {
    last = std::min(last, list.items.size());
    if (!target.pixels) return;
    bool clearFirst = std::exchange(pendingClear_, false);
    if (first >= last && !clearFirst) return;
    // The limits within the target, and the bands they reach.
    std::vector<RasterClip> limits;
    long long pixels = 0;
    for (RasterClip l : limits_) {
        l = {std::max(l.x0, 0), std::max(l.y0, 0), std::min(l.x1, target.width),
             std::min(l.y1, target.height)};
        if (l.x0 >= l.x1 || l.y0 >= l.y1) continue;
        limits.push_back(l);
        pixels += static_cast<long long>(l.x1 - l.x0) * (l.y1 - l.y0);
    }
    if (limits.empty()) return;
    prepare(list, first, last, pictures, target);
    const Store& store = *store_;
    std::vector<int> bands;
    for (int b = 0; b * kBandRows < target.height; ++b)
        for (const RasterClip& l : limits)
            if (l.y0 < (b + 1) * kBandRows && l.y1 > b * kBandRows) {
                bands.push_back(b);
                break;
            }
    auto piece = [&](const RasterClip& area) {
        bool pieceClear = clearFirst;
        for (size_t i = first; i < last; ++i) {
            const DrawItem& item = list.items[i];
            if (item.kind != DrawItem::Kind::Triangles) continue;
            size_t begin = item.first, count = item.count - item.count % 3;
            if (count == 0 || begin >= list.vertices.size() || count > list.vertices.size() - begin) continue;
            const RasterPicture* pic = nullptr;
            if (item.texture >= 0) {
                if (static_cast<size_t>(item.texture) >= pictures.size()) continue;
                pic = &pictures[static_cast<size_t>(item.texture)];
                if (!pic->pixels || pic->width <= 0 || pic->height <= 0) continue;
            }
            RasterClip c = i < list.worldItemCount ? world : area;
            c = {std::max(c.x0, area.x0), std::max(c.y0, area.y0), std::min(c.x1, area.x1),
                 std::min(c.y1, area.y1)};
            if (c.x0 >= c.x1 || c.y0 >= c.y1) continue;
            Painter p{target, c, target.red, target.green, target.blue};
            const DrawVertex* v = list.vertices.data() + begin;
            if (std::exchange(pieceClear, false)) {
                // The first thing drawn here: when one rect covers the whole piece, it is drawn
                // over the clear colour instead of over a cleared target.
                RasterClip covered = count == 6 && isRect(v) ? p.cover(v) : RasterClip{};
                p.overClear = v[0].a > 0 && covered.x0 == area.x0 && covered.x1 == area.x1 &&
                              covered.y0 == area.y0 && covered.y1 == area.y1;
                p.clearPixel = clear_;
                if (!p.overClear) clearRows(target, area);
            }
            for (size_t k = 0; k < count;) {
                const Store::Entry* made = nullptr;
                if (pic && pic->id && k + 6 <= count) {
                    auto it = store.at.find(begin + k);
                    if (it != store.at.end()) made = it->second;
                }
                if (k + 6 <= count && isRect(v + k)) {
                    p.rect(v + k, pic, made);
                    k += 6;
                } else if (made) {
                    p.fromCopy(*made, p.pack(v[k].r, v[k].g, v[k].b, v[k].a));  // a still quad
                    k += 6;
                } else {
                    p.triangle(v + k, pic);
                    k += 3;
                }
            }
        }
        if (pieceClear) clearRows(target, area);
    };
    auto band = [&](int b) {
        int by0 = b * kBandRows, by1 = std::min(target.height, by0 + kBandRows);
        for (const RasterClip& l : limits) {
            RasterClip area{l.x0, std::max(l.y0, by0), l.x1, std::min(l.y1, by1)};
            if (area.y0 < area.y1) piece(area);
        }
    };
    // Bands small enough to stay in a core's cache while every item is drawn over them, handed
    // out to whichever thread is free; a small redraw is not worth waking the others for.
    if (pixels < kFewPixels) {
        for (int b : bands) band(b);
        return;
    }
    std::atomic<size_t> next{0};
    run([&](int, int) {
        for (size_t k; (k = next.fetch_add(1)) < bands.size();) band(bands[k]);
    });
}

}  // namespace zen

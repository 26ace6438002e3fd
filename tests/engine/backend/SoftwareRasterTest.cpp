// The software rasteriser on small targets: which pixels a quad covers, shared edges drawn once,
// pictures copied, mirrored, tinted and scaled, clipping, and the same result on any number of
// threads.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/backend/SoftwareRaster.h"

using namespace zen;

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

struct Canvas {
    int w, h;
    std::vector<uint32_t> px;
    Canvas(int width, int height) : w(width), h(height), px(size_t(width) * height, kBlack) {}
    RasterTarget target() { return {px.data(), w, h, w}; }
    uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

struct Picture {
    int w, h;
    std::vector<uint32_t> px;
    RasterPicture view() const { return {px.data(), w, h, w}; }
};

void box(Vec2 c[4], float x0, float y0, float x1, float y1) {
    c[0] = {x0, y0};
    c[1] = {x1, y0};
    c[2] = {x1, y1};
    c[3] = {x0, y1};
}

void draw(Canvas& canvas, const DrawList& list, const std::vector<RasterPicture>& pictures = {},
          RasterClip world = {0, 0, 1 << 20, 1 << 20}, int threads = 1) {
    SoftwareRaster r(threads);
    r.draw(canvas.target(), list, 0, list.items.size(), pictures, world);
}

uint8_t red(uint32_t p) {
    return p & 255;
}

}  // namespace

TEST(SoftwareRaster, CoversThePixelsWhoseCentresAQuadHolds) {
    struct Case {
        float x0, x1;
        int first, last;  // covered columns, inclusive
    } cases[] = {
        {2, 12, 2, 11},       {2, 11.99994f, 2, 11},  // a float error short of a whole pixel still covers it
        {2.0004f, 12, 2, 11}, {2.4f, 5.6f, 2, 5},    {2.6f, 5.4f, 3, 4}, {-3, 4, 0, 3},
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 4);
        DrawList list;
        Vec2 q[4];
        box(q, c.x0, 0, c.x1, 4);
        list.quad(-1, q, {0, 0, 1, 1}, {1, 0, 0, 1});
        draw(canvas, list);
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(red(canvas.at(x, 1)), x >= c.first && x <= c.last ? 255 : 0)
                << c.x0 << ".." << c.x1 << " at column " << x;
    }
}

TEST(SoftwareRaster, RotatedQuadsCoverEachPixelOnceWithoutGaps) {
    // Half-transparent white: a pixel drawn twice, or one left out inside, shows as another value.
    Canvas canvas(64, 64);
    DrawList list;
    Vec2 a[4], b[4];
    float s = std::sin(0.5f), c = std::cos(0.5f);
    Vec2 centre{32, 32}, local[6] = {{-20, -12}, {0, -12}, {20, -12}, {20, 12}, {0, 12}, {-20, 12}};
    Vec2 w[6];
    for (int i = 0; i < 6; ++i)
        w[i] = {centre.x + local[i].x * c - local[i].y * s, centre.y + local[i].x * s + local[i].y * c};
    a[0] = w[0], a[1] = w[1], a[2] = w[4], a[3] = w[5];
    b[0] = w[1], b[1] = w[2], b[2] = w[3], b[3] = w[4];  // shares the edge w[1]-w[4] with a
    list.quad(-1, a, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
    list.quad(-1, b, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
    draw(canvas, list);
    std::set<uint32_t> values;
    int covered = 0;
    for (uint32_t p : canvas.px)
        if (p != kBlack) {
            values.insert(p);
            ++covered;
        }
    EXPECT_EQ(values.size(), 1u);
    EXPECT_NEAR(covered, 40 * 24, 40);  // the area, give or take the edge pixels
}

TEST(SoftwareRaster, PicturesAreCopiedMirroredTintedAndScaled) {
    Picture pic{4, 1, {0xFF000000u, 0xFF000055u, 0xFF0000AAu, 0xFF0000FFu}};  // red 0, 85, 170, 255
    std::vector<RasterPicture> pictures = {pic.view()};
    auto row = [&](Rect uv, Color tint, float x0, float x1) {
        Canvas canvas(8, 1);
        DrawList list;
        list.textures.push_back({"p", nullptr, 1});
        Vec2 q[4];
        box(q, x0, 0, x1, 1);
        list.quad(0, q, uv, tint);
        draw(canvas, list, pictures);
        std::vector<int> out;
        for (int x = 0; x < 8; ++x) out.push_back(red(canvas.at(x, 0)));
        return out;
    };
    EXPECT_EQ(row({0, 0, 1, 1}, Color::white(), 2, 6), (std::vector<int>{0, 0, 0, 85, 170, 255, 0, 0}));
    EXPECT_EQ(row({1, 0, -1, 1}, Color::white(), 2, 6), (std::vector<int>{0, 0, 255, 170, 85, 0, 0, 0}));
    // Half alpha over black: half the colour; alpha 0 draws nothing.
    EXPECT_EQ(row({0, 0, 1, 1}, {1, 1, 1, 0.5f}, 2, 6), (std::vector<int>{0, 0, 0, 42, 85, 128, 0, 0}));
    EXPECT_EQ(row({0, 0, 1, 1}, {1, 1, 1, 0}, 2, 6), (std::vector<int>(8, 0)));
    // Twice the size: filtered between neighbours, rising all the way, ends held.
    std::vector<int> wide = row({0, 0, 1, 1}, Color::white(), 0, 8);
    EXPECT_EQ(wide.front(), 0);
    EXPECT_EQ(wide.back(), 255);
    for (int x = 1; x < 8; ++x) EXPECT_GE(wide[size_t(x)], wide[size_t(x - 1)]) << x;
    EXPECT_NEAR(wide[3], 106, 3);  // a quarter of the way from 85 to 170
}

TEST(SoftwareRaster, WorldItemsAreClippedAndTheSameOnAnyNumberOfThreads) {
    DrawList list;
    uint32_t seed = 7;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    Vec2 q[4];
    for (int i = 0; i < 300; ++i) {
        float x = rnd() * 300, y = rnd() * 200, a = rnd() * 6, r = 5 + rnd() * 30;
        for (int k = 0; k < 4; ++k)
            q[k] = {x + r * std::cos(a + k * 1.5708f), y + r * std::sin(a + k * 1.5708f)};
        list.quad(-1, q, {0, 0, 1, 1}, {rnd(), rnd(), rnd(), 0.3f + rnd() * 0.7f});
    }
    list.worldItemCount = static_cast<uint32_t>(list.items.size());
    box(q, 0, 190, 300, 200);  // a UI strip over everything, outside the world's clip
    list.quad(-1, q, {0, 0, 1, 1}, {0, 0, 1, 1});

    Canvas one(300, 200), many(300, 200);
    RasterClip world{20, 10, 280, 180};
    draw(one, list, {}, world, 1);
    draw(many, list, {}, world, 4);
    EXPECT_EQ(one.px, many.px);
    for (int y = 0; y < 190; ++y)
        for (int x : {0, 19, 280, 299}) EXPECT_EQ(one.at(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(one.at(5, 195), 0xFFFF0000u);  // blue, in the target's byte order
}

TEST(SoftwareRaster, AClearUnderACoveringPictureIsTheSameAsClearingFirst) {
    // A first rect that covers a band is blended over the clear colour without clearing the
    // target first; the target's old pixels must not show anywhere, whatever the rect draws.
    Picture pic{3, 2, {0x80FF0000u, 0xFF00FF00u, 0x00000000u, 0x400000FFu, 0xFFFFFFFFu, 0x10101010u}};
    std::vector<RasterPicture> pictures = {pic.view()};
    const uint32_t clear = 0xFF203040u, old = 0xFF0A0B0Cu;
    const RasterClip kAll{0, 0, 1 << 30, 1 << 30};
    struct Case {
        const char* what;
        int texture;
        Rect uv;
        Color tint;
        float x0, y0, x1, y1;
        RasterClip limit;
    } cases[] = {
        {"translucent picture, scaled", 0, {0, 0, 1, 1}, Color::white(), -3, -2, 99, 150, kAll},
        {"tinted half alpha", 0, {0, 0, 1, 1}, {1, 0.5f, 0.2f, 0.5f}, 0, 0, 40, 130, kAll},
        // 40 x 130 texels over 40 x 130 pixels: the unscaled path, its first 40 rows above the picture.
        {"at scale 1, rows outside", 0, {0, -20, 40 / 3.0f, 65}, Color::white(), 0, 0, 40, 130, kAll},
        {"flat colour", -1, {0, 0, 1, 1}, {0.2f, 0.9f, 0.1f, 0.3f}, 0, 0, 40, 130, kAll},
        {"fully transparent", 0, {0, 0, 1, 1}, {1, 1, 1, 0}, 0, 0, 40, 130, kAll},
        {"covers only part", 0, {0, 0, 1, 1}, Color::white(), 1, 0, 40, 130, kAll},
        {"a limit inside the rect", 0, {0, 0, 1, 1}, Color::white(), 0, 0, 40, 130, {5, 70, 30, 120}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.textures.push_back({"p", nullptr, 1});
        Vec2 q[4];
        box(q, c.x0, c.y0, c.x1, c.y1);
        list.quad(c.texture, q, c.uv, c.tint);
        box(q, 10, 10, 20, 100);
        list.quad(-1, q, {0, 0, 1, 1}, {0, 0, 1, 0.5f});

        Canvas fused(40, 130), reference(40, 130);
        std::fill(fused.px.begin(), fused.px.end(), old);
        SoftwareRaster r(2);
        r.setLimit(c.limit);
        r.clear(fused.target(), clear);
        r.draw(fused.target(), list, 0, list.items.size(), pictures, {0, 0, 1 << 20, 1 << 20});

        std::fill(reference.px.begin(), reference.px.end(), old);
        for (int y = std::max(c.limit.y0, 0); y < std::min(c.limit.y1, 130); ++y)
            for (int x = std::max(c.limit.x0, 0); x < std::min(c.limit.x1, 40); ++x)
                reference.px[size_t(y) * 40 + size_t(x)] = clear;
        SoftwareRaster plain(1);
        plain.setLimit(c.limit);
        plain.draw(reference.target(), list, 0, list.items.size(), pictures, {0, 0, 1 << 20, 1 << 20});
        EXPECT_EQ(fused.px, reference.px) << c.what;
    }
}

TEST(SoftwareRaster, WhatIsKeptForPicturesDrawsTheSameAsDrawingAnew) {
    // Pictures with an id get their runs found, and still scaled rects and rotated quads copied,
    // from the second frame on; every frame must stay byte for byte what drawing without them gives.
    uint32_t seed = 11;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    auto picture = [&](int w, int h) {
        Picture p{w, h, std::vector<uint32_t>(size_t(w) * h)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Clear, opaque and translucent stretches of varying length.
                int band = (x / (3 + y % 11) + y / 5) % 3;
                uint32_t a = band == 0 ? 0 : band == 1 ? 255 : 1 + rnd() % 254;
                p.px[size_t(y) * w + x] = a << 24 | (rnd() & 0xFFFFFF);
            }
        return p;
    };
    Picture back = picture(97, 61), other = picture(23, 37);
    for (uint32_t& px : back.px) px |= 0xFF000000u;

    auto frame = [&](int f) {
        DrawList list;
        for (const char* name : {"back", "sprite", "other"}) list.textures.push_back({name, nullptr, 1});
        Vec2 q[4];
        box(q, 0, 0, 97, 61);
        list.quad(0, q, {0, 0, 1, 1}, Color::white());
        box(q, 10.3f, 4.6f, 45.9f, 30.2f);  // 0.87 of the picture, still
        list.quad(1, q, {0, 0, 1, 1}, Color::white());
        box(q, 70, 40, 35.5f, 64.5f);  // mirrored, partly off the target
        list.quad(1, q, {0, 0, 1, 1}, {1, 0.6f, 0.3f, 0.5f});
        box(q, 2.0f + f * 1.3f, 30, 2.0f + f * 1.3f + 19.5f, 61);  // moving
        list.quad(2, q, {0, 0, 1, 1}, Color::white());
        box(q, 60, 3, 83, 40);  // unscaled
        list.quad(2, q, {0, 0, 1, 1}, {1, 1, 1, 0.7f});
        for (float turn : {0.6f, 2.0f + 0.1f * f}) {  // rotated: one still, one turning
            float c = std::cos(turn), sn = std::sin(turn);
            Vec2 corner[4] = {{-14, -9}, {14, -9}, {14, 9}, {-14, 9}};
            for (int k = 0; k < 4; ++k)
                q[k] = {48.3f + corner[k].x * c - corner[k].y * sn,
                        25.7f + corner[k].x * sn + corner[k].y * c};
            list.quad(1, q, {1, 0, -1, 1}, {1, 1, 0.5f, 0.8f});
        }
        Vec2 bowTie[4] = {{5, 5}, {25, 25}, {25, 5}, {5, 25}};  // its triangles overlap: drawn twice
        list.quad(1, bowTie, {0, 0, 1, 1}, {1, 1, 1, 0.5f});
        list.worldItemCount = static_cast<uint32_t>(list.items.size());
        box(q, -5, 50, 30.4f, 75);  // outside the world's clip
        list.quad(2, q, {0, 0, 1, 1}, Color::white());
        return list;
    };

    for (size_t budget : {SoftwareRaster::kDefaultStoreBudget, size_t(6000)}) {
        Picture sprite = picture(41, 29);
        std::vector<RasterPicture> pictures = {back.view(), sprite.view(), other.view()};
        for (size_t i = 0; i < pictures.size(); ++i) pictures[i].id = 100 + i;
        SoftwareRaster kept(3), anew(1);
        kept.setStoreBudget(budget);
        anew.setStoreBudget(0);
        Canvas a(97, 61), b(97, 61);
        RasterClip world{0, 0, 90, 58};
        for (int f = 0; f < 5; ++f) {
            if (f == 3) {
                // Other pixels under another id: what was made from the old ones is not used.
                for (uint32_t& px : sprite.px) px ^= 0x00FF00FFu;
                pictures[1].id = 200;
            }
            DrawList list = frame(f);
            kept.beginFrame();
            anew.beginFrame();
            kept.clear(a.target(), 0xFF102030u);
            kept.draw(a.target(), list, 0, list.items.size(), pictures, world);
            anew.clear(b.target(), 0xFF102030u);
            anew.draw(b.target(), list, 0, list.items.size(), pictures, world);
            ASSERT_EQ(a.px, b.px) << "frame " << f << ", budget " << budget;
            EXPECT_LE(kept.storeBytes(), budget);
            if (f >= 1 && budget == SoftwareRaster::kDefaultStoreBudget) {
                EXPECT_GT(kept.storeBytes(), 0u);
            }
        }
        EXPECT_EQ(anew.storeBytes(), 0u);
    }
}

TEST(SoftwareRaster, KeptCopiesAreNotUsedOnATargetOfAnotherSize) {
    // A still sprite hanging over the right edge: its copy holds only what fell on the target,
    // so a wider target with the same list must not draw from it.
    Picture pic{16, 16, std::vector<uint32_t>(256, 0xFF3366FFu)};
    std::vector<RasterPicture> pictures = {pic.view()};
    pictures[0].id = 7;
    DrawList list;
    list.textures.push_back({"p", nullptr, 1});
    Vec2 q[4];
    box(q, 30.5f, 5, 44.5f, 19);  // 14 of 16: filtered
    list.quad(0, q, {0, 0, 1, 1}, Color::white());
    SoftwareRaster r(1);
    for (int width : {40, 40, 40, 60, 60}) {
        Canvas kept(width, 24), anew(width, 24);
        r.beginFrame();
        r.clear(kept.target(), kBlack);
        r.draw(kept.target(), list, 0, list.items.size(), pictures, {0, 0, 1 << 20, 1 << 20});
        draw(anew, list, pictures);
        EXPECT_EQ(kept.px, anew.px) << "width " << width;
    }
}

TEST(SoftwareRaster, SeveralAreasAreRedrawnOnceEachWithTheRestKept) {
    // Overlapping changed areas, cut into rects that do not overlap, drawn in one pass: inside
    // them the pixels of a whole frame, outside them the old frame, each pixel drawn once.
    uint32_t seed = 5;
    auto rnd = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    DrawList list;
    Vec2 q[4];
    for (int i = 0; i < 60; ++i) {
        float x = static_cast<float>(rnd(150)), y = static_cast<float>(rnd(150));
        box(q, x, y, x + 10 + rnd(60), y + 10 + rnd(60));
        list.quad(-1, q, {0, 0, 1, 1}, {rnd(255) / 255.0f, 0.5f, 1, 0.5f});
    }
    Canvas whole(200, 200);
    SoftwareRaster all(1);
    all.clear(whole.target(), 0xFF000040u);
    all.draw(whole.target(), list, 0, list.items.size(), {}, {0, 0, 200, 200});

    for (int round = 0; round < 20; ++round) {
        std::vector<RasterClip> areas;
        for (int k = 0, n = 1 + rnd(6); k < n; ++k) {
            int x = rnd(190) - 10, y = rnd(190) - 10;
            areas.push_back({x, y, x + 1 + rnd(80), y + 1 + rnd(80)});
        }
        std::vector<RasterClip> cut = SoftwareRaster::disjoint(areas);
        std::vector<int> cover(200 * 200, 0);
        auto inside = [](const RasterClip& a, int x, int y) {
            return x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
        };
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                for (const RasterClip& a : cut) cover[size_t(y) * 200 + x] += inside(a, x, y);
        Canvas part(200, 200);
        std::fill(part.px.begin(), part.px.end(), 0xFF123456u);
        SoftwareRaster r(round % 2 ? 3 : 1);
        r.setLimits(cut);
        r.clear(part.target(), 0xFF000040u);
        r.draw(part.target(), list, 0, list.items.size(), {}, {0, 0, 200, 200});
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                bool in = false;
                for (const RasterClip& a : areas) in = in || inside(a, x, y);
                ASSERT_EQ(cover[size_t(y) * 200 + x], in ? 1 : 0) << x << "," << y << " round " << round;
                ASSERT_EQ(part.at(x, y), in ? whole.at(x, y) : 0xFF123456u)
                    << x << "," << y << " round " << round;
            }
    }
}

TEST(SoftwareRaster, EveryPixelIsBlendedByOneFormulaHoweverManyAreDoneAtOnce) {
    // Straight alpha over the target, the tint first, both rounded as x / 255 floored; runs of 1 to
    // 37 pixels so that every width of the vector paths and their tails is met.
    auto div255 = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
    auto expected = [&](uint32_t d, uint32_t s, uint32_t m) {
        uint32_t t = 0;
        for (int k = 0; k < 32; k += 8) t |= div255(((s >> k) & 255) * ((m >> k) & 255)) << k;
        uint32_t a = t >> 24, out = div255(255 * a + (d >> 24) * (255 - a)) << 24;
        for (int k = 0; k < 24; k += 8)
            out |= div255(((t >> k) & 255) * a + ((d >> k) & 255) * (255 - a)) << k;
        return out;
    };
    uint32_t seed = 3;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed ^ (seed >> 15);
    };
    for (int width = 1; width <= 37; ++width)
        for (uint32_t tint : {0xFFFFFFFFu, 0x80FF4020u}) {
            Picture pic{width, 1, {}};
            for (int x = 0; x < width; ++x) {
                uint32_t a = std::vector<uint32_t>{0, 255, rnd() & 255}[rnd() % 3];
                pic.px.push_back(a << 24 | (rnd() & 0xFFFFFF));
            }
            Canvas canvas(40, 1);
            for (uint32_t& p : canvas.px) p = rnd();
            std::vector<uint32_t> before = canvas.px;
            DrawList list;
            list.textures.push_back({"p", nullptr, 1});
            Vec2 q[4];
            box(q, 1, 0, 1.0f + width, 1);
            Color c{(tint & 255) / 255.0f, ((tint >> 8) & 255) / 255.0f, ((tint >> 16) & 255) / 255.0f,
                    (tint >> 24) / 255.0f};
            list.quad(0, q, {0, 0, 1, 1}, c);
            draw(canvas, list, {pic.view()});
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(canvas.at(1 + x, 0), expected(before[size_t(1 + x)], pic.px[size_t(x)], tint))
                    << "pixel " << x << " of " << width << ", tint " << std::hex << tint;
        }
}

TEST(SoftwareRaster, TurnedPicturesShowTheTexelUnderEachPixelCentre) {
    // Every texel its own colour; a picture turned and scaled: each pixel whose centre falls well
    // inside a texel shows that texel, whichever way the sampling is done (4 at a time or one).
    const int w = 37, h = 23;
    Picture pic{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        pic.px.push_back(0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8));
    std::vector<RasterPicture> pictures = {pic.view()};
    for (float turn : {0.7f, 2.5f, -1.2f}) {
        const float scale = 1.3f, c = std::cos(turn), s = std::sin(turn);
        const Vec2 centre{60, 50};
        auto toWindow = [&](float tx, float ty) {
            float x = (tx - w / 2.0f) * scale, y = (ty - h / 2.0f) * scale;
            return Vec2{centre.x + x * c - y * s, centre.y + x * s + y * c};
        };
        Vec2 q[4] = {toWindow(0, 0), toWindow(w, 0), toWindow(w, h), toWindow(0, h)};
        DrawList list;
        list.textures.push_back({"p", nullptr, 1});
        list.quad(0, q, {0, 0, 1, 1}, Color::white());
        Canvas canvas(120, 100);
        draw(canvas, list, pictures);
        int checked = 0;
        for (int py = 0; py < 100; ++py)
            for (int px = 0; px < 120; ++px) {
                // The pixel centre back in texels.
                float x = px + 0.5f - centre.x, y = py + 0.5f - centre.y;
                float tx = (x * c + y * s) / scale + w / 2.0f, ty = (-x * s + y * c) / scale + h / 2.0f;
                if (tx < 0.05f || ty < 0.05f || tx > w - 0.05f || ty > h - 0.05f) continue;
                if (std::abs(tx - std::round(tx)) < 0.05f || std::abs(ty - std::round(ty)) < 0.05f) continue;
                ASSERT_EQ(canvas.at(px, py), pic.px[size_t(int(ty)) * w + size_t(int(tx))])
                    << "pixel " << px << "," << py << " turned " << turn;
                ++checked;
            }
        EXPECT_GT(checked, 800) << turn;
    }
}

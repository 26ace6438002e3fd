#include <gtest/gtest.h>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/TextureCache.h"
#include "engine/core/Log.h"
#include "tests/support/ImageCompare.h"

using namespace zen;

namespace {

std::string fixtureRoot() {
    return std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/backend";
}

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        target = OffscreenRenderer::create(32, 32, fixtureRoot());
        ASSERT_TRUE(target);
    }
    TextureCache& cache() { return target->renderer().textures(); }
    static DrawList texturedList(const DrawTexture& t) {
        DrawList dl;
        dl.width = dl.height = 32;
        dl.textures.push_back(t);
        Vec2 c[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        dl.quad(0, c, {0, 0, 1, 1}, Color::white());
        return dl;
    }
    static Vec2 size(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    std::unique_ptr<OffscreenRenderer> target;
};

}  // namespace

TEST_F(TextureCacheTest, UnloadableFilesLogOnceAndDrawMagenta) {
    for (const char* path : {"nothing/here.png", "broken.png", "circle.svg/", ""}) {
        Log::clear();
        DrawList dl = texturedList({path, nullptr, 1});
        for (int frame = 0; frame < 3; ++frame) target->render(dl);
        EXPECT_EQ(Log::lines().size(), 1u) << path;
        EXPECT_EQ(Log::lines().front().level, LogLevel::Error);
        EXPECT_NE(Log::lines().front().text.find(std::string("\"") + path + "\""), std::string::npos)
            << Log::lines().front().text;
        SDL_Color p = target->pixel(16, 16);
        EXPECT_EQ(p.r, 255) << path;
        EXPECT_EQ(p.g, 0) << path;
        EXPECT_EQ(p.b, 255) << path;
    }
}

TEST_F(TextureCacheTest, SvgIsRasterisedAtTheScaleItIsDrawn) {
    target->renderer().draw(texturedList({"circle.svg", nullptr, 1}));
    SDL_Texture* small = cache().get({"circle.svg", nullptr, 1});
    EXPECT_EQ(size(small).x, 16);
    SDL_Texture* big = cache().get({"circle.svg", nullptr, 3});
    EXPECT_NE(big, small);
    // 3 rounds up to the next quarter octave, 2^(7/4) = 3.36.
    EXPECT_EQ(size(big).x, 54);
    EXPECT_EQ(size(big).y, 54);
    // Nearby scales share one raster.
    EXPECT_EQ(cache().get({"circle.svg", nullptr, 3.2f}), big);
    // PNGs do not change with scale.
    EXPECT_EQ(cache().get({"quads.png", nullptr, 1}), cache().get({"quads.png", nullptr, 5}));
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(TextureCacheTest, ResizeDropsRastersTheNewSizeDoesNotUse) {
    DrawList a = texturedList({"circle.svg", nullptr, 1});
    DrawList b = texturedList({"circle.svg", nullptr, 2});
    target->render(a);
    target->render(b);
    EXPECT_EQ(cache().textureCount(), 2u);  // same window size: both kept (a zoom may come back)
    DrawList c = texturedList({"circle.svg", nullptr, 4});
    c.width = c.height = 64;
    target->render(c);  // resizes the target: a fresh cache, only the new raster
    EXPECT_EQ(cache().textureCount(), 1u);

    // Through one renderer: a resize keeps only what the first frame at the new size drew.
    SdlRenderer& r = target->renderer();
    auto at64 = [](DrawList l) {
        l.width = l.height = 64;
        return l;
    };
    r.draw(at64(texturedList({"circle.svg", nullptr, 1.5f})));
    r.draw(at64(texturedList({"quads.png", nullptr, 1})));
    EXPECT_EQ(cache().textureCount(), 3u);
    DrawList d = texturedList({"circle.svg", nullptr, 6});
    d.width = d.height = 48;
    r.draw(d);
    EXPECT_EQ(cache().textureCount(), 2u);  // the PNG and the 6x SVG
    EXPECT_EQ(size(cache().get({"circle.svg", nullptr, 6})).x, 108);
}

TEST_F(TextureCacheTest, QuantisedScales) {
    struct Case {
        float in, out;
    } cases[] = {{1, 1}, {1.0001f, 1}, {1.1f, 1.18920712f}, {2, 2},
                 {0, 1}, {-3, 1},      {1e9f, 64},          {0.001f, 0.0625f}};
    for (auto c : cases) EXPECT_FLOAT_EQ(TextureCache::quantiseScale(c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(TextureCache::quantiseScale(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST_F(TextureCacheTest, HugeScaleStaysWithinTextureLimits) {
    SDL_Texture* t = cache().get({"circle.svg", nullptr, 1e6f});
    ASSERT_NE(t, cache().placeholder());
    EXPECT_EQ(size(t).x, 16 * 64);  // scales stop at 64
}

TEST_F(TextureCacheTest, RuntimeImagesUploadAgainWhenTheirVersionChanges) {
    auto img = std::make_shared<Image>();
    img->width = img->height = 2;
    img->rgba.assign(16, 0);
    for (int i = 0; i < 4; ++i) img->rgba[i * 4] = 255, img->rgba[i * 4 + 3] = 255;  // red
    DrawList dl = texturedList({"", img, 1});
    target->render(dl);
    EXPECT_EQ(target->pixel(16, 16).r, 255);
    for (int i = 0; i < 4; ++i) img->rgba[i * 4] = 0, img->rgba[i * 4 + 2] = 255;  // blue
    target->render(dl);
    EXPECT_EQ(target->pixel(16, 16).r, 255) << "same version: not uploaded again";
    img->version++;
    target->render(dl);
    EXPECT_EQ(target->pixel(16, 16).r, 0);
    EXPECT_EQ(target->pixel(16, 16).b, 255);

    // A picture that changes size is re-made; one with too few pixels draws the placeholder.
    img->width = 4;
    img->version++;
    target->render(dl);
    EXPECT_EQ(target->pixel(16, 16).g, 0);
    EXPECT_EQ(target->pixel(16, 16).r, 255);
    EXPECT_EQ(target->pixel(16, 16).b, 255);

    // Released pictures leave the cache.
    size_t before = cache().textureCount();
    dl.textures.clear();
    dl.items.clear();
    img.reset();
    target->render(dl);
    EXPECT_EQ(cache().textureCount(), before - 1);
}

TEST_F(TextureCacheTest, TrimDropsUnusedButRemembersFailures) {
    target->render(texturedList({"quads.png", nullptr, 1}));
    target->render(texturedList({"broken.png", nullptr, 1}));
    for (int i = 0; i < 5; ++i) target->render(texturedList({"circle.svg", nullptr, 1}));
    cache().trim(2);
    EXPECT_EQ(cache().textureCount(), 1u);
    target->render(texturedList({"broken.png", nullptr, 1}));
    EXPECT_EQ(Log::lines().size(), 1u);
}

// Over its budget the cache drops the pictures drawn longest ago, never one the frame drew.
TEST_F(TextureCacheTest, BudgetDropsThePicturesDrawnLongestAgo) {
    DrawList circle = texturedList({"circle.svg", nullptr, 1});
    DrawList quads = texturedList({"quads.png", nullptr, 1});
    target->render(circle);
    target->render(quads);
    size_t both = cache().fileBytes();
    ASSERT_EQ(cache().textureCount(), 2u);
    cache().setBudget(both - 1);
    target->render(quads);  // the circle was drawn longest ago
    EXPECT_EQ(cache().textureCount(), 1u);
    EXPECT_LT(cache().fileBytes(), both);
    cache().setBudget(1);  // below what one frame draws: what the frame drew stays
    target->render(circle);
    EXPECT_EQ(cache().textureCount(), 1u);
    EXPECT_EQ(target->pixel(16, 16).a, 255) << "the circle is still drawn";
    cache().setBudget(0);  // no limit
    target->render(quads);
    EXPECT_EQ(cache().textureCount(), 2u);
    EXPECT_TRUE(Log::lines().empty());
}

// A start's pictures made on workers before the renderer exists: the cache that adopts them
// draws them without decoding anything itself, and a failure is still logged once.
TEST_F(TextureCacheTest, PrefetchedPicturesAreDrawnWithoutDecodingOnTheFrame) {
    std::vector<DrawTexture> pictures = {{"circle.svg", nullptr, 3},
                                         {"quads.png", nullptr, 1},
                                         {"circle.svg", nullptr, 3},
                                         {"nothing/here.png", nullptr, 1}};
    TextureCache::Prefetch p = TextureCache::prefetch(fixtureRoot(), pictures);
    EXPECT_EQ(p.size(), 3u);  // each file once
    uint64_t before = cache().rasterisations();
    cache().adopt(std::move(p));
    EXPECT_EQ(size(cache().get({"circle.svg", nullptr, 3})).x, 54);
    EXPECT_NE(cache().get({"quads.png", nullptr, 1}), cache().placeholder());
    EXPECT_EQ(cache().get({"nothing/here.png", nullptr, 1}), cache().placeholder());
    EXPECT_EQ(cache().rasterisations(), before);
    EXPECT_EQ(Log::lines().size(), 1u);
}

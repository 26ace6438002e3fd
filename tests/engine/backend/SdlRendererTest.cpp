#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/backend/OffscreenRenderer.h"
#include "engine/core/Log.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/Quads.h"

using namespace zen;

namespace {

std::string fixtureRoot() {
    return std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/backend";
}

void box(Vec2 c[4], float x, float y, float w, float h) {
    c[0] = {x, y};
    c[1] = {x + w, y};
    c[2] = {x + w, y + h};
    c[3] = {x, y + h};
}

// A small scene using every kind of item: gradient (per-vertex colours), PNG, rotated SVG,
// translucent overlap, tint, a quad cut by the viewport, text.
DrawList sampleScene() {
    DrawList dl;
    dl.width = 160;
    dl.height = 120;
    dl.clearColor = {0.1f, 0.1f, 0.1f, 1};
    dl.viewport = {10, 0, 140, 120};
    Vec2 c[4];

    dl.items.push_back({DrawItem::Kind::Triangles, -1, 0, 6});
    DrawVertex tl{10, 0, 0, 0, 40, 120, 200, 255}, tr{150, 0, 0, 0, 40, 120, 200, 255};
    DrawVertex br{150, 120, 0, 0, 200, 230, 255, 255}, bl{10, 120, 0, 0, 200, 230, 255, 255};
    dl.vertices.insert(dl.vertices.end(), {tl, tr, br, tl, br, bl});

    int png = dl.textureIndex("quads.png", 6);
    box(c, 16, 16, 48, 48);
    dl.quad(png, c, {0, 0, 1, 1}, Color::white());
    int svg = dl.textureIndex("circle.svg", 2.5f);
    zentest::turnedQuad(c, {100, 40}, 40, 40, 30);
    dl.quad(svg, c, {0, 0, 1, 1}, Color::white());
    box(c, 40, 40, 40, 30);
    dl.quad(-1, c, {0, 0, 1, 1}, {1, 0, 0, 0.5f});
    box(c, 20, 70, 24, 24);
    dl.quad(png, c, {0, 0, 1, 1}, {0.5f, 1, 0.5f, 0.5f});
    box(c, 130, 60, 40, 20);  // right part falls outside the viewport
    dl.quad(-1, c, {0, 0, 1, 1}, {1, 1, 0, 1});
    dl.worldItemCount = static_cast<uint32_t>(dl.items.size());

    DrawText t;
    t.text = "Zentavo";
    t.size = 20;
    t.color = {1, 1, 1, 1};
    t.rect = {10, 90, 140, 30};
    t.align = 4;
    dl.text(t);
    return dl;
}

class SdlRendererTest : public ::testing::Test {};

}  // namespace

TEST_F(SdlRendererTest, SampleSceneMatchesReference) {
    DrawList dl = sampleScene();
    std::string error;
    auto r = OffscreenRenderer::create(dl.width, dl.height, fixtureRoot(), &error);
    ASSERT_TRUE(r) << error;
    r->render(dl);
    EXPECT_EQ(zentest::matchReference(r->surface(), zentest::fixturePath("reference_scene.png")), "");
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front().text;

    // Letterbox bar and the clipped part of the yellow quad show the clear colour.
    for (auto [x, y] : {std::pair{2, 60}, {155, 70}, {5, 5}}) {
        SDL_Color p = r->pixel(x, y);
        EXPECT_NEAR(p.r, 26, 1) << x << "," << y;
        EXPECT_NEAR(p.b, 26, 1) << x << "," << y;
    }
    SDL_Color yellow = r->pixel(140, 70);
    EXPECT_EQ(yellow.r, 255);
    EXPECT_EQ(yellow.b, 0);
    // PNG quadrants land where they should: red top left, white bottom right.
    // and the half-transparent red over the white quadrant blends to pink.
    SDL_Color red = r->pixel(22, 22), pink = r->pixel(58, 58);
    EXPECT_GT(red.r, 240);
    EXPECT_LT(red.g, 15);
    EXPECT_GT(pink.r, 250);
    EXPECT_NEAR(pink.g, 128, 4);
    EXPECT_NEAR(pink.b, 128, 4);
}

TEST_F(SdlRendererTest, OnlyWorldItemsAreClippedToTheViewport) {
    // Letterboxed camera in the middle third; a world quad and then a UI quad and a full-window
    // overlay both reaching into the bars.
    DrawList dl;
    dl.width = 90;
    dl.height = 30;
    dl.viewport = {30, 0, 30, 30};
    Vec2 c[4];
    box(c, 0, 0, 90, 10);
    dl.quad(-1, c, {0, 0, 1, 1}, {1, 0, 0, 1});
    dl.worldItemCount = static_cast<uint32_t>(dl.items.size());
    box(c, 0, 10, 90, 10);
    dl.quad(-1, c, {0, 0, 1, 1}, {0, 1, 0, 1});
    box(c, 0, 20, 90, 10);
    dl.quad(-1, c, {0, 0, 1, 1}, {0, 0, 1, 1});
    for (bool scaled : {false, true}) {
        // Also through a stale list scaled to a bigger target (the clip is in list pixels).
        int k = scaled ? 2 : 1;
        auto r = OffscreenRenderer::create(90 * k, 30 * k, fixtureRoot());
        ASSERT_TRUE(r);
        r->renderer().draw(dl);
        SDL_RenderFlush(r->renderer().sdl());
        SCOPED_TRACE(scaled ? "scaled" : "same size");
        EXPECT_EQ(r->pixel(45 * k, 5 * k).r, 255);  // world inside the viewport
        EXPECT_EQ(r->pixel(10 * k, 5 * k).r, 0);    // world cut off in the left bar
        EXPECT_EQ(r->pixel(80 * k, 5 * k).r, 0);
        for (int x : {5, 45, 85}) {
            EXPECT_EQ(r->pixel(x * k, 15 * k).g, 255) << x;  // UI over the bars
            EXPECT_EQ(r->pixel(x * k, 25 * k).b, 255) << x;  // overlay over the bars
        }
    }
}

TEST_F(SdlRendererTest, DrawsStaleListScaledToTheTarget) {
    // A list made for half the size fills the whole target.
    DrawList dl;
    dl.width = 40;
    dl.height = 30;
    Vec2 c[4];
    box(c, 20, 15, 20, 15);
    dl.quad(-1, c, {0, 0, 1, 1}, {0, 1, 0, 1});
    auto r = OffscreenRenderer::create(80, 60, fixtureRoot());
    ASSERT_TRUE(r);
    r->renderer().draw(dl);
    SDL_RenderFlush(r->renderer().sdl());
    EXPECT_EQ(r->pixel(70, 50).g, 255);
    EXPECT_EQ(r->pixel(30, 20).g, 0);
}

TEST_F(SdlRendererTest, StaticTextIsRenderedOnce) {
    DrawList dl = sampleScene();
    auto r = OffscreenRenderer::create(dl.width, dl.height, fixtureRoot());
    ASSERT_TRUE(r);
    for (int i = 0; i < 5; ++i) r->render(dl);
    EXPECT_EQ(r->renderer().texts().renderedCount(), 1u);
    EXPECT_EQ(r->renderer().texts().fontCount(), 1u);
}

TEST_F(SdlRendererTest, ChangingTextDoesNotPileUp) {
    auto r = OffscreenRenderer::create(64, 32, fixtureRoot());
    ASSERT_TRUE(r);
    DrawList dl;
    dl.width = 64;
    dl.height = 32;
    for (int i = 0; i < 1000; ++i) {
        dl.clear();
        DrawText t;
        t.text = std::to_string(i);
        t.rect = {0, 0, 64, 32};
        dl.text(t);
        r->render(dl);
    }
    EXPECT_LE(r->renderer().texts().renderedCount(), 257u);
}

TEST_F(SdlRendererTest, MissingFontFallsBackToDefaultAndLogsOnce) {
    auto r = OffscreenRenderer::create(64, 32, fixtureRoot());
    ASSERT_TRUE(r);
    DrawList dl;
    dl.width = 64;
    dl.height = 32;
    DrawText t;
    t.text = "Hi";
    t.font = "fonts/none.ttf";
    t.rect = {0, 0, 64, 32};
    dl.text(t);
    for (int i = 0; i < 3; ++i) r->render(dl);
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(Log::contains("fonts/none.ttf"));
    bool anyLit = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) anyLit |= r->pixel(x, y).r > 128;
    EXPECT_TRUE(anyLit);
}

TEST_F(SdlRendererTest, BadItemsAreSkipped) {
    DrawList dl;
    dl.width = dl.height = 16;
    dl.items.push_back({DrawItem::Kind::Triangles, -1, 0, 6});  // no vertices at all
    dl.items.push_back({DrawItem::Kind::Triangles, 7, 0, 0});   // no such texture
    dl.items.push_back({DrawItem::Kind::Text, -1, 3, 1});       // no such text
    auto r = OffscreenRenderer::create(16, 16, fixtureRoot());
    ASSERT_TRUE(r);
    r->render(dl);
    EXPECT_EQ(r->pixel(8, 8).r, 0);
}

TEST_F(SdlRendererTest, WritePngHeadless) {
    std::string path = std::string(ZEN_BINARY_DIR) + "/backend_write_test.png";
    std::remove(path.c_str());
    DrawList dl = sampleScene();
    std::string error;
    ASSERT_TRUE(writePng(path, dl, &error, fixtureRoot())) << error;
    zentest::Picture p;
    ASSERT_TRUE(zentest::loadPicture(path, p, &error)) << error;
    EXPECT_EQ(p.width, 160);
    EXPECT_EQ(p.height, 120);

    EXPECT_FALSE(writePng("/nonexistent-dir/x.png", dl, &error, fixtureRoot()));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    DrawList empty;
    EXPECT_FALSE(writePng(path, empty, &error, fixtureRoot()));
}

namespace {

// Frames of a scene where a ball (and maybe a second one far from it) moves, on a scaled picture,
// with a viewport, text and a UI quad after the world.
DrawList movingBalls(float ballX, bool extra, float farBallY = 25) {
    DrawList dl;
    dl.width = 120;
    dl.height = 80;
    dl.clearColor = {0.1f, 0.2f, 0.3f, 1};
    dl.viewport = {4, 0, 112, 80};
    Vec2 c[4];
    int png = dl.textureIndex("quads.png", 1), svg = dl.textureIndex("circle.svg", 1.5f);
    box(c, 0, 0, 120, 80);
    dl.quad(png, c, {0, 0, 1, 1}, {1, 1, 1, 0.6f});
    for (int i = 0; i < 6; ++i) {
        zentest::turnedQuad(c, {15.0f + 17 * i, 60}, 14, 14, 20.0f * i);
        dl.quad(svg, c, {0, 0, 1, 1}, Color::white());
    }
    zentest::turnedQuad(c, {ballX, 25}, 20, 20, 10);
    dl.quad(svg, c, {0, 0, 1, 1}, {1, 0.5f, 0.5f, 1});
    zentest::turnedQuad(c, {108, farBallY}, 12, 12, 0);
    dl.quad(svg, c, {0, 0, 1, 1}, {0.5f, 1, 0.5f, 0.8f});
    if (extra) {
        box(c, 5, 5, 10, 10);
        dl.quad(-1, c, {0, 0, 1, 1}, {0, 1, 0, 1});
    }
    dl.worldItemCount = static_cast<uint32_t>(dl.items.size());
    DrawText t;
    t.text = "Hi";
    t.size = 14;
    t.color = {1, 1, 1, 1};
    t.rect = {20, 30, 60, 20};
    t.align = 4;
    dl.text(t);
    box(c, 100, 66, 16, 10);
    dl.quad(-1, c, {0, 0, 1, 1}, {1, 1, 0, 0.7f});
    return dl;
}

}  // namespace

// A frame that differs from the last only where a few triangles moved is drawn again only there,
// and comes out exactly as a whole frame would.
TEST_F(SdlRendererTest, OnlyWhatMovedIsDrawnAgain) {
    auto scene = [](float ballX, bool extra, float farBallY = 25) {
        return movingBalls(ballX, extra, farBallY);
    };
    auto r = OffscreenRenderer::create(120, 80, fixtureRoot()),
         fresh = OffscreenRenderer::create(120, 80, fixtureRoot());
    ASSERT_TRUE(r && fresh);
    auto poke = [&](int x, int y) {
        static_cast<uint32_t*>(r->surface()->pixels)[y * r->surface()->pitch / 4 + x] = 0xFF00FFFFu;
    };
    auto poked = [&](int x, int y) {
        return static_cast<uint32_t*>(r->surface()->pixels)[y * r->surface()->pitch / 4 + x] == 0xFF00FFFFu;
    };
    r->render(scene(30, false));
    poke(110, 75);  // far from the ball
    r->render(scene(30, false));
    EXPECT_TRUE(poked(110, 75)) << "nothing moved, nothing drawn";
    r->render(scene(40, false));
    EXPECT_TRUE(poked(110, 75)) << "the ball moved, only around it drawn";
    EXPECT_EQ(r->renderer().partialFrames(), 1u);

    r->renderer().forgetShown();
    r->render(scene(40, false));  // whole again, the poke gone
    r->render(scene(47.5f, false));
    fresh->render(scene(47.5f, false));
    EXPECT_EQ(r->renderer().partialFrames(), 2u);
    EXPECT_EQ(zentest::fromSurface(r->surface()).rgba, zentest::fromSurface(fresh->surface()).rgba);

    // Two balls far apart move: each is drawn again, not the space between them.
    uint32_t& between = static_cast<uint32_t*>(r->surface()->pixels)[22 * r->surface()->pitch / 4 + 80];
    const uint32_t was = between;
    poke(80, 22);
    r->render(scene(44, false, 31));
    EXPECT_TRUE(poked(80, 22));
    between = was;
    r->render(scene(47.5f, false, 25));
    fresh->render(scene(47.5f, false, 25));
    EXPECT_EQ(r->renderer().partialFrames(), 4u);
    EXPECT_EQ(zentest::fromSurface(r->surface()).rgba, zentest::fromSurface(fresh->surface()).rgba);

    poke(110, 75);
    r->render(scene(47.5f, true));  // an item more: drawn whole
    EXPECT_FALSE(poked(110, 75));
}

TEST_F(SdlRendererTest, WhatIsKeptForStillPicturesOutlastsAStillScene) {
    // Copies of the still, turned balls are made by the second frame; a scene that then stands
    // still for seconds (frames with nothing to draw) keeps them for when something moves.
    auto r = OffscreenRenderer::create(120, 80, fixtureRoot());
    ASSERT_TRUE(r);
    r->render(movingBalls(30, false));
    r->render(movingBalls(31, false));
    const size_t kept = r->renderer().softwareRaster()->storeBytes();
    EXPECT_GT(kept, 0u);
    for (int i = 0; i < 200; ++i) r->render(movingBalls(31, false));
    EXPECT_EQ(r->renderer().softwareRaster()->storeBytes(), kept);
    r->render(movingBalls(32, false));
    EXPECT_EQ(r->renderer().softwareRaster()->storeBytes(), kept);
}

// A stroke that grows as a finger draws (an item gaining a quad each frame, the items after it
// later in the list) is drawn again only where it grew, and the frame is what a whole one is.
TEST_F(SdlRendererTest, AGrowingStrokeIsDrawnOnlyWhereItGrew) {
    auto scene = [](int pieces) {
        DrawList dl = movingBalls(30, false);
        DrawList out;
        out.width = dl.width;
        out.height = dl.height;
        out.clearColor = dl.clearColor;
        out.viewport = dl.viewport;
        out.textures = dl.textures;
        Vec2 c[4];
        box(c, 0, 0, 120, 80);
        out.quad(0, c, {0, 0, 1, 1}, {1, 1, 1, 0.6f});
        for (int i = 0; i < pieces; ++i) {
            zentest::turnedQuad(c, {10.0f + 6 * i, 40.0f + 2 * i}, 7, 3, 15.0f * i);
            out.quad(-1, c, {0, 0, 1, 1}, {0.2f, 0.3f, 1, 1});
        }
        zentest::turnedQuad(c, {100, 20}, 14, 14, 30);
        out.quad(1, c, {0, 0, 1, 1}, Color::white());
        return out;
    };
    auto r = OffscreenRenderer::create(120, 80, fixtureRoot()),
         fresh = OffscreenRenderer::create(120, 80, fixtureRoot());
    ASSERT_TRUE(r && fresh);
    auto pixel = [&](int x, int y) -> uint32_t& {
        return static_cast<uint32_t*>(r->surface()->pixels)[y * r->surface()->pitch / 4 + x];
    };
    r->render(scene(3));
    pixel(110, 75) = 0xFF00FFFFu;  // far from the stroke
    for (int pieces : {4, 5, 6, 5}) {
        r->render(scene(pieces));
        fresh->render(scene(pieces));
        EXPECT_EQ(pixel(110, 75), 0xFF00FFFFu) << pieces << " pieces: only around the stroke drawn";
        uint32_t poked = pixel(110, 75);
        pixel(110, 75) =
            static_cast<uint32_t*>(fresh->surface()->pixels)[75 * fresh->surface()->pitch / 4 + 110];
        EXPECT_EQ(zentest::fromSurface(r->surface()).rgba, zentest::fromSurface(fresh->surface()).rgba)
            << pieces;
        pixel(110, 75) = poked;
    }
    EXPECT_EQ(r->renderer().partialFrames(), 4u);
}

// On GL the frame is kept in a texture and drawn again only where it changed; what reaches the
// window is exactly what a whole frame puts there. Runs on Mesa's offscreen GL where no display is.
TEST_F(SdlRendererTest, KeptGlFramesMatchWholeFrames) {
    zentest::OffscreenGl offscreen(120, 80);
    if (!offscreen.renderer) GTEST_SKIP() << offscreen.why;
    SDL_Renderer* gl = offscreen.renderer;
    auto read = [&] { return offscreen.read(); };
    {
        SdlRenderer kept(gl, fixtureRoot()), whole(gl, fixtureRoot()), direct(gl, fixtureRoot());
        direct.setRetainedFrame(false);
        auto same = [&](const DrawList& frame, const char* what) {
            kept.draw(frame);
            std::vector<uint8_t> got = read();
            whole.forgetShown();
            whole.draw(frame);
            EXPECT_EQ(got, read()) << what << " against a whole kept frame";
            // Drawn into a texture, an edge that lies exactly on pixel centres may fall to the other
            // row (the texture's rows run the other way); nothing else may differ.
            direct.draw(frame);
            zentest::EdgeDifference d =
                zentest::compareAllowingEdgeMoves({120, 80, got}, {120, 80, read()}, 0, 1);
            EXPECT_EQ(d.unexplained, 0u)
                << what << " against a whole frame on the window, first at " << d.firstX << "," << d.firstY;
            EXPECT_LE(d.differing, 40u) << what;
        };
        same(movingBalls(30, false), "first frame");
        EXPECT_TRUE(kept.retainsFrame());
        same(movingBalls(30, false), "nothing moved");
        EXPECT_EQ(kept.unchangedFrames(), 1u);
        for (float x : {33.25f, 40.0f, 47.5f, 51.8f}) same(movingBalls(x, false), "the ball moved");
        same(movingBalls(51.8f, false, 40), "the far ball moved");
        same(movingBalls(20, false, 12.5f), "both moved");
        EXPECT_EQ(kept.partialFrames(), 6u);
        same(movingBalls(20, true, 12.5f), "an item more");
        EXPECT_EQ(kept.fullFrames(), 2u);
    }
}

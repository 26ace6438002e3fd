// The window loop skips drawing a frame only when it would put exactly the same pixels on screen.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/DrawList.h"

using namespace zen;

TEST(ShownFrame, OnlyAnIdenticalFrameCountsAsTheSame) {
    auto image = std::make_shared<Image>();
    image->width = image->height = 1;
    image->rgba = {1, 2, 3, 4};
    auto frame = [&] {
        DrawList l;
        l.width = 640;
        l.height = 360;
        const Vec2 corners[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
        l.quad(l.textureIndex("pictures/ball.svg", 1), corners, {0, 0, 1, 1}, Color{1, 1, 1, 1});
        l.quad(l.imageIndex(image, 1), corners, {0, 0, 1, 1}, Color{1, 1, 1, 1});
        l.text({"hi", "", 24, Color{0, 0, 0, 1}, {0, 0, 100, 30}, 4});
        return l;
    };
    ShownFrame shown;
    EXPECT_FALSE(shown.sameAs(frame()));  // nothing shown yet
    shown.remember(frame());
    EXPECT_TRUE(shown.sameAs(frame()));

    struct Change {
        const char* what;
        std::function<void(DrawList&)> apply;
    } changes[] = {
        {"a vertex moved", [](DrawList& l) { l.vertices[1].x += 0.5f; }},
        {"a colour", [](DrawList& l) { l.vertices[0].a = 128; }},
        {"the window size", [](DrawList& l) { l.width = 641; }},
        {"the clear colour", [](DrawList& l) { l.clearColor.g = 0.5f; }},
        {"a picture", [](DrawList& l) { l.textures[0].path = "pictures/duck.svg"; }},
        {"a picture's raster scale", [](DrawList& l) { l.textures[0].rasterScale = 2; }},
        {"a text", [](DrawList& l) { l.texts[0].text = "ho"; }},
        {"one more quad",
         [](DrawList& l) {
             const Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
             l.quad(-1, c, {0, 0, 1, 1}, Color{1, 0, 0, 1});
         }},
    };
    for (const Change& c : changes) {
        DrawList l = frame();
        c.apply(l);
        EXPECT_FALSE(shown.sameAs(l)) << c.what;
    }
    // A run-time picture whose pixels changed in place is not the same frame.
    image->version++;
    EXPECT_FALSE(shown.sameAs(frame()));
    shown.remember(frame());
    EXPECT_TRUE(shown.sameAs(frame()));
    shown.forget();
    EXPECT_FALSE(shown.sameAs(frame()));
}

// Two sprites that move at opposite corners are two small areas to draw again, not one box across
// the window; a sprite that moves off the window leaves only where it was.
TEST(ShownFrame, ChangedAreasHoldWhatMovedAndLittleElse) {
    auto frame = [](Vec2 a, Vec2 b) {
        DrawList l;
        l.width = 640;
        l.height = 360;
        for (Vec2 at : {a, b, Vec2{300, 150}}) {
            const Vec2 c[4] = {at, at + Vec2{20, 0}, at + Vec2{20, 20}, at + Vec2{0, 20}};
            l.quad(-1, c, {0, 0, 1, 1}, Color{1, 0, 0, 1});
        }
        return l;
    };
    ShownFrame shown;
    shown.remember(frame({10, 10}, {600, 320}));
    std::vector<Rect> areas;
    ASSERT_TRUE(shown.changedAreas(frame({14, 12}, {597, 330}), areas));
    ASSERT_EQ(areas.size(), 2u);
    float covered = 0;
    for (const Rect& r : areas) covered += r.w * r.h;
    EXPECT_LE(covered, 2 * 30 * 30);
    auto holds = [&](Vec2 p) {
        for (const Rect& r : areas)
            if (r.contains(p)) return true;
        return false;
    };
    for (Vec2 p : {Vec2{10, 10}, Vec2{34, 32}, Vec2{597, 320}, Vec2{620, 350}}) EXPECT_TRUE(holds(p));
    EXPECT_FALSE(holds({310, 160}));  // the sprite that stayed

    ASSERT_TRUE(shown.changedAreas(frame({10, 10}, {900, 320}), areas));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].contains({610, 330}));

    EXPECT_TRUE(shown.changedAreas(frame({10, 10}, {600, 320}), areas));
    EXPECT_TRUE(areas.empty());
}

// A stroke that grows by a quad each frame as a finger draws (its item gains triangles, the items
// after it start later in the list) is drawn again only where the new piece is; one that loses its
// last piece, only where that was.
TEST(ShownFrame, AGrowingStrokeIsDrawnAgainOnlyWhereItGrew) {
    auto frame = [](int pieces) {
        DrawList l;
        l.width = 640;
        l.height = 360;
        const Vec2 paper[4] = {{0, 0}, {640, 0}, {640, 360}, {0, 360}};
        l.quad(l.textureIndex("pictures/paper.svg", 1), paper, {0, 0, 1, 1}, Color{1, 1, 1, 1});
        for (int i = 0; i < pieces; ++i) {
            Vec2 at{100.0f + 10.0f * static_cast<float>(i), 100};
            const Vec2 c[4] = {at, at + Vec2{10, 0}, at + Vec2{10, 4}, at + Vec2{0, 4}};
            l.quad(-1, c, {0, 0, 1, 1}, Color{0, 0, 1, 1});
        }
        const Vec2 pen[4] = {{500, 50}, {520, 50}, {520, 120}, {500, 120}};
        l.quad(l.textureIndex("pictures/pen.svg", 1), pen, {0, 0, 1, 1}, Color{1, 1, 1, 1});
        return l;
    };
    ShownFrame shown;
    shown.remember(frame(3));
    std::vector<Rect> areas;
    ASSERT_TRUE(shown.changedAreas(frame(4), areas));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].contains({135, 102}));   // the new piece
    EXPECT_FALSE(areas[0].contains({105, 102}));  // the pieces drawn before
    EXPECT_FALSE(areas[0].contains({510, 80}));   // the pen, later in the list, did not move
    EXPECT_LE(areas[0].w * areas[0].h, 12.0f * 6.0f);

    shown.remember(frame(4));
    ASSERT_TRUE(shown.changedAreas(frame(3), areas));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_TRUE(areas[0].contains({135, 102}));
    EXPECT_FALSE(shown.sameAs(frame(3)));
    EXPECT_TRUE(shown.sameAs(frame(4)));
}

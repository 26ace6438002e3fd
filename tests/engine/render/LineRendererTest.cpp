#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {
struct LineRendererTest : ::testing::Test {
    LineRenderer* line = nullptr;
    void SetUp() override { line = GameObject::create("Cord")->addComponent<LineRenderer>(); }
    std::vector<LineVertex> strip() {
        std::vector<LineVertex> v;
        line->buildStrip(v);
        return v;
    }
    static float width(const std::vector<LineVertex>& v, size_t pair) {
        return Vec3::distance(v[pair * 2].position, v[pair * 2 + 1].position);
    }
};
}  // namespace

TEST_F(LineRendererTest, StripHasTwoVerticesPerPointAndTapersWidth) {
    line->positions = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    line->startWidth = 1;
    line->endWidth = 0.2f;
    auto v = strip();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_FLOAT_EQ(width(v, 0), 1);
    EXPECT_NEAR(width(v, 1), 1 - 0.8f / 3, 1e-5);  // a third of the length along
    EXPECT_FLOAT_EQ(width(v, 2), 0.2f);
    EXPECT_FLOAT_EQ(v[0].position.y, 0.5f);  // left side first
    std::vector<LineVertex> tris;
    LineRenderer::stripToTriangles(v, tris);
    EXPECT_EQ(tris.size(), 12u);
}

TEST_F(LineRendererTest, JoinsMitreAtRightAnglesAndBevelHairpins) {
    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    auto v = strip();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_NEAR(width(v, 1), std::sqrt(2.0f), 1e-5);  // the mitre spans the diagonal
    EXPECT_NEAR(v[2].position.x, 0.5f, 1e-5);
    EXPECT_NEAR(v[2].position.y, 0.5f, 1e-5);

    line->positions = {{0, 0, 0}, {2, 0, 0}, {0, 0.1f, 0}};  // nearly doubles back
    v = strip();
    EXPECT_EQ(v.size(), 8u);
    for (auto& p : v) EXPECT_LT(std::fabs(p.position.x), 3);

    line->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    line->loop = true;
    v = strip();
    ASSERT_EQ(v.size(), 10u);  // closed: the first point again at the end
    EXPECT_EQ(v[0].position, v[8].position);
}

TEST_F(LineRendererTest, GradientTintAndLocalSpace) {
    line->positions = {{0, 0, 0}, {2, 0, 0}};
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 0};
    line->materialColor = {1, 1, 1, 0.5f};
    auto v = strip();
    EXPECT_EQ(v[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(v[3].color, Color(0, 0, 1, 0));
    line->setColorGradient(Gradient::twoColor({0, 1, 0, 1}, {0, 1, 0, 1}));
    EXPECT_EQ(line->colorAt(0.5f), Color(0, 1, 0, 0.5f));

    line->useWorldSpace = false;
    line->transform().setPosition({5, 5, 0});
    v = strip();
    EXPECT_FLOAT_EQ(v[3].position.x, 7);
    EXPECT_FLOAT_EQ(v[3].position.y, 4.5f);
}

TEST_F(LineRendererTest, DegenerateLinesStayFinite) {
    line->setPositionCount(1);
    EXPECT_TRUE(strip().empty());
    line->setPositionCount(4);  // grows with zeros: every point on top of another
    auto v = strip();
    EXPECT_EQ(v.size(), 8u);
    line->setPosition(3, {1, 1, 0});
    line->setPosition(99, {5, 5, 5});  // ignored
    EXPECT_EQ(line->getPosition(99), Vec3());
    line->positions.push_back({1, 1, 0});
    line->positions.push_back({NAN, 0, 0});
    v = strip();
    for (auto& p : v) {
        EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y)) << v.size();
    }
}

// A material picture is stretched over the ribbon: its height across the line (top on the left
// side), its width along it; without one the line stays a flat fill.
TEST_F(LineRendererTest, TextureSpansTheRibbonAcrossItsWidth) {
    line->positions = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    line->startWidth = line->endWidth = 0.5f;
    RenderView view;
    view.viewport = {0, 0, 800, 600};
    view.pixelsPerUnit = 100;
    DrawList flat;
    line->draw(flat, view);
    ASSERT_FALSE(flat.items.empty());
    EXPECT_EQ(flat.items[0].texture, -1);

    auto pic = std::make_shared<Sprite>();
    pic->path = "pictures/cord.svg";
    pic->pixelWidth = 64;
    pic->pixelHeight = 16;
    line->texture = pic;
    DrawList out;
    line->draw(out, view);
    ASSERT_EQ(out.items.size(), 1u);
    ASSERT_EQ(out.items[0].texture, 0);
    EXPECT_EQ(out.textures[0].path, "pictures/cord.svg");
    EXPECT_FLOAT_EQ(out.textures[0].rasterScale, 0.5f * 100 / 16);  // sharp across the width
    float vMin = 1, vMax = 0, uMax = 0;
    for (const DrawVertex& v : out.vertices) {
        vMin = std::min(vMin, v.v);
        vMax = std::max(vMax, v.v);
        uMax = std::max(uMax, v.u);
        // The left side of a line running to +x is its upper edge (smaller window y).
        if (v.v == 0) {
            EXPECT_LT(v.y, 300);
        }
    }
    EXPECT_EQ(vMin, 0);
    EXPECT_EQ(vMax, 1);
    EXPECT_FLOAT_EQ(uMax, 1);
}

TEST_F(LineRendererTest, RoundCapsAndJoinsReachOneHalfWidthAndGrowFinerWhenZoomedIn) {
    line->positions = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};  // a right-angle turn
    line->startWidth = line->endWidth = 0.4f;
    std::vector<LineVertex> none;
    line->buildRoundTriangles(none, 100);
    EXPECT_TRUE(none.empty());  // square ends and mitres unless asked for

    line->numCapVertices = 2;
    line->numCornerVertices = 2;
    auto round = [&](float ppu) {
        std::vector<LineVertex> t;
        line->buildRoundTriangles(t, ppu);
        return t;
    };
    auto near = round(10), far = round(400);
    ASSERT_EQ(near.size() % 3, 0u);
    EXPECT_GE(near.size(), 3u * (2 + 2 + 2));
    EXPECT_GT(far.size(), near.size());  // more chords on a bigger screen
    // Every arc point lies one half-width from its centre: the ends and the corner.
    float reachStart = 0, reachEnd = 0;
    for (const LineVertex& v : far) {
        for (Vec3 c : {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 2, 0}}) {
            float d = Vec3::distance(v.position, c);
            EXPECT_TRUE(d < 1e-4f || d > 0.19f) << d;
        }
        if (v.position.x < 0) reachStart = std::max(reachStart, -v.position.x);
        if (v.position.y > 2) reachEnd = std::max(reachEnd, v.position.y - 2);
    }
    EXPECT_NEAR(reachStart, 0.2f, 1e-3);  // the start cap bulges backwards
    EXPECT_NEAR(reachEnd, 0.2f, 1e-3);
    // The corner's wedge fills the outside of the turn (below-right of the corner), not the inside.
    bool outside = false;
    for (const LineVertex& v : far)
        if (v.position.x > 2.1f && v.position.y < -0.1f) outside = true;
    EXPECT_TRUE(outside);

    // A closed loop has no ends to cap.
    line->loop = true;
    line->numCornerVertices = 0;
    line->positions = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    EXPECT_TRUE(round(100).empty());
}

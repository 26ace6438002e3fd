#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {

struct RenderTest : ::testing::Test {
    Camera* cam = nullptr;
    void SetUp() override {
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/render");
        Screen::set(1280, 720);
        GameObject* c = Runtime::get().createObject("Main Camera");
        c->tag = "MainCamera";
        c->transform().setPosition({0, 0, -10});
        cam = c->addComponent<Camera>();
        cam->orthographicSize = 5;
    }
    void TearDown() override {
        Runtime::get().reset();
        Assets::setContentRoot("content");
        SortingLayers::setNames({"Default", "Character_Layer", "Drag_Layer"});
    }
    static std::shared_ptr<const Sprite> sprite(const char* path) {
        std::string err;
        auto s = Sprite::load(path, err);
        EXPECT_TRUE(s) << err;
        return s;
    }
    SpriteRenderer* make(const char* name, const char* pic = "box.png") {
        GameObject* g = Runtime::get().createObject(name);
        auto* r = g->addComponent<SpriteRenderer>();
        r->sprite = sprite(pic);
        return r;
    }
    // Red channel of each drawn quad, in drawing order (tests tag sprites by red).
    static std::vector<int> quadTags(const DrawList& l) {
        std::vector<int> out;
        for (size_t i = 0; i + 5 < l.vertices.size(); i += 6) out.push_back(l.vertices[i].r);
        return out;
    }
};

TEST_F(RenderTest, LayersBeatOrdersAndEqualKeysKeepAStableOrder) {
    struct Case {
        const char* layer;
        int order;
        float z;
        int tag;
    };
    // Created in this order; the tag is the expected drawing position.
    const Case cases[] = {
        {"Drag_Layer", -50, 0, 6},  // the last layer beats any order
        {"Default", 10, 0, 4},      //
        {"Default", 5, 0, 2},       // equal key: creation order
        {"Default", 5, 0, 3},       //
        {"Default", 5, 3, 1},       // same layer and order but farther: drawn first
        {"Character_Layer", -9, 0, 5}, {"NoSuchLayer", 0, 0, 0},  // unknown layer counts as Default
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = make("s");
        r->sortingLayerName = c.layer;
        r->sortingOrder = c.order;
        r->color = {static_cast<float>(c.tag) / 255.0f, 1, 1, 1};
        r->transform().setPosition({0, 0, c.z});
    }
    DrawList list;
    for (int pass = 0; pass < 2; ++pass) {  // the same answer on every build
        RenderSystem::get().build(list);
        EXPECT_EQ(quadTags(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    }
    EXPECT_EQ(list.worldItemCount, list.items.size());
}

TEST_F(RenderTest, OnlyEnabledRenderersOnActiveObjectsDraw) {
    SpriteRenderer* a = make("a");
    SpriteRenderer* b = make("b");
    a->color = {1 / 255.0f, 1, 1, 1};
    b->color = {2 / 255.0f, 1, 1, 1};
    DrawList list;
    a->setEnabled(false);
    RenderSystem::get().build(list);
    EXPECT_EQ(quadTags(list), std::vector<int>{2});
    b->gameObject().setActive(false);
    RenderSystem::get().build(list);
    EXPECT_TRUE(list.vertices.empty());
    a->setEnabled(true);
    b->gameObject().setActive(true);
    RenderSystem::get().build(list);
    EXPECT_EQ(quadTags(list), (std::vector<int>{1, 2}));
    Runtime::get().destroy(&a->gameObject());
    Runtime::get().step();
    RenderSystem::get().build(list);
    EXPECT_EQ(quadTags(list), std::vector<int>{2});
}

TEST_F(RenderTest, BoundsFollowTheWholeTransform) {
    struct Case {
        const char* what;
        Vec3 euler, scale;
        float w, h;
    };
    const float d = 1.5f / std::sqrt(2.0f);
    const Case cases[] = {
        {"plain 1 x 0.5", {0, 0, 0}, {1, 1, 1}, 1, 0.5f},
        {"turned 90 about z", {0, 0, 90}, {1, 1, 1}, 0.5f, 1},
        {"turned 45 about z", {0, 0, 45}, {1, 1, 1}, d, d},
        {"turned 60 about y is half as wide", {0, 60, 0}, {1, 1, 1}, 0.5f, 0.5f},
        {"turned 60 about x is half as high", {60, 0, 0}, {1, 1, 1}, 1, 0.25f},
        {"scaled", {0, 0, 0}, {2, 3, 1}, 2, 1.5f},
        {"mirrored by scale", {0, 0, 0}, {-2, 1, 1}, 2, 0.5f},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = make(c.what);
        r->transform().setPosition({3, -2, 0});
        r->transform().setEulerAngles(c.euler);
        r->transform().setLocalScale(c.scale);
        Bounds b = r->bounds();
        EXPECT_NEAR(b.size().x, c.w, 1e-4f) << c.what;
        EXPECT_NEAR(b.size().y, c.h, 1e-4f) << c.what;
        EXPECT_NEAR(b.center.x, 3, 1e-4f) << c.what;
        EXPECT_NEAR(b.center.y, -2, 1e-4f) << c.what;
    }
    // A parent's scale and rotation reach the child.
    GameObject* parent = Runtime::get().createObject("parent");
    parent->transform().setLocalScale({2, 2, 1});
    parent->transform().setEulerAngles({0, 0, 90});
    SpriteRenderer* child = make("child");
    child->transform().setParent(&parent->transform(), false);
    EXPECT_NEAR(child->bounds().size().x, 1, 1e-4f);
    EXPECT_NEAR(child->bounds().size().y, 2, 1e-4f);
    // Without a picture: nothing drawn, a point at the object.
    child->sprite = nullptr;
    EXPECT_EQ(child->bounds().size(), Vec3{});
}

TEST_F(RenderTest, FlipsMirrorAboutThePivot) {
    SpriteRenderer* r = make("corner", "corner.png");  // 1 x 1, pivot bottom left
    EXPECT_NEAR(r->bounds().min().x, 0, 1e-5f);
    EXPECT_NEAR(r->bounds().max().y, 1, 1e-5f);
    r->flipX = true;
    EXPECT_NEAR(r->bounds().min().x, -1, 1e-5f);
    EXPECT_NEAR(r->bounds().max().x, 0, 1e-5f);
    r->flipY = true;
    EXPECT_NEAR(r->bounds().min().y, -1, 1e-5f);

    // Drawn: the picture's left edge (u = 0) is now on the right of the window.
    r->flipY = false;
    DrawList list;
    RenderSystem::get().build(list);
    ASSERT_EQ(list.vertices.size(), 6u);
    const DrawVertex& tl = list.vertices[0];  // the picture's top-left corner
    const DrawVertex& tr = list.vertices[1];
    EXPECT_EQ(tl.u, 0);
    EXPECT_GT(tl.x, tr.x);
    EXPECT_NEAR(tl.x, 640, 1e-3f);  // the pivot is at the window centre
    EXPECT_NEAR(tr.x, 640 - 72, 1e-3f);
}

TEST_F(RenderTest, NineSliceKeepsBordersAndStretchesTheMiddle) {
    SpriteRenderer* r = make("panel", "panel.png");  // 30 px at 10 px/unit: 3 x 3, borders 1
    r->drawMode = SpriteDrawMode::Sliced;
    r->size = {5, 4};
    SpriteRenderer::Slices s = r->slices();
    const float xs[4] = {-2.5f, -1.5f, 1.5f, 2.5f}, ys[4] = {-2, -1, 1, 2};
    const float us[4] = {0, 1 / 3.0f, 2 / 3.0f, 1}, vs[4] = {1, 2 / 3.0f, 1 / 3.0f, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.x[i], xs[i], 1e-5f);
        EXPECT_NEAR(s.y[i], ys[i], 1e-5f);
        EXPECT_NEAR(s.u[i], us[i], 1e-5f);
        EXPECT_NEAR(s.v[i], vs[i], 1e-5f);
    }
    EXPECT_NEAR(r->bounds().size().x, 5, 1e-5f);

    DrawList list;
    RenderSystem::get().build(list);
    ASSERT_EQ(list.vertices.size(), 9u * 6u);
    // The bottom-left cell: 1 x 1 unit = 72 x 72 window pixels, ending at the window centre - 1.5 units.
    const DrawVertex* bl = &list.vertices[0];
    EXPECT_NEAR(bl[0].x, 640 - 2.5f * 72, 1e-3f);
    EXPECT_NEAR(bl[1].x - bl[0].x, 72, 1e-3f);
    EXPECT_NEAR(bl[5].y - bl[0].y, 72, 1e-3f);
    EXPECT_NEAR(bl[5].y, 360 + 2 * 72, 1e-3f);  // y grows downwards
    EXPECT_NEAR(bl[1].u, 1 / 3.0f, 1e-5f);

    // Smaller than its borders: they shrink in proportion and the middle column vanishes.
    r->size = {1, 4};
    s = r->slices();
    EXPECT_NEAR(s.x[1] - s.x[0], 0.5f, 1e-5f);
    EXPECT_NEAR(s.x[3] - s.x[2], 0.5f, 1e-5f);
    EXPECT_NEAR(s.x[2], s.x[1], 1e-5f);
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices.size(), 6u * 6u);

    // Simple mode ignores `size`.
    r->drawMode = SpriteDrawMode::Simple;
    EXPECT_NEAR(r->bounds().size().x, 3, 1e-5f);
}

TEST_F(RenderTest, LetterboxedViewportAndScreenWorldRoundTrip) {
    Screen::set(1000, 500);
    cam->fixedAspect = 1;
    cam->backgroundColor = {0.1f, 0.2f, 0.3f, 1};
    cam->transform().setPosition({4, 1, -10});
    SpriteRenderer* r = make("box");
    r->transform().setPosition({4, 2, 0});
    DrawList list;
    RenderSystem::get().build(list);
    EXPECT_EQ(list.width, 1000);
    EXPECT_EQ(list.height, 500);
    EXPECT_EQ(list.clearColor, cam->backgroundColor);
    EXPECT_FLOAT_EQ(list.viewport.x, 250);
    EXPECT_FLOAT_EQ(list.viewport.w, 500);
    EXPECT_FLOAT_EQ(list.viewport.h, 500);
    // 500 px for 10 units: the sprite one unit above the camera sits 50 px above the centre.
    ASSERT_EQ(list.vertices.size(), 6u);
    float cx = (list.vertices[0].x + list.vertices[1].x) * 0.5f;
    float cy = (list.vertices[0].y + list.vertices[5].y) * 0.5f;
    EXPECT_NEAR(cx, 500, 1e-3f);
    EXPECT_NEAR(cy, 200, 1e-3f);
    // The same point through the camera (screen origin bottom left).
    Vec3 s = cam->worldToScreenPoint({4, 2, 0});
    EXPECT_NEAR(s.x, cx, 1e-3f);
    EXPECT_NEAR(s.y, 500 - cy, 1e-3f);
    for (Vec3 p : {Vec3{250, 0, 0}, Vec3{600, 123, 0}, Vec3{749, 499, 0}}) {
        Vec3 back = cam->worldToScreenPoint(cam->screenToWorldPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    // Bars above and below instead when the screen is tall.
    Screen::set(400, 800);
    RenderSystem::get().build(list);
    EXPECT_FLOAT_EQ(list.viewport.y, 200);
    EXPECT_FLOAT_EQ(list.viewport.h, 400);
}

TEST_F(RenderTest, OffscreenSpritesAreCulledAndRasterScaleFollowsTheScreen) {
    SpriteRenderer* near = make("near");
    near->transform().setLocalScale({2, 2, 1});
    SpriteRenderer* far = make("far", "wide.png");
    far->transform().setPosition({100, 0, 0});
    DrawList list;
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices.size(), 6u);
    ASSERT_EQ(list.textures.size(), 1u);
    EXPECT_EQ(list.textures[0].path, "box.png");
    // 72 window px per unit, 100 picture px per unit, doubled by the scale.
    EXPECT_NEAR(list.textures[0].rasterScale, 1.44f, 1e-4f);
    // The view spans +-8.89 units across: a 2-unit sprite centred at 9.5 straddles the edge
    // and is kept; at 9.95 it lies just outside.
    far->transform().setPosition({9.5f, 0, 0});
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices.size(), 12u);
    far->transform().setPosition({9.95f, 0, 0});
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices.size(), 6u);
}

TEST_F(RenderTest, OverlaysDrawLastAndLastOneFrame) {
    make("box");
    GameObject* fader = Runtime::get().createObject("fader");
    Component* owner = fader->addComponent<Behaviour>();
    int passes = 0;
    RenderSystem::get().addGuiPass(owner, [&] {
        ++passes;
        RenderSystem::get().drawOverlay(Color{3 / 255.0f, 0, 0, 0.5f}, -1000);  // lower depth: on top
    });
    RenderSystem::get().drawOverlay(Color{2 / 255.0f, 0, 0, 1}, 0);
    DrawList list;
    RenderSystem::get().build(list);
    EXPECT_EQ(passes, 1);
    ASSERT_EQ(list.vertices.size(), 18u);
    EXPECT_EQ(list.worldItemCount, 1u);
    EXPECT_EQ(list.vertices[6].r, 2);
    EXPECT_EQ(list.vertices[12].r, 3);
    EXPECT_EQ(list.vertices[12].x, 0);
    EXPECT_EQ(list.vertices[13].x, 1280);
    EXPECT_EQ(list.vertices[14].y, 720);
    // Building again in the same frame draws the same; after a step only the pass draws.
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices.size(), 18u);
    Runtime::get().step();
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices.size(), 12u);
    // A pass whose owner is disabled does not run.
    owner->setEnabled(false);
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices.size(), 6u);
}

// Another kind of renderer takes part in the same sort through the Renderer base.
class MarkerRenderer final : public Renderer {
    ZEN_COMPONENT(MarkerRenderer, Renderer)
  public:
    int tag = 0;
    void draw(DrawList& out, const RenderView& view) const override {
        Vec2 p = view.toWindow(transform().position());
        Vec2 c[4] = {p, p + Vec2{1, 0}, p + Vec2{1, 1}, p + Vec2{0, 1}};
        out.quad(-1, c, {0, 0, 1, 1}, Color{static_cast<float>(tag) / 255.0f, 0, 0, 1});
    }
};
ZEN_DEFINE_CLASS(MarkerRenderer) {}

TEST_F(RenderTest, OtherRenderersSortAmongSprites) {
    SpriteRenderer* back = make("back");
    back->sortingOrder = -1;
    back->color = {1 / 255.0f, 1, 1, 1};
    SpriteRenderer* front = make("front");
    front->sortingOrder = 1;
    front->color = {3 / 255.0f, 1, 1, 1};
    auto* marker = Runtime::get().createObject("marker")->addComponent<MarkerRenderer>();
    marker->tag = 2;
    DrawList list;
    RenderSystem::get().build(list);
    EXPECT_EQ(quadTags(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.items.size(), 3u);  // texture, flat, texture
    marker->sortingLayerName = "Drag_Layer";
    RenderSystem::get().build(list);
    EXPECT_EQ(quadTags(list), (std::vector<int>{1, 3, 2}));
}

TEST_F(RenderTest, LinesAndParticlesSortAmongSprites) {
    SpriteRenderer* back = make("back");
    back->sortingOrder = 0;
    SpriteRenderer* front = make("front");
    front->sortingOrder = 20;
    auto* line = Runtime::get().createObject("line")->addComponent<LineRenderer>();
    line->positions = {{-1, 0, 0}, {1, 0, 0}};
    line->startWidth = line->endWidth = 0.2f;
    line->sortingOrder = 10;
    GameObject* fx = Runtime::get().createObject("fx");
    auto* ps = fx->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSpeed = 0;
    ps->sortingOrder = 15;
    ps->emit(3);
    ASSERT_EQ(ps->particleCount(), 3);
    DrawList list;
    RenderSystem::get().build(list);
    // back sprite, line (flat), particles (flat), front sprite
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[0].texture, 0);
    EXPECT_EQ(list.items[1].texture, -1);
    EXPECT_EQ(list.items[1].count, 6u + 3u * 6u);
    EXPECT_EQ(list.items[2].texture, 0);
    // The line is 2 units long: 144 window pixels.
    float lo = 1e9f, hi = -1e9f;
    for (uint32_t i = list.items[1].first; i < list.items[1].first + 6; ++i)
        lo = std::min(lo, list.vertices[i].x), hi = std::max(hi, list.vertices[i].x);
    EXPECT_NEAR(hi - lo, 144, 1e-2f);
    EXPECT_TRUE(LineRenderer::staticClass().findField("sortingOrder"));
    EXPECT_TRUE(ParticleSystem::staticClass().findField("sortingLayerName"));
}

TEST_F(RenderTest, SortingFieldsAreSceneDataOfEveryRenderer) {
    const ClassInfo* ci = ClassInfo::find("SpriteRenderer");
    ASSERT_TRUE(ci);
    for (const char* f :
         {"sprite", "color", "flipX", "flipY", "sortingLayerName", "sortingOrder", "drawMode", "size"})
        EXPECT_TRUE(ci->findField(f)) << f;
    EXPECT_TRUE(ci->isA(Renderer::staticClass()));
}

}  // namespace

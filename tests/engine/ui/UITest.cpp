/*
 * Builds small UI trees in the global runtime and checks them from outside: rectangles in pixels,
 * the triangles and texts put into a draw list, and what presses do to buttons. The base setup
 * pairs a 1600 x 1200 screen with an 800 x 600 canvas, so one canvas unit is two pixels in most of
 * the numbers. The button setup adds an event system, a probe that looks at the UI during its own
 * update, and one button at the centre. Input takes effect through a following step, and teardown
 * resets the runtime, which ends the life of the objects behind the stored pointers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

using namespace zen;

namespace {

// Records what a game behaviour sees of the UI during its update.
class UIProbe : public Behaviour {
    ZEN_COMPONENT(UIProbe, Behaviour)
  public:
    // Gets one entry for each touch that begins, in the order of the touches, in step with the
    // list below.
    std::vector<bool> overOnBegan;
    std::vector<bool> selectedOnBegan;
    std::vector<int> got;
    // Looks only in the frame where a touch begins, so a tap adds a single entry to both lists.
    // The values show what the event system already knew when behaviours were updated in that same
    // frame; without an event system both are false.
    void update() override {
        Input& in = Runtime::get().input();
        if (in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Began) {
            EventSystem* es = EventSystem::current();
            overOnBegan.push_back(es && es->isPointerOverGameObject());
            selectedOnBegan.push_back(es && es->currentSelectedGameObject());
        }
    }
    void Take(int v) { got.push_back(v); }
};
ZEN_DEFINE_CLASS(UIProbe) {
    // Bindings in scene data find the method by this string. A name that is not registered is
    // refused when the binding is read.
    b.method("Take", &UIProbe::Take);
}

// Reads scene data the way a loader does, resolving paths at once.
struct TestReader : FieldReader {
    std::vector<std::string> errors;
    void error(const std::string& m) override { errors.push_back(m); }
    // Looks the object up during the call, so whatever a binding names must exist before the read.
    // The callback decides whether the object fits, and its refusal becomes an error entry instead
    // of stopping the read.
    void resolve(const std::string& path, std::function<bool(GameObject*)> set,
                 const std::string& wanted) override {
        if (!set(GameObject::find(path))) errors.push_back("cannot use " + path + " as " + wanted);
    }
};

struct UITest : ::testing::Test {
    Canvas* canvas = nullptr;
    void SetUp() override {
        // The content root is global state, which is why teardown puts the usual one back.
        Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/render");
        Screen::set(1600, 1200);
        GameObject* c = Runtime::get().createObject("Canvas");
        canvas = c->addComponent<Canvas>();
        canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {800, 600};
    }
    void TearDown() override {
        // Destroys every object the test made, including the canvas, so the member pointer must
        // not be used afterwards.
        Runtime::get().reset();
        Assets::setContentRoot("content");
    }
    // Makes an object with a graphic and places its rectangle. The anchors are fractions of the
    // parent's rectangle, the size is added to the span between them, and the position moves the
    // pivot. Anchors 0 to 1 with size -20 in an 800-unit parent give a width of 780.
    template <class T = UIImage>
    T* element(const char* name, Transform* parent, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size,
               Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* g = Runtime::get().createObject(name, parent);
        T* t = g->addComponent<T>();
        UIRect* r = g->getComponent<UIRect>();
        EXPECT_TRUE(r) << "a graphic brings its rect";
        // The expectation above has already failed the test if the rect is missing; adding one
        // keeps the lines below from following a null pointer.
        if (!r) r = g->addComponent<UIRect>();
        r->anchorMin = amin;
        r->anchorMax = amax;
        r->anchoredPosition = pos;
        r->sizeDelta = size;
        r->pivot = pivot;
        return t;
    }
    // The x and y are the lower left corner in pixels with y growing upwards, so a rect at the top
    // of the screen has a large y.
    static void expectRect(Rect r, Rect want, const char* what) {
        EXPECT_NEAR(r.x, want.x, 1e-3f) << what;
        EXPECT_NEAR(r.y, want.y, 1e-3f) << what;
        EXPECT_NEAR(r.w, want.w, 1e-3f) << what;
        EXPECT_NEAR(r.h, want.h, 1e-3f) << what;
    }
    // Takes three frames: press, move and release, each seen by its own step. Passing the same
    // point twice gives a plain tap with one held frame in between, and finger 0 is free again at
    // the end.
    static void tap(Vec2 down, Vec2 up) {
        Runtime::get().input().fingerDown(0, down);
        Runtime::get().step();
        Runtime::get().input().fingerMove(0, up);
        Runtime::get().step();
        Runtime::get().input().fingerUp(0, up);
        Runtime::get().step();
    }
};

// A screen of 1000 x 600 is 1000 / 800 = 1.25 times the reference width and 600 / 600 = 1 times
// its height. Match 0 takes the width, match 1 the height, and 0.5 their geometric mean,
// sqrt(1.25) = 1.118.
TEST_F(UITest, CanvasScalesWithTheScreen) {
    struct Case {
        int w, h;
        float match, scale;
    };
    const Case cases[] = {
        {1600, 1200, 0, 2},
        {800, 600, 1, 1},
        {1000, 600, 0, 1.25f},
        {1000, 600, 1, 1},
        {1000, 600, 0.5f, std::sqrt(1.25f)},
    };
    for (const Case& c : cases) {
        Screen::set(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->effectiveScale(), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
    // In this mode the screen size and the match value, both still set from the last case, no
    // longer matter.
    canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
    canvas->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->effectiveScale(), 1.5f);
}

TEST_F(UITest, RectsFollowAnchorsPivotsAndParents) {
    Transform* root = &canvas->transform();  // 800 x 600 canvas units at scale 2
    UIImage* stretched = element("panel", root, {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    // Size -20 around the centre takes 10 units off each side, which is 20 px: x starts at 20 and
    // the width is 1600 - 40 = 1560.
    expectRect(stretched->getComponent<UIRect>()->screenRect(), {20, 20, 1560, 1160},
               "stretched, 10 units in");
    UIImage* corner = element("corner", root, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    // The pivot is the rectangle's own top right corner, 10 units in from the screen's. From there
    // 200 x 100 px reach back to x = 1380 and y = 1080.
    expectRect(corner->getComponent<UIRect>()->screenRect(), {1600 - 20 - 200, 1200 - 20 - 100, 200, 100},
               "top right corner");
    // Inside the stretched panel (790 x 590 units), anchored to its bottom centre.
    UIImage* child =
        element("child", &stretched->transform(), {0.5f, 0}, {0.5f, 0}, {0, 30}, {40, 20}, {0.5f, 0});
    // The panel's lower edge is at 20 px, and 30 units add 60, so the child stands at y = 80. Its
    // pivot is centred, so 80 px of width start at 800 - 40 = 760.
    expectRect(child->getComponent<UIRect>()->screenRect(), {800 - 40, 20 + 60, 80, 40},
               "child of the panel");
    // The transform's scale works about the pivot.
    child->transform().setLocalScale({2, 2, 1});
    // The pivot point (800, 80) stays put: the width grows to both sides, moving x from 760 to
    // 720, while the height grows upwards only and y is unchanged.
    expectRect(child->getComponent<UIRect>()->screenRect(), {800 - 80, 20 + 60, 160, 80},
               "scaled about its pivot");
    // Half-stretched horizontally: follows the screen width.
    Screen::set(2000, 1200);  // 1000 x 600 units at scale 2 (matching width: 2000/800 = 2.5)
    canvas->matchWidthOrHeight = 1;
    UIImage* bar = element("bar", root, {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {0, 10});
    // The anchors span half of the 1000 units, from 250 to 750, which is 500 to 1500 px. No width
    // is added, and the 10-unit height lies evenly around y = 600.
    expectRect(bar->getComponent<UIRect>()->screenRect(), {500, 590, 1000, 20}, "half-stretched bar");
    // Outside a canvas nothing is laid out.
    GameObject* loose = Runtime::get().createObject("loose");
    // The object has neither a rect nor a canvas above it, so the layout is reported as not valid
    // and its other values mean nothing.
    EXPECT_FALSE(UIRect::layoutOf(*loose).valid);
}

// Filling from origin 1 with 0.25 keeps the last quarter: x runs from -100 + 0.75 x 200 = 50 to
// 100, and u from 0.75 to 1. Comparing both ranges shows that the texture is cut together with the
// shape.
TEST_F(UITest, HorizontalAndVerticalFillsCutThePicture) {
    UIImage* img = element("bar", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20});
    img->type = UIImageType::Filled;
    struct Case {
        UIFillMethod method;
        int origin;
        float amount;
        float x0, x1, y0, y1;  // filled part, as fractions of the rect
    };
    const Case cases[] = {
        {UIFillMethod::Horizontal, 0, 0.5f, 0, 0.5f, 0, 1},
        {UIFillMethod::Horizontal, 1, 0.25f, 0.75f, 1, 0, 1},
        {UIFillMethod::Vertical, 0, 0.3f, 0, 1, 0, 0.3f},
        {UIFillMethod::Vertical, 1, 0.3f, 0, 1, 0.7f, 1},
        {UIFillMethod::Horizontal, 0, 1.7f, 0, 1, 0, 1},  // clamped
    };
    Rect r{-100, -10, 200, 20};
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillAmount = c.amount;
        // Starts empty for each case, so the six vertices are the two triangles of this fill
        // alone.
        std::vector<UIImage::FillVertex> v;
        img->fillTriangles(r, v);
        ASSERT_EQ(v.size(), 6u);
        // Smallest and largest x, y and u over the vertices. The start values lie far outside the
        // rectangle, so the first vertex replaces them all.
        float lo = 1e9f, hi = -1e9f, blo = 1e9f, bhi = -1e9f, ulo = 1e9f, uhi = -1e9f;
        for (auto& p : v) {
            lo = std::min(lo, p.x), hi = std::max(hi, p.x), blo = std::min(blo, p.y),
            bhi = std::max(bhi, p.y);
            ulo = std::min(ulo, p.u), uhi = std::max(uhi, p.u);
        }
        EXPECT_NEAR(lo, r.x + c.x0 * r.w, 1e-3f);
        EXPECT_NEAR(hi, r.x + c.x1 * r.w, 1e-3f);
        EXPECT_NEAR(blo, r.y + c.y0 * r.h, 1e-3f);
        EXPECT_NEAR(bhi, r.y + c.y1 * r.h, 1e-3f);
        EXPECT_NEAR(ulo, c.x0, 1e-5f);  // the picture is cut, not squeezed
        EXPECT_NEAR(uhi, c.x1, 1e-5f);
    }
    // An empty fill gives no triangles at all rather than triangles without area.
    img->fillAmount = 0;
    std::vector<UIImage::FillVertex> none;
    img->fillTriangles(r, none);
    EXPECT_TRUE(none.empty());

    // Horizontal 0.5 on screen: the left half of the rectangle, in window pixels.
    img->fillMethod = UIFillMethod::Horizontal;
    img->fillOrigin = 0;
    img->fillAmount = 0.5f;
    DrawList list;
    RenderSystem::get().build(list);
    // The bar is the only graphic on the canvas, so the whole list is its two triangles.
    ASSERT_EQ(list.vertices.size(), 6u);
    float minX = 1e9f, maxX = -1e9f;
    for (auto& v : list.vertices) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    // The 200 units are 400 px centred on 800, from 600 to 1000; half of that, filled from the
    // left, stops at 800.
    EXPECT_NEAR(minX, 800 - 200, 1e-3f);
    EXPECT_NEAR(maxX, 800, 1e-3f);
}

TEST_F(UITest, RadialFillSweepsTheRightShare) {
    UIImage* img = element("dial", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    img->type = UIImageType::Filled;
    img->fillMethod = UIFillMethod::Radial360;
    Rect r{-100, -50, 200, 100};
    // Adds up the triangle areas, each half of a cross product. The absolute value makes the
    // winding irrelevant, and testing i + 2 keeps an empty list from being read.
    auto area = [](const std::vector<UIImage::FillVertex>& v) {
        float a = 0;
        for (size_t i = 0; i + 2 < v.size(); i += 3)
            a += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                           (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                 2;
        return a;
    };
    // The sweep angle is fillAmount of a full turn, measured in the unit square: every eighth is
    // a centre-to-corner triangle of equal area, and the last edge lies at the swept angle.
    const float starts[4] = {-90, 0, 90, 180};
    for (int origin = 0; origin < 4; ++origin)
        for (bool cw : {true, false}) {
            img->fillOrigin = origin;
            img->fillClockwise = cw;
            // Only multiples of an eighth are used, because area follows the amount at just those
            // points. A sweep of 0.1 from the middle of a side covers tan(36°) / 8 = 0.091 of the
            // square.
            for (float f : {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.875f}) {
                img->fillAmount = f;
                std::vector<UIImage::FillVertex> v;
                img->fillTriangles(r, v);
                // A quarter of the 200 x 100 rectangle, for example, must come out as 5000,
                // whatever the origin and direction.
                EXPECT_NEAR(area(v), f * r.w * r.h, 0.1f)
                    << "origin " << origin << " cw " << cw << " f " << f;
            }
            for (float f : {0.1f, 0.3f, 0.55f, 0.9f}) {
                img->fillAmount = f;
                std::vector<UIImage::FillVertex> v;
                img->fillTriangles(r, v);
                ASSERT_FALSE(v.empty());
                // This relies on the order of the output: the last vertex must lie on the edge
                // where the sweep ends.
                const auto& end = v.back();
                // The rectangle is twice as wide as high, which bends angles. Dividing by half its
                // width and height brings the point back to the square in which the sweep is
                // measured.
                float got = std::atan2(end.y / (r.h / 2), end.x / (r.w / 2)) * kRad2Deg;
                float want = starts[origin] + (cw ? -1 : 1) * f * 360;
                // Brings the difference into -180 to 180 so that whole turns do not count: -54
                // against a wanted -414 gives 360, then 1260 mod 360 = 180, and finally 0. Adding
                // 720 keeps the operand positive, since fmod keeps the sign of a negative one.
                float diff = std::fmod(got - want + 720 + 180, 360.0f) - 180;
                EXPECT_NEAR(diff, 0, 1e-2f) << "origin " << origin << " cw " << cw << " f " << f;
            }
        }
    struct Case {
        int origin;
        bool cw;
        float f;
        // A false flag forbids the fill to cross the centre on that side. A true one only allows
        // it; nothing checks that the side is reached.
        bool right, left, top, bottom;  // which sides of the centre the fill may reach
    };
    const Case cases[] = {
        {2, true, 0.25f, true, false, true, false},  // from the top, clockwise: the top-right quarter
        {0, true, 0.5f, false, true, true, true},    // from the bottom, clockwise: the left half
        {0, false, 0.5f, true, false, true, true},   // counter-clockwise: the right half
        {3, true, 0.5f, true, true, true, false},    // from the left, clockwise: the top half
    };
    for (const Case& c : cases) {
        img->fillOrigin = c.origin;
        img->fillClockwise = c.cw;
        img->fillAmount = c.f;
        std::vector<UIImage::FillVertex> v;
        img->fillTriangles(r, v);
        for (auto& p : v) {
            if (!c.right) {
                EXPECT_LE(p.x, 1e-3f);
            }
            if (!c.left) {
                EXPECT_GE(p.x, -1e-3f);
            }
            if (!c.top) {
                EXPECT_LE(p.y, 1e-3f);
            }
            if (!c.bottom) {
                EXPECT_GE(p.y, -1e-3f);
            }
            // Texture coordinates must follow position in the whole rectangle, not in the filled
            // part. As v runs downwards, the top right corner (100, 50) has u = 1 and v = 0.
            EXPECT_NEAR(p.u, (p.x - r.x) / r.w, 1e-4f);
            EXPECT_NEAR(p.v, 1 - (p.y - r.y) / r.h, 1e-4f);
        }
    }
}

struct ButtonTest : UITest {
    UIButton* button = nullptr;
    UIImage* image = nullptr;
    UIProbe* probe = nullptr;
    // Raised by the listener below. Tests set it back to zero themselves when they need to count a
    // single action.
    int clicks = 0;
    void onClicked() { ++clicks; }
    void SetUp() override {
        // Has to come first, since the button is placed under the canvas made there.
        UITest::SetUp();
        Runtime::get().createObject("EventSystem")->addComponent<EventSystem>();
        probe = Runtime::get().createObject("probe")->addComponent<UIProbe>();
        // 200 x 100 screen pixels centred at (800, 600).
        image = element("Button", &canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
        // The half green gives the colour tests a channel that is not at its limit, so a tint can
        // be told from clamping.
        image->color = {1, 0.5f, 1, 1};
        button = image->gameObject().addComponent<UIButton>();
        // The listener points at this fixture. That holds because teardown destroys the button
        // while the fixture still exists.
        button->onClick.add(this, &ButtonTest::onClicked);
    }
    void TearDown() override {
        // Dropped before the base class resets the runtime and the button goes with it.
        button = nullptr;
        UITest::TearDown();
    }
};

// A click needs both ends on the button, which covers 700 to 900 by 550 to 650 px. The last case
// presses its lower left corner and lets go at its upper right one, so the limits belong to the
// button on all four sides.
TEST_F(ButtonTest, ClickIsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", {800, 600}, {850, 620}, 1},
        {"press on it, release off it", {800, 600}, {100, 100}, 0},
        {"press off it, release on it", {100, 100}, {800, 600}, 0},
        {"edge pixels count", {700, 550}, {900, 650}, 1},
    };
    for (const Case& c : cases) {
        clicks = 0;
        tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // The pressed state has to clear even when the release happens elsewhere, or the button
        // would keep its pressed look.
        EXPECT_FALSE(button->isPressed()) << c.what;
    }
    // A pointer (mouse) press works the same way.
    clicks = 0;
    Runtime::get().input().pointerDown({800, 600});
    Runtime::get().step();
    // Checked between press and release: the state is set by the step that sees the press, and the
    // click comes only with the release.
    EXPECT_TRUE(button->isPressed());
    Runtime::get().input().pointerUp({800, 600});
    Runtime::get().step();
    EXPECT_EQ(clicks, 1);
    // A canceled touch clicks nothing.
    clicks = 0;
    Runtime::get().input().fingerDown(0, {800, 600});
    Runtime::get().step();
    // Ends the touch while it is still over the button, so only the cancel can be what prevents
    // the click.
    Runtime::get().input().fingerCancel(0);
    Runtime::get().step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NothingClicksWhenNotInteractableDisabledOrCovered) {
    button->interactable = false;
    tap({800, 600}, {800, 600});
    // A click made from code obeys the same conditions as a touch, and tells the caller by
    // returning false.
    EXPECT_FALSE(EventSystem::click(button));
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    button->setEnabled(false);
    tap({800, 600}, {800, 600});
    EXPECT_FALSE(EventSystem::click(button));
    EXPECT_EQ(clicks, 0);
    button->setEnabled(true);
    // A graphic drawn over the button takes the press.
    UIImage* cover = element("cover", &canvas->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The cover was added later to the same canvas, so it lies on top and fills the screen. It has
    // no button and none above it, so the press ends there.
    tap({800, 600}, {800, 600});
    EXPECT_EQ(clicks, 0);
    cover->raycastTarget = false;  // ... unless it lets the pointer through
    tap({800, 600}, {800, 600});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(EventSystem::click(button));
    // The click from code runs the listeners at once, without a step.
    EXPECT_EQ(clicks, 2);
    // A button above the pressed graphic in the hierarchy takes its press.
    UIImage* label = element("label", &image->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 10});
    (void)label;
    // The label is a child of the button's image and lies on top of it. It receives the press, and
    // the search for a button goes up the hierarchy from there.
    tap({800, 600}, {800, 600});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, PressedAndDisabledLooksTintTheGraphic) {
    // Builds a new draw list at each call and reads the colour of its first vertex, so it shows
    // what would be drawn now. Six vertices mean that the button's image is the only graphic.
    auto drawnColor = [&] {
        DrawList list;
        RenderSystem::get().build(list);
        EXPECT_EQ(list.vertices.size(), 6u);
        return list.vertices.empty() ? std::array<int, 4>{}
                                     : std::array<int, 4>{list.vertices[0].r, list.vertices[0].g,
                                                          list.vertices[0].b, list.vertices[0].a};
    };
    // Half green is 0.5 x 255 = 127.5, drawn as 128.
    EXPECT_EQ(drawnColor(), (std::array<int, 4>{255, 128, 255, 255}));
    Runtime::get().input().fingerDown(0, {800, 600});
    Runtime::get().step();
    // The tint multiplies the drawn colour: 255 x 0.78 = 198.9 gives 199 and 127.5 x 0.78 = 99.45
    // gives 99.
    EXPECT_EQ(drawnColor(), (std::array<int, 4>{199, 99, 199, 255}));  // 0.78 of the colour
    EXPECT_EQ(image->color, (Color{1, 0.5f, 1, 1}));                   // the colour itself stays
    Runtime::get().input().fingerUp(0, {800, 600});
    Runtime::get().step();
    EXPECT_EQ(drawnColor(), (std::array<int, 4>{255, 128, 255, 255}));
    button->interactable = false;
    // No step lies between the change and this draw, so the look is chosen when the list is built.
    // It has the same darker colour as a press, but half the alpha.
    EXPECT_EQ(drawnColor(), (std::array<int, 4>{199, 99, 199, 128}));
}

TEST_F(ButtonTest, OverUIAndSelectionAreSeenByTheSameFramesUpdate) {
    tap({800, 600}, {800, 600});
    tap({100, 100}, {100, 100});
    // The first touch began on the button and the second on empty screen. The probe reads this in
    // its update, so the event system must have handled the press earlier in the same frame.
    EXPECT_EQ(probe->overOnBegan, (std::vector<bool>{true, false}));
    EXPECT_EQ(probe->selectedOnBegan, (std::vector<bool>{true, false}));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);  // cleared on release

    // A plain picture counts as UI too; one that lets the pointer through does not.
    UIImage* panel = element("panel", &canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
    // The panel covers 200 x 200 px from the lower left corner, so the point that was empty before
    // is now over UI.
    tap({100, 100}, {100, 100});
    panel->raycastTarget = false;
    tap({100, 100}, {100, 100});
    // Turned on again so that the last false in the list can only come from the inactive canvas.
    panel->raycastTarget = true;
    canvas->gameObject().setActive(false);  // an inactive canvas catches nothing
    tap({100, 100}, {100, 100});
    EXPECT_EQ(probe->overOnBegan, (std::vector<bool>{true, false, true, false, false}));
    // Not interactable: still over UI, but nothing selected.
    canvas->gameObject().setActive(true);
    button->interactable = false;
    tap({800, 600}, {800, 600});
    // The two answers are separate: the graphic is still hit, but a button that cannot be used is
    // not selected.
    EXPECT_TRUE(probe->overOnBegan.back());
    EXPECT_FALSE(probe->selectedOnBegan.back());
}

TEST_F(ButtonTest, WithoutAnEventSystemNothingIsOverUI) {
    Runtime::get().destroy(&EventSystem::current()->gameObject());
    // Destruction takes effect in a step, so only after it is there no current event system.
    Runtime::get().step();
    EXPECT_EQ(EventSystem::current(), nullptr);
    // The button is still drawn at this point, but without an event system nobody passes the press
    // on to it.
    tap({800, 600}, {800, 600});
    EXPECT_EQ(probe->overOnBegan, std::vector<bool>{false});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SceneBoundCallsRunBeforeCodeListeners) {
    // Goes through the class's field table, as scene data does, instead of calling the event's own
    // methods.
    const FieldInfo* f = UIButton::staticClass().findField("onClick");
    ASSERT_TRUE(f);
    std::vector<std::string> order;
    // Added before the bindings are read, yet it must run after them. It logs how many values the
    // probe has by then, and 2 means that both bound calls came first.
    button->onClick.add(Event<>::Key{&order, {}},
                        [&] { order.push_back("code " + std::to_string(probe->got.size())); });
    TestReader reader;
    ASSERT_TRUE(f->read(
        *button, json::parse(R"([{"target": "probe", "component": "UIProbe", "method": "Take", "arg": 7},
                                        {"target": "probe", "component": "UIProbe", "method": "Take", "arg": 8}])"),
        reader));
    EXPECT_TRUE(reader.errors.empty());
    tap({800, 600}, {800, 600});
    // The bound calls run in the order of the array, each with its own argument.
    EXPECT_EQ(probe->got, (std::vector<int>{7, 8}));
    EXPECT_EQ(order, std::vector<std::string>{"code 2"});

    // Written back out the same way.
    struct Paths : FieldWriter {
        // Turns an object back into the path that the reader would look up, so what is written can
        // be read again.
        std::string pathOf(const GameObject* g) override { return g->path(); }
    } w;
    // Only the two bindings from the data are checked in the output, at the same positions they
    // were read from.
    json out = f->write(*button, w);
    EXPECT_EQ(out[0]["target"], "probe");
    EXPECT_EQ(out[1]["arg"], 8);

    // Bad bindings are refused with a message.
    const char* bad[] = {
        R"([{"target": "probe", "component": "NoSuchClass", "method": "Take", "arg": 1}])",
        R"([{"target": "probe", "component": "UIProbe", "method": "Nope"}])",
        R"([{"target": "probe", "component": "UIProbe", "method": "Take", "arg": "seven"}])",
        R"([{"target": "Canvas", "component": "UIProbe", "method": "Take", "arg": 1}])",
        R"([{"component": "UIProbe", "method": "Take"}])",
    };
    // In order: an unknown component class, an unregistered method, an argument of the wrong type,
    // an object that exists but lacks the component, and no target at all. A new reader for each
    // case keeps an error of one from passing for an error of the next.
    for (const char* b : bad) {
        TestReader r;
        f->read(*button, json::parse(b), r);
        EXPECT_FALSE(r.errors.empty()) << b;
    }
}

TEST_F(ButtonTest, CanvasesDrawAndCatchBySortingOrder) {
    GameObject* c2 = Runtime::get().createObject("Front");
    Canvas* front = c2->addComponent<Canvas>();
    front->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    front->referenceResolution = {800, 600};
    // Lies 20 x 20 px over the middle of the button, so at (800, 600) the sorting order alone
    // decides which of the two is hit.
    UIImage* top = element("top", &c2->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    top->color = {0, 0, 1, 1};
    UIText* text = element<UIText>("label", &canvas->transform(), {0, 1}, {0, 1}, {0, 0}, {100, 20}, {0, 1});
    text->text = "Hello";
    text->fontSize = 10;
    text->alignment = TextAnchor::MiddleCenter;
    front->sortingOrder = -1;
    EXPECT_EQ(EventSystem::graphicAt({800, 600}), image);
    DrawList list;
    RenderSystem::get().build(list);
    // Two pictures with six vertices each; the text is kept in its own list and adds none.
    ASSERT_EQ(list.vertices.size(), 12u);
    EXPECT_EQ(list.vertices[0].b, 255);  // the front canvas first: it sorts lower
    front->sortingOrder = 1;
    EXPECT_EQ(EventSystem::graphicAt({800, 600}), top);
    // Uses the same list again. A single text afterwards shows that building replaces the content
    // instead of adding to it.
    RenderSystem::get().build(list);
    EXPECT_EQ(list.vertices[6].b, 255);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].text, "Hello");
    // Font sizes follow the canvas scale: 10 units become 20 px.
    EXPECT_FLOAT_EQ(list.texts[0].size, 20);
    EXPECT_EQ(list.texts[0].align, 4);
    // Rects of texts count y from the top of the window, unlike screenRect, so a label at the top
    // edge has y = 0.
    expectRect(list.texts[0].rect, {0, 0, 200, 40}, "text in window pixels, top left");

    // A canvas inside another draws with it; disabling the inner one hides its part.
    GameObject* inner = Runtime::get().createObject("Inner", &canvas->transform());
    Canvas* innerCanvas = inner->addComponent<Canvas>();
    UIImage* deep = element("deep", &inner->transform(), {0, 0}, {0, 0}, {0, 0}, {10, 10}, {0, 0});
    // The inner canvas has the default 100 x 100 rect (200 px) centred on the screen.
    EXPECT_EQ(EventSystem::graphicAt({710, 510}), deep);
    innerCanvas->setEnabled(false);
    // The button starts at y = 550, so once the inner canvas is off nothing else lies under this
    // point.
    EXPECT_EQ(EventSystem::graphicAt({710, 510}), nullptr);
}

TEST_F(UITest, AMenuFromASceneFileDrawsAndClicks) {
    // This also destroys the canvas made during setup, so the fixture's canvas pointer must not be
    // used in this test.
    Runtime::get().reset();  // only what the file brings
    Screen::set(1600, 1200);
    SceneFile::Result r = SceneFile::load("ui_menu.json");
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems[0]);
    // Loading alone leaves the objects waiting; each root has to be activated before it draws or
    // reacts.
    for (GameObject* g : r.roots) Runtime::get().activateLoaded(g);
    UIProbe* probe = GameObject::find("Listener")->getComponent<UIProbe>();
    ASSERT_TRUE(probe);

    DrawList list;
    RenderSystem::get().build(list);
    EXPECT_EQ(list.worldItemCount, 1u);  // the background
    // The sliced button: 10 px borders of a 10 px-per-unit picture are 100 canvas units, more
    // than the 120 x 40 rect, so they shrink to meet and only the four corners remain.
    EXPECT_EQ(list.vertices.size(), 6u + 4u * 6u);
    ASSERT_EQ(list.texts.size(), 1u);
    EXPECT_EQ(list.texts[0].text, "Play");
    // The button: 240 x 80 px, 40 px above the bottom edge, centred.
    tap({800, 80}, {800, 80});
    EXPECT_EQ(probe->got, std::vector<int>{5});
    tap({800, 30}, {800, 30});  // below it
    // The list still has one entry, so the press below the button was not passed on.
    EXPECT_EQ(probe->got, std::vector<int>{5});
    tap({800, 115}, {800, 115});  // on the label, which lets the pointer through to the button
    EXPECT_EQ(probe->got, (std::vector<int>{5, 5}));
}

// A single binding whose target does not exist makes the whole document fail, even though its
// objects and component types are all known.
TEST_F(UITest, ASceneFileWithABadButtonBindingLoadsNothing) {
    json doc =
        json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "B", "components": [{"type": "UIImage"},
            {"type": "UIButton", "onClick": [{"target": "Nowhere", "component": "UIProbe", "method": "Take", "arg": 1}]}]}]}]})");
    // The document is handed over in memory.
    SceneFile::Result r = SceneFile::loadDocument("bad.json", std::make_shared<const json>(doc));
    EXPECT_FALSE(r.ok);
    ASSERT_FALSE(r.problems.empty());
    // The message has to lead to the place: the path of the object within the document and the
    // name of the field.
    EXPECT_NE(r.problems[0].find("Canvas/B"), std::string::npos) << r.problems[0];
    EXPECT_NE(r.problems[0].find("onClick"), std::string::npos) << r.problems[0];
}

}  // namespace

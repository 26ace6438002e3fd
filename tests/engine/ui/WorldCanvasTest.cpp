// World-space canvases: UI that lives in the scene, scrolls with the camera, is hit through the
// camera and stays under screen-space UI.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

using namespace zen;

namespace {
struct WorldCanvas : ::testing::Test {
    Camera* cam = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;

    void SetUp() override {
        Screen::set(1920, 1080);
        GameObject* c = GameObject::create("Cam");
        c->tag = "MainCamera";
        c->transform().setPosition({0, 0, -10});
        cam = c->addComponent<Camera>();
        cam->orthographicSize = 5;  // 108 pixels per world unit
        GameObject::create("Events")->addComponent<EventSystem>();

        // 400 x 200 canvas units at 0.01 world units each: a 4 x 2 board centred on (3, 1).
        GameObject* board = GameObject::create("Board");
        board->transform().setPosition({3, 1, 0});
        board->transform().setLocalScale({0.01f, 0.01f, 1});
        auto* canvas = board->addComponent<Canvas>();
        canvas->renderMode = CanvasRenderMode::WorldSpace;
        board->addComponent<UIRect>()->sizeDelta = {400, 200};

        // A 100 x 100 button at the board's right end (centre 150 units right of the middle).
        GameObject* b = GameObject::create("Hot", &board->transform());
        auto* r = b->addComponent<UIRect>();
        r->anchoredPosition = {150, 0};
        r->sizeDelta = {100, 100};
        b->addComponent<UIImage>();
        button = b->addComponent<UIButton>();
        button->onClick.add(Event<>::Key{this}, [this] { ++clicks; });
        Runtime::get().step();
    }
    void TearDown() override { Runtime::get().reset(); }

    Vec2 screenOf(Vec2 world) const { return cam->worldToScreenPoint({world.x, world.y, 0}).xy(); }
    void tap(Vec2 screen) {
        Runtime::get().input().fingerDown(0, screen);
        Runtime::get().step();
        Runtime::get().input().fingerUp(0, screen);
        Runtime::get().step();
    }
};
}  // namespace

TEST_F(WorldCanvas, LaysOutInTheWorldAndScrollsWithTheCamera) {
    UILayout l = UIRect::layoutOf(button->gameObject());
    ASSERT_TRUE(l.valid);
    Vec2 c = l.center(), want = screenOf({4.5f, 1});
    EXPECT_NEAR(c.x, want.x, 1e-2);
    EXPECT_NEAR(c.y, want.y, 1e-2);
    EXPECT_NEAR(l.bounds().w, 108, 1e-2);  // one world unit wide on screen
    EXPECT_NEAR(l.scale(), 1.08f, 1e-4);

    cam->transform().setPosition({2, 0, -10});
    Vec2 moved = UIRect::layoutOf(button->gameObject()).center();
    EXPECT_NEAR(moved.x, c.x - 216, 0.05);
    EXPECT_NEAR(moved.y, c.y, 1e-2);
}

TEST_F(WorldCanvas, TheHitTestGoesThroughTheCamera) {
    Vec2 at = screenOf({4.5f, 1});
    EXPECT_EQ(EventSystem::buttonAt(at), button);
    EXPECT_EQ(EventSystem::buttonAt(screenOf({3, 1})), nullptr);  // the board itself is no button
    tap(at);
    EXPECT_EQ(clicks, 1);

    // Scrolled 2 units right: the same screen point now lies left of the button.
    cam->transform().setPosition({2, 0, -10});
    tap(at);
    EXPECT_EQ(clicks, 1);
    tap(screenOf({4.5f, 1}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(WorldCanvas, ScreenSpaceUIStaysOnTopAndTurnedOrScaledBoardsHitWhereTheyAreDrawn) {
    // An overlay panel over the whole screen takes every tap before the board.
    GameObject* overlay = GameObject::create("Overlay");
    overlay->addComponent<Canvas>()->sortingOrder = -5;  // lower order, still above world UI
    GameObject* panel = GameObject::create("Panel", &overlay->transform());
    auto* pr = panel->addComponent<UIRect>();
    pr->anchorMin = {0, 0};
    pr->anchorMax = {1, 1};
    pr->sizeDelta = {0, 0};
    panel->addComponent<UIImage>();
    Vec2 at = screenOf({4.5f, 1});
    EXPECT_NE(EventSystem::graphicAt(at), button->graphic());
    std::vector<Canvas*> order = Canvas::drawingOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.front()->renderMode, CanvasRenderMode::WorldSpace);
    Runtime::get().destroyImmediate(overlay);

    // Turned a quarter about z, the button's centre goes to (3, 2.5) in the world.
    GameObject* board = GameObject::find("Board");
    board->transform().setEulerAngles({0, 0, 90});
    EXPECT_EQ(EventSystem::buttonAt(screenOf({3, 2.5f})), button);
    EXPECT_EQ(EventSystem::buttonAt(at), nullptr);
    // Scaled to nothing, it can be neither drawn nor hit.
    board->transform().setLocalScale({0, 0, 1});
    EXPECT_EQ(EventSystem::buttonAt(screenOf({3, 1})), nullptr);
}

TEST_F(WorldCanvas, WithoutACameraNothingIsLaidOut) {
    Runtime::get().destroyImmediate(&cam->gameObject());
    EXPECT_FALSE(UIRect::layoutOf(button->gameObject()).valid);
    EXPECT_EQ(EventSystem::buttonAt({960, 540}), nullptr);
}

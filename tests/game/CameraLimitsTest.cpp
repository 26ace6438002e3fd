// The camera never shows past the background, whatever the screen's shape and however often the
// window changes size; scenes laid out for 16:9 start with the same left edge on every shape.
#include <fstream>

#include "game/core/CameraController.h"
#include "tests/support/PlayScene.h"

using namespace zen;

namespace {

// The fixture's background is 40 wide around x = 0; the camera's orthographic size is 5.
constexpr float kBgLeft = -20, kBgRight = 20;

struct View {
    float left, right;
};
View view() {
    Camera* c = Camera::main();
    float x = c->transform().position().x, h = c->visibleHalfWidth();
    return {x - h, x + h};
}

struct CameraLimits : zentest::PlayScene {
    // A scene whose camera starts at the background's left end on a 16:9 screen.
    void loadAtLeftEnd() {
        nlohmann::json d = base();
        d["objects"][0]["position"] = {kBgLeft + 5.0f * 16 / 9, 0, -10};
        load(d);
        frames();
    }
    // A swipe far enough to reach a limit.
    void swipe(float dx) {
        Vec2 a{static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2};
        input().fingerDown(0, a);
        frames();
        input().fingerMove(0, a + Vec2{dx * static_cast<float>(Screen::width()), 0});
        frames();
        input().fingerUp(0, a);
        frames();
    }
    nlohmann::json base() { return zentest::playRig(); }
};

}  // namespace

TEST_F(CameraLimits, NoScreenShapeShowsPastTheBackground) {
    struct Shape {
        int w, h;
    } shapes[] = {{1024, 768}, {1280, 960}, {1920, 1080}, {2340, 1080}, {2520, 1080}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Runtime::get().reset();
        Screen::set(s.w, s.h);
        loadAtLeftEnd();
        EXPECT_NEAR(view().left, kBgLeft, 1e-3);  // the start view begins where the scene does
        EXPECT_LE(view().right, kBgRight + 1e-3);
        swipe(-4);
        EXPECT_NEAR(view().right, kBgRight, 1e-3);
        swipe(4);
        EXPECT_NEAR(view().left, kBgLeft, 1e-3);
    }
}

TEST_F(CameraLimits, ResizingTheWindowMovesTheLimits) {
    Screen::set(1280, 720);
    loadAtLeftEnd();
    swipe(-4);
    EXPECT_NEAR(view().right, kBgRight, 1e-3);
    // Wider: the view keeps inside the background, and the far end is still the limit.
    Screen::set(2520, 1080);
    frames();
    EXPECT_LE(view().right, kBgRight + 1e-3);
    EXPECT_GE(view().left, kBgLeft - 1e-3);
    swipe(-4);
    EXPECT_NEAR(view().right, kBgRight, 1e-3);
    // Narrower: the far end can still be reached.
    Screen::set(1024, 768);
    frames();
    swipe(4);
    EXPECT_NEAR(view().left, kBgLeft, 1e-3);
    swipe(-4);
    EXPECT_NEAR(view().right, kBgRight, 1e-3);
    // A resize keeps the view's left edge where it was (when that fits).
    swipe(4);
    swipe(-1.0f / 8);
    const float left = view().left;
    Screen::set(1280, 720);
    frames();
    EXPECT_NEAR(view().left, left, 1e-3);
}

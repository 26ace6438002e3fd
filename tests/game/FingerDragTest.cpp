// A finger (or the mouse) dragging a toy in the shipped Playroom, fed as SDL events through the window's
// own translation, at the paces a real screen delivers them: however many of its events arrive
// between two frames, the toy follows the finger and lands where it is let go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/SdlInputTranslator.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "tests/support/PlayScene.h"

using namespace zen;

namespace {

constexpr int kW = 1280, kH = 720;

struct FingerDrag : zentest::PlayScene {
    FingerDrag() : PlayScene(kShippedContent) {}
    SdlInputTranslator translator;
    void SetUp() override {
        PlayScene::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        translator.setSize(kW, kH, kW, kH);
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        PlayScene::TearDown();
    }
    // Queues a finger (or mouse) event at a world point, as SDL reports a touch screen's (a mouse's).
    static void push(Uint32 type, Vec3 world) {
        Vec3 s = Camera::main()->worldToScreenPoint(world);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(std::lround(s.x));
            e.motion.y = static_cast<int>(std::lround(kH - s.y));
        } else if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(s.x));
            e.button.y = static_cast<int>(std::lround(kH - s.y));
        } else {
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 77;
            e.tfinger.x = s.x / kW;
            e.tfinger.y = 1.0f - s.y / kH;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // What the window does before a frame: every queued event into the input, then the step.
    void frame() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) translator.translate(e, Runtime::get().input());
        Runtime::get().step();
    }
};

}  // namespace

TEST_F(FingerDrag, TheToyLandsOnTheShelfAtEveryPaceOfFingerOrMouse) {
    // How many of the drag's events arrive before each frame: the press, ten moves, the lift.
    struct Pace {
        const char* name;
        std::vector<int> batches;
    } paces[] = {
        {"one event per frame", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"the whole swipe between two frames", {12}},
        {"the press with the first moves", {6, 1, 1, 1, 1, 1, 1}},
        {"the last moves with the lift", {1, 1, 1, 1, 1, 7}},
        {"two frames of moves, then the lift alone", {1, 5, 5, 1}},
    };
    const Uint32 finger[] = {SDL_FINGERDOWN, SDL_FINGERMOTION, SDL_FINGERUP};
    const Uint32 mouse[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_MOUSEBUTTONUP};
    for (const Uint32* device : {finger, mouse})
        for (const Pace& pace : paces) {
            SCOPED_TRACE(std::string(device == finger ? "finger, " : "mouse, ") + pace.name);
            ScriptResult r =
                runScript(R"({"start": "Playroom", "screen": [1280, 720], "steps": [{"wait": 0.5}]})", {});
            ASSERT_EQ(r.exitCode, 0) << r.error;
            GameObject* apple = GameObject::find("Apple");
            GameObject* point = GameObject::find("Shelf/Point1");
            ASSERT_TRUE(apple && point);
            while (point->transform().childCount() > 0)
                point->transform().children()[0]->setParent(nullptr, true);
            // The camera looks at the shelf and the apple is put beside it, both in view.
            const Vec3 target = point->transform().position();
            Transform& cam = Camera::main()->transform();
            cam.setPosition({target.x, cam.position().y, cam.position().z});
            apple->transform().setParent(nullptr, true);
            const Vec3 from = target + Vec3{-2, -1.5f, 0}, lift = target + Vec3{0.2f, 0.1f, 0};
            apple->transform().setPosition(from);
            frame();

            std::vector<std::pair<Uint32, Vec3>> events{{device[0], from}};
            for (int i = 1; i <= 10; ++i) events.push_back({device[1], from + (lift - from) * (i / 10.0f)});
            events.push_back({device[2], lift});
            size_t next = 0;
            for (int n : pace.batches) {
                for (int k = 0; k < n && next < events.size(); ++k, ++next)
                    push(events[next].first, events[next].second);
                frame();
            }
            ASSERT_EQ(next, events.size());
            // It follows the hand all the way (the lift lands a little off the spot), then snaps.
            bool followed = false;
            for (int i = 0; i < 60; ++i) {
                Vec3 p = apple->transform().position();
                followed = followed || (std::abs(p.x - lift.x) < 0.02f && std::abs(p.y - lift.y) < 0.02f);
                frame();
            }
            EXPECT_TRUE(followed);
            EXPECT_EQ(apple->transform().parent(), &point->transform());
            EXPECT_EQ(translator.activeFingers(), 0);
        }
}

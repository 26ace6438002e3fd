// The Playroom as shipped: UI clear of the play spots at every screen shape, placed toys drawn in
// front of what they sit on, nothing left behind the toy box, toys that fit the shelf.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIGraphic.h"
#include "tests/support/ImageCompare.h"
#include "tests/support/PlayScene.h"

using namespace zen;

namespace {

const char* const kToys[] = {"Ball", "Teddy", "Duck",  "Apple", "Banana", "Cup",
                             "Book", "Car",   "Block", "Drum",  "Plant",  "Star"};

struct PlayroomContent : zentest::PlayScene {
    PlayroomContent() : PlayScene(kShippedContent) {}
    // The Playroom, loaded and settled, left in the runtime.
    void open(int w = 1920, int h = 1080) {
        ScriptResult r = runScript(R"({"start": "Playroom", "screen": [)" + std::to_string(w) + ", " +
                                       std::to_string(h) + R"(], "steps": [{"wait": 0.5}]})",
                                   {});
        ASSERT_EQ(r.exitCode, 0) << r.error;
    }
    static GameObject& get(const std::string& path) {
        GameObject* g = GameObject::find(path);
        EXPECT_NE(g, nullptr) << path;
        if (!g) throw std::runtime_error("no " + path);
        return *g;
    }
    static Vec2 screen(Vec3 world) { return Camera::main()->worldToScreenPoint(world).xy(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::get().step();
    }
    // Looks at x, then drags the toy by its middle to a world point and lets the drop settle.
    static void drop(const std::string& toy, Vec3 at, int settle = 60) {
        Transform& cam = Camera::main()->transform();
        cam.setPosition({at.x, cam.position().y, cam.position().z});
        GameObject& t = get(toy);
        t.transform().setParent(nullptr, true);
        t.transform().setPosition({at.x - 1, at.y + 1, 0});
        frames(1);
        Input& in = Runtime::get().input();
        in.fingerDown(0, screen(t.transform().position()));
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            in.fingerMove(0,
                          screen(t.transform().position() + (at - t.transform().position()) * (i / 10.0f)));
            frames(1);
        }
        in.fingerMove(0, screen(at));
        frames(1);
        in.fingerUp(0, screen(at));
        frames(settle);
    }
    static int order(const std::string& path) {
        return get(path).getComponent<SpriteRenderer>()->sortingOrder;
    }
};

}  // namespace

// No picture button covers any part of a toy, or of a toy standing on a spot where toys can be
// put (a square unit around the spot), at the start view of any screen shape.
TEST_F(PlayroomContent, ButtonsLeaveThePlaySpotsFree) {
    for (auto [w, h] :
         {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        open(w, h);
        std::vector<std::pair<std::string, Bounds>> spots;
        for (const char* toy : kToys)
            spots.emplace_back(toy, get(toy).getComponent<SpriteRenderer>()->bounds());
        for (const char* area : {"Shelf", "Table", "ToyBox", "DanceMat"})
            for (Transform* p : get(area).transform().children())
                spots.emplace_back(p->gameObject().path(), Bounds{p->position(), {0.5f, 0.5f, 0}});
        for (const auto& [name, b] : spots)
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 4; ++j) {
                    const Vec3 world{b.min().x + b.size().x * static_cast<float>(i) / 4,
                                     b.min().y + b.size().y * static_cast<float>(j) / 4, 0};
                    const Vec2 at = screen(world);
                    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(w) || at.y > static_cast<float>(h))
                        continue;
                    const UIGraphic* over = EventSystem::graphicAt(at);
                    EXPECT_EQ(over, nullptr) << name << " is under " << over->gameObject().path();
                }
    }
}

TEST_F(PlayroomContent, PlacedToysAreDrawnInFrontOfWhatTheySitOn) {
    open();
    // A full dance mat: the fourth toy stays on the floor over the mat, still in front of it.
    const Vec3 mat = get("DanceMat").transform().position();
    int i = 0;
    for (const char* toy : {"Ball", "Duck", "Apple", "Block"}) {
        drop(toy, mat + Vec3{-1.6f + 1.6f * static_cast<float>(i++ % 3), 0.3f, 0});
        EXPECT_GT(order(toy), order("DanceMat")) << toy;
    }
    // On a spot of the table and of the shelf as well (cleared of what others put there).
    for (auto [toy, area] : {std::pair{"Book", "Table"}, std::pair{"Car", "Shelf"}}) {
        Transform* point = get(area).transform().children()[0];
        while (point->childCount() > 0) {
            Transform* held = point->children()[0];
            held->setParent(nullptr, true);
            held->setPosition({-100, -100, 0});
        }
        drop(toy, point->position());
        Transform* on = get(toy).transform().parent();
        ASSERT_NE(on, nullptr) << toy;
        EXPECT_EQ(on, point) << toy;
        EXPECT_GT(order(toy), order(area)) << toy;
    }
}

// Two toys dropped into the toy box within a second both go back where they started.
TEST_F(PlayroomContent, QuickDropsIntoTheToyBoxAllComeBack) {
    open();
    const Vec3 box = get("ToyBox").transform().position() + Vec3{0, 1.3f, 0};
    const Vec3 carStart = get("Car").transform().position(), drumStart = get("Drum").transform().position();
    drop("Car", box, 5);
    drop("Drum", box, 150);
    for (auto [toy, start] : {std::pair{"Car", carStart}, std::pair{"Drum", drumStart}}) {
        EXPECT_NEAR(get(toy).transform().position().x, start.x, 1e-3) << toy;
        EXPECT_NEAR(get(toy).transform().position().y, start.y, 1e-3) << toy;
        EXPECT_NEAR(get(toy).transform().localScale().x, 1, 1e-3) << toy;
    }
}

TEST_F(PlayroomContent, ToysRestWhereTheyBelong) {
    open();
    // A tap on the cup leaves it on the floor: it does not touch the table.
    const Vec3 cup = get("Cup").transform().position();
    Transform& cam = Camera::main()->transform();
    cam.setPosition({cup.x, cam.position().y, cam.position().z});
    frames(1);
    Runtime::get().input().fingerDown(0, screen(cup));
    frames(2);
    Runtime::get().input().fingerUp(0, screen(cup));
    frames(60);
    EXPECT_EQ(get("Cup").transform().parent(), nullptr);
    EXPECT_NEAR(get("Cup").transform().position().y, cup.y, 1e-3);

    // The teddy on either shelf row stands on its board, not through it (the boards' tops are
    // 1.8 and 3.8 units below the top of the shelf's picture).
    const float top = get("Shelf").getComponent<SpriteRenderer>()->bounds().max().y;
    // The first spot of each row (1-3 upper, 4-6 lower), cleared of whatever others put there.
    for (auto [row, boardTop] : {std::pair{0, top - 1.80f}, std::pair{3, top - 3.80f}}) {
        Transform* point = &get("Shelf/Point" + std::to_string(row + 1)).transform();
        while (point->childCount() > 0) {
            Transform* held = point->children()[0];
            held->setParent(nullptr, true);
            held->setPosition({-100, -100, 0});
        }
        drop("Teddy", point->position());
        ASSERT_EQ(get("Teddy").transform().parent(), point);
        auto b = get("Teddy").getComponent<SpriteRenderer>()->bounds();
        EXPECT_GE(b.min().y, boardTop - 0.05f) << point->gameObject().path();
    }
}

// The stars of the party button start at their own heights, speeds, sizes and angles.
TEST_F(PlayroomContent, FallingStarsAreAShowerNotARow) {
    open();
    get("Main Camera/Confetti").getComponent<ParticleSystem>()->play();
    frames(30);
    const auto& ps = get("Main Camera/Confetti").getComponent<ParticleSystem>()->particles();
    ASSERT_GT(ps.size(), 20u);
    float lowY = 1e9f, highY = -1e9f, lowSize = 1e9f, highSize = 0;
    for (const Particle& p : ps) {
        lowY = std::min(lowY, p.position.y);
        highY = std::max(highY, p.position.y);
        lowSize = std::min(lowSize, p.size);
        highSize = std::max(highSize, p.size);
    }
    EXPECT_GT(highY - lowY, 1.0f);
    EXPECT_GT(highSize - lowSize, 0.1f);
}

// The teddy lies on the floor: its colour must stand out from the floor's (it used to be the
// floor's brown). Mean colours of the teddy's opaque pixels and of the floor's strip at the left
// end of the room, where nothing else is drawn.
TEST_F(PlayroomContent, TheTeddyStandsOutFromTheFloor) {
    auto mean = [](const zentest::Picture& p, int x0, int y0, int x1, int y1) {
        double sum[3] = {0, 0, 0};
        double n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* px = &p.rgba[(size_t(y) * size_t(p.width) + size_t(x)) * 4];
                if (px[3] < 200) continue;
                for (int c = 0; c < 3; ++c) sum[c] += px[c];
                ++n;
            }
        return std::array<double, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    zentest::Picture teddy, room;
    std::string error;
    ASSERT_TRUE(zentest::loadPicture(ZEN_SOURCE_DIR "/content/pictures/teddy.svg", teddy, &error)) << error;
    ASSERT_TRUE(zentest::loadPicture(ZEN_SOURCE_DIR "/content/pictures/room.svg", room, &error)) << error;
    // The teddy's body: the middle half of the picture.
    auto t = mean(teddy, teddy.width / 4, teddy.height / 2, teddy.width * 3 / 4, teddy.height * 7 / 8);
    // The floor: below the skirting board (the lowest 30 % of the room), across its first tenth.
    auto f = mean(room, 0, room.height * 72 / 100, room.width / 10, room.height);
    double distance = std::abs(t[0] - f[0]) + std::abs(t[1] - f[1]) + std::abs(t[2] - f[2]);
    EXPECT_GT(distance, 90) << "teddy " << t[0] << "," << t[1] << "," << t[2] << " on floor " << f[0] << ","
                            << f[1] << "," << f[2];
}

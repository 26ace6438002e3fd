// Small helpers for the touch-core tests: load a scene document, feed the finger in world
// units, step frames.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"

struct CoreScene : ::testing::Test {
    void SetUp() override {
        zen::Log::setEcho(false);
        zen::Runtime::get().reset();
        zen::Log::clear();
        zen::EventLog::clear();
        zen::Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/core");
        zen::Screen::set(1920, 1080);
        zen::Random::initState(1);
    }
    void TearDown() override {
        zen::Runtime::get().reset();
        zen::Assets::setContentRoot("content");
    }

    // Loads and activates a scene document; fails the test on any problem.
    void load(const nlohmann::json& doc) {
        auto d = std::make_shared<const nlohmann::json>(doc);
        auto r = zen::SceneFile::loadDocument("test.json", d);
        ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems.front());
        for (zen::GameObject* g : r.roots) zen::Runtime::get().activateLoaded(g);
    }
    static zen::GameObject* obj(const std::string& path) {
        zen::GameObject* g = zen::GameObject::find(path);
        EXPECT_NE(g, nullptr) << path;
        return g;
    }
    static zen::Vec2 toScreen(zen::Vec2 world) {
        zen::Vec3 s = zen::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    static void frames(int n = 1) {
        for (int i = 0; i < n; ++i) zen::Runtime::get().step();
    }
    static zen::Input& input() { return zen::Runtime::get().input(); }
    void down(zen::Vec2 w) {
        input().fingerDown(0, toScreen(w));
        frames();
    }
    void move(zen::Vec2 w) {
        input().fingerMove(0, toScreen(w));
        frames();
    }
    void up(zen::Vec2 w) {
        input().fingerUp(0, toScreen(w));
        frames();
    }
    // A whole drag from a to b, then the release and its drop delay.
    void drag(zen::Vec2 a, zen::Vec2 b, int steps = 10) {
        down(a);
        for (int i = 1; i <= steps; ++i) move(a + (b - a) * (static_cast<float>(i) / steps));
        up(b);
        frames(4);
    }
};

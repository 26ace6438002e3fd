/*
 * Feeds scene documents to the shared runtime, either stepping it directly or handing a JSON
 * script to the harness, and picks values out of the resulting dump. Both harness routes replace
 * the runtime's build list and scene loader: scene() does so for a later run(), while play() does
 * it and runs at once. Finger input needs a loaded scene, because positions go through the main
 * camera.
 */
#include "tests/support/PlayScene.h"

#include <algorithm>
#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/DumpQuery.h"

namespace zentest {

using zen::Runtime;

void PlayScene::SetUp() {
    Runtime& rt = Runtime::get();
    zen::Log::setEcho(false);
    rt.reset();
    zen::Log::clear();
    zen::EventLog::clear();
    savedList_ = rt.buildList;
    savedLoader_ = rt.sceneFileLoader;
    savedRoot_ = zen::Assets::contentRoot();
    // Set once all three values are held; without it TearDown() would write back empty ones.
    saved_ = true;
    zen::Assets::setContentRoot(std::string(ZEN_SOURCE_DIR "/") + setting_.content);
    if (setting_.screenAndSeed) {
        zen::Screen::set(1920, 1080);
        zen::Random::initState(1);
    }
}

void PlayScene::TearDown() {
    // The base goes first, so the values restored below are written last.
    HarnessFixture::TearDown();
    Runtime& rt = Runtime::get();
    if (!saved_) return;
    rt.buildList = savedList_;
    rt.sceneFileLoader = savedLoader_;
    zen::Assets::setContentRoot(savedRoot_);
}

// ---------------------------------------------------------------- in-process

void PlayScene::load(const json& doc) {
    auto d = std::make_shared<const json>(doc);
    auto r = zen::SceneFile::loadDocument("test.json", d);
    // A failed assertion returns from load() alone: no root is activated, but the calling test
    // goes on.
    ASSERT_TRUE(r.ok) << (r.problems.empty() ? "" : r.problems.front());
    for (zen::GameObject* g : r.roots) Runtime::get().activateLoaded(g);
}

zen::GameObject* PlayScene::obj(const std::string& path) {
    zen::GameObject* g = zen::GameObject::find(path);
    // Does not stop the test, so a missing object still reaches the caller as null.
    EXPECT_NE(g, nullptr) << path;
    return g;
}

zen::Vec2 PlayScene::toScreen(zen::Vec2 world) {
    // With the rig's orthographic size of 5, a 1080-pixel-high screen gives 1080 / 10 = 108 pixels
    // per world unit.
    zen::Vec3 s = zen::Camera::main()->worldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

void PlayScene::frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::get().step();
}

zen::Input& PlayScene::input() {
    return Runtime::get().input();
}

void PlayScene::down(zen::Vec2 w) {
    input().fingerDown(0, toScreen(w));
    // One step per finger event keeps press, moves and release in separate frames.
    frames();
}

void PlayScene::move(zen::Vec2 w) {
    input().fingerMove(0, toScreen(w));
    frames();
}

void PlayScene::up(zen::Vec2 w) {
    input().fingerUp(0, toScreen(w));
    frames();
}

void PlayScene::drag(zen::Vec2 a, zen::Vec2 b, int steps) {
    down(a);
    // The cast avoids integer division. From (0, 0) to (2, 0) in 10 steps the finger moves to x =
    // 0.2, 0.4 and so on, reaching b at i = 10 before the release there.
    for (int i = 1; i <= steps; ++i) move(a + (b - a) * (static_cast<float>(i) / steps));
    up(b);
    frames(4);
}

// ---------------------------------------------------------------- through the harness

void PlayScene::scene(const json& objects, const json& templates) {
    json doc = {{"scene", "T"}, {"objects", playRigObjects()}};
    for (const auto& o : objects) doc["objects"].push_back(o);
    if (!templates.empty()) doc["templates"] = templates;
    auto d = std::make_shared<const json>(doc);
    Runtime& rt = Runtime::get();
    rt.buildList = {{"T", "t.json"}};
    // Holds the document by shared pointer, since it is called after scene() has returned, and
    // serves it for whatever file is asked. Problems become log errors, which run() adds to its
    // failure message.
    rt.sceneFileLoader = [d](const std::string& file, int, std::string& name) {
        auto r = zen::SceneFile::loadDocument(file, d);
        for (auto& p : r.problems) zen::Log::error(p);
        if (r.ok) name = r.sceneName;
        return r.ok;
    };
}

PlayScene::json PlayScene::run(const json& steps, uint64_t seed) {
    json script = {{"start", "T"}, {"screen", {1920, 1080}}, {"steps", steps}};
    zen::ScriptResult r = HarnessFixture::run(script.dump(), seed);
    std::string problems;
    for (const auto& l : zen::Log::lines())
        if (l.level == zen::LogLevel::Error) problems += "\n" + l.text;
    EXPECT_EQ(r.exitCode, 0) << r.error << problems;
    if (r.exitCode != 0) return json::object();
    return json::parse(r.dump);
}

PlayScene::json PlayScene::uiRig() {
    json d = playRig("Fixture", {}, true);
    d["templates"] = json::object();
    return d;
}

PlayScene::json PlayScene::play(const json& doc, const json& steps, uint64_t seed) {
    docs_["fixture"] = doc;
    Runtime& rt = Runtime::get();
    rt.buildList = {{"Fixture", "fixture"}};
    // Reads docs_ through this, so it must not outlive the fixture; TearDown() swaps it out. An
    // unknown file name is refused.
    rt.sceneFileLoader = [this](const std::string& file, int, std::string& name) {
        auto it = docs_.find(file);
        if (it == docs_.end()) return false;
        auto r = zen::SceneFile::loadDocument(file, std::make_shared<const json>(it->second));
        for (auto& p : r.problems) ADD_FAILURE() << p;
        if (r.ok && !r.sceneName.empty()) name = r.sceneName;
        return r.ok;
    };
    json script = {{"start", "Fixture"}, {"screen", {1920, 1080}}, {"steps", steps}};
    zen::ScriptResult r = HarnessFixture::run(script.dump(), seed);
    EXPECT_EQ(r.exitCode, 0) << r.error;
    return r.exitCode == 0 ? json::parse(r.dump) : json::object();
}

// ---------------------------------------------------------------- reading a dump

const PlayScene::json* PlayScene::findObject(const json& snapshot, const std::string& path) {
    // The qualifier matters: the member hides the free function of the same name, so a bare call
    // would recurse.
    return zentest::findObject(snapshot, path);
}

const PlayScene::json& PlayScene::object(const json& snapshot, const std::string& path) {
    return zentest::object(snapshot, path);
}

const PlayScene::json& PlayScene::component(const json& object, const std::string& type) {
    return zentest::component(object, type);
}

PlayScene::json PlayScene::component(const json& snapshot, const std::string& path, const std::string& type) {
    if (const json* o = findObject(snapshot, path))
        for (const auto& c : (*o)["components"])
            if (c["type"] == type) return c;
    // Converts to a JSON null, so test the result with is_null().
    return nullptr;
}

std::vector<std::string> PlayScene::logTexts(const json& dump, const std::vector<std::string>& only) {
    std::vector<std::string> out;
    for (const auto& l : dump["log"]) {
        std::string t = l["text"];
        // Every play scene's saver names its file at start; that line is not the props' own.
        if (only.empty() && t.starts_with("Saving Path Name = ")) continue;
        if (only.empty() || std::find(only.begin(), only.end(), t) != only.end()) out.push_back(t);
    }
    return out;
}

double PlayScene::logTime(const json& dump, const std::string& text, int nth) {
    // The text is compared first, so nth counts down on matches alone. With nth = 1 and matches at
    // 0.5 and 2.0, the first lowers nth to 0 and the second returns 2.0. Too few matches give -1.
    for (const auto& l : dump["log"])
        if (l["text"] == text && nth-- == 0) return l["time"].get<double>();
    return -1;
}

int PlayScene::count(const json& dump, const std::string& text) {
    int n = 0;
    for (const auto& l : dump["log"]) n += l["text"] == text;
    return n;
}

bool PlayScene::logged(const json& dump, const std::string& text) {
    return zentest::logged(dump, text);
}

}  // namespace zentest

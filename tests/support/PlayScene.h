// The one fixture of the game's scene tests: a test's scene is the play-scene rig
// (tests/support/PlayRig.h) plus what the test adds, on a content folder of test pictures and
// sounds or on the game's own content/. Two ways to run it:
//  - in-process: load(doc), then down/move/up/drag feed the finger in world units and frames()
//    steps the runtime;
//  - through the automation harness: scene(objects) or play(doc, steps) give a build list of
//    that one scene and run a script's steps, returning the dump (object(), component(),
//    logTexts() read it).
// The runtime's build list, scene loader and content folder are put back after each test.
//
//   struct Spinner : zentest::PlayScene {};                      // tests/fixtures/core
//   struct Studio : zentest::PlayScene { Studio() : PlayScene(kShippedContent) {} };
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"
#include "tests/support/HarnessFixture.h"
#include "tests/support/PlayRig.h"

namespace zentest {

struct PlayScene : HarnessFixture {
    using json = nlohmann::json;

    struct Setting {
        const char* content;  // the content folder, under the source tree
        // A 1920 x 1080 screen and the random source at seed 1 before the test (in-process runs;
        // a script sets its own).
        bool screenAndSeed;
    };
    static constexpr Setting kCoreRoom{"tests/fixtures/core", true};
    static constexpr Setting kPropsRoom{"tests/fixtures/props", false};
    static constexpr Setting kCharactersRoom{"tests/fixtures/characters", false};
    static constexpr Setting kShippedContent{"content", false};

    explicit PlayScene(Setting setting = kCoreRoom) : setting_(setting) {}
    void SetUp() override;
    void TearDown() override;

    // ---- in-process
    // Loads and activates a scene document; fails the test on any problem.
    void load(const json& doc);
    static zen::GameObject* obj(const std::string& path);
    static zen::Vec2 toScreen(zen::Vec2 world);
    static void frames(int n = 1);
    static zen::Input& input();
    void down(zen::Vec2 w);
    void move(zen::Vec2 w);
    void up(zen::Vec2 w);
    // A whole drag from a to b, then the release and its drop delay.
    void drag(zen::Vec2 a, zen::Vec2 b, int steps = 10);

    // ---- through the harness
    // useBuildList(list, loader) and HarnessFixture::run(scriptText, seed) come from the base.
    // Scene "T": the rig, then `objects`, with `templates`; run(steps) runs a script on it and
    // returns the dump (a failed run fails the test and gives {}). A scene problem is logged.
    void scene(const json& objects, const json& templates = json::object());
    json run(const json& steps, uint64_t seed = 0);
    // The rig with an EventSystem as scene "Fixture"; play() runs `steps` on such a document
    // (a scene problem fails the test).
    static json uiRig();
    json play(const json& doc, const json& steps, uint64_t seed = 0);

    // ---- reading a dump
    static const json* findObject(const json& snapshot, const std::string& path);
    static const json& object(const json& snapshot, const std::string& path);   // fails if missing
    static const json& component(const json& object, const std::string& type);  // fails if missing
    // A component of the object at `path` as a copy; null when either is missing.
    static json component(const json& snapshot, const std::string& path, const std::string& type);
    // Log texts in order, only those in `only` if given (else without the saver's path line).
    static std::vector<std::string> logTexts(const json& dump, const std::vector<std::string>& only = {});
    static double logTime(const json& dump, const std::string& text, int nth = 0);
    static int count(const json& dump, const std::string& text);
    static bool logged(const json& dump, const std::string& text);
    static float x(const json& o) { return o["position"][0].get<float>(); }
    static float y(const json& o) { return o["position"][1].get<float>(); }

  private:
    Setting setting_;
    std::vector<zen::BuildEntry> savedList_;
    decltype(zen::Runtime::sceneFileLoader) savedLoader_;
    std::string savedRoot_;
    bool saved_ = false;
    std::map<std::string, json> docs_;
};

}  // namespace zentest

// End-to-end runs through the automation harness on small scenes written in the test: the scene
// documents are kept here by file name and the build list points at them, so each test states
// the whole fixture it needs next to its expectations.
#pragma once
#include <map>
#include <string>

#include "engine/core/Assets.h"
#include "engine/scene/SceneFile.h"
#include "tests/support/DumpQuery.h"
#include "tests/support/HarnessFixture.h"

using zentest::component;
using zentest::logged;
using zentest::object;

struct ScriptScene : HarnessFixture {
    using json = nlohmann::json;

    static std::map<std::string, json>& docs() {
        static std::map<std::string, json> d;
        return d;
    }
    static bool loader(const std::string& file, int, std::string& name) {
        auto it = docs().find(file);
        if (it == docs().end()) return false;
        auto r = zen::SceneFile::loadDocument(file, std::make_shared<const json>(it->second));
        for (auto& p : r.problems) ADD_FAILURE() << p;
        if (r.ok && !r.sceneName.empty()) name = r.sceneName;
        return r.ok;
    }
    void SetUp() override {
        useBuildList({{"Fixture", "fixture"}}, loader);
        zen::Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/characters");
    }
    void TearDown() override {
        HarnessFixture::TearDown();
        docs().clear();
        zen::Assets::setContentRoot("content");
    }

    // The camera (orthographic size 5 over a 40 x 10 background, so the drag band and every
    // height order use 5), the shared sound players and a floor strip at y = -4.
    static json base() {
        return json::parse(R"({"scene": "Fixture", "objects": [
         {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [
           {"type": "Camera", "orthographicSize": 5},
           {"type": "MainScript", "bgTransform": "Bg"},
           {"type": "CameraController"},
           {"type": "ItemMover", "interactableLayer": ["InteractableObject"]}]},
         {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
         {"name": "Sound", "components": [{"type": "SoundManager", "effectSource": "Sound/Fx", "loopSource": "Sound/Loop"}],
          "children": [{"name": "Fx", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                       {"name": "Loop", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true}]}]},
         {"name": "Bg", "components": [{"type": "SpriteRenderer", "sprite": "pictures/bg.svg", "sortingOrder": -100}]},
         {"name": "Ground", "tag": "Ground", "position": [0, -4, 0], "components": [{"type": "BoxCollider2D", "size": [40, 2]}]}
        ], "templates": {}})");
    }

    // Runs `steps` on `scene` (seed 0 unless given) and returns the dump.
    json play(const json& scene, const json& steps, uint64_t seed = 0) {
        docs()["fixture"] = scene;
        json script = {{"start", "Fixture"}, {"screen", {1920, 1080}}, {"steps", steps}};
        zen::ScriptResult r = run(script.dump(), seed);
        EXPECT_EQ(r.exitCode, 0) << r.error;
        return r.exitCode == 0 ? json::parse(r.dump) : json::object();
    }

    static int count(const json& dump, const std::string& text) {
        int n = 0;
        for (const auto& l : dump["log"]) n += l["text"] == text;
        return n;
    }
    static float x(const json& o) { return o["position"][0].get<float>(); }
    static float y(const json& o) { return o["position"][1].get<float>(); }
};

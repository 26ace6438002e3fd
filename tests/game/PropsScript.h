// Runs automation scripts against small in-memory scenes: a play scene's camera, finger,
// sound players, background and ground, plus the objects (and templates) a test adds.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFile.h"

// Plays an automation script in a scene built in memory and hands back what the script dumped. A
// test calls scene() first, which loads nothing yet: it installs a one-entry build list and a
// loader that closes over the document. run() then starts "T" through them and returns the parsed
// dump, which the lookup helpers read without touching the runtime. The build list and loader
// belong to the Runtime singleton, so the fixture keeps the ones it found and puts them back after
// each test.
struct PropsScript : ::testing::Test {
    using json = nlohmann::json;
    std::vector<zen::BuildEntry> savedList;
    decltype(zen::Runtime::sceneFileLoader) savedLoader;

    void SetUp() override {
        zen::Runtime& rt = zen::Runtime::get();
        rt.reset();
        savedList = rt.buildList;
        savedLoader = rt.sceneFileLoader;
        zen::Assets::setContentRoot(ZEN_SOURCE_DIR "/tests/fixtures/props");
    }
    void TearDown() override {
        zen::Runtime& rt = zen::Runtime::get();
        rt.reset();
        rt.buildList = savedList;
        rt.sceneFileLoader = savedLoader;
        zen::Assets::setContentRoot("content");
    }

    static json base() {
        return json::parse(R"([
 {"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [
   {"type": "Camera", "orthographicSize": 5},
   {"type": "MainScript", "bgTransform": "Bg"},
   {"type": "CameraController"},
   {"type": "ItemMover", "interactableLayer": ["InteractableObject"]}]},
 {"name": "Sound", "components": [{"type": "SoundManager", "effectSource": "Sound/Fx", "loopSource": "Sound/Loop"}],
  "children": [{"name": "Fx", "components": [{"type": "AudioSource", "playOnAwake": false}]},
               {"name": "Loop", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true}]}]},
 {"name": "Bg", "components": [{"type": "SpriteRenderer", "sprite": "pictures/bg.svg", "sortingOrder": -100}]},
 {"name": "Ground", "tag": "Ground", "position": [0, -4, 0], "components": [{"type": "BoxCollider2D", "size": [40, 2]}]}
])");
    }

    // Makes scene "T" of `objects` (after the base ones) and `templates`.
    void scene(const json& objects, const json& templates = json::object()) {
        json doc = {{"scene", "T"}, {"objects", base()}};
        for (const auto& o : objects) doc["objects"].push_back(o);
        if (!templates.empty()) doc["templates"] = templates;
        // Shared and const: the loader holds its own reference, so it stays usable after scene()
        // returns, and each load of "T" starts from the same unchanged document.
        auto d = std::make_shared<const json>(doc);
        zen::Runtime& rt = zen::Runtime::get();
        rt.buildList = {{"T", "t.json"}};
        rt.sceneFileLoader = [d](const std::string& file, int, std::string& name) {
            auto r = zen::SceneFile::loadDocument(file, d);
            // Problems go to the log as errors, which is where run() picks them up for its failure
            // message. The name is set only on success.
            for (auto& p : r.problems) zen::Log::error(p);
            if (r.ok) name = r.sceneName;
            return r.ok;
        };
    }

    // Runs the steps in scene "T"; fails the test when the script does not run.
    json run(const json& steps, uint64_t seed = 0) {
        json script = {{"start", "T"}, {"screen", {1920, 1080}}, {"steps", steps}};
        zen::ScriptOptions o;
        o.loadProject = false;
        o.seed = seed;
        zen::ScriptResult r = zen::runScript(script.dump(), o);
        // Error lines only explain a failure: the check below looks at the exit code alone, so a
        // logged error with exit code 0 passes here.
        std::string problems;
        for (const auto& l : zen::Log::lines())
            if (l.level == zen::LogLevel::Error) problems += "\n" + l.text;
        EXPECT_EQ(r.exitCode, 0) << r.error << problems;
        // EXPECT does not stop the test, so a failed script gives the caller an empty object and
        // its dump is not parsed.
        if (r.exitCode != 0) return json::object();
        return json::parse(r.dump);
    }

    // The result points into `snapshot`, so the snapshot must outlive it; null when no object has
    // that path.
    static const json* object(const json& snapshot, const std::string& path) {
        for (const auto& o : snapshot["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }
    // Returns a copy of the first component of that type. A missing object and a missing component
    // both give a JSON null.
    static json component(const json& snapshot, const std::string& path, const std::string& type) {
        if (const json* o = object(snapshot, path))
            for (const auto& c : (*o)["components"])
                if (c["type"] == type) return c;
        return nullptr;
    }
    // Log texts, in order, optionally only those in `only`.
    static std::vector<std::string> logTexts(const json& dump, const std::vector<std::string>& only = {}) {
        std::vector<std::string> out;
        for (const auto& l : dump["log"]) {
            std::string t = l["text"];
            // Every play scene's saver names its file at start; that line is not the props' own.
            if (only.empty() && t.starts_with("Saving Path Name = ")) continue;
            if (only.empty() || std::find(only.begin(), only.end(), t) != only.end()) out.push_back(t);
        }
        return out;
    }
    // `nth` counts from 0 and drops only on lines whose text matches: with nth = 1 the first match
    // fails the test 1 == 0 and leaves 0, so the second match is returned. Too few matches give
    // -1.
    static double logTime(const json& dump, const std::string& text, int nth = 0) {
        for (const auto& l : dump["log"])
            if (l["text"] == text && nth-- == 0) return l["time"].get<double>();
        return -1;
    }
};

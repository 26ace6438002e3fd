// A test that runs scripts against a build list of its own: the runtime's build list and scene
// loader are swapped in for the test and put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/harness/Harness.h"
#include "engine/scene/Runtime.h"

struct HarnessFixture : ::testing::Test {
    std::vector<zen::BuildEntry> savedList;
    decltype(zen::Runtime::sceneFileLoader) savedLoader;

    void useBuildList(std::vector<zen::BuildEntry> list, decltype(zen::Runtime::sceneFileLoader) loader) {
        zen::Log::setEcho(false);
        zen::Runtime& rt = zen::Runtime::get();
        rt.reset();
        savedList = rt.buildList;
        savedLoader = rt.sceneFileLoader;
        rt.buildList = std::move(list);
        rt.sceneFileLoader = std::move(loader);
    }
    void TearDown() override {
        zen::Runtime& rt = zen::Runtime::get();
        rt.reset();
        rt.buildList = savedList;
        rt.sceneFileLoader = savedLoader;
    }
    static zen::ScriptResult run(const std::string& script, uint64_t seed = 0) {
        zen::ScriptOptions o;
        o.loadProject = false;
        o.seed = seed;
        return zen::runScript(script, o);
    }
};

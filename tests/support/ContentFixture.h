// A test that runs the game's own content/ in-process: the content folder is content/ for the
// test, and the runtime's build list, scene loader and content folder are put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/scene/Runtime.h"

struct ContentFixture : ::testing::Test {
    std::vector<zen::BuildEntry> savedList;
    decltype(zen::Runtime::sceneFileLoader) savedLoader;
    std::string savedRoot;
    void SetUp() override {
        savedList = zen::Runtime::get().buildList;
        savedLoader = zen::Runtime::get().sceneFileLoader;
        savedRoot = zen::Assets::contentRoot();
        zen::Assets::setContentRoot(ZEN_SOURCE_DIR "/content");
    }
    void TearDown() override {
        zen::Runtime::get().reset();
        zen::Runtime::get().buildList = savedList;
        zen::Runtime::get().sceneFileLoader = savedLoader;
        zen::Assets::setContentRoot(savedRoot);
    }
};

// Every shipped place played like a child, from fixed seeds. `make tour` runs the same for as long
// as asked (ZEN_TOUR_SECONDS of game time per place and seed, ZEN_TOUR_SEEDS seeds).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine//scene/Project.h"
#include "engine/core/Assets.h"
#include "tests/game/ChildPlay.h"
#include "tests/support/PlayScene.h"

namespace {
// The test parameter is the name of the place to play.
struct ChildPlay : zentest::PlayScene, ::testing::WithParamInterface<const char*> {
    ChildPlay() : PlayScene(kShippedContent) {}
};

// An unset or empty variable gives the fallback. Text that is not a number becomes 0 through atof,
// not the fallback.
double envOr(const char* name, double fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}
}  // namespace

TEST_P(ChildPlay, NothingIsLostBrokenOrLeftOutside) {
    std::string error;
    // Must come first: places are found by name in the build list that the project fills.
    ASSERT_TRUE(zen::Project::load(zen::Assets::contentRoot(), error)) << error;
    const double seconds = envOr("ZEN_TOUR_SECONDS", 60);
    const int seeds = int(envOr("ZEN_TOUR_SEEDS", 4));
    // Seeds also choose the screen, so the default four cover all four shapes.
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        zentest::ChildPlayResult r = zentest::playLikeAChild(GetParam(), uint64_t(seed), seconds);
        // Without this a run that hardly played would pass for want of faults.
        EXPECT_GT(r.plays, 10);
        std::printf("%s seed %d: %d plays, %d visits, %.0f s of game time\n", GetParam(), seed, r.plays,
                    r.visits, r.gameSeconds);
        for (const std::string& f : r.faults) ADD_FAILURE() << f;
    }
}

TEST_P(ChildPlay, WhatIsLetGoAtAnEdgeLandsInsideThePlace) {
    std::string error;
    ASSERT_TRUE(zen::Project::load(zen::Assets::contentRoot(), error)) << error;
    // The two extremes of the screen table, 1024 by 768 and 1680 by 720.
    for (uint64_t shape : {0, 3}) {
        SCOPED_TRACE("screen shape " + std::to_string(shape));
        zentest::ChildPlayResult r = zentest::letGoAtTheEdges(GetParam(), shape);
        for (const std::string& f : r.faults) ADD_FAILURE() << f;
    }
}

// Place names become part of the test names, so they must consist of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Places, ChildPlay,
                         ::testing::Values("Playroom", "House", "Farm", "Playground", "Clinic", "Studio"),
                         [](const auto& info) { return std::string(info.param); });

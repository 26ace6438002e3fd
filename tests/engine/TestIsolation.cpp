// Project names (physics and sorting layers) are process settings that some tests change; every
// test starts from the defaults so the suite gives the same result in one process or many.
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"

namespace {
class ProjectDefaults : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        zen::Layers::resetDefaults();
        zen::SortingLayers::resetDefaults();
    }
};
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProjectDefaults);
    return true;
}();
}  // namespace

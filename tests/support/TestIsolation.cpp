// Every test of every test program starts from a fresh runtime (no objects, systems reset,
// class-level state cleared through the reset registry) and the default project names (physics
// and sorting layers), so the suite gives the same result in one process or many, in any order.
#include <gtest/gtest.h>

#include "engine/core/ProjectSettings.h"
#include "engine/scene/Runtime.h"

namespace {
class FreshRuntime : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        zen::Runtime::get().reset();
        zen::Layers::resetDefaults();
        zen::SortingLayers::resetDefaults();
    }
};
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntime);
    return true;
}();
}  // namespace

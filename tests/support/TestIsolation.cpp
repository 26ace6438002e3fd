// Every test of every test program starts from a fresh runtime (no objects, systems reset,
// class-level state cleared through the reset registry), the default project names (physics
// and sorting layers), and an empty, quiet log and event log, so the suite gives the same result
// in one process or many, in any order. A test that wants the log on the terminal turns it on.
#include <gtest/gtest.h>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/Runtime.h"

namespace {
class FreshRuntime : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        zen::Log::setEcho(false);
        zen::Runtime::get().reset();
        zen::Layers::resetDefaults();
        zen::SortingLayers::resetDefaults();
        zen::Log::clear();
        zen::EventLog::clear();
    }
};
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntime);
    return true;
}();
}  // namespace

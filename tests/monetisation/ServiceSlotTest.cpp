// The SDK slot answers with its stand-in until an implementation is installed, and again after
// the app installs none (a test tearing down): calls never reach a destroyed implementation.
#include <gtest/gtest.h>

#include <string>

#include "sdk/common/ServiceSlot.h"

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual std::string hello() = 0;
};

// Counts its calls: the stand-in is one object for the whole run, not a fresh one per call.
struct Silent final : Greeter {
    int calls = 0;
    std::string hello() override { return "stand-in " + std::to_string(++calls); }
};

struct Real final : Greeter {
    std::string hello() override { return "real"; }
};

using Slot = sdk::ServiceSlot<Greeter, Silent>;

TEST(ServiceSlot, StandInUntilInstalledAndAgainAfterNull) {
    EXPECT_EQ(Slot::get().hello(), "stand-in 1");
    EXPECT_EQ(Slot::get().hello(), "stand-in 2");
    Slot::install(std::make_unique<Real>());
    EXPECT_EQ(Slot::get().hello(), "real");
    Slot::install(nullptr);
    EXPECT_EQ(Slot::get().hello(), "stand-in 3");
}

}  // namespace

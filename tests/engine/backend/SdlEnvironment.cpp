// SDL keeps hints and driver state until SDL_Quit; end the process cleanly so leak checks stay quiet.
#include <SDL.h>
#include <gtest/gtest.h>

namespace {
class SdlEnvironment : public ::testing::Environment {
  public:
    void TearDown() override { SDL_Quit(); }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);
}  // namespace

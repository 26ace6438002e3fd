// An advertising notice switches itself off 0.95 s after each showing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/DisableAdUi.h"

namespace {

// Puts one notice through two showings on the runtime's simulated clock: still active at 0.9 s,
// inactive at 1.0 s. The second pass fails if the countdown runs only once instead of starting
// again with each activation.
TEST(DisableAdUiTest, ANoticeGoesAway095SecondsAfterEachShowing) {
    zen::Log::setEcho(false);
    zen::Runtime& rt = zen::Runtime::get();
    rt.reset();
    zen::GameObject* notice = rt.createObject("Notice");
    notice->addComponent<DisableAdUi>();
    for (int showing = 0; showing < 2; ++showing) {
        notice->setActive(true);
        rt.advance(0.9);
        EXPECT_TRUE(notice->activeSelf()) << showing;
        rt.advance(0.1);
        EXPECT_FALSE(notice->activeSelf()) << showing;
    }
    rt.reset();
}

}  // namespace

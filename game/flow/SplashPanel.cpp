/*
 * Holds the splash in a coroutine, so start returns at once while the wait runs.
 */
#include "game/flow/SplashPanel.h"

#include "engine/scene/ClassBinding.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(SplashPanel) {}

void SplashPanel::start() {
    startCoroutine(changeScene());
}

Task SplashPanel::changeScene() {
    co_await wait(3.0f);
    runtime().loadScene(1);
}

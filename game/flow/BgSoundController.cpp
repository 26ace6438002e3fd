#include "game/flow/BgSoundController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace zen;

BgSoundController* BgSoundController::instance = nullptr;
ZEN_ON_RESET(BgSoundController_statics) {
    BgSoundController::instance = nullptr;
}

ZEN_DEFINE_CLASS(BgSoundController) {}

void BgSoundController::awake() {
    if (instance && instance != this) {
        // Off at once, so that the copy's music (on this object or a child) never starts.
        gameObject().setActive(false);
        runtime().destroy(&gameObject());
        return;
    }
    instance = this;
    runtime().dontDestroyOnLoad(&gameObject());
}

void BgSoundController::onDestroy() {
    if (instance == this) instance = nullptr;
}

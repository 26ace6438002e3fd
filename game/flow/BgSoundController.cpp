#include "game/flow/BgSoundController.h"

#include "engine/scene/ClassBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(BgSoundController) {}

void BgSoundController::awake() {
    if (instance != this) {
        // Off at once, so that the copy's music (on this object or a child) never starts.
        gameObject().setActive(false);
        runtime().destroy(&gameObject());
        return;
    }
    runtime().dontDestroyOnLoad(&gameObject());
}

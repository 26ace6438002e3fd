/*
 * Copies this pencil's colour into the live DotManager on a press, where StartLine picks it up;
 * isAllow only keeps "down" from being logged twice before a release.
 */
#include "game/core/ChangePencilColor.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "game/core/DotManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(ChangePencilColor) {
    b.field("PencilColor", &ChangePencilColor::PencilColor);
    b.state("isAllow", &ChangePencilColor::isAllow);
}

void ChangePencilColor::onPointerDown() {
    if (!isAllow) {
        isAllow = true;
        Log::info("down");
    }
    if (DotManager::instance) DotManager::instance->penColor = PencilColor;
}

void ChangePencilColor::onPointerUp() {
    isAllow = false;
    Log::info("up");
}

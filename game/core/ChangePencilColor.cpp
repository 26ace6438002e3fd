#include "game/core/ChangePencilColor.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"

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
}

void ChangePencilColor::onPointerUp() {
    isAllow = false;
    Log::info("up");
}

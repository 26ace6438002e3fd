/*
 * One endless tween begun in start() does the work, so no per-frame update is needed.
 */
#include "game/props/colorBlinks.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/tween/Tweens.h"

using namespace zen;

ZEN_DEFINE_CLASS(colorBlinks) {}

void colorBlinks::start() {
    if (auto* sr = getComponent<SpriteRenderer>()) Tweens::colour(*sr, Color{1, 1, 1, 0.5f}, 1).loops(-1);
}

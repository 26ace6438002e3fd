/*
 * Mirrors the sprite and turns it back on alternate calls, with counter (0 or 1) holding the side
 * now shown; without a sprite renderer only counter changes.
 */
#include "game/props/LoopRotation.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"

using namespace zen;

ZEN_DEFINE_CLASS(LoopRotation) {
    b.field("counter", &LoopRotation::counter);
    b.method("cChes", &LoopRotation::cChes);
}

void LoopRotation::cChes() {
    auto* sr = getComponent<SpriteRenderer>();
    if (counter == 0) {
        counter = 1;
        if (sr) sr->flipX = true;
    } else {
        counter = 0;
        if (sr) sr->flipX = false;
    }
}

/*
 * The first press swaps the sprite and removes this component, not the game object, so the new
 * picture stays.
 */
#include "game/props/Veggies.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(Veggies) {
    b.field("veg", &Veggies::veg);
    b.state("chek", &Veggies::chek);
}

void Veggies::onPointerDown() {
    if (chek) return;
    chek = true;
    if (auto* sr = getComponent<SpriteRenderer>()) sr->sprite = veg;
    Runtime::get().destroy(this);
}

/*
 * Placing an object tints the `bg` sprite grey and switches on the placed object's first child;
 * either half is skipped when its object is missing.
 */
#include "game/props/TorchHolder.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

using namespace zen;

ZEN_DEFINE_CLASS(TorchHolder) {
    b.field("bg", &TorchHolder::bg);
}

void TorchHolder::StartMachine(Transform* parentPoint) {
    if (GameObject* b = bg.get())
        if (SpriteRenderer* sr = b->getComponent<SpriteRenderer>()) sr->color = Color(0.6f, 0.61f, 0.61f, 1);
    GameObject* o = placedOn(parentPoint);
    if (o && o->transform().childCount() > 0) o->transform().getChild(0)->gameObject().setActive(true);
}

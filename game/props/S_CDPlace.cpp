/*
 * On each placement, gives the object on the point the sprite its InteractableEventHandler holds
 * in Spritereplacer. An empty point, or an object without both components, is left as it is.
 */
#include "game/props/S_CDPlace.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/InteractableEventHandler.h"

using namespace zen;

ZEN_DEFINE_CLASS(S_CDPlace) {
    b.field("pos", &S_CDPlace::pos);
}

void S_CDPlace::StartMachine(Transform* parentPoint) {
    GameObject* o = placedOn(parentPoint);
    if (!o) return;
    SpriteRenderer* sr = o->getComponent<SpriteRenderer>();
    InteractableEventHandler* h = o->getComponent<InteractableEventHandler>();
    if (sr && h) sr->sprite = h->Spritereplacer;
}

/*
 * A placed object that carries a ClothAttacherObjects is opened through it; an empty place or
 * another kind of object is left alone.
 */
#include "game/props/Unfolded.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/characters/ClothAttacherObjects.h"

using namespace zen;

ZEN_DEFINE_CLASS(Unfolded) {}

void Unfolded::StartEffect(Transform* parent1) {
    GameObject* o = placedOn(parent1);
    if (ClothAttacherObjects* cloth = o ? o->getComponent<ClothAttacherObjects>() : nullptr) cloth->open();
}

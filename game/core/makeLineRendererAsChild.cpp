/*
 * Reparents the cord of the object in muftiQlander under needToSetActiveFall, once, at start.
 */
#include "game/core/makeLineRendererAsChild.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/AttacherObjects.h"

using namespace zen;

ZEN_DEFINE_CLASS(makeLineRendererAsChild) {
    b.field("needToSetActiveFall", &makeLineRendererAsChild::needToSetActiveFall);
    b.field("muftiQlander", &makeLineRendererAsChild::muftiQlander);
}

void makeLineRendererAsChild::start() {
    AttacherObjects* tethered = muftiQlander.get();
    GameObject* parent = needToSetActiveFall.get();
    if (!tethered || !parent) return;
    // The cord must exist by the time this runs; if thread is still empty, nothing is moved and no
    // later attempt follows.
    if (GameObject* cord = tethered->thread.get()) cord->transform().setParent(&parent->transform(), true);
}

/*
 * Registers the dispenser's fields and press handler by name, and passes its start and press to
 * the shared dispenser helpers. What is specific here is the release step: the object is moved to
 * the release point and then told it was interacted with.
 */
#include "game/persistence/ObjectGenerator.h"

#include "engine/scene/FieldCodecs.h"
#include "game/persistence/DispenserPress.h"

using namespace zen;

ZEN_DEFINE_CLASS(ObjectGenerator) {
    b.field("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding);
    b.field("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart);
    b.field("currentIndexToActive", &ObjectGenerator::currentIndexToActive);
    b.field("instantiationPoint", &ObjectGenerator::instantiationPoint);
    b.field("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite);
    b.field("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick);
    b.field("tappingSound", &ObjectGenerator::tappingSound);
    b.method("OnMouseDown", &ObjectGenerator::OnMouseDown);
}

void ObjectGenerator::start() {
    dispenser::hideAtStart(*this);
}

void ObjectGenerator::OnMouseDown() {
    Transform* point = instantiationPoint.get();
    // The lambda uses point without a null check, so it relies on the flag passed beside it.
    dispenser::press(*this, point != nullptr, [point](GameObject& o, Interactable& it) {
        o.transform().setPosition(point->position());
        it.InteractedWith();
    });
}

void ObjectGenerator::onPointerUp() {
    CameraController::stop = false;
}

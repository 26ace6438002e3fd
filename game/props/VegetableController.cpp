/*
 * PickUpVegetable starts the dirt fade, frees the vegetable from the plant and leaves the plant's
 * removal to a coroutine.
 */
#include "game/props/VegetableController.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/Interactable.h"

using namespace zen;

ZEN_DEFINE_CLASS(VegetableController) {
    b.field("arrayOfDirt", &VegetableController::arrayOfDirt);
    b.field("VegetableObject", &VegetableController::VegetableObject);
    b.method("PickUpVegetable", &VegetableController::PickUpVegetable);
}

void VegetableController::hideDirt() {
    for (const Ref<SpriteRenderer>& d : arrayOfDirt)
        if (SpriteRenderer* sr = d.get()) Tweens::colour(*sr, Color{1, 1, 1, 0}, 1);
}

Task VegetableController::DestroyLater(float seconds) {
    co_await wait(seconds);
    Runtime::get().destroy(&gameObject());
}

void VegetableController::PickUpVegetable() {
    hideDirt();
    GameObject* veg = VegetableObject.get();
    // Without a vegetable the dirt still fades but the plant stays.
    if (!veg) return;
    // Moved up beside the plant, so it no longer hangs under the object that DestroyLater
    // destroys.
    veg->transform().setParent(transform().parent(), true);
    veg->transform().setLocalScale({1, 1, 1});
    if (auto* it = veg->getComponent<Interactable>()) it->isAllowToDrag = true;
    // Outlasts the 1 s dirt fade by 0.1 s.
    startCoroutine(DestroyLater(1.1f));
}

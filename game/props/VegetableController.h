// On a grown plant: PickUpVegetable (bound in the plant's scene data, e.g. an event at the end of
// its growing animation) fades the dirt away in 1 s, leaves the vegetable in the hole as a free
// draggable object and removes the plant 1.1 s later.
//
// Scene data: `arrayOfDirt`: sprite renderers to fade; `VegetableObject`: the vegetable, with an
// `Interactable`; `PickUpVegetable` bound in the plant's data (the Farm: an event at the end of its
// growing animation).
#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class VegetableController : public zen::Behaviour {
    ZEN_COMPONENT(VegetableController, zen::Behaviour)
  public:
    std::vector<zen::Ref<zen::SpriteRenderer>> arrayOfDirt{2};
    zen::Ref<zen::GameObject> VegetableObject;

    void PickUpVegetable();
    bool wantsUpdate() const override { return false; }

  private:
    void hideDirt();
    zen::Task DestroyLater(float seconds);
};

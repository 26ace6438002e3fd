// The press both dispensers share (they are unrelated classes with the same fields). Only the
// release that does not go into the finger differs; `settle` does it for the released object.
#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/SoundManager.h"

namespace dispenser {

template <class D>
void hideAtStart(D& d) {
    for (const auto& ref : d.arrayOfObjectsHolding) {
        zen::GameObject* o = ref.get();
        if (!o) continue;
        if (auto* it = o->getComponent<Interactable>()) it->isAllowToDrag = false;
        if (d.isObjectToHideAutoAtStart) o->setActive(false);
    }
}

// `canSettle`: whether the release point branch has what it needs (checked before anything moves).
template <class D, class Settle>
void press(D& d, bool canSettle, Settle&& settle) {
    CameraController::stop = true;
    if (ItemMover::selectedItem) return;
    if (d.tappingSound && SoundManager::instance) SoundManager::instance->PlayEffect(d.tappingSound);

    const int n = static_cast<int>(d.arrayOfObjectsHolding.size());
    if (d.currentIndexToActive >= n) {
        if (!d.isGenerateInfinite) {
            zen::Transform& self = d.transform();
            zen::Transform* point = d.instantiationPoint.get();
            if (self.childCount() < 2 || !point) return;
            zen::GameObject& reserve = self.getChild(1)->gameObject();
            auto* it = reserve.getComponent<Interactable>();
            if (!it) return;
            reserve.setActive(true);
            reserve.transform().setPosition(point->position());
            it->isAllowToDrag = true;
            it->DetectNearestGround(false);
            reserve.transform().setParent(nullptr, true);
            return;
        }
        d.currentIndexToActive = 0;
    }
    // An empty list, a negative index or a held object gone or without an Interactable: nothing
    // to hand out.
    if (d.currentIndexToActive < 0 || d.currentIndexToActive >= n) return;
    zen::GameObject* o = d.arrayOfObjectsHolding[static_cast<size_t>(d.currentIndexToActive)].get();
    Interactable* it = o ? o->getComponent<Interactable>() : nullptr;
    if (!it) return;
    zen::Camera* cam = zen::Camera::main();
    if (d.isObjectPickWhenClick ? (!cam || !ItemMover::instance) : !canSettle) return;

    o->transform().setParent(nullptr, true);
    o->setActive(true);
    it->isAllowToDrag = true;
    if (d.isObjectPickWhenClick) {
        zen::Vec3 screen = zen::Runtime::get().input().mousePosition();
        zen::Vec3 w = cam->screenToWorldPoint(screen);
        o->transform().setPosition({w.x, w.y, 0});
        ItemMover::instance->OnTouchBegin(screen);
    } else {
        settle(*o, *it);
    }
    ++d.currentIndexToActive;
}

}  // namespace dispenser

/*
 * Placing an object starts a chain: a half-second walk in, the hiding, a 9 s timer, then comeOut,
 * which brings it back and reveals the result. absc names the object in the show and showing_
 * tells whether one is running, so EndShow can cut the chain at any stage and still finish it
 * properly.
 */
#include "game/props/CharacterScaning.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"

using namespace zen;

ZEN_DEFINE_CLASS(CharacterScaning) {
    b.field("TolControler", &CharacterScaning::TolControler);
    b.field("Qabar", &CharacterScaning::Qabar);
    b.state("absc", &CharacterScaning::absc);
    b.method("CallingAnimatorTimer", &CharacterScaning::CallingAnimatorTimer);
}

void CharacterScaning::StartMachine(Transform* parentPoint) {
    GameObject* o = placedOn(parentPoint);
    Interactable* it = o ? o->getComponent<Interactable>() : nullptr;
    if (!it) return;
    // One scan at a time: a second thing put in ends the first one's show, so nothing stays hidden.
    if (showing_ && absc.get() && absc.get() != o) EndShow();
    // Dragging is locked until comeOut, so the object cannot be pulled away while the tween moves
    // it.
    it->isAllowToDrag = false;
    absc = o;
    showing_ = true;
    Tweens::move(o->transform(), kInside, 0.5f).link(this).onComplete([this] {
        if (GameObject* a = absc.get()) a->setActive(false);
        if (Animator* anim = getComponent<Animator>()) anim->setEnabled(true);
        // The timer finds its method by name, so this string must match the registered one and the
        // one EndShow cancels.
        invoke("CallingAnimatorTimer", 9);
    });
}

void CharacterScaning::CallingAnimatorTimer() {
    comeOut(0.1f);
}

void CharacterScaning::comeOut(float seconds) {
    // If the object has been destroyed meanwhile, the show just ends, without disabling the area
    // or revealing the result.
    GameObject* a = absc.get();
    if (!a) {
        showing_ = false;
        return;
    }
    if (Interactable* it = a->getComponent<Interactable>()) it->isAllowToDrag = true;
    if (PlacingObjectData* area = getComponent<PlacingObjectData>()) area->setEnabled(false);
    // Reads absc when it runs, so absc must still name the same object at that moment.
    auto out = [this] {
        showing_ = false;
        if (GameObject* o = absc.get()) {
            o->setActive(true);
            // Out of the booth for good: the point is free again, and the saver keeps it in the room.
            o->transform().setParent(nullptr);
            if (Interactable* it = o->getComponent<Interactable>())
                it->ChangeMySortingOrderAccordingToWorld();
        }
        if (GameObject* q = Qabar.get()) q->setActive(true);
    };
    // Zero seconds finishes everything before returning, which StartMachine relies on when it ends
    // one show and then overwrites absc.
    if (seconds <= 0) {
        a->transform().setPosition(kOutside);
        out();
        return;
    }
    Tweens::move(a->transform(), kOutside, seconds).link(this).onComplete(out);
}

void CharacterScaning::EndShow() {
    if (!showing_) return;
    // Both the pending timer and any tween under way go first, or they would later act on an
    // object that is already out.
    cancelInvoke("CallingAnimatorTimer");
    if (GameObject* a = absc.get()) Tweens::kill(a->transform());
    comeOut(0);
}

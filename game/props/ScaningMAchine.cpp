/*
 * Sends the placement point, carrying the placed object, on a jump and then moves it back. While
 * it runs, dragging is off and the animator on the point's parent is disabled. The show ends
 * either when the return move completes or when EndShow cuts it short; both clear riding_ and go
 * through backHome.
 */
#include "game/props/ScaningMAchine.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/Interactable.h"

using namespace zen;

ZEN_DEFINE_CLASS(ScaningMAchine) {
    b.field("TukaSound", &ScaningMAchine::TukaSound);
    b.field("CannonCap", &ScaningMAchine::CannonCap);
    b.state("pos", &ScaningMAchine::pos);
}

namespace {
void parentAnimator(Transform* point, bool on) {
    if (Transform* p = point ? point->parent() : nullptr)
        if (Animator* a = p->gameObject().getComponent<Animator>()) a->setEnabled(on);
}
}  // namespace

namespace {
// Undoes what StartMachine switched off. The point must not be null here; an empty point still
// gets its parent's animator back.
void backHome(Transform* point) {
    parentAnimator(point, true);
    if (point->childCount() > 0)
        if (Interactable* i = point->getChild(0)->gameObject().getComponent<Interactable>())
            i->isAllowToDrag = true;
}
}  // namespace

void ScaningMAchine::StartMachine(Transform* parentPoint) {
    GameObject* o = placedOn(parentPoint);
    Interactable* it = o ? o->getComponent<Interactable>() : nullptr;
    if (!it) return;
    it->isAllowToDrag = false;
    pos = parentPoint->localPosition();  // a second placement reads the moving point
    parentAnimator(parentPoint, false);
    riding_ = parentPoint;
    // The callbacks hold a Ref and test it again, since the point may be gone by the time a tween
    // completes.
    Ref<Transform> point = parentPoint;
    Tweens::localJump(*parentPoint, {-15, -0.35f, 0}, 2, 3, 6.5f)
        .ease(Ease::Linear)
        .link(this)
        .onComplete([this, point] {
            if (!point.get()) return;
            // pos is read when the jump ends, not when it starts, so the return goes to the
            // position stored last.
            Tweens::localMove(*point.get(), pos, 2.5f).onComplete([this, point] {
                if (!point.get()) return;
                riding_ = nullptr;
                backHome(point.get());
            });
        });
}

void ScaningMAchine::EndShow() {
    Transform* point = riding_.get();
    // riding_ is set only while a ride is on, so an idle machine leaves here.
    if (!point) return;
    riding_ = nullptr;
    // The tween goes first: left running, it would move the point away again after the position is
    // restored.
    Tweens::kill(*point);
    point->setLocalPosition(pos);
    backHome(point);
}

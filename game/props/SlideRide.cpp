/*
 * Runs a ride as a chain of tween callbacks: ride locks the rider and starts the climb, the
 * climb's end calls slideDown, and the descent's end calls handBack. A hop goes from ride straight
 * to handBack. No ride object exists; the callbacks carry only the point.
 */
#include "game/props/SlideRide.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterManager.h"
#include "game/core/Interactable.h"

using namespace zen;

namespace slides {
namespace {

// Looks the rider up afresh, so a step acts on whatever is the point's first child at that moment,
// and gets null if the point is gone or empty.
GameObject* riderOf(const Ref<Transform>& point) {
    Transform* p = point.get();
    return p && p->childCount() > 0 ? &p->getChild(0)->gameObject() : nullptr;
}

void play(GameObject& rider, const char* state) {
    if (Animator* a = rider.getComponent<Animator>()) a->play(state);
}

// The only step that turns dragging back on. Animator, Interactable and CharacterManager are each
// optional.
void handBack(const Ref<Transform>& point) {
    GameObject* rider = riderOf(point);
    if (!rider) return;
    if (Interactable* it = rider->getComponent<Interactable>()) it->isAllowToDrag = true;
    play(*rider, "idleAnimation");
    // The base routine on purpose: the character's own sorting is not the one slides use.
    if (CharacterManager* cm = rider->getComponent<CharacterManager>())
        static_cast<Interactable*>(cm)->ChangeMySortingOrderAccordingToWorld();
}

void slideDown(const Ref<Transform>& point, const char* state) {
    GameObject* rider = riderOf(point);
    if (!rider) return;
    play(*rider, state);
    // Read after the climb, so the descent undoes it: a rider placed at y = 0.5 climbs to 2.5 and
    // comes back to 0.5.
    Vec3 p = rider->transform().localPosition();
    Tweens::localMove(rider->transform(), {p.x, p.y - 2, 0}, 1.5f).onComplete([point] { handBack(point); });
}

}  // namespace

void ride(Transform* at, Kind kind) {
    Log::info("done");
    Ref<Transform> point = at;
    GameObject* rider = riderOf(point);
    if (!rider) return;
    // Played before the Interactable test, so a rider without one still shows the animation but
    // does not move.
    if (kind == Kind::Hop) play(*rider, "stairsdownward");
    Interactable* it = rider->getComponent<Interactable>();
    if (!it) return;
    it->isAllowToDrag = false;
    Vec3 p = rider->transform().localPosition();
    if (kind == Kind::Hop) {
        Tweens::localJump(rider->transform(), {p.x, p.y, 0}, 1.5f, 1, 1.5f).onComplete([point] {
            handBack(point);
        });
        return;
    }
    // Kept for the descent; the climb itself plays no state. It points to a string literal, so the
    // callback can hold the bare pointer after this function returns.
    const char* state = kind == Kind::UpThenDown ? "movedownward" : "stairsdownward";
    Tweens::localMove(rider->transform(), {p.x, p.y + 2, 0}, 1.5f).onComplete([point, state] {
        slideDown(point, state);
    });
}

}  // namespace slides

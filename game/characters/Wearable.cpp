/*
 * Decides where a wearable ends up when it is let go. Drop tries in turn a character in the
 * circle, an accepted area or the floor in the circle, and then what lies straight below; the
 * first match ends it, and the caller's fallback runs when there is none. TryAreas and LandOnPoint
 * carry out a landing on an area, with Variant A for a direct drop and B for an area found by the
 * downward ray. GoToGround and LandBeside bring the wearable to the floor and end by having it
 * drawn by its height.
 */
#include "game/characters/Wearable.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterManager.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"

using namespace zen;

ZEN_DEFINE_CLASS(Wearable) {}

namespace {
const char* kGround = "Ground";
}

// Each index is checked against the side it moves to: held must exist among the character's
// styles, worn among the wearable's pictures. With held 2, worn 5, 6 styles and 5 pictures, 5 is
// out of range and nothing changes; with 6 pictures the result is held 5 and worn 2.
bool Wearable::Exchange(int& held, int& worn, size_t characterSide, size_t ownPictures) {
    if (held < 0 || static_cast<size_t>(held) >= characterSide) return false;
    if (worn < 0 || static_cast<size_t>(worn) >= ownPictures) return false;
    std::swap(held, worn);
    return true;
}

void Wearable::Show(SpriteRenderer* r, const SpriteList& pictures, int index) {
    if (!r || index < 0 || static_cast<size_t>(index) >= pictures.size()) return;
    r->sprite = pictures[static_cast<size_t>(index)];
}

void Wearable::GoToGround() {
    Vec3 me = transform().position();
    GameObject* chosen = nullptr;
    float best = 0;
    for (GameObject* g : GameObject::findGameObjectsWithTag(kGround)) {
        float d = Vec3::distance(me, g->transform().position());
        if (!chosen || d < best) {
            chosen = g;
            best = d;
        }
    }
    if (!chosen) {
        // Nothing to fall to: stay here, drawn by height rather than on the drag layer.
        ChangeMySortingOrderAccordingToWorld();
        return;
    }
    // The tween ends half a second later, when the wearable may be gone, so the callback holds a
    // Ref and checks it instead of capturing this.
    Ref<Wearable> self(this);
    Tweens::moveY(transform(), chosen->transform().position().y, 0.5f).onComplete([self] {
        if (Wearable* w = self.get()) w->ChangeMySortingOrderAccordingToWorld();
    });
}

void Wearable::LandBeside(CharacterManager& M) {
    Vec3 flo, fhi, lo, hi;
    if (!ItemMover::PictureBounds(M.gameObject(), flo, fhi) ||
        !ItemMover::PictureBounds(gameObject(), lo, hi))
        return GoToGround();
    transform().setParent(nullptr, true);
    // On the floor line of the child's feet, a little lower so it stands in front, on the side
    // with more room in the place.
    const Vec3 me = transform().position();
    const float gap = 0.1f;
    // The pivot need not be the middle of the picture, so the distance from pivot to edge is added
    // on each side. With the character's picture from 1.0 to 3.0 and the wearable reaching 0.3 to
    // either side of its pivot, right is 3.4 and left is 0.6.
    float right = fhi.x + gap + (me.x - lo.x), left = flo.x - gap - (hi.x - me.x);
    float centre = 0;
    if (MainScript* ms = MainScript::instance)
        if (Transform* bg = ms->bgTransform.get()) centre = bg->position().x;
    float x = M.transform().position().x < centre ? right : left;
    transform().setPosition({x, flo.y - gap + (me.y - lo.y), me.z});
    ItemMover::KeepPictureInside(gameObject());
    for (Collider2D* c : Physics2D::overlapCircleAll(transform().position().xy(), 0.1f))
        if (c->gameObject().compareTag(kGround)) return ChangeMySortingOrderAccordingToWorld();
    GoToGround();
}

void Wearable::LandOnPoint(PlacingObjectData& P, int k, Variant v) {
    Transform* point = P.arrayOfPoints[static_cast<size_t>(k)].get();
    if (v == Variant::A)
        PlayARandomPlaceOrItemSound(P.arrayOfObjectPlacedSounds, P.isLoopType, P.myAudioSource.get());
    GlideOntoPoint(P, *point);
    if (v == Variant::A && P.isTouchedObjectReset) {
        // Vanishes into the area and grows back at its starting place, without a parent.
        Ref<Wearable> self(this);
        // The move home waits until the scale has reached zero, so the jump to the starting place
        // is not seen.
        Tweens::scale(transform(), 0.0f, 0.25f).onComplete([self] {
            Wearable* w = self.get();
            if (!w) return;
            w->transform().setParent(nullptr, true);
            w->transform().setPosition(w->originalPosition);
            Tweens::scale(w->transform(), w->originalScale, 1.0f);
        });
    }
    if (P.clipToPlay) {
        GameObject& who = v == Variant::A ? transform().root()->gameObject() : gameObject();
        if (auto* anim = who.getComponent<Animator>()) anim->play(P.clipToPlay->name);
    }
}

bool Wearable::TryAreas(Collider2D& c, Variant v, const Vec3& at) {
    // Callers must pass a collider whose object has a PlacingObjectData; Drop checks this before
    // both of its calls.
    PlacingObjectData* P = c.gameObject().getComponent<PlacingObjectData>();
    for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
        if (arrayOfAreasToCollideWith[i].get() != &c) continue;
        Log::info(v == Variant::A ? "Object is dragged inside an area"
                                  : "We raycasted and get an area with points or nor..");
        if (P->arrayOfPoints.empty()) {
            transform().setParent(&P->transform(), true);
            transform().setLocalScale(originalScale);
            ChangeMySortingOrderAccordingToPlace(P->getSortingOrderToPlace(), "Default");
            // A direct drop stays where it was let go, while one found by the ray glides down to
            // the area's height, keeping its x.
            if (v == Variant::B) Tweens::move(transform(), Vec3{at.x, c.transform().position().y, 0}, 0.5f);
            return true;
        }
        int k = FindNearestAvailableChildPointInArea(static_cast<int>(i));
        // No point is free for this entry. The search goes on, and false at the end lets Drop try
        // the next collider.
        if (k == -1) continue;
        LandOnPoint(*P, k, v);
        return true;
    }
    return false;
}

void Wearable::Drop(float radius, const std::string& targetTag,
                    const std::function<void(CharacterManager&)>& dress,
                    const std::function<void()>& nothing) {
    Vec3 at = transform().position();
    // Anywhere on a child's figure dresses the child, whatever else (the floor, a hand) lies there
    // too. A tagged collider without a character is not a character to dress.
    for (Collider2D* c : Physics2D::overlapCircleAll(at.xy(), radius))
        if (c->gameObject().compareTag(targetTag))
            if (auto* M = c->gameObject().getComponent<CharacterManager>()) {
                dress(*M);
                return;
            }
    // Nobody to dress: the rest is decided with the wearable inside the place (let go over the
    // open bar, it would otherwise hang below the floor).
    ItemMover::KeepPictureInside(gameObject());
    // KeepPictureInside may have moved the wearable, so both searches below start from its new
    // position.
    at = transform().position();
    for (Collider2D* c : Physics2D::overlapCircleAll(at.xy(), radius)) {
        GameObject& g = c->gameObject();
        if (g.compareTag(targetTag)) continue;
        if (g.getComponent<PlacingObjectData>()) {
            if (TryAreas(*c, Variant::A, at)) return;
            continue;
        }
        if (g.compareTag(kGround)) {
            ChangeMySortingOrderAccordingToWorld();
            return;
        }
    }
    for (const RaycastHit2D& h : Physics2D::raycastAll(at.xy(), Vec2{0, -1})) {
        if (!h.collider) continue;
        GameObject& g = h.collider->gameObject();
        if (g.getComponent<PlacingObjectData>()) {
            if (TryAreas(*h.collider, Variant::B, at)) return;
            continue;
        }
        if (g.compareTag(kGround)) {
            // The hit only shows that there is ground below; GoToGround picks its target itself,
            // by distance between positions, so it may be a different object.
            GoToGround();
            return;
        }
    }
    nothing();
}

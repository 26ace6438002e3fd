/*
 * Takes a draggable object from its creation to its landing. awake() and start() record its
 * original placement and draw order, which ResetMe() puts back. On a drop, InteractedWith() tries
 * the areas around the object, then the ground, then whatever lies below. TryAreas hands an
 * accepted area to LandOnPoint or LandInArea, which reparent the object, sort its sprites and
 * start tweens. Tween callbacks hold Refs because they run after the method has returned, when the
 * object or area may be gone.
 */
#include "game/core/Interactable.h"

#include <cmath>
#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/HeightSorting.h"
#include "game/core/MainScript.h"
#include "game/core/OwnLoopSource.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SoundManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(Interactable) {
    b.field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith);
    b.field("isAllowToDrag", &Interactable::isAllowToDrag);
    b.field("isCheckDownwards", &Interactable::isCheckDownwards);
    b.field("isAllowToChangeAnimation", &Interactable::isAllowToChangeAnimation);
    b.field("animationToTrigger", &Interactable::animationToTrigger);
    b.field("isAllowToResetAnimationOnTouch", &Interactable::isAllowToResetAnimationOnTouch);
    b.field("tappingSound", &Interactable::tappingSound);
    b.field("arrayOfObjectPlacedSounds", &Interactable::arrayOfObjectPlacedSounds);
    b.field("isLoopType", &Interactable::isLoopType);
    b.field("ClipVolume", &Interactable::ClipVolume);
    b.field("myAudioSource", &Interactable::myAudioSource);
    b.field("originalScale", &Interactable::originalScale);
    b.field("originalPosition", &Interactable::originalPosition);
    b.field("originalRotation", &Interactable::originalRotation);
    b.field("lastInteractedWithObject", &Interactable::lastInteractedWithObject);
    b.state("initParent", &Interactable::initParent);
    b.state("initSortingOrder", &Interactable::initSortingOrder);
    b.state("initAllowToDrag", &Interactable::initAllowToDrag);
    b.state("boundsArea", &Interactable::boundsArea);
    b.method("ResetMe", &Interactable::ResetMe);
}

namespace {
const char* kGround = "Ground";
const char* kGift = "Gift";

// Every sprite renderer of `g` and its descendants, inactive ones included, in hierarchy order.
// SpriteRenderer is final, so an exact class test finds them without walking class chains;
// characters re-sort every neighbour in reach at each landing, each with a few dozen sprites.
void collectSprites(GameObject& g, std::vector<SpriteRenderer*>& out) {
    static const ClassInfo* const kSprite = &SpriteRenderer::staticClass();
    const auto& comps = g.components();
    for (size_t i = 1; i < comps.size(); ++i)  // [0] is the transform
        if (&comps[i]->classInfo() == kSprite) out.push_back(static_cast<SpriteRenderer*>(comps[i]));
    for (Transform* c : g.transform().children()) collectSprites(c->gameObject(), out);
}
}  // namespace

// Every sprite renderer of the subtree, walked again only when something was added to or removed
// from it since the last walk. A removal bumps the subtree's structure version before the
// renderer is deleted, so the pointers kept are always live while the version stands.
const std::vector<SpriteRenderer*>& Interactable::Sprites() {
    const uint64_t v = transform().structureVersion();
    if (v != spriteCacheVersion_) {
        spriteCache_.clear();
        collectSprites(gameObject(), spriteCache_);
        spriteCacheVersion_ = v;
    }
    return spriteCache_;
}

// ------------------------------------------------------------------ creation and start

void Interactable::awake() {
    // Scale and position are local values, so they only fit the parent the object has at this
    // moment.
    originalScale = transform().localScale();
    originalPosition = transform().localPosition();
    int layer = Layers::nameToLayer("InteractableObject");
    // A negative index means the project has no such layer; the object then keeps the one it has.
    if (layer >= 0) gameObject().layer = layer;
}

void Interactable::start() {
    initParent = transform().parent();
    originalRotation = transform().localRotation();
    initAllowToDrag = isAllowToDrag;
    // Without sprites this is the largest int, which does no harm because the re-sorting method
    // returns early in that case.
    initSortingOrder = GetLowesetSortingOrder();
    // The width of the first sprite found. InteractedWith() searches within a quarter of it, so a
    // sprite 2 wide gives a radius of 0.5.
    if (auto* sr = gameObject().getComponentInChildren<SpriteRenderer>()) boundsArea = sr->bounds().size().x;
    if (isLoopType) {
        myAudioSource = addOwnLoopSource(gameObject(), ClipVolume);
    }
}

// ------------------------------------------------------------------ hooks and sounds

void Interactable::StartAction() {
    OnTouchDown.raise();
}
void Interactable::EndAction() {
    OnTouchEnded.raise();
}

void Interactable::PlayLoopSound() {
    AudioSource* src = myAudioSource.get();
    if (!src || arrayOfObjectPlacedSounds.empty()) return;
    src->clip = arrayOfObjectPlacedSounds[static_cast<size_t>(
        Random::range(0, static_cast<int>(arrayOfObjectPlacedSounds.size())))];
    src->play();
}

void Interactable::StopLoopSound() {
    stopOwnLoop(myAudioSource);
}

// The sounds passed in come first, and the object's own are used only when that list is empty.
// isLoop belongs to the passed list, while isLoopType belongs to the object's own sounds.
void Interactable::PlayARandomPlaceOrItemSound(const std::vector<Clip>& PODSounds, bool isLoop,
                                               AudioSource* mySource) {
    if (!PODSounds.empty()) {
        const Clip& c = PODSounds[static_cast<size_t>(Random::range(0, static_cast<int>(PODSounds.size())))];
        if (isLoop) {
            // A loop without a source stays silent; it does not fall back to the object's own
            // sounds.
            if (!mySource) return;
            mySource->clip = c;
            mySource->play();
        } else if (SoundManager::instance) {
            SoundManager::instance->PlayEffect(c);
        }
        return;
    }
    if (!arrayOfObjectPlacedSounds.empty()) {
        if (isLoopType) {
            PlayLoopSound();
        } else if (SoundManager::instance) {
            SoundManager::instance->PlayEffect(arrayOfObjectPlacedSounds[static_cast<size_t>(
                Random::range(0, static_cast<int>(arrayOfObjectPlacedSounds.size())))]);
        }
    }
}

// ------------------------------------------------------------------ draw order

int Interactable::GetLowesetSortingOrder() {
    int v = 2147483647;
    for (SpriteRenderer* s : Sprites()) v = std::min(v, s->sortingOrder);
    return v;
}

// Gives kNoSprites when the subtree has no sprite renderer.
int Interactable::GetHighestSortingOrder() {
    int v = kNoSprites;
    for (SpriteRenderer* s : Sprites()) v = std::max(v, s->sortingOrder);
    return v;
}

// Moves all sprites by the same amount so that the lowest lands on l and their relative order is
// kept. Orders 3, 5 and 9 with l = 20 become 20, 22 and 26.
void Interactable::ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer) {
    const std::vector<SpriteRenderer*>& srs = Sprites();
    if (srs.empty()) return;
    // The minimum has to be known before the second loop starts changing the orders.
    int low = 2147483647;
    for (SpriteRenderer* s : srs) low = std::min(low, s->sortingOrder);
    for (auto* s : srs) {
        if (s->sortingLayerName != sortingOrderLayer) s->sortingLayerName = sortingOrderLayer;
        s->sortingOrder = s->sortingOrder + (l - low);
    }
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
    // Read before scaleToWorld runs, so whatever that hook does to the transform cannot affect the
    // order.
    int order = HeightSorting::orderAt(transform().position().y);
    if (scaleToWorld) scaleToWorld(transform());
    ChangeMySortingOrderAccordingToPlace(order, "Default");
}

// ------------------------------------------------------------------ reset and ground

void Interactable::ResetMe() {
    // The parent comes first because the scale and position that follow are relative to it.
    transform().setParent(initParent.get(), true);
    transform().setLocalScale(originalScale);
    transform().setLocalPosition(originalPosition);
    transform().setRotation(originalRotation);
    isAllowToDrag = initAllowToDrag;
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
}

void Interactable::RebindIfGift() {
    if (!gameObject().compareTag(kGift)) return;
    if (auto* a = gameObject().getComponent<Animator>()) a->rebind();
}

void Interactable::PlayOwnState(const std::string& state) {
    if (auto* a = gameObject().getComponent<Animator>()) a->play(state);
}

// Settles the object on ground. With onGround set, ground within 0.1 of the pivot is enough and
// the object only gets re-sorted. Otherwise it glides down to the nearest ground hit by a downward
// ray.
void Interactable::DetectNearestGround(bool onGround) {
    Vec3 pos = transform().position();
    if (onGround) {
        for (Collider2D* c : Physics2D::overlapCircleAll(pos.xy(), 0.1f))
            if (c->gameObject().compareTag(kGround)) {
                ChangeMySortingOrderAccordingToWorld();
                return;
            }
    }
    Transform* chosen = nullptr;
    // Also the reach of the search: ground whose pivot is 100 or more away is never chosen.
    float best = 100.0f;
    for (const RaycastHit2D& hit : Physics2D::raycastAll(pos.xy(), Vec2{0, -1})) {
        if (!hit.collider || !hit.collider->gameObject().compareTag(kGround)) continue;
        // Measured to the ground object's pivot, not to the point the ray hit. With pivots 3 and 7
        // away, the first is taken.
        float d = Vec3::distance(hit.collider->transform().position(), pos);
        if (d < best) {
            best = d;
            chosen = &hit.collider->transform();
        }
    }
    if (!chosen) {
        // Nothing to stand on below: keep the object where it was dropped, drawn by its height,
        // rather than leaving it on the drag layer.
        ChangeMySortingOrderAccordingToWorld();
        return;
    }
    Ref<Interactable> self(this);
    // Sorting waits for the end of the glide because the order depends on the final height.
    Tweens::moveY(transform(), chosen->position().y, 0.5f).onComplete([self] {
        if (Interactable* me = self.get()) {
            me->ChangeMySortingOrderAccordingToWorld();
            me->RebindIfGift();
        }
    });
}

// ------------------------------------------------------------------ placement

int Interactable::FindNearestAvailableChildPointInArea(int Index) {
    if (Index < 0 || Index >= static_cast<int>(arrayOfAreasToCollideWith.size())) return -1;
    Collider2D* col = arrayOfAreasToCollideWith[static_cast<size_t>(Index)].get();
    PlacingObjectData* area = col ? col->gameObject().getComponent<PlacingObjectData>() : nullptr;
    if (!area || area->arrayOfPoints.empty()) return -1;
    const auto& points = area->arrayOfPoints;
    Vec3 me = transform().position();
    // Lower is better. A free point scores its distance, a point occupied by something else 100,
    // and the point this object already sits on -1, which beats any distance.
    auto score = [&](size_t i) -> float {
        Transform* p = points[i].get();
        if (!p) return 100.0f;  // a point that no longer exists counts as occupied
        if (p->childCount() == 0) return Vec3::distance(me, p->position());
        return transform().parent() == p ? -1.0f : 100.0f;
    };
    float minimum = score(0);
    // Scores of 100, 2 and 1.5 move the result from -1 to 1 and then to 2, while 100 throughout
    // leaves -1.
    int result = minimum == 100.0f ? -1 : 0;
    for (size_t i = 1; i < points.size(); ++i) {
        float s = score(i);
        // Strictly less, so the earlier of two equally near points wins.
        if (s < minimum) {
            result = static_cast<int>(i);
            minimum = s;
        }
    }
    // A missing point scores as occupied, which can still beat a free point 100 or more away.
    if (result >= 0 && !points[static_cast<size_t>(result)]) return -1;
    return result;
}

void Interactable::GlideOntoPoint(PlacingObjectData& P, Transform& point, std::function<void()> arrived) {
    // Parenting before the glide makes the point count as occupied at once, so another object
    // dropped meanwhile will not choose it.
    transform().setParent(&point, true);
    transform().setLocalScale(originalScale);
    ChangeMySortingOrderAccordingToPlace(P.getSortingOrderToPlace(), "Default");
    Ref<PlacingObjectData> area(&P);
    Ref<Transform> pointRef(&point);
    Tweens::move(transform(), point.position(), 0.25f)
        .onComplete([area, pointRef, arrived = std::move(arrived)] {
            // Listeners work on the point's child; a point destroyed meanwhile has nothing to report.
            if (PlacingObjectData* a = area.get())
                if (Transform* p = pointRef.get()) a->PlayObjectPlacedEvent(p);
            // Runs even when the area or point is gone, so the object can still finish its own
            // part of the landing.
            if (arrived) arrived();
        });
}

// k must come from FindNearestAvailableChildPointInArea, which has checked that the point exists;
// it is dereferenced here without another check. The sound starts with the glide, not on arrival.
void Interactable::LandOnPoint(PlacingObjectData& P, int k, Variant v) {
    Transform* point = P.arrayOfPoints[static_cast<size_t>(k)].get();
    PlayARandomPlaceOrItemSound(P.arrayOfObjectPlacedSounds, P.isLoopType, P.myAudioSource.get());
    Ref<Interactable> self(this);
    GlideOntoPoint(P, *point, [self, v] {
        if (v == Variant::Around)
            if (Interactable* me = self.get()) me->RebindIfGift();
    });
    transform().setLocalRotation(originalRotation);

    if (P.isTouchedObjectReset) {
        // Shrinks the object away over one second, after which ResetMe() restores its scale and
        // its old place.
        Tweens::scale(transform(), Vec3{0, 0, 0}, 1.0f).onComplete([self] {
            if (Interactable* me = self.get()) me->ResetMe();
        });
        // An Around landing ends here, so it plays no clip and leaves lastInteractedWithObject as
        // it was. A Below landing carries on.
        if (v == Variant::Around) return;
    }

    // The area's clip plays on this object's animator and takes precedence; animationToTrigger
    // plays on the area's animator instead.
    if (P.clipToPlay) {
        PlayOwnState(P.clipToPlay->name);
    } else if (v == Variant::Around && animationToTrigger && P.enabled()) {
        // The glide is paused so that it cannot move the object after it has been put straight
        // onto the point.
        Tweens::pause(transform());
        transform().setLocalPosition({0, 0, 0});
        if (auto* a = P.gameObject().getComponent<Animator>()) a->play(animationToTrigger->name);
        if (auto* other = P.gameObject().getComponent<Interactable>())
            other->isAllowToChangeAnimation = false;
    }
    lastInteractedWithObject = &P.gameObject();
}

// Lands in an area that has no points. An Around landing leaves the object where it was dropped
// and sounds at once, whereas a Below landing glides down first and sounds on arrival.
void Interactable::LandInArea(PlacingObjectData& P, Collider2D& hit, Variant v) {
    if (v == Variant::Around) {
        transform().setParent(&P.transform(), true);
        PlayARandomPlaceOrItemSound(P.arrayOfObjectPlacedSounds, P.isLoopType, P.myAudioSource.get());
        transform().setLocalScale(originalScale);
        ChangeMySortingOrderAccordingToPlace(P.getSortingOrderToPlace(), "Default");
    } else {
        transform().setParent(&P.transform(), true);
        transform().setLocalScale(originalScale);
        ChangeMySortingOrderAccordingToPlace(P.getSortingOrderToPlace(), "Default");
        // Keeps the object's x and takes the area's y: dropped at (2, 5) above an area at y 1, it
        // ends at (2, 1, 0).
        Vec3 to{transform().position().x, hit.transform().position().y, 0};
        Ref<Interactable> self(this);
        Ref<PlacingObjectData> area(&P);
        Tweens::move(transform(), to, 0.5f).onComplete([self, area] {
            Interactable* me = self.get();
            PlacingObjectData* a = area.get();
            // Without the object there is nothing left to do, but a missing area only costs the
            // sound.
            if (!me) return;
            if (a)
                me->PlayARandomPlaceOrItemSound(a->arrayOfObjectPlacedSounds, a->isLoopType,
                                                a->myAudioSource.get());
            me->RebindIfGift();
        });
    }
    // Starts right away, so in a Below landing the animation already plays during the glide.
    if (animationToTrigger) PlayOwnState(animationToTrigger->name);
    lastInteractedWithObject = &P.gameObject();
}

// Lands in the first hit that is an enabled, accepted area with room, so the order of hits
// matters. sawGround is only ever set to true, so the caller must clear it beforehand.
bool Interactable::TryAreas(const std::vector<Collider2D*>& hits, Variant v, const char* logLine,
                            bool& sawGround) {
    for (Collider2D* c : hits) {
        PlacingObjectData* pod = c->gameObject().getComponent<PlacingObjectData>();
        if (!pod || !pod->enabled()) {
            // Ground counts only when it carries no enabled area; a Ground object with an enabled
            // one is treated purely as an area.
            if (c->gameObject().compareTag(kGround)) sawGround = true;
            continue;
        }
        for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
            if (arrayOfAreasToCollideWith[i].get() != c) continue;
            Log::info(logLine);
            if (!pod->arrayOfPoints.empty()) {
                int k = FindNearestAvailableChildPointInArea(static_cast<int>(i));
                // A full area does not end the search; later entries and hits still get their
                // chance.
                if (k == -1) continue;
                LandOnPoint(*pod, k, v);
                return true;
            }
            LandInArea(*pod, *c, v);
            return true;
        }
    }
    return false;
}

// Decides where a dropped object goes. The order matters: an area within reach wins over ground,
// and the space below is looked at only when neither was found around the object.
void Interactable::InteractedWith() {
    Vec3 pos = transform().position();
    bool ground = false;
    if (TryAreas(Physics2D::overlapCircleAll(pos.xy(), boundsArea * 0.25f), Variant::Around,
                 "Object is dragged inside an area", ground))
        return;
    // Already on ground, so it stays where it is and only its draw order is updated.
    if (ground) {
        ChangeMySortingOrderAccordingToWorld();
        return;
    }
    // Such an object never looks for areas below and is not sent back; it goes down to the ground
    // or stays put.
    if (!isCheckDownwards) {
        DetectNearestGround(false);
        return;
    }
    std::vector<Collider2D*> below;
    for (const RaycastHit2D& h : Physics2D::raycastAll(pos.xy(), Vec2{0, -1}))
        if (h.collider) below.push_back(h.collider);
    ground = false;
    // Any area that the ray crosses can take the object, even if ground was hit before it.
    if (TryAreas(below, Variant::Below, "We raycasted and get an area with points or nor..", ground)) return;
    if (ground) {
        DetectNearestGround(false);
        return;
    }
    // Neither an area with room nor ground was found, so the object returns to its starting place.
    ResetMe();
}

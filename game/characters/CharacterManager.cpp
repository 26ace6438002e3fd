/*
 * Settles a dropped character and handles its outfits, hands and draw order. A drop tries
 * placement areas touching the character, then ground at its feet, then areas and ground straight
 * below, and at last goes back to the bar or the pick-up place. The touch-ended event has to come
 * before the drop routine, because it leaves the flag that tells a drag from a drop started by a
 * script or a restore. Two latches carry state between calls: one stops the fallback from running
 * the drop routine endlessly, the other lets one arm event through until it is reset.
 */
#include "game/characters/CharacterManager.h"

#include <cstdlib>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/characters/CharacterBarController.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SaveHooks.h"

using namespace zen;

namespace {
// A second after a restore, the characters standing in the refresh areas settle where they are.
[[maybe_unused]] const bool kJoinsRestore = SaveHooks::joinAfterRestore(
    SaveHooks::kCharacters, "Characters", [](const std::vector<Ref<PlacingObjectData>>& areas) {
        for (const auto& ref : areas) {
            PlacingObjectData* area = ref.get();
            if (!area) continue;
            // The characters are gathered before any of them is settled, because InteractedWith
            // can give a character a new parent and so change the hierarchy being searched. Each
            // reference is checked again on use, since settling one character may affect the
            // others.
            std::vector<Ref<CharacterManager>> found;
            for (CharacterManager* c : area->gameObject().getComponentsInChildren<CharacterManager>())
                found.emplace_back(c);
            for (auto& r : found)
                if (CharacterManager* c = r.get()) c->InteractedWith();
        }
    });
}  // namespace

ZEN_DEFINE_CLASS(CharacterManager) {
    b.field("isInCharacterBar", &CharacterManager::isInCharacterBar);
    b.field("arrayOfDress", &CharacterManager::arrayOfDress);
    b.field("arrayOfShoes1", &CharacterManager::arrayOfShoes1);
    b.field("arrayOfShoes2", &CharacterManager::arrayOfShoes2);
    b.field("arrayOfGlove1", &CharacterManager::arrayOfGlove1);
    b.field("arrayOfGlove2", &CharacterManager::arrayOfGlove2);
    b.field("currentDressNumber", &CharacterManager::currentDressNumber);
    b.field("currentShoeNumber", &CharacterManager::currentShoeNumber);
    b.field("currentGloveNumber", &CharacterManager::currentGloveNumber);
    b.field("AutoGetParts", &CharacterManager::AutoGetParts);
    b.field("arrayOfHands", &CharacterManager::arrayOfHands);
    b.field("arrayOfBodyParts", &CharacterManager::arrayOfBodyParts);
    b.state("stopRecursion", &CharacterManager::stopRecursion);
    b.state("stopAnimationEvent", &CharacterManager::stopAnimationEvent);
    // Animation events.
    b.method("ChangeLeftHandSorting", &CharacterManager::ChangeLeftHandSorting);
    b.method("ChangeRightHandSorting", &CharacterManager::ChangeRightHandSorting);
    b.method("ResetMyAnimatorEventValues", &CharacterManager::ResetMyAnimatorEventValues);
    // For scripts and scheduled calls: the outfit switches and the drop routine on its own.
    b.method("ChangeMyDressTo", &CharacterManager::ChangeMyDressTo);
    b.method("ChangeMyShoesTo", &CharacterManager::ChangeMyShoesTo);
    b.method("ChangeMyGlovesTo", &CharacterManager::ChangeMyGlovesTo);
    b.method("GetActiveDressNumber", &CharacterManager::GetActiveDressNumber);
    b.method("InteractedWith", &CharacterManager::InteractedWith);
}

namespace {
const char* kGround = "Ground";
const char* kAroundLine = "Object is dragged inside an area";
const char* kBelowLine = "We raycasted and get an area with points or nor..";

// Keeps a computed order far enough from the int limits that the sprites' spread above their
// lowest order cannot overflow when it is added (heights from a save file can be anything).
constexpr int64_t kOrderLimit = int64_t{1} << 30;

// An unknown layer name gives a negative number, which must not be used as a shift count. The
// empty mask then makes the neighbour search find nothing.
LayerMask interactableMask() {
    int layer = Layers::nameToLayer("InteractableObject");
    return layer < 0 ? LayerMask::none() : LayerMask{1u << layer};
}

// Keeps the order in which the ray reports its hits, which matters because TryAreas stops at the
// first area that accepts the character.
std::vector<Collider2D*> below(Vec2 from) {
    std::vector<Collider2D*> out;
    for (const RaycastHit2D& h : Physics2D::raycastAll(from, Vec2{0, -1}))
        if (h.collider) out.push_back(h.collider);
    return out;
}
}  // namespace

// ------------------------------------------------------------------ creation and start

void CharacterManager::awake() {
    // Replaces the Interactable creation step: originalScale and originalPosition keep the
    // values stored with the scene object.
    int layer = Layers::nameToLayer("InteractableObject");
    if (layer >= 0) gameObject().layer = layer;
}

void CharacterManager::start() {
    Interactable::start();
    // Scene data may have filled in fewer than two hands. Both slots must exist before the search
    // below writes to entries 0 and 1.
    if (arrayOfHands.size() < 2) arrayOfHands.resize(2);
    if (AutoGetParts) {
        // Active transforms, the character first, then depth first; a later match overwrites.
        std::vector<Transform*> stack{&transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            // Skipping an inactive transform also skips everything under it, as its children are
            // never pushed.
            if (!t->gameObject().activeInHierarchy()) continue;
            const std::string& n = t->gameObject().name;
            if (t->childCount() > 0) {
                if (n == "LeftArm_3")
                    arrayOfHands[0] = t->getChild(0);
                else if (n == "RightArm_3")
                    arrayOfHands[1] = t->getChild(0);
            }
            const auto& kids = t->children();
            // Children are pushed in reverse so that the first one is popped first. This keeps
            // sibling order, which decides the match that wins when two bones share a name.
            for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(*it);
        }
    }
    // The list is rebuilt from the placement areas found on the character, so entries stored with
    // the scene do not survive the start.
    arrayOfBodyParts.clear();
    gameObject().forEachComponentInChildren<PlacingObjectData>(
        false, [&](PlacingObjectData* p) { arrayOfBodyParts.emplace_back(p); });
    GetActiveDressNumber();
}

void CharacterManager::onEnable() {
    OnTouchEnded.add(this, &CharacterManager::OnReleased);
}
void CharacterManager::onDisable() {
    OnTouchEnded.remove(this, &CharacterManager::OnReleased);
}

// The item mover raises the touch-ended event right before it runs the drop routine.
void CharacterManager::OnReleased() {
    // Stays set until the next outermost InteractedWith takes and clears it.
    releasedByDrag = true;
}

Transform* CharacterManager::hand(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= arrayOfHands.size()) return nullptr;
    return arrayOfHands[static_cast<size_t>(i)].get();
}

// ------------------------------------------------------------------ outfits

void CharacterManager::GetActiveDressNumber() {
    // With several dresses active the last one wins: if 0 and 2 are active the number becomes 2.
    // With none active the old number is kept.
    for (size_t i = 0; i < arrayOfDress.size(); ++i)
        if (GameObject* d = arrayOfDress[i].get(); d && d->activeSelf())
            currentDressNumber = static_cast<int>(i);
}

// Hides all entries of the first array, and the partner entries at the same indices, before
// showing the chosen ones. Showing last matters when one object is listed under two indices, since
// a later hide would otherwise switch it off again. Empty slots are passed over.
void CharacterManager::ShowOnly(std::vector<Ref<GameObject>>& a, std::vector<Ref<GameObject>>* b, int index) {
    // Check first: a bad index must not leave the character without anything on.
    if (index < 0 || static_cast<size_t>(index) >= a.size()) return;
    // With three entries in the first array and two in the partner, index 2 stops here and the
    // current pair stays on.
    if (b && static_cast<size_t>(index) >= b->size()) return;
    for (size_t i = 0; i < a.size(); ++i) {
        if (GameObject* g = a[i].get()) g->setActive(false);
        if (b && i < b->size())
            if (GameObject* g = (*b)[i].get()) g->setActive(false);
    }
    if (GameObject* g = a[static_cast<size_t>(index)].get()) g->setActive(true);
    if (b)
        if (GameObject* g = (*b)[static_cast<size_t>(index)].get()) g->setActive(true);
}

void CharacterManager::ChangeMyDressTo(int index) {
    ShowOnly(arrayOfDress, nullptr, index);
}
void CharacterManager::ChangeMyShoesTo(int index) {
    ShowOnly(arrayOfShoes1, &arrayOfShoes2, index);
}
void CharacterManager::ChangeMyGlovesTo(int index) {
    ShowOnly(arrayOfGlove1, &arrayOfGlove2, index);
}

// ------------------------------------------------------------------ arms

void CharacterManager::ChangeArmSorting(const char* arm, int orderNumber) {
    // The latch closes before the arm is looked up, so a call that finds no sprite uses it up too.
    // Further calls for either arm do nothing until ResetMyAnimatorEventValues runs.
    if (stopAnimationEvent) return;
    stopAnimationEvent = true;
    // Worked out in 64 bits because one step past the largest or smallest int would overflow. With
    // a highest order of 8, orderNumber 1 gives 9; with a lowest of 0, any other number gives -1.
    int64_t order =
        orderNumber == 1 ? int64_t{GetHighestSortingOrder()} + 1 : int64_t{GetLowesetSortingOrder()} - 1;
    Transform* meshes = transform().find("SpriteMeshes");
    Transform* t = meshes ? meshes->find(arm) : nullptr;
    SpriteRenderer* sr = t ? t->gameObject().getComponent<SpriteRenderer>() : nullptr;
    if (!sr) return;
    sr->sortingOrder = saturatingToInt(order);
}

void CharacterManager::ChangeLeftHandSorting(int orderNumber) {
    ChangeArmSorting("LeftArm_2", orderNumber);
}
void CharacterManager::ChangeRightHandSorting(int orderNumber) {
    ChangeArmSorting("RightArm_2", orderNumber);
}
void CharacterManager::ResetMyAnimatorEventValues() {
    stopAnimationEvent = false;
}

// ------------------------------------------------------------------ draw order and ground

void CharacterManager::ChangeMySortingOrderAccordingToWorld() {
    if (ItemMover::instance) ItemMover::instance->ChangeMyScaleAccordingToWorld(&transform());
    Vec3 me = transform().position();
    std::vector<Collider2D*> near =
        Physics2D::overlapCircleAll(me.xy(), kNeighbourRadius, interactableMask());
    // Heights are compared in tenths of a unit, in 64 bits, because the difference of two
    // saturated ints may not fit in an int. With a maximum height of 3.0, h is 30. A first
    // character at y -2.0 has d 50 and order 42 * 50 + 10 = 2110; a second at -2.5 has d 55 and
    // order 2330, so the lower one is drawn in front.
    const int64_t h = saturatingToInt(MainScript::maxHeightFromCenter * 10.0f);
    int64_t k = 0;
    for (auto it = near.rbegin(); it != near.rend(); ++it) {
        CharacterManager* c = (*it)->gameObject().getComponent<CharacterManager>();
        // Characters in the bar keep their own order and do not advance k, so they leave no gap in
        // the numbering.
        if (!c || c->isInCharacterBar) continue;
        Vec3 at = c->transform().position();
        // The circle tests colliders while this tests object positions, so a large collider can
        // touch the circle and still be left out. Written as a negated comparison, it also skips a
        // distance that is not a number.
        if (!(Vec3::distance(at, me) <= kNeighbourReach)) continue;
        const int64_t d = std::llabs(h - int64_t{saturatingToInt(at.y * 10.0f)});
        ++k;
        // The 10 * k term separates characters at the same height: two with d 50 get 2110 and
        // 2120.
        int64_t order = std::clamp(42 * d + 10 * k, -kOrderLimit, kOrderLimit);
        c->ChangeMySortingOrderAccordingToPlace(static_cast<int>(order), "Default");
    }
}

// With onGround true, a character already touching ground is just re-sorted and does not move.
// Otherwise it slides down to the nearest ground below, nearness being measured to the ground
// object's position and not to the point the ray hit.
void CharacterManager::DetectNearestGround(bool onGround) {
    Vec3 pos = transform().position();
    if (onGround) {
        for (Collider2D* c : Physics2D::overlapCircleAll(pos.xy(), kGroundProbeRadius))
            if (c->gameObject().compareTag(kGround)) {
                ChangeMySortingOrderAccordingToWorld();
                return;
            }
    }
    Transform* chosen = nullptr;
    // Also the reach of the search: ground whose position is 100 units or more away is not chosen.
    float best = 100.0f;
    for (Collider2D* c : below(pos.xy())) {
        if (!c->gameObject().compareTag(kGround)) continue;
        float d = Vec3::distance(c->transform().position(), pos);
        if (d < best) {
            best = d;
            chosen = &c->transform();
        }
    }
    if (!chosen) {
        // Nothing to stand on below: stay where it is, drawn among its neighbours by height,
        // rather than left on the drag layer in front of everything.
        ChangeMySortingOrderAccordingToWorld();
        return;
    }
    // The callback runs when the slide ends, and the character may be gone by then, so it goes
    // through a checked reference. Sorting waits until then because the order depends on the final
    // height.
    Ref<CharacterManager> self(this);
    Tweens::moveY(transform(), chosen->position().y, 0.5f).onComplete([self] {
        if (CharacterManager* me = self.get()) me->ChangeMySortingOrderAccordingToWorld();
    });
}

// ------------------------------------------------------------------ drop routine

void CharacterManager::LandOnPoint(PlacingObjectData& P, int k) {
    // k must be a valid index and its point must exist, as neither is checked here. TryAreas
    // passes the index it got from the search for a free point, after ruling out -1.
    Transform* point = P.arrayOfPoints[static_cast<size_t>(k)].get();
    PlayARandomPlaceOrItemSound(P.arrayOfObjectPlacedSounds, P.isLoopType, P.myAudioSource.get());
    GlideOntoPoint(P, *point);
    if (P.clipToPlay)
        if (auto* anim = gameObject().getComponent<Animator>()) anim->play(P.clipToPlay->name);
    lastInteractedWithObject = &P.gameObject();
}

// Returns true once an area has taken the character. sawGround means something to the callers only
// on false, when all hits have been looked at; an object that carries a placement area is not
// counted as ground.
bool CharacterManager::TryAreas(const std::vector<Collider2D*>& hits, Phase phase, bool& sawGround) {
    for (Collider2D* c : hits) {
        PlacingObjectData* P = c->gameObject().getComponent<PlacingObjectData>();
        if (!P) {
            if (c->gameObject().compareTag(kGround)) sawGround = true;
            continue;
        }
        for (size_t i = 0; i < arrayOfAreasToCollideWith.size(); ++i) {
            // Areas are matched by collider against the character's own list, and the index in
            // that list is what the search for a free point needs. An area that is not listed is
            // ignored.
            if (arrayOfAreasToCollideWith[i].get() != c) continue;
            Log::info(phase == Phase::Around ? kAroundLine : kBelowLine);
            if (!P->arrayOfPoints.empty()) {
                int k = FindNearestAvailableChildPointInArea(static_cast<int>(i));
                // No free point here is not a failure of the drop: the search goes on with the
                // remaining entries and hits, so a full seat can give way to another area.
                if (k == -1) continue;
                LandOnPoint(*P, k);
                return true;
            }
            transform().setParent(&P->transform(), true);
            transform().setLocalScale(originalScale);
            ChangeMySortingOrderAccordingToPlace(P->getSortingOrderToPlace(), "Default");
            // In the Around phase the character already touches the area and stays where it was
            // let go. In the Below phase it is still above, so it slides down to the area's height
            // and keeps its x.
            if (phase == Phase::Below) {
                Vec3 to{transform().position().x, c->transform().position().y, 0};
                Tweens::move(transform(), to, 0.5f);
            }
            lastInteractedWithObject = &P->gameObject();
            return true;
        }
    }
    return false;
}

void CharacterManager::InteractedWith() {
    // The run nested in ResetMyCharacter belongs to the same drop, so it must keep
    // dropFollowsDrag. Reading the flag again there would find it already cleared and turn a drag
    // into a drop without a pick-up place.
    const bool outer = !stopRecursion;
    if (outer) {
        dropFollowsDrag = releasedByDrag;
        releasedByDrag = false;
    }
    int layer = Layers::nameToLayer("InteractableObject");
    if (layer >= 0) gameObject().layer = layer;
    isInCharacterBar = false;
    // Undoes what the bar does to its characters, whose hands are hidden and whose own placement
    // area is off while they stand there.
    for (int i = 0; i < 2; ++i)
        if (Transform* h = hand(i)) h->gameObject().setActive(true);
    if (auto* own = gameObject().getComponent<PlacingObjectData>()) own->setEnabled(true);

    // Such a character never tries the areas; it can only settle on ground or stay at its height.
    if (!isAllowToChangeAnimation) {
        DetectNearestGround(true);
        return;
    }

    Vec2 at = transform().position().xy();
    bool ground = false;
    if (TryAreas(Physics2D::overlapCircleAll(at, kSearchRadius), Phase::Around, ground)) return;
    // Checked after all areas have been tried, so a seat standing on the floor wins over the floor
    // itself.
    if (ground) {
        ChangeMySortingOrderAccordingToWorld();
        return;
    }
    ground = false;
    if (TryAreas(below(at), Phase::Below, ground)) return;
    if (ground) {
        // The close probe is skipped because the wider circle of the first pass has already
        // reported no ground.
        DetectNearestGround(false);
        return;
    }
    ResetMyCharacter();
}

void CharacterManager::ResetMyCharacter() {
    Log::info("Resetting the Character Position.");
    transform().setRotation(originalRotation);
    CharacterBarController* bar = CharacterBarController::instance;
    // Picked up from the bar's height: back into the nearest free standing point. Without a bar
    // or a standing point that step ends and the character goes back to its pick-up place.
    Transform* point = nullptr;
    // The limit is inclusive: a pick-up at y -3.5 or -4 leads back to the bar, one at -3 to the
    // pick-up place.
    if (dropFollowsDrag && ItemMover::previousPosition.y <= kBarPickUpY && bar) {
        int i = bar->FindTheNearestChild_WithoutParent(&transform());
        if (i >= 0 && static_cast<size_t>(i) < bar->arrayOfStandingPoints.size())
            point = bar->arrayOfStandingPoints[static_cast<size_t>(i)].get();
    }
    if (point) {
        transform().setParent(point, true);
        transform().setLocalPosition({0, 0, 0});
        isInCharacterBar = true;
        ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Character_Layer");
    } else {
        // A drop that follows a drag goes back to where the character was picked up; one run on
        // its own (settling after a restore, a dispenser's release) has no pick-up place of its
        // own, so the item mover's (someone else's, or stale) must not be used: it stays put.
        const Vec3 back = dropFollowsDrag ? ItemMover::previousPosition : transform().position();
        transform().setParent(nullptr, true);
        transform().setPosition(back);
        // Back at its old place the character runs the drop routine once more, so that it can take
        // its seat or ground again. If that run also finds nothing it comes back here with the
        // latch set and ends, which limits the nesting to one extra run.
        if (!stopRecursion) {
            stopRecursion = true;
            InteractedWith();
            stopRecursion = false;
        }
    }
    // Both ways end at the bar's scale, also after the second run landed on a point.
    if (bar) {
        float s = bar->CharacterScalingUpFactor;
        transform().setLocalScale({s, s, 1});
    }
}

#include "game/core/ItemMover.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SoundManager.h"

using namespace zen;

Ref<GameObject> ItemMover::selectedItem;
bool (*ItemMover::overOpenBar)(GameObject&) = nullptr;
Vec3 ItemMover::previousPosition;

ZEN_DEFINE_CLASS(ItemMover) {
    b.field("interactableLayer", &ItemMover::interactableLayer);
    b.field("TopYLimit", &ItemMover::TopYLimit);
    b.field("BottomYLimit", &ItemMover::BottomYLimit);
    b.field("useScalingEffect", &ItemMover::useScalingEffect);
    b.field("minScaling", &ItemMover::minScaling);
    b.field("maxScaling", &ItemMover::maxScaling);
    b.state("location", &ItemMover::location);
    b.state("stop", &ItemMover::stop);
    b.state("offset", &ItemMover::offset);
    b.state("curScreenPoint", &ItemMover::curScreenPoint);
    b.state("curPosition", &ItemMover::curPosition);
    b.state("screenMaxHeight", &ItemMover::screenMaxHeight);
    b.state("currentScale", &ItemMover::currentScale);
}

void ItemMover::resetStatics() {
    selectedItem = nullptr;
    previousPosition = {};
    overOpenBar = nullptr;
}
ZEN_ON_RESET(ItemMover_statics) {
    ItemMover::resetStatics();
}

namespace {
// Objects re-sorted after a drop scale by the published mover's rule (none published: unchanged).
[[maybe_unused]] const bool kScalesObjects = (
    Interactable::scaleToWorld =
        [](Transform& t) {
            if (ItemMover::instance) ItemMover::instance->ChangeMyScaleAccordingToWorld(&t);
        },
    true);
}  // namespace

void ItemMover::onDestroy() {
    // Destroyed mid-drag or during the release delay (a scene load): the release sequence dies
    // with this behaviour, so let go of the locks it would have cleared.
    if (stop) {
        selectedItem = nullptr;
        CameraController::stop = false;
    }
}

void ItemMover::onEnable() {
    MainScript::OnMouseDown.add(this, &ItemMover::OnTouchBegin);
    MainScript::OnMouseMoved.add(this, &ItemMover::OnTouchMoved);
    MainScript::OnMouseEnded.add(this, &ItemMover::OnTouchEnded);
}

void ItemMover::onDisable() {
    MainScript::OnMouseDown.remove(this, &ItemMover::OnTouchBegin);
    MainScript::OnMouseMoved.remove(this, &ItemMover::OnTouchMoved);
    MainScript::OnMouseEnded.remove(this, &ItemMover::OnTouchEnded);
}

void ItemMover::start() {
    myCamera = Camera::main();
    screenMaxHeight = MainScript::maxHeightFromCenter;
}

void ItemMover::OnTouchBegin(Vec3 mosPos) {
    Camera* cam = myCamera.get();
    if (!cam) return;
    Vec3 w = cam->screenToWorldPoint(mosPos);
    location = {w.x, w.y, 0};
    if (stop) return;

    // Walking the colliders in the query's order (nearest first, then creation order) and taking
    // the first strictly greater order is the same as taking the greatest order with the query's
    // order as tie-break, which needs no sorted list.
    Interactable* choice = nullptr;
    Collider2D* chosenCollider = nullptr;
    int best = -100;
    float bestDistance = 0;
    uint64_t bestId = 0;
    Physics2D::overlapCircleEach(location.xy(), 0.1f, interactableLayer, [&](Collider2D* c, float d) {
        auto* it = c->gameObject().getComponent<Interactable>();
        if (!it || !it->isAllowToDrag) return;
        int v = it->GetHighestSortingOrder();
        bool better = v > best || (choice && v == best &&
                                   (d < bestDistance || (d == bestDistance && c->creationId() < bestId)));
        if (better) {
            best = v;
            choice = it;
            chosenCollider = c;
            bestDistance = d;
            bestId = c->creationId();
        }
    });
    if (!choice) return;

    if (choice->tappingSound && SoundManager::instance)
        SoundManager::instance->PlayEffect(choice->tappingSound);
    CameraController::stop = true;
    stop = true;
    GameObject& obj = chosenCollider->gameObject();
    selectedItem = &obj;
    Transform& t = obj.transform();
    t.setParent(nullptr, true);
    t.setLocalScale(choice->originalScale);
    t.setLocalRotation(choice->originalRotation);
    currentScale = choice->originalScale.x;
    previousPosition = t.position();
    choice->StartAction();
    for (SpriteRenderer* sr : obj.getComponentsInChildren<SpriteRenderer>())
        sr->sortingLayerName = "Drag_Layer";
    Vec3 pointer = Runtime::get().input().mousePosition();
    offset = t.position() - cam->screenToWorldPoint({pointer.x, pointer.y, 0});
    for (PlacingObjectData* area : obj.getComponentsInChildren<PlacingObjectData>(true))
        if (Collider2D* c = area->myCollider2D.get()) c->setEnabled(false);
    if (choice->isAllowToChangeAnimation)
        if (auto* a = obj.getComponent<Animator>()) {
            std::string first = a->firstClipName();
            if (!first.empty()) a->play(first);
        }
    choice->StopLoopSound();
    if (GameObject* last = choice->lastInteractedWithObject.get()) {
        if (auto* a = last->getComponent<Animator>()) {
            std::string first = a->firstClipName();
            if (!first.empty()) a->play(first);
            if (auto* other = last->getComponent<Interactable>()) other->isAllowToChangeAnimation = true;
            if (auto* pod = last->getComponent<PlacingObjectData>()) pod->StopLoopSound();
            choice->lastInteractedWithObject = nullptr;
        }
    }
}

void ItemMover::OnTouchMoved() {
    GameObject* obj = selectedItem.get();
    Camera* cam = myCamera.get();
    if (!obj || !cam) return;
    Vec3 p = Runtime::get().input().mousePosition();
    curScreenPoint = {p.x, p.y, 0};
    curPosition = cam->screenToWorldPoint(curScreenPoint) + offset;
    float cy = cam->transform().position().y;
    float lo = cy - screenMaxHeight, hi = cy + screenMaxHeight;
    curPosition.y = curPosition.y < lo ? lo : (curPosition.y > hi ? hi : curPosition.y);
    obj->transform().setPosition(curPosition);
    if (!useScalingEffect) ChangeMyScaleAccordingToWorld(&obj->transform());
}

bool ItemMover::PictureBounds(GameObject& obj, Vec3& lo, Vec3& hi) {
    // An object's own picture is what it is; children then are effects (a torch's beam). One
    // drawn by its children (a character) is all of them.
    auto* own = obj.getComponent<SpriteRenderer>();
    if (own && own->sprite && own->enabled()) {
        lo = own->bounds().min();
        hi = own->bounds().max();
        return true;
    }
    bool any = false;
    for (SpriteRenderer* sr : obj.getComponentsInChildren<SpriteRenderer>()) {
        if (!sr->sprite || !sr->enabled()) continue;
        Bounds b = sr->bounds();
        lo = any ? Vec3{std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), 0} : b.min();
        hi = any ? Vec3{std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), 0} : b.max();
        any = true;
    }
    return any;
}

void ItemMover::KeepPictureInside(GameObject& obj) {
    MainScript* ms = MainScript::instance;
    Transform* bg = ms ? ms->bgTransform.get() : nullptr;
    auto* bgSprite = bg ? bg->gameObject().getComponent<SpriteRenderer>() : nullptr;
    if (!bgSprite || !bgSprite->sprite) return;
    const Bounds place = bgSprite->bounds();
    Vec3 lo, hi;
    if (!PictureBounds(obj, lo, hi)) return;
    // The shift along one axis: none when the picture fits, else to the nearer edge; a picture
    // wider than the place is centred on it.
    auto shift = [](float lo, float hi, float min, float max) {
        if (hi - lo >= max - min) return (min + max - lo - hi) * 0.5f;
        if (lo < min) return min - lo;
        if (hi > max) return max - hi;
        return 0.0f;
    };
    // An animated figure swings its limbs beyond the picture it has now: room for that at the sides.
    const float room = obj.getComponent<Animator>() ? kAnimatedRoom : 0.0f;
    const Vec3 pmin = place.min(), pmax = place.max();
    Vec3 d{shift(lo.x, hi.x, pmin.x + room, pmax.x - room), shift(lo.y, hi.y, pmin.y, pmax.y), 0};
    if (d.x != 0 || d.y != 0) obj.transform().setPosition(obj.transform().position() + d);
}

void ItemMover::OnTouchEnded() {
    startCoroutine(x());
}

Task ItemMover::x() {
    co_await wait(0.05f);
    if (GameObject* obj = selectedItem.get()) {
        Interactable* it = obj->getComponent<Interactable>();
        selectedItem = nullptr;
        // Let go over the open character bar, the bar's own rules decide; anywhere else the
        // drop is decided with the whole picture inside the place.
        if (!(overOpenBar && overOpenBar(*obj))) KeepPictureInside(*obj);
        if (it) {
            it->EndAction();
            it->InteractedWith();
        }
        for (PlacingObjectData* area : obj->getComponentsInChildren<PlacingObjectData>(true))
            if (Collider2D* c = area->myCollider2D.get()) c->setEnabled(true);
    }
    CameraController::stop = false;
    stop = false;
}

void ItemMover::ChangeMyScaleAccordingToWorld(Transform* objectToScale) {
    if (useScalingEffect || !objectToScale) return;
    float y = objectToScale->position().y;
    float t = ((TopYLimit + y) - TopYLimit) / BottomYLimit;
    t = t > 1 ? 1 : (t > 0 ? t : 0);  // NaN (y = 0 over a zero limit) counts as 0
    float s = currentScale + (maxScaling - currentScale) * t;
    objectToScale->setLocalScale({s, s, s});
}

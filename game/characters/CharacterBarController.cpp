/*
 * Runs a strip of characters that slides in and out of view, scrolls sideways under a finger and
 * takes in characters dropped on it. The code reads who stands where from parenting: a point's
 * child 0 is its character. start measures the strip, records the closed heights and closes it;
 * OpenPanel and ClosePanel then start tweens and finish their state changes in a completion
 * callback. After start, `stop` is true while the bar is closed or sliding either way, and the
 * touch handlers neither scroll nor make room then.
 */
#include "game/characters/CharacterBarController.h"

#include "engine/anim/Animator.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Wearable.h"
#include "game/core/AttacherObjects.h"
#include "game/core/CameraController.h"
#include "game/core/Interactable.h"
#include "game/core/ItemMover.h"
#include "game/core/MainScript.h"
#include "game/core/PlacingObjectData.h"
#include "game/core/SaveHooks.h"

using namespace zen;

namespace {
// A save closes the panel first; a scene without a bar is saved all the same.
[[maybe_unused]] const bool kJoinsSave =
    SaveHooks::joinBeforeSave(SaveHooks::kCharacterBar, "CharacterBar", [] {
        if (CharacterBarController::instance) CharacterBarController::instance->ClosePanel();
    });
}  // namespace

ZEN_DEFINE_CLASS(CharacterBarController) {
    b.field("isScrollingOff", &CharacterBarController::isScrollingOff);
    b.state("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen);
    b.field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints);
    b.field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints);
    b.field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor);
    b.field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor);
    b.field("MakeScalingUpFactor_CharacterScale",
            &CharacterBarController::MakeScalingUpFactor_CharacterScale);
    b.field("characterPanelTransform", &CharacterBarController::characterPanelTransform);
    b.field("ButtonYPositionWithHiddenPanel", &CharacterBarController::ButtonYPositionWithHiddenPanel);
    b.field("ButtonYPositionWithShowingPanel", &CharacterBarController::ButtonYPositionWithShowingPanel);
    b.state("myBarRenderer", &CharacterBarController::myBarRenderer);
    b.state("stop", &CharacterBarController::stop);
    b.state("location", &CharacterBarController::location);
    b.state("onTouchMove", &CharacterBarController::onTouchMove);
    b.state("panelHeight", &CharacterBarController::panelHeight);
    b.state("originalPositionY", &CharacterBarController::originalPositionY);
    b.state("cameraInitPositionY", &CharacterBarController::cameraInitPositionY);
    b.state("minimum_CameraX", &CharacterBarController::minimum_CameraX);
    b.state("maximum_CameraX", &CharacterBarController::maximum_CameraX);
    b.state("TouchStartingPosition", &CharacterBarController::TouchStartingPosition);
    b.state("currentTouchPosition", &CharacterBarController::currentTouchPosition);
    b.state("PanelStartingPostion", &CharacterBarController::PanelStartingPostion);
    b.method("PanelButtonFunction", &CharacterBarController::PanelButtonFunction);
    b.method("OpenPanel", &CharacterBarController::OpenPanel);
    b.method("ClosePanel", &CharacterBarController::ClosePanel);
    b.method("CalculatePositionsData", &CharacterBarController::CalculatePositionsData);
}

namespace {
const char* kCharacter = "Character";
const char* kBarLayer = "Character_Layer";
// Shared by the bar, the camera and the character scaling, so that they finish together.
constexpr float kSlide = 0.8f;
constexpr float kMakeRoom = 0.25f;

void activeSpritesTo(GameObject& g, const char* layer) {
    g.forEachComponentInChildren<SpriteRenderer>(false,
                                                 [&](SpriteRenderer* s) { s->sortingLayerName = layer; });
}
}  // namespace

void CharacterBarController::onEnable() {
    MainScript::OnMouseDown.add(this, &CharacterBarController::OnTouchBegin);
    MainScript::OnMouseMoved.add(this, &CharacterBarController::OnTouchMoved);
    MainScript::OnMouseEnded.add(this, &CharacterBarController::OnTouchEnded);
    // The hook captures nothing and looks up `instance` on each call. isCharacterPanelOpen holds
    // from the end of the opening slide to the end of the closing one, so a bar still opening does
    // not count.
    ItemMover::overOpenBar = [](GameObject& g) {
        CharacterBarController* bar = instance;
        return bar && bar->isCharacterPanelOpen && (g.compareTag(kCharacter) || g.getComponent<Wearable>()) &&
               bar->StripContains(g.transform().position());
    };
}
void CharacterBarController::onDisable() {
    MainScript::OnMouseDown.remove(this, &CharacterBarController::OnTouchBegin);
    MainScript::OnMouseMoved.remove(this, &CharacterBarController::OnTouchMoved);
    MainScript::OnMouseEnded.remove(this, &CharacterBarController::OnTouchEnded);
    // Another bar may have become the instance and set its own hook, which must then stay.
    if (instance == this) ItemMover::overOpenBar = nullptr;
}

// ------------------------------------------------------------------ start and placing

void CharacterBarController::start() {
    // The order matters: the measuring needs the camera and the renderer, CalculatePositionsData
    // must record the height the measuring has just set, and ClosePanel slides to that recorded
    // height.
    myCamera = Camera::main();
    myBarRenderer = gameObject().getComponent<SpriteRenderer>();
    SetPanelRelatedSettings();
    CalculatePositionsData();
    if (isAutoGetStandingPoints) {
        // The children replace whatever points the scene listed. This has to precede the loop
        // below, which looks up characters through the list.
        arrayOfStandingPoints.clear();
        for (Transform* c : transform().children()) arrayOfStandingPoints.push_back(c);
    }
    if (MakeScalingUpFactor_CharacterScale)
        for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
            if (CharacterManager* c = StandingAt(i))
                c->originalScale = {CharacterScalingUpFactor, CharacterScalingUpFactor, 1};
    if (Transform* t = characterPanelTransform.get()) {
        characterPanelButton = t->gameObject().getComponent<UIButton>();
        if (UIButton* b = characterPanelButton.get())
            b->onClick.add(this, &CharacterBarController::PanelButtonFunction);
    }
    activeSpritesTo(gameObject(), kBarLayer);
    ClosePanel();
}

// Places the strip's centre half its height below the line maxHeightFromCenter under the camera,
// then works out how far it may scroll. Without a camera, a renderer or a screen height,
// everything stays as it was.
void CharacterBarController::SetPanelRelatedSettings() {
    Camera* cam = myCamera.get();
    SpriteRenderer* strip = myBarRenderer.get();
    if (!cam || !strip || Screen::height() <= 0) return;
    float halfW =
        cam->orthographicSize * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    Bounds b = strip->bounds();
    panelHeight = b.size().y;
    float sx = b.size().x;
    Vec3 p = transform().position();
    transform().setPosition(
        {p.x, cam->transform().position().y - MainScript::maxHeightFromCenter - 0.5f * panelHeight, p.z});
    float lx = transform().localPosition().x;
    // Both limits apply to the strip's local x, not to the camera, and keep its ends from coming
    // inside the view. With halfW 8, a strip 20 wide and lx 0 they are -2 and 2: at -2 the right
    // end lies at -2 + 10 = 8, the edge of the view.
    minimum_CameraX = halfW + lx - 0.5f * sx;
    maximum_CameraX = lx + 0.5f * sx - halfW;
    if (isScrollingOff) {
        // Cleared before the call below, so the method repeats only once, to measure the resized
        // strip.
        isScrollingOff = false;
        Vec2 size = strip->localSize();
        strip->drawMode = SpriteDrawMode::Sliced;
        // For an unscaled strip at local x 0 this gives the width of the view: 20 + 2 * -2 = 16,
        // twice halfW. Both limits then come out as 0 and nothing scrolls.
        strip->size = {size.x + 2 * minimum_CameraX, size.y};
        SetPanelRelatedSettings();
    }
}

// Call this only while the bar is closed. Recorded on an open bar, the raised height would pass
// for the closed one, and the next opening would climb another panelHeight.
void CharacterBarController::CalculatePositionsData() {
    myCamera = Camera::main();
    originalPositionY = transform().localPosition().y;
    if (Camera* cam = myCamera.get()) cameraInitPositionY = cam->transform().position().y;
}

// ------------------------------------------------------------------ standing points

Transform* CharacterBarController::Point(size_t i) const {
    // Null stands both for an index past the end and for a point that is gone, so callers need a
    // single check.
    return i < arrayOfStandingPoints.size() ? arrayOfStandingPoints[i].get() : nullptr;
}

// Looks at the first child only. Null means an empty or lost point, or a child that has no
// CharacterManager.
CharacterManager* CharacterBarController::StandingAt(size_t i) const {
    Transform* p = Point(i);
    if (!p || p->childCount() == 0) return nullptr;
    return p->getChild(0)->gameObject().getComponent<CharacterManager>();
}

// Occupied points count too, because MakeRoom needs the place the finger is over, whoever stands
// there. Equal distances go to the lower index; -1 means there is no object or no point left.
int CharacterBarController::FindTheNearestChildPoint(Transform* objectDragged) {
    if (!objectDragged) return -1;
    Vec3 at = objectDragged->position();
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        Transform* p = Point(i);
        if (!p) continue;
        float d = Vec3::distance(at, p->position());
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

int CharacterBarController::FindTheNearestChild_WithoutParent(Transform* objectDragged) {
    if (!objectDragged) return -1;
    Vec3 at = objectDragged->position();
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        Transform* p = Point(i);
        if (!p) continue;  // a point that no longer exists holds nobody
        // An occupied point counts as 100 units away, so a free one nearer than that wins. With
        // every point occupied all distances tie, and the first existing point is returned rather
        // than -1.
        float d = p->childCount() > 0 ? 100.0f : Vec3::distance(at, p->position());
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// ------------------------------------------------------------------ growing and shrinking

void CharacterBarController::ScaleUpCharacter() {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        Transform* p = Point(i);
        if (!p || p->childCount() == 0) continue;
        Transform* C = p->getChild(0);
        // The target is the scale OnTouchEnded gives a dropped character. Switching off the
        // placing area and the first two hands matches that method as well; ScaleDownCharacter
        // does not switch them back on.
        Tweens::scale(*C, CharacterScalingUpFactor, kSlide);
        if (auto* area = C->gameObject().getComponent<PlacingObjectData>()) area->setEnabled(false);
        if (auto* cm = C->gameObject().getComponent<CharacterManager>())
            for (size_t h = 0; h < 2 && h < cm->arrayOfHands.size(); ++h)
                if (Transform* hand = cm->arrayOfHands[h].get()) hand->gameObject().setActive(false);
    }
}

void CharacterBarController::ScaleDownCharacter() {
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i) {
        Transform* p = Point(i);
        if (p && p->childCount() > 0) Tweens::scale(*p->getChild(0), CharacterScalingDownFactor, kSlide);
    }
}

// ------------------------------------------------------------------ opening and closing

void CharacterBarController::SetButtonTakesClicks(bool on) {
    if (UIButton* b = characterPanelButton.get()) b->interactable = on;
}

// A character held over the strip is first put on a point, so that the slide treats it like the
// others. This has to come before the toggle, because OnTouchEnded clears CameraController::stop
// and both slides set it again.
void CharacterBarController::PanelButtonFunction() {
    if (ItemMover::selectedItem) OnTouchEnded();
    if (stop)
        OpenPanel();
    else
        ClosePanel();
}

void CharacterBarController::OpenPanel() {
    // `stop` stays true until the slide ends, so a second click before then would start the
    // opening again.
    SetButtonTakesClicks(false);
    CameraController::stop = true;
    // The last closing left the object inactive, so it is switched on before anything moves.
    gameObject().setActive(true);
    ScaleUpCharacter();
    // The tween may outlive this component, so the callback goes through the Ref and gives up when
    // it is empty.
    Ref<CharacterBarController> self(this);
    auto opened = [self] {
        CharacterBarController* me = self.get();
        if (!me) return;
        CameraController::stop = false;
        me->stop = false;
        me->SetButtonTakesClicks(true);
        me->isCharacterPanelOpen = true;
        // Characters can be dragged only once the bar has arrived; ClosePanel takes this back
        // before its slide starts.
        for (size_t i = 0; i < me->arrayOfStandingPoints.size(); ++i)
            if (CharacterManager* c = me->StandingAt(i)) c->isAllowToDrag = true;
    };
    // Targets come from the recorded closed heights, not from the current position, so repeated
    // use does not drift. With a closed height of -6, a panel height of 2 and the camera at 0, the
    // bar goes to -4 and the camera to -2.
    Tween bar = Tweens::localMoveY(transform(), originalPositionY + panelHeight, kSlide);
    // The callback hangs on one tween only, the camera's if there is a camera, so it runs once per
    // slide.
    if (Camera* cam = myCamera.get())
        Tweens::moveY(cam->transform(), cameraInitPositionY - panelHeight, kSlide).onComplete(opened);
    else
        bar.onComplete(opened);
}

void CharacterBarController::ClosePanel() {
    SetButtonTakesClicks(false);
    CameraController::stop = true;
    // Set at the start here but cleared at the end in OpenPanel, so touches do not scroll the
    // strip during either slide.
    stop = true;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
        if (CharacterManager* c = StandingAt(i)) c->isAllowToDrag = false;
    for (AttacherObjects* a : gameObject().getComponentsInChildren<AttacherObjects>())
        a->ResetAttacherObject();
    ScaleDownCharacter();
    Ref<CharacterBarController> self(this);
    auto closed = [self] {
        CharacterBarController* me = self.get();
        if (!me) return;
        CameraController::stop = false;
        // Left until the slide is over, so the strip stays active while it moves away. OpenPanel
        // relies on this being undone first.
        me->gameObject().setActive(false);
        me->SetButtonTakesClicks(true);
        me->isCharacterPanelOpen = false;
    };
    Tween bar = Tweens::localMoveY(transform(), originalPositionY, kSlide);
    if (Camera* cam = myCamera.get())
        Tweens::moveY(cam->transform(), cameraInitPositionY, kSlide).onComplete(closed);
    else
        bar.onComplete(closed);
}

// ------------------------------------------------------------------ touches

bool CharacterBarController::StripContains(Vec3 p) const {
    // A bar without a renderer contains nothing, so it takes no touches and no drops.
    SpriteRenderer* strip = myBarRenderer.get();
    if (!strip) return false;
    // Three-dimensional: the strip counts only at the depth of the touch (0).
    return strip->bounds().contains3D(p);
}

void CharacterBarController::OnTouchBegin(Vec3 mosPosition) {
    Camera* cam = myCamera.get();
    if (!cam) return;
    Vec3 w = cam->screenToWorldPoint(mosPosition);
    // Recorded even when the bar is stopped or the touch lies elsewhere; only a touch on the strip
    // goes on to start a scroll.
    location = {w.x, w.y, 0};
    if (stop) return;
    if (!StripContains(location)) return;
    CameraController::stop = true;
    // Scrolling is worked out from these two starting values, not from the previous move, so small
    // errors do not add up.
    TouchStartingPosition = Runtime::get().input().mousePosition();
    PanelStartingPostion = transform().localPosition();
    onTouchMove = true;
}

void CharacterBarController::OnTouchMoved() {
    if (stop || !onTouchMove) return;
    Camera* cam = myCamera.get();
    if (!cam) return;
    Vec3 pointer = Runtime::get().input().mousePosition();
    Vec3 w = cam->screenToWorldPoint(pointer);
    location = {w.x, w.y, 0};
    // While something is being dragged the strip does not scroll. A character over it pushes the
    // others aside; any other item has no effect here.
    if (GameObject* dragged = ItemMover::selectedItem.get()) {
        if (!dragged->compareTag(kCharacter) || !StripContains(dragged->transform().position())) return;
        MakeRoom(dragged->transform());
        return;
    }
    if (!StripContains(location)) return;
    currentTouchPosition = pointer;
    // Both screen points go through the camera as it is now, so only the finger's own movement
    // counts. Starting at 1 and moving 2.5 units gives 3.5, which limits of -2 and 2 cut to 2.
    float x = PanelStartingPostion.x + (w - cam->screenToWorldPoint(TouchStartingPosition)).x;
    // Lower limit first: a strip narrower than the view stays at its lower limit.
    x = clampLowFirst(x, minimum_CameraX, maximum_CameraX);
    Vec3 lp = transform().localPosition();
    transform().setLocalPosition({x, lp.y, lp.z});
}

// Frees the point nearest the dragged character by shifting characters one place each towards the
// first empty point. With point 3 empty and the finger at 1, the character on 1 goes to 2 and the
// one on 2 goes to 3. If the nearest point is itself the first empty one, nothing moves.
void CharacterBarController::MakeRoom(Transform& dragged) {
    int a = FindTheNearestChildPoint(&dragged);
    if (a < 0) return;
    // Stays 0 when no point is empty, so the shift then runs towards the first point.
    int e = 0;
    for (size_t i = 0; i < arrayOfStandingPoints.size(); ++i)
        if (Transform* p = Point(i); p && p->childCount() == 0) {
            e = static_cast<int>(i);
            break;
        }
    int step = e > a ? 1 : -1;
    while (a != e) {
        Transform* from = Point(static_cast<size_t>(a));
        Transform* to = Point(static_cast<size_t>(a + step));
        a += step;
        if (!from || from->childCount() == 0) continue;
        if (!to) break;  // a lost point cannot take anyone: the row stops moving there
        // After a shift `to` holds two characters for a moment. The next round must move the one
        // that was there before, so this relies on a new child being added behind it.
        Transform* c = from->getChild(0);
        c->setParent(to, true);
        // The world position was kept on reparenting, so the character glides to its new point
        // instead of jumping.
        Tweens::localMoveX(*c, 0, kMakeRoom);
    }
}

void CharacterBarController::OnTouchEnded() {
    // Done before any early return, so every ended touch ends the scroll and releases the camera.
    onTouchMove = false;
    CameraController::stop = false;
    GameObject* D = ItemMover::selectedItem.get();
    if (!D || !D->compareTag(kCharacter) || !StripContains(D->transform().position())) return;
    // Without a standing point to put it on, the character is left to its own drop.
    int i = FindTheNearestChild_WithoutParent(&D->transform());
    if (i < 0) return;
    // From here on the character no longer counts as dragged; this method alone decides where it
    // lands.
    ItemMover::selectedItem = nullptr;
    activeSpritesTo(*D, kBarLayer);
    Transform& t = D->transform();
    t.setParent(nullptr, true);
    t.setParent(Point(static_cast<size_t>(i)), true);
    // The reparenting kept the world position and scale, so both are set afterwards, in the
    // point's own frame.
    t.setLocalPosition({0, 0, 0});
    t.setLocalScale({CharacterScalingUpFactor, CharacterScalingUpFactor, 1});
    if (auto* anim = D->getComponent<Animator>()) {
        std::string first = anim->firstClipName();
        if (!first.empty()) anim->play(first);
    }
    if (auto* it = D->getComponent<Interactable>()) it->StopLoopSound();
    if (auto* cm = D->getComponent<CharacterManager>()) {
        for (size_t h = 0; h < 2 && h < cm->arrayOfHands.size(); ++h) {
            Transform* hand = cm->arrayOfHands[h].get();
            if (!hand) continue;
            // A held item sits two levels down, hand to holder to item. It is silenced and reset
            // before its hand is switched off.
            if (hand->childCount() > 0) {
                Transform* holder = hand->getChild(0);
                if (holder->childCount() > 0)
                    if (auto* held = holder->getChild(0)->gameObject().getComponent<Interactable>()) {
                        held->StopLoopSound();
                        held->ResetMe();
                    }
            }
            hand->gameObject().setActive(false);
        }
    }
    if (auto* area = D->getComponent<PlacingObjectData>()) area->setEnabled(false);
}

/*
 * Pans the camera sideways with the pointer, within limits worked out from the background's
 * sprite. start() finds the camera and background, computes the limits and sets the first view.
 * update() deals with a changed screen size first and then sends the mouse button to StartPan,
 * PanStep or the end of the pan. A pan is measured from the camera and pointer positions saved
 * when it began, not from the frame before.
 */
#include "game/core/CameraController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "game/core/MainScript.h"

using namespace zen;

bool CameraController::stop = false;

ZEN_DEFINE_CLASS(CameraController) {
    b.state("minimum_CameraX", &CameraController::minimum_CameraX);
    b.state("maximum_CameraX", &CameraController::maximum_CameraX);
    b.state("onTouchMove", &CameraController::onTouchMove);
    b.state("TouchStartingPosition", &CameraController::TouchStartingPosition);
    b.state("CameraStartingPostion", &CameraController::CameraStartingPostion);
    b.state("currentFingerID", &CameraController::currentFingerID);
}

// The flag is static and outlives a single controller, so one left true would block panning for
// the next controller too.
void CameraController::resetStatics() {
    stop = false;
}
ZEN_ON_RESET(CameraController_statics) {
    CameraController::resetStatics();
}

void CameraController::awake() {
    isTouchEnabled = true;
}

namespace {
// The screen shape scenes are laid out for (the studio's 1920x1080).
constexpr float kLayoutAspect = 16.0f / 9.0f;
}  // namespace

void CameraController::start() {
    myCamera = Camera::main();
    if (MainScript::instance) bgTransform = MainScript::instance->bgTransform;
    SetCameraRelatedSettings();
    Camera* cam = myCamera.get();
    if (!cam || !bgTransform.get() || Screen::height() <= 0) return;
    // The left edge the author's 16:9 view has stays the left edge of the start view.
    const float x = cam->transform().position().x;
    // With orthographic size 5 at x 0 the left edge is -8.89. If the visible half width is 6.67,
    // the camera moves to -2.22 and still shows that same edge.
    const float left = x - cam->orthographicSize * kLayoutAspect;
    keepInside(left + cam->visibleHalfWidth());
}

void CameraController::keepInside(float x) {
    Camera* cam = myCamera.get();
    if (!cam) return;
    // lo first, so a background narrower than the view pins the camera to the minimum side
    x = x < minimum_CameraX ? minimum_CameraX : (x > maximum_CameraX ? maximum_CameraX : x);
    Transform& t = cam->transform();
    t.setPosition({x, t.position().y, t.position().z});
}

void CameraController::SetCameraRelatedSettings() {
    Camera* cam = myCamera.get();
    Transform* bg = bgTransform.get();
    if (!cam || !bg) return;
    auto* sr = bg->gameObject().getComponent<SpriteRenderer>();
    if (!sr) return;
    // Half the view's width in world units: size 5 on 1920x1080 gives 8.89. A background 30 wide
    // at x 0 then limits the camera to -6.11 through 6.11.
    float h =
        (cam->orthographicSize * static_cast<float>(Screen::width())) / static_cast<float>(Screen::height());
    float B = sr->bounds().size().x;
    float X = bg->position().x;
    minimum_CameraX = X - B * 0.5f + h;
    maximum_CameraX = X + B * 0.5f - h;
    // The size is noted only once limits exist. Until then it differs from the real screen, so
    // update() tries again each frame.
    limitsWidth = Screen::width();
    limitsHeight = Screen::height();
}

static bool uiBusy() {
    EventSystem* es = EventSystem::current();
    return es && (es->isPointerOverGameObject() || es->currentSelectedGameObject() != nullptr);
}

void CameraController::update() {
    if ((Screen::width() != limitsWidth || Screen::height() != limitsHeight) && myCamera.get() &&
        Screen::height() > 0) {
        // The window was resized: the view keeps its left edge and the limits follow the new width.
        Camera* cam = myCamera.get();
        // Uses the old screen size, because the edge to keep is the one seen before the change. It
        // must be read before SetCameraRelatedSettings() overwrites that size.
        const float left = cam->transform().position().x -
                           cam->orthographicSize * static_cast<float>(limitsWidth) /
                               static_cast<float>(limitsHeight > 0 ? limitsHeight : Screen::height());
        SetCameraRelatedSettings();
        if (bgTransform.get()) keepInside(left + cam->visibleHalfWidth());
        // A pan under way starts afresh from the new view, since the saved pointer position
        // belongs to the old screen size.
        if (onTouchMove) CameraStartingPostion = cam->transform().position();
        if (onTouchMove) TouchStartingPosition = Runtime::get().input().mousePosition();
    }
    Input& in = Runtime::get().input();
    if (in.getMouseButtonDown(0)) {
        StartPan();
    } else if (in.getMouseButtonUp(0)) {
        onTouchMove = false;
    } else if (onTouchMove) {
        PanStep();
    }
}

void CameraController::StartPan() {
    if (uiBusy() || stop) return;
    Camera* cam = myCamera.get();
    if (!cam) return;
    TouchStartingPosition = Runtime::get().input().mousePosition();
    CameraStartingPostion = cam->transform().position();
    onTouchMove = true;
}

void CameraController::PanStep() {
    // onTouchMove stays set here, so a held pan carries on from its original start once the flag
    // clears.
    if (stop) return;
    Camera* cam = myCamera.get();
    if (!cam) return;
    currentTouchPosition = Runtime::get().input().mousePosition();
    // Both points go through the camera as it stands now, so its own position cancels out. From a
    // start at x 2, dragging 1.5 units to the right puts the camera at 0.5.
    Vec3 d = cam->screenToWorldPoint(currentTouchPosition) - cam->screenToWorldPoint(TouchStartingPosition);
    float x = CameraStartingPostion.x - d.x;
    // lo first, so a background narrower than the view pins the camera to the minimum side
    x = x < minimum_CameraX ? minimum_CameraX : (x > maximum_CameraX ? maximum_CameraX : x);
    Transform& t = cam->transform();
    t.setPosition({x, t.position().y, -10});
}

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

void CameraController::resetStatics() {
    stop = false;
}
ZEN_ON_RESET(CameraController_statics) {
    CameraController::resetStatics();
}

void CameraController::awake() {
    isTouchEnabled = true;
}

void CameraController::start() {
    myCamera = Camera::main();
    if (MainScript::instance) bgTransform = MainScript::instance->bgTransform;
    SetCameraRelatedSettings();
}

void CameraController::SetCameraRelatedSettings() {
    Camera* cam = myCamera.get();
    Transform* bg = bgTransform.get();
    if (!cam || !bg) return;
    auto* sr = bg->gameObject().getComponent<SpriteRenderer>();
    if (!sr) return;
    float h =
        (cam->orthographicSize * static_cast<float>(Screen::width())) / static_cast<float>(Screen::height());
    float B = sr->bounds().size().x;
    float X = bg->position().x;
    minimum_CameraX = X - B * 0.5f + h;
    maximum_CameraX = X + B * 0.5f - h;
}

static bool uiBusy() {
    EventSystem* es = EventSystem::current();
    return es && (es->isPointerOverGameObject() || es->currentSelectedGameObject() != nullptr);
}

void CameraController::update() {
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
    if (stop) return;
    Camera* cam = myCamera.get();
    if (!cam) return;
    currentTouchPosition = Runtime::get().input().mousePosition();
    Vec3 d = cam->screenToWorldPoint(currentTouchPosition) - cam->screenToWorldPoint(TouchStartingPosition);
    float x = CameraStartingPostion.x - d.x;
    // lo first, so a background narrower than the view pins the camera to the minimum side
    x = x < minimum_CameraX ? minimum_CameraX : (x > maximum_CameraX ? maximum_CameraX : x);
    Transform& t = cam->transform();
    t.setPosition({x, t.position().y, -10});
}

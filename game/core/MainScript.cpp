/*
 * Polls the input on each update and raises static events, so subscribers need no reference to the
 * component. Touch and mouse are exclusive paths chosen by isTouchEnabled, which awake turns on
 * whatever value it held before. The events and the half height are static: they outlive the
 * component and stay until resetStatics clears them.
 */
#include "game/core/MainScript.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"

using namespace zen;

template class zen::Event<zen::Vec3>;

Event<Vec3> MainScript::OnMouseDown;
Event<> MainScript::OnMouseMoved;
Event<> MainScript::OnMouseEnded;
float MainScript::maxHeightFromCenter = 0;

ZEN_DEFINE_CLASS(MainScript) {
    b.field("bgTransform", &MainScript::bgTransform);
    b.field("isTouchEnabled", &MainScript::isTouchEnabled);
    b.require("CameraController").require("ItemMover").require("StateSaverAndLoader");
}

void MainScript::resetStatics() {
    OnMouseDown.clear();
    OnMouseMoved.clear();
    OnMouseEnded.clear();
    maxHeightFromCenter = 0;
}
ZEN_ON_RESET(MainScript_statics) {
    MainScript::resetStatics();
}

void MainScript::awake() {
    isTouchEnabled = true;
}

void MainScript::onEnable() {
    Transform* bg = bgTransform.get();
    if (!bg) return;
    auto* sr = bg->gameObject().getComponent<SpriteRenderer>();
    if (!sr) return;
    // A background 10 units high gives 5. Without a background or a sprite renderer on it, the
    // earlier returns leave the previous value standing.
    maxHeightFromCenter = sr->bounds().size().y * 0.5f;
}

bool MainScript::overUi() {
    EventSystem* es = EventSystem::current();
    return es && (es->isPointerOverGameObject() || es->currentSelectedGameObject() != nullptr);
}

void MainScript::update() {
    Input& in = Runtime::get().input();
    if (isTouchEnabled) {
        if (in.touchCount() < 1) return;
        const Touch& t = in.getTouch(0);
        switch (t.phase) {
            case TouchPhase::Began:
                // Only the press is tested against the UI. Later phases of the same touch are
                // still raised, so a subscriber must cope with a move or an end that had no
                // OnMouseDown before it.
                if (overUi()) return;
                OnMouseDown.raise(Vec3{t.position.x, t.position.y, 0});
                break;
            case TouchPhase::Moved:
                OnMouseMoved.raise();
                break;
            case TouchPhase::Ended:
                OnMouseEnded.raise();
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
        return;
    }
    // One event at most per frame, with down before up before held. A held button raises
    // OnMouseMoved even when the pointer rests, whereas a stationary touch raises nothing.
    if (in.getMouseButtonDown(0)) {
        if (overUi()) return;
        OnMouseDown.raise(in.mousePosition());
    } else if (in.getMouseButtonUp(0)) {
        OnMouseEnded.raise();
    } else if (in.getMouseButton(0)) {
        OnMouseMoved.raise();
    }
}

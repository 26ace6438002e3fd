/*
 * Turns pointer button 0 into button presses and clicks before the frame's update. A small system
 * registered with the runtime calls process() on the event system enabled last; process() finds
 * the graphic under the pointer through Canvas, walks up to a button and keeps it until release.
 * The press is recorded twice, here and as a flag on the button itself, so code that changes one
 * must change the other.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"

namespace zen {

ZEN_DEFINE_CLASS(EventSystem) {
    b.single();
}

namespace {
std::vector<EventSystem*>& systems() {
    static std::vector<EventSystem*> s;
    return s;
}

// Feeds the current event system before the frame's update.
class UIInputSystem final : public System {
  public:
    void beforeUpdate() override {
        if (EventSystem* es = EventSystem::current()) es->process();
    }
};

Vec2 pointerPosition() {
    Input& in = Runtime::get().input();
    if (in.touchCount() > 0) return in.getTouch(0).position;
    return in.mousePosition().xy();
}
}  // namespace

EventSystem* EventSystem::current() {
    return systems().empty() ? nullptr : systems().back();
}

void EventSystem::onEnable() {
    // The static initialiser runs only on the first enable, so re-enabling or a second event
    // system does not register another input system.
    static UIInputSystem* input = [] {
        auto* s = new UIInputSystem();  // lives for the process, like the runtime
        Runtime::get().addSystem(s);
        return s;
    }();
    (void)input;
    systems().push_back(this);
}

void EventSystem::onDisable() {
    systems().erase(std::remove(systems().begin(), systems().end(), this), systems().end());
    // Without this the button would stay flagged as pressed, because no release will reach it from
    // here.
    if (UIButton* b = pressed_.get()) b->pressed_ = false;
    pressed_ = nullptr;
    selected_ = nullptr;
}

UIGraphic* EventSystem::graphicAt(Vec2 screen) {
    return Canvas::raycast(screen);
}

UIButton* EventSystem::buttonAt(Vec2 screen) {
    UIGraphic* g = graphicAt(screen);
    if (!g) return nullptr;
    // The nearest enabled button at or above the graphic takes the press.
    for (Transform* t = &g->transform(); t; t = t->parent())
        for (UIButton* b : t->gameObject().getComponents<UIButton>())
            if (b->isActiveAndEnabled()) return b;
    return nullptr;
}

bool EventSystem::isPointerOverGameObject() const {
    return graphicAt(pointerPosition()) != nullptr;
}

bool EventSystem::click(UIButton* button) {
    return button && button->click();
}

void EventSystem::process() {
    Input& in = Runtime::get().input();
    Vec2 pos = pointerPosition();
    // The press is handled before the release, so a tap that goes down and up within one frame
    // still clicks.
    if (in.getMouseButtonDown(0)) {
        if (UIButton* old = pressed_.get()) old->pressed_ = false;
        pressed_ = nullptr;
        UIButton* b = buttonAt(pos);
        if (b && b->canClick()) {
            b->pressed_ = true;
            pressed_ = b;
            selected_ = &b->gameObject();
        } else {
            selected_ = nullptr;
        }
    }
    if (in.getMouseButtonUp(0)) {
        UIButton* b = pressed_.get();
        // Cleared before click(), so code run by the click already sees no selected object.
        pressed_ = nullptr;
        selected_ = nullptr;
        // A touch the system took away (Canceled) is not a release: no click.
        bool canceled = in.touchCount() > 0 && in.getTouch(0).phase == TouchPhase::Canceled;
        if (b) {
            b->pressed_ = false;
            if (!canceled && buttonAt(pos) == b) b->click();
        }
    }
}

}  // namespace zen

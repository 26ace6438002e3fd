// EventSystem: the one per scene that turns the pointer (or first finger) into UI presses and
// clicks and answers the "is the pointer over UI" and "is a control selected" tests. It reads
// input before the frame's update, so behaviours see this frame's answer.
//
//   press   pointer down over a raycast-target graphic with an interactable button above it in
//           the hierarchy: that button is pressed and becomes the selected object
//   click   release over the same button; releasing elsewhere clicks nothing
//   after   the selection is cleared on release
// With no EventSystem in the scene, current() is null and nothing in the UI reacts to input.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace zen {

class UIButton;
class UIGraphic;

class EventSystem final : public Component {
    ZEN_COMPONENT(EventSystem, Component)
  public:
    static EventSystem* current();

    // The pointer, or the first touch, is over a raycast-target graphic of an active canvas.
    bool isPointerOverGameObject() const;
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void setSelectedGameObject(GameObject* g) { selected_ = g; }

    // A click from automation: runs `button`'s click as a tap on it would. False (nothing runs)
    // when the button is missing, inactive, disabled or not interactable.
    static bool click(UIButton* button);

    // The UI graphic under a screen point (origin bottom left) and the button it would press.
    static UIGraphic* graphicAt(Vec2 screen);
    static UIButton* buttonAt(Vec2 screen);

    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

    // Called once per frame before update (by the UI system).
    void process();

  private:
    Ref<GameObject> selected_;
    Ref<UIButton> pressed_;
};

}  // namespace zen

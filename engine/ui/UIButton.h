// UIButton: a control that reports a click — a press and a release over the same button while
// it is interactable and enabled. On a click the calls bound in scene data run first (in list
// order), then the code listeners of `onClick`. Its look tints `targetGraphic` (or the graphic
// on its own object): pressedColor while held, disabledColor when not interactable.
//
// Scene data: "onClick": [{"target": "Canvas/Menu", "component": "MainMenu", "method": "rate_us",
//                          "arg": 3}]   ("arg" optional; it must fit the operation's parameter)
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIGraphic.h"

namespace zen {

struct UIButtonCall {
    Ref<GameObject> target;
    std::string component;
    std::string method;
    json arg;  // null: no argument
};

class UIButton final : public Component {
    ZEN_COMPONENT(UIButton, Component)
  public:
    bool interactable = true;
    Ref<UIGraphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UIButtonCall> onClickCalls;  // scene data "onClick"
    Event<> onClick;                         // code listeners

    bool isPressed() const { return pressed_; }
    // Runs the click (bound calls, then listeners) if the button can be clicked now.
    bool click();
    bool canClick() const { return interactable && isActiveAndEnabled(); }
    // The graphic this button tints: targetGraphic, else the one on its own object.
    UIGraphic* graphic() const;
    // Sets the target graphic's tint from the current state (the UI pass calls this per build).
    void applyLook() const;

    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

    static const std::vector<UIButton*>& enabledButtons();

  private:
    friend class EventSystem;
    bool pressed_ = false;
};

}  // namespace zen

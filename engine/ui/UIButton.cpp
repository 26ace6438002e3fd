/*
 * Loads, saves and copies the calls bound to a button, and runs them on a click. Reading checks
 * class, method and argument type up front, while click() looks class, component and method up
 * again by name, because the target may be gone by then. Enabled buttons sit in a shared list that
 * onEnable() and onDisable() maintain.
 */
#include "engine/ui/UIButton.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"

namespace zen {

template <>
struct FieldCodec<UIButtonCall> {
    static std::string type() { return "button call"; }
    // Float takes 3 as well as 3.5, while Int refuses 3.0, because JSON keeps that as a
    // floating-point number.
    static bool argFits(MethodInfo::Arg kind, const json& a) {
        switch (kind) {
            case MethodInfo::Arg::None:
                return a.is_null();
            case MethodInfo::Arg::Int:
                return a.is_number_integer();
            case MethodInfo::Arg::Float:
                return a.is_number();
            case MethodInfo::Arg::String:
                return a.is_string();
            case MethodInfo::Arg::Bool:
                return a.is_boolean();
        }
        return false;
    }
    static bool read(const json& j, UIButtonCall& v, FieldReader& r) {
        if (!j.is_object() || !j.contains("component") || !j["component"].is_string() ||
            !j.contains("method") || !j["method"].is_string() || !j.contains("target") ||
            !(j["target"].is_string() || j["target"].is_null())) {
            r.error("expected {\"target\": path, \"component\": class, \"method\": name, \"arg\": value}");
            return false;
        }
        const std::string cls = j["component"].get<std::string>(), method = j["method"].get<std::string>();
        const ClassInfo* ci = ClassInfo::find(cls);
        if (!ci) {
            r.error("unknown class " + cls);
            return false;
        }
        const MethodInfo* m = ci->findMethod(method);
        if (!m) {
            r.error(cls + " has no bound operation " + method);
            return false;
        }
        // A missing arg reads as null, which fits only a method without a parameter.
        json arg = j.contains("arg") ? j["arg"] : json();
        if (!argFits(m->arg, arg)) {
            r.error("argument " + arg.dump() + " does not fit " + cls + "." + method);
            return false;
        }
        v.component = cls;
        v.method = method;
        v.arg = arg;
        v.target = nullptr;
        // A null target is accepted and stays empty; click() then logs a warning and skips the
        // call.
        if (j["target"].is_string()) {
            r.resolve(
                j["target"].get<std::string>(),
                [&v, ci](GameObject* g) {
                    // v is captured by reference, so it must still sit at the same address when
                    // this runs. An object without the component is refused, which leaves the
                    // target empty.
                    if (!g || !g->getComponent(*ci)) return false;
                    v.target = g;
                    return true;
                },
                cls);
        }
        return true;
    }
    static json write(const UIButtonCall& v, FieldWriter& w) {
        json o = {{"target", v.target ? json(w.pathOf(v.target.get())) : json()},
                  {"component", v.component},
                  {"method", v.method}};
        // Left out when null; read() turns the missing key back into null.
        if (!v.arg.is_null()) o["arg"] = v.arg;
        return o;
    }
    static void copy(const UIButtonCall& a, UIButtonCall& b, FieldRemap& m) {
        // The plain copy still points at the target of a, so the target is then replaced by what
        // the remap gives.
        b = a;
        GameObject* t = a.target.get();
        b.target = t ? static_cast<GameObject*>(m.map(t)) : nullptr;
    }
};

ZEN_DEFINE_CLASS(UIButton) {
    b.field("interactable", &UIButton::interactable);
    b.field("targetGraphic", &UIButton::targetGraphic);
    b.field("normalColor", &UIButton::normalColor);
    b.field("pressedColor", &UIButton::pressedColor);
    b.field("disabledColor", &UIButton::disabledColor);
    b.field("onClick", &UIButton::onClickCalls);
}

namespace {
std::vector<UIButton*>& buttons() {
    static std::vector<UIButton*> b;
    return b;
}
}  // namespace

const std::vector<UIButton*>& UIButton::enabledButtons() {
    return buttons();
}

void UIButton::onEnable() {
    buttons().push_back(this);
}

void UIButton::onDisable() {
    buttons().erase(std::remove(buttons().begin(), buttons().end(), this), buttons().end());
    pressed_ = false;
    // The graphic may stay visible after the button is disabled, so it must not keep the pressed
    // or disabled tint.
    if (UIGraphic* g = graphic()) g->setTint(normalColor);
}

UIGraphic* UIButton::graphic() const {
    if (UIGraphic* g = targetGraphic.get()) return g;
    return getComponent<UIGraphic>();
}

void UIButton::applyLook() const {
    UIGraphic* g = graphic();
    if (!g) return;
    // Not interactable wins over pressed, so a button switched off while held shows disabledColor.
    g->setTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

bool UIButton::click() {
    if (!canClick()) return false;
    std::string where = gameObject().path();
    // Copies: a bound call may change this button's list.
    std::vector<UIButtonCall> calls = onClickCalls;
    for (const UIButtonCall& c : calls) {
        // Looked up at each call, since an earlier one may have destroyed the target.
        GameObject* target = c.target.get();
        const ClassInfo* ci = ClassInfo::find(c.component);
        Component* comp = target && ci ? target->getComponent(*ci) : nullptr;
        const MethodInfo* m = ci ? ci->findMethod(c.method) : nullptr;
        if (!comp || !m) {
            Log::warning("button " + where + ": " + c.component + "." + c.method + " has no target");
            continue;
        }
        // A refused or targetless call is only logged; the remaining calls and the listeners still
        // run, and click() returns true.
        if (!m->call(*comp, c.arg))
            Log::warning("button " + where + ": " + c.component + "." + c.method + " refused its argument");
    }
    onClick.raise();
    return true;
}

}  // namespace zen

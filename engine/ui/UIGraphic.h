// UIGraphic: base of UI components that draw (UIImage, UIRawImage, UIText). The drawn colour is
// `color` times a tint set by a control (a button's pressed or disabled look), so tweens of
// `color` and the control's look do not fight. raycastTarget graphics catch the pointer: they
// make the pointer "over UI" and route presses to the button above them in the hierarchy.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace zen {

class UIGraphic : public Component {
    ZEN_COMPONENT(UIGraphic, Component)
  public:
    Color color;
    bool raycastTarget = true;

    Color drawColor() const { return color * tint_; }
    void setTint(Color c) { tint_ = c; }
    Color tint() const { return tint_; }

    UILayout layout() const { return UIRect::layoutOf(gameObject()); }
    // Appends this graphic in window pixels (origin top left); `windowHeight` flips y.
    virtual void draw(DrawList& out, const UILayout& layout, float windowHeight) const = 0;
    virtual bool hitTest(const UILayout& layout, Vec2 screen) const { return layout.contains(screen); }

    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

  protected:
    UIGraphic() = default;
    // Screen-pixel point (origin bottom left) to window pixel (origin top left).
    static Vec2 toWindow(Vec2 s, float windowHeight) { return {s.x, windowHeight - s.y}; }
    // A textured (or flat, texture -1) rectangle given in the layout's local frame.
    static void quad(DrawList& out, const UILayout& l, float windowHeight, int texture, const Rect& local,
                     const Rect& uv, Color color);

  private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace zen

// UIRect: the anchored rectangle of a UI object, laid out inside its parent's rectangle (or the
// canvas). Units are canvas units; the canvas scale turns them into screen pixels.
//
//   anchors  anchorMin/anchorMax: corners of the anchor box as fractions of the parent rect
//   size     (anchor box size) + sizeDelta
//   place    the pivot sits at lerp(anchor box, pivot) + anchoredPosition
// The object's Transform adds its local rotation and scale about the pivot (buttons that pulse);
// its local position is not used by the layout.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace zen {

// 2D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // False when the map collapses the plane (scale 0); `out` is then untouched.
    bool inverse(Affine2& out) const;
};

// Where a UI object lies this frame: its rectangle in its own local frame (origin at the pivot)
// and the map from that frame to screen pixels (origin bottom left).
struct UILayout {
    Rect rect;
    Affine2 toScreen;
    bool valid = false;  // false outside any canvas
    // Screen-pixel corners: top left, top right, bottom right, bottom left.
    void corners(Vec2 out[4]) const;
    bool contains(Vec2 screen) const;
    // Axis-aligned screen box around the four corners.
    Rect bounds() const;
    Vec2 center() const { return toScreen.apply({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}); }
    // Screen pixels per canvas unit (average of the axes).
    float scale() const;
};

class UIRect final : public Component {
    ZEN_COMPONENT(UIRect, Component)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    // Layout of `g` (its UIRect, or the default rectangle when it has none).
    static UILayout layoutOf(const GameObject& g);
    UILayout layout() const { return layoutOf(gameObject()); }
    // Screen-pixel rectangle of the axis-aligned box around the object (origin bottom left).
    Rect screenRect() const;

    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }
};

}  // namespace zen

/*
 * Registers the fields shared by graphics and turns a local rectangle into a window-space quad.
 */
#include "engine/ui/UIGraphic.h"

#include "engine/scene/FieldCodecs.h"

namespace zen {

ZEN_DEFINE_CLASS(UIGraphic) {
    b.field("color", &UIGraphic::color);
    b.field("raycastTarget", &UIGraphic::raycastTarget);
    b.require("UIRect");
}

void UIGraphic::quad(DrawList& out, const UILayout& l, float windowHeight, int texture, const Rect& r,
                     const Rect& uv, Color color) {
    // Corners run top left, top right, bottom right, bottom left; local y points up, so r.y + r.h
    // is the top edge.
    Vec2 c[4] = {toWindow(l.toScreen.apply({r.x, r.y + r.h}), windowHeight),
                 toWindow(l.toScreen.apply({r.x + r.w, r.y + r.h}), windowHeight),
                 toWindow(l.toScreen.apply({r.x + r.w, r.y}), windowHeight),
                 toWindow(l.toScreen.apply({r.x, r.y}), windowHeight)};
    out.quad(texture, c, uv, color);
}

}  // namespace zen

/*
 * Turns the text fields into one DrawText laid out in the axis-aligned box of the layout, without
 * passing on any rotation.
 */
#include "engine/ui/UIText.h"

#include <algorithm>

#include "engine/scene/FieldCodecs.h"

namespace zen {

ZEN_DEFINE_CLASS(UIText) {
    b.require("UIRect");  // requirements of a base class are not inherited
    b.field("text", &UIText::text);
    b.field("fontSize", &UIText::fontSize);
    b.field("alignment", &UIText::alignment);
    b.field("font", &UIText::font);
}

void UIText::draw(DrawList& out, const UILayout& l, float wh) const {
    Color c = drawColor();
    if (text.empty() || c.a <= 0 || fontSize <= 0) return;
    Rect b = l.bounds();  // y up
    DrawText t;
    t.text = text;
    t.font = font;
    t.size = static_cast<float>(fontSize) * l.scale();
    t.color = c;
    // DrawText gets its top edge measured downwards: window height 600 and a box at y 100, 50
    // high, give 450.
    t.rect = {b.x, wh - (b.y + b.h), b.w, b.h};
    t.align = std::clamp(static_cast<int>(alignment), 0, 8);
    out.text(t);
}

}  // namespace zen

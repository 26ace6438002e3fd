/*
 * Draws a run-time picture as one quad over its UI rectangle, and lets scene fields hold a Rect as
 * an array of four numbers.
 */
#include "engine/ui/UIRawImage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldCodecs.h"

namespace zen {

// uvRect is registered below through this codec, so the specialisation has to come before that
// use.
template <>
struct FieldCodec<Rect> {
    static std::string type() { return "rect"; }
    static bool read(const json& j, Rect& v, FieldReader& r) {
        // On a wrong shape `v` keeps its old value and the reader gets the reason.
        if (!j.is_array() || j.size() != 4 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number() ||
            !j[3].is_number()) {
            r.error("expected a rectangle [x, y, width, height]");
            return false;
        }
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        return true;
    }
    static json write(const Rect& v, FieldWriter&) { return json::array({v.x, v.y, v.w, v.h}); }
    static void copy(const Rect& a, Rect& b, FieldRemap&) { b = a; }
};

ZEN_DEFINE_CLASS(UIRawImage) {
    b.field("uvRect", &UIRawImage::uvRect);
    b.require("UIRect");  // requirements of a base class are not inherited
}

void UIRawImage::draw(DrawList& out, const UILayout& l, float wh) const {
    Color c = drawColor();
    if (c.a <= 0) return;
    int tex = -1;
    if (texture && texture->width > 0 && texture->height > 0) {
        float s = l.scale();
        // Screen pixels per texture pixel on the more magnified axis: 200 units at scale 2 over
        // 100 pixels gives 4. fabs covers mirrored, negative sizes.
        float raster = std::max(std::fabs(l.rect.w) * s / static_cast<float>(texture->width),
                                std::fabs(l.rect.h) * s / static_cast<float>(texture->height));
        tex = out.imageIndex(texture, raster);
    }
    quad(out, l, wh, tex, l.rect, tex >= 0 ? uvRect : Rect{0, 0, 1, 1}, c);
}

}  // namespace zen

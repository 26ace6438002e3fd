/*
 * Draws a sprite or a flat colour in a layout rectangle. draw() settles the texture and the scale
 * it is needed at, then branches: Filled goes through fillTriangles(), Simple becomes one quad,
 * and Sliced becomes up to nine. Shapes are worked out in the local frame, where y points up, and
 * moved to window pixels only when emitted.
 */
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/NineSlice.h"
#include "engine/scene/FieldCodecs.h"

namespace zen {

ZEN_DEFINE_CLASS(UIImage) {
    b.require("UIRect");  // requirements of a base class are not inherited
    b.field("sprite", &UIImage::sprite);
    b.field("imageType", &UIImage::type);  // "type" names the component in scene files
    b.field("fillMethod", &UIImage::fillMethod);
    b.field("fillOrigin", &UIImage::fillOrigin);
    b.field("fillAmount", &UIImage::fillAmount);
    b.field("fillClockwise", &UIImage::fillClockwise);
    b.field("preserveAspect", &UIImage::preserveAspect);
}

namespace {
constexpr float kUnitsPerWorldUnit = 100;  // canvas units a sprite's world unit spans
}

Rect UIImage::drawRect(const Rect& r) const {
    // Zero sizes return here, before the ratios below could divide by zero.
    if (!preserveAspect || !sprite || type == UIImageType::Sliced || sprite->pixelWidth <= 0 ||
        sprite->pixelHeight <= 0 || r.w == 0 || r.h == 0)
        return r;
    float pa = static_cast<float>(sprite->pixelWidth) / static_cast<float>(sprite->pixelHeight);
    float ra = std::fabs(r.w / r.h);
    Rect o = r;
    // Take a 200 by 100 sprite, so pa is 2. In a 400 by 100 rect ra is 4: the width becomes 200,
    // moved in by 100. In a 100 by 100 rect ra is 1: the height becomes 50, moved up by 25.
    if (ra > pa) {
        o.w = r.w * pa / ra;
        o.x = r.x + (r.w - o.w) * 0.5f;
    } else {
        o.h = r.h * ra / pa;
        o.y = r.y + (r.h - o.h) * 0.5f;
    }
    return o;
}

void UIImage::fillTriangles(const Rect& r, std::vector<FillVertex>& out) const {
    float f = clamp01(fillAmount);
    if (!(f > 0)) return;  // also drops NaN
    // nx and ny run from 0 to 1 starting at the bottom left; v is 1 - ny because it counts from
    // the top.
    auto at = [&](float nx, float ny) { return FillVertex{r.x + nx * r.w, r.y + ny * r.h, nx, 1 - ny}; };
    auto box = [&](float x0, float y0, float x1, float y1) {
        FillVertex tl = at(x0, y1), tr = at(x1, y1), br = at(x1, y0), bl = at(x0, y0);
        out.insert(out.end(), {tl, tr, br, tl, br, bl});
    };
    switch (fillMethod) {
        case UIFillMethod::Horizontal:
            if (fillOrigin == 1)
                box(1 - f, 0, 1, 1);
            else
                box(0, 0, f, 1);
            return;
        case UIFillMethod::Vertical:
            if (fillOrigin == 1)
                box(0, 1 - f, 1, 1);
            else
                box(0, 0, 1, f);
            return;
        case UIFillMethod::Radial360:
            break;
    }
    if (f >= 1) {
        box(0, 0, 1, 1);
        return;
    }
    // Sweep in the unit square, so the corners sit at the diagonals whatever the rect's shape.
    static const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    float a0 = starts[std::clamp(fillOrigin, 0, 3)];
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = f * 2 * kPi;
    float stops[6];
    int n = 0;
    stops[n++] = 0;
    float corner[4];
    int nc = 0;
    for (int k = 0; k < 4; ++k) {
        float a = kPi / 4 + static_cast<float>(k) * kPi / 2;
        // Angle from the start to this corner, measured along the sweep; adding 4 pi keeps the
        // fmod argument positive. Corners inside the sweep become extra stops, or the fan's outer
        // edge would cut straight across them. With top origin, clockwise and fillAmount 0.25 the
        // sweep is pi/2; only the top right corner, at pi/4, lies inside, so the stops 0, pi/4 and
        // pi/2 give two triangles covering the top right quarter.
        float d = std::fmod(dir * (a - a0) + 4 * kPi, 2 * kPi);
        if (d > 1e-6f && d < sweep - 1e-6f) {
            int i = nc++;
            for (; i > 0 && corner[i - 1] > d; --i) corner[i] = corner[i - 1];  // keep them ordered
            corner[i] = d;
        }
    }
    for (int k = 0; k < nc; ++k) stops[n++] = corner[k];
    stops[n++] = sweep;
    auto edge = [&](float d) {
        float a = a0 + dir * d;
        float cx = std::cos(a), cy = std::sin(a);
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: angle pi/4 lands on the corner (1, 1).
        float m = std::max(std::fabs(cx), std::fabs(cy));
        return at((cx / m + 1) * 0.5f, (cy / m + 1) * 0.5f);
    };
    FillVertex centre = at(0.5f, 0.5f);
    for (int k = 0; k + 1 < n; ++k) out.insert(out.end(), {centre, edge(stops[k]), edge(stops[k + 1])});
}

void UIImage::draw(DrawList& out, const UILayout& l, float wh) const {
    Color c = drawColor();
    if (c.a <= 0) return;
    Rect r = l.rect;
    // Without a usable sprite Simple and Sliced finish here, so the Sliced code below can use
    // sprite unchecked; Filled goes on with texture -1.
    if (!sprite || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0) {
        if (type == UIImageType::Filled) {
            // A plain bar still fills.
        } else {
            quad(out, l, wh, -1, r, {0, 0, 1, 1}, c);
            return;
        }
    }
    float s = l.scale();
    int tex = -1;
    float pw = 1, ph = 1;
    if (sprite && sprite->pixelWidth > 0 && sprite->pixelHeight > 0) {
        pw = static_cast<float>(sprite->pixelWidth);
        ph = static_cast<float>(sprite->pixelHeight);
        Rect d = drawRect(r);
        // Unless sliced, the larger stretch of the two axes counts: a sprite 100 pixels wide drawn
        // 200 units wide at layout scale 2 asks for 4 if its height asks for less.
        float raster = type == UIImageType::Sliced
                           ? s * kUnitsPerWorldUnit / sprite->pixelsPerUnit
                           : std::max(std::fabs(d.w) * s / pw, std::fabs(d.h) * s / ph);
        tex = out.textureIndex(sprite->path, raster);
    }

    if (type == UIImageType::Filled) {
        std::vector<FillVertex> tris;
        fillTriangles(drawRect(r), tris);
        uint8_t cr = colorByte(c.r), cg = colorByte(c.g), cb = colorByte(c.b), ca = colorByte(c.a);
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            DrawVertex v[3];
            for (int k = 0; k < 3; ++k) {
                const FillVertex& f = tris[i + static_cast<size_t>(k)];
                Vec2 p = toWindow(l.toScreen.apply({f.x, f.y}), wh);
                v[k] = {p.x, p.y, f.u, f.v, cr, cg, cb, ca};
            }
            out.triangle(tex, v);
        }
        return;
    }
    if (type == UIImageType::Simple) {
        quad(out, l, wh, tex, drawRect(r), {0, 0, 1, 1}, c);
        return;
    }
    // Sliced.
    float k = kUnitsPerWorldUnit / sprite->pixelsPerUnit;
    float px[4], units[4];
    NineSlice::clampBorders(*sprite, px);
    for (int i = 0; i < 4; ++i) units[i] = px[i] * k;
    const NineSlice n = NineSlice::layOut(r.x, r.y, r.w, r.h, units, px, pw, ph);
    const float *xs = n.x, *ys = n.y, *us = n.u, *vs = n.v;
    for (int j = 0; j < 3; ++j) {
        if (ys[j + 1] == ys[j]) continue;
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] == xs[i]) continue;
            // The v range starts at vs[j + 1], since v counts down the picture while y counts up
            // the rect.
            quad(out, l, wh, tex, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                 {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, c);
        }
    }
}

}  // namespace zen

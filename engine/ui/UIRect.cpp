/*
 * Computes where a UI object lies on screen by walking up its parents to a root canvas and
 * composing one affine map per level. layoutOf builds the UILayout; corners, contains, bounds and
 * scale read it, and nothing is cached, so each call repeats the walk.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/ui/Canvas.h"

namespace zen {

ZEN_DEFINE_CLASS(UIRect) {
    b.field("anchorMin", &UIRect::anchorMin);
    b.field("anchorMax", &UIRect::anchorMax);
    b.field("pivot", &UIRect::pivot);
    b.field("anchoredPosition", &UIRect::anchoredPosition);
    b.field("sizeDelta", &UIRect::sizeDelta);
}

// `out` must be a different object from this one: its fields are written while a, b, c and d are
// still being read.
bool Affine2::inverse(Affine2& out) const {
    float det = determinant();
    if (std::fabs(det) < 1e-12f) return false;
    float id = 1 / det;
    out.a = d * id;
    out.b = -b * id;
    out.c = -c * id;
    out.d = a * id;
    // Uses the linear part just inverted, so it comes last. Scale 2 with tx 10 gives a 0.5 and tx
    // -5, which takes screen x 14 back to 2.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

void UILayout::corners(Vec2 out[4]) const {
    out[0] = toScreen.apply({rect.x, rect.y + rect.h});
    out[1] = toScreen.apply({rect.x + rect.w, rect.y + rect.h});
    out[2] = toScreen.apply({rect.x + rect.w, rect.y});
    out[3] = toScreen.apply({rect.x, rect.y});
}

// Tests in the local frame, so a rotated rectangle is hit exactly and not by its bounding box.
// Edges count as inside.
bool UILayout::contains(Vec2 screen) const {
    Affine2 inv;
    if (!valid || !toScreen.inverse(inv)) return false;
    Vec2 p = inv.apply(screen);
    // A sizeDelta below zero can make w or h negative; min and max put the edges back in order.
    float x0 = std::min(rect.x, rect.x + rect.w), x1 = std::max(rect.x, rect.x + rect.w);
    float y0 = std::min(rect.y, rect.y + rect.h), y1 = std::max(rect.y, rect.y + rect.h);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

float UILayout::scale() const {
    // Each hypot is the length of a mapped unit axis, so rotation does not change the result. Axis
    // scales 2 and 4 give 3.
    return 0.5f * (std::hypot(toScreen.a, toScreen.b) + std::hypot(toScreen.c, toScreen.d));
}

// Recursion ends at a root canvas, or with an invalid layout at an object without a parent. An
// invalid parent makes everything below it invalid.
UILayout UIRect::layoutOf(const GameObject& g) {
    UILayout l;
    if (const Canvas* canvas = g.getComponent<Canvas>();
        canvas && canvas->isRootCanvas() && canvas->inWorld()) {
        // Canvas units through the object's transform into the world, then through the camera.
        const Camera* cam = Camera::main();
        if (!cam) return l;
        Vec2 size{100, 100}, pivot{0.5f, 0.5f};
        if (const UIRect* r = g.getComponent<UIRect>()) {
            size = r->sizeDelta;
            pivot = r->pivot;
        }
        const Transform& t = g.transform();
        // Projecting the origin and one unit along each axis gives the columns of the map: origin
        // at (400, 300) and unit x at (402, 300) mean a = 2, b = 0.
        Vec2 o = cam->worldToScreenPoint(t.transformPoint({0, 0, 0})).xy();
        Vec2 x = cam->worldToScreenPoint(t.transformPoint({1, 0, 0})).xy();
        Vec2 y = cam->worldToScreenPoint(t.transformPoint({0, 1, 0})).xy();
        l.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        l.toScreen = {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
        l.valid = std::isfinite(l.toScreen.a) && std::isfinite(l.toScreen.d) &&
                  std::isfinite(l.toScreen.tx) && std::isfinite(l.toScreen.ty) &&
                  std::isfinite(l.toScreen.b) && std::isfinite(l.toScreen.c);
        return l;
    }
    if (const Canvas* canvas = g.getComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        float s = canvas->effectiveScale();
        // The canvas is the screen measured in canvas units: 1920 pixels at scale 2 are 960 units.
        // The scale must not be zero.
        l.rect = {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
        l.toScreen = {s, 0, 0, s, 0, 0};
        l.valid = true;
        return l;
    }
    const Transform* pt = g.transform().parent();
    if (!pt) return l;  // not under a canvas
    UILayout p = layoutOf(pt->gameObject());
    if (!p.valid) return l;

    // Objects without a UIRect take the default rectangle.
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, pos, sizeDelta{100, 100};
    if (const UIRect* r = g.getComponent<UIRect>()) {
        anchorMin = r->anchorMin;
        anchorMax = r->anchorMax;
        pivot = r->pivot;
        pos = r->anchoredPosition;
        sizeDelta = r->sizeDelta;
    }
    // Example on x: parent from -100 to 100, anchors 0 and 1, sizeDelta -20 and pivot 0.5 give
    // size 180, `at` 0 and a rect starting at -90.
    Vec2 amin{p.rect.x + anchorMin.x * p.rect.w, p.rect.y + anchorMin.y * p.rect.h};
    Vec2 amax{p.rect.x + anchorMax.x * p.rect.w, p.rect.y + anchorMax.y * p.rect.h};
    Vec2 size = amax - amin + sizeDelta;
    Vec2 at{amin.x + (amax.x - amin.x) * pivot.x + pos.x, amin.y + (amax.y - amin.y) * pivot.y + pos.y};
    l.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    const Transform& t = g.transform();
    Vec3 s = t.localScale();
    Quat q = t.localRotation();
    // Dropping z flattens a 3D rotation: turned 60 degrees about y, the object is drawn at half
    // its width.
    Vec3 ex = q * Vec3{s.x, 0, 0}, ey = q * Vec3{0, s.y, 0};
    Affine2 local{ex.x, ex.y, ey.x, ey.y, at.x, at.y};
    l.toScreen = p.toScreen * local;
    l.valid = true;
    return l;
}

Rect UILayout::bounds() const {
    Vec2 c[4];
    corners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect UIRect::screenRect() const {
    UILayout l = layout();
    return l.valid ? l.bounds() : Rect{};
}

}  // namespace zen

/*
 * Turns a sprite and its transform into one textured quad, or up to nine when sliced. The layout
 * from slices() is in local units and feeds both draw() and worldCorners(), so bounds() agrees
 * with what is drawn. Flipping is applied to local points just before the transform.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Transform.h"

namespace zen {

// The strings are the names reflection knows these fields by, separate from the C++ names; the
// sorting fields are bound by Renderer.
ZEN_DEFINE_CLASS(SpriteRenderer) {
    b.field("sprite", &SpriteRenderer::sprite);
    b.field("color", &SpriteRenderer::color);
    b.field("flipX", &SpriteRenderer::flipX);
    b.field("flipY", &SpriteRenderer::flipY);
    b.field("drawMode", &SpriteRenderer::drawMode);
    b.field("size", &SpriteRenderer::size);
}

Vec2 SpriteRenderer::localSize() const {
    if (drawMode == SpriteDrawMode::Sliced) return size;
    return sprite ? sprite->worldSize() : Vec2{};
}

SpriteRenderer::Slices SpriteRenderer::slices() const {
    Vec2 sz = localSize();
    Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
    // Borders stay zero for a simple sprite or one without pixel dimensions, and the layout then
    // has no border strips.
    float px[4] = {0, 0, 0, 0}, units[4] = {0, 0, 0, 0};
    float pw = 1, ph = 1;
    if (sprite && drawMode == SpriteDrawMode::Sliced && sprite->pixelWidth > 0 && sprite->pixelHeight > 0) {
        pw = static_cast<float>(sprite->pixelWidth);
        ph = static_cast<float>(sprite->pixelHeight);
        NineSlice::clampBorders(*sprite, px);
        // Converts borders from picture pixels to local units: 20 pixels at 100 pixels per unit
        // become 0.2.
        for (int i = 0; i < 4; ++i) units[i] = px[i] / sprite->pixelsPerUnit;
    }
    // The lower left corner is placed so that the pivot falls on the local origin: pivot 0.5 and
    // width 2 span -1 to 1.
    return NineSlice::layOut(-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y, units, px, pw, ph);
}

void SpriteRenderer::worldCorners(Vec3 out[4]) const {
    const Mat4& m = transform().localToWorld();
    if (!sprite) {
        Vec3 p = m.point({0, 0, 0});
        for (int i = 0; i < 4; ++i) out[i] = p;
        return;
    }
    Slices s = slices();
    // Negating coordinates mirrors about the pivot, not the middle of the picture: with a pivot at
    // the left edge, a span of 0 to 2 becomes 0 to -2.
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    // Corners of the picture (after flipping): its top left, top right, bottom right, bottom left.
    out[0] = m.point({s.x[0] * fx, s.y[3] * fy, 0});
    out[1] = m.point({s.x[3] * fx, s.y[3] * fy, 0});
    out[2] = m.point({s.x[3] * fx, s.y[0] * fy, 0});
    out[3] = m.point({s.x[0] * fx, s.y[0] * fy, 0});
}

Bounds SpriteRenderer::bounds() const {
    Vec3 c[4];
    worldCorners(c);
    // Flips and rotation can make any corner the extreme one, so all four are compared.
    Vec3 lo = c[0], hi = c[0];
    for (int i = 1; i < 4; ++i) {
        lo = {std::min(lo.x, c[i].x), std::min(lo.y, c[i].y), std::min(lo.z, c[i].z)};
        hi = {std::max(hi.x, c[i].x), std::max(hi.y, c[i].y), std::max(hi.z, c[i].z)};
    }
    // Returned as centre and half size: corners from 1 to 5 give 3 and 2.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void SpriteRenderer::draw(DrawList& out, const RenderView& view) const {
    if (!sprite || color.a <= 0 || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0) return;
    const Mat4& m = transform().localToWorld();
    float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    Slices s = slices();

    // Takes a local layout point through flip, object transform and camera mapping, in that order.
    auto win = [&](float lx, float ly) { return view.toWindow(m.point({lx * fx, ly * fy, 0})); };
    Vec2 outer[4] = {win(s.x[0], s.y[3]), win(s.x[3], s.y[3]), win(s.x[3], s.y[0]), win(s.x[0], s.y[0])};
    // Culling comes before the texture request, so a sprite out of view claims no slot in the
    // list.
    if (view.offscreen(outer)) return;

    // Window pixels per picture pixel, from the larger on-screen axis of the transform.
    float ax = std::sqrt(m.m[0] * m.m[0] + m.m[1] * m.m[1]),
          ay = std::sqrt(m.m[4] * m.m[4] + m.m[5] * m.m[5]);
    // At 50 window pixels per unit, 100 picture pixels per unit and an object scale of 2, this
    // gives 1. Taking the larger axis keeps the picture sharp enough when the scale is uneven.
    float raster = view.pixelsPerUnit / sprite->pixelsPerUnit * std::max(ax, ay);
    int tex = view.texture(out, *sprite, raster);

    // A sliced sprite whose border strips are all empty needs just one quad.
    bool sliced = drawMode == SpriteDrawMode::Sliced &&
                  (s.x[1] != s.x[0] || s.x[3] != s.x[2] || s.y[1] != s.y[0] || s.y[3] != s.y[2]);
    if (!sliced) {
        out.quad(tex, outer, {0, 0, 1, 1}, color);
        return;
    }
    Vec2 grid[4][4];  // [row bottom..top][column left..right]
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) grid[j][i] = win(s.x[i], s.y[j]);
    for (int j = 0; j < 3; ++j) {
        // Rows and columns of zero size, such as a missing border, add no quad.
        if (s.y[j + 1] == s.y[j]) continue;
        for (int i = 0; i < 3; ++i) {
            if (s.x[i + 1] == s.x[i]) continue;
            Vec2 c[4] = {grid[j + 1][i], grid[j + 1][i + 1], grid[j][i + 1], grid[j][i]};
            // v runs downward, with 0 at the picture's top, so the source rect starts at the
            // cell's upper edge, j + 1, and its height is the lower v minus the upper.
            out.quad(tex, c, {s.u[i], s.v[j + 1], s.u[i + 1] - s.u[i], s.v[j] - s.v[j + 1]}, color);
        }
    }
}

}  // namespace zen

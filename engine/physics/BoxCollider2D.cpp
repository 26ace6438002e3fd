/*
 * Turns a size and an offset into one four-cornered piece for the physics world. A size left at
 * zero is filled in by awake, from the sprite if there is one. Later writes to size are noticed by
 * shapeChanged, which compares it with the last size seen.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

namespace zen {

ZEN_DEFINE_CLASS(BoxCollider2D) {
    b.field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::fitToSprite() {
    // Looked up by name: the renderer's own module may not be linked into every tool.
    const ClassInfo* cls = ClassInfo::find("SpriteRenderer");
    Component* c = cls ? gameObject().getComponent(*cls) : nullptr;
    if (!c) return false;
    auto* sr = static_cast<SpriteRenderer*>(c);
    if (!sr->sprite) return false;
    const Sprite& s = *sr->sprite;
    Vec2 picture = s.worldSize();
    if (sr->drawMode == SpriteDrawMode::Sliced) {
        size = sr->size;
        // The pivot is a fraction of the size, so pivot (0.5, 0) with size (2, 4) gives offset (0,
        // 2).
        offset = {(0.5f - s.pivot.x) * sr->size.x, (0.5f - s.pivot.y) * sr->size.y};
    } else {
        size = picture;
        offset = {(0.5f - s.pivot.x) * picture.x, (0.5f - s.pivot.y) * picture.y};
    }
    refresh();
    return true;
}

void BoxCollider2D::awake() {
    // Both must be zero to trigger the fit: a size of (0, 3) stays as it is.
    if (size.x == 0 && size.y == 0 && !fitToSprite()) size = {1, 1};
}

void BoxCollider2D::buildPieces(std::vector<ShapePiece>& out) const {
    // The absolute value keeps the corners counter-clockwise when a size is negative.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    ShapePiece p;
    p.vertices = {{offset.x - hx, offset.y - hy},
                  {offset.x + hx, offset.y - hy},
                  {offset.x + hx, offset.y + hy},
                  {offset.x - hx, offset.y + hy}};
    out.push_back(std::move(p));
}

BoxCollider2D::BoxCollider2D() {
    shapeCheck_ = [](Collider2D& c) { return static_cast<BoxCollider2D&>(c).BoxCollider2D::shapeChanged(); };
}

bool BoxCollider2D::shapeChanged() {
    if (size == lastSize_) return false;
    lastSize_ = size;
    return true;
}

}  // namespace zen

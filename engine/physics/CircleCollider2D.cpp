/*
 * Describes a circle as a single piece without vertices and reports each change of its radius
 * once.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/scene/FieldCodecs.h"

namespace zen {

ZEN_DEFINE_CLASS(CircleCollider2D) {
    b.field("radius", &CircleCollider2D::radius);
}

void CircleCollider2D::buildPieces(std::vector<ShapePiece>& out) const {
    ShapePiece p;
    p.circle = true;
    p.center = offset;
    p.radius = radius;
    out.push_back(p);
}

CircleCollider2D::CircleCollider2D() {
    shapeCheck_ = [](Collider2D& c) {
        return static_cast<CircleCollider2D&>(c).CircleCollider2D::shapeChanged();
    };
}

bool CircleCollider2D::shapeChanged() {
    // lastRadius_ starts at -1, so the first call with radius 0.5 returns true, the second false.
    if (radius == lastRadius_) return false;
    lastRadius_ = radius;
    return true;
}

}  // namespace zen

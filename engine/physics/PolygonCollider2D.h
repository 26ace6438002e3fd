// A polygon collider: one closed outline in local units (either winding), moved by `offset`.
// Concave outlines are cut into convex pieces of at most 8 vertices (ear clipping, then
// neighbouring triangles merged while the result stays convex). Fewer than three points, or
// an outline that crosses itself, gives the pieces that could be cut (logged once).
#pragma once
#include "engine/physics/Collider2D.h"

namespace zen {

class PolygonCollider2D final : public Collider2D {
    ZEN_COMPONENT(PolygonCollider2D, Collider2D)
  public:
    PolygonCollider2D();
    std::vector<Vec2> points;

    void buildPieces(std::vector<ShapePiece>& out) const override;

    // Convex decomposition of a simple outline; pieces have 3..maxVertices vertices, counter-
    // clockwise. Returns false when the outline is degenerate or crosses itself (out then holds
    // what could be cut).
    static bool decompose(const std::vector<Vec2>& outline, int maxVertices,
                          std::vector<std::vector<Vec2>>& out);

  protected:
    bool shapeChanged() override;

  private:
    std::vector<Vec2> lastPoints_;
    bool lastValid_ = false;
    std::vector<std::vector<Vec2>> cache_;  // local pieces of lastPoints_, before the offset
    bool warned_ = false;
};

}  // namespace zen

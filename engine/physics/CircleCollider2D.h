// A circle collider of `radius` local units around `offset`. Under a non-uniform scale the
// radius follows the larger of the two projected axis scales.
#pragma once
#include "engine/physics/Collider2D.h"

namespace zen {

class CircleCollider2D final : public Collider2D {
    ZEN_COMPONENT(CircleCollider2D, Collider2D)
  public:
    CircleCollider2D();
    float radius = 0.5f;

    void buildPieces(std::vector<ShapePiece>& out) const override;

  protected:
    bool shapeChanged() override;

  private:
    float lastRadius_ = -1;
};

}  // namespace zen

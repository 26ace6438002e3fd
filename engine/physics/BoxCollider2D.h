// A rectangle collider, `size` in local units centred on `offset`.
// Left unset (zero) in scene data, or added at run time, it fits the object's sprite: the
// sprite's size (the drawing size when sliced) and its centre relative to the pivot. Without a
// sprite it becomes 1 x 1.
#pragma once
#include "engine/physics/Collider2D.h"

namespace zen {

class BoxCollider2D final : public Collider2D {
    ZEN_COMPONENT(BoxCollider2D, Collider2D)
  public:
    BoxCollider2D();
    Vec2 size{0, 0};

    // Sets size and offset from the object's SpriteRenderer; false when there is none with a sprite.
    bool fitToSprite();

    void awake() override;
    void buildPieces(std::vector<ShapePiece>& out) const override;

  protected:
    bool shapeChanged() override;

  private:
    Vec2 lastSize_{-1, -1};
};

}  // namespace zen

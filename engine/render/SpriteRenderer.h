// Draws a Sprite with its object's whole transform (a sprite turned about y looks narrower),
// tinted by `color`, optionally flipped, either simple (the picture's own size) or sliced
// (nine-slice: borders keep their size, the middle stretches to `size`).
// Drawing order: sorting layer (project order), then sortingOrder, then a stable tie-break
// (Renderer.h). sortingLayerName and sortingOrder are Renderer's fields.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/NineSlice.h"
#include "engine/render/Renderer.h"

namespace zen {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };
ZEN_ENUM_NAMES(SpriteDrawMode, {"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced})

class SpriteRenderer final : public Renderer {
    ZEN_COMPONENT(SpriteRenderer, Renderer)
  public:
    std::shared_ptr<const Sprite> sprite;
    Color color;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // world units, used when sliced

    // Axis-aligned world box of the drawn quad (all four corners through the full transform,
    // projected on the view plane). Zero size at the object's position without a sprite.
    Bounds bounds() const;
    // The four corners in world space: top left, top right, bottom right, bottom left.
    void worldCorners(Vec3 out[4]) const;
    // Local (unscaled) size of what is drawn: the sprite's world size, or `size` when sliced.
    Vec2 localSize() const;

    // Nine-slice layout in local units (before the transform).
    using Slices = NineSlice;
    Slices slices() const;

    void draw(DrawList& out, const RenderView& view) const override;
};

}  // namespace zen

// A polyline drawn as a ribbon: width from startWidth to endWidth and colour from the gradient
// (or startColor to endColor when the gradient is empty) along its length, tinted by
// materialColor. An optional `texture` (the material's picture) is stretched over the ribbon:
// its width runs along the line, its height across it (top edge on the line's left side), so a
// picture that varies only from top to bottom gives an outlined cord of any length. Joins are mitred, and
// bevelled where a mitre would grow past four half-widths. Positions are world space (useWorldSpace) or local
// to the object's transform. With numCornerVertices > 0 sharper turns are rounded, with numCapVertices > 0
// the ends are round (both at least that many chords, more as the line grows on screen, so they stay smooth
// at any width and zoom; overlapping pieces suit opaque lines; they sample the picture's middle).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace zen {

struct LineVertex {
    Vec3 position;  // world
    Color color;
    float u = 0;     // 0..1 along the line
    float v = 0.5f;  // 0 on the line's left side, 1 on its right
};

class LineRenderer final : public Renderer {
    ZEN_COMPONENT(LineRenderer, Renderer)
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1, endWidth = 1;
    Color startColor, endColor;
    Gradient colorGradient;                 // when set, overrides startColor/endColor
    Color materialColor;                    // the material's tint, multiplied in
    std::shared_ptr<const Sprite> texture;  // the material's picture, or none (flat colour)
    int numCapVertices = 0;                 // > 0: round ends
    int numCornerVertices = 0;              // > 0: round joins
    // sortingLayerName, sortingOrder: Renderer's

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New positions are the origin; extra ones are dropped.
    void setPositionCount(int n);
    // Out-of-range indices are ignored (read as the origin).
    void setPosition(int i, Vec3 p);
    Vec3 getPosition(int i) const;
    void setPositions(const std::vector<Vec3>& p) { positions = p; }
    void setColorGradient(const Gradient& g) { colorGradient = g; }

    float widthAt(float t) const { return lerp(startWidth, endWidth, clamp01(t)); }
    Color colorAt(float t) const;

    // The ribbon as a triangle strip in world space (empty with fewer than two points).
    void buildStrip(std::vector<LineVertex>& out) const;
    // A strip as separate triangles (3 vertices each), for draw lists.
    // Round caps and join wedges as separate triangles, in world space, with as many chords as a
    // smooth arc needs at `pixelsPerUnit`.
    void buildRoundTriangles(std::vector<LineVertex>& out, float pixelsPerUnit) const;
    static void stripToTriangles(const std::vector<LineVertex>& strip, std::vector<LineVertex>& out);

    void draw(DrawList& out, const RenderView& view) const override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

  private:
    // The drawn points in world space (non-finite ones skipped, the first repeated at the end of
    // a closed loop) and each one's parameter along the line; true for a closed loop.
    bool worldPath(std::vector<Vec3>& p, std::vector<float>& at) const;
    void stripFromPath(const std::vector<Vec3>& p, const std::vector<float>& at, bool closed,
                       std::vector<LineVertex>& out) const;
    void roundFromPath(const std::vector<Vec3>& p, const std::vector<float>& at, bool closed,
                       std::vector<LineVertex>& out, float pixelsPerUnit) const;
};

}  // namespace zen

// Renderer: the base of every component that draws into the world (sprites, lines, particles).
//
// How a renderer takes part in a frame's drawing:
//   - While enabled on an active object it is registered with the RenderSystem (Renderer's own
//     onEnable/onDisable do this: a subclass that overrides them must call the base).
//   - The RenderSystem sorts all registered renderers by
//       1. sorting layer: position of `sortingLayerName` in SortingLayers (unknown names count as "Default"),
//       2. `sortingOrder`, lower first,
//       3. sortDepth(): larger world z first (farther from a camera that looks along +z),
//       4. drawSequence(): creation order, earlier first — never equal, so the order is total and stable.
//   - It then calls draw() on each in that order; draw() appends window-pixel geometry to the
//     DrawList through the RenderView (and may skip itself when off screen).
#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace zen {

class Camera;
struct Sprite;

// Texture slots of the DrawList being built, found by picture without searching the list.
struct TextureLookup {
    std::unordered_map<const void*, int> byAsset;
    std::unordered_map<std::string, int> byPath;
    void clear() {
        byAsset.clear();
        byPath.clear();
    }
};

// World to window pixels for one camera this frame (origin top left, y down).
struct RenderView {
    const Camera* camera = nullptr;
    Rect viewport;                      // window pixels, top-left origin
    Vec2 center;                        // camera position, world units
    float pixelsPerUnit = 1;            // window pixels per world unit
    TextureLookup* textures = nullptr;  // set by the RenderSystem for the frame being built
    bool cull = true;                   // false: nothing counts as off screen (listing a scene's pictures)

    // The DrawList texture slot of a picture, raising its raster scale to `rasterScale`.
    int texture(DrawList& out, const Sprite& sprite, float rasterScale) const;

    Vec2 toWindow(Vec3 w) const {
        return {viewport.x + viewport.w * 0.5f + (w.x - center.x) * pixelsPerUnit,
                viewport.y + viewport.h * 0.5f - (w.y - center.y) * pixelsPerUnit};
    }
    // True when the four window-pixel corners lie wholly outside the viewport.
    bool offscreen(const Vec2 c[4]) const {
        if (!cull) return false;
        float x0 = std::min(std::min(c[0].x, c[1].x), std::min(c[2].x, c[3].x));
        float x1 = std::max(std::max(c[0].x, c[1].x), std::max(c[2].x, c[3].x));
        float y0 = std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y));
        float y1 = std::max(std::max(c[0].y, c[1].y), std::max(c[2].y, c[3].y));
        return x1 < viewport.x || x0 > viewport.x + viewport.w || y1 < viewport.y ||
               y0 > viewport.y + viewport.h;
    }
};

class Renderer : public Component {
    ZEN_COMPONENT(Renderer, Component)
  public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Appends this renderer's geometry, already in window pixels, to `out`.
    virtual void draw(DrawList& out, const RenderView& view) const = 0;
    // World z used to order renderers of equal layer and order.
    virtual float sortDepth() const;
    // Index of the sorting layer in project order.
    int sortingLayerIndex() const;
    uint64_t drawSequence() const { return sequence_; }

    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }
    ~Renderer() override;

  protected:
    Renderer();

  private:
    friend class RenderSystem;
    uint64_t sequence_ = 0;
    int registryIndex_ = -1;
};

}  // namespace zen

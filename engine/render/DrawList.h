// One frame's drawing, as plain data: what the runtime's render models produce and what a
// backend (SDL window, software PNG renderer) consumes. Everything is already sorted and
// already in window pixels (origin top left, y down), so a backend only rasterises.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace zen {

// A picture made at run time (a downloaded image, a drawing board). Pixels are RGBA8, rows top first.

inline uint8_t colorByte(float c) {
    return static_cast<uint8_t>((c < 0 ? 0 : c > 1 ? 1 : c) * 255.0f + 0.5f);
}

struct DrawVertex {
    float x, y;  // window pixels
    float u, v;  // texture coordinates 0..1
    uint8_t r, g, b, a;
};

struct DrawTexture {
    std::string path;                    // asset path under content/ ("" when `image` is set)
    std::shared_ptr<const Image> image;  // run-time picture, or null
    // Window pixels per picture pixel this frame (max over its uses): the raster scale an SVG
    // should be rasterised at to look sharp.
    float rasterScale = 1;
};

struct DrawText {
    std::string text;
    std::string font;  // asset path of a TTF, or "" for the default font
    float size = 24;   // pixel height
    Color color;
    Rect rect;      // window pixels
    int align = 4;  // 0..8: row-major 3x3 anchor (0 top left, 4 centre, 8 bottom right)
};

struct DrawItem {
    enum class Kind : uint8_t { Triangles, Text } kind = Kind::Triangles;
    int texture = -1;    // index into textures, -1 = untextured (flat colour)
    uint32_t first = 0;  // first vertex (Triangles) or index into texts (Text)
    uint32_t count = 0;  // vertex count, a multiple of 3
};

struct DrawList {
    int width = 0, height = 0;  // window size in pixels
    Color clearColor{0, 0, 0, 1};
    Rect viewport;  // the camera's area; letterbox bars outside it are clear colour
    std::vector<DrawTexture> textures;
    std::vector<DrawVertex> vertices;
    std::vector<DrawText> texts;
    std::vector<DrawItem> items;  // in drawing order, back to front
    uint32_t worldItemCount = 0;  // items [0, worldItemCount) are the camera's: clip them to viewport

    void clear() {
        textures.clear();
        vertices.clear();
        texts.clear();
        items.clear();
        worldItemCount = 0;
    }
    // Helpers for producers: a textured or flat quad given its four corners (tl, tr, br, bl)
    // and uv rectangle. Consecutive quads of one texture share a single item.
    int textureIndex(const std::string& path, float rasterScale);
    int imageIndex(const std::shared_ptr<const Image>& image, float rasterScale);
    void quad(int texture, const Vec2 corners[4], const Rect& uv, Color color);
    // One triangle with its own vertices (fills that are not quads).
    void triangle(int texture, const DrawVertex v[3]);
    // Room for `vertexCount` (a multiple of 3) triangle vertices at once, to be filled by the caller.
    DrawVertex* triangles(int texture, size_t vertexCount);
    void text(const DrawText& t);
};

// The frame last put on the screen, so that a window loop can tell when the next one would draw
// exactly the same pixels and skip drawing it (an idle scene then costs almost nothing).
class ShownFrame {
  public:
    bool sameAs(const DrawList& next) const;
    // When `next` differs from the shown frame only in where its triangles are (same items,
    // pictures and texts), true with `areas` a few boxes of window pixels that hold everything
    // those triangles covered before or cover now (none: nothing moved on the window); false when
    // more changed and the whole frame must be drawn. Pictures' raster scales are not compared
    // (they follow every small change of a sprite's size): the caller compares the rasters it
    // draws with.
    bool changedAreas(const DrawList& next, std::vector<Rect>& areas) const;
    void remember(const DrawList& shown);
    void forget() { valid_ = false; }

  private:
    DrawList list_;
    std::vector<uint32_t> imageVersions_;  // run-time pictures change in place
    bool valid_ = false;
};

}  // namespace zen

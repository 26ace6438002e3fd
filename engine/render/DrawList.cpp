/*
 * Collects a frame's triangles and texts into ordered items, and works out what differs between
 * two such frames. Triangles that follow one another with the same texture extend the last item,
 * so there are fewer items and the drawing order stays as given. ShownFrame holds a copy of the
 * last frame passed to remember(); changedAreas() first turns down differences that moved
 * triangles cannot explain, then boxes the triangles that differ. sameAs() builds on it and
 * accepts a frame only when no box is left.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zen {

// Searched from the end, so a path added lately is found at once. Entries holding a run-time image
// are passed over, and the largest scale asked for wins, so one raster serves all uses of the
// path.
int DrawList::textureIndex(const std::string& path, float rasterScale) {
    for (size_t i = textures.size(); i-- > 0;) {
        if (!textures[i].image && textures[i].path == path) {
            textures[i].rasterScale = std::max(textures[i].rasterScale, rasterScale);
            return static_cast<int>(i);
        }
    }
    textures.push_back({path, nullptr, rasterScale});
    return static_cast<int>(textures.size() - 1);
}

// Images match by pointer, not by their pixels; null is not expected here, as it would match an
// entry that has only a path.
int DrawList::imageIndex(const std::shared_ptr<const Image>& image, float rasterScale) {
    for (size_t i = 0; i < textures.size(); ++i)
        if (textures[i].image == image) return static_cast<int>(i);
    textures.push_back({"", image, rasterScale});
    return static_cast<int>(textures.size() - 1);
}

static uint8_t to8(float c) {
    return colorByte(c);
}

void DrawList::quad(int texture, const Vec2 c[4], const Rect& uv, Color color) {
    // Besides a change of kind or texture, the end of the camera's items forces a new item: those
    // up to worldItemCount are clipped to the viewport, and extending the last of them would clip
    // the new triangles too.
    if (items.empty() || items.size() == worldItemCount || items.back().kind != DrawItem::Kind::Triangles ||
        items.back().texture != texture) {
        items.push_back({DrawItem::Kind::Triangles, texture, static_cast<uint32_t>(vertices.size()), 0});
    }
    uint8_t r = to8(color.r), g = to8(color.g), b = to8(color.b), a = to8(color.a);
    DrawVertex tl{c[0].x, c[0].y, uv.x, uv.y, r, g, b, a};
    DrawVertex tr{c[1].x, c[1].y, uv.x + uv.w, uv.y, r, g, b, a};
    DrawVertex br{c[2].x, c[2].y, uv.x + uv.w, uv.y + uv.h, r, g, b, a};
    DrawVertex bl{c[3].x, c[3].y, uv.x, uv.y + uv.h, r, g, b, a};
    // Two triangles share the diagonal from top left to bottom right; there is no index list, so
    // those two corners are stored twice.
    vertices.insert(vertices.end(), {tl, tr, br, tl, br, bl});
    items.back().count += 6;
}

void DrawList::triangle(int texture, const DrawVertex v[3]) {
    if (items.empty() || items.size() == worldItemCount || items.back().kind != DrawItem::Kind::Triangles ||
        items.back().texture != texture) {
        items.push_back({DrawItem::Kind::Triangles, texture, static_cast<uint32_t>(vertices.size()), 0});
    }
    vertices.insert(vertices.end(), {v[0], v[1], v[2]});
    items.back().count += 3;
}

// The pointer holds only until `vertices` next grows, so the caller must fill the room before
// adding anything else to the list.
DrawVertex* DrawList::triangles(int texture, size_t vertexCount) {
    if (items.empty() || items.size() == worldItemCount || items.back().kind != DrawItem::Kind::Triangles ||
        items.back().texture != texture) {
        items.push_back({DrawItem::Kind::Triangles, texture, static_cast<uint32_t>(vertices.size()), 0});
    }
    size_t first = vertices.size();
    vertices.resize(first + vertexCount);
    items.back().count += static_cast<uint32_t>(vertexCount);
    return vertices.data() + first;
}

// Each text has an item of its own, which also ends the current run of triangles: later ones start
// a new item and are drawn over the text.
void DrawList::text(const DrawText& t) {
    texts.push_back(t);
    items.push_back({DrawItem::Kind::Text, -1, static_cast<uint32_t>(texts.size() - 1), 1});
}

namespace {
bool sameColor(const Color& a, const Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
}  // namespace

bool ShownFrame::sameAs(const DrawList& b) const {
    std::vector<Rect> areas;
    if (!changedAreas(b, areas) || !areas.empty()) return false;
    // changedAreas() leaves raster scales out, yet they change how sharp a picture looks. Its
    // success has already shown that both lists have the same number of textures.
    for (size_t i = 0; i < b.textures.size(); ++i)
        if (list_.textures[i].rasterScale != b.textures[i].rasterScale) return false;
    return true;
}

namespace {
float areaOf(const Rect& r) {
    return r.w * r.h;
}
Rect unite(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// Boxes gathered into a few areas: a box joins the area whose growth is least, and a new area
// starts when every growth would exceed the box's own area by more than `slack` pixels (two sprites
// moving at opposite corners stay two small areas); past `most` areas the closest two join.
void gather(std::vector<Rect>& areas, const Rect& box) {
    constexpr float slack = 32 * 32;
    constexpr size_t most = 8;
    size_t best = areas.size();
    float bestGrowth = 0;
    for (size_t i = 0; i < areas.size(); ++i) {
        // Growth is the number of extra pixels redrawn if the box joins this area; it is 0 when
        // the box already lies inside.
        float growth = areaOf(unite(areas[i], box)) - areaOf(areas[i]);
        if (best == areas.size() || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    // Two 20x20 boxes at (0, 0) and (1000, 700) would unite into 1020x720, a growth of 734000
    // pixels against a limit of 400 + 1024, so they stay apart.
    if (best < areas.size() && bestGrowth <= areaOf(box) + slack) {
        areas[best] = unite(areas[best], box);
        return;
    }
    areas.push_back(box);
    if (areas.size() <= most) return;
    size_t ja = 0, jb = 1;
    float least = 0;
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            // The pixels that joining this pair would add; overlapping areas can give a negative
            // number and so tend to join first.
            float growth = areaOf(unite(areas[i], areas[j])) - areaOf(areas[i]) - areaOf(areas[j]);
            if ((i == 0 && j == 1) || growth < least) {
                ja = i;
                jb = j;
                least = growth;
            }
        }
    areas[ja] = unite(areas[ja], areas[jb]);
    // jb is greater than ja, so erasing it leaves the united area where it is. One join is enough,
    // since each call adds at most one area.
    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(jb));
}
}  // namespace

bool ShownFrame::changedAreas(const DrawList& b, std::vector<Rect>& areas) const {
    areas.clear();
    const DrawList& a = list_;
    // Any of these differences touches the whole window or breaks the pairing of entries by index
    // on which the loops below rely.
    if (!valid_ || a.width != b.width || a.height != b.height || !sameColor(a.clearColor, b.clearColor) ||
        !sameRect(a.viewport, b.viewport) || a.worldItemCount != b.worldItemCount ||
        a.textures.size() != b.textures.size() || a.texts.size() != b.texts.size() ||
        a.items.size() != b.items.size())
        return false;
    for (size_t i = 0; i < a.textures.size(); ++i) {
        const DrawTexture &x = a.textures[i], &y = b.textures[i];
        // A run-time picture can change while its pointer stays the same, so its version is
        // compared with the one noted when the frame was shown.
        if (x.path != y.path || x.image != y.image || (y.image && y.image->version != imageVersions_[i]))
            return false;
    }
    for (size_t i = 0; i < a.texts.size(); ++i) {
        const DrawText &x = a.texts[i], &y = b.texts[i];
        if (x.text != y.text || x.font != y.font || x.size != y.size || !sameColor(x.color, y.color) ||
            !sameRect(x.rect, y.rect) || x.align != y.align)
            return false;
    }
    // An item may have gained or lost triangles at its end (a stroke growing as a finger draws):
    // those are drawn again where they are or were, the rest triangle by triangle.
    bool sameLayout = a.vertices.size() == b.vertices.size();
    for (size_t i = 0; i < a.items.size(); ++i) {
        const DrawItem &x = a.items[i], &y = b.items[i];
        if (x.kind != y.kind || x.texture != y.texture) return false;
        if (x.first == y.first && x.count == y.count) continue;
        if (x.kind != DrawItem::Kind::Triangles) return false;
        // When one item grows, `first` moves for all items after it. The vertex arrays then no
        // longer line up as a whole, and the comparison has to go item by item.
        sameLayout = false;
    }
    // Vertices are plain floats and bytes without padding.
    if (sameLayout && (a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(),
                                                         a.vertices.size() * sizeof(DrawVertex)) == 0))
        return true;
    // The box of one triangle before and/or after (either may be null); false if not finite.
    auto add = [&](const DrawVertex* before, const DrawVertex* after) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const DrawVertex* v : {before, after})
            for (int k = 0; v && k < 3; ++k) {
                x0 = std::min(x0, v[k].x);
                y0 = std::min(y0, v[k].y);
                x1 = std::max(x1, v[k].x);
                y1 = std::max(y1, v[k].y);
            }
        if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1))
            return false;
        // Off the window: nothing there to draw again.
        if (x1 < 0 || y1 < 0 || x0 > static_cast<float>(b.width) || y0 > static_cast<float>(b.height))
            return true;
        // A sliver gets at least one pixel each way: an upright one of 0x50 becomes 1x50, so its
        // area is not zero.
        gather(areas, {x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)});
        return true;
    };
    for (size_t i = 0; i < a.items.size(); ++i) {
        const DrawItem &x = a.items[i], &y = b.items[i];
        if (x.kind != DrawItem::Kind::Triangles) continue;
        // Counts are cut to the vertices that exist: with first 90, count 30 and 100 vertices, 10
        // remain and three whole triangles are compared.
        const size_t xn = std::min<size_t>(x.count,
                                           a.vertices.size() - std::min<size_t>(x.first, a.vertices.size())),
                     yn = std::min<size_t>(y.count,
                                           b.vertices.size() - std::min<size_t>(y.first, b.vertices.size()));
        const DrawVertex* p = a.vertices.data() + std::min<size_t>(x.first, a.vertices.size());
        const DrawVertex* q = b.vertices.data() + std::min<size_t>(y.first, b.vertices.size());
        size_t k = 0;
        // Triangles are paired by their place within the item, so an item that only shifted in the
        // array still matches. If one grows from 300 to 306 vertices, 100 pairs are compared here
        // and the two new triangles are added below.
        for (; k + 3 <= xn && k + 3 <= yn; k += 3)
            if (std::memcmp(p + k, q + k, 3 * sizeof(DrawVertex)) != 0 && !add(p + k, q + k)) return false;
        // Triangles that are gone still need their old place drawn again.
        for (size_t j = k; j + 3 <= xn; j += 3)
            if (!add(p + j, nullptr)) return false;
        for (size_t j = k; j + 3 <= yn; j += 3)
            if (!add(nullptr, q + j)) return false;
    }
    return true;
}

void ShownFrame::remember(const DrawList& shown) {
    // The copy shares ownership of the pictures, so a remembered image cannot be freed and its
    // address taken by a new one that would then pass as the same.
    list_ = shown;
    imageVersions_.clear();
    // The copied list points at the live images, so their versions have to be noted apart.
    // Textures without an image get a 0 to keep the indices in step.
    for (const DrawTexture& t : shown.textures) imageVersions_.push_back(t.image ? t.image->version : 0);
    valid_ = true;
}

}  // namespace zen

#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zen {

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
    if (items.empty() || items.size() == worldItemCount || items.back().kind != DrawItem::Kind::Triangles ||
        items.back().texture != texture) {
        items.push_back({DrawItem::Kind::Triangles, texture, static_cast<uint32_t>(vertices.size()), 0});
    }
    uint8_t r = to8(color.r), g = to8(color.g), b = to8(color.b), a = to8(color.a);
    DrawVertex tl{c[0].x, c[0].y, uv.x, uv.y, r, g, b, a};
    DrawVertex tr{c[1].x, c[1].y, uv.x + uv.w, uv.y, r, g, b, a};
    DrawVertex br{c[2].x, c[2].y, uv.x + uv.w, uv.y + uv.h, r, g, b, a};
    DrawVertex bl{c[3].x, c[3].y, uv.x, uv.y + uv.h, r, g, b, a};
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
    Rect area;
    return changedArea(b, area) && area.w <= 0;
}

bool ShownFrame::changedArea(const DrawList& b, Rect& area) const {
    area = {};
    const DrawList& a = list_;
    if (!valid_ || a.width != b.width || a.height != b.height || !sameColor(a.clearColor, b.clearColor) ||
        !sameRect(a.viewport, b.viewport) || a.worldItemCount != b.worldItemCount ||
        a.textures.size() != b.textures.size() || a.vertices.size() != b.vertices.size() ||
        a.texts.size() != b.texts.size() || a.items.size() != b.items.size())
        return false;
    for (size_t i = 0; i < a.textures.size(); ++i) {
        const DrawTexture &x = a.textures[i], &y = b.textures[i];
        if (x.path != y.path || x.image != y.image || x.rasterScale != y.rasterScale ||
            (y.image && y.image->version != imageVersions_[i]))
            return false;
    }
    for (size_t i = 0; i < a.texts.size(); ++i) {
        const DrawText &x = a.texts[i], &y = b.texts[i];
        if (x.text != y.text || x.font != y.font || x.size != y.size || !sameColor(x.color, y.color) ||
            !sameRect(x.rect, y.rect) || x.align != y.align)
            return false;
    }
    for (size_t i = 0; i < a.items.size(); ++i) {
        const DrawItem &x = a.items[i], &y = b.items[i];
        if (x.kind != y.kind || x.texture != y.texture || x.first != y.first || x.count != y.count)
            return false;
    }
    // Vertices are plain floats and bytes without padding.
    if (a.vertices.empty() ||
        std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(DrawVertex)) == 0)
        return true;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto cover = [&](const DrawVertex* v) {
        for (int k = 0; k < 3; ++k) {
            x0 = std::min(x0, v[k].x);
            y0 = std::min(y0, v[k].y);
            x1 = std::max(x1, v[k].x);
            y1 = std::max(y1, v[k].y);
        }
    };
    for (const DrawItem& item : a.items) {
        if (item.kind != DrawItem::Kind::Triangles) continue;
        for (size_t i = item.first; i + 3 <= size_t(item.first) + item.count && i + 3 <= a.vertices.size();
             i += 3)
            if (std::memcmp(&a.vertices[i], &b.vertices[i], 3 * sizeof(DrawVertex)) != 0) {
                cover(&a.vertices[i]);
                cover(&b.vertices[i]);
            }
    }
    // Vertices no item draws changed: nothing on screen did.
    if (x1 >= x0 && std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1))
        area = {x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)};
    else if (x1 >= x0)
        return false;
    return true;
}

void ShownFrame::remember(const DrawList& shown) {
    list_ = shown;
    imageVersions_.clear();
    for (const DrawTexture& t : shown.textures) imageVersions_.push_back(t.image ? t.image->version : 0);
    valid_ = true;
}

}  // namespace zen

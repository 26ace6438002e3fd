#include "engine/render/DrawList.h"

#include <algorithm>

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

}  // namespace zen

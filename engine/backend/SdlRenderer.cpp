#include "engine/backend/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/render/RenderSystem.h"
#include "engine/ui/ScenePictures.h"

namespace zen {

namespace {
uint8_t to8(float c) {
    return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

static_assert(sizeof(SDL_Color) == 4, "vertex colours are read in place");
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string contentRoot)
    : renderer_(renderer), textures_(renderer, contentRoot), texts_(renderer, contentRoot) {}

void SdlRenderer::draw(const DrawList& list) {
    ++frames_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    textures_.beginFrame(list.width, list.height);
    texts_.beginFrame();
    // A scene asked for in the last frame is listed now, so the listing (a held build of the
    // scene) never lands in the frame of a scene change.
    if (preparing_ >= 0) textures_.warm(scenePictures(std::exchange(preparing_, -1)));
    preparing_ = RenderSystem::get().takePreparedScene();

    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, to8(list.clearColor.r), to8(list.clearColor.g), to8(list.clearColor.b),
                           255);
    SDL_RenderClear(renderer_);

    float sx = 1, sy = 1;
    if (list.width > 0 && list.height > 0 && (list.width != outW || list.height != outH)) {
        sx = static_cast<float>(outW) / static_cast<float>(list.width);
        sy = static_cast<float>(outH) / static_cast<float>(list.height);
        SDL_RenderSetScale(renderer_, sx, sy);
    }
    // Only the world pass is the camera's: UI and overlays cover the whole window, bars included.
    bool clipWorld = list.viewport.w > 0 && list.viewport.h > 0 && list.worldItemCount > 0;
    if (clipWorld) {
        // The clip rectangle is in logical (pre-scale) coordinates.
        SDL_Rect clip{static_cast<int>(std::floor(list.viewport.x)),
                      static_cast<int>(std::floor(list.viewport.y)),
                      static_cast<int>(std::ceil(list.viewport.x + list.viewport.w)) -
                          static_cast<int>(std::floor(list.viewport.x)),
                      static_cast<int>(std::ceil(list.viewport.y + list.viewport.h)) -
                          static_cast<int>(std::floor(list.viewport.y))};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    for (size_t i = 0; i < list.items.size(); ++i) {
        if (clipWorld && i == list.worldItemCount) SDL_RenderSetClipRect(renderer_, nullptr);
        const DrawItem& item = list.items[i];
        if (item.kind == DrawItem::Kind::Triangles) {
            drawTriangles(list, item);
        } else if (item.first < list.texts.size()) {
            drawText(list.texts[item.first]);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    textures_.warmSome(kWarmSecondsPerFrame);
    textures_.endFrame();
    texts_.endFrame();
}

void SdlRenderer::drawTriangles(const DrawList& list, const DrawItem& item) {
    // Bad items from a producer are skipped rather than read out of bounds.
    size_t first = item.first, count = item.count - item.count % 3;
    if (count == 0 || first >= list.vertices.size() || count > list.vertices.size() - first) return;
    SDL_Texture* tex = nullptr;
    if (item.texture >= 0) {
        if (static_cast<size_t>(item.texture) >= list.textures.size()) return;
        tex = textures_.get(list.textures[static_cast<size_t>(item.texture)]);
    }
    const DrawVertex* v = list.vertices.data() + first;
    constexpr int stride = sizeof(DrawVertex);
    SDL_RenderGeometryRaw(renderer_, tex, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r), stride,
                          tex ? &v->u : nullptr, stride, static_cast<int>(count), nullptr, 0, 0);
}

void SdlRenderer::drawText(const DrawText& t) {
    int wrap = t.rect.w > 0 ? static_cast<int>(std::ceil(t.rect.w)) : 0;
    const TextCache::Rendered& r = texts_.get(t, wrap);
    if (!r.texture || t.color.a <= 0) return;
    int align = std::clamp(t.align, 0, 8);
    float col = static_cast<float>(align % 3), row = static_cast<float>(align / 3);
    SDL_FRect dst{t.rect.x + (t.rect.w - static_cast<float>(r.width)) * col * 0.5f,
                  t.rect.y + (t.rect.h - static_cast<float>(r.height)) * row * 0.5f,
                  static_cast<float>(r.width), static_cast<float>(r.height)};
    // Whole pixels keep glyphs crisp.
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
    SDL_SetTextureColorMod(r.texture, to8(t.color.r), to8(t.color.g), to8(t.color.b));
    SDL_SetTextureAlphaMod(r.texture, to8(t.color.a));
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

}  // namespace zen

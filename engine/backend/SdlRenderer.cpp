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

    if (window_) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (s != target_ && !(s && setSoftwareTarget(s))) target_ = nullptr;
    }
    if (target_ && list.width == outW && list.height == outH && list.width == target_->w &&
        list.height == target_->h) {
        drawDirect(list);
        textures_.warmSome(kWarmSecondsPerFrame);
        textures_.endFrame();
        texts_.endFrame();
        return;
    }

    shown_.forget();  // what the target holds is no longer a frame drawn directly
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

void SdlRenderer::setSoftwareWindow(SDL_Window* window) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE)) return;
    window_ = window;
    // The pictures' layout is settled now, before any is made.
    if (SDL_Surface* s = SDL_GetWindowSurface(window)) setSoftwareTarget(s);
}

bool SdlRenderer::setSoftwareTarget(SDL_Surface* surface) {
    shown_.forget();
    if (!surface) {
        target_ = nullptr;
        return true;
    }
    // Pictures take the target's layout; a target without alpha keeps its pad byte where alpha is.
    Uint32 f = surface->format->format;
    if (f == SDL_PIXELFORMAT_RGB888) f = SDL_PIXELFORMAT_ARGB8888;
    if (f == SDL_PIXELFORMAT_BGR888) f = SDL_PIXELFORMAT_ABGR8888;
    if (surface->format->BytesPerPixel != 4 ||
        (f != SDL_PIXELFORMAT_ABGR8888 && f != SDL_PIXELFORMAT_ARGB8888) || SDL_MUSTLOCK(surface) ||
        !textures_.setPixelAccess(f))
        return false;
    target_ = surface;
    if (!raster_) raster_ = std::make_unique<SoftwareRaster>();
    return true;
}

void SdlRenderer::drawDirect(const DrawList& list) {
    SDL_RenderFlush(renderer_);
    RasterTarget t;
    t.pixels = static_cast<uint32_t*>(target_->pixels);
    t.width = target_->w;
    t.height = target_->h;
    t.pitch = target_->pitch / 4;
    if (textures_.pixelFormat() == SDL_PIXELFORMAT_ARGB8888) {
        t.red = 2;
        t.blue = 0;
    }
    uint32_t clear = 0xFF000000u | uint32_t(to8(list.clearColor.r)) << (8 * t.red) |
                     uint32_t(to8(list.clearColor.g)) << (8 * t.green) |
                     uint32_t(to8(list.clearColor.b)) << (8 * t.blue);
    pictures_.assign(list.textures.size(), RasterPicture{});
    textureOf_.assign(list.textures.size(), nullptr);
    locked_.clear();
    for (size_t i = 0; i < list.textures.size(); ++i) {
        SDL_Texture* tex = textures_.get(list.textures[i]);
        textureOf_[i] = tex;
        void* pixels = nullptr;
        int pitch = 0, w = 0, h = 0;
        if (!tex || SDL_QueryTexture(tex, nullptr, nullptr, &w, &h) != 0) continue;
        // A texture two entries share (the placeholder) is locked once.
        auto held =
            std::find_if(locked_.begin(), locked_.end(), [&](const auto& l) { return l.first == tex; });
        if (held != locked_.end()) {
            pictures_[i] = held->second;
            continue;
        }
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) continue;
        pictures_[i] = {static_cast<const uint32_t*>(pixels), w, h, pitch / 4, TextureCache::contentId(tex)};
        locked_.emplace_back(tex, pictures_[i]);
    }

    RasterClip world{0, 0, t.width, t.height};
    bool clipWorld = list.viewport.w > 0 && list.viewport.h > 0 && list.worldItemCount > 0;
    SDL_Rect clip{0, 0, t.width, t.height};
    if (clipWorld) {
        clip = {static_cast<int>(std::floor(list.viewport.x)), static_cast<int>(std::floor(list.viewport.y)),
                static_cast<int>(std::ceil(list.viewport.x + list.viewport.w)) -
                    static_cast<int>(std::floor(list.viewport.x)),
                static_cast<int>(std::ceil(list.viewport.y + list.viewport.h)) -
                    static_cast<int>(std::floor(list.viewport.y))};
        world = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    }
    // The target still holds the last frame: when only some triangles moved, only where they were
    // and are now is drawn again (an idle scene with a little motion costs that little).
    RasterClip limit{0, 0, t.width, t.height};
    Rect area;
    bool partial = shownTarget_ == target_ && textureOf_ == shownTextures_ && shown_.changedArea(list, area);
    shown_.remember(list);
    shownTarget_ = target_;
    shownTextures_ = textureOf_;
    if (partial && area.w <= 0) {
        for (auto& [tex, picture] : locked_) SDL_UnlockTexture(tex);
        locked_.clear();
        return;
    }
    if (partial) {
        // A pixel past each edge: a filtered edge reaches into its neighbour.
        limit = {std::max(0, static_cast<int>(std::floor(area.x)) - 2),
                 std::max(0, static_cast<int>(std::floor(area.y)) - 2),
                 std::min(t.width, static_cast<int>(std::ceil(area.x + area.w)) + 2),
                 std::min(t.height, static_cast<int>(std::ceil(area.y + area.h)) + 2)};
    }
    ++(partial ? partialFrames_ : fullFrames_);
    raster_->setLimit(limit);
    raster_->clear(t, clear);
    SDL_Rect limitRect{limit.x0, limit.y0, limit.x1 - limit.x0, limit.y1 - limit.y0}, textClip = limitRect;
    if (clipWorld) SDL_IntersectRect(&clip, &limitRect, &clip);

    // Runs of triangles are drawn directly; text between them through SDL, in order.
    size_t run = 0;
    for (size_t i = 0; i <= list.items.size(); ++i) {
        if (i < list.items.size() && list.items[i].kind == DrawItem::Kind::Triangles) continue;
        raster_->draw(t, list, run, i, pictures_, world);
        run = i + 1;
        if (i == list.items.size() || list.items[i].first >= list.texts.size()) continue;
        SDL_RenderSetClipRect(renderer_, clipWorld && i < list.worldItemCount ? &clip : &textClip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        drawText(list.texts[list.items[i].first]);
        SDL_RenderFlush(renderer_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    for (auto& [tex, picture] : locked_) SDL_UnlockTexture(tex);
    locked_.clear();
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

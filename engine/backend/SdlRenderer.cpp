#include "engine/backend/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/ScenePictures.h"

namespace zen {

namespace {
uint8_t to8(float c) {
    return static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

static_assert(sizeof(SDL_Color) == 4, "vertex colours are read in place");

// The whole pixels a viewport touches.
SDL_Rect viewportPixels(const Rect& v) {
    int x0 = static_cast<int>(std::floor(v.x)), y0 = static_cast<int>(std::floor(v.y));
    return {x0, y0, static_cast<int>(std::ceil(v.x + v.w)) - x0, static_cast<int>(std::ceil(v.y + v.h)) - y0};
}

// Never negative: SDL takes a clip rectangle of negative size for no clipping at all.
SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Whether an item's triangles may reach a pixel of `r` (their box, a pixel wider).
bool touches(const DrawList& list, const DrawItem& item, const SDL_Rect& r) {
    size_t first = item.first, end = std::min(list.vertices.size(), first + item.count);
    if (first >= end) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = first; i < end; ++i) {
        const DrawVertex& v = list.vertices[i];
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    if (!(x0 <= x1 && y0 <= y1)) return true;  // NaN: let the clip decide
    return x1 >= static_cast<float>(r.x) - 1 && x0 <= static_cast<float>(r.x + r.w) + 1 &&
           y1 >= static_cast<float>(r.y) - 1 && y0 <= static_cast<float>(r.y + r.h) + 1;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string contentRoot)
    : renderer_(renderer), textures_(renderer, contentRoot), texts_(renderer, contentRoot) {}

SdlRenderer::~SdlRenderer() {
    if (frame_) SDL_DestroyTexture(frame_);
}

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
    directShown_ = false;
    if (target_ && list.width == outW && list.height == outH && list.width == target_->w &&
        list.height == target_->h) {
        drawDirect(list);
        directShown_ = true;
        textures_.warmSome(kWarmSecondsPerFrame);
        textures_.endFrame();
        texts_.endFrame();
        return;
    }

    const bool sized = list.width == outW && list.height == outH;
    const bool inBack = backCopy_ && retain_ && sized;
    if (inBack && (backW_ != outW || backH_ != outH)) {
        shown_.forget();  // a resized window's buffers hold nothing drawn here
        backW_ = outW;
        backH_ = outH;
    }
    const bool keep = inBack || (sized && keepFrame(outW, outH));
    if (!keep) shown_.forget();  // what the target holds is no longer a frame drawn here
    resolveTextures(list);
    const bool partial =
        keep && takePartial(list, inBack ? static_cast<void*>(&backCopy_) : frame_, outW, outH);
    if (!partial) areas_.assign(1, SDL_Rect{0, 0, outW, outH});
    backShown_ = inBack;
    if (keep && !inBack) SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderSetScale(renderer_, 1, 1);
    float sx = 1, sy = 1;
    if (list.width > 0 && list.height > 0 && (list.width != outW || list.height != outH)) {
        sx = static_cast<float>(outW) / static_cast<float>(list.width);
        sy = static_cast<float>(outH) / static_cast<float>(list.height);
    }
    // Only the world pass is the camera's: UI and overlays cover the whole window, bars included.
    const bool clipWorld = list.viewport.w > 0 && list.viewport.h > 0 && list.worldItemCount > 0;
    for (const SDL_Rect& limit : areas_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, to8(list.clearColor.r), to8(list.clearColor.g),
                               to8(list.clearColor.b), 255);
        if (partial)
            SDL_RenderFillRect(renderer_, &limit);  // a clear would ignore the clip rectangle
        else
            SDL_RenderClear(renderer_);
        if (sx != 1 || sy != 1) SDL_RenderSetScale(renderer_, sx, sy);
        SDL_Rect clip = viewportPixels(list.viewport);  // in logical (pre-scale) coordinates
        if (partial) clip = intersect(clip, limit);
        if (clipWorld || partial) SDL_RenderSetClipRect(renderer_, clipWorld ? &clip : &limit);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (size_t i = 0; i < list.items.size(); ++i) {
            if (clipWorld && i == list.worldItemCount)
                SDL_RenderSetClipRect(renderer_, partial ? &limit : nullptr);
            const DrawItem& item = list.items[i];
            if (item.kind == DrawItem::Kind::Triangles) {
                if (!partial || touches(list, item, limit)) drawTriangles(list, item);
            } else if (item.first < list.texts.size()) {
                drawText(list.texts[item.first]);
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderSetScale(renderer_, 1, 1);
    }
    if (keep && !inBack) {
        // The target gets the whole kept frame: a back buffer's pixels do not outlive a present.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    countFrame(partial);
    textures_.warmSome(kWarmSecondsPerFrame);
    textures_.endFrame();
    texts_.endFrame();
}

void SdlRenderer::present() {
    if (backShown_) {
        // The back buffer keeps the frame: show only what was drawn again, and never swap.
        SDL_RenderFlush(renderer_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        for (const SDL_Rect& a : areas_) backCopy_.show(a, h);
        return;
    }
    if (!directShown_ || !window_) return SDL_RenderPresent(renderer_);
    // The window's surface holds the whole frame; the window needs only what changed.
    if (!areas_.empty())
        SDL_UpdateWindowSurfaceRects(window_, areas_.data(), static_cast<int>(areas_.size()));
}

bool SdlRenderer::keepFrameInBackBuffer(SDL_Window* window) {
    backCopy_ = cpuGlDriver(renderer_).empty() ? SubBufferCopy{} : glSubBufferCopy(window, renderer_);
    shown_.forget();
    backW_ = backH_ = 0;
    if (backCopy_ && frame_) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    return keepsBackBuffer();
}

void SdlRenderer::setRetainedFrame(bool on) {
    retain_ = on;
    if (!on && frame_) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        shown_.forget();
    }
}

bool SdlRenderer::keepFrame(int width, int height) {
    if (!retain_ || width <= 0 || height <= 0) return false;
    if (frame_ && frameW_ == width && frameH_ == height) return true;
    // SDL's own software drawing would pay a copy of the frame and gain nothing: its target keeps
    // what was drawn, and direct drawing has its own partial frames.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED) ||
        !SDL_RenderTargetSupported(renderer_)) {
        retain_ = false;
        return false;
    }
    if (frame_) SDL_DestroyTexture(frame_);
    shown_.forget();
    Uint32 format = info.num_texture_formats > 0 ? info.texture_formats[0] : Uint32{SDL_PIXELFORMAT_ARGB8888};
    frame_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!frame_) {
        Log::warning(std::string("every frame is drawn whole: no texture to keep it in (") + SDL_GetError() +
                     ")");
        retain_ = false;
        return false;
    }
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
    frameW_ = width;
    frameH_ = height;
    return true;
}

void SdlRenderer::countFrame(bool partial) {
    ++(!partial ? fullFrames_ : areas_.empty() ? unchangedFrames_ : partialFrames_);
    for (const SDL_Rect& a : areas_) redrawnPixels_ += uint64_t(a.w) * uint64_t(a.h);
}

void SdlRenderer::resolveTextures(const DrawList& list) {
    textureOf_.assign(list.textures.size(), nullptr);
    for (size_t i = 0; i < list.textures.size(); ++i) textureOf_[i] = textures_.get(list.textures[i]);
}

bool SdlRenderer::takePartial(const DrawList& list, void* target, int width, int height) {
    bool partial =
        shownTarget_ == target && textureOf_ == shownTextures_ && shown_.changedAreas(list, changed_);
    shown_.remember(list);
    shownTarget_ = target;
    shownTextures_ = textureOf_;
    if (!partial) return false;
    areas_.clear();
    for (const Rect& area : changed_) {
        // A pixel past each edge: a filtered edge reaches into its neighbour.
        int x0 = std::max(0, static_cast<int>(std::floor(area.x)) - 2),
            y0 = std::max(0, static_cast<int>(std::floor(area.y)) - 2),
            x1 = std::min(width, static_cast<int>(std::ceil(area.x + area.w)) + 2),
            y1 = std::min(height, static_cast<int>(std::ceil(area.y + area.h)) + 2);
        if (x1 > x0 && y1 > y0) areas_.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return true;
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
    resolveTextures(list);
    pictures_.assign(list.textures.size(), RasterPicture{});
    locked_.clear();
    for (size_t i = 0; i < list.textures.size(); ++i) {
        SDL_Texture* tex = textureOf_[i];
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
        clip = viewportPixels(list.viewport);
        world = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h};
    }
    // The target still holds the last frame: when only some triangles moved, only where they were
    // and are now is drawn again (an idle scene with a little motion costs that little).
    const bool partial = takePartial(list, target_, t.width, t.height);
    if (!partial) areas_.assign(1, SDL_Rect{0, 0, t.width, t.height});
    countFrame(partial);
    // A frame with nothing to draw again does not count: what the raster keeps for still
    // pictures outlasts a scene that stands still.
    if (!areas_.empty()) raster_->beginFrame();
    // All areas in one pass (cut so that none overlaps, or text would be blended twice).
    std::vector<RasterClip> limits;
    for (const SDL_Rect& a : areas_) limits.push_back({a.x, a.y, a.x + a.w, a.y + a.h});
    limits = SoftwareRaster::disjoint(limits);
    raster_->setLimits(limits);
    raster_->clear(t, clear);
    // Runs of triangles are drawn directly; text between them through SDL, in order.
    size_t run = 0;
    for (size_t i = 0; i <= list.items.size(); ++i) {
        if (i < list.items.size() && list.items[i].kind == DrawItem::Kind::Triangles) continue;
        raster_->draw(t, list, run, i, pictures_, world);
        run = i + 1;
        if (i == list.items.size() || list.items[i].first >= list.texts.size()) continue;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (const RasterClip& l : limits) {
            SDL_Rect textClip{l.x0, l.y0, l.x1 - l.x0, l.y1 - l.y0};
            SDL_Rect worldClip = clipWorld ? intersect(clip, textClip) : clip;
            SDL_RenderSetClipRect(renderer_, clipWorld && i < list.worldItemCount ? &worldClip : &textClip);
            drawText(list.texts[list.items[i].first]);
            SDL_RenderFlush(renderer_);
        }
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
        if (static_cast<size_t>(item.texture) >= textureOf_.size()) return;
        tex = textureOf_[static_cast<size_t>(item.texture)];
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

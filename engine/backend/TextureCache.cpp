#include "engine/backend/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/backend/CurlWebRequests.h"
#include "engine/core/Assets.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/PictureHeader.h"
#include "engine/core/SafePath.h"

namespace zen {

namespace {

bool endsWithSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".svg";
}

// Larger picture files are refused unread.
constexpr size_t kMaxPictureFileBytes = 64u << 20;

bool readFile(const std::string& path, std::string& out, std::string& why) {
    FileError error;
    auto text = readFileBounded(path, kMaxPictureFileBytes, error);
    if (!text) {
        why = error.kind == FileError::Kind::NotAFile ? "not a file" : error.message();
        return false;
    }
    out = std::move(*text);
    return true;
}

// SDL_image's SVG rasteriser reads its scanline buffer before writing it (fresh from
// SDL_realloc(NULL, n)), which leaves stray bands in pictures that vary with what the heap held.
// SDL's allocator is the C library's; handing out zeroed blocks for new allocations through
// realloc fixes the rasterisation without changing anything else.
void* reallocZeroingNew(void* p, size_t n) {
    return p ? std::realloc(p, n) : std::calloc(1, n ? n : 1);
}

void zeroNewReallocations() {
    static const bool done = [] {
        SDL_malloc_func m, om;
        SDL_calloc_func c, oc;
        SDL_realloc_func r, orr;
        SDL_free_func f, of;
        SDL_GetMemoryFunctions(&m, &c, &r, &f);
        SDL_GetOriginalMemoryFunctions(&om, &oc, &orr, &of);
        // Only over SDL's own allocator (the C library's), never over one an embedder installed.
        if (m == om && r == orr && f == of) SDL_SetMemoryFunctions(m, c, reallocZeroingNew, f);
        return true;
    }();
    (void)done;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string contentRoot)
    : renderer_(renderer), root_(std::move(contentRoot)) {
    zeroNewReallocations();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    // Some renderers report 0 (no limit); keep a sane cap so a huge scale cannot exhaust memory.
    maxTextureSize_ = std::min(maxTextureSize_ > 0 ? maxTextureSize_ : 8192, 8192);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
    }
    if (placeholder_) SDL_SetTextureBlendMode(placeholder_, SDL_BLENDMODE_BLEND);
}

TextureCache::~TextureCache() {
    clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void TextureCache::clear() {
    for (auto& [path, e] : files_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        for (auto& r : e.rasters) SDL_DestroyTexture(r.texture);
    }
    files_.clear();
    for (auto& [key, e] : images_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    images_.clear();
}

size_t TextureCache::textureCount() const {
    size_t n = 0;
    for (auto& [path, e] : files_) n += (e.texture ? 1 : 0) + e.rasters.size();
    for (auto& [key, e] : images_) n += e.texture ? 1 : 0;
    return n;
}

float TextureCache::quantiseScale(float scale) {
    if (!(scale > 0) || !std::isfinite(scale)) return 1;
    scale = std::clamp(scale, 1.0f / 16, 64.0f);
    // A little slack so 1.0000001 from float maths does not jump a whole step.
    float steps = std::ceil(std::log2(scale) * 4 - 1e-3f);
    return std::exp2(steps / 4);
}

void TextureCache::beginFrame(int w, int h) {
    ++frame_;
    if (w != width_ || h != height_) {
        if (width_ >= 0) resized_ = true;
        width_ = w;
        height_ = h;
    }
}

void TextureCache::endFrame() {
    // Run-time pictures that nobody holds any more.
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.image.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
    keepWithinBudget();
    if (!resized_) return;
    resized_ = false;
    // After a resize, keep per SVG only what this frame drew (or its latest raster if unused).
    for (auto& [path, e] : files_) {
        if (e.rasters.size() < 2) continue;
        uint64_t newest = 0;
        for (auto& r : e.rasters) newest = std::max(newest, r.lastUsed);
        auto stale = [&](const Raster& r) { return r.lastUsed < newest; };
        for (auto& r : e.rasters)
            if (stale(r)) SDL_DestroyTexture(r.texture);
        e.rasters.erase(std::remove_if(e.rasters.begin(), e.rasters.end(), stale), e.rasters.end());
    }
}

namespace {
size_t textureBytes(SDL_Texture* t) {
    int w = 0, h = 0;
    if (!t || SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}
}  // namespace

size_t TextureCache::fileBytes() const {
    size_t n = 0;
    for (auto& [path, e] : files_) {
        n += textureBytes(e.texture);
        for (auto& r : e.rasters) n += textureBytes(r.texture);
    }
    return n;
}

void TextureCache::keepWithinBudget() {
    if (budget_ == 0) return;
    size_t total = fileBytes();
    if (total <= budget_) return;
    std::vector<std::pair<uint64_t, std::string>> old;  // (last drawn, path), not drawn this frame
    for (auto& [path, e] : files_)
        if (!e.failed && e.lastUsed < frame_) old.emplace_back(e.lastUsed, path);
    std::sort(old.begin(), old.end());
    for (auto& [used, path] : old) {
        if (total <= budget_) break;
        auto it = files_.find(path);
        FileEntry& e = it->second;
        size_t bytes = textureBytes(e.texture);
        if (e.texture) SDL_DestroyTexture(e.texture);
        for (auto& r : e.rasters) {
            bytes += textureBytes(r.texture);
            SDL_DestroyTexture(r.texture);
        }
        total -= std::min(total, bytes);
        files_.erase(it);
    }
}

void TextureCache::trim(uint64_t frames) {
    uint64_t limit = frame_ > frames ? frame_ - frames : 0;
    for (auto it = files_.begin(); it != files_.end();) {
        FileEntry& e = it->second;
        // Failed entries stay, so a broken file is still reported only once.
        if (!e.failed && e.lastUsed < limit) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            for (auto& r : e.rasters) SDL_DestroyTexture(r.texture);
            it = files_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.lastUsed < limit) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* TextureCache::get(const DrawTexture& t) {
    SDL_Texture* tex = t.image ? imageTexture(t.image) : fileTexture(t);
    return tex ? tex : placeholder_;
}

void TextureCache::fail(FileEntry& e, const std::string& path, const std::string& why) {
    e.failed = true;
    e.svgData.clear();
    Log::error("texture: cannot load \"" + path + "\": " + why);
}

SDL_Texture* TextureCache::upload(SDL_Surface* s) {
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

void TextureCache::loadFile(FileEntry& e, const std::string& path) {
    std::string full = root_.empty() ? path : root_ + "/" + path;
    std::string data, why;
    if (path.empty()) return fail(e, path, "empty path");
    if (!isSafeRelativePath(path)) return fail(e, path, "not a path inside the content folder");
    if (!readFile(full, data, why)) {
        if (why == "no such file") why += " under " + (root_.empty() ? "." : root_);
        return fail(e, path, why);
    }
    if (endsWithSvg(path)) {
        // Its declared size is checked before the first rasterisation, which is at that size.
        PictureHeader declared;
        std::string sizeError;
        if (!probePictureHeader(data, declared, sizeError) && declared.format == PictureFormat::SVG &&
            sizeError == "SVG size out of range")
            return fail(e, path, sizeError);
        // Rasterise once at the SVG's own size to learn it; sized rasters come later on demand.
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s || s->w <= 0 || s->h <= 0) {
            if (s) SDL_FreeSurface(s);
            return fail(e, path, std::string("not a readable SVG: ") + IMG_GetError());
        }
        e.svg = true;
        e.svgWidth = s->w;
        e.svgHeight = s->h;
        e.svgData = std::move(data);
        SDL_FreeSurface(s);
        return;
    }
    // The header says how much the decoder will allocate; a small file may claim gigabytes.
    PictureHeader header;
    std::string headerError;
    if (probePictureHeader(data, header, headerError) && header.format != PictureFormat::SVG &&
        (header.width > maxTextureSize_ || header.height > maxTextureSize_))
        return fail(e, path,
                    std::string(pictureFormatName(header.format)) + " picture of " +
                        std::to_string(header.width) + "x" + std::to_string(header.height) +
                        " pixels is larger than " + std::to_string(maxTextureSize_) + " pixels");
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return fail(e, path, std::string("not a readable picture: ") + IMG_GetError());
    if (s->w > maxTextureSize_ || s->h > maxTextureSize_) {
        SDL_FreeSurface(s);
        return fail(e, path, "picture larger than " + std::to_string(maxTextureSize_) + " pixels");
    }
    e.texture = upload(s);
    SDL_FreeSurface(s);
    if (!e.texture) fail(e, path, std::string("cannot make a texture: ") + SDL_GetError());
}

SDL_Texture* TextureCache::fileTexture(const DrawTexture& t) {
    auto [it, inserted] = files_.try_emplace(t.path);
    FileEntry& e = it->second;
    if (inserted) loadFile(e, t.path);
    e.lastUsed = frame_;
    if (e.failed) return nullptr;
    if (!e.svg) return e.texture;
    return svgTexture(e, t.path, quantiseScale(t.rasterScale));
}

SDL_Texture* TextureCache::svgTexture(FileEntry& e, const std::string& path, float scale) {
    // Never beyond what the renderer can hold.
    float limit = static_cast<float>(maxTextureSize_) / static_cast<float>(std::max(e.svgWidth, e.svgHeight));
    while (scale > limit && scale > 1.0f / 16) scale /= std::exp2(0.25f);
    for (auto& r : e.rasters) {
        if (r.scale == scale) {
            r.lastUsed = frame_;
            return r.texture;
        }
    }
    int w = std::max(1, static_cast<int>(std::lround(e.svgWidth * scale)));
    int h = std::max(1, static_cast<int>(std::lround(e.svgHeight * scale)));
    SDL_RWops* rw = SDL_RWFromConstMem(e.svgData.data(), static_cast<int>(e.svgData.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    SDL_Texture* tex = s ? upload(s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (!tex) {
        // Fall back to any raster we have rather than flicker to the placeholder.
        if (!e.rasters.empty()) return e.rasters.back().texture;
        fail(e, path, std::string("cannot rasterise: ") + IMG_GetError());
        return nullptr;
    }
    e.rasters.push_back({scale, tex, frame_});
    return tex;
}

SDL_Texture* TextureCache::imageTexture(const std::shared_ptr<const Image>& image) {
    auto [it, inserted] = images_.try_emplace(image.get());
    ImageEntry& e = it->second;
    // Same address but a different (new) picture: start over.
    if (!inserted && e.image.lock() != image) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e = ImageEntry{};
        inserted = true;
    }
    e.lastUsed = frame_;
    if (inserted) {
        e.image = image;
        e.version = image->version + 1;  // force the first upload
    }
    if (e.version == image->version) return e.failed ? nullptr : e.texture;

    e.version = image->version;
    e.failed = false;
    const int w = image->width, h = image->height;
    if (w <= 0 || h <= 0 || w > maxTextureSize_ || h > maxTextureSize_ ||
        image->rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4) {
        e.failed = true;
        return nullptr;
    }
    if (!e.texture || e.width != w || e.height != h) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        e.width = w;
        e.height = h;
        if (!e.texture) {
            e.failed = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    if (SDL_UpdateTexture(e.texture, nullptr, image->rgba.data(), w * 4) != 0) {
        e.failed = true;
        return nullptr;
    }
    return e.texture;
}

}  // namespace zen

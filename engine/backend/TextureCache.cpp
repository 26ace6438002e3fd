#include "engine/backend/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

#include "engine/backend/CurlWebRequests.h"
#include "engine/backend/SvgRaster.h"
#include "engine/core/Assets.h"
#include "engine/core/FileRead.h"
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
        placeholder_ = upload(s);
        SDL_FreeSurface(s);
    }
}

bool TextureCache::setPixelAccess(Uint32 format) {
    if (format != SDL_PIXELFORMAT_ABGR8888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (format == pixelFormat_) return true;
    clear();
    pixelFormat_ = format;
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        placeholder_ = upload(s);
        SDL_FreeSurface(s);
    }
    return placeholder_ != nullptr;
}

TextureCache::~TextureCache() {
    waitForJobs();
    clear();
    if (placeholder_) SDL_DestroyTexture(placeholder_);
}

void TextureCache::clear() {
    // A device reset drops every texture: what the workers are making would be for the old one.
    for (Job& j : jobs_) {
        Decoded d = j.result.get();
        if (d.surface) SDL_FreeSurface(d.surface);
    }
    jobs_.clear();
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
        if (!e.failed && e.lastUsed < frame_ && e.keepUntil < frame_) old.emplace_back(e.lastUsed, path);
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

TextureCache::Prefetch::~Prefetch() {
    for (auto& w : workers_) w.wait();
    for (Job& j : jobs_)
        if (j.result.valid()) {
            Decoded d = j.result.get();
            if (d.surface) SDL_FreeSurface(d.surface);
        }
}

TextureCache::Prefetch TextureCache::prefetch(const std::string& root,
                                              const std::vector<DrawTexture>& pictures) {
    zeroNewReallocations();
    struct Task {
        std::string path;
        float scale;
        std::promise<Decoded> result;
    };
    auto tasks = std::make_shared<std::vector<Task>>();
    Prefetch p;
    for (const DrawTexture& t : pictures) {
        if (t.path.empty() || t.image) continue;
        if (std::any_of(tasks->begin(), tasks->end(), [&](const Task& k) { return k.path == t.path; }))
            continue;
        tasks->push_back({t.path, quantiseScale(t.rasterScale), {}});
    }
    for (Task& t : *tasks) p.jobs_.push_back({t.path, t.result.get_future()});
    auto next = std::make_shared<std::atomic<size_t>>(0);
    unsigned n = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 6u);
    for (unsigned i = 0; i < n && i < tasks->size(); ++i)
        p.workers_.push_back(std::async(std::launch::async, [tasks, next, root] {
            for (size_t k; (k = next->fetch_add(1)) < tasks->size();) {
                Task& t = (*tasks)[k];
                t.result.set_value(decodeFile(root, t.path, kPrefetchTextureSize, t.scale));
            }
        }));
    return p;
}

void TextureCache::adopt(Prefetch&& p) {
    // Rasters made for a larger texture limit than this renderer's are left to be made again.
    if (maxTextureSize_ < kPrefetchTextureSize) return;
    for (Prefetch::Job& j : p.jobs_) {
        if (jobFor(j.path) || files_.count(j.path)) continue;
        jobs_.push_back({j.path, std::move(j.result)});
    }
    // The workers stay with `p` (keep it until they are done); the results now belong to this cache.
}

void TextureCache::warm(const std::vector<DrawTexture>& pictures) {
    warmQueue_.clear();
    for (const DrawTexture& p : pictures)
        if (!p.path.empty() && !p.image) warmQueue_.push_back({p.path, quantiseScale(p.rasterScale)});
}

bool TextureCache::warmSome(double seconds) {
    const auto start = std::chrono::steady_clock::now();
    auto spent = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds;
    };
    // What the workers finished goes in first (uploads only).
    for (size_t i = 0; i < jobs_.size();) {
        if (jobs_[i].result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            finishJob(i);
        } else {
            ++i;
        }
    }
    while (!warmQueue_.empty() && jobs_.size() < kWarmWorkers && !spent()) {
        Warm w = std::move(warmQueue_.front());
        warmQueue_.pop_front();
        if (jobFor(w.path)) continue;
        auto found = files_.find(w.path);
        if (found == files_.end()) {
            jobs_.push_back({w.path, std::async(std::launch::async, &TextureCache::decodeFile, root_, w.path,
                                                maxTextureSize_, w.scale)});
            continue;
        }
        FileEntry& e = found->second;
        if (e.failed) continue;
        e.lastUsed = std::max(e.lastUsed, frame_);
        e.keepUntil = frame_ + kWarmFrames;
        if (!e.svg) continue;
        float scale = fitScale(w.scale, e.svgWidth, e.svgHeight, maxTextureSize_);
        if (rasterFor(e, scale)) continue;
        // Another size of a picture already here: only the rasterisation goes to a worker.
        auto data = std::make_shared<const std::string>(e.svgData);
        int svgW = e.svgWidth, svgH = e.svgHeight;
        jobs_.push_back({w.path, std::async(std::launch::async, [data, svgW, svgH, scale] {
                             Decoded d;
                             d.svg = true;
                             d.svgWidth = svgW;
                             d.svgHeight = svgH;
                             d.scale = scale;
                             d.surface = rasterise(*data, svgW, svgH, scale);
                             if (!d.surface) d.why = std::string("cannot rasterise: ") + IMG_GetError();
                             d.rasterOnly = true;
                             return d;
                         })});
    }
    return !warmQueue_.empty() || !jobs_.empty();
}

TextureCache::Job* TextureCache::jobFor(const std::string& path) {
    for (Job& j : jobs_)
        if (j.path == path) return &j;
    return nullptr;
}

void TextureCache::waitForJobs() {
    while (!jobs_.empty()) finishJob(jobs_.size() - 1);
}

void TextureCache::finishJob(size_t i) {
    Job job = std::move(jobs_[i]);
    jobs_.erase(jobs_.begin() + static_cast<std::ptrdiff_t>(i));
    Decoded d = job.result.get();
    auto [it, inserted] = files_.try_emplace(job.path);
    FileEntry& e = it->second;
    if (d.rasterOnly) {
        // The entry may have gone (budget, trim) or failed meanwhile: then the raster is not wanted.
        if (!inserted && !e.failed && e.svg && d.surface && !rasterAt(e, d.scale)) {
            if (SDL_Texture* tex = upload(d.surface)) e.rasters.push_back({d.scale, tex, frame_});
            e.keepUntil = frame_ + kWarmFrames;
        }
        if (inserted) files_.erase(it);
        if (d.surface) SDL_FreeSurface(d.surface);
        return;
    }
    if (inserted)
        install(e, job.path, std::move(d));
    else if (d.surface)
        SDL_FreeSurface(d.surface);
    e.lastUsed = std::max(e.lastUsed, frame_);
    e.keepUntil = frame_ + kWarmFrames;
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
    SDL_Texture* tex = nullptr;
    if (pixelFormat_ == SDL_PIXELFORMAT_UNKNOWN) {
        tex = SDL_CreateTextureFromSurface(renderer_, s);
    } else if (!SDL_ISPIXELFORMAT_INDEXED(s->format->format) && !SDL_HasColorKey(s) && !SDL_MUSTLOCK(s)) {
        // Converted straight into the texture's pixels: one pass, no picture-sized buffer between
        // (the home's background took 7 ms of the first frame the other way).
        tex = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING, s->w, s->h);
        void* pixels = nullptr;
        int pitch = 0;
        bool ok = tex && SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0;
        if (ok) {
            ok = SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, pixelFormat_, pixels,
                                   pitch) == 0;
            SDL_UnlockTexture(tex);
        }
        if (!ok && tex) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
    } else if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, pixelFormat_, 0)) {
        // Streaming textures of a software renderer can be read in place (pixels()).
        tex = SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING, c->w, c->h);
        if (tex && SDL_UpdateTexture(tex, nullptr, c->pixels, c->pitch) != 0) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
        }
        SDL_FreeSurface(c);
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        stamp(tex);
    }
    return tex;
}

namespace {
std::atomic<uintptr_t> lastContentId{0};
}

void TextureCache::stamp(SDL_Texture* texture) {
    SDL_SetTextureUserData(texture, reinterpret_cast<void*>(++lastContentId));
}

uint64_t TextureCache::contentId(SDL_Texture* texture) {
    return texture ? reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture)) : 0;
}

float TextureCache::fitScale(float scale, int svgWidth, int svgHeight, int maxTextureSize) {
    // Never beyond what the renderer can hold.
    float limit = static_cast<float>(maxTextureSize) / static_cast<float>(std::max({svgWidth, svgHeight, 1}));
    while (scale > limit && scale > 1.0f / 16) scale /= std::exp2(0.25f);
    return scale;
}

SDL_Surface* TextureCache::rasterise(const std::string& svg, int svgWidth, int svgHeight, float scale) {
    int w = std::max(1, static_cast<int>(std::lround(svgWidth * scale)));
    int h = std::max(1, static_cast<int>(std::lround(svgHeight * scale)));
    return rasteriseSvg(svg, w, h);
}

TextureCache::Decoded TextureCache::decodeFile(const std::string& root, const std::string& path,
                                               int maxTextureSize, float wantedScale) {
    Decoded d;
    std::string full = root.empty() ? path : root + "/" + path;
    std::string data;
    if (path.empty()) {
        d.why = "empty path";
        return d;
    }
    if (!isSafeRelativePath(path)) {
        d.why = "not a path inside the content folder";
        return d;
    }
    if (!readFile(full, data, d.why)) {
        if (d.why == "no such file") d.why += " under " + (root.empty() ? "." : root);
        return d;
    }
    if (endsWithSvg(path)) {
        // Its declared size is checked before the first rasterisation, which is at that size.
        PictureHeader declared;
        std::string sizeError;
        if (!probePictureHeader(data, declared, sizeError) && declared.format == PictureFormat::SVG &&
            sizeError == "SVG size out of range") {
            d.why = sizeError;
            return d;
        }
        // A declared size is the SVG's own: the one raster made is the wanted one (a background
        // three screens wide costs two thirds less at a 720-line window).
        if (declared.format == PictureFormat::SVG && declared.width > 0 && declared.height > 0) {
            const int w = static_cast<int>(declared.width), h = static_cast<int>(declared.height);
            const float scale = fitScale(wantedScale, w, h, maxTextureSize);
            if (scale != 1.0f) {
                if (SDL_Surface* s = rasterise(data, w, h, scale)) {
                    d.svg = true;
                    d.svgWidth = w;
                    d.svgHeight = h;
                    d.scale = scale;
                    d.surface = s;
                    d.svgData = std::move(data);
                    return d;
                }
            }
        }
        // Rasterised once at the SVG's own size to learn it and to know it reads; that raster is
        // the one wanted at scale 1, otherwise the wanted one is made from it.
        SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
        SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!s || s->w <= 0 || s->h <= 0) {
            if (s) SDL_FreeSurface(s);
            d.why = std::string("not a readable SVG: ") + IMG_GetError();
            return d;
        }
        d.svg = true;
        d.svgWidth = s->w;
        d.svgHeight = s->h;
        d.scale = fitScale(wantedScale, d.svgWidth, d.svgHeight, maxTextureSize);
        if (d.scale == 1.0f) {
            d.surface = s;
        } else {
            SDL_FreeSurface(s);
            d.surface = rasterise(data, d.svgWidth, d.svgHeight, d.scale);  // null: made again on demand
        }
        d.svgData = std::move(data);
        return d;
    }
    // The header says how much the decoder will allocate; a small file may claim gigabytes.
    PictureHeader header;
    std::string headerError;
    // A format the probe cannot size is not handed to the decoder (it would allocate unchecked).
    if (!probePictureHeader(data, header, headerError) || header.format == PictureFormat::SVG) {
        d.why = "not a readable picture: " + headerError;
        return d;
    }
    if (header.width > maxTextureSize || header.height > maxTextureSize) {
        d.why = std::string(pictureFormatName(header.format)) + " picture of " +
                std::to_string(header.width) + "x" + std::to_string(header.height) +
                " pixels is larger than " + std::to_string(maxTextureSize) + " pixels";
        return d;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) {
        d.why = std::string("not a readable picture: ") + IMG_GetError();
        return d;
    }
    if (s->w > maxTextureSize || s->h > maxTextureSize) {
        SDL_FreeSurface(s);
        d.why = "picture larger than " + std::to_string(maxTextureSize) + " pixels";
        return d;
    }
    d.surface = s;
    return d;
}

void TextureCache::install(FileEntry& e, const std::string& path, Decoded&& d) {
    if (!d.why.empty()) {
        if (d.surface) SDL_FreeSurface(d.surface);
        return fail(e, path, d.why);
    }
    if (d.svg) {
        e.svg = true;
        e.svgWidth = d.svgWidth;
        e.svgHeight = d.svgHeight;
        e.svgData = std::move(d.svgData);
        if (d.surface) {
            if (SDL_Texture* tex = upload(d.surface)) e.rasters.push_back({d.scale, tex, frame_});
            SDL_FreeSurface(d.surface);
        }
        return;
    }
    e.texture = upload(d.surface);
    SDL_FreeSurface(d.surface);
    if (!e.texture) fail(e, path, std::string("cannot make a texture: ") + SDL_GetError());
}

SDL_Texture* TextureCache::rasterAt(FileEntry& e, float scale) {
    for (auto& r : e.rasters)
        if (r.scale == scale) {
            r.lastUsed = frame_;
            return r.texture;
        }
    return nullptr;
}

SDL_Texture* TextureCache::rasterFor(FileEntry& e, float scale) {
    if (SDL_Texture* exact = rasterAt(e, scale)) return exact;
    // A raster up to two steps larger looks the same drawn a little smaller: a picture shrinking
    // in an animation, or drawn smaller than it was prepared at, is not rasterised again.
    Raster* larger = nullptr;
    for (auto& r : e.rasters)
        if (r.scale > scale && r.scale <= scale * kReuseLargerRaster && (!larger || r.scale < larger->scale))
            larger = &r;
    if (!larger) return nullptr;
    larger->lastUsed = frame_;
    return larger->texture;
}

SDL_Texture* TextureCache::fileTexture(const DrawTexture& t) {
    const float wanted = quantiseScale(t.rasterScale);
    // A worker busy with this picture: take its work rather than doing it twice.
    for (size_t i = 0; i < jobs_.size(); ++i)
        if (jobs_[i].path == t.path) {
            finishJob(i);
            break;
        }
    auto [it, inserted] = files_.try_emplace(t.path);
    FileEntry& e = it->second;
    if (inserted) {
        ++rasterisations_;
        install(e, t.path, decodeFile(root_, t.path, maxTextureSize_, wanted));
    }
    e.lastUsed = frame_;
    if (e.failed) return nullptr;
    if (!e.svg) return e.texture;
    return svgTexture(e, t.path, wanted);
}

SDL_Texture* TextureCache::svgTexture(FileEntry& e, const std::string& path, float scale) {
    scale = fitScale(scale, e.svgWidth, e.svgHeight, maxTextureSize_);
    if (SDL_Texture* have = rasterFor(e, scale)) return have;
    ++rasterisations_;
    SDL_Surface* s = rasterise(e.svgData, e.svgWidth, e.svgHeight, scale);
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
        e.texture = pixelFormat_ == SDL_PIXELFORMAT_UNKNOWN
                        ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h)
                        : SDL_CreateTexture(renderer_, pixelFormat_, SDL_TEXTUREACCESS_STREAMING, w, h);
        e.width = w;
        e.height = h;
        if (!e.texture) {
            e.failed = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    const void* pixels = image->rgba.data();
    std::vector<uint8_t> converted;
    if (pixelFormat_ != SDL_PIXELFORMAT_UNKNOWN && pixelFormat_ != SDL_PIXELFORMAT_RGBA32) {
        converted.resize(image->rgba.size());
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels, w * 4, pixelFormat_, converted.data(), w * 4);
        pixels = converted.data();
    }
    if (SDL_UpdateTexture(e.texture, nullptr, pixels, w * 4) != 0) {
        e.failed = true;
        return nullptr;
    }
    stamp(e.texture);
    return e.texture;
}

}  // namespace zen

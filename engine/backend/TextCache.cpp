/*
 * Turns text items into white textures and keeps them for reuse in later frames. get() looks an
 * item up by font, size, text, wrap width and column, and on a miss renders it with a font from
 * font(). Each lookup stamps the entry with the current frame, which beginFrame() advances and
 * endFrame() compares against to drop old entries. A texture reference from get() therefore holds
 * only until endFrame() removes its entry.
 */
#include "engine/backend/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace zen {

namespace {
constexpr size_t kMaxTextBytes = 64 * 1024;  // longer strings are cut, not rendered whole
}

TextCache::TextCache(SDL_Renderer* renderer, std::string contentRoot)
    : renderer_(renderer), root_(std::move(contentRoot)) {
    // TTF_Init counts its calls, so every cache can hold its own reference.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) Log::error(std::string("text: cannot start the font library: ") + TTF_GetError());
}

// Fonts must be closed before TTF_Quit, which runs only if this cache's own TTF_Init succeeded.
TextCache::~TextCache() {
    for (auto& [key, e] : texts_)
        if (e.r.texture) SDL_DestroyTexture(e.r.texture);
    // A missing font's entry aliases the default font: close each font once.
    std::unordered_set<TTF_Font*> open;
    for (auto& [key, f] : fonts_)
        if (f) open.insert(f);
    for (TTF_Font* f : open) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
}

// The result is stored per path and size even when null, while badFonts_ is per path, so a broken
// font is tried and logged once whatever sizes are asked for. The fallback recursion ends at the
// empty path.
TTF_Font* TextCache::font(const std::string& path, int size) {
    auto key = std::make_pair(path, size);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    if (!badFonts_.count(path)) {
        std::string full = path.empty() ? kDefaultFont : (root_.empty() ? path : root_ + "/" + path);
        f = TTF_OpenFont(full.c_str(), size);
        if (!f) {
            badFonts_.insert(path);
            Log::error("text: cannot open font \"" + (path.empty() ? std::string(kDefaultFont) : path) +
                       "\": " + TTF_GetError());
        }
    }
    // A missing game font falls back to the default one.
    if (!f && !path.empty()) f = font("", size);
    fonts_[key] = f;
    return f;
}

const TextCache::Rendered& TextCache::get(const DrawText& t, int wrapWidth) {
    if (!ttfReady_ || t.text.empty() || !(t.size > 0)) return none_;
    int size = std::clamp(static_cast<int>(std::lround(t.size)), 1, 512);
    // Alignments count row by row through a 3x3 grid, so 2, 5 and 8 all give column 2, right, and
    // share one rendering.
    int col = std::clamp(t.align, 0, 8) % 3;
    TextKey key{t.font, size, t.text, std::max(0, wrapWidth), col};
    // The entry exists before rendering, so a failure stays cached as a null texture and is not
    // retried each frame.
    auto [it, inserted] = texts_.try_emplace(key);
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (!inserted) return e.r;

    TTF_Font* f = font(t.font, size);
    if (!f) return e.r;
    std::string text = t.text.size() > kMaxTextBytes ? t.text.substr(0, kMaxTextBytes) : t.text;
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = nullptr;
    if (wrapWidth > 0 || text.find('\n') != std::string::npos) {
        // Alignment is state of the font, which other texts share, so it is set before each
        // wrapped render.
        TTF_SetFontWrappedAlign(f, col == 0
                                       ? TTF_WRAPPED_ALIGN_LEFT
                                       : (col == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT));
        s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                           static_cast<Uint32>(std::max(0, wrapWidth)));
    } else {
        s = TTF_RenderUTF8_Blended(f, text.c_str(), white);
    }
    if (!s) return e.r;  // e.g. only invisible characters; nothing to draw, nothing to log
    e.r.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.r.width = s->w;
    e.r.height = s->h;
    SDL_FreeSurface(s);
    if (e.r.texture) {
        SDL_SetTextureBlendMode(e.r.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.r.texture, SDL_ScaleModeLinear);
    }
    return e.r;
}

void TextCache::endFrame(uint64_t keepFrames) {
    // At frame 500 with 120 to keep, the limit is 380: an entry last used at 379 goes, one at 380
    // stays. Early frames use 0, since the unsigned subtraction would wrap.
    uint64_t limit = frame_ > keepFrames ? frame_ - keepFrames : 0;
    // Text that changes every frame (a counter) must not pile up for the whole window.
    if (texts_.size() > 256) limit = frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.lastUsed < limit) {
            if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zen

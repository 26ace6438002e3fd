// Text for the draw list's text items: fonts opened once per (path, size), and each distinct
// string rendered once to a white texture that is tinted when drawn, so static text costs a
// single copy per frame. Entries unused for a while are dropped.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_set>

#include "engine/render/DrawList.h"

namespace zen {

class TextCache {
  public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    TextCache(SDL_Renderer* renderer, std::string contentRoot);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;  // null for an empty string or a font that cannot load
        int width = 0, height = 0;
    };
    // The rendered text for an item; `wrapWidth` > 0 wraps lines at that many pixels.
    const Rendered& get(const DrawText& text, int wrapWidth);

    void beginFrame() { ++frame_; }
    // Drops renderings not used in the last `keepFrames` frames.
    void endFrame(uint64_t keepFrames = 120);

    size_t renderedCount() const { return texts_.size(); }
    size_t fontCount() const { return fonts_.size(); }

  private:
    TTF_Font* font(const std::string& path, int size);

    using TextKey = std::tuple<std::string, int, std::string, int, int>;  // font, size, text, wrap, align
    struct Entry {
        Rendered r;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::string root_;
    bool ttfReady_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> badFonts_;
    std::map<TextKey, Entry> texts_;
    uint64_t frame_ = 0;
    Rendered none_;
};

}  // namespace zen

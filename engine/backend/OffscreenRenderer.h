// Rendering without a display: a software SDL renderer over a 32-bit RGBA surface. Needs no video
// driver (SDL video need not even be initialised), so screenshots work headless and in CI.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/SdlRenderer.h"
#include "engine/render/DrawList.h"

namespace zen {

class OffscreenRenderer {
  public:
    // Null (with `error` set) if the surface or renderer cannot be made.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height, const std::string& contentRoot,
                                                     std::string* error = nullptr);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the list; a list of another size resizes the target first (the caches stay).
    void render(const DrawList& list);
    bool savePng(const std::string& path, std::string* error = nullptr) const;

    int width() const { return surface_->w; }
    int height() const { return surface_->h; }
    // RGBA of one pixel of the last frame (x right, y down).
    SDL_Color pixel(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }
    // On (the default): triangles are drawn by SoftwareRaster; off: by SDL's software renderer.
    void setDirectDrawing(bool on);
    SdlRenderer& renderer() { return *renderer_; }

  private:
    OffscreenRenderer() = default;
    bool resize(int width, int height, std::string* error);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string root_;
    bool direct_ = true;
};

// Renders `list` (at its own size) through the software renderer and writes it as a PNG.
bool writePng(const std::string& path, const DrawList& list, std::string* error = nullptr,
              const std::string& contentRoot = "content");

}  // namespace zen

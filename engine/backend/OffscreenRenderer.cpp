/*
 * Draws a DrawList into a memory surface with SDL's software renderer, from which the picture can
 * be saved as a PNG or read pixel by pixel. The surface, the SDL renderer bound to it and the
 * SdlRenderer on top are built in that order by resize() and torn down in reverse. render()
 * resizes to the list's own size first, and writePng() runs the whole sequence for a single
 * picture.
 */
#include "engine/backend/OffscreenRenderer.h"

#include <SDL_image.h>

#include <algorithm>

namespace zen {

namespace {
constexpr int kMaxSide = 16384;
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height,
                                                             const std::string& contentRoot,
                                                             std::string* error) {
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    // Set before resize(), which passes it to the SdlRenderer it builds.
    r->root_ = contentRoot;
    if (!r->resize(width, height, error)) return nullptr;
    return r;
}

OffscreenRenderer::~OffscreenRenderer() {
    renderer_.reset();  // its textures belong to sdl_
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::resize(int width, int height, std::string* error) {
    // Both sides must lie in 1..16384: 16384x1 is accepted, 16385x1 is refused before anything
    // changes.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        setError(error, "bad picture size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // An unchanged size keeps the renderer and the textures it has loaded.
    if (surface_ && surface_->w == width && surface_->h == height) return true;
    // Made before the old surface is released, so a failed allocation leaves the previous picture
    // usable.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        setError(error, std::string("cannot make a surface: ") + SDL_GetError());
        return false;
    }
    if (!sdl_) {
        sdl_ = SDL_CreateSoftwareRenderer(s);
        if (!sdl_) {
            SDL_FreeSurface(s);
            setError(error, std::string("cannot make a software renderer: ") + SDL_GetError());
            return false;
        }
        // Stored only once the renderer exists; a failed first call leaves the object empty.
        surface_ = s;
        renderer_ = std::make_unique<SdlRenderer>(sdl_, root_);
        if (direct_) renderer_->setSoftwareTarget(surface_);
        return true;
    }
    // A software renderer is bound to its surface: the textures must be rebuilt with a new one.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
    surface_ = s;
    sdl_ = SDL_CreateSoftwareRenderer(s);
    if (!sdl_) {
        setError(error, std::string("cannot make a software renderer: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdl_, root_);
    if (direct_) renderer_->setSoftwareTarget(surface_);
    return true;
}

void OffscreenRenderer::render(const DrawList& list) {
    // A list without a size is drawn at the current one.
    if (list.width > 0 && list.height > 0 && (list.width != surface_->w || list.height != surface_->h)) {
        if (!resize(list.width, list.height, nullptr)) return;
    }
    if (!renderer_) return;
    renderer_->draw(list);
    // SDL may batch drawing commands; flushing puts them into the surface before savePng() or
    // pixel() reads it.
    SDL_RenderFlush(sdl_);
}

void OffscreenRenderer::setDirectDrawing(bool on) {
    // Remembered because resize() builds a new SdlRenderer, which has to be given the surface
    // again.
    direct_ = on;
    if (renderer_) renderer_->setSoftwareTarget(on ? surface_ : nullptr);
}

bool OffscreenRenderer::savePng(const std::string& path, std::string* error) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        setError(error, "cannot write \"" + path + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

SDL_Color OffscreenRenderer::pixel(int x, int y) const {
    SDL_Color c{0, 0, 0, 0};
    // Outside the picture the answer is transparent black, not a read past the buffer.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return c;
    // Rows are pitch bytes apart, which can exceed width * 4. With a pitch of 40, pixel (3, 2)
    // starts at byte 2 * 40 + 3 * 4 = 92.
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    Uint32 v;
    SDL_memcpy(&v, p, 4);
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool writePng(const std::string& path, const DrawList& list, std::string* error,
              const std::string& contentRoot) {
    auto r = OffscreenRenderer::create(list.width, list.height, contentRoot, error);
    if (!r) return false;
    r->render(list);
    return r->savePng(path, error);
}

}  // namespace zen

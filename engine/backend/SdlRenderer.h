// Draws a DrawList on an SDL renderer: triangles (textured or flat, vertex colours, alpha
// blending) with SDL_RenderGeometry, text items through TextCache. The whole target is cleared
// to the list's clear colour; the world items (before DrawList::worldItemCount) are clipped to
// its viewport, which leaves letterbox bars, and the UI and overlays after them cover the window.
// When the target's pixel size differs from the list's (a frame made before a resize), the list
// is scaled to fit.
//
// On a renderer with render targets (GL, the browser's WebGL) the frame is kept in a texture of the
// target's size: a frame that differs from the last only where some triangles moved is drawn again
// only there (clipped to that area, the items outside it skipped), then the texture is copied to
// the target. A software window's surface keeps its frame itself, and present() sends the window
// only the area drawn again. A GL window may instead keep the frame in its back buffer, never
// swapped, and show only the boxes drawn again (keepFrameInBackBuffer).
//
// Works on any SDL_Renderer: a window's, or a software renderer over a surface (OffscreenRenderer)
// for screenshots without a display.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/SdlWindow.h"
#include "engine/backend/SoftwareRaster.h"
#include "engine/backend/TextCache.h"
#include "engine/backend/TextureCache.h"
#include "engine/render/DrawList.h"

namespace zen {

class SdlRenderer {
  public:
    // `renderer` is borrowed; it must outlive this object. Asset paths resolve under `contentRoot`.
    SdlRenderer(SDL_Renderer* renderer, std::string contentRoot);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears and draws one frame (does not present). A scene the RenderSystem was asked to
    // prepare has its pictures rasterised over the following frames, a few milliseconds each.
    void draw(const DrawList& list);
    // Shows what draw() drew on the window: all of it, or for a software window only what changed.
    void present();
    // On (the default): frames on a renderer with render targets are kept and drawn again only where
    // they changed. Off: every frame is drawn whole on the target itself.
    void setRetainedFrame(bool on);
    bool retainsFrame() const { return frame_ != nullptr || keepsBackBuffer(); }
    // A GL window drawn on the CPU whose back buffer can be shown box by box keeps the frame there:
    // no texture, no copy of the whole window, no swap; present() shows the boxes drawn again. No
    // vsync then, which such a GL has no display to wait for. False, and nothing changes, for a
    // GPU (it keeps its render target and vsync'd swaps) or a GL that cannot.
    bool keepFrameInBackBuffer(SDL_Window* window);
    bool keepsBackBuffer() const { return static_cast<bool>(backCopy_); }
    static constexpr double kWarmSecondsPerFrame = 0.006;

    // The software renderer's own surface: triangles are then drawn into it by SoftwareRaster
    // (text still goes through SDL). False, and SDL draws everything, for a surface of another
    // layout. Null goes back to SDL's drawing.
    bool setSoftwareTarget(SDL_Surface* surface);
    bool drawsDirectly() const { return target_ != nullptr; }
    // The rasteriser drawing into the software target (null until there is one).
    SoftwareRaster* softwareRaster() { return raster_.get(); }
    // Frames drawn in whole, and those where only what changed was drawn again (directly or kept).
    uint64_t fullFrames() const { return fullFrames_; }
    uint64_t partialFrames() const { return partialFrames_; }
    uint64_t unchangedFrames() const { return unchangedFrames_; }  // nothing to draw again
    uint64_t redrawnPixels() const { return redrawnPixels_; }      // all frames' areas drawn again
    // The next frame is drawn in whole (the target's pixels were changed by someone else).
    void forgetShown() { shown_.forget(); }
    // A window's software renderer draws into the window's surface, found again at each frame
    // (a resize replaces it). Nothing changes for an accelerated renderer.
    void setSoftwareWindow(SDL_Window* window);

    SDL_Renderer* sdl() const { return renderer_; }
    TextureCache& textures() { return textures_; }
    TextCache& texts() { return texts_; }
    uint64_t frames() const { return frames_; }

  private:
    void drawTriangles(const DrawList& list, const DrawItem& item);
    void drawText(const DrawText& text);
    void drawDirect(const DrawList& list);
    void resolveTextures(const DrawList& list);
    bool takePartial(const DrawList& list, void* target, int width, int height);
    void countFrame(bool partial);
    bool keepFrame(int width, int height);

    SDL_Surface* target_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SoftwareRaster> raster_;
    std::vector<RasterPicture> pictures_;
    std::vector<std::pair<SDL_Texture*, RasterPicture>> locked_;
    std::vector<SDL_Texture*> textureOf_;  // this frame's texture per list.textures entry
    // What the target holds: the last frame drawn directly, into which surface, with which textures.
    ShownFrame shown_;
    void* shownTarget_ = nullptr;  // the surface or frame texture the shown frame is in
    std::vector<SDL_Texture*> shownTextures_;
    std::vector<Rect> changed_;
    std::vector<SDL_Rect> areas_;  // the window pixels the last draw changed
    bool retain_ = true;
    SDL_Texture* frame_ = nullptr;  // the kept frame (renderers with render targets)
    int frameW_ = 0, frameH_ = 0;
    uint64_t fullFrames_ = 0, partialFrames_ = 0, unchangedFrames_ = 0, redrawnPixels_ = 0;
    bool directShown_ = false;  // the last draw was into a software window's surface
    SubBufferCopy backCopy_;    // set: the GL window's back buffer keeps the frame
    bool backShown_ = false;    // the last draw was into that back buffer
    int backW_ = 0, backH_ = 0;

    SDL_Renderer* renderer_;
    TextureCache textures_;
    TextCache texts_;
    uint64_t frames_ = 0;
    int preparing_ = -1;  // build index whose pictures are listed at the next frame
};

}  // namespace zen

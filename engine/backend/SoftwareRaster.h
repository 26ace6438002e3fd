// Draws a DrawList's triangles straight into a 32-bit surface, at about what its pixels cost.
//
// SDL's software renderer turns each quad back into a blit: rectangles a float error left a
// pixel short, pictures drawn at another size than their raster and translucent tints all take
// its slow paths (a temporary surface per draw, the generic per-channel blitter), and rotated
// quads its triangle rasteriser. This one has one pass per kind of quad:
//   - axis-aligned quads of one colour: a blit, at scale 1 a row copy where the picture is
//     opaque, scaled with the same bilinear filter SDL applies to these textures;
//   - any other triangle (rotated quads, gradients, particles): a watertight scanline fill with
//     nearest sampling, as SDL samples triangles.
// Blending is SDL's straight-alpha "blend" mode. Coverage follows pixel centres, with positions
// within 1/1000 px of a whole pixel snapped to it. The window is cut in horizontal bands drawn
// on worker threads at once; every pixel belongs to one band, so the result does not depend on
// how many there are.
//
// Assumes textures and target share one 32-bit layout with alpha in the top byte
// (SDL_PIXELFORMAT_ABGR8888 or ARGB8888).
#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"

namespace zen {

struct RasterPicture {
    const uint32_t* pixels = nullptr;  // null: draw nothing
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
    // Non-zero: names these pixels (the same id never stands for other pixels), so what is made
    // from them (scaled copies, where they are clear or opaque) is kept from frame to frame.
    uint64_t id = 0;
};

struct RasterTarget {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;  // in pixels
    // Byte positions of red, green and blue in a pixel (alpha is byte 3).
    int red = 0, green = 1, blue = 2;
};

struct RasterClip {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open, window pixels
};

class SoftwareRaster {
  public:
    // `threads` bands at most (1: everything on the caller's thread).
    explicit SoftwareRaster(int threads = defaultThreads());
    ~SoftwareRaster();
    SoftwareRaster(const SoftwareRaster&) = delete;
    SoftwareRaster& operator=(const SoftwareRaster&) = delete;

    static int defaultThreads();

    // Drawing and clearing stay inside `limits` (a frame that redraws only what changed; they must
    // not overlap) until the next call; the default is the whole target.
    void setLimits(const std::vector<RasterClip>& limits);
    void setLimit(const RasterClip& limit) { setLimits({limit}); }
    // The pixels of `areas` (which may overlap) as rects that do not.
    static std::vector<RasterClip> disjoint(const std::vector<RasterClip>& areas);
    // The next draw() clears the target to `pixel` first (call draw() even with no items).
    void clear(const RasterTarget& target, uint32_t pixel);
    // Items [first, last) of `list`, world items cut to `world`, the rest to the window.
    // `pictures[i]` is list.textures[i]'s pixels.
    void draw(const RasterTarget& target, const DrawList& list, size_t first, size_t last,
              const std::vector<RasterPicture>& pictures, const RasterClip& world);

    // Call once before each frame's draws (however many areas it draws in): what is kept for
    // pictures counts frames by it.
    void beginFrame();
    // What is kept from frame to frame for pictures with an id (scaled copies of still sprites,
    // where pictures are clear or opaque): at most `bytes` (0: nothing is kept).
    void setStoreBudget(size_t bytes);
    static constexpr size_t kDefaultStoreBudget = size_t(32) << 20;
    size_t storeBytes() const;

    struct Store;

  private:
    static constexpr int kBandRows = 64;
    void run(const std::function<void(int thread, int threads)>& job);
    static constexpr long long kFewPixels = 16 * 1024;  // drawn on the caller's thread alone
    void clearRows(const RasterTarget& target, const RasterClip& piece) const;
    void worker(int index);
    void prepare(const DrawList& list, size_t first, size_t last, const std::vector<RasterPicture>& pictures,
                 const RasterTarget& target);

    int threads_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::function<void(int, int)>* job_ = nullptr;
    uint64_t generation_ = 0;
    int pending_ = 0;
    bool quit_ = false;
    uint32_t clear_ = 0;
    std::vector<RasterClip> limits_{{0, 0, 1 << 30, 1 << 30}};
    bool pendingClear_ = false;
    std::unique_ptr<Store> store_;
    uint64_t frame_ = 0;
};

}  // namespace zen

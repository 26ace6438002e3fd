// GPU textures for the draw list's pictures: PNGs and SVGs under the content root, and run-time
// Images. SVGs are rasterised at the scale they are drawn at (quantised to quarter octaves), so
// vector art stays sharp at any window size; rasterisations that no longer fit the window are
// dropped after a resize. A file that fails to load is logged once and drawn as a magenta
// placeholder from then on; it is never retried.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace zen {

class TextureCache {
  public:
    TextureCache(SDL_Renderer* renderer, std::string contentRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Call around each frame. A change of window size lets the next endFrame() drop SVG
    // rasterisations the new frame did not use.
    void beginFrame(int windowWidth, int windowHeight);
    void endFrame();

    // The texture for one draw list entry (never null: the placeholder stands in for failures).
    SDL_Texture* get(const DrawTexture& texture);

    // Makes every texture from now on a streaming one in `format` (ABGR8888 or ARGB8888), whose
    // pixels a software renderer's drawing can read in place; drops what is held. False for
    // another format.
    bool setPixelAccess(Uint32 format);
    Uint32 pixelFormat() const { return pixelFormat_; }

    // The raster scale an SVG drawn at `scale` is rasterised at: rounded up to a power of 2^(1/4).
    static float quantiseScale(float scale);

    // Pictures wanted soon (a scene about to open), replacing any still waiting: warmSome()
    // rasterises them a few at a time, and for kWarmFrames frames after that the budget keeps them.
    void warm(const std::vector<DrawTexture>& pictures);
    // Works through the waiting pictures for about `seconds` (at least one new rasterisation);
    // true while some still wait.
    bool warmSome(double seconds);
    size_t warmWaiting() const { return warmQueue_.size(); }

    // Pictures decoded (SVGs rasterised) on worker threads all at once, before any renderer exists:
    // a start reads and rasterises its first scene's pictures while the window opens. adopt()
    // hands them to a cache, whose get() then waits for each only if it is not done yet.
    class Prefetch;
    static Prefetch prefetch(const std::string& contentRoot, const std::vector<DrawTexture>& pictures);
    static constexpr int kPrefetchTextureSize = 8192;  // the largest raster a prefetch makes
    void adopt(Prefetch&& prefetched);
    static constexpr uint64_t kWarmFrames = 600;
    // An SVG raster made at up to this factor above a wanted scale serves for it (two steps).
    static constexpr float kReuseLargerRaster = 1.4143f;
    // Pictures decoded and SVG rasters made on the drawing thread so far (warming makes them on
    // worker threads): the work a frame pays for a cold cache.
    uint64_t rasterisations() const { return rasterisations_; }

    // Drops everything not used for `frames` frames (call after a scene change, for instance).
    void trim(uint64_t frames);
    // Pictures kept beyond what the current frame draws: when their pixels pass `bytes`, endFrame()
    // drops the ones drawn longest ago (never one this frame drew), so a tour of many scenes keeps
    // the latest few warm instead of all of them. 0: no limit.
    void setBudget(size_t bytes) { budget_ = bytes; }
    static constexpr size_t kDefaultBudget = size_t(64) << 20;
    // Pixel bytes of the pictures from files held now (4 per pixel).
    size_t fileBytes() const;
    void clear();

    // Names a texture's pixels as this cache last wrote them: another id whenever they are written
    // again, never reused (0: not a texture of a cache). Drawing may keep what it derived from
    // pixels under their id.
    static uint64_t contentId(SDL_Texture* texture);

    size_t textureCount() const;
    SDL_Texture* placeholder() const { return placeholder_; }
    const std::string& contentRoot() const { return root_; }

  private:
    struct Raster {
        float scale;
        SDL_Texture* texture;
        uint64_t lastUsed;
    };
    struct FileEntry {
        bool failed = false;
        bool svg = false;
        SDL_Texture* texture = nullptr;   // PNG and other bitmaps
        std::string svgData;              // SVG source, kept to rasterise again at other scales
        int svgWidth = 0, svgHeight = 0;  // the SVG's own pixel size
        std::vector<Raster> rasters;
        uint64_t lastUsed = 0;
        uint64_t keepUntil = 0;  // warmed: the budget leaves it alone until this frame
    };
    struct ImageEntry {
        std::weak_ptr<const Image> image;
        SDL_Texture* texture = nullptr;
        uint32_t version = 0;
        int width = 0, height = 0;
        bool failed = false;
        uint64_t lastUsed = 0;
    };

    // A picture file read and decoded (an SVG also rasterised at `scale`), touching no renderer
    // state: the workers that warm pictures run it too.
    struct Decoded {
        std::string why;  // non-empty: the file cannot be used
        bool svg = false;
        bool rasterOnly = false;  // only another raster of an SVG already held
        std::string svgData;
        int svgWidth = 0, svgHeight = 0;
        SDL_Surface* surface = nullptr;  // the bitmap, or the SVG at `scale` (null: made on demand)
        float scale = 1;
    };

  public:
    class Prefetch {
      public:
        Prefetch() = default;
        Prefetch(Prefetch&&) = default;
        Prefetch& operator=(Prefetch&&) = default;
        ~Prefetch();
        size_t size() const { return jobs_.size(); }

      private:
        friend class TextureCache;
        struct Job {
            std::string path;
            std::future<Decoded> result;
        };
        std::vector<Job> jobs_;
        std::vector<std::future<void>> workers_;
    };

  private:
    struct Job {
        std::string path;
        std::future<Decoded> result;
    };
    static Decoded decodeFile(const std::string& root, const std::string& path, int maxTextureSize,
                              float wantedScale);
    static SDL_Surface* rasterise(const std::string& svg, int svgWidth, int svgHeight, float scale);
    static float fitScale(float scale, int svgWidth, int svgHeight, int maxTextureSize);
    void install(FileEntry& e, const std::string& path, Decoded&& d);
    void finishJob(size_t i);
    Job* jobFor(const std::string& path);
    void waitForJobs();
    SDL_Texture* rasterAt(FileEntry& e, float scale);   // exactly that scale
    SDL_Texture* rasterFor(FileEntry& e, float scale);  // that scale or one a little larger

    SDL_Texture* fileTexture(const DrawTexture& t);
    SDL_Texture* svgTexture(FileEntry& e, const std::string& path, float scale);
    SDL_Texture* imageTexture(const std::shared_ptr<const Image>& image);
    void fail(FileEntry& e, const std::string& path, const std::string& why);
    SDL_Texture* upload(SDL_Surface* s);
    static void stamp(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    std::string root_;
    SDL_Texture* placeholder_ = nullptr;
    std::unordered_map<std::string, FileEntry> files_;
    std::unordered_map<const Image*, ImageEntry> images_;
    uint64_t frame_ = 0;
    int width_ = -1, height_ = -1;
    bool resized_ = false;
    int maxTextureSize_ = 8192;
    Uint32 pixelFormat_ = SDL_PIXELFORMAT_UNKNOWN;
    size_t budget_ = kDefaultBudget;
    struct Warm {
        std::string path;
        float scale;
    };
    std::deque<Warm> warmQueue_;
    std::vector<Job> jobs_;  // at most kWarmWorkers at once
    static constexpr size_t kWarmWorkers = 2;
    uint64_t rasterisations_ = 0;

    void keepWithinBudget();
};

}  // namespace zen

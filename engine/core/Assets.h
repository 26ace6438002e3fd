// Assets are files under the content root (content/ by default), named by their path relative
// to it. Each kind loads once and is shared. Only what the headless runtime needs is read here
// (picture sizes, clip lengths); pixels and samples are the backend's business.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Math.h"

namespace zen {

struct Asset {
    std::string path;  // relative to the content root
    std::string name;  // file name without folder and extension
    virtual ~Asset() = default;
};

// A picture used by sprite renderers. Optional sidecar "<picture>.json":
// {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [left, bottom, right, top]} (pixels).
struct Sprite : Asset {
    int pixelWidth = 0, pixelHeight = 0;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    float border[4] = {0, 0, 0, 0};  // nine-slice borders in pixels: left, bottom, right, top
    Vec2 worldSize() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
    static std::shared_ptr<const Sprite> load(const std::string& path, std::string& error);
    // When set (`zentavo check`), every picture is also decoded once as it is first loaded, so a
    // file whose header is fine but whose data is not fails the load with the decoder's reason.
    using Decoder = std::function<bool(const std::string& fullPath, std::string& error)>;
    static void setDecodeCheck(Decoder decode);
};

// A sound: WAV or OGG Vorbis. Its length is what "is playing" follows, with or without a device.
struct AudioClip : Asset {
    double length = 0;  // seconds
    int frequency = 0, channels = 0;
    static std::shared_ptr<const AudioClip> load(const std::string& path, std::string& error);
};

class Assets {
  public:
    static void setContentRoot(const std::string& dir);
    static const std::string& contentRoot();
    static std::string fullPath(const std::string& relative);
    static bool exists(const std::string& relative);
    static void clearCache();

    // Shared cache for one asset kind.
    template <class T>
    static std::shared_ptr<const T> cached(const std::string& path, std::string& error,
                                           std::shared_ptr<const T> (*make)(const std::string&,
                                                                            std::string&)) {
        static std::map<std::string, std::shared_ptr<const T>> cache;
        static int epoch = -1;
        if (epoch != cacheEpoch()) {
            cache.clear();
            epoch = cacheEpoch();
        }
        auto it = cache.find(path);
        if (it != cache.end()) return it->second;
        auto a = make(path, error);
        if (a) cache.emplace(path, a);
        return a;
    }
    static int cacheEpoch();
};

// Sound header reader (no decoding).
bool readAudioInfo(const std::string& file, double& seconds, int& frequency, int& channels,
                   std::string& error);

}  // namespace zen

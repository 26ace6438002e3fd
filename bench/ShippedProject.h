// The shipped project at 1920x1080, loaded afresh for a benchmark: quiet log, a data folder of the
// benchmark's own, a reset runtime and a fixed seed, so every run starts from the same state.
#pragma once
#include <stdlib.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Project.h"
#include "engine/scene/Runtime.h"

namespace benchproject {

constexpr int kW = 1920, kH = 1080;

inline const std::string& contentRoot() {
    static std::string root = std::string(ZEN_SOURCE_DIR) + "/content";
    return root;
}

// `folder` names the data folder under /tmp (one per benchmark program, made once).
inline bool freshRun(const char* folder) {
    zen::Log::setEcho(false);
    static std::string dir = [folder] {
        std::string name = std::string("/tmp/") + folder + "_XXXXXX";
        return std::string(::mkdtemp(name.data()) ? name : "/tmp");
    }();
    zen::Platform::setPersistentDataPath(dir);
    zen::Runtime::get().reset();
    zen::Random::initState(0);
    zen::Screen::set(kW, kH);
    std::string error;
    return zen::Project::load(contentRoot(), error);
}

}  // namespace benchproject

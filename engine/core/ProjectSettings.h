// Project-wide names that scenes and code agree on: physics layers (index 0..31) and the
// ordered list of sorting layers. Loaded from content/project.json with the build list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zen {

struct LayerMask {
    uint32_t value = 0xffffffffu;  // all layers
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask all() { return {}; }
    static LayerMask none() { return {0}; }
    bool operator==(const LayerMask&) const = default;
};

class Layers {
  public:
    // -1 when there is no layer of that name.
    static int nameToLayer(const std::string& name);
    static std::string layerToName(int layer);
    static void setNames(const std::vector<std::string>& names);  // index = layer
    static void resetDefaults();
    static LayerMask mask(const std::vector<std::string>& names);
};

class SortingLayers {
  public:
    // Position in the ordered list (drawing order), or -1 if unknown.
    static int order(const std::string& name);
    static const std::vector<std::string>& names();
    static void setNames(const std::vector<std::string>& names);
    static void resetDefaults();
};

}  // namespace zen

/*
 * Keeps two process-wide name lists, physics layers and sorting layers, that start as copies of
 * the defaults. Lookups scan from the front, so the first of two equal names wins. setNames
 * replaces a whole list and resetDefaults puts the defaults back.
 */
#include "engine/core/ProjectSettings.h"

namespace zen {

namespace {
const std::vector<std::string> kDefaultLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "InteractableObject"};
const std::vector<std::string> kDefaultSortingLayers = {"Default", "Character_Layer", "Drag_Layer"};
std::vector<std::string>& layerNames() {
    static std::vector<std::string> n = kDefaultLayers;
    return n;
}
std::vector<std::string>& sortingNames() {
    static std::vector<std::string> n = kDefaultSortingLayers;
    return n;
}
}  // namespace

int Layers::nameToLayer(const std::string& name) {
    auto& n = layerNames();
    // Empty entries mark unused slots; without this test "" would return layer 3 of the defaults.
    if (name.empty()) return -1;
    for (size_t i = 0; i < n.size() && i < 32; ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Layers::layerToName(int layer) {
    auto& n = layerNames();
    if (layer < 0 || layer >= static_cast<int>(n.size())) return "";
    return n[static_cast<size_t>(layer)];
}

void Layers::setNames(const std::vector<std::string>& names) {
    layerNames() = names;
}
void Layers::resetDefaults() {
    layerNames() = kDefaultLayers;
}

// Unknown names add no bit, so an empty list gives 0, unlike a default LayerMask. {"Water", "UI"}
// sets bits 4 and 5, which is 0x30.
LayerMask Layers::mask(const std::vector<std::string>& names) {
    LayerMask m{0};
    for (auto& s : names) {
        int l = nameToLayer(s);
        if (l >= 0) m.value |= 1u << l;
    }
    return m;
}

int SortingLayers::order(const std::string& name) {
    auto& n = sortingNames();
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    return -1;
}
const std::vector<std::string>& SortingLayers::names() {
    // The live list, so setNames changes what a held reference sees.
    return sortingNames();
}
void SortingLayers::setNames(const std::vector<std::string>& names) {
    sortingNames() = names;
}
void SortingLayers::resetDefaults() {
    sortingNames() = kDefaultSortingLayers;
}

}  // namespace zen

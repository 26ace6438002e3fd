/*
 * Gives renderers their place in the draw order and keeps them registered with the RenderSystem
 * while enabled. Each takes a rising sequence number at construction, used as the last tie-break.
 * RenderView::texture() is what draw() methods call to turn a sprite into a slot of the list being
 * built.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Assets.h"
#include "engine/core/ProjectSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Transform.h"

namespace zen {

namespace {
uint64_t& nextSequence() {
    static uint64_t s = 0;
    return s;
}
}  // namespace

int RenderView::texture(DrawList& out, const Sprite& sprite, float rasterScale) const {
    if (!textures) return out.textureIndex(sprite.path, rasterScale);
    // Looks up by sprite address first, then by path, so two Sprite objects with the same path
    // share one slot. The -1 entries are replaced before anything reads them.
    auto [it, added] = textures->byAsset.try_emplace(&sprite, -1);
    if (added) {
        auto [pit, newPath] = textures->byPath.try_emplace(sprite.path, -1);
        if (newPath) {
            out.textures.push_back({sprite.path, nullptr, rasterScale});
            pit->second = static_cast<int>(out.textures.size() - 1);
        }
        it->second = pit->second;
    }
    DrawTexture& t = out.textures[static_cast<size_t>(it->second)];
    // The slot keeps the largest scale asked for: uses at 0.5 and 2 leave it at 2.
    t.rasterScale = std::max(t.rasterScale, rasterScale);
    return it->second;
}

ZEN_DEFINE_CLASS(Renderer) {
    b.field("sortingLayerName", &Renderer::sortingLayerName);
    b.field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() : sequence_(++nextSequence()) {}
Renderer::~Renderer() {
    // Covers a renderer destroyed while still listed, which would leave a dangling pointer in the
    // registry.
    if (registryIndex_ >= 0) RenderSystem::get().remove(this);
}

float Renderer::sortDepth() const {
    return transform().position().z;
}

int Renderer::sortingLayerIndex() const {
    int i = SortingLayers::order(sortingLayerName);
    if (i >= 0) return i;
    // A project without a "Default" layer either falls back to index 0.
    int d = SortingLayers::order("Default");
    return d >= 0 ? d : 0;
}

void Renderer::onEnable() {
    RenderSystem::get().add(this);
}
void Renderer::onDisable() {
    RenderSystem::get().remove(this);
}

}  // namespace zen

#include "engine/render/Renderer.h"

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

ZEN_DEFINE_CLASS(Renderer) {
    b.field("sortingLayerName", &Renderer::sortingLayerName);
    b.field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::Renderer() : sequence_(++nextSequence()) {}
Renderer::~Renderer() {
    if (registryIndex_ >= 0) RenderSystem::get().remove(this);
}

float Renderer::sortDepth() const {
    return transform().position().z;
}

int Renderer::sortingLayerIndex() const {
    int i = SortingLayers::order(sortingLayerName);
    if (i >= 0) return i;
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

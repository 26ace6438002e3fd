/*
 * Stateless steps that the plots call in order: TakeHoles once at start, then SeedIn, SendBack,
 * PlantFor and Plant for a drop. Failures come back as null, so the caller decides where to stop.
 */
#include "game/props/FarmPlanting.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/HeightSorting.h"
#include "game/core/Interactable.h"

using namespace zen;

void FarmPlanting::TakeHoles(Transform& plot, std::vector<Ref<Transform>>& holes, int& length) {
    length = plot.childCount();
    holes.assign(plot.children().begin(), plot.children().end());
}

GameObject* FarmPlanting::SeedIn(Transform* hole) {
    // An empty hole and a null one give the same answer, since getChild(0) is reached only when a
    // child exists.
    return hole && hole->childCount() > 0 ? &hole->getChild(0)->gameObject() : nullptr;
}

void FarmPlanting::SendBack(GameObject& seed) {
    if (auto* it = seed.getComponent<Interactable>()) it->ResetMe();
}

std::shared_ptr<const Template> FarmPlanting::PlantFor(const Component& plot, const char* plotKind,
                                                       const std::string& seedName, int index,
                                                       const Plants& plants) {
    const size_t i = static_cast<size_t>(index);
    // The index is tested for being negative as well as too large, because -1 cast to size_t would
    // be a huge number.
    if (index < 0 || i >= plants.size() || !plants[i]) {
        Log::warning(std::string(plotKind) + " " + plot.gameObject().path() + ": no plant for \"" + seedName +
                     "\" (index " + std::to_string(index) + ")");
        return nullptr;
    }
    return plants[i];
}

GameObject* FarmPlanting::Plant(const std::shared_ptr<const Template>& plant, Transform& hole, float z) {
    GameObject* g = instantiate(plant, &hole);
    if (!g) return nullptr;
    HeightSorting::applyFromFirst(*g);
    g->transform().setLocalPosition({0, 0, z});
    return g;
}

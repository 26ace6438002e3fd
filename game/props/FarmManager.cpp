#include "game/props/FarmManager.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/HeightSorting.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"

using namespace zen;

ZEN_DEFINE_CLASS(FarmManager) {
    b.field("arrayOfPlantsPrefabs", &FarmManager::arrayOfPlantsPrefabs);
    b.state("arrayOfPoints", &FarmManager::arrayOfPoints);
    b.state("length", &FarmManager::length);
}

int FarmManager::SeedIndex(const std::string& seedName) {
    if (seedName == "CabbageSeed") return 0;
    if (seedName == "CarrotSeed") return 1;
    if (seedName == "CornSeed") return 2;
    if (seedName == "WheatSeed") return 3;
    return 0;
}

void FarmManager::onEnable() {
    if (auto* area = getComponent<PlacingObjectData>())
        area->OnObjectPlaced.add(this, &FarmManager::ObjectPlacedTo);
}

void FarmManager::onDisable() {
    if (auto* area = getComponent<PlacingObjectData>())
        area->OnObjectPlaced.remove(this, &FarmManager::ObjectPlacedTo);
}

void FarmManager::start() {
    length = transform().childCount();
    arrayOfPoints.assign(transform().children().begin(), transform().children().end());
}

void FarmManager::ChangeMySortingOrder(GameObject* temp) {
    if (temp) HeightSorting::applyFromFirst(*temp);
}

void FarmManager::ObjectPlacedTo(Transform* parent) {
    if (!parent || parent->childCount() == 0) return;
    GameObject& seed = parent->getChild(0)->gameObject();
    int index = SeedIndex(seed.name);
    if (auto* it = seed.getComponent<Interactable>()) it->ResetMe();
    if (index >= static_cast<int>(arrayOfPlantsPrefabs.size()) || !arrayOfPlantsPrefabs[index]) {
        Log::warning("FarmManager " + gameObject().path() + ": no plant for \"" + seed.name + "\" (index " +
                     std::to_string(index) + ")");
        return;
    }
    GameObject* plant = instantiate(arrayOfPlantsPrefabs[index], parent);
    if (!plant) return;
    // Sorted at the template's own offset from the hole, before it moves to the hole's centre.
    ChangeMySortingOrder(plant);
    plant->transform().setLocalPosition({0, 0, 0});
    plant->setActive(true);
}

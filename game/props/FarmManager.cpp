/*
 * Answers a drop reported through area_: ObjectPlacedTo finds the seed, sends it back, looks up
 * its template and plants it in the same hole. The steps shared with the other plot are in
 * FarmPlanting; this class adds the name table.
 */
#include "game/props/FarmManager.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/Interactable.h"
#include "game/props/FarmPlanting.h"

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
    area_.listen(this, &FarmManager::ObjectPlacedTo);
}

void FarmManager::onDisable() {
    area_.stop();
}

void FarmManager::start() {
    FarmPlanting::TakeHoles(transform(), arrayOfPoints, length);
}

void FarmManager::ObjectPlacedTo(Transform* parent) {
    GameObject* seed = FarmPlanting::SeedIn(parent);
    if (!seed) return;
    int index = SeedIndex(seed->name);
    FarmPlanting::SendBack(*seed);
    auto kind = FarmPlanting::PlantFor(*this, "FarmManager", seed->name, index, arrayOfPlantsPrefabs);
    // By now the seed has already gone back, so a missing template leaves the hole without a
    // plant.
    if (!kind) return;
    // Plant hands the object over inactive, with sorting and position already set.
    if (GameObject* plant = FarmPlanting::Plant(kind, *parent, 0)) plant->setActive(true);
}

/*
 * Planting runs in two stages. ObjectPlacedTo, called through area_, returns the seed, picks both
 * templates and starts the sprout's scaling; the tween's completion then swaps the sprout for the
 * grown plant. The lambda carries what the second stage needs, so several holes can grow at once
 * without shared state.
 */
#include "game/props/FarmManager2.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/Interactable.h"
#include "game/props/FarmPlanting.h"

using namespace zen;

ZEN_DEFINE_CLASS(FarmManager2) {
    b.field("arrayOfPlantsPrefabs", &FarmManager2::arrayOfPlantsPrefabs);
    b.field("arrayOfPlantsPrefabs2", &FarmManager2::arrayOfPlantsPrefabs2);
    b.state("arrayOfPoints", &FarmManager2::arrayOfPoints);
    b.state("length", &FarmManager2::length);
}

int FarmManager2::SeedIndex(const std::string& seedName) {
    if (seedName == "CabbageSeed") return 0;
    if (seedName == "CarrotSeed") return 1;
    if (seedName == "MoliSeed") return 2;
    return 0;
}

void FarmManager2::onEnable() {
    area_.listen(this, &FarmManager2::ObjectPlacedTo);
}

void FarmManager2::onDisable() {
    area_.stop();
}

void FarmManager2::start() {
    FarmPlanting::TakeHoles(transform(), arrayOfPoints, length);
}

void FarmManager2::ObjectPlacedTo(Transform* parent) {
    Log::info("switchIn");
    GameObject* seed = FarmPlanting::SeedIn(parent);
    if (!seed) return;
    int index = SeedIndex(seed->name);
    if (seed->name == "CabbageSeed") Log::info("switchIn0");
    if (seed->name == "CarrotSeed") Log::info("switchIn1");
    FarmPlanting::SendBack(*seed);
    Log::info("switchInLASt");
    std::shared_ptr<const Template> kind =
        FarmPlanting::PlantFor(*this, "FarmManager2", seed->name, index, arrayOfPlantsPrefabs);
    if (!kind) return;
    // The cast can't wrap: SeedIndex gives 0 to 2.
    size_t i = static_cast<size_t>(index);
    // With two entries in arrayOfPlantsPrefabs2, index 2 fails the size test and the sprout's
    // template is used again; a null entry does the same.
    std::shared_ptr<const Template> grown =
        i < arrayOfPlantsPrefabs2.size() && arrayOfPlantsPrefabs2[i] ? arrayOfPlantsPrefabs2[i] : kind;
    GameObject* sprout = instantiate(kind, parent);
    if (!sprout) return;
    sprout->transform().setLocalPosition({0, 0, 0});

    // Half a second passes before the completion runs, so it holds Refs and checks them again
    // rather than keeping raw pointers.
    Ref<FarmManager2> self(this);
    Ref<Transform> point(parent);
    Ref<GameObject> sproutRef(sprout);
    Tweens::scale(sprout->transform(), Vec3{1, 1, 1}, 0.5f).onComplete([self, point, sproutRef, grown] {
        FarmManager2* me = self.get();
        Transform* p = point.get();
        if (!me || !p) return;
        GameObject* plant = FarmPlanting::Plant(grown, *p, -0.1f);
        // If no plant could be made, the sprout stays in the hole, because it is destroyed only
        // after this check.
        if (!plant) return;
        Log::info(plant->name);
        if (GameObject* s = sproutRef.get()) Runtime::get().destroy(s);
        plant->setActive(true);
        if (auto* box = plant->getComponent<BoxCollider2D>()) box->setEnabled(true);
        // The grown plant is made draggable here, whatever its template says.
        if (auto* it = plant->getComponent<Interactable>()) it->isAllowToDrag = true;
    });
}

#include "game/props/FarmManager2.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "game/core/HeightSorting.h"
#include "game/core/Interactable.h"
#include "game/core/PlacingObjectData.h"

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
    if (auto* area = getComponent<PlacingObjectData>())
        area->OnObjectPlaced.add(this, &FarmManager2::ObjectPlacedTo);
}

void FarmManager2::onDisable() {
    if (auto* area = getComponent<PlacingObjectData>())
        area->OnObjectPlaced.remove(this, &FarmManager2::ObjectPlacedTo);
}

void FarmManager2::start() {
    length = transform().childCount();
    arrayOfPoints.assign(transform().children().begin(), transform().children().end());
}

void FarmManager2::ChangeMySortingOrder(GameObject* temp) {
    if (temp) HeightSorting::applyFromFirst(*temp);
}

void FarmManager2::ObjectPlacedTo(Transform* parent) {
    Log::info("switchIn");
    if (!parent || parent->childCount() == 0) return;
    GameObject& seed = parent->getChild(0)->gameObject();
    int index = SeedIndex(seed.name);
    if (seed.name == "CabbageSeed") Log::info("switchIn0");
    if (seed.name == "CarrotSeed") Log::info("switchIn1");
    if (auto* it = seed.getComponent<Interactable>()) it->ResetMe();
    Log::info("switchInLASt");
    size_t i = static_cast<size_t>(index);
    if (i >= arrayOfPlantsPrefabs.size() || !arrayOfPlantsPrefabs[i]) {
        Log::warning("FarmManager2 " + gameObject().path() + ": no plant for \"" + seed.name + "\" (index " +
                     std::to_string(index) + ")");
        return;
    }
    std::shared_ptr<const Template> grown = i < arrayOfPlantsPrefabs2.size() && arrayOfPlantsPrefabs2[i]
                                                ? arrayOfPlantsPrefabs2[i]
                                                : arrayOfPlantsPrefabs[i];
    GameObject* sprout = instantiate(arrayOfPlantsPrefabs[i], parent);
    if (!sprout) return;
    sprout->transform().setLocalPosition({0, 0, 0});

    Ref<FarmManager2> self(this);
    Ref<Transform> point(parent);
    Ref<GameObject> sproutRef(sprout);
    Tweens::scale(sprout->transform(), Vec3{1, 1, 1}, 0.5f).onComplete([self, point, sproutRef, grown] {
        FarmManager2* me = self.get();
        Transform* p = point.get();
        if (!me || !p) return;
        GameObject* plant = instantiate(grown, p);
        if (!plant) return;
        me->ChangeMySortingOrder(plant);
        Log::info(plant->name);
        plant->transform().setLocalPosition({0, 0, -0.1f});
        if (GameObject* s = sproutRef.get()) Runtime::get().destroy(s);
        plant->setActive(true);
        if (auto* box = plant->getComponent<BoxCollider2D>()) box->setEnabled(true);
        if (auto* it = plant->getComponent<Interactable>()) it->isAllowToDrag = true;
    });
}

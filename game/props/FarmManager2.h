// A farm plot that grows: a seed dropped in a hole goes back to where it came from, a sprout of
// its kind (by the seed's exact name) scales up in the hole for 0.5 s and is then replaced by the
// grown plant, which can be dragged. The grown plant comes from arrayOfPlantsPrefabs2 at the
// seed's index when that list has one there, else from the sprout's own template.
//
// Scene data: as above; `arrayOfPlantsPrefabs`: sprouts for "CabbageSeed", "CarrotSeed", "MoliSeed"
// (any other name: 0), scaled up to 1 in 0.5 s; `arrayOfPlantsPrefabs2`: the grown plant of each
// index (empty entries take the sprout's template). Logs "switchIn", "switchIn0"/"switchIn1",
// "switchInLASt", then the plant's name. A missing template ends the planting (a warning names the
// plot and the seed).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/core/AreaListener.h"

class FarmManager2 : public zen::Behaviour {
    ZEN_COMPONENT(FarmManager2, zen::Behaviour)
  public:
    std::vector<std::shared_ptr<const zen::Template>> arrayOfPlantsPrefabs;
    std::vector<std::shared_ptr<const zen::Template>> arrayOfPlantsPrefabs2;
    std::vector<zen::Ref<zen::Transform>> arrayOfPoints;

    // "CabbageSeed" 0, "CarrotSeed" 1, "MoliSeed" 2, anything else 0.
    static int SeedIndex(const std::string& seedName);

    void onEnable() override;
    void onDisable() override;
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    int length = 0;
    AreaListener area_;
    void ObjectPlacedTo(zen::Transform* parent);
};

// A farm plot whose children are planting holes. A seed dropped in a hole goes back to where it
// came from and the plant of its kind (by the seed's exact name) takes the hole at once.
//
// Scene data: on a `PlacingObjectData` whose points are the holes; `arrayOfPlantsPrefabs`: plant
// templates for "CabbageSeed", "CarrotSeed", "CornSeed", "WheatSeed" (any other name: 0).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "game/core/AreaListener.h"

class FarmManager : public zen::Behaviour {
    ZEN_COMPONENT(FarmManager, zen::Behaviour)
  public:
    std::vector<std::shared_ptr<const zen::Template>> arrayOfPlantsPrefabs;
    std::vector<zen::Ref<zen::Transform>> arrayOfPoints;

    // "CabbageSeed" 0, "CarrotSeed" 1, "CornSeed" 2, "WheatSeed" 3, anything else 0.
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

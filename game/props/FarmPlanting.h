// What both farm plots (FarmManager, FarmManager2) do the same way: the holes are the plot's
// children, the seed is the first child of the hole it was dropped in and goes back to where it
// came from, and a plant of its kind is put in the hole, drawn by its height.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class FarmPlanting {
  public:
    using Plants = std::vector<std::shared_ptr<const zen::Template>>;

    // start(): the plot's children are its holes.
    static void TakeHoles(zen::Transform& plot, std::vector<zen::Ref<zen::Transform>>& holes, int& length);
    // The seed just dropped in `hole`, or null.
    static zen::GameObject* SeedIn(zen::Transform* hole);
    // The seed goes back to where it came from.
    static void SendBack(zen::GameObject& seed);
    // The plant at `index`, or null with a warning naming the plot and the seed.
    static std::shared_ptr<const zen::Template> PlantFor(const zen::Component& plot, const char* plotKind,
                                                         const std::string& seedName, int index,
                                                         const Plants& plants);
    // Puts `plant` in the hole at local depth z, sorted at the template's own offset from the hole
    // before it moves to the hole's centre. Inactive until the caller shows it.
    static zen::GameObject* Plant(const std::shared_ptr<const zen::Template>& plant, zen::Transform& hole,
                                  float z);
};

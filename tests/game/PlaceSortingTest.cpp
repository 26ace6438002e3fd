// Sorting by place keeps its list of an object's sprites between calls; the list must follow
// sprites that arrive below the object (a toy put in a character's hand), leave it, or are
// destroyed.
#include <fstream>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "game/core/Interactable.h"
#include "tests/support/PlayScene.h"

using namespace zen;
using nlohmann::json;

using CoreScene = zentest::PlayScene;

TEST_F(CoreScene, PlaceSortingFollowsSpritesJoiningAndLeavingTheObject) {
    json d = zentest::playRig();
    d["objects"].push_back(
        {{"name", "Toy"},
         {"components",
          {{{"type", "SpriteRenderer"}, {"sprite", "pictures/box.svg"}, {"sortingOrder", 10}},
           {{"type", "BoxCollider2D"}},
           {{"type", "Interactable"}}}}});
    load(d);
    frames();
    GameObject* toy = obj("Toy");
    auto* it = toy->getComponent<Interactable>();
    auto order = [](GameObject* g) { return g->getComponent<SpriteRenderer>()->sortingOrder; };

    it->ChangeMySortingOrderAccordingToPlace(100, "Default");
    EXPECT_EQ(order(toy), 100);

    GameObject* held = GameObject::create("Held", &toy->transform());
    held->addComponent<SpriteRenderer>()->sortingOrder = 3;
    it->ChangeMySortingOrderAccordingToPlace(200, "Default");
    EXPECT_EQ(order(held), 200);  // the new lowest
    EXPECT_EQ(order(toy), 297);   // keeps its offset above it
    EXPECT_EQ(it->GetLowesetSortingOrder(), 200);

    held->transform().setParent(nullptr);
    it->ChangeMySortingOrderAccordingToPlace(50, "Drag_Layer");
    EXPECT_EQ(order(toy), 50);
    EXPECT_EQ(order(held), 200);  // gone from the toy: untouched
    EXPECT_EQ(held->getComponent<SpriteRenderer>()->sortingLayerName, "Default");

    held->transform().setParent(&toy->transform());
    it->ChangeMySortingOrderAccordingToPlace(60, "Default");
    EXPECT_EQ(order(toy), 60);
    EXPECT_EQ(order(held), 210);  // back below the toy, 150 above it as it was
    Runtime::get().destroy(held);
    frames();
    it->ChangeMySortingOrderAccordingToPlace(70, "Default");
    EXPECT_EQ(order(toy), 70);
    EXPECT_EQ(it->GetHighestSortingOrder(), 70);
}

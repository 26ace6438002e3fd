// The shared draw order from height: the numbers the drop routine, the farm plots and the saver
// all depend on.
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/HeightSorting.h"
#include "game/core/MainScript.h"

using namespace zen;

struct HeightSortingTest : ::testing::Test {
    void SetUp() override { MainScript::maxHeightFromCenter = 5; }
    void TearDown() override { Runtime::get().reset(); }
};

TEST_F(HeightSortingTest, OrderFromHeight) {
    struct Case {
        float y;
        int order;
    } cases[] = {{4.75f, 25},
                 {0, 500},
                 {-3, 800},
                 {6, 100},
                 {-1.25f, 625},
                 {-0.019f, 501},
                 {1e30f, 2147483147},
                 {-1e30f, 2147483647},
                 {std::numeric_limits<float>::quiet_NaN(), 500}};
    for (const Case& c : cases) EXPECT_EQ(HeightSorting::orderAt(c.y), c.order) << c.y;
}

TEST_F(HeightSortingTest, FirstRendererSetsTheBaseAndInactiveOnesFollow) {
    GameObject* plant = GameObject::create("Plant");
    plant->transform().setPosition({0, -1, 0});
    auto* a = plant->addComponent<SpriteRenderer>();
    a->sortingOrder = 10;
    a->sortingLayerName = "Drag_Layer";
    GameObject* leaf = GameObject::create("Leaf", &plant->transform());
    auto* b = leaf->addComponent<SpriteRenderer>();
    b->sortingOrder = 4;  // below the first: the first one, not the lowest, is the base
    leaf->setActive(false);

    HeightSorting::applyFromFirst(*plant);
    EXPECT_EQ(a->sortingOrder, 600);
    EXPECT_EQ(b->sortingOrder, 594);
    EXPECT_EQ(a->sortingLayerName, "Default");
    EXPECT_EQ(b->sortingLayerName, "Default");

    GameObject* bare = GameObject::create("Bare");
    HeightSorting::applyFromFirst(*bare);  // no sprites: nothing to do, nothing breaks
}

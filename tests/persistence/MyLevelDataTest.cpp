/*
 * Pins down how MyLevelData starts out and compares: the constructor's first argument sizes eight
 * arrays, the other four size one array each, a negative count throws, and equality looks at the
 * bits of floats.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/persistence/MyLevelData.h"

TEST(MyLevelData, ConstructionSizesEachArrayFromItsArgument) {
    const MyLevelData d(3, 5, 2, 4, 1);
    for (size_t n :
         {d.arrayOfPositionsX.size(), d.arrayOfPositionsY.size(), d.arrayOfPositionsZ.size(),
          d.arrayOfLocalScaleX.size(), d.arrayOfBaseSortingOrder.size(), d.arrayOfSortingLayerName.size(),
          d.arrayOfIsAllowToDrag.size(), d.arrayOfActiveStatus.size()})
        EXPECT_EQ(n, 3u);
    EXPECT_EQ(d.arrayOfStructure.size(), 5u);
    EXPECT_EQ(d.arrayOfGeneratorObjectUsed.size(), 2u);
    EXPECT_EQ(d.arrayOfSwitcherObjectsUsed.size(), 4u);
    EXPECT_EQ(d.arrayOfStateChangerObjectsUsed.size(), 1u);
    EXPECT_EQ(d.arrayOfSortingLayerName[2], std::nullopt);
    EXPECT_EQ(d.arrayOfStructure[4], (serializationInfo{0, 0}));
    EXPECT_FALSE(d.arrayOfActiveStatus[0]);
    EXPECT_EQ(d.CameraX, 0.0f);
    EXPECT_THROW(MyLevelData(0, 0, 0, -1, 0), std::invalid_argument);
}

TEST(MyLevelData, EqualityIsBitwiseOnFloats) {
    MyLevelData a(1, 0, 0, 0, 0), b(1, 0, 0, 0, 0);
    EXPECT_EQ(a, b);
    // Ordinary float comparison calls -0.0f and 0.0f equal; they differ in the sign bit alone, so
    // this passes only with a bitwise comparison.
    b.arrayOfPositionsZ[0] = -0.0f;
    EXPECT_FALSE(a == b);
}

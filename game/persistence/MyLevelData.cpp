/*
 * Sizes a blank level record and compares two records exactly. The constructor turns signed sizes
 * into vector lengths, refusing negatives, and equality looks at every member, with floats
 * compared by their bits.
 */
#include "game/persistence/MyLevelData.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/core/Portable.h"

namespace {
// Without the check, the cast would turn -1 into the largest size_t value; the message names the
// offending argument.
size_t checkedSize(int32_t n, const char* what) {
    if (n < 0) throw std::invalid_argument(std::string("MyLevelData: negative ") + what);
    return static_cast<size_t>(n);
}

// Plain float comparison would call a NaN unequal to itself and 0 equal to -0. Vectors of
// different length compare unequal, since both ends are passed to std::equal.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float x, float y) {
        return zen::bitCast<uint32_t>(x) == zen::bitCast<uint32_t>(y);
    });
}
}  // namespace

MyLevelData::MyLevelData(int32_t size, int32_t allObjectSize, int32_t generatorSize, int32_t switcherSize,
                         int32_t StateChangerSize) {
    // One size serves all eight parallel arrays, which keeps them equal in length as
    // writeLevelData demands.
    const size_t n = checkedSize(size, "size");
    arrayOfPositionsX.resize(n);
    arrayOfPositionsY.resize(n);
    arrayOfPositionsZ.resize(n);
    arrayOfLocalScaleX.resize(n);
    arrayOfBaseSortingOrder.resize(n);
    arrayOfSortingLayerName.resize(n);
    arrayOfIsAllowToDrag.resize(n);
    arrayOfActiveStatus.resize(n);
    arrayOfGeneratorObjectUsed.resize(checkedSize(generatorSize, "generatorSize"));
    arrayOfSwitcherObjectsUsed.resize(checkedSize(switcherSize, "switcherSize"));
    arrayOfStateChangerObjectsUsed.resize(checkedSize(StateChangerSize, "StateChangerSize"));
    // The structure list takes its own count, so it may be longer or shorter than the parallel
    // arrays.
    arrayOfStructure.resize(checkedSize(allObjectSize, "allObjectSize"));
}

bool MyLevelData::operator==(const MyLevelData& o) const {
    return sameBits(arrayOfPositionsX, o.arrayOfPositionsX) &&
           sameBits(arrayOfPositionsY, o.arrayOfPositionsY) &&
           sameBits(arrayOfPositionsZ, o.arrayOfPositionsZ) &&
           sameBits(arrayOfLocalScaleX, o.arrayOfLocalScaleX) &&
           arrayOfBaseSortingOrder == o.arrayOfBaseSortingOrder &&
           arrayOfSortingLayerName == o.arrayOfSortingLayerName &&
           arrayOfIsAllowToDrag == o.arrayOfIsAllowToDrag && arrayOfActiveStatus == o.arrayOfActiveStatus &&
           arrayOfGeneratorObjectUsed == o.arrayOfGeneratorObjectUsed &&
           arrayOfSwitcherObjectsUsed == o.arrayOfSwitcherObjectsUsed &&
           arrayOfStateChangerObjectsUsed == o.arrayOfStateChangerObjectsUsed &&
           arrayOfStructure == o.arrayOfStructure &&
           zen::bitCast<uint32_t>(CameraX) == zen::bitCast<uint32_t>(o.CameraX);
}

// The saved arrangement of one play scene. Members are in file order; see LevelDataWriter for the
// bytes. Members 1 to 8 are parallel arrays over the saver's saved objects.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/serializationInfo.h"

class MyLevelData {
  public:
    // Every entry starts at its zero value (0, 0.0, false, no string, {0, 0}). Throws
    // std::invalid_argument on a negative size, as the managed runtime refuses one.
    MyLevelData(int32_t size, int32_t allObjectSize, int32_t generatorSize, int32_t switcherSize,
                int32_t StateChangerSize);

    std::vector<float> arrayOfPositionsX;
    std::vector<float> arrayOfPositionsY;
    std::vector<float> arrayOfPositionsZ;
    std::vector<float> arrayOfLocalScaleX;
    std::vector<int32_t> arrayOfBaseSortingOrder;
    std::vector<std::optional<std::string>> arrayOfSortingLayerName;  // nullopt: no string
    std::vector<bool> arrayOfIsAllowToDrag;
    std::vector<bool> arrayOfActiveStatus;
    std::vector<int32_t> arrayOfGeneratorObjectUsed;
    std::vector<bool> arrayOfSwitcherObjectsUsed;
    std::vector<int32_t> arrayOfStateChangerObjectsUsed;
    std::vector<serializationInfo> arrayOfStructure;
    float CameraX = 0;

    // Bitwise on floats, so NaN payloads and -0 compare as stored.
    bool operator==(const MyLevelData& o) const;
};

// Writes a MyLevelData as the .NET binary stream already on players' devices. The layout is a
// contract with those files: every byte is fixed, so change nothing here without old files in hand.
#pragma once
#include <cstdint>
#include <vector>

#include "game/persistence/MyLevelData.h"

// Throws std::invalid_argument if the eight per-object arrays (arrayOfPositionsX to
// arrayOfActiveStatus) differ in length, std::length_error if an array or string is longer than
// the format can count (2^31 - 1).
std::vector<uint8_t> writeLevelData(const MyLevelData& record);

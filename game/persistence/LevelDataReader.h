// Reads a MyLevelData back from a .NET binary stream. Every byte is treated as hostile: the
// result is either a complete record or the reason it is not one, never a part of a record.
//
// Besides the exact form LevelDataWriter produces, it takes the other encodings a .NET serializer
// may use for the same record: strings shared by reference, null strings (single and in runs),
// primitive members as typed records, class records without member types, arrays before or after
// the class record, and arrays written inline.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "game/persistence/MyLevelData.h"

struct LevelReadResult {
    std::optional<MyLevelData> record;
    std::string error;  // why there is no record; empty when there is one

    bool ok() const { return record.has_value(); }
};

LevelReadResult readLevelData(std::span<const uint8_t> bytes);

// One entry of the saved hierarchy: a tracked transform and its parent, both as indexes into the
// saver's hierarchy list.
#pragma once
#include <cstdint>

struct serializationInfo {
    int32_t childIndex = 0;
    int32_t parentIndex = 0;  // -1: no parent, or the parent is not in the list

    constexpr bool operator==(const serializationInfo&) const = default;
};

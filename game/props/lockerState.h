// The two states of a locker.
#pragma once
#include <utility>

#include "engine/scene/FieldCodecs.h"

enum class lockerState { open = 0, close = 1 };

namespace zen {
template <>
struct EnumNames<lockerState> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, lockerState> list[] = {{"open", lockerState::open},
                                                                   {"close", lockerState::close}};
};
}  // namespace zen

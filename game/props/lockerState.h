// The two states of a locker.
#pragma once
#include "engine/core/EnumNames.h"

enum class lockerState { open = 0, close = 1 };
ZEN_ENUM_NAMES(lockerState, {"open", lockerState::open}, {"close", lockerState::close})

// Size of the two ordinary banners: network A's standard 320x50 banner or its full-width one.
#pragma once
#include "engine/core/EnumNames.h"

enum class AdSizes { Banner = 0, SmartBanner = 1 };
ZEN_ENUM_NAMES(AdSizes, {"Banner", AdSizes::Banner}, {"SmartBanner", AdSizes::SmartBanner})

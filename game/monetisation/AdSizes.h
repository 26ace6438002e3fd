// Size of the two ordinary banners: network A's standard 320x50 banner or its full-width one.
#pragma once
#include "engine/scene/FieldCodecs.h"

enum class AdSizes { Banner = 0, SmartBanner = 1 };

template <>
struct zen::EnumNames<AdSizes> {
    static constexpr bool defined = true;
    static constexpr std::pair<const char*, AdSizes> list[] = {{"Banner", AdSizes::Banner},
                                                               {"SmartBanner", AdSizes::SmartBanner}};
};

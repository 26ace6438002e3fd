// Internal to sdk/desktop: the pieces DesktopSdk.cpp puts together.
#pragma once

namespace sdkdesktop {
void installPrimo();
void resetPrimo();
void installOrbi();
void resetOrbi();
void installStatly();
void resetStatly();
void installStore();
void resetStore();
}  // namespace sdkdesktop

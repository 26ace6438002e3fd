// The device's services through SDL, so every system SDL runs on (desktop, Android) needs no
// code of ours for them: links are opened by SDL_OpenURL, the app's data folder is
// SDL_GetPrefPath's. The app installs them at start; headless tests run without them.
#pragma once

namespace zen {

void installSdlPlatformServices();

}  // namespace zen

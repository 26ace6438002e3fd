// The pictures a build-list scene draws, listed without loading it: its objects are built held
// (never awake, never enabled), drawn with its own camera and no culling into a scratch list,
// then destroyed again. A backend rasterises the list ahead of the scene change, so the scene's
// first frame, and scrolling over it later, find every picture ready.
#pragma once
#include <vector>

#include "engine/render/DrawList.h"

namespace zen {

// Objects inactive in the file (hidden panels) are left out; disabled renderers and images are
// in (a scene shows them by enabling them). A scene that does not load gives an empty list and
// logs nothing (its own load reports the problems).
std::vector<DrawTexture> scenePictures(int buildIndex);

}  // namespace zen

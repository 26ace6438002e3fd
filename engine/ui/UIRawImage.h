// UIRawImage: a run-time picture (a downloaded image, a drawing) in a UI rectangle, showing the
// `uvRect` part of it (0..1, v = 0 at the top). Without a texture the rectangle is filled with the colour.
#pragma once
#include <memory>

#include "engine/render/DrawList.h"
#include "engine/ui/UIGraphic.h"

namespace zen {

class UIRawImage final : public UIGraphic {
    ZEN_COMPONENT(UIRawImage, UIGraphic)
  public:
    std::shared_ptr<const Image> texture;  // run-time only, not scene data
    Rect uvRect{0, 0, 1, 1};

    void draw(DrawList& out, const UILayout& layout, float windowHeight) const override;
};

}  // namespace zen

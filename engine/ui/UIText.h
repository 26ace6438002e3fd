// UIText: a line or block of text in a UI rectangle, aligned on a 3×3 grid. fontSize is in canvas
// units (scaled with the canvas); `font` is a TTF under content/, or empty for the default font.
#pragma once
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/ui/UIGraphic.h"

namespace zen {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ZEN_ENUM_NAMES(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
               {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
               {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
               {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
               {"LowerRight", TextAnchor::LowerRight})

class UIText final : public UIGraphic {
    ZEN_COMPONENT(UIText, UIGraphic)
  public:
    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;

    void draw(DrawList& out, const UILayout& layout, float windowHeight) const override;
};

}  // namespace zen

// UIImage: a sprite drawn in a UI rectangle. Simple (stretched, or fitted when preserveAspect),
// Sliced (nine-slice; borders are sprite pixels at 100 pixels per canvas unit per world unit,
// i.e. border px × 100 / pixelsPerUnit canvas units, shrunk together when the rect is smaller),
// or Filled: a part of the picture given by fillAmount 0..1, cut horizontally (fillOrigin 0 left,
// 1 right), vertically (0 bottom, 1 top) or as a radial sweep about the centre (fillOrigin 0
// bottom, 1 right, 2 top, 3 left; clockwise unless fillClockwise is false). Without a sprite the
// rectangle is filled with the colour.
#pragma once
#include <memory>
#include "engine/core/EnumNames.h"

#include "engine/core/Assets.h"
#include "engine/ui/UIGraphic.h"

namespace zen {

enum class UIImageType { Simple = 0, Sliced = 1, Filled = 2 };
ZEN_ENUM_NAMES(UIImageType, {"Simple", UIImageType::Simple}, {"Sliced", UIImageType::Sliced},
               {"Filled", UIImageType::Filled})
enum class UIFillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
ZEN_ENUM_NAMES(UIFillMethod, {"Horizontal", UIFillMethod::Horizontal}, {"Vertical", UIFillMethod::Vertical},
               {"Radial360", UIFillMethod::Radial360})

class UIImage final : public UIGraphic {
    ZEN_COMPONENT(UIImage, UIGraphic)
  public:
    std::shared_ptr<const Sprite> sprite;
    UIImageType type = UIImageType::Simple;  // scene data "imageType"
    UIFillMethod fillMethod = UIFillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void draw(DrawList& out, const UILayout& layout, float windowHeight) const override;
    // The filled part as triangles in the local frame with picture coordinates (v = 0 at the
    // top): x, y, u, v per vertex, three vertices per triangle. Used by draw() and tests.
    struct FillVertex {
        float x, y, u, v;
    };
    void fillTriangles(const Rect& local, std::vector<FillVertex>& out) const;
    // The picture's rectangle inside `local` (fitted when preserveAspect).
    Rect drawRect(const Rect& local) const;
};

}  // namespace zen

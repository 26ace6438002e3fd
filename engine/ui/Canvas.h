// Canvas: the root of a UI. A screen-space canvas (ScreenSpaceOverlay) is drawn over the world. Its rectangle
// is the whole screen, measured in canvas units: screen pixels / scale factor. With ScaleWithScreenSize the
// factor follows the screen against `referenceResolution`, matching its width (match 0), its height (match 1)
// or a blend in between (on a log scale, so 0.5 treats width and height alike). Canvases draw by sortingOrder
// (then creation order), each in hierarchy order; a canvas inside another canvas is drawn as part of the
// outer one (disabling it hides its part).
//
// A WorldSpace canvas lives in the scene instead: its rectangle is its own UIRect (sizeDelta,
// pivot) in canvas units, placed by its Transform (scale 0.01 makes 100 canvas units one world
// unit), seen through the main camera, so it scrolls with the world and the event system hits it
// where it is drawn. World-space canvases draw after the world's sprites and before every
// screen-space canvas (each group by sortingOrder, then creation order).
#pragma once
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace zen {

class UIGraphic;
struct DrawList;

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class CanvasRenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };
ZEN_ENUM_NAMES(CanvasRenderMode, {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
               {"WorldSpace", CanvasRenderMode::WorldSpace})
ZEN_ENUM_NAMES(CanvasScaleMode, {"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
               {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize})

class Canvas final : public Component {
    ZEN_COMPONENT(Canvas, Component)
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;               // ConstantPixelSize
    Vec2 referenceResolution{800, 600};  // ScaleWithScreenSize
    float matchWidthOrHeight = 0;        // 0 width .. 1 height

    // Screen pixels per canvas unit for the current screen.
    float effectiveScale() const;
    bool isRootCanvas() const;
    bool inWorld() const { return renderMode == CanvasRenderMode::WorldSpace; }
    uint64_t creationSequence() const { return sequence_; }

    // Enabled root canvases in drawing order (back to front).
    static std::vector<Canvas*> drawingOrder();
    // Graphics of this canvas in drawing order (active objects, enabled graphics).
    void graphics(std::vector<UIGraphic*>& out) const;
    // The topmost raycast-target graphic of any canvas under a screen point (origin bottom left).
    static UIGraphic* raycast(Vec2 screen);
    // Draws every canvas into `out` (the render system's screen pass).
    static void drawAll(DrawList& out);

    Canvas();
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

  private:
    uint64_t sequence_ = 0;
};

}  // namespace zen

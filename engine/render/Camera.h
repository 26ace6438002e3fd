// An orthographic camera looking down -z. Screen coordinates are pixels with the origin at the
// bottom left of the window; the camera draws into its pixel rectangle, which is the whole
// window unless a fixed aspect letterboxes it. The camera's own rotation is not applied.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace zen {

struct Screen {
    static int width();
    static int height();
    static float displayScale();  // drawable pixels per window point (high-DPI)
    static void set(int w, int h, float scale = 1);
};

class Camera final : public Component {
    ZEN_COMPONENT(Camera, Component)
  public:
    float orthographicSize = 5;  // half the visible height, world units
    float fixedAspect = 0;       // 0: follow the screen; > 0: letterbox to this width/height
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int depth = 0;

    // The first enabled camera on an object tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    static const std::vector<Camera*>& allCameras();

    float aspect() const;
    void setAspect(float a) { fixedAspect = a; }
    Rect pixelRect() const;
    float visibleHalfWidth() const { return orthographicSize * aspect(); }

    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    // World units to window pixels along one axis.
    float pixelsPerUnit() const { return pixelRect().h / (2 * orthographicSize); }

    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }
};

}  // namespace zen

/*
 * Holds the window size and the list of enabled cameras as state shared by the whole program, and
 * converts points between window pixels and world units. Both conversions pass through -1..1
 * coordinates across the camera's pixel rectangle and undo each other, depth included. Cameras
 * join the list when enabled and leave when disabled, so "first" means enabled earliest.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/scene/FieldCodecs.h"

namespace zen {

namespace {
struct ScreenState {
    int w = 1280, h = 720;
    float scale = 1;
};
ScreenState& screen() {
    static ScreenState s;
    return s;
}
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> c;
    return c;
}
}  // namespace

int Screen::width() {
    return screen().w;
}
int Screen::height() {
    return screen().h;
}
float Screen::displayScale() {
    return screen().scale;
}
void Screen::set(int w, int h, float scale) {
    // At least one pixel each way, so aspect() and pixelRect() never divide by a zero height.
    screen().w = std::max(1, w);
    screen().h = std::max(1, h);
    screen().scale = scale > 0 ? scale : 1;
}

ZEN_DEFINE_CLASS(Camera) {
    b.field("orthographicSize", &Camera::orthographicSize);
    b.field("fixedAspect", &Camera::fixedAspect);
    b.field("backgroundColor", &Camera::backgroundColor);
    b.field("depth", &Camera::depth);
}

void Camera::onEnable() {
    cameras().push_back(this);
}
void Camera::onDisable() {
    cameras().erase(std::remove(cameras().begin(), cameras().end(), this), cameras().end());
}
const std::vector<Camera*>& Camera::allCameras() {
    return cameras();
}

Camera* Camera::main() {
    for (Camera* c : cameras())
        if (c->gameObject().tag == "MainCamera") return c;
    return cameras().empty() ? nullptr : cameras().front();
}

float Camera::aspect() const {
    if (fixedAspect > 0) return fixedAspect;
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (fixedAspect <= 0) return {0, 0, w, h};
    float screenAspect = w / h;
    // A 1280x720 window with aspect 4:3 gives a view 960 wide, starting at x = 160.
    if (screenAspect > fixedAspect) {  // bars left and right
        float vw = h * fixedAspect;
        return {(w - vw) * 0.5f, 0, vw, h};
    }
    // The same window with aspect 2 gives a view 640 high, starting at y = 40.
    float vh = w / fixedAspect;
    return {0, (h - vh) * 0.5f, w, vh};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    Rect r = pixelRect();
    Vec3 c = transform().position();
    // Points in the letterbox bars are not clamped: they land beyond -1..1 and so outside the
    // visible world.
    float nx = (s.x - r.x) / r.w * 2 - 1, ny = (s.y - r.y) / r.h * 2 - 1;
    return {c.x + nx * orthographicSize * aspect(), c.y + ny * orthographicSize, c.z + s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    Rect r = pixelRect();
    Vec3 c = transform().position();
    float nx = (w.x - c.x) / (orthographicSize * aspect()), ny = (w.y - c.y) / orthographicSize;
    return {r.x + (nx + 1) * 0.5f * r.w, r.y + (ny + 1) * 0.5f * r.h, w.z - c.z};
}

}  // namespace zen

/*
 * Draws the fade from a GUI pass that is registered while the component is enabled. The opacity
 * `a` carries over between passes, and sceneLoaded() only changes the direction, so a fade can
 * turn round midway without a jump.
 */
#include "game/flow/ScreenFader.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(ScreenFader) {
    b.field("FadingTexture", &ScreenFader::FadingTexture);
    b.field("FadingSpeed", &ScreenFader::FadingSpeed);
    b.field("a", &ScreenFader::a);
    b.field("Depth", &ScreenFader::Depth);
    b.field("FadingDirection", &ScreenFader::FadingDirection);
    b.method("sceneLoaded", &ScreenFader::sceneLoaded);
}

void ScreenFader::onEnable() {
    RenderSystem::get().addGuiPass(this, [this] { onGUI(); });
}

void ScreenFader::onDisable() {
    // The registered lambda captures `this`, so the pass has to go when the component is disabled;
    // the same pointer serves as its key.
    RenderSystem::get().removeGuiPass(this);
}

void ScreenFader::sceneLoaded(int direction) {
    FadingDirection = direction;
}

void ScreenFader::screenPictures(std::vector<DrawTexture>& out) const {
    // Drawn over the whole screen, as onGUI() does.
    if (FadingTexture && !FadingTexture->path.empty())
        out.push_back({FadingTexture->path, nullptr,
                       FadingTexture->pixelWidth > 0 ? static_cast<float>(Screen::width()) /
                                                           static_cast<float>(FadingTexture->pixelWidth)
                                                     : 1});
}

void ScreenFader::onGUI() {
    a += static_cast<float>(FadingDirection) * FadingSpeed * Time::deltaTime();
    // Without the clamp `a` would run on past 0 or 1, and a reversed fade would first have to work
    // off the excess before anything changed on screen.
    a = std::clamp(a, 0.0f, 1.0f);
    Color c{1, 1, 1, a};  // the drawing colour (white) with its opacity replaced
    Rect whole{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    RenderSystem::get().drawOverlay(whole, FadingTexture, c, Depth);
}

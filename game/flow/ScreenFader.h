// A full-screen fade overlay in the immediate-mode screen drawing: on every pass the opacity `a`
// moves by FadingDirection x FadingSpeed x frame time, clamped to 0..1, and FadingTexture is drawn
// over the whole screen at depth `Depth` (lower draws on top). With the defaults it starts opaque
// and fades out in 1.25 s. The pass may run more than once in a frame; each run moves `a`.
#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace zen {
struct Sprite;
}

class ScreenFader : public zen::Behaviour {
    ZEN_COMPONENT(ScreenFader, zen::Behaviour)
    ZEN_INSTANCE(ScreenFader)
  public:
    std::shared_ptr<const zen::Sprite> FadingTexture;
    float FadingSpeed = 0.8f;
    float a = 1;
    int Depth = -1000;
    int FadingDirection = -1;

    void onEnable() override;
    void onDisable() override;

    // Bound in scene data: -1 fades towards transparent, +1 towards opaque.
    void sceneLoaded(int direction);
    void screenPictures(std::vector<zen::DrawTexture>& out) const override;

  private:
    void onGUI();
};

// The loading scene between any two scenes: a bar that fills to half in 2 s and to full in 2 s
// more (linear), the scene-change advertising moments, then the scene GameManager names.
//
//   start   banner (not on the run's first loading scene), big banner, the `loadingAd` picture
//           instead of `loading` when the network is reachable, then FillBarFilling
//   2 s     ComplateLoading starts; an interstitial (not on the run's first loading scene)
//   4 s     banner and big banner hidden, "<n>SceneNumber" logged, scene n loaded
#pragma once
#include "engine/scene/Component.h"

namespace zen {
class UIImage;
}

class LoadingScene : public zen::Behaviour {
    ZEN_COMPONENT(LoadingScene, zen::Behaviour)
  public:
    zen::Ref<zen::UIImage> fillBar;
    zen::Ref<zen::UIImage> loading;
    zen::Ref<zen::UIImage> loadingAd;

    void start() override;

    // First half of the bar; at its end the second half and the interstitial moment.
    void FillBarFilling();
    // Second half of the bar, then the scene change.
    void ComplateLoading();

  private:
    float fill() const;
    void setFill(float v);
};

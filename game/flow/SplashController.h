// The studio's splash: plays its opening animation at start; its closing animation is started by
// scene data (an animation event calling CloseSplash). The clips' names are the animator's state
// names.
#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace zen {
class Animator;
struct AnimationClip;
}  // namespace zen

class SplashController : public zen::Behaviour {
    ZEN_COMPONENT(SplashController, zen::Behaviour)
    ZEN_INSTANCE(SplashController)
  public:
    std::shared_ptr<const zen::AnimationClip> openingAnimation;
    std::shared_ptr<const zen::AnimationClip> closingAnimation;
    zen::Ref<zen::Animator> myAnimator;  // the animator on this object, taken at start

    void start() override;

    void OpenSplash();
    void CloseSplash();

  private:
    void playClip(const std::shared_ptr<const zen::AnimationClip>& clip);
};

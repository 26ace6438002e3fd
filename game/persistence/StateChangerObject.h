// A prop with several looks: each press shows the next sprite of a list, or plays the next
// animation of a list, and after the last starts again from the first. The scene state saver
// stores `touchCount` and replays that many presses.
#pragma once
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class StateChangerObject : public zen::Behaviour {
    ZEN_COMPONENT(StateChangerObject, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    bool isSpriteBased = false;
    std::vector<std::shared_ptr<const zen::Sprite>> arrayOfSpritesToChangeWith;
    std::vector<std::shared_ptr<const zen::AnimationClip>> arrayOfAnimatioinClips;
    Clip tappingSound;
    int touchCount = 0;

    void start() override;
    // The press; the restore replays it.
    void OnMouseDown();
    void onPointerDown() override { OnMouseDown(); }
    void onPointerUp() override;

  private:
    zen::Ref<zen::SpriteRenderer> mySpriteRenderer;
    zen::Ref<zen::Animator> myAnimator;
};

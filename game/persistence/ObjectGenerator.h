// A dispenser: a fixed list of ready-made objects that a press on the dispenser releases one by
// one, straight into the finger or onto a release point from which they settle. Its progress (the
// next index) is what the scene state saver stores. Children from index 1 on are a reserve once a
// non-wrapping list is used up.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class ObjectGenerator : public zen::Behaviour {
    ZEN_COMPONENT(ObjectGenerator, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    std::vector<zen::Ref<zen::GameObject>> arrayOfObjectsHolding;
    bool isObjectToHideAutoAtStart = false;
    int currentIndexToActive = 0;
    zen::Ref<zen::Transform> instantiationPoint;
    bool isGenerateInfinite = true;
    bool isObjectPickWhenClick = false;
    Clip tappingSound;

    void start() override;
    // The press (the dispenser's collider pressed); also callable from scripts.
    void OnMouseDown();
    void onPointerDown() override { OnMouseDown(); }
    void onPointerUp() override;
};

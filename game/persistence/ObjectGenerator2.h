// A dispenser whose released object slides out of a machine (`Mac`) with its animation, its
// particles and the hum of the scene's "Fridge". Its progress is not stored.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"

class ObjectGenerator2 : public zen::Behaviour {
    ZEN_COMPONENT(ObjectGenerator2, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    std::vector<zen::Ref<zen::GameObject>> arrayOfObjectsHolding;
    bool isObjectToHideAutoAtStart = false;
    int currentIndexToActive = 0;
    zen::Ref<zen::Transform> instantiationPoint;
    bool isGenerateInfinite = true;
    bool isObjectPickWhenClick = false;
    zen::Ref<zen::GameObject> Mac;
    Clip tappingSound;

    void start() override;
    void OnMouseDown();
    void onPointerDown() override { OnMouseDown(); }
    void onPointerUp() override;

  private:
    void SlideOut(zen::GameObject& o);
};

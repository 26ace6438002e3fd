// A placement area: the spots (points, as child transforms) where dropped objects sit, the draw
// order they get, the sounds and animation of a landing, and the event raised when an object has
// arrived on a point. A point is occupied exactly when it has children.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class PlacingObjectData : public zen::Behaviour {
    ZEN_COMPONENT(PlacingObjectData, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    bool isTouchedObjectReset = false;
    bool isManualMode = false;
    zen::Ref<zen::SpriteRenderer> objectForReference_SP;
    int sortingOrderOfPlacingObject = 0;
    std::string sortingLayerNameOfPlacingObject;
    bool isToUseWorldSortingOrder = false;
    bool isAutoGet = false;
    std::vector<zen::Ref<zen::Transform>> arrayOfPoints;
    std::shared_ptr<const zen::AnimationClip> clipToPlay;
    std::vector<Clip> arrayOfObjectPlacedSounds;
    bool isLoopType = false;
    float ClipVolume = 0.5f;
    // ObjectPlacedTo(objectPlacingPoint)
    zen::Event<zen::Transform*> OnObjectPlaced;
    zen::Ref<zen::AudioSource> myAudioSource;
    zen::Ref<zen::Collider2D> myCollider2D;

    void onEnable() override;
    void start() override;

    int getSortingOrderToPlace();
    std::string getSortingLayerNameToPlace();
    void PlayObjectPlacedEvent(zen::Transform* pointObject);
    void StopLoopSound();
};

// Every prop that waits for a landing subscribes to OnObjectPlaced: its list is compiled once.
extern template class zen::Event<zen::Transform*>;

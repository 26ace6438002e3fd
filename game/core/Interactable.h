// Something the player can pick up, carry and drop. Holds the object's own data (may it be
// dragged, which placement areas accept it, its sounds, its initial state) and the drop routine
// InteractedWith, which snaps it onto an accepted area's nearest free point, lets it stand on or
// fall to the ground, or sends it back to where it started. Also the draw-order helpers that keep
// overlapping sprites consistent: lower on the screen is drawn in front.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class PlacingObjectData;

class Interactable : public zen::Behaviour {
    ZEN_COMPONENT(Interactable, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    std::vector<zen::Ref<zen::Collider2D>> arrayOfAreasToCollideWith;
    bool isAllowToDrag = true;
    bool isCheckDownwards = true;
    bool isAllowToChangeAnimation = true;
    std::shared_ptr<const zen::AnimationClip> animationToTrigger;
    bool isAllowToResetAnimationOnTouch = true;
    Clip tappingSound;
    std::vector<Clip> arrayOfObjectPlacedSounds;
    bool isLoopType = false;
    float ClipVolume = 0.5f;
    zen::Ref<zen::AudioSource> myAudioSource;
    zen::Vec3 originalScale{1, 1, 1};
    zen::Vec3 originalPosition;
    zen::Quat originalRotation;
    zen::Ref<zen::GameObject> lastInteractedWithObject;
    // OnTocuhStart / OnTocuhEnded
    zen::Event<> OnTouchDown;
    zen::Event<> OnTouchEnded;

    // The drop routine; subclasses replace it.
    virtual void InteractedWith();
    void DetectNearestGround(bool onGround);
    void ResetMe();
    void StartAction();
    void EndAction();
    void ChangeMySortingOrderAccordingToWorld();
    int GetLowesetSortingOrder();
    int GetHighestSortingOrder();
    void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
    void PlayLoopSound();
    void StopLoopSound();

    // The creation step (not chained: a subclass with its own replaces it) and the start step
    // (a subclass's start step calls this one first).
    void awake() override;
    void start() override;

    // The size an object takes from its height in the scene when it is re-sorted there. The item
    // mover owns that rule's settings and installs it; without one the size stays.
    static inline void (*scaleToWorld)(zen::Transform& object) = nullptr;

    // No sprite renderer at all: the orders are these sentinels, so such an object is never picked.
    static constexpr int kNoSprites = -2147483647 - 1;

  protected:
    zen::Ref<zen::Transform> initParent;
    int initSortingOrder = 0;
    bool initAllowToDrag = false;

    int FindNearestAvailableChildPointInArea(int Index);
    // The landing every draggable shares: under the point at its own scale and the area's draw
    // order, then a 0.25 s glide onto it; on arrival the area hears of it, then `arrived` runs.
    void GlideOntoPoint(PlacingObjectData& P, zen::Transform& point, std::function<void()> arrived = {});
    void PlayARandomPlaceOrItemSound(const std::vector<Clip>& PODSounds, bool isLoop,
                                     zen::AudioSource* mySource);

  private:
    float boundsArea = 0.25f;
    // Every sprite renderer of the object and its children, kept while the subtree's structure
    // stays the same (neighbours are re-sorted at every landing near them).
    std::vector<zen::SpriteRenderer*> spriteCache_;
    uint64_t spriteCacheVersion_ = 0;
    const std::vector<zen::SpriteRenderer*>& Sprites();

    enum class Variant { Around, Below };
    // Goes through hit colliders as the two drop phases do; true when the object landed.
    bool TryAreas(const std::vector<zen::Collider2D*>& hits, Variant v, const char* logLine, bool& sawGround);
    void LandOnPoint(PlacingObjectData& P, int k, Variant v);
    void LandInArea(PlacingObjectData& P, zen::Collider2D& hit, Variant v);
    void RebindIfGift();
    void PlayOwnState(const std::string& state);
};

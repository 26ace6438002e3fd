// Anything that opens and closes and holds objects while closed: a part that turns open, a part
// that slides open, or a prop drawn as two pictures. While closed, what its placement areas hold
// cannot be dragged, the areas accept nothing and, if it says so, areas and contents are hidden.
// Every locker starts closed.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "game/props/lockerState.h"

class LockerObject : public zen::Behaviour {
    ZEN_COMPONENT(LockerObject, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;

    std::vector<zen::Ref<zen::Collider2D>> arrayOfAreaUnderConsidration;
    bool isToHideAlsoWhenClosed = false;
    bool isWorkingIndependently = true;
    bool isAngleBased = true;
    bool isAngleYBased = true;
    bool isAngleXBased = true;
    bool isMovingBased = true;
    bool isMovingYBased = true;
    bool isMovingXBased = true;
    float rotationAngleY = 0;
    float rotationAngleX = 0;
    zen::Ref<zen::GameObject> OpenStateImage;
    zen::Ref<zen::GameObject> CloseStateImage;
    bool isColliderBased = false;
    Clip openingSound;
    Clip closingSound;

    lockerState CurrentState() const { return currentState; }
    // Stores the state, then closes or opens.
    void CurrentState(lockerState value);

    // Move the locker and its contents; neither changes the stored state.
    void OpenTheLocker();
    void CloseTheLocker();
    void LockObjects();

    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    lockerState currentState = lockerState::close;
    float defaultRotationY = 0;
    float defaultRotationX = 0;
    float defaultMoveY = 0;
    float defaultMoveX = 0;
    bool stop = false;
    zen::Bounds openStateBound;
    zen::Bounds closeStateBound;
    bool hasOpenStateBound = false;
    bool hasCloseStateBound = false;
    // Bumped by every close: an unlock scheduled by an earlier open sees it and does nothing, so a
    // locker closed again mid-move never leaves its contents free.
    uint32_t closings = 0;
    bool subscribed = false;

    enum class Kind { Rotating, Sliding, Picture };
    Kind kind() const;
    void UnlockObjects();
    void OnTouchBegin(zen::Vec3 mousePosition);
    void OnTouchEnded();
    void SetContentsDraggable(bool allow);
    void SetAreas(bool on);
    void PlaySound(const Clip& clip);
    // The end of an opening move: unlock unless a close came in between.
    void FinishOpening(uint32_t closingsAtOpen);
    bool TakeBounds(const zen::Ref<zen::GameObject>& image, zen::Bounds& out) const;
};

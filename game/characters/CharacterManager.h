// A character: a figure the player takes out of the character bar, stands on the floor, sits
// on seats and dresses. Dragged like any Interactable, but with its own drop routine (a small
// fixed search circle, no test of the area's enabled flag, back into the bar or to its pick-up
// place when nothing takes it), its own floor draw order (every character standing near a
// landing one is re-sorted by height, 42 per 0.1 units plus 10 per neighbour), outfits (one
// index of each outfit array shown at a time) and two hands that can hold things.
//
// Scene data, by name:
// - the object: tag "Character", a `BoxCollider2D` over the figure (feet at the object's position),
//   an `Animator`, a `CharacterManager`
// - `SpriteMeshes`: the limb pictures: `Legs`, `FootL`/`FootR` (with the shoes), `Body`,
//   `Dress0..2`, `LeftArm_2`, `RightArm_2`, `Head`; inside a character the orders stay within 0..8
//   so characters re-sorted 10 apart never interleave
// - `LeftArm_3`, `RightArm_3`: the arm bones, turned with the arm pictures by the clips; the first
//   child is the hand (`LeftHand`, with its `HoldingPoint`), then the gloves `GloveL0..2`
// - `CharacterManager`: `AutoGetParts` true (the hands are found by the bone names),
//   `arrayOfDress`, `arrayOfShoes1/2`, `arrayOfGlove1/2` (one object per style, the same index
//   looks the same on everyone), `currentShoeNumber` and `currentGloveNumber` matching the active
//   shoes and gloves, `arrayOfAreasToCollideWith` (e.g. the sofa)
// - the controller: first state "IdleAnimation" (the first clip, played at every pick-up and
//   take-in), "IdleAnimation2" (a sway), "IdleAnimation3" (a wave, back to idle), "Sit" (named like
//   the seats' `clipToPlay` clip). Every clip keys every animated property, so changing state never
//   leaves a limb where another clip put it
// - arm events: the wave sends the raised arm behind the body (`ChangeRightHandSorting` 0) and back
//   in front at its end (1), each after `ResetMyAnimatorEventValues` (one latch for both arms)
// A seat is a placement area whose points are where the hips go and whose `clipToPlay` is the "Sit"
// clip; the character's `arrayOfAreasToCollideWith` must list its collider.
#pragma once
#include <vector>

#include "game/core/Interactable.h"

class PlacingObjectData;

class CharacterManager : public Interactable {
    ZEN_COMPONENT(CharacterManager, Interactable)
  public:
    bool isInCharacterBar = true;
    std::vector<zen::Ref<zen::GameObject>> arrayOfDress;
    std::vector<zen::Ref<zen::GameObject>> arrayOfShoes1;
    std::vector<zen::Ref<zen::GameObject>> arrayOfShoes2;
    std::vector<zen::Ref<zen::GameObject>> arrayOfGlove1;
    std::vector<zen::Ref<zen::GameObject>> arrayOfGlove2;
    int currentDressNumber = 0;
    int currentShoeNumber = 0;
    int currentGloveNumber = 0;
    bool AutoGetParts = false;
    // Entry 0 the left hand, entry 1 the right; a hand's first child is its holding point.
    std::vector<zen::Ref<zen::Transform>> arrayOfHands{nullptr, nullptr};
    std::vector<zen::Ref<PlacingObjectData>> arrayOfBodyParts;

    void InteractedWith() override;
    void GetActiveDressNumber();
    // The three switches show one index of their arrays. An index outside an array (or outside
    // the partner array for shoes and gloves) changes nothing.
    void ChangeMyDressTo(int index);
    void ChangeMyShoesTo(int index);
    void ChangeMyGlovesTo(int index);
    // Animation events: move an arm sprite in front of (1) or behind (anything else) the whole
    // character. One latch for both, opened again by ResetMyAnimatorEventValues.
    void ChangeLeftHandSorting(int orderNumber);
    void ChangeRightHandSorting(int orderNumber);
    void ResetMyAnimatorEventValues();

    // The hand `i` (0 left, 1 right), or null when it is missing.
    zen::Transform* hand(int i) const;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    // The fixed numbers of the drop routine.
    static constexpr float kSearchRadius = 0.15f;
    static constexpr float kGroundProbeRadius = 0.1f;
    static constexpr float kNeighbourRadius = 0.6f;
    static constexpr float kNeighbourReach = 2.0f;
    static constexpr float kBarPickUpY = -3.5f;

  private:
    bool stopRecursion = false;
    bool stopAnimationEvent = false;
    // Set by the item mover's release (our touch-ended event) and taken by the drop routine that
    // follows it, so a drop run without a drag knows it has no pick-up place.
    bool releasedByDrag = false;
    bool dropFollowsDrag = false;  // the drop routine now running follows a drag

    void ResetMyCharacter();
    // Hide the Interactable operations of the same names for calls made on a character.
    void DetectNearestGround(bool onGround);
    void ChangeMySortingOrderAccordingToWorld();

    void OnReleased();
    enum class Phase { Around, Below };
    bool TryAreas(const std::vector<zen::Collider2D*>& hits, Phase phase, bool& sawGround);
    void LandOnPoint(PlacingObjectData& P, int k);
    void ChangeArmSorting(const char* arm, int orderNumber);
    static void ShowOnly(std::vector<zen::Ref<zen::GameObject>>& a, std::vector<zen::Ref<zen::GameObject>>* b,
                         int index);
};

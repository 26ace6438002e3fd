// The sliding strip of characters at the bottom of a play scene. A button opens and closes it:
// open, its characters are shown large and can be dragged out; a character picked from the strip
// and dragged along it pushes its neighbours aside, and any character released over the open
// strip is taken into the nearest free standing point; the strip scrolls sideways between its
// limits when it is wider than the view. Closed, its characters are shrunk, cannot be dragged,
// and the strip is hidden (its object inactive). One per scene, published as `instance`.
//
// Scene data: A strip along the bottom with a row of standing points, each holding at most one
// character (its first child). It starts closed: its characters shrink to
// `CharacterScalingDownFactor` (0.1), cannot be dragged, and 0.8 s later the strip's object is
// switched off. The button opens it: in 0.8 s the characters grow to `CharacterScalingUpFactor`
// (0.7) with their hands hidden and their own placement area off, the strip rises by its own height
// while the camera sinks by as much, and then they can be dragged out. The button takes no clicks
// while the strip moves. While open, a finger on the empty strip scrolls it sideways between its
// limits (half the strip's width minus half the view's, either side); a character picked from the
// strip and carried along it pushes its neighbours one point towards the first free point; any
// character let go over the open strip is taken into the nearest free point (no drop routine runs
// for it; what it held goes back to its own starting place). Pressing the button mid-drag first
// takes a character over the strip in. `ClosePanel` also puts back every tethered toy in the bar;
// the scene saver calls it before it saves. Published as `CharacterBarController.instance`.
// - On the bar's own object: a `SpriteRenderer` (the strip; its bounds are the bar's touch area, so
// it must lie at world depth 0, like the characters dragged over it) and the behaviour. The bar
// normally rides with the camera (a child of it, at local z 10 under a camera at z -10): it places
// itself so that its top edge is half the background's height below the camera's centre.
// - `arrayOfStandingPoints`, or `isAutoGetStandingPoints` with the points as the bar's only direct
// children; every child of a point a character (tag "Character", a `CharacterManager`, an animator
// whose first clip is its idle, hands filled in).
// - `characterPanelTransform`: the object of the open/close `UIButton` (a picture, no words).
// - `isScrollingOff`: stretch the strip (nine-slice, so give its picture a `border` sidecar) to the
// view's width so that it cannot scroll. `MakeScalingUpFactor_CharacterScale`: characters keep
// the bar's scale when taken out.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace zen {
class UIButton;
}

class CharacterManager;

class CharacterBarController : public zen::Behaviour {
    ZEN_COMPONENT(CharacterBarController, zen::Behaviour)
    ZEN_INSTANCE(CharacterBarController)
  public:
    bool isScrollingOff = false;
    bool isCharacterPanelOpen = false;
    bool isAutoGetStandingPoints = false;
    std::vector<zen::Ref<zen::Transform>> arrayOfStandingPoints;
    float CharacterScalingUpFactor = 0.7f;
    float CharacterScalingDownFactor = 0.1f;
    bool MakeScalingUpFactor_CharacterScale = false;
    zen::Ref<zen::Transform> characterPanelTransform;
    float ButtonYPositionWithHiddenPanel = 0;
    float ButtonYPositionWithShowingPanel = 0;
    zen::Ref<zen::SpriteRenderer> myBarRenderer;

    void onEnable() override;
    void onDisable() override;
    void start() override;

    void CalculatePositionsData();
    // Index of the nearest free standing point (an occupied one counts as 100 away; all taken: 0).
    // -1 when the bar has no standing point at all.
    int FindTheNearestChild_WithoutParent(zen::Transform* objectDragged);
    void PanelButtonFunction();
    void OpenPanel();
    void ClosePanel();
    // The open strip's picture holds `p` (at depth 0).
    bool StripContains(zen::Vec3 p) const;

  private:
    zen::Ref<zen::UIButton> characterPanelButton;
    zen::Ref<zen::Camera> myCamera;
    bool stop = true;
    zen::Vec3 location;
    bool onTouchMove = false;
    float panelHeight = 0;
    float originalPositionY = 0;
    float cameraInitPositionY = 0;
    float minimum_CameraX = 0;
    float maximum_CameraX = 0;
    zen::Vec3 TouchStartingPosition;
    zen::Vec3 currentTouchPosition;
    zen::Vec3 PanelStartingPostion;

    void OnTouchBegin(zen::Vec3 mosPosition);
    void OnTouchMoved();
    void OnTouchEnded();
    void SetPanelRelatedSettings();
    int FindTheNearestChildPoint(zen::Transform* objectDragged);
    void ScaleUpCharacter();
    void ScaleDownCharacter();
    void MakeRoom(zen::Transform& dragged);
    void SetButtonTakesClicks(bool on);
    // The character standing on point i (its first child), or null.
    CharacterManager* StandingAt(size_t i) const;
    zen::Transform* Point(size_t i) const;
};

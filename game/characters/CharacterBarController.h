// The sliding strip of characters at the bottom of a play scene. A button opens and closes it:
// open, its characters are shown large and can be dragged out; a character picked from the strip
// and dragged along it pushes its neighbours aside, and any character released over the open
// strip is taken into the nearest free standing point; the strip scrolls sideways between its
// limits when it is wider than the view. Closed, its characters are shrunk, cannot be dragged,
// and the strip is hidden (its object inactive). One per scene, published as `instance`.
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

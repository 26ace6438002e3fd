// Sideways scrolling of a play scene: the camera follows the finger horizontally between the
// background's left and right edges. Anything that handles a touch itself sets `stop`.
//
// Platform choice: a desktop window can be resized, so the limits are computed again whenever
// the screen size changes, keeping the view's left edge where it was. Scenes are laid out for a
// 16:9 screen; on any other shape the start view keeps the left edge the scene's camera has at
// 16:9, and the camera never shows past the background's edges.
#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class CameraController : public zen::Behaviour {
    ZEN_COMPONENT(CameraController, zen::Behaviour)
    ZEN_INSTANCE(CameraController)
  public:
    static bool stop;

    void awake() override;
    void start() override;
    void update() override;
    void SetCameraRelatedSettings();

    static void resetStatics();

  private:
    bool isTouchEnabled = false;
    zen::Ref<zen::Camera> myCamera;
    float minimum_CameraX = 0;
    float maximum_CameraX = 0;
    zen::Vec3 TouchStartingPosition;
    zen::Vec3 currentTouchPosition;
    zen::Vec3 CameraStartingPostion;
    zen::Ref<zen::Transform> bgTransform;
    bool onTouchMove = false;
    int currentFingerID = 0;
    int limitsWidth = 0, limitsHeight = 0;  // the screen the limits were computed for

    void StartPan();
    void PanStep();
    void keepInside(float x);
};

// Sideways scrolling of a play scene: the camera follows the finger horizontally between the
// background's left and right edges. Anything that handles a touch itself sets `stop`.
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

    void StartPan();
    void PanStep();
};

// Picks the topmost draggable object under the finger, carries it on the drag layer with the
// camera frozen, and 0.05 s after release hands it to its drop routine.
#pragma once
#include "engine/core/ProjectSettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/time/Coroutine.h"

class ItemMover : public zen::Behaviour {
    ZEN_COMPONENT(ItemMover, zen::Behaviour)
    ZEN_INSTANCE(ItemMover)
  public:
    zen::LayerMask interactableLayer;
    float TopYLimit = 0;
    float BottomYLimit = -2;
    bool useScalingEffect = true;
    float minScaling = 0.4f;
    float maxScaling = 1;

    static zen::Ref<zen::GameObject> selectedItem;
    static zen::Vec3 previousPosition;
    // Set by the scene's character bar: whether the bar takes this object where it is now (a
    // child or something to wear, let go on its open strip).
    static bool (*overOpenBar)(zen::GameObject&);

    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

    void OnTouchBegin(zen::Vec3 mosPos);
    void OnTouchMoved();
    void OnTouchEnded();
    zen::Task x();
    void ChangeMyScaleAccordingToWorld(zen::Transform* objectToScale);
    // Moves `obj` the least distance that puts all of its drawn picture inside the place's
    // background (MainScript's), so nothing let go near an edge hangs outside the place.
    static void KeepPictureInside(zen::GameObject& obj);
    static constexpr float kAnimatedRoom = 0.35f;
    // The world box of what `obj` draws: its own sprite if it has one, else all its active
    // sprites. False if it draws nothing.
    static bool PictureBounds(zen::GameObject& obj, zen::Vec3& lo, zen::Vec3& hi);

    static void resetStatics();

  private:
    zen::Ref<zen::Camera> myCamera;
    zen::Vec3 location;
    bool stop = false;
    zen::Vec3 offset;
    zen::Vec3 curScreenPoint;
    zen::Vec3 curPosition;
    float screenMaxHeight = 0;
    float currentScale = 1;
};

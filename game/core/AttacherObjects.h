// A draggable object on a drawn cord: the cord runs from a fixed anchor to a point on the object
// wherever the player carries it. Its drop routine is simpler than the base one: it lands only in
// an accepted area right under it (enabled or not) and otherwise glides back to where it started.
#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Template.h"
#include "game/core/Interactable.h"

class ThreadRenderer;

class AttacherObjects : public Interactable {
    ZEN_COMPONENT(AttacherObjects, Interactable)
  public:
    zen::Ref<zen::Transform> startingStaticPoint;
    zen::Ref<zen::Transform> endingMovingPoint;
    std::shared_ptr<const zen::Template> ThreadPrefab;
    std::shared_ptr<const zen::Sprite> threadMaterial;
    zen::Color threadColor;
    float threadWidth = 0.1f;
    zen::Ref<zen::GameObject> thread;
    zen::Ref<ThreadRenderer> threadUsing;
    zen::Ref<zen::Transform> endPoint;
    zen::Vec3 initialPosition;

    void onEnable() override;
    void start() override;
    void lateUpdate() override;

    void InteractedWith() override;
    void ResetAttacherObject();
};

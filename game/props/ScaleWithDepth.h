// Makes a draggable look nearer as it goes lower in a place with depth: it grows as it is carried
// down towards the front and shrinks as it is carried up towards the back, relative to the size it
// was authored with where it was authored, so it never changes size at its first touch. Only the
// object that carries it scales; the item mover's place-wide height scaling is another rule.
//
// Scene data: `farY` (the world height of the back, where it is smallest; default 0), `nearY`
// (the front, where it is largest; default -4) and `nearGrowth` (its size at the front over its
// size at the back; default 1.5). Above `farY` and below `nearY` the size stays.
//
// The size follows the object's height every frame wherever it is (carried, falling to the
// ground, on an area's point, restored from a save), except on a point of an area that shrinks
// what is put on it away (`isTouchedObjectReset`): that area owns the size until it sends the
// object back.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class ScaleWithDepth : public zen::Behaviour {
    ZEN_COMPONENT(ScaleWithDepth, zen::Behaviour)
  public:
    float farY = 0;
    float nearY = -4;
    float nearGrowth = 1.5f;

    void awake() override;
    void lateUpdate() override;

    // The size at world height y relative to the size at the back (1 at and above `farY`,
    // `nearGrowth` at and below `nearY`).
    float GrowthAt(float y) const;
    // Sets the object's size for where it stands now.
    void ScaleForHeight();

  private:
    zen::Vec3 authoredScale{1, 1, 1};
    float authoredGrowth = 1;
};

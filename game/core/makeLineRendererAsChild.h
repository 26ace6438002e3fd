// Moves a tethered object's cord under another scene object at start, so the cord is shown and
// hidden with it (the character bar's strip, for toys tethered inside the bar).
//
// Scene data: A toy on a cord from a fixed anchor. Dropped over one of its
// `arrayOfAreasToCollideWith` right under it (within a quarter of its picture's width; the area may
// even be switched off) it snaps to the nearest free point in 0.25 s, or stays where it was let go
// in an area without points; dropped anywhere else (the floor included) it glides back to where it
// started in 0.25 s.
// - `ThreadPrefab`: a template (`"#Name"` or a file) with a `LineRenderer` and a `ThreadRenderer`
// whose `arrayOfThreadPoints` lists the cord's points, first to last. The first point is put on
// `startingStaticPoint` when the toy is enabled; the last follows `endingMovingPoint` every frame
// (after the frame's tweens, so also while the toy glides). Inner points stay where the template
// has them. The toy keeps its one cord: enabled again (the bar reopening) it reuses it.
// - `threadMaterial`: a picture stretched over the cord (its height across the cord: a picture
// that is dark at the top and bottom and light in the middle draws an outlined cord of any
// length), tinted by `threadColor`; `threadWidth` in world units. A `LineRenderer` takes the same
// picture in its own `texture` field.
// - A `SpriteRenderer` on the toy's own object (its width sets the drop radius).
// - `makeLineRendererAsChild` (`needToSetActiveFall`, `muftiQlander`): moves the toy's cord under
// another object at start, so it hides with it (a toy tethered inside the bar).
#pragma once
#include "engine/scene/Component.h"

class AttacherObjects;

class makeLineRendererAsChild : public zen::Behaviour {
    ZEN_COMPONENT(makeLineRendererAsChild, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> needToSetActiveFall;
    zen::Ref<AttacherObjects> muftiQlander;

    void start() override;
};

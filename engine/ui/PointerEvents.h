// PointerEvents: pointer presses on colliders (the pointer's button 0, or the first finger,
// through Camera::main()), a system run before the frame's update. Physics answers the "what is
// under this point" query; this picks the one drawn on top and tells its object.
//
// On press the topmost collider under the pointer gets onPointerDown on every component of its
// object; while held that object gets onPointerDrag every later frame; on release it gets
// onPointerUp wherever the pointer is. Topmost: nearest to the camera (smallest world z of the
// collider's object), then the object drawn on top (its own SpriteRenderer, else the first in its
// children: higher sorting layer, then higher order in layer; an object without any counts as
// "Default", 0), then the later-created collider. The press goes to the collider's object.
#pragma once
#include "engine/core/Math.h"

namespace zen {

class Collider2D;
class GameObject;

class PointerEvents {
  public:
    // The topmost collider at a world point (the pointer's choice), or null.
    static Collider2D* topmostAt(Vec2 point);

    // Presses driven by hand (the automation harness): press holds the object (it gets
    // onPointerDrag every frame) until release. False when the object is missing, inactive or
    // has no collider in the world (press), or is not the pressed object (release).
    static bool press(GameObject* object);
    static bool release(GameObject* object);
    static GameObject* pressed();
};

}  // namespace zen

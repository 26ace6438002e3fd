// What a behaviour is told about a contact between two solid (non-trigger) colliders: the other
// collider and body, and where and how hard they met. Given to onCollisionEnter2D, -Stay2D and
// -Exit2D of the components on both colliders' objects (and on the objects of their bodies).
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace zen {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other one
    Collider2D* otherCollider = nullptr;  // this side's own
    Rigidbody2D* rigidbody = nullptr;     // the other one's body, null when transform-driven
    GameObject* gameObject = nullptr;     // the other collider's object
    Vec2 point;                           // a contact point (world), zero on exit
    Vec2 normal;                          // from this side towards the other, zero on exit
};

}  // namespace zen

// Physics2D: the scene's 2D physics world (Box2D) and its queries.
//
// Queries see every enabled collider on an active object (triggers included), filtered by the
// physics layer of the collider's object. Colliders are brought in line with their transforms
// before each query, so an object moved this frame is found where it now is.
//
// Orders (deterministic):
//   overlapCircleAll / overlapPointAll: ascending distance from the query point to the collider's
//     shape (0 for every collider containing the point), ties by collider creation order.
//   raycastAll: first the colliders that contain the ray's origin (distance 0, creation order),
//     then the others by ascending hit distance, ties by creation order. Each collider appears
//     once. An infinite distance casts 100 000 world units.
//
// Triggers (at each fixed step, after the bodies moved): a pair of colliders where at least one
// is a trigger and their shapes overlap gets onTriggerEnter2D on the first step of the overlap,
// onTriggerStay2D on each later step and onTriggerExit2D on the first step apart. Any pair counts,
// transform-driven ones included (no body needed), except two colliders on the same object or on
// the same Rigidbody2D. Each side's object (and its rigidbody's object, if another) hears it on
// every component, enabled or not, with the other collider as argument. Per step: exits first,
// then enters and stays, pairs in creation order. A collider leaving the world (disabled, its
// object deactivated or destroyed) ends its pairs at once: the other side hears onTriggerExit2D,
// and its own object too if that is still active.
//
// Pointer presses on colliders: engine/ui/PointerEvents.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/ProjectSettings.h"

namespace zen {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kUnboundedRayLength = 100000.0f;

    static Vec2 gravity();
    static void setGravity(Vec2 g);  // default (0, -9.81), restored by Runtime::reset()

    static std::vector<Collider2D*> overlapCircleAll(Vec2 point, float radius,
                                                     LayerMask mask = LayerMask::all());
    static Collider2D* overlapCircle(Vec2 point, float radius, LayerMask mask = LayerMask::all());
    // The same colliders as overlapCircleAll, unsorted, each with its distance from the point (0
    // when it contains it): for callers that pick one by their own rule and the list order only
    // as a tie-break (ascending distance, then creationId()), without sorting every hit.
    static void overlapCircleEach(Vec2 point, float radius, LayerMask mask,
                                  const std::function<void(Collider2D*, float distance)>& fn);
    static std::vector<Collider2D*> overlapPointAll(Vec2 point, LayerMask mask = LayerMask::all());
    static Collider2D* overlapPoint(Vec2 point, LayerMask mask = LayerMask::all());
    // A zero direction finds nothing.
    static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                LayerMask mask = LayerMask::all());
    static RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                LayerMask mask = LayerMask::all());

    // Brings every collider and body in line with its transform now.
    static void syncTransforms();
};

}  // namespace zen

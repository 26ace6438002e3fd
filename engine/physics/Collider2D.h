// Collider2D: the base of the 2D colliders. Each enabled collider on an active object is one or
// more Box2D fixtures that follow the object's whole transform projected on the view plane
// (world position, rotation, lossy scale; a shape turned about y looks narrower).
//
// A collider belongs to the nearest Rigidbody2D on its object or its parents (its fixtures ride
// that body); without one it is transform-driven: it has a Box2D body of its own (static, made
// kinematic once it moves) placed at its transform, picked up before every query and every fixed
// step. Moving or turning it moves that body (a broad-phase proxy move); only a change of shape,
// scale or skew rebuilds its fixtures.
//
// Geometry fields (offset, isTrigger and each shape's own) may be written directly; a write is
// seen at the next fixed step, or at the next query once any transform has changed. Call
// refresh() to have it seen by the very next query.
//
// A shape that collapses to nothing (zero scale, a box turned edge-on, pieces under ~5 mm)
// has no fixture while it stays that way: queries do not find it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/ColliderLayout.h"
#include "engine/scene/Component.h"

namespace zen {

class Rigidbody2D;
class PhysicsWorld;

// One convex piece of a collider in its object's local space.
struct ShapePiece {
    bool circle = false;
    Vec2 center;                 // circle
    float radius = 0;            // circle
    std::vector<Vec2> vertices;  // polygon, at most 8, convex
};

class Collider2D : public Component, protected ColliderHead, protected ColliderLayout {
    ZEN_COMPONENT(Collider2D, Component)
  public:
    ~Collider2D() override;
    // Colliders are aligned to cache lines (ColliderLayout.h). The aligned forms of the global allocator
    // split chunks and fragment the heap, which makes freeing many colliders slow: these take a
    // plain block with room to align in.
    static void* operator new(size_t n, std::align_val_t a);
    static void operator delete(void* p, std::align_val_t a) noexcept;

    // World box of the fixtures (zero size at the object's position when the collider has none).
    Bounds bounds() const;
    // Whether the world point lies inside the collider (false when it is not in the world).
    bool overlapPoint(Vec2 point) const;
    // The body this collider's fixtures ride, or null when transform-driven.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the collider currently has fixtures in the physics world.
    bool inWorld() const;
    // Picks up field changes before the next query.
    void refresh();

    // Stable creation order; ties of query results are broken by it.
    uint64_t creationId() const { return id_; }

    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

    // The collider's convex pieces in its object's local space, offset applied.
    virtual void buildPieces(std::vector<ShapePiece>& out) const = 0;

  protected:
    Collider2D();
    // True when the fields that shape the pieces differ from the last call (then remembers them).
    virtual bool shapeChanged() = 0;

  private:
    friend class PhysicsWorld;

  public:
    // Scene data, declared last: they share the per-step cache line that the fixed step compares
    // them on (ColliderLayout.h). offset is in local units, before the object's scale and rotation.
    bool isTrigger = false;
    Vec2 offset;
    // Surface of solid contacts, read when the fixtures are built: friction 0 (ice) and up, and
    // bounciness 0 (a thud) to 1 (a perfect bounce). Two colliders meet with the larger bounciness.
    float friction = 0.4f;
    float bounciness = 0;
};

}  // namespace zen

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
#include "engine/physics/RoomGrid.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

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

// One fixture as it lies in the world, copied out when it is placed so that queries and trigger
// tests read plain world coordinates instead of transforming Box2D's local shapes each time.
// Corners only (counter-clockwise, as Box2D keeps them): the tests take each edge's direction
// from its two corners, so a box's piece fits one cache line.
struct PlacedPiece {
    float box[4] = {0, 0, 0, 0};  // lower x, y, upper x, y of the bare shape
    bool circle = false;
    int count = 0;     // polygon corners
    float radius = 0;  // circle
    Vec2 v[8];         // the corners; a circle's centre is v[0]
};

// One fixture in its body's space, copied out when it is built, so that placing it in the world
// reads nothing of Box2D's.
struct LocalPiece {
    bool circle = false;
    int count = 0;  // polygon corners
    float radius = 0;
    Vec2 v[8];  // the corners; a circle's centre is v[0]
};

class Collider2D : public Component {
    ZEN_COMPONENT(Collider2D, Component)
  public:
    ~Collider2D() override;
    // Colliders are aligned to cache lines (below). The aligned forms of the global allocator
    // split chunks and fragment the heap, which makes freeing many colliders slow: these take a
    // plain block with room to align in.
    static void* operator new(size_t n, std::align_val_t a);
    static void operator delete(void* p, std::align_val_t a) noexcept;

    // isTrigger and offset (local units, before the object's scale and rotation) are declared at
    // the end, beside the fields the fixed step compares them with.
    // Surface of solid contacts, read when the fixtures are built: friction 0 (ice) and up, and
    // bounciness 0 (a thud) to 1 (a perfect bounce). Two colliders meet with the larger bounciness.
    float friction = 0.4f;
    float bounciness = 0;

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
    PlacedPiece& piece(size_t i) { return i == 0 ? piece0_ : morePieces_[i - 1]; }
    const PlacedPiece& piece(size_t i) const { return i == 0 ? piece0_ : morePieces_[i - 1]; }
    void setPieceCount(size_t n) {
        pieces_ = static_cast<uint32_t>(n);
        morePieces_.resize(n > 1 ? n - 1 : 0);
    }
    LocalPiece& local(size_t i) { return i == 0 ? local0_ : moreLocal_[i - 1]; }
    void setLocalCount(size_t n) { moreLocal_.resize(n > 1 ? n - 1 : 0); }

    // The fields are grouped by the pass that reads them, each group on cache lines of its own, so
    // the passes over many colliders touch few lines of each. Rarely read ones first.
    mutable uint32_t stamp_ = 0;           // per-query de-duplication
    size_t slot_ = 0;                      // index in PhysicsWorld::colliders_
    bool inContact_ = false;               // in a touching solid pair of the last step
    std::vector<PlacedPiece> morePieces_;  // the pieces after the first (piece0_)
    std::vector<LocalPiece> moreLocal_;    // the same in the body's space (after local0_)

    // Read when its transform or shape changed: where it stands and what it was built with.
    alignas(64) Transform* xf_ = nullptr;
    uint64_t seenVersion_ = 0;
    b2Body* body_ = nullptr;         // the body its fixtures are on: its own, or its rigidbody's
    b2Body* ownBody_ = nullptr;      // while transform-driven
    float ownXf_[4] = {0, 0, 1, 0};  // where the own body stands: x, y, cos, sin of ownAngle_
    float ownAngle_ = 0;
    bool ownMoved_ = false;  // moved since it was made (then kinematic in Box2D)
    // The collider's leaf in the world's query tree, present while queries can find it (it has
    // fixtures on an enabled body), and the tree's (fattened) box of it.
    int proxy_ = -1;
    float treeBox_[4] = {0, 0, 0, 0};
    std::vector<b2Fixture*> fixtures_;
    float key_[6] = {0, 0, 0, 0, 0, 0};  // body-local linear map and translation last built with
    // Trigger candidates while transform-driven: the other transform-driven colliders whose rooms
    // (room_, below) overlap this one's. A move that stays inside the room re-tests only those
    // instead of looking candidates up again.
    std::vector<Collider2D*> near_;
    RoomGrid::Place roomAt_;  // where room_ is in PhysicsWorld's grid of rooms, while roomValid_
    size_t touchedSlot_ = 0;  // 1 + index in PhysicsWorld::touched_ while listed there
    LocalPiece local0_;       // the first fixture in its body's space

    // The fixtures in world space, the first inline (most colliders are one piece): a trigger test
    // reads it beside the fields below. A box's piece is one cache line.
    alignas(64) PlacedPiece piece0_;

    // Read of every candidate near a moved trigger and of both colliders of every trigger pair at
    // every pass: one cache line.
    alignas(64) float placedBox_[4] = {0, 0, 0, 0};  // around the placed pieces
    // A box around placedBox_ with some room to move in: lower x, y, upper x, y.
    float room_[4] = {0, 0, 0, 0};
    uint64_t id_ = 0;
    uint64_t builtAt_ = 0;  // PhysicsWorld::builds_ when its fixtures were last made or moved
    uint32_t serial_ = 0;   // bumped on each entry into the world
    uint32_t pieces_ = 0;   // placed pieces: piece0_, then morePieces_
    bool roomValid_ = false;
    bool registered_ = false;
    // Copies kept on this line of what the per-step line holds: whether rigidbody_ is set, and
    // lastTrigger_ (isTrigger as its fixtures were built).
    bool ridden_ = false;
    bool builtTrigger_ = false;
    uint32_t pairCount_ = 0;  // trigger pairs of the last pass it is in

  protected:
    // Read of every collider at every fixed step, with the shape class's own fields right after:
    // one cache line. The walk calls shapeCheck_ instead of the virtual shapeChanged: each shape
    // class sets it to a function of its own, so the vtable's line is not loaded.
    alignas(64) bool (*shapeCheck_)(Collider2D&) = nullptr;

  private:
    Rigidbody2D* rigidbody_ = nullptr;
    Vec2 lastOffset_;
    bool lastTrigger_ = false;
    bool needsRebuild_ = true;
    bool placeStale_ = false;  // fixtures made or moved since the pieces were written
    bool xfChanged_ = false;   // its transform was listed as changed since the last sync

  public:
    bool isTrigger = false;
    Vec2 offset;
};

}  // namespace zen

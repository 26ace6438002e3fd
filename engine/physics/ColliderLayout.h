// The private layout of a Collider2D: what PhysicsWorld's passes keep per collider, grouped by
// the pass that reads it, each group on cache lines of its own, so the passes over many colliders
// touch few lines of each: the per-step check of every collider reads one line with the shape
// class's fields (the collider's own public fields and the shape's follow this base's last
// group, in its tail), a trigger test one line of the other collider (two more when their boxes
// overlap), and a moved collider is placed from its own copy of its fixtures' shapes
// (LocalPiece), without reading Box2D's. Internal to engine/physics: Collider2D inherits these
// protected, so behaviours see none of it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RoomGrid.h"

class b2Body;
class b2Fixture;

namespace zen {

class Collider2D;
class Rigidbody2D;
class Transform;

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

// Read beside the component's own fields (its object, for the layer test of every query
// candidate): they share its last cache line.
struct ColliderHead {
    mutable uint32_t stamp_ = 0;  // per-query de-duplication
    size_t colliderSlot_ = 0;     // index in PhysicsWorld::colliders_
    bool inContact_ = false;      // in a touching solid pair of the last step
};

// Not POD (its members have initialisers), so the derived class's fields may use its tail.
struct ColliderLayout {
    PlacedPiece& piece(size_t i) { return i == 0 ? piece0_ : morePieces_[i - 1]; }
    const PlacedPiece& piece(size_t i) const { return i == 0 ? piece0_ : morePieces_[i - 1]; }
    void setPieceCount(size_t n) {
        pieces_ = static_cast<uint32_t>(n);
        morePieces_.resize(n > 1 ? n - 1 : 0);
    }
    LocalPiece& local(size_t i) { return i == 0 ? local0_ : moreLocal_[i - 1]; }
    void setLocalCount(size_t n) { moreLocal_.resize(n > 1 ? n - 1 : 0); }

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
    RoomGrid::Place roomAt_;               // where room_ is in PhysicsWorld's grid of rooms, while roomValid_
    size_t touchedSlot_ = 0;               // 1 + index in PhysicsWorld::touched_ while listed there
    LocalPiece local0_;                    // the first fixture in its body's space
    std::vector<PlacedPiece> morePieces_;  // the pieces after the first (piece0_)
    std::vector<LocalPiece> moreLocal_;    // the same in the body's space (after local0_)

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

    // Read of every collider at every fixed step, with Collider2D's own fields (isTrigger, offset,
    // friction, bounciness) and the shape class's right after, in this base's tail: one cache line. The walk
    // calls shapeCheck_ instead of the virtual shapeChanged: each shape class sets it to a function of its
    // own, so the vtable's line is not loaded.
    alignas(64) bool (*shapeCheck_)(Collider2D&) = nullptr;

    Rigidbody2D* rigidbody_ = nullptr;
    Vec2 lastOffset_;
    bool lastTrigger_ = false;
    bool needsRebuild_ = true;
    bool placeStale_ = false;  // fixtures made or moved since the pieces were written
    bool xfChanged_ = false;   // its transform was listed as changed since the last sync
};

}  // namespace zen

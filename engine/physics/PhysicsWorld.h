// PhysicsWorld: the System behind Physics2D (one b2World per runtime). Keeps colliders and
// bodies in line with their transforms, steps the world, delivers trigger and contact events. It answers
// queries; which collider the pointer presses is engine/ui/PointerEvents' business.
//
// Queries and triggers use a tree of its own (one leaf per collider, over the world-space copy of
// its fixtures), so they do not depend on Box2D's broad phase; transform-driven colliders find
// their trigger candidates in a grid of rooms (RoomGrid.h). Box2D is needed only to simulate
// rigidbodies: while there are none, the colliders' own bodies are disabled (no broad-phase
// proxies to move) and the world is not stepped.
// Internal to engine/physics; game code uses Physics2D.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Runtime.h"

namespace zen {

class PhysicsWorld final : public System {
  public:
    // Created and registered with the Runtime on first use.
    static PhysicsWorld& get();

    b2World& world() { return *world_; }
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g);

    void addCollider(Collider2D* c);
    void removeCollider(Collider2D* c);
    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    void markDirty() { dirty_ = true; }

    // full: look at every collider even if no transform changed (field writes).
    void sync(bool full);

    std::vector<Collider2D*> overlapCircle(Vec2 p, float r, LayerMask mask, bool firstOnly);
    // Every overlapping collider once, unsorted, with its distance from p.
    void overlapCircleEach(Vec2 p, float r, LayerMask mask,
                           const std::function<void(Collider2D*, float)>& fn);
    std::vector<Collider2D*> overlapPoint(Vec2 p, LayerMask mask);
    std::vector<RaycastHit2D> raycast(Vec2 origin, Vec2 dir, float distance, LayerMask mask);

    // World box and point test of a collider's current fixtures.
    bool colliderBounds(const Collider2D& c, Bounds& out);
    bool colliderContains(const Collider2D& c, Vec2 p);

    void fixedStep(float dt) override;
    void reset() override;

  private:
    PhysicsWorld();
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        uint32_t sa, sb;
        uint64_t ia, ib;  // creation ids, the sort order
        // Whether a's and b's objects have contact listeners (kHears*), as last looked up, and
        // whether the pair began at the last pass (kEntered).
        uint8_t hears = 0;
    };
    enum class TriggerEvent { Enter, Stay, Exit };
    // A touching pair of solid colliders after a step: a contact point and the normal from a to b.
    struct Touch {
        Pair pair;
        b2Vec2 point;
        b2Vec2 normal;
    };

    void createWorld();
    void syncBody(Rigidbody2D* rb);
    [[gnu::noinline]] void syncCollider(Collider2D* c, bool shape);
    void destroyFixtures(Collider2D* c);
    void buildFixtures(Collider2D* c, const float key[6]);
    void applyMass(Rigidbody2D* rb);
    Rigidbody2D* findRigidbody(Collider2D* c) const;
    void writeBack();
    void updateTriggers();
    bool pairAlive(const Pair& p) const;
    static uint8_t hearing(const Pair& p);
    bool movedSinceTriggers(const Collider2D* c) const;
    void deliver(TriggerEvent e, Collider2D& self, Collider2D& other);
    void updateContacts();
    void deliverContact(TriggerEvent e, Collider2D& self, Collider2D& other, const Touch* touch);
    void placeOwnBody(Collider2D* c, b2Vec2 pos, float angle);
    void moveOwnBody(Collider2D* c);
    void place(Collider2D* c);
    void dropProxy(Collider2D* c);
    void enableOwnBodies(bool on);
    template <class F>
    void queryTree(const b2AABB& box, F&& f) const;
    void dropOwnBody(Collider2D* c);
    void compactColliders();
    void queryPairs(Collider2D* c, std::vector<Pair>& now);
    void findNear(Collider2D* c);
    void testNear(Collider2D* c, std::vector<Pair>& now);
    void unlinkNear(Collider2D* c, size_t i);
    void dropNear(Collider2D* c);
    void forgetRoom(Collider2D* c);
    void touch(Collider2D* c);
    void ride(Collider2D* c, Rigidbody2D* rb);
    // Changes whenever a collider's trigger calls may reach other listeners than before.
    uint64_t listenerState() const { return GameObject::contactListenersVersion() + rides_; }
    static bool piecesOverlap(const Collider2D& c, const Collider2D& o);
    static Pair pairOf(Collider2D* c, Collider2D* o);
    static b2Transform bodyTransform(const Collider2D& c);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<b2DynamicTree> tree_;  // leaf user data: the Collider2D
    RoomGrid rooms_;                       // the valid rooms of transform-driven colliders
    Vec2 gravity_{0, -9.81f};
    // By creation id. Removal leaves a hole (null) and re-adding an old collider appends it, so
    // both are constant time; the next sync closes the holes and restores the order.
    std::vector<Collider2D*> colliders_;
    size_t colliderHoles_ = 0;
    bool collidersUnsorted_ = false;
    std::vector<Rigidbody2D*> bodies_;  // by registration
    uint64_t seenChange_ = ~0ull;
    bool dirty_ = true;
    bool hierarchyDirty_ = true;
    uint32_t stamp_ = 0;
    uint32_t nextSerial_ = 1;
    std::vector<Pair> pairs_;  // overlapping trigger pairs, sorted by (a, b) creation id
    std::vector<Pair> nowPairs_, foundPairs_, beforePairs_, exitPairs_;
    std::vector<Collider2D*> movedScratch_, refittedScratch_, knownScratch_;
    std::vector<Touch> contacts_;       // touching solid pairs of the last step, sorted the same way
    uint64_t builds_ = 0;               // fixture builds so far
    uint64_t buildsAtTriggers_ = 0;     // builds_ at the end of the last trigger pass
    uint64_t rides_ = 0;                // changes of a collider's rigidbody
    uint64_t listenersAtTriggers_ = 0;  // listenerState() the pairs' hears are of
    // Colliders made or moved since the last trigger pass, so that pass need not visit the rest.
    std::vector<Collider2D*> touched_;
    std::vector<Transform*> changedXf_;  // scratch for sync
    // Scratch for buildFixtures (the shapes point into the circles and polygons).
    std::vector<ShapePiece> scratchPieces_;
    std::vector<b2CircleShape> scratchCircles_;
    std::vector<b2PolygonShape> scratchPolygons_;
    std::vector<const b2Shape*> scratchShapes_;
    std::vector<b2Vec2> scratchVertices_;
};

}  // namespace zen

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace zen {

namespace {

constexpr float kOverlapSlop = 10.0f * b2_epsilon;  // Box2D's own "touching" threshold

// Projected 2D affine of a transform: columns (a, b) = x axis, (c, d) = y axis, then translation.
struct Affine2 {
    float a, b, c, d, tx, ty;
};

Affine2 affineOf(const Transform& t) {
    const Mat4& m = t.localToWorld();
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

bool finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Tree traversal with the callback inlined (Box2D's own queries go through a virtual call and a
// fixture lookup per leaf).
template <class F>
struct TreeQuery {
    const b2DynamicTree* tree;
    F& f;
    bool QueryCallback(int32 id) { return f(static_cast<Collider2D*>(tree->GetUserData(id))); }
};
template <class F>
struct TreeRay {
    const b2DynamicTree* tree;
    F& f;
    float RayCastCallback(const b2RayCastInput& in, int32 id) {
        return f(in, static_cast<Collider2D*>(tree->GetUserData(id)));
    }
};

// Where an own body stands: x, y, cos, sin (Box2D's copy is kept up only while it simulates).
b2Transform ownTransform(const float* x) {
    b2Transform xf;
    xf.p.Set(x[0], x[1]);
    xf.q.c = x[2];
    xf.q.s = x[3];
    return xf;
}

// A box as lower x, y, upper x, y.
b2AABB grown(const float* box, float by) {
    b2AABB out;
    out.lowerBound.Set(box[0] - by, box[1] - by);
    out.upperBound.Set(box[2] + by, box[3] + by);
    return out;
}

void storeBox(float* out, const b2AABB& box) {
    out[0] = box.lowerBound.x;
    out[1] = box.lowerBound.y;
    out[2] = box.upperBound.x;
    out[3] = box.upperBound.y;
}

Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

float distanceBetween(const b2DistanceProxy& pa, const b2Transform& xa, const b2DistanceProxy& pb,
                      const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA = pa;
    in.proxyB = pb;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// A fixture's shape in its body's space.
void takeLocal(LocalPiece& out, const b2Shape* s) {
    if (s->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(s);
        out.circle = true;
        out.count = 0;
        out.radius = c->m_radius;
        out.v[0] = {c->m_p.x, c->m_p.y};
        return;
    }
    auto* poly = static_cast<const b2PolygonShape*>(s);
    out.circle = false;
    out.count = poly->m_count;
    out.radius = 0;
    for (int i = 0; i < poly->m_count; ++i) out.v[i] = {poly->m_vertices[i].x, poly->m_vertices[i].y};
}

// A fixture at its body's current transform.
void placePiece(PlacedPiece& out, const LocalPiece& in, const b2Transform& xf) {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    auto grow = [&](b2Vec2 p, float r) {
        lo[0] = std::min(lo[0], p.x - r);
        lo[1] = std::min(lo[1], p.y - r);
        hi[0] = std::max(hi[0], p.x + r);
        hi[1] = std::max(hi[1], p.y + r);
    };
    out.circle = in.circle;
    out.count = in.count;
    out.radius = in.radius;
    int corners = in.circle ? 1 : in.count;
    for (int i = 0; i < corners; ++i) {
        b2Vec2 p = b2Mul(xf, b2Vec2(in.v[i].x, in.v[i].y));
        out.v[i] = {p.x, p.y};
        grow(p, in.radius);
    }
    out.box[0] = lo[0];
    out.box[1] = lo[1];
    out.box[2] = hi[0];
    out.box[3] = hi[1];
}

void placePiece(PlacedPiece& out, const b2Shape* s, const b2Transform& xf) {
    LocalPiece local;
    takeLocal(local, s);
    placePiece(out, local, xf);
}

// How far q lies outside the edge from a to b, times the edge's length (the outward normal of a
// counter-clockwise polygon's edge is the edge turned clockwise).
inline float outside(Vec2 a, Vec2 b, Vec2 q) {
    return (b.y - a.y) * (q.x - a.x) - (b.x - a.x) * (q.y - a.y);
}

inline Vec2 nextCorner(const PlacedPiece& s, int i) {
    return s.v[i + 1 < s.count ? i + 1 : 0];
}

// Distance from a point outside a polygon piece to its nearest edge segment.
[[gnu::noinline]] float outsideDistance(const PlacedPiece& s, Vec2 q) {
    float best = INFINITY;
    for (int i = 0; i < s.count; ++i) {
        Vec2 a = s.v[i], e = nextCorner(s, i) - a;
        float len2 = dot(e, e);
        float t = len2 > 0 ? std::clamp(dot(q - a, e) / len2, 0.0f, 1.0f) : 0.0f;
        Vec2 d = q - (a + e * t);
        best = std::min(best, dot(d, d));
    }
    return std::sqrt(best);
}

// Exact distance from a point to a piece (0 inside): edge planes first (a point under the finger
// is usually inside), then the nearest edge segment.
inline float pieceDistance(const PlacedPiece& s, Vec2 q) {
    if (s.circle) {
        Vec2 d = q - s.v[0];
        return std::max(0.0f, std::sqrt(dot(d, d)) - s.radius);
    }
    for (int i = 0; i < s.count; ++i)
        if (outside(s.v[i], nextCorner(s, i), q) > 0) return outsideDistance(s, q);
    return 0;
}

// Inside or on the edge, as Box2D's TestPoint.
bool pieceContains(const PlacedPiece& s, Vec2 q) {
    if (s.circle) {
        Vec2 d = q - s.v[0];
        return dot(d, d) <= s.radius * s.radius;
    }
    for (int i = 0; i < s.count; ++i)
        if (outside(s.v[i], nextCorner(s, i), q) > 0) return false;
    return true;
}

bool boxesApart(const float* a, const float* b) {
    return a[0] - kOverlapSlop > b[2] || b[0] - kOverlapSlop > a[2] || a[1] - kOverlapSlop > b[3] ||
           b[1] - kOverlapSlop > a[3];
}

// How b's corners lie against a's edges, the one that separates most: 2 when an edge has all of
// them at least the touching distance outside (apart), 0 when every edge has some inside
// (overlapping), 1 in between (within touching distance). Stops at the first 2.
int edgeSeparation(const PlacedPiece& a, const PlacedPiece& b) {
    int best = 0;
    // The edge from p to q: the least outside distance of b's corners, times the edge's length
    // (the edge's plane offset is taken off once the least is found).
    auto edge = [&](Vec2 p, Vec2 q) {
        Vec2 e = q - p;
        float m;
        if (b.count == 4) {  // a box, the common case, unrolled
            float m0 = e.y * b.v[0].x - e.x * b.v[0].y;
            float m1 = e.y * b.v[1].x - e.x * b.v[1].y;
            float m2 = e.y * b.v[2].x - e.x * b.v[2].y;
            float m3 = e.y * b.v[3].x - e.x * b.v[3].y;
            m = std::min(std::min(m0, m1), std::min(m2, m3));
        } else {
            m = INFINITY;
            for (int j = 0; j < b.count; ++j) m = std::min(m, e.y * b.v[j].x - e.x * b.v[j].y);
        }
        m -= e.y * p.x - e.x * p.y;
        if (m < 0) return 0;  // some corner inside (overlapping pieces never get further)
        float len2 = dot(e, e);
        if (!(len2 > 0)) return 0;  // no direction: separates nothing
        return m * m >= kOverlapSlop * kOverlapSlop * len2 ? 2 : 1;
    };
    if (a.count == 4) {
        for (int i = 0; i < 4; ++i) {
            int k = edge(a.v[i], a.v[(i + 1) & 3]);
            if (k == 2) return 2;
            best = std::max(best, k);
        }
        return best;
    }
    for (int i = 0; i < a.count; ++i) {
        int k = edge(a.v[i], nextCorner(a, i));
        if (k == 2) return 2;
        best = std::max(best, k);
    }
    return best;
}

bool piecesTouch(const PlacedPiece& a, const PlacedPiece& b) {
    if (boxesApart(a.box, b.box)) return false;
    if (a.circle && b.circle) {
        Vec2 d = a.v[0] - b.v[0];
        return std::sqrt(dot(d, d)) - a.radius - b.radius < kOverlapSlop;
    }
    if (a.circle) return pieceDistance(b, a.v[0]) - a.radius < kOverlapSlop;
    if (b.circle) return pieceDistance(a, b.v[0]) - b.radius < kOverlapSlop;
    // Separating axes of two convex polygons: apart on an edge normal means apart; inside on
    // every one means overlapping. Only the sliver in between needs the distance query.
    int sep = edgeSeparation(a, b);
    if (sep < 2) sep = std::max(sep, edgeSeparation(b, a));
    if (sep == 2) return false;
    if (sep == 0) return true;
    b2Vec2 va[b2_maxPolygonVertices], vb[b2_maxPolygonVertices];
    for (int i = 0; i < a.count; ++i) va[i].Set(a.v[i].x, a.v[i].y);
    for (int i = 0; i < b.count; ++i) vb[i].Set(b.v[i].x, b.v[i].y);
    b2DistanceProxy pa, pb;
    pa.Set(va, a.count, 0);
    pb.Set(vb, b.count, 0);
    b2Transform id;
    id.SetIdentity();
    return distanceBetween(pa, id, pb, id) < kOverlapSlop;
}

}  // namespace

// Where the body its fixtures are on stands.
b2Transform PhysicsWorld::bodyTransform(const Collider2D& c) {
    return c.body_ == c.ownBody_ ? ownTransform(c.ownXf_) : c.body_->GetTransform();
}

// The pair of two colliders, the one made first as a.
PhysicsWorld::Pair PhysicsWorld::pairOf(Collider2D* c, Collider2D* o) {
    Collider2D* a = c->id_ < o->id_ ? c : o;
    Collider2D* b = a == c ? o : c;
    return {a, b, a->serial_, b->serial_, a->id_, b->id_};
}

// Whether any piece of one collider overlaps any piece of the other.
bool PhysicsWorld::piecesOverlap(const Collider2D& c, const Collider2D& o) {
    for (size_t i = 0; i < c.pieces_; ++i)
        for (size_t j = 0; j < o.pieces_; ++j)
            if (piecesTouch(c.piece(i), o.piece(j))) return true;
    return false;
}

void PhysicsWorld::ride(Collider2D* c, Rigidbody2D* rb) {
    if (c->rigidbody_ != rb) ++rides_;  // which objects hear its trigger calls changed
    c->rigidbody_ = rb;
    c->ridden_ = rb != nullptr;
    if (c->ridden_ && c->roomValid_) dropNear(c);  // rooms are for transform-driven colliders
}

namespace {

// How far ahead a walk over many colliders asks for the memory it will read.
constexpr size_t kAhead = 8;

// b2DynamicTree::MoveProxy keeps a leaf whose box holds the new one and is not larger than it by
// more than five times its margin (b2_aabbExtension); within this much it keeps it for certain.
constexpr float kTreeKeep = 5 * b2_aabbExtension;

// Room a transform-driven collider may move in before its trigger candidates are looked up
// again, and how much larger than its shape a room may stay (shrinking shapes get a new one).
constexpr float kRoom = 0.25f;
constexpr float kRoomSlack = 2 * kRoom;

// A polygon piece Box2D accepts: no two points within its weld distance, and some area.
bool usablePolygon(const std::vector<b2Vec2>& v) {
    const float weld = 0.25f * b2_linearSlop * b2_linearSlop;
    int unique = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        bool dup = false;
        for (size_t j = 0; j < i; ++j)
            if (b2DistanceSquared(v[i], v[j]) < weld) dup = true;
        if (!dup) ++unique;
    }
    if (unique < 3) return false;
    float area = 0;
    for (size_t i = 0; i < v.size(); ++i) area += b2Cross(v[i], v[(i + 1) % v.size()]);
    return std::fabs(area) * 0.5f > 1e-6f;
}

}  // namespace

// ---------------------------------------------------------------- set-up

template <class F>
void PhysicsWorld::queryTree(const b2AABB& box, F&& f) const {
    TreeQuery<std::remove_reference_t<F>> q{tree_.get(), f};
    tree_->Query(&q, box);
}

PhysicsWorld& PhysicsWorld::get() {
    static PhysicsWorld* w = [] {
        auto* p = new PhysicsWorld();  // lives as long as the Runtime, which is never torn down
        Runtime::get().addSystem(p);
        return p;
    }();
    return *w;
}

PhysicsWorld::PhysicsWorld() {
    createWorld();
}

void PhysicsWorld::createWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y));
    tree_ = std::make_unique<b2DynamicTree>();
    dirty_ = hierarchyDirty_ = true;
}

void PhysicsWorld::setGravity(Vec2 g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::reset() {
    // Runtime::reset destroyed every object first; anything left is forgotten, not called.
    for (Collider2D* c : colliders_) {
        if (!c) continue;
        c->fixtures_.clear();
        c->setPieceCount(0);
        c->proxy_ = -1;
        c->placeStale_ = false;
        c->body_ = c->ownBody_ = nullptr;
        ride(c, nullptr);
        c->registered_ = false;
        c->pairCount_ = 0;
        c->inContact_ = false;
        c->near_.clear();
        c->roomValid_ = false;
        c->roomAt_ = {};
        c->touchedSlot_ = 0;
    }
    rooms_.clear();
    touched_.clear();
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->registered_ = false;
    }
    colliders_.clear();
    colliderHoles_ = 0;
    collidersUnsorted_ = false;
    bodies_.clear();
    pairs_.clear();
    contacts_.clear();
    builds_ = buildsAtTriggers_ = 0;
    listenersAtTriggers_ = 0;
    gravity_ = {0, -9.81f};
    world_.reset();
    createWorld();
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::addCollider(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->xf_ = &c->transform();
    c->xf_->watch(c);
    c->serial_ = nextSerial_++;
    c->needsRebuild_ = true;
    if (!colliders_.empty() && colliders_.back() && colliders_.back()->id_ > c->id_)
        collidersUnsorted_ = true;
    c->slot_ = colliders_.size();
    colliders_.push_back(c);
    dirty_ = true;
}

void PhysicsWorld::compactColliders() {
    if (colliderHoles_) {
        colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
        colliderHoles_ = 0;
    }
    if (collidersUnsorted_) {
        std::sort(colliders_.begin(), colliders_.end(),
                  [](const Collider2D* x, const Collider2D* y) { return x->id_ < y->id_; });
        collidersUnsorted_ = false;
    }
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = i;
}

void PhysicsWorld::removeCollider(Collider2D* c) {
    if (!c->registered_) return;
    destroyFixtures(c);
    dropOwnBody(c);
    c->registered_ = false;
    c->xf_->unwatch(c);
    c->body_ = nullptr;
    ride(c, nullptr);
    colliders_[c->slot_] = nullptr;
    ++colliderHoles_;
    dropNear(c);
    if (c->touchedSlot_) {
        touched_[c->touchedSlot_ - 1] = nullptr;
        c->touchedSlot_ = 0;
    }
    if (c->inContact_) {
        c->inContact_ = false;
        // Its contacts end now too: both sides hear the exit (a destroyed side's object is skipped).
        std::vector<Touch> ended;
        for (const Touch& t : contacts_)
            if (t.pair.a == c || t.pair.b == c) ended.push_back(t);
        contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                       [c](const Touch& t) { return t.pair.a == c || t.pair.b == c; }),
                        contacts_.end());
        for (const Touch& t : ended) {
            Collider2D* other = t.pair.a == c ? t.pair.b : t.pair.a;
            deliverContact(TriggerEvent::Exit, *other, *c, nullptr);
            deliverContact(TriggerEvent::Exit, *c, *other, nullptr);
        }
    }
    if (!c->pairCount_) return;
    c->pairCount_ = 0;
    // End its trigger pairs now: the other side hears the exit, and its own object if still active.
    std::vector<Pair> ended;
    for (const Pair& p : pairs_)
        if (p.a == c || p.b == c) {
            ended.push_back(p);
            --(p.a == c ? p.b : p.a)->pairCount_;
        }
    if (ended.empty()) return;
    pairs_.erase(
        std::remove_if(pairs_.begin(), pairs_.end(), [c](const Pair& p) { return p.a == c || p.b == c; }),
        pairs_.end());
    for (const Pair& p : ended) {
        Collider2D* other = p.a == c ? p.b : p.a;
        deliver(TriggerEvent::Exit, *other, *c);
        deliver(TriggerEvent::Exit, *c, *other);
    }
}

void PhysicsWorld::addBody(Rigidbody2D* rb) {
    if (rb->registered_) return;
    rb->registered_ = true;
    if (bodies_.empty()) enableOwnBodies(true);
    bodies_.push_back(rb);
    Transform& t = rb->transform();
    Affine2 m = affineOf(t);
    b2BodyDef def;
    def.position.Set(m.tx, m.ty);
    def.angle = std::atan2(m.b, m.a);
    def.type = rb->bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                            : b2_staticBody;
    def.gravityScale = rb->gravityScale;
    def.linearDamping = rb->linearDrag;
    def.angularDamping = rb->angularDrag;
    def.fixedRotation = rb->freezeRotation;
    def.enabled = rb->simulated;
    def.linearVelocity.Set(rb->velocity.x, rb->velocity.y);
    def.angularVelocity = rb->angularVelocity * kDeg2Rad;
    rb->body_ = world_->CreateBody(&def);
    rb->appliedType_ = rb->bodyType;
    rb->appliedGravity_ = rb->gravityScale;
    rb->appliedLinearDrag_ = rb->linearDrag;
    rb->appliedAngularDrag_ = rb->angularDrag;
    rb->appliedFreeze_ = rb->freezeRotation;
    rb->appliedSimulated_ = rb->simulated;
    rb->appliedVelocity_ = rb->velocity;
    rb->appliedAngularVelocity_ = rb->angularVelocity;
    rb->appliedMass_ = rb->mass;
    rb->massDirty_ = true;
    rb->seenVersion_ = t.version();
    dirty_ = hierarchyDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody2D* rb) {
    if (!rb->registered_) return;
    // Its colliders fall back to being transform-driven at the next sync.
    for (Collider2D* c : colliders_)
        if (c && c->rigidbody_ == rb) {
            destroyFixtures(c);
            ride(c, nullptr);
            c->body_ = nullptr;
            c->needsRebuild_ = true;
        }
    if (rb->body_) world_->DestroyBody(rb->body_);
    rb->body_ = nullptr;
    rb->registered_ = false;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    if (bodies_.empty()) enableOwnBodies(false);
    dirty_ = hierarchyDirty_ = true;
}

// Own bodies take part in Box2D's broad phase only while something may collide with them.
void PhysicsWorld::enableOwnBodies(bool on) {
    for (Collider2D* c : colliders_)
        if (c && c->ownBody_) {
            if (on) moveOwnBody(c);
            c->ownBody_->SetEnabled(on);
        }
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::sync(bool full) {
    bool moved = Transform::changeCount() != seenChange_ || hierarchyDirty_;
    if (!full && !dirty_ && !moved) return;
    dirty_ = false;
    if (colliderHoles_ || collidersUnsorted_) compactColliders();
    // Which colliders' transforms changed, from the transforms' own list: the others need not be
    // asked (a field write is still seen: every collider's fields are compared below).
    Transform::takeChangedWatched(changedXf_);
    for (Transform* t : changedXf_) {
        if (Component* w = t->watcher()) {
            static_cast<Collider2D*>(w)->xfChanged_ = true;
            continue;
        }
        for (Component* comp : t->gameObject().components())
            if (comp->classInfo().isA(Collider2D::staticClass())) {
                auto* c = static_cast<Collider2D*>(comp);
                if (c->registered_ && c->xf_ == t) c->xfChanged_ = true;
            }
    }
    for (Rigidbody2D* rb : bodies_) syncBody(rb);
    const size_t count = colliders_.size();
    for (size_t i = 0; i < count; ++i) {
        Collider2D* c = colliders_[i];
        // Colliders lie all over the heap: ask for the line of one a few places ahead, so its
        // fetch overlaps the work on this one instead of following it.
        if (i + kAhead < count) __builtin_prefetch(&colliders_[i + kAhead]->shapeCheck_);
        // What every collider is asked: only its per-step line is read until something changed.
        bool shape = c->shapeCheck_ ? c->shapeCheck_(*c) : c->shapeChanged();
        if (c->isTrigger != c->lastTrigger_ || !(c->offset == c->lastOffset_)) shape = true;
        if (shape || c->xfChanged_ || c->needsRebuild_ || hierarchyDirty_) syncCollider(c, shape);
        if (c->placeStale_ || c->rigidbody_) place(c);  // a rigidbody may have been moved by hand
    }
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_ || rb->mass != rb->appliedMass_) applyMass(rb);
    hierarchyDirty_ = false;
    seenChange_ = Transform::changeCount();
}

void PhysicsWorld::syncBody(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    Transform& t = rb->transform();
    if (t.version() != rb->seenVersion_) {  // moved by hand: teleport
        Affine2 m = affineOf(t);
        b->SetTransform(b2Vec2(m.tx, m.ty), std::atan2(m.b, m.a));
        b->SetAwake(true);
        rb->seenVersion_ = t.version();
    }
    if (rb->bodyType != rb->appliedType_) {
        b->SetType(rb->bodyType == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                   : rb->bodyType == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                : b2_staticBody);
        rb->appliedType_ = rb->bodyType;
        rb->massDirty_ = true;
    }
    if (rb->gravityScale != rb->appliedGravity_) b->SetGravityScale(rb->appliedGravity_ = rb->gravityScale);
    if (rb->linearDrag != rb->appliedLinearDrag_)
        b->SetLinearDamping(rb->appliedLinearDrag_ = rb->linearDrag);
    if (rb->angularDrag != rb->appliedAngularDrag_)
        b->SetAngularDamping(rb->appliedAngularDrag_ = rb->angularDrag);
    if (rb->freezeRotation != rb->appliedFreeze_)
        b->SetFixedRotation(rb->appliedFreeze_ = rb->freezeRotation);
    if (rb->simulated != rb->appliedSimulated_) b->SetEnabled(rb->appliedSimulated_ = rb->simulated);
    if (!(rb->velocity == rb->appliedVelocity_)) {
        rb->appliedVelocity_ = rb->velocity;
        b->SetLinearVelocity(b2Vec2(rb->velocity.x, rb->velocity.y));
    }
    if (rb->angularVelocity != rb->appliedAngularVelocity_) {
        rb->appliedAngularVelocity_ = rb->angularVelocity;
        b->SetAngularVelocity(rb->angularVelocity * kDeg2Rad);
    }
}

void PhysicsWorld::applyMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    rb->massDirty_ = false;
    rb->appliedMass_ = rb->mass;
    if (b->GetType() != b2_dynamicBody) return;
    float mass = rb->mass > 0 ? rb->mass : 1e-4f;
    b->ResetMassData();  // shape-derived centre and inertia at density 1
    b2MassData md;
    b->GetMassData(&md);
    if (b->GetFixtureList() && md.mass > 0) {
        float c2 = b2Dot(md.center, md.center);
        float iCentre = (md.I - md.mass * c2) * (mass / md.mass);
        md.I = iCentre + mass * c2;
    } else {
        md.center.SetZero();
        md.I = mass * 0.1f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

Rigidbody2D* PhysicsWorld::findRigidbody(Collider2D* c) const {
    if (bodies_.empty()) return nullptr;
    for (const Transform* t = &c->transform(); t; t = t->parent())
        for (Component* comp : t->gameObject().components())
            if (comp->classInfo().isA(Rigidbody2D::staticClass())) {
                auto* rb = static_cast<Rigidbody2D*>(comp);
                if (rb->registered_) return rb;
            }
    return nullptr;
}

// A collider whose shape fields changed (shape), whose transform may have, or that must be rebuilt.
void PhysicsWorld::syncCollider(Collider2D* c, bool shape) {
    bool stale = hierarchyDirty_ || c->needsRebuild_ || c->xfChanged_;
    c->xfChanged_ = false;
    Transform& t = *c->xf_;
    if (stale) {
        uint64_t v = t.version();
        if (!shape && !c->needsRebuild_ && !hierarchyDirty_ && v == c->seenVersion_) return;
        c->seenVersion_ = v;
    }
    Rigidbody2D* rb = findRigidbody(c);
    Affine2 m = affineOf(t);
    float key[6];
    auto unrotate = [&key, &m](float cs, float sn, float dx, float dy) {
        auto rot = [&](float x, float y, float& ox, float& oy) {
            ox = cs * x + sn * y;
            oy = -sn * x + cs * y;
        };
        rot(m.a, m.b, key[0], key[1]);
        rot(m.c, m.d, key[2], key[3]);
        rot(dx, dy, key[4], key[5]);
    };
    b2Body* body;
    if (rb) {  // body-local: rotate back by the body's angle around its origin
        body = rb->body_;
        if (c->ownBody_) {
            destroyFixtures(c);
            dropOwnBody(c);
        }
        const b2Transform& xf = body->GetTransform();
        unrotate(xf.q.c, xf.q.s, m.tx - xf.p.x, m.ty - xf.p.y);
    } else {  // its own body at the transform: the shape keeps only scale and skew
        if (c->rigidbody_) destroyFixtures(c);
        float angle = m.a == 0 && m.b == 0 ? 0.0f : std::atan2(m.b, m.a);
        b2Vec2 pos(m.tx, m.ty);
        if (!std::isfinite(angle) || !pos.IsValid()) {  // nowhere to put it: out of the world
            destroyFixtures(c);
            dropOwnBody(c);
            ride(c, nullptr);
            return;
        }
        placeOwnBody(c, pos, angle);
        body = c->ownBody_;
        unrotate(c->ownXf_[2], c->ownXf_[3], 0, 0);
    }
    if (!shape && !c->needsRebuild_ && body == c->body_ && rb == c->rigidbody_) {
        bool same = true;
        for (int i = 0; i < 6; ++i)
            if (std::fabs(key[i] - c->key_[i]) > 1e-5f * std::max(1.0f, std::fabs(key[i]))) same = false;
        if (same) return;
    }
    // On its own body with the same trigger flag the fixtures may be reshaped where they are.
    bool reuse = !rb && body == c->body_ && !c->rigidbody_ && c->isTrigger == c->lastTrigger_;
    if (!reuse) destroyFixtures(c);
    c->body_ = body;
    ride(c, rb);
    buildFixtures(c, key);
}

// Creates the collider's own body, or moves it (a proxy move: fixtures stay). A body that moves
// after it was made becomes kinematic, as Box2D expects of bodies moved by hand.
void PhysicsWorld::placeOwnBody(Collider2D* c, b2Vec2 pos, float angle) {
    float* x = c->ownXf_;
    bool made = !c->ownBody_;
    if (!made && x[0] == pos.x && x[1] == pos.y && c->ownAngle_ == angle) return;
    b2Rot q(angle);
    x[0] = pos.x;
    x[1] = pos.y;
    x[2] = q.c;
    x[3] = q.s;
    c->ownAngle_ = angle;
    if (made) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pos;
        def.angle = angle;
        def.enabled = !bodies_.empty();
        c->ownBody_ = world_->CreateBody(&def);
        c->ownMoved_ = false;
        return;
    }
    if (!c->ownMoved_) c->ownBody_->SetType(b2_kinematicBody);  // once: Box2D's kind for bodies moved by hand
    c->ownMoved_ = true;
    if (!bodies_.empty()) moveOwnBody(c);  // otherwise the body is out of Box2D's broad phase
    touch(c);
    c->placeStale_ = true;
}

void PhysicsWorld::moveOwnBody(Collider2D* c) {
    c->ownBody_->SetTransform(b2Vec2(c->ownXf_[0], c->ownXf_[1]), c->ownAngle_);
}

// Copies the fixtures out in world space and moves the collider's leaf in the query tree.
void PhysicsWorld::place(Collider2D* c) {
    c->placeStale_ = false;
    if (c->fixtures_.empty() || !c->body_ || (c->rigidbody_ && !c->body_->IsEnabled())) {
        dropProxy(c);
        return;
    }
    c->setPieceCount(c->fixtures_.size());
    b2AABB box;
    box.lowerBound.Set(INFINITY, INFINITY);
    box.upperBound.Set(-INFINITY, -INFINITY);
    const b2Transform xf = bodyTransform(*c);
    for (size_t i = 0; i < c->fixtures_.size(); ++i) {
        PlacedPiece& p = c->piece(i);
        placePiece(p, c->local(i), xf);
        box.lowerBound = b2Min(box.lowerBound, b2Vec2(p.box[0], p.box[1]));
        box.upperBound = b2Max(box.upperBound, b2Vec2(p.box[2], p.box[3]));
    }
    float* w = c->placedBox_;
    const float* t = c->treeBox_;
    bool refit = true;
    if (c->proxy_ < 0) {
        c->proxy_ = tree_->CreateProxy(box, c);
    } else if (box.lowerBound.x < t[0] || box.lowerBound.y < t[1] || box.upperBound.x > t[2] ||
               box.upperBound.y > t[3] || t[0] < box.lowerBound.x - kTreeKeep ||
               t[1] < box.lowerBound.y - kTreeKeep || t[2] > box.upperBound.x + kTreeKeep ||
               t[3] > box.upperBound.y + kTreeKeep) {
        // Outside its leaf's box, or that box could be too large: the tree decides. Otherwise the
        // tree would keep the leaf as it is, and its node need not be read.
        b2Vec2 moved(box.lowerBound.x - w[0], box.lowerBound.y - w[1]);
        tree_->MoveProxy(c->proxy_, box, moved);
    } else {
        refit = false;
    }
    if (refit) storeBox(c->treeBox_, tree_->GetFatAABB(c->proxy_));
    storeBox(w, box);
}

void PhysicsWorld::dropProxy(Collider2D* c) {
    if (c->proxy_ >= 0) tree_->DestroyProxy(c->proxy_);
    c->proxy_ = -1;
    c->setPieceCount(0);
}

void PhysicsWorld::touch(Collider2D* c) {
    if (!c->touchedSlot_) {
        touched_.push_back(c);
        c->touchedSlot_ = touched_.size();
    }
    c->builtAt_ = ++builds_;
}

void PhysicsWorld::dropOwnBody(Collider2D* c) {
    if (!c->ownBody_) return;
    if (c->body_ == c->ownBody_) {
        c->fixtures_.clear();  // destroyed with the body
        dropProxy(c);
        c->body_ = nullptr;
    }
    world_->DestroyBody(c->ownBody_);
    c->ownBody_ = nullptr;
}

void PhysicsWorld::destroyFixtures(Collider2D* c) {
    if (c->body_)
        for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    if (c->rigidbody_ && !c->fixtures_.empty()) c->rigidbody_->massDirty_ = true;
    c->fixtures_.clear();
    dropProxy(c);
}

void PhysicsWorld::buildFixtures(Collider2D* c, const float key[6]) {
    std::copy(key, key + 6, c->key_);
    c->needsRebuild_ = false;
    touch(c);
    if (c->isTrigger != c->lastTrigger_) forgetRoom(c);  // candidates were chosen by the flag
    c->lastTrigger_ = c->builtTrigger_ = c->isTrigger;
    c->lastOffset_ = c->offset;
    // Scratch lists kept between builds: scale tweens rebuild some fixtures at every step.
    std::vector<ShapePiece>& pieces = scratchPieces_;
    pieces.clear();
    c->buildPieces(pieces);
    auto map = [key](Vec2 p) {
        return b2Vec2(key[0] * p.x + key[2] * p.y + key[4], key[1] * p.x + key[3] * p.y + key[5]);
    };
    std::vector<b2CircleShape>& circles = scratchCircles_;
    std::vector<b2PolygonShape>& polygons = scratchPolygons_;
    std::vector<const b2Shape*>& shapes = scratchShapes_;  // in piece order
    circles.clear();
    polygons.clear();
    shapes.clear();
    circles.reserve(pieces.size());
    polygons.reserve(pieces.size());
    for (const ShapePiece& piece : pieces) {
        if (piece.circle) {
            float sx = std::sqrt(key[0] * key[0] + key[1] * key[1]);
            float sy = std::sqrt(key[2] * key[2] + key[3] * key[3]);
            float r = piece.radius * std::max(sx, sy);
            if (!(r > 0) || !std::isfinite(r)) continue;
            b2CircleShape& s = circles.emplace_back();
            s.m_p = map(piece.center);
            s.m_radius = r;
            shapes.push_back(&s);
        } else {
            std::vector<b2Vec2>& v = scratchVertices_;
            v.clear();
            for (Vec2 p : piece.vertices) v.push_back(map(p));
            if (v.size() < 3 || v.size() > b2_maxPolygonVertices || !usablePolygon(v)) continue;
            b2PolygonShape& s = polygons.emplace_back();
            s.Set(v.data(), static_cast<int32>(v.size()));
            shapes.push_back(&s);
        }
    }
    // Fixtures still there (see syncCollider) of the same kinds: new geometry in place, then one
    // proxy update. Destroying a proxy costs a scan of Box2D's move buffer, which grows with
    // everything that moved this step.
    bool inPlace = !c->fixtures_.empty() && c->fixtures_.size() == shapes.size();
    for (size_t i = 0; inPlace && i < shapes.size(); ++i)
        inPlace = c->fixtures_[i]->GetType() == shapes[i]->GetType();
    c->setLocalCount(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) takeLocal(c->local(i), shapes[i]);
    float friction = std::isfinite(c->friction) && c->friction > 0 ? c->friction : 0;
    float restitution = std::isfinite(c->bounciness) ? std::clamp(c->bounciness, 0.0f, 1.0f) : 0;
    if (inPlace) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            c->fixtures_[i]->SetFriction(friction);
            c->fixtures_[i]->SetRestitution(restitution);
            b2Shape* target = c->fixtures_[i]->GetShape();
            if (target->GetType() == b2Shape::e_circle)
                *static_cast<b2CircleShape*>(target) = *static_cast<const b2CircleShape*>(shapes[i]);
            else
                *static_cast<b2PolygonShape*>(target) = *static_cast<const b2PolygonShape*>(shapes[i]);
        }
        if (c->rigidbody_ || !bodies_.empty())  // re-fits the proxies
            c->body_->SetTransform(c->body_->GetPosition(), c->body_->GetAngle());
        c->placeStale_ = true;
        return;
    }
    destroyFixtures(c);
    b2FixtureDef def;
    def.isSensor = c->isTrigger;
    def.density = 1;
    def.friction = friction;
    def.restitution = restitution;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    for (const b2Shape* shape : shapes) {
        def.shape = shape;
        c->fixtures_.push_back(c->body_->CreateFixture(&def));
    }
    c->placeStale_ = true;
    if (c->rigidbody_) c->rigidbody_->massDirty_ = true;
}

bool PhysicsWorld::colliderBounds(const Collider2D& c, Bounds& out) {
    if (c.fixtures_.empty()) return false;
    float z = c.transform().position().z;
    if (c.proxy_ >= 0) {
        const float* w = c.placedBox_;
        out.center = {(w[0] + w[2]) * 0.5f, (w[1] + w[3]) * 0.5f, z};
        out.extents = {(w[2] - w[0]) * 0.5f, (w[3] - w[1]) * 0.5f, 0};
        return true;
    }
    // Not queryable (on a body that is not simulated): from the fixtures where the body stands.
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (const b2Fixture* f : c.fixtures_) {
        PlacedPiece piece;
        placePiece(piece, f->GetShape(), f->GetBody()->GetTransform());
        lo[0] = std::min(lo[0], piece.box[0]);
        lo[1] = std::min(lo[1], piece.box[1]);
        hi[0] = std::max(hi[0], piece.box[2]);
        hi[1] = std::max(hi[1], piece.box[3]);
    }
    out.center = {(lo[0] + hi[0]) * 0.5f, (lo[1] + hi[1]) * 0.5f, z};
    out.extents = {(hi[0] - lo[0]) * 0.5f, (hi[1] - lo[1]) * 0.5f, 0};
    return true;
}

bool PhysicsWorld::colliderContains(const Collider2D& c, Vec2 p) {
    if (c.proxy_ >= 0) {
        for (size_t i = 0; i < c.pieces_; ++i)
            if (pieceContains(c.piece(i), p)) return true;
        return false;
    }
    for (const b2Fixture* f : c.fixtures_)
        if (f->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::overlapCircleEach(Vec2 p, float r, LayerMask mask,
                                     const std::function<void(Collider2D*, float)>& fn) {
    if (!finite(p) || !(r >= 0) || !std::isfinite(r)) return;
    sync(false);
    float reach = r + kOverlapSlop;
    b2AABB box;
    box.lowerBound.Set(p.x - reach, p.y - reach);
    box.upperBound.Set(p.x + reach, p.y + reach);
    queryTree(box, [&](Collider2D* c) {
        if (!mask.contains(c->gameObject().layer)) return true;
        float d = pieceDistance(c->piece0_, p);  // most colliders are one piece
        for (size_t i = 1; i < c->pieces_; ++i) d = std::min(d, pieceDistance(c->piece(i), p));
        if (d <= reach) fn(c, d);
        return true;
    });
}

std::vector<Collider2D*> PhysicsWorld::overlapCircle(Vec2 p, float r, LayerMask mask, bool firstOnly) {
    struct Found {
        float d;
        uint64_t id;  // copied in, so sorting many ties never chases pointers
        Collider2D* c;
    };
    std::vector<Found> found;
    overlapCircleEach(p, r, mask, [&](Collider2D* c, float d) { found.push_back({d, c->creationId(), c}); });
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y) { return x.d != y.d ? x.d < y.d : x.id < y.id; });
    std::vector<Collider2D*> out;
    out.reserve(firstOnly ? 1 : found.size());
    for (const Found& f : found) {
        out.push_back(f.c);
        if (firstOnly) break;
    }
    return out;
}

std::vector<Collider2D*> PhysicsWorld::overlapPoint(Vec2 p, LayerMask mask) {
    std::vector<Collider2D*> out;
    if (!finite(p)) return out;
    sync(false);
    b2AABB box;
    box.lowerBound.Set(p.x, p.y);
    box.upperBound.Set(p.x, p.y);
    queryTree(box, [&](Collider2D* c) {
        const float* w = c->placedBox_;
        if (p.x < w[0] || p.x > w[2] || p.y < w[1] || p.y > w[3]) return true;
        if (!mask.contains(c->gameObject().layer)) return true;
        for (size_t i = 0; i < c->pieces_; ++i)
            if (pieceContains(c->piece(i), p)) {
                out.push_back(c);
                break;
            }
        return true;
    });
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->creationId() < y->creationId(); });
    return out;
}

std::vector<RaycastHit2D> PhysicsWorld::raycast(Vec2 origin, Vec2 dir, float distance, LayerMask mask) {
    std::vector<RaycastHit2D> out;
    float len = dir.length();
    if (!finite(origin) || !(len > 0) || !std::isfinite(len) || std::isnan(distance) || distance < 0)
        return out;
    dir = dir / len;
    float maxLen = std::min(distance, Physics2D::kUnboundedRayLength);
    // Those containing the start come first (Box2D reports only rays entering a shape).
    std::vector<Collider2D*> inside = overlapPoint(origin, mask);
    uint32_t stamp = ++stamp_;
    for (Collider2D* c : inside) {
        c->stamp_ = stamp;
        out.push_back({c, origin, dir * -1.0f, 0});
    }
    if (maxLen <= 0) return out;
    std::vector<RaycastHit2D> hits;
    b2Vec2 p1(origin.x, origin.y), p2(origin.x + dir.x * maxLen, origin.y + dir.y * maxLen);
    b2RayCastInput input;
    input.p1 = p1;
    input.p2 = p2;
    input.maxFraction = 1;
    auto cb = [&](const b2RayCastInput& in, Collider2D* c) {
        if (c->stamp_ == stamp || !mask.contains(c->gameObject().layer)) return in.maxFraction;
        const b2Transform xf = bodyTransform(*c);
        for (b2Fixture* f : c->fixtures_) {
            b2RayCastOutput hit;
            if (!f->GetShape()->RayCast(&hit, in, xf, 0)) continue;
            b2Vec2 pt = (1.0f - hit.fraction) * p1 + hit.fraction * p2;
            hits.push_back({c, {pt.x, pt.y}, {hit.normal.x, hit.normal.y}, hit.fraction * maxLen});
        }
        return in.maxFraction;  // keep going: every hit
    };
    TreeRay<decltype(cb)> ray{tree_.get(), cb};
    tree_->RayCast(&ray, input);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        return x.distance != y.distance ? x.distance < y.distance
                                        : x.collider->creationId() < y.collider->creationId();
    });
    for (const RaycastHit2D& h : hits) {  // one entry per collider (concave ones have several pieces)
        if (h.collider->stamp_ == stamp) continue;
        h.collider->stamp_ = stamp;
        out.push_back(h);
    }
    return out;
}

// ---------------------------------------------------------------- fixed step

void PhysicsWorld::fixedStep(float dt) {
    sync(true);
    // Without rigidbodies there is nothing to simulate (own bodies are then out of Box2D's
    // broad phase), and a step walks every body, one per collider, several times.
    if (!bodies_.empty()) {
        world_->Step(dt, 8, 3);
        for (Collider2D* c : colliders_)
            if (c && c->rigidbody_) place(c);
    }
    writeBack();
    updateTriggers();
    updateContacts();
}

void PhysicsWorld::writeBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        b2Vec2 v = b->GetLinearVelocity();
        rb->velocity = rb->appliedVelocity_ = {v.x, v.y};
        rb->angularVelocity = rb->appliedAngularVelocity_ = b->GetAngularVelocity() * kRad2Deg;
        if (!b->IsAwake()) continue;
        Transform& t = rb->transform();
        Affine2 m = affineOf(t);
        b2Vec2 pos = b->GetPosition();
        if (pos.x != m.tx || pos.y != m.ty) t.setPosition({pos.x, pos.y, t.position().z});
        float angle = b->GetAngle();
        float now = std::atan2(m.b, m.a);
        if (!rb->freezeRotation && std::fabs(std::remainder(angle - now, 2 * kPi)) > 1e-6f) {
            Vec3 e = t.eulerAngles();
            t.setRotation(Quat::euler(e.x, e.y, angle * kRad2Deg));
        }
        rb->seenVersion_ = t.version();
    }
}

namespace {
constexpr uint8_t kHearsA = 1, kHearsB = 2, kHearsBoth = kHearsA | kHearsB;
constexpr uint8_t kEntered = 4;  // in Pair::hears: the pair began at this pass
}  // namespace

bool PhysicsWorld::pairAlive(const Pair& p) const {
    return p.a->registered_ && p.a->serial_ == p.sa && p.b->registered_ && p.b->serial_ == p.sb;
}

// Transform-driven fixtures only change when rebuilt; a rigidbody's may move in every step.
bool PhysicsWorld::movedSinceTriggers(const Collider2D* c) const {
    return c->ridden_ || c->builtAt_ > buildsAtTriggers_;
}

// The tree's candidates of a collider on a rigidbody (its fixtures may have moved in the step).
void PhysicsWorld::queryPairs(Collider2D* c, std::vector<Pair>& now) {
    if (c->proxy_ < 0) return;  // on a body that is not simulated
    const float* w = c->placedBox_;
    queryTree(grown(w, kOverlapSlop), [&](Collider2D* o) {
        if (o == c) return true;
        if (!c->builtTrigger_ && !o->builtTrigger_) return true;
        if (o->ridden_ && o->id_ < c->id_) return true;  // that one's own query finds the pair
        if (&o->gameObject() == &c->gameObject()) return true;
        if (o->rigidbody_ && o->rigidbody_ == c->rigidbody_) return true;
        if (boxesApart(w, o->placedBox_)) return true;
        if (piecesOverlap(*c, *o)) {
            now.push_back(pairOf(c, o));
        }
        return true;
    });
}

// Links a transform-driven collider with a new room to every other whose room overlaps it (the
// grid of rooms reads a few cells; the query tree's nodes lie all over memory in a large scene).
void PhysicsWorld::findNear(Collider2D* c) {
    // Only what the grid's entries hold is read of the others, until a new pair is linked.
    std::vector<Collider2D*>& mine = c->near_;
    std::vector<Collider2D*>& known = knownScratch_;
    const bool sorted = mine.size() > 16;  // a large collider's list: look up by halves
    if (sorted) {
        known.assign(mine.begin(), mine.end());
        std::sort(known.begin(), known.end());
    }
    const size_t had = mine.size();
    rooms_.overlapping(c->room_, [&](const RoomGrid::Entry& e) {
        Collider2D* o = e.c;
        if (o == c || e.group == &c->gameObject()) return;
        if (!c->builtTrigger_ && !e.trigger) return;  // a change of the flag rebuilds: new rooms
        if (sorted ? std::binary_search(known.begin(), known.end(), o)
                   : std::find(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(had), o) !=
                         mine.begin() + static_cast<std::ptrdiff_t>(had))
            return;
        mine.push_back(o);
        o->near_.push_back(c);
    });
}

// Tests a moved transform-driven collider against its candidates, forgetting those whose rooms
// have come apart (one of the two got a new room, so the pair was looked at in this pass).
void PhysicsWorld::testNear(Collider2D* c, std::vector<Pair>& now) {
    for (Collider2D* o : c->near_) {  // every candidate's line is read: fetch them all at once
        __builtin_prefetch(o->placedBox_);
        __builtin_prefetch(&o->piece0_);
    }
    for (size_t i = 0; i < c->near_.size();) {
        Collider2D* o = c->near_[i];
        if (!o->roomValid_ || !RoomGrid::overlap(c->room_, o->room_)) {  // on a body: unlinked by ride
            unlinkNear(c, i);
            continue;
        }
        ++i;
        if (!o->pieces_) continue;
        if (!c->builtTrigger_ && !o->builtTrigger_) continue;
        if (movedSinceTriggers(o) && o->id_ < c->id_) continue;  // that one's own test finds it
        if (boxesApart(c->placedBox_, o->placedBox_)) continue;
        if (piecesOverlap(*c, *o)) {
            now.push_back(pairOf(c, o));
        }
    }
}

void PhysicsWorld::unlinkNear(Collider2D* c, size_t i) {
    Collider2D* o = c->near_[i];
    c->near_[i] = c->near_.back();
    c->near_.pop_back();
    auto it = std::find(o->near_.begin(), o->near_.end(), c);
    if (it != o->near_.end()) {
        *it = o->near_.back();
        o->near_.pop_back();
    }
}

void PhysicsWorld::dropNear(Collider2D* c) {
    while (!c->near_.empty()) unlinkNear(c, c->near_.size() - 1);
    forgetRoom(c);
}

void PhysicsWorld::forgetRoom(Collider2D* c) {
    if (c->roomValid_) rooms_.remove(c, c->roomAt_);
    c->roomValid_ = false;
}

// Pairs of two colliders that have not moved since the last pass are carried over; only the
// moved ones are tested, so a frame costs what moved rather than every trigger in the scene.
// A collider on a rigidbody queries the tree at every pass; a transform-driven one re-tests
// the candidates near it, and looks them up in the tree only when it leaves its room.
void PhysicsWorld::updateTriggers() {
    // Scratch lists kept between passes: a scene full of triggers makes them large.
    std::vector<Pair>& now = nowPairs_;
    std::vector<Pair>& found = foundPairs_;
    now.clear();
    found.clear();
    for (size_t i = 0; i < pairs_.size(); ++i) {  // sorted, so the carried-over ones stay sorted
        if (i + kAhead < pairs_.size()) {
            __builtin_prefetch(pairs_[i + kAhead].a->placedBox_);
            __builtin_prefetch(pairs_[i + kAhead].b->placedBox_);
        }
        const Pair& p = pairs_[i];
        if (pairAlive(p) && !movedSinceTriggers(p.a) && !movedSinceTriggers(p.b)) now.push_back(p);
    }
    // Without rigidbodies only the colliders made or moved since the last pass can have moved.
    const std::vector<Collider2D*>& candidates = bodies_.empty() ? touched_ : colliders_;
    std::vector<Collider2D*>& moved = movedScratch_;
    std::vector<Collider2D*>& refitted = refittedScratch_;
    moved.clear();
    refitted.clear();
    for (Collider2D* c : candidates) {
        if (!c || !movedSinceTriggers(c) || c->fixtures_.empty()) continue;  // the candidate line first
        if (c->ridden_) {                                                    // has no room: ride() dropped it
            queryPairs(c, found);
            continue;
        }
        if (!c->pieces_) continue;
        moved.push_back(c);
        const float* b = c->placedBox_;
        float* r = c->room_;
        bool fits = c->roomValid_ && r[0] <= b[0] && r[1] <= b[1] && r[2] >= b[2] && r[3] >= b[3] &&
                    r[0] >= b[0] - kRoomSlack && r[1] >= b[1] - kRoomSlack && r[2] <= b[2] + kRoomSlack &&
                    r[3] <= b[3] + kRoomSlack;
        if (fits) continue;
        forgetRoom(c);
        r[0] = b[0] - kRoom;
        r[1] = b[1] - kRoom;
        r[2] = b[2] + kRoom;
        r[3] = b[3] + kRoom;
        rooms_.insert({{r[0], r[1], r[2], r[3]}, c, &c->gameObject(), c->builtTrigger_}, c->roomAt_);
        c->roomValid_ = true;
        refitted.push_back(c);
    }
    // Every room is now current, so each lookup sees the others' rooms as they stand.
    for (Collider2D* c : refitted) findNear(c);
    for (Collider2D* c : moved) testNear(c, found);
    for (Collider2D* c : touched_)
        if (c) c->touchedSlot_ = 0;
    touched_.clear();
    buildsAtTriggers_ = builds_;
    // Ids are copied into the pairs, so sorting never chases pointers.
    auto less = [](const Pair& x, const Pair& y) {
        if (x.ia != y.ia) return x.ia < y.ia;
        if (x.ib != y.ib) return x.ib < y.ib;
        return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb;
    };
    auto same = [](const Pair& x, const Pair& y) {
        return x.a == y.a && x.b == y.b && x.sa == y.sa && x.sb == y.sb;
    };
    std::sort(found.begin(), found.end(), less);
    size_t carried = now.size();
    now.insert(now.end(), found.begin(), found.end());
    std::inplace_merge(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(carried), now.end(), less);
    now.erase(std::unique(now.begin(), now.end(), same), now.end());

    std::vector<Pair>& before = beforePairs_;
    before.swap(pairs_);
    // One walk over both sorted lists finds the pairs that ended, those that began, and carries who
    // listens with the pairs that go on (looked up for new ones, or for all once any object's
    // listeners changed): then a pair of objects without contact listeners costs no visit to them.
    const uint64_t listeners = listenerState();
    const bool carry = listeners == listenersAtTriggers_;
    std::vector<Pair>& exits = exitPairs_;
    exits.clear();
    for (size_t i = 0, j = 0;; ++i) {
        while (j < before.size() && (i == now.size() || less(before[j], now[i]))) {
            const Pair& p = before[j++];  // all alive: removal purges
            --p.a->pairCount_;
            --p.b->pairCount_;
            exits.push_back(p);
        }
        if (i == now.size()) break;
        Pair& p = now[i];
        if (j < before.size() && !less(p, before[j])) {  // the same pair: it goes on
            p.hears = carry ? before[j].hears & kHearsBoth : hearing(p);
            ++j;
        } else {
            p.hears = hearing(p) | kEntered;
            ++p.a->pairCount_;
            ++p.b->pairCount_;
        }
    }
    listenersAtTriggers_ = listeners;
    pairs_.assign(now.begin(), now.end());
    // Callbacks may disable or deactivate colliders; removeCollider then ends their pairs itself.
    // They may also add or remove listeners: from then on each pair's are looked up again.
    for (const Pair& p : exits) {
        if (!pairAlive(p)) continue;
        uint8_t h = carry && listenerState() == listeners ? p.hears : hearing(p);
        if (h & kHearsA) deliver(TriggerEvent::Exit, *p.a, *p.b);
        if (h & kHearsB) deliver(TriggerEvent::Exit, *p.b, *p.a);
    }
    for (const Pair& p : now) {
        // A pair nobody hears is passed over without a visit to its colliders.
        const bool current = listenerState() == listeners;
        if (current && !(p.hears & kHearsBoth)) continue;
        if (!pairAlive(p)) continue;
        uint8_t h = current ? p.hears : hearing(p);
        if (!(h & kHearsBoth)) continue;
        TriggerEvent e = p.hears & kEntered ? TriggerEvent::Enter : TriggerEvent::Stay;
        if (h & kHearsA) deliver(e, *p.a, *p.b);
        if (pairAlive(p) && (listenerState() == listeners ? h : hearing(p)) & kHearsB) deliver(e, *p.b, *p.a);
    }
    // A pair's hears taken before a callback changed some listeners may be stale.
    if (listenerState() != listeners) listenersAtTriggers_ = 0;
}

namespace {
// Whether trigger calls to this collider can reach a component: on its object, or on its
// rigidbody's object.
bool hasListeners(const Collider2D& c, const Rigidbody2D* rb) {
    const GameObject& g = c.gameObject();
    if (g.hasContactListeners()) return true;
    return rb && &rb->gameObject() != &g && rb->gameObject().hasContactListeners();
}
}  // namespace

uint8_t PhysicsWorld::hearing(const Pair& p) {
    return (hasListeners(*p.a, p.a->rigidbody_) ? kHearsA : 0) |
           (hasListeners(*p.b, p.b->rigidbody_) ? kHearsB : 0);
}

void PhysicsWorld::deliver(TriggerEvent e, Collider2D& self, Collider2D& other) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (self.rigidbody_ && &self.rigidbody_->gameObject() != &self.gameObject())
        targets[1] = &self.rigidbody_->gameObject();
    for (GameObject* g : targets) {
        if (!g || !g->hasContactListeners() || !g->activeInHierarchy() || g->destroyed()) continue;
        // A snapshot of handles (callbacks may add or destroy components), on the stack when small:
        // every pair hears this every fixed step.
        const auto& list = g->components();
        Ref<Component> small[16];
        std::vector<Ref<Component>> big;
        Ref<Component>* comps = small;
        size_t n = list.size();
        if (n > std::size(small)) {
            big.assign(list.begin(), list.end());
            comps = big.data();
        } else {
            std::copy(list.begin(), list.end(), small);
        }
        for (size_t i = 0; i < n; ++i) {
            Component* c = comps[i].get();
            if (!c) continue;
            switch (e) {
                case TriggerEvent::Enter:
                    c->onTriggerEnter2D(other);
                    break;
                case TriggerEvent::Stay:
                    c->onTriggerStay2D(other);
                    break;
                case TriggerEvent::Exit:
                    c->onTriggerExit2D(other);
                    break;
            }
        }
    }
}

// ---------------------------------------------------------------- contacts of solid colliders

namespace {
bool pairLess(Collider2D* xa, Collider2D* xb, uint32_t xsa, uint32_t xsb, Collider2D* ya, Collider2D* yb,
              uint32_t ysa, uint32_t ysb) {
    if (xa->creationId() != ya->creationId()) return xa->creationId() < ya->creationId();
    if (xb->creationId() != yb->creationId()) return xb->creationId() < yb->creationId();
    return xsa != ysa ? xsa < ysa : xsb < ysb;
}
}  // namespace

// Box2D keeps a contact for every pair of fixtures whose boxes overlap and that may collide (one
// side moves by physics); the touching ones between two solid colliders are this step's contacts.
void PhysicsWorld::updateContacts() {
    std::vector<Touch> now;
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        b2Fixture* fa = k->GetFixtureA();
        b2Fixture* fb = k->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        if (!a || !b || a == b || !a->registered_ || !b->registered_) continue;
        b2WorldManifold m;
        k->GetWorldManifold(&m);
        b2Vec2 point = k->GetManifold()->pointCount > 0
                           ? m.points[0]
                           : 0.5f * (fa->GetAABB(0).GetCenter() + fb->GetAABB(0).GetCenter());
        b2Vec2 normal = m.normal;
        if (b->creationId() < a->creationId()) {
            std::swap(a, b);
            normal = -normal;
        }
        now.push_back({pairOf(a, b), point, normal});
    }
    auto less = [](const Touch& x, const Touch& y) {
        return pairLess(x.pair.a, x.pair.b, x.pair.sa, x.pair.sb, y.pair.a, y.pair.b, y.pair.sa, y.pair.sb);
    };
    // A collider made of several pieces may touch with more than one: one contact per pair.
    std::stable_sort(now.begin(), now.end(), less);
    now.erase(std::unique(now.begin(), now.end(),
                          [&](const Touch& x, const Touch& y) { return !less(x, y) && !less(y, x); }),
              now.end());

    std::vector<Touch> before = std::move(contacts_);
    contacts_ = now;
    for (const Touch& t : before) t.pair.a->inContact_ = t.pair.b->inContact_ = false;
    for (const Touch& t : contacts_) t.pair.a->inContact_ = t.pair.b->inContact_ = true;
    std::vector<Touch> exits, enters;
    std::set_difference(before.begin(), before.end(), now.begin(), now.end(), std::back_inserter(exits),
                        less);
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(enters),
                        less);
    for (const Touch& t : exits) {
        if (!pairAlive(t.pair)) continue;
        deliverContact(TriggerEvent::Exit, *t.pair.a, *t.pair.b, nullptr);
        if (pairAlive(t.pair)) deliverContact(TriggerEvent::Exit, *t.pair.b, *t.pair.a, nullptr);
    }
    for (const Touch& t : now) {
        if (!pairAlive(t.pair)) continue;
        TriggerEvent e = std::binary_search(enters.begin(), enters.end(), t, less) ? TriggerEvent::Enter
                                                                                   : TriggerEvent::Stay;
        deliverContact(e, *t.pair.a, *t.pair.b, &t);
        if (pairAlive(t.pair)) deliverContact(e, *t.pair.b, *t.pair.a, &t);
    }
}

void PhysicsWorld::deliverContact(TriggerEvent e, Collider2D& self, Collider2D& other, const Touch* touch) {
    Collision2D info;
    info.collider = &other;
    info.otherCollider = &self;
    info.rigidbody = other.rigidbody_;
    info.gameObject = &other.gameObject();
    if (touch) {
        bool selfIsA = touch->pair.a == &self;
        info.point = {touch->point.x, touch->point.y};
        info.normal =
            selfIsA ? Vec2{touch->normal.x, touch->normal.y} : Vec2{-touch->normal.x, -touch->normal.y};
    }
    std::vector<GameObject*> targets{&self.gameObject()};
    if (self.rigidbody_ && &self.rigidbody_->gameObject() != &self.gameObject())
        targets.push_back(&self.rigidbody_->gameObject());
    for (GameObject* g : targets) {
        if (!g->activeInHierarchy() || g->destroyed()) continue;
        std::vector<Ref<Component>> comps(g->components().begin(), g->components().end());
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            switch (e) {
                case TriggerEvent::Enter:
                    c->onCollisionEnter2D(info);
                    break;
                case TriggerEvent::Stay:
                    c->onCollisionStay2D(info);
                    break;
                case TriggerEvent::Exit:
                    c->onCollisionExit2D(info);
                    break;
            }
        }
    }
}

}  // namespace zen

// The geometry every pass of PhysicsWorld shares, kept inline so each pass file compiles it into
// its own loops: world-space pieces (PlacedPiece) placed from body-space copies (LocalPiece),
// point and circle distances, the touching test of two pieces, and the walks over the query
// tree. Internal to engine/physics.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/physics/ColliderLayout.h"
#include "engine/physics/PhysicsWorld.h"

namespace zen {
namespace physics_detail {

constexpr float kOverlapSlop = 10.0f * b2_epsilon;  // Box2D's own "touching" threshold

// Projected 2D affine of a transform: columns (a, b) = x axis, (c, d) = y axis, then translation.
struct Affine2 {
    float a, b, c, d, tx, ty;
};

inline Affine2 affineOf(const Transform& t) {
    const Mat4& m = t.localToWorld();
    return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]};
}

inline bool finite(Vec2 v) {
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
inline b2Transform ownTransform(const float* x) {
    b2Transform xf;
    xf.p.Set(x[0], x[1]);
    xf.q.c = x[2];
    xf.q.s = x[3];
    return xf;
}

// A box as lower x, y, upper x, y.
inline b2AABB grown(const float* box, float by) {
    b2AABB out;
    out.lowerBound.Set(box[0] - by, box[1] - by);
    out.upperBound.Set(box[2] + by, box[3] + by);
    return out;
}

inline void storeBox(float* out, const b2AABB& box) {
    out[0] = box.lowerBound.x;
    out[1] = box.lowerBound.y;
    out[2] = box.upperBound.x;
    out[3] = box.upperBound.y;
}

inline Collider2D* colliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

inline float distanceBetween(const b2DistanceProxy& pa, const b2Transform& xa, const b2DistanceProxy& pb,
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

inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// A fixture's shape in its body's space.
inline void takeLocal(LocalPiece& out, const b2Shape* s) {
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
inline void placePiece(PlacedPiece& out, const LocalPiece& in, const b2Transform& xf) {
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

inline void placePiece(PlacedPiece& out, const b2Shape* s, const b2Transform& xf) {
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
[[gnu::noinline]] inline float outsideDistance(const PlacedPiece& s, Vec2 q) {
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
inline bool pieceContains(const PlacedPiece& s, Vec2 q) {
    if (s.circle) {
        Vec2 d = q - s.v[0];
        return dot(d, d) <= s.radius * s.radius;
    }
    for (int i = 0; i < s.count; ++i)
        if (outside(s.v[i], nextCorner(s, i), q) > 0) return false;
    return true;
}

inline bool boxesApart(const float* a, const float* b) {
    return a[0] - kOverlapSlop > b[2] || b[0] - kOverlapSlop > a[2] || a[1] - kOverlapSlop > b[3] ||
           b[1] - kOverlapSlop > a[3];
}

// How b's corners lie against a's edges, the one that separates most: 2 when an edge has all of
// them at least the touching distance outside (apart), 0 when every edge has some inside
// (overlapping), 1 in between (within touching distance). Stops at the first 2.
inline int edgeSeparation(const PlacedPiece& a, const PlacedPiece& b) {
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

inline bool piecesTouch(const PlacedPiece& a, const PlacedPiece& b) {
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

// How far ahead a walk over many colliders asks for the memory it will read.
constexpr size_t kAhead = 8;

// b2DynamicTree::MoveProxy keeps a leaf whose box holds the new one and is not larger than it by
// more than five times its margin (b2_aabbExtension); within this much it keeps it for certain.
constexpr float kTreeKeep = 5 * b2_aabbExtension;

// Room a transform-driven collider may move in before its trigger candidates are looked up
// again, and how much larger than its shape a room may stay (shrinking shapes get a new one).
constexpr float kRoom = 0.25f;
constexpr float kRoomSlack = 2 * kRoom;

}  // namespace physics_detail

template <class F>
void PhysicsWorld::queryTree(const b2AABB& box, F&& f) const {
    physics_detail::TreeQuery<std::remove_reference_t<F>> q{tree_.get(), f};
    tree_->Query(&q, box);
}

// Where the body its fixtures are on stands.
inline b2Transform PhysicsWorld::bodyTransform(const Collider2D& c) {
    return c.body_ == c.ownBody_ ? physics_detail::ownTransform(c.ownXf_) : c.body_->GetTransform();
}

// The pair of two colliders, the one made first as a.
inline PhysicsWorld::Pair PhysicsWorld::pairOf(Collider2D* c, Collider2D* o) {
    Collider2D* a = c->id_ < o->id_ ? c : o;
    Collider2D* b = a == c ? o : c;
    return {a, b, a->serial_, b->serial_, a->id_, b->id_};
}

inline bool PhysicsWorld::pairAlive(const Pair& p) const {
    return p.a->registered_ && p.a->serial_ == p.sa && p.b->registered_ && p.b->serial_ == p.sb;
}

}  // namespace zen

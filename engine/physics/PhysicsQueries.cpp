// PhysicsWorld, queries: overlap circle, overlap point and "every hit along a ray", with a layer
// mask, triggers included.
//
// Promise: results see every field and transform write made before the call (each query syncs
// first); orders are those documented in Physics2D.h (by distance, then creation order; a ray
// lists the colliders containing its start first); each collider appears once.
// How: the walk goes over PhysicsWorld's own tree of world-space boxes with the callback inlined
// and tests the placed pieces (plain world coordinates) directly; only rays use Box2D's shapes.
// Ties are broken by creation ids copied into the sort keys, so sorting chases no pointers.
// Data: tree_ (leaf user data: the Collider2D), each collider's placedBox_ and pieces.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsPieces.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace zen {

using namespace physics_detail;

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

}  // namespace zen

// PhysicsWorld, shape geometry: a collider's convex pieces become Box2D fixtures, and the world
// box and point test of a collider come from what was built.
//
// Promise: a collider's fixtures are its buildPieces() mapped through the body-local linear map
// of its transform (key_), with its trigger flag, friction and bounciness; a piece Box2D would
// refuse (too few distinct points, no area, a circle of no radius) is left out, so a collapsed
// shape has no fixture and queries do not find it. Each fixture's body-space copy (LocalPiece)
// is kept, so placing it in the world later reads nothing of Box2D's.
// How: fixtures of the same kinds and count are reshaped in place (one proxy update instead of
// destroying and creating proxies, which scans Box2D's move buffer); otherwise they are rebuilt.
// Scratch lists are kept between builds: scale tweens rebuild some fixtures at every step.
// Data: the collider's fixtures_, local0_/moreLocal_, key_; PhysicsWorld's scratch lists.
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

namespace {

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

}  // namespace zen

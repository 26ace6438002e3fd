// PhysicsWorld, lifecycle and Box2D sync: colliders and rigidbodies enter and leave the world,
// and before every query and fixed step each collider's fixtures stand where its transform says.
//
// Promise: after sync(), every enabled collider on an active object has fixtures on the right
// body (its rigidbody's, else a body of its own at its transform), and its world-space pieces
// and query-tree leaf match them; a rigidbody moved by hand is teleported; fixedStep() steps
// Box2D only while a rigidbody exists, writes bodies back to their transforms, then runs the
// trigger and contact passes.
// How: transforms report their own changes (Transform::takeChangedWatched), so a sync reads only
// the per-step cache line of each collider (its shape check, trigger flag and offset) and works
// on the changed ones: a move of a transform-driven collider moves its own body and re-places
// its pieces; only a change of shape, scale or skew rebuilds fixtures (PhysicsShapes.cpp). Own
// bodies stay out of Box2D's broad phase while no rigidbody exists.
// Data: colliders_ by creation id (holes closed at the next sync), bodies_, the query tree
// tree_, touched_ (colliders made or moved since the last trigger pass).
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsPieces.h"
#include "engine/physics/Rigidbody2D.h"

namespace zen {

using namespace physics_detail;

void PhysicsWorld::ride(Collider2D* c, Rigidbody2D* rb) {
    if (c->rigidbody_ != rb) ++rides_;  // which objects hear its trigger calls changed
    c->rigidbody_ = rb;
    c->ridden_ = rb != nullptr;
    if (c->ridden_ && c->roomValid_) dropNear(c);  // rooms are for transform-driven colliders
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
    c->colliderSlot_ = colliders_.size();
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
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->colliderSlot_ = i;
}

void PhysicsWorld::removeCollider(Collider2D* c) {
    if (!c->registered_) return;
    destroyFixtures(c);
    dropOwnBody(c);
    c->registered_ = false;
    c->xf_->unwatch(c);
    c->body_ = nullptr;
    ride(c, nullptr);
    colliders_[c->colliderSlot_] = nullptr;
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

}  // namespace zen

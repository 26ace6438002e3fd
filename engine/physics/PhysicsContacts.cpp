// PhysicsWorld, contacts of solid colliders: onCollisionEnter2D, Stay2D and Exit2D, with a
// Collision2D, for touching pairs of non-trigger colliders of which one side moves by physics.
//
// Promise: after each Box2D step, every touching pair of solid fixtures is one contact of its two
// colliders (several fixtures of one pair count once), reported Enter, Stay and Exit to both
// sides with the other collider, a contact point and the normal from the receiving side; a
// collider leaving the world ends its contacts with an exit on both sides (removeCollider).
// How: Box2D's own contact list is read after the step (it keeps one for every pair of fixtures
// whose boxes overlap and that may collide), sorted by creation ids and compared with the last
// step's list.
// Data: contacts_ (sorted by pair), each collider's inContact_.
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

// PhysicsWorld, triggers with the room grid: at each fixed step, the pairs of overlapping
// colliders of which at least one is a trigger, and their enter, stay and exit calls.
//
// Promise: a pair is reported Enter on the first step its pieces overlap, Stay on each later one
// and Exit when they part or either side leaves the world (disabled, destroyed, rebuilt with
// another trigger flag); calls go, in pair order (creation ids), to the components of each
// side's object and of its rigidbody's object, and a callback may add, remove or destroy
// anything.
// How: pairs of two colliders that have not moved since the last pass are carried over; only
// moved ones are tested, so a frame costs what moved rather than every trigger in the scene. A
// collider on a rigidbody queries the tree at every pass. A transform-driven collider keeps the
// trigger candidates whose rooms (its box with some room to move) overlap its own and re-tests
// only those while it stays in its room; rooms are found in a grid per size class (RoomGrid.h),
// not in the tree, whose nodes lie all over memory in a large scene. Each pair remembers whether
// its objects have contact listeners (hears), so standing pairs nobody listens to cost no visit
// to their objects; a collider counts the pairs it is in, changed only as pairs begin and end.
// Data: pairs_ (sorted by creation ids), each collider's near_, room_, roomAt_ and pairCount_;
// rooms_; touched_ from the sync.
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

// Whether any piece of one collider overlaps any piece of the other.
bool PhysicsWorld::piecesOverlap(const Collider2D& c, const Collider2D& o) {
    for (size_t i = 0; i < c.pieces_; ++i)
        for (size_t j = 0; j < o.pieces_; ++j)
            if (piecesTouch(c.piece(i), o.piece(j))) return true;
    return false;
}

namespace {
constexpr uint8_t kHearsA = 1, kHearsB = 2, kHearsBoth = kHearsA | kHearsB;
constexpr uint8_t kEntered = 4;  // in Pair::hears: the pair began at this pass
}  // namespace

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

}  // namespace zen

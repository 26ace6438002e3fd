/*
 * Keeps track of one held object and sends it pointer hooks, driven by the real pointer or by
 * press() and release(). A single system object stores the held object and a flag saying that it
 * is held by hand; while the flag is set, real input is ignored. Hooks reach an object's
 * components through deliver(), and the choice among overlapping colliders is made in topmostAt().
 */
#include "engine/ui/PointerEvents.h"

#include <algorithm>
#include <vector>

#include "engine/core/ProjectSettings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"

namespace zen {

namespace {

// The sprite that draws an object: its own, else the first in its children (depth first).
const SpriteRenderer* drawingSprite(const GameObject& g) {
    // A disabled sprite does not count, but the children are still searched.
    if (auto* s = g.getComponent<SpriteRenderer>(); s && s->enabled()) return s;
    for (Transform* t : g.transform().children())
        if (t->gameObject().activeInHierarchy())
            if (const SpriteRenderer* s = drawingSprite(t->gameObject())) return s;
    return nullptr;
}

void deliver(GameObject* g, void (Component::*hook)()) {
    if (!g || !g->activeInHierarchy()) return;
    // Hooks may add or remove components, so the loop runs over a copy and asks each reference
    // again before its call.
    std::vector<Ref<Component>> comps(g->components().begin(), g->components().end());
    for (auto& r : comps)
        if (Component* c = r.get()) (c->*hook)();
}

class PointerSystem final : public System {
  public:
    Ref<GameObject> pressed;
    bool byHand = false;

    void beforeUpdate() override {
        // An object that went inactive while held is let go without onPointerUp.
        if (pressed.get() && (!pressed->activeInHierarchy() || pressed->destroyed())) pressed = nullptr;
        if (!pressed.get()) byHand = false;
        if (byHand) {
            deliver(pressed.get(), &Component::onPointerDrag);
            return;
        }
        Input& in = Runtime::get().input();
        bool down = in.getMouseButtonDown(0), up = in.getMouseButtonUp(0), held = in.getMouseButton(0);
        if (pressed.get() && held && !down) deliver(pressed.get(), &Component::onPointerDrag);
        if (down) {
            // Dropped first, so a press that hits no collider leaves nothing to drag or release.
            pressed = nullptr;
            if (Camera* cam = Camera::main()) {
                Vec3 w = cam->screenToWorldPoint(in.mousePosition());
                if (Collider2D* c = PointerEvents::topmostAt(w.xy())) {
                    pressed = &c->gameObject();
                    deliver(pressed.get(), &Component::onPointerDown);
                }
            }
        }
        if (up && pressed.get()) {
            GameObject* g = pressed.get();
            // Cleared before the hook runs, so pressed() is already null there and a new press()
            // made in it is kept.
            pressed = nullptr;
            deliver(g, &Component::onPointerUp);
        }
    }
    void objectDestroyed(GameObject& g) override {
        if (pressed.get() == &g) {
            pressed = nullptr;
            byHand = false;
        }
    }
    void reset() override {
        pressed = nullptr;
        byHand = false;
    }
};

PointerSystem& pointerSystem() {
    static PointerSystem* s = [] {
        auto* p = new PointerSystem();  // lives as long as the Runtime, which is never torn down
        Runtime::get().addSystem(p);
        return p;
    }();
    return *s;
}
// Registered at start, so pointer presses reach colliders from the first frame.
const bool registered = (pointerSystem(), true);

}  // namespace

Collider2D* PointerEvents::topmostAt(Vec2 p) {
    std::vector<Collider2D*> under = Physics2D::overlapPointAll(p);
    // min_element below would give end() for an empty list, which must not be dereferenced.
    if (under.empty()) return nullptr;
    struct Rank {
        float z;
        int layer, order;
        uint64_t id;
        Collider2D* c;
    };
    std::vector<Rank> ranks;
    int defaultLayer = SortingLayers::order("Default");
    for (Collider2D* c : under) {
        Rank r{c->transform().position().z, defaultLayer, 0, c->creationId(), c};
        if (const SpriteRenderer* s = drawingSprite(c->gameObject())) {
            r.layer = SortingLayers::order(s->sortingLayerName);
            r.order = s->sortingOrder;
        }
        ranks.push_back(r);
    }
    // The better candidate compares as less. A collider at z -1 beats one at z 0 whatever their
    // layers; with equal z and layer, order 3 beats order 1. The creation id settles the remaining
    // ties, so the result does not hang on the order of the query.
    auto best = std::min_element(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        return a.id > b.id;
    });
    return best->c;
}

bool PointerEvents::press(GameObject* g) {
    if (!g || !g->activeInHierarchy() || g->destroyed()) return false;
    bool has = false;
    for (Component* c : g->components())
        if (auto* col = dynamic_cast<Collider2D*>(c); col && col->inWorld()) has = true;
    if (!has) return false;
    PointerSystem& s = pointerSystem();
    // Only one object can be held, so another one gets its onPointerUp first; pressing the held
    // object again sends it onPointerDown once more.
    if (GameObject* old = s.pressed.get(); old && old != g) deliver(old, &Component::onPointerUp);
    s.pressed = g;
    s.byHand = true;
    deliver(g, &Component::onPointerDown);
    return true;
}

bool PointerEvents::release(GameObject* g) {
    PointerSystem& s = pointerSystem();
    if (!g || s.pressed.get() != g) return false;
    s.pressed = nullptr;
    s.byHand = false;
    deliver(g, &Component::onPointerUp);
    return true;
}

GameObject* PointerEvents::pressed() {
    return pointerSystem().pressed.get();
}

}  // namespace zen

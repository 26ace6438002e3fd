/*
 * Plays an animator's current states and writes the sampled values onto scene objects. One shared
 * system, registered with the runtime on first use, evaluates the enabled animators in turn.
 * Within a layer the time advances first, then the curves bound to the state are applied, and the
 * events passed on the way fire last, because a handler may change states, swap the controller or
 * disable the animator. Bindings belong to one state, so they are rebuilt on a state change before
 * curves are applied. The recorded initial pose stays outside this path and serves rebind().
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

namespace zen {

namespace {

// Update Method pattern: one list of enabled animators, evaluated after the other systems.
class AnimationSystem final : public System {
  public:
    static AnimationSystem& get() {
        static AnimationSystem* s = [] {
            auto* sys = new AnimationSystem();  // lives as long as the runtime
            Runtime::get().addSystem(sys);
            return sys;
        }();
        return *s;
    }
    void add(Animator* a) { list_.emplace_back(a); }
    // Empties the slot and leaves the erasing to afterUpdate() while a pass is running, so indices
    // stay valid. If the animator at index 1 of 3 is disabled mid-pass, slot 1 turns null and
    // index 2 is still visited.
    void remove(Animator* a) {
        for (auto& r : list_)
            if (r.get() == a) r = nullptr;
        if (!iterating_) compact();
    }
    void afterUpdate(float dt) override {
        iterating_ = true;
        // The walk goes by index because add() may reallocate the vector during evaluate().
        size_t n = list_.size();  // animators enabled during the pass start next frame
        for (size_t i = 0; i < n; ++i)
            if (Animator* a = list_[i].get()) a->evaluate(dt);
        iterating_ = false;
        compact();
    }
    void reset() override { list_.clear(); }
    int order() const override { return 100; }

  private:
    void compact() {
        list_.erase(std::remove_if(list_.begin(), list_.end(), [](const Ref<Animator>& r) { return !r; }),
                    list_.end());
    }
    std::vector<Ref<Animator>> list_;
    bool iterating_ = false;
};

// Only a successful lookup is cached: while the class is not found, the next call searches again.
const ClassInfo* spriteRendererClass() {
    static const ClassInfo* c = nullptr;
    if (!c) c = ClassInfo::find("SpriteRenderer");
    return c;
}

Component* findComponent(GameObject& g, const std::string& className) {
    const ClassInfo* cls = ClassInfo::find(className);
    if (!cls) return nullptr;
    for (Component* c : g.components())
        if (c->classInfo().isA(*cls)) return c;
    return nullptr;
}

bool isSpriteRenderer(const Component* c) {
    const ClassInfo* sr = spriteRendererClass();
    return sr && c->classInfo().isA(*sr);
}

// Reflection route for colour and sprite of other renderers (UI images and the like).
struct QuietReader final : FieldReader {
    void error(const std::string&) override {}
    void resolve(const std::string&, std::function<bool(GameObject*)>, const std::string&) override {}
};
struct PathWriter final : FieldWriter {
    std::string pathOf(const GameObject* g) override { return g ? g->path() : std::string(); }
};

// A class without the field is skipped, and QuietReader drops reported errors, so an unsuitable
// target does not log on every frame.
void writeField(Component& c, const char* field, const json& value) {
    if (const FieldInfo* f = c.classInfo().findField(field)) {
        QuietReader r;
        f->read(c, value, r);
    }
}

json readField(const Component& c, const char* field) {
    if (const FieldInfo* f = c.classInfo().findField(field)) {
        PathWriter w;
        return f->write(c, w);
    }
    return nullptr;
}

// Copies the channels whose bit is set in mask and tells whether a value changed, so callers can
// skip a setter. With mask 0b101 and n = 3, x and z are copied and y is kept. Callers pass the
// address of a first member, so this relies on the members lying next to each other as floats.
bool setChannels(float* dst, const float* src, uint8_t mask, int n) {
    bool changed = false;
    for (int i = 0; i < n; ++i)
        if ((mask >> i) & 1u && dst[i] != src[i]) {
            dst[i] = src[i];
            changed = true;
        }
    return changed;
}

}  // namespace

ZEN_DEFINE_CLASS(Animator) {
    b.field("controller", &Animator::controller);
    b.field("speed", &Animator::speed);
    b.state("state", &Animator::stateName_);
    b.method("Play", &Animator::playByName);
    b.method("Rebind", &Animator::rebind);
}

// ---------------------------------------------------------------- lifecycle

void Animator::awake() {
    if (controller) recordInitialPose();
}

void Animator::onEnable() {
    // awake() may already have recorded this controller's pose; posedFor_ then matches and the
    // recording is kept. Recording again on a later enable would store animated values as the
    // initial ones.
    if (controller && posedFor_ != controller.get()) recordInitialPose();
    restartDefaults();
    AnimationSystem::get().add(this);
}

void Animator::onDisable() {
    AnimationSystem::get().remove(this);
}

// Values written under the old controller stay on the objects, since its pose is dropped without
// being applied. On an inactive object recording waits for onEnable(), which sees posedFor_ as
// null.
void Animator::setController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    initialPose_.clear();
    posedFor_ = nullptr;
    layers_.clear();
    if (controller && gameObject().activeInHierarchy()) recordInitialPose();
    restartDefaults();
}

void Animator::restartDefaults() {
    layers_.clear();
    stateName_.clear();
    if (!controller) return;
    layers_.resize(controller->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) startState(i, controller->layers[i].defaultState, 0);
}

// The state must be -1 or a valid index in the layer. Setting fresh makes the next evaluation show
// the pose at the given time without advancing, and the generation bump lets evaluateLayer()
// notice that a handler called play() on the layer.
void Animator::startState(size_t layer, int state, float time) {
    LayerState& L = layers_[layer];
    L.state = state;
    L.time = time;
    L.fresh = true;
    ++L.generation;
    if (layer == 0)
        stateName_ = state >= 0 ? controller->layers[0].states[static_cast<size_t>(state)].name : "";
    bindLayer(layer);
}

// ---------------------------------------------------------------- states

bool Animator::hasState(const std::string& state, int layer) const {
    if (!controller) return false;
    for (size_t i = 0; i < controller->layers.size(); ++i)
        if ((layer < 0 || static_cast<size_t>(layer) == i) && controller->layers[i].find(state) >= 0)
            return true;
    return false;
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    if (!controller) {
        Log::warning("Animator on " + gameObject().path() + " has no controller; cannot play \"" + state +
                     "\"");
        return;
    }
    // The controller field is public and may have been assigned directly, leaving layers_ sized
    // for another one; startState() indexes layers_, so it is rebuilt first.
    if (layers_.size() != controller->layers.size()) restartDefaults();
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        if (layer >= 0 && static_cast<size_t>(layer) != i) continue;
        int s = controller->layers[i].find(state);
        if (s < 0) continue;
        const AnimatorState& st = controller->layers[i].states[static_cast<size_t>(s)];
        // Turns the fraction into seconds: 0.5 of a 2 second clip starts at 1.0. Negative and
        // non-finite values start at 0. A value above 1 is kept, and the next evaluation wraps it
        // for a loop or treats it as past the end.
        float t = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * st.length() : 0.0f;
        startState(i, s, t);
        return;
    }
    Log::warning("Animator on " + gameObject().path() + ": no state named \"" + state + "\"");
}

const std::string& Animator::currentStateName(int layer) const {
    static const std::string none;
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return none;
    const LayerState& L = layers_[static_cast<size_t>(layer)];
    if (L.state < 0) return none;
    return controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(L.state)].name;
}

const AnimationClip* Animator::currentClip(int layer) const {
    if (!controller || layer < 0 || static_cast<size_t>(layer) >= layers_.size()) return nullptr;
    const LayerState& L = layers_[static_cast<size_t>(layer)];
    if (L.state < 0) return nullptr;
    return controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(L.state)].clip.get();
}

float Animator::normalizedTime(int layer) const {
    // A clip returned here proves the layer index valid, so layers_ can be indexed below without
    // another check.
    const AnimationClip* c = currentClip(layer);
    if (!c || c->length <= 0) return 0;
    return layers_[static_cast<size_t>(layer)].time / c->length;
}

// ---------------------------------------------------------------- bindings and pose

bool Animator::resolve(const AnimationCurve& c, Ref<GameObject>& object, Ref<Component>& component) const {
    // An empty path means the animator's own object; otherwise the path is searched from its
    // transform. False means no target was found, and the callers leave the curve out.
    GameObject* g = &gameObject();
    if (!c.path.empty()) {
        Transform* t = transform().find(c.path);
        if (!t) return false;
        g = &t->gameObject();
    }
    object = g;
    component = nullptr;
    switch (c.property) {
        case AnimProperty::Color:
        case AnimProperty::Sprite: {
            Component* comp = findComponent(*g, c.component.empty() ? "SpriteRenderer" : c.component);
            if (!comp) return false;
            component = comp;
            return true;
        }
        case AnimProperty::Enabled: {
            Component* comp = findComponent(*g, c.component);
            if (!comp) return false;
            component = comp;
            return true;
        }
        default:
            return true;
    }
}

// Looks targets up once per state start instead of on each frame. Curves without a target are left
// out, and an object added later under such a path is picked up at the next binding only. Bindings
// point into the clip's curves, so the clip must outlive them.
void Animator::bindLayer(size_t layer) {
    LayerState& L = layers_[layer];
    L.bindings.clear();
    if (L.state < 0) return;
    const AnimationClip* clip = controller->layers[layer].states[static_cast<size_t>(L.state)].clip.get();
    if (!clip) return;
    L.bindings.reserve(clip->curves.size());
    for (const auto& c : clip->curves) {
        Binding b{&c, nullptr, nullptr};
        if (resolve(c, b.object, b.component)) L.bindings.push_back(std::move(b));
    }
}

void Animator::recordInitialPose() {
    initialPose_.clear();
    posedFor_ = controller.get();
    if (!controller) return;
    // Covers the clips of all states, not just the current one, so that rebind() can also restore
    // what an earlier state wrote.
    for (const auto& clip : controller->clips)
        for (const auto& c : clip->curves) {
            PoseValue p{};
            if (!resolve(c, p.object, p.component)) continue;
            p.property = c.property;
            // Two clips may animate the same property; the first entry is enough because it stores
            // the whole value, whatever the curve's mask.
            bool seen = std::any_of(initialPose_.begin(), initialPose_.end(), [&](const PoseValue& q) {
                return q.object == p.object && q.component == p.component && q.property == p.property;
            });
            if (seen) continue;
            GameObject& g = *p.object;
            Transform& t = g.transform();
            auto put3 = [&p](Vec3 v) { p.value[0] = v.x, p.value[1] = v.y, p.value[2] = v.z; };
            switch (c.property) {
                case AnimProperty::LocalPosition:
                    put3(t.localPosition());
                    break;
                case AnimProperty::LocalEulerAngles:
                    put3(t.localEulerAngles());
                    break;
                case AnimProperty::LocalScale:
                    put3(t.localScale());
                    break;
                case AnimProperty::Active:
                    p.value[0] = g.activeSelf() ? 1.0f : 0.0f;
                    break;
                case AnimProperty::Enabled:
                    p.value[0] = p.component->enabled() ? 1.0f : 0.0f;
                    break;
                case AnimProperty::Color:
                    if (isSpriteRenderer(p.component.get())) {
                        Color col = static_cast<SpriteRenderer*>(p.component.get())->color;
                        p.value[0] = col.r, p.value[1] = col.g, p.value[2] = col.b, p.value[3] = col.a;
                    } else {
                        json j = readField(*p.component, "color");
                        for (size_t i = 0; i < 4 && j.is_array() && i < j.size(); ++i)
                            p.value[i] = j[i].get<float>();
                    }
                    break;
                case AnimProperty::Sprite:
                    if (isSpriteRenderer(p.component.get())) {
                        p.sprite = static_cast<SpriteRenderer*>(p.component.get())->sprite;
                    } else {
                        json j = readField(*p.component, "sprite");
                        std::string err;
                        if (j.is_string()) p.sprite = Sprite::load(j.get<std::string>(), err);
                    }
                    break;
            }
            initialPose_.push_back(std::move(p));
        }
}

void Animator::rebind() {
    if (controller && posedFor_ != controller.get()) recordInitialPose();
    static const AnimationCurve full = [] {
        AnimationCurve c;
        // Recorded values are complete, so all four channels are switched on; apply() looks at the
        // first three for vectors.
        c.mask = 0b1111;
        return c;
    }();
    for (const PoseValue& p : initialPose_) {
        if (!p.object) continue;
        AnimationCurve c = full;
        c.property = p.property;
        Binding b{&c, p.object, p.component};
        if ((p.property == AnimProperty::Color || p.property == AnimProperty::Sprite ||
             p.property == AnimProperty::Enabled) &&
            !p.component)
            continue;
        apply(b, p.value, &p.sprite);
    }
    // Comes after the write-back: the default states write their curves at the next evaluation, so
    // the initial pose stands until then.
    restartDefaults();
}

// Writes one sampled value to its target and leaves channels outside the curve's mask as they are.
// sprite may be null for properties other than Sprite, and a target that has gone is skipped.
void Animator::apply(const Binding& b, const float v[4], const std::shared_ptr<const Sprite>* sprite) {
    GameObject* g = b.object.get();
    if (!g) return;
    const AnimationCurve& c = *b.curve;
    Transform& t = g->transform();
    switch (c.property) {
        case AnimProperty::LocalPosition: {
            Vec3 p = t.localPosition();
            if (setChannels(&p.x, v, c.mask, 3)) t.setLocalPosition(p);
            break;
        }
        case AnimProperty::LocalScale: {
            Vec3 s = t.localScale();
            if (setChannels(&s.x, v, c.mask, 3)) t.setLocalScale(s);
            break;
        }
        case AnimProperty::LocalEulerAngles: {
            // A curve that drives only z (mask 0b100) on a flat object can start from x = y = 0,
            // as z is overwritten anyway. Otherwise the present angles are read so that unmasked
            // ones survive.
            Quat q = t.localRotation();
            Vec3 e;
            // A flat 2D rotation reads back exactly; only go through Euler angles when tilted.
            if ((c.mask & 0b011) == 0 && std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f)
                e = {0, 0, 0};
            else
                e = t.localEulerAngles();
            setChannels(&e.x, v, c.mask, 3);
            Quat n = Quat::euler(e);
            if (!(n == q)) t.setLocalRotation(n);
            break;
        }
        case AnimProperty::Active: {
            bool on = v[0] > 0.5f;
            if (g->activeSelf() != on) g->setActive(on);
            break;
        }
        case AnimProperty::Enabled:
            if (Component* comp = b.component.get()) comp->setEnabled(v[0] > 0.5f);
            break;
        case AnimProperty::Color: {
            Component* comp = b.component.get();
            if (!comp) break;
            if (isSpriteRenderer(comp)) {
                auto* sr = static_cast<SpriteRenderer*>(comp);
                setChannels(&sr->color.r, v, c.mask, 4);
            } else {
                json cur = readField(*comp, "color");
                // Starts from ones so that a missing or short list still gives four channels:
                // [0.2, 0.4, 0.6] gets alpha 1 before the mask is applied.
                float col[4] = {1, 1, 1, 1};
                for (size_t i = 0; i < 4 && cur.is_array() && i < cur.size(); ++i)
                    col[i] = cur[i].get<float>();
                setChannels(col, v, c.mask, 4);
                writeField(*comp, "color", json::array({col[0], col[1], col[2], col[3]}));
            }
            break;
        }
        case AnimProperty::Sprite: {
            Component* comp = b.component.get();
            if (!comp || !sprite) break;
            if (isSpriteRenderer(comp)) {
                auto* sr = static_cast<SpriteRenderer*>(comp);
                if (sr->sprite != *sprite) sr->sprite = *sprite;
            } else {
                writeField(*comp, "sprite", *sprite ? json((*sprite)->path) : json(nullptr));
            }
            break;
        }
    }
}

// ---------------------------------------------------------------- evaluation

void Animator::evaluate(float dt) {
    if (!controller || !isActiveAndEnabled()) return;
    // Holding a reference also keeps alive the layers, clips and events that evaluateLayer()
    // points into while handlers run.
    auto keep = controller;  // an event may swap the controller
    if (layers_.size() != keep->layers.size()) restartDefaults();
    for (size_t i = 0; i < layers_.size(); ++i) {
        // On false the later layers are not evaluated this frame either.
        if (!evaluateLayer(i, dt)) return;
        if (controller != keep) return;
    }
}

bool Animator::evaluateLayer(size_t li, float dt) {
    LayerState& L = layers_[li];
    if (L.state < 0) return true;
    const AnimatorLayer& layer = controller->layers[li];
    struct Pending {
        const AnimationClip* clip;
        const AnimationEvent* event;
    };
    std::vector<Pending> pending;
    // Takes events in the range (from, to], so one lying exactly on the last frame's time does not
    // fire twice. The inclusive form adds from itself, which is needed at time 0 of a fresh state
    // or a new pass.
    auto collect = [&pending](const AnimationClip* clip, float from, float to, bool inclusive) {
        if (!clip) return;
        for (const auto& e : clip->events)
            if ((inclusive ? e.time >= from : e.time > from) && e.time <= to) pending.push_back({clip, &e});
    };

    bool inclusive = L.fresh;
    const AnimatorState* st = &layer.states[static_cast<size_t>(L.state)];
    float adv = L.fresh ? 0.0f : dt * speed * st->speed;
    // Playback never runs backwards: a negative or non-finite step holds the current time.
    if (!std::isfinite(adv) || adv < 0) adv = 0;
    L.fresh = false;
    bool rebound = false;
    for (int hop = 0;; ++hop) {
        st = &layer.states[static_cast<size_t>(L.state)];
        const AnimationClip* clip = st->clip.get();
        float len = st->length();
        float from = L.time, to = L.time + adv;
        // A next state wins over looping: a looping clip with next set plays one pass and moves
        // on.
        if (st->loops() && st->next < 0) {
            // Without this case the wrap loop below would not make progress, as subtracting 0
            // leaves the time unchanged.
            if (len <= 0) {
                collect(clip, 0, 0, inclusive);
                L.time = 0;
                break;
            }
            int passes = 0;
            // With length 1, time 0.9 and a step of 0.2, (0.9, 1.0] is collected, then to becomes
            // 0.1 and [0, 0.1] is collected. An event at 1.0 and one at 0 both fire.
            while (to >= len) {
                if (++passes > 64) {  // a huge step over a tiny loop: skip ahead quietly
                    // Events of the passes skipped here are dropped; the remainder still gets its
                    // own from the call after the loop.
                    to = std::fmod(to, len);
                    break;
                }
                collect(clip, from, len, inclusive);
                to -= len;
                from = 0;
                inclusive = true;
            }
            collect(clip, from, to, inclusive);
            L.time = to;
            break;
        }
        // Time left over carries into the next state: at 0.9 of length 1, a step of 0.3 leaves 0.2
        // there. The limit of 16 hops stops endless chains of zero-length states; beyond it the
        // state is held at its end for this frame.
        if (to >= len && st->next >= 0 && hop < 16) {
            collect(clip, from, len, inclusive);
            adv = to - len;
            L.state = st->next;
            L.time = 0;
            ++L.generation;
            if (li == 0) stateName_ = layer.states[static_cast<size_t>(L.state)].name;
            inclusive = true;
            rebound = true;
            continue;
        }
        // A finished state stays at len, where from equals to, so the exclusive lower bound keeps
        // an event at the very end from firing again.
        to = std::min(to, len);
        collect(clip, from, to, inclusive);
        L.time = to;
        break;
    }
    // One rebinding covers a whole chain of hops. It must precede the loop below, since the old
    // bindings belong to the state that was left.
    if (rebound) bindLayer(li);

    float ct = st->loops() && st->next < 0 ? L.time : std::min(L.time, st->length());
    // Stays unset for sprite curves; apply() does not read it in that case.
    float v[4];
    for (const Binding& b : L.bindings) {
        const AnimationCurve& c = *b.curve;
        if (c.property == AnimProperty::Sprite) {
            if (c.sprites.empty()) continue;
            apply(b, v, &c.sprites[c.keyAt(ct)]);
        } else {
            c.evaluate(ct, v);
            apply(b, v, nullptr);
        }
    }

    uint32_t gen = L.generation;
    for (const Pending& p : pending) {
        fireEvent(*p.clip, *p.event);
        // The layer is looked up again because a handler may have rebuilt layers_, which would
        // leave L dangling.
        if (!isActiveAndEnabled() || layers_.size() <= li || layers_[li].generation != gen) return false;
    }
    return true;
}

void Animator::fireEvent(const AnimationClip& clip, const AnimationEvent& e) {
    // Works on a copy, since a handler may add or remove components while the event is being
    // delivered; entries that have become null are skipped.
    std::vector<Ref<Component>> receivers(gameObject().components().begin(), gameObject().components().end());
    bool received = false;
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c) continue;
        const MethodInfo* m = c->classInfo().findMethod(e.function);
        if (!m) continue;
        // Set before the call, so an argument that does not fit logs its own error and not a
        // missing receiver as well.
        received = true;
        json arg;
        switch (m->arg) {
            case MethodInfo::Arg::None:
                break;
            case MethodInfo::Arg::Int:
                arg = e.intParameter;
                break;
            case MethodInfo::Arg::Float:
                arg = e.floatParameter;
                break;
            case MethodInfo::Arg::String:
                arg = e.stringParameter;
                break;
            case MethodInfo::Arg::Bool:
                arg = e.intParameter != 0;
                break;
        }
        if (!m->call(*c, arg))
            Log::error("animation event \"" + e.function + "\" of clip \"" + clip.name + "\" on " +
                       gameObject().path() + ": the argument does not fit " + c->classInfo().name);
    }
    if (!received)
        Log::error("animation event \"" + e.function + "\" of clip \"" + clip.name + "\" on " +
                   gameObject().path() + " has no receiver");
}

}  // namespace zen

/*
 * Emits, ages, moves and draws particles, and reads their bursts from scene data. Starting a
 * system or emitting by hand puts it on the list of one shared driver, which calls simulate()
 * after the frame's update; a system leaves that list once it has stopped emitting and its last
 * particle is gone, or when it is disabled. Rate and bursts both end in spawn(), which draws its
 * random numbers from the system's own generator, so the order of those draws is part of a seeded
 * result. Drawing reads the particle list without changing it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

namespace zen {

// Bursts in scene data: {"time": seconds, "count": n} or [seconds, n].
template <>
struct FieldCodec<ParticleBurst> {
    static std::string type() { return "burst {time, count}"; }
    static bool read(const json& j, ParticleBurst& v, FieldReader& r) {
        const json* t = nullptr;
        const json* c = nullptr;
        if (j.is_array() && j.size() == 2) {
            t = &j[0];
            c = &j[1];
        } else if (j.is_object() && j.contains("time") && j.contains("count")) {
            t = &j["time"];
            c = &j["count"];
        }
        // The pointers stay null when neither form matched, and the tests run left to right, so a
        // value is converted after its type is known. A count must be written as an integer: [1.5,
        // 20] is accepted, [1.5, 20.0] is refused. On failure v keeps its old value.
        if (!t || !t->is_number() || !c || !c->is_number_integer() || t->get<float>() < 0 ||
            c->get<int>() < 0) {
            r.error("expected a burst {\"time\": seconds >= 0, \"count\": n >= 0}");
            return false;
        }
        v.time = t->get<float>();
        v.count = c->get<int>();
        return true;
    }
    static json write(const ParticleBurst& v, FieldWriter&) { return {{"time", v.time}, {"count", v.count}}; }
    static void copy(const ParticleBurst& a, ParticleBurst& b, FieldRemap&) { b = a; }
};

namespace {

class ParticleDriver final : public System {
  public:
    static ParticleDriver& get() {
        static ParticleDriver* s = [] {
            auto* sys = new ParticleDriver();
            Runtime::get().addSystem(sys);
            return sys;
        }();
        return *s;
    }
    void add(ParticleSystem* p) { list_.emplace_back(p); }
    // Empties the slot instead of erasing it, because simulate() can call this while afterUpdate()
    // is walking the list by index. The empty slots are swept out after that walk.
    void remove(ParticleSystem* p) {
        for (auto& r : list_)
            if (r.get() == p) r = nullptr;
    }
    void afterUpdate(float dt) override {
        // The length is taken once, so a system added during the walk gets its first step next
        // frame.
        size_t n = list_.size();
        for (size_t i = 0; i < n; ++i)
            if (ParticleSystem* p = list_[i].get()) p->simulate(dt);
        list_.erase(
            std::remove_if(list_.begin(), list_.end(), [](const Ref<ParticleSystem>& r) { return !r; }),
            list_.end());
    }
    void reset() override { list_.clear(); }

  private:
    std::vector<Ref<ParticleSystem>> list_;
};

constexpr float kGravity = 9.81f;
// Upper bound on maxParticles whatever the field holds: 5000000 is treated as 100000.
constexpr int kMaxParticlesCap = 100000;

}  // namespace

ZEN_DEFINE_CLASS(ParticleSystem) {
    b.field("duration", &ParticleSystem::duration);
    b.field("looping", &ParticleSystem::looping);
    b.field("startDelay", &ParticleSystem::startDelay);
    b.field("startLifetime", &ParticleSystem::startLifetime);
    b.field("startSpeed", &ParticleSystem::startSpeed);
    b.field("startSize", &ParticleSystem::startSize);
    b.field("startRotation", &ParticleSystem::startRotation);
    b.field("startLifetimeVariation", &ParticleSystem::startLifetimeVariation);
    b.field("startSpeedVariation", &ParticleSystem::startSpeedVariation);
    b.field("startSizeVariation", &ParticleSystem::startSizeVariation);
    b.field("startRotationVariation", &ParticleSystem::startRotationVariation);
    b.field("startColor", &ParticleSystem::startColor);
    b.field("gravityModifier", &ParticleSystem::gravityModifier);
    b.field("maxParticles", &ParticleSystem::maxParticles);
    b.field("playOnAwake", &ParticleSystem::playOnAwake);
    b.field("simulationSpace", &ParticleSystem::simulationSpace);
    b.field("randomSeed", &ParticleSystem::randomSeed);
    b.field("rateOverTime", &ParticleSystem::rateOverTime);
    b.field("bursts", &ParticleSystem::bursts);
    b.field("shape", &ParticleSystem::shape);
    b.field("shapeAngle", &ParticleSystem::shapeAngle);
    b.field("shapeRadius", &ParticleSystem::shapeRadius);
    b.field("shapeBoxSize", &ParticleSystem::shapeBoxSize);
    b.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    b.field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
    b.field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
    b.field("sprite", &ParticleSystem::sprite);
    b.state("isEmitting", &ParticleSystem::emitting_);
    // Bound to playSelf(), so a call by this name starts this system alone, unlike play(), which
    // reaches children by default.
    b.method("Play", &ParticleSystem::playSelf);
}

float ParticleSystem::rand01() {
    // splitmix64: tiny, fast and the same everywhere
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never rounds
    // up to 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::play(bool withChildren) {
    if (!withChildren) {
        playSelf();
        return;
    }
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>()) p->playSelf();
}

void ParticleSystem::playSelf() {
    // Playing while already emitting changes nothing: cycle, carry and generator run on. After a
    // stop it begins a new cycle and reseeds, while particles still alive stay and count towards
    // the cap.
    if (!isActiveAndEnabled() || emitting_) return;
    emitting_ = true;
    cycleTime_ = 0;
    delayLeft_ = std::isfinite(startDelay) ? std::max(0.0f, startDelay) : 0.0f;
    emitCarry_ = 0;
    nextBurst_ = 0;
    rng_ = randomSeed ? randomSeed : Random::next();
    if (!registered_) {
        ParticleDriver::get().add(this);
        registered_ = true;
    }
}

void ParticleSystem::stop(bool withChildren) {
    if (!withChildren) {
        emitting_ = false;
        return;
    }
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) p->emitting_ = false;
}

void ParticleSystem::clear(bool withChildren) {
    if (!withChildren) {
        particles_.clear();
        return;
    }
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true))
        p->particles_.clear();
}

void ParticleSystem::emit(int count) {
    if (!isActiveAndEnabled() || count <= 0) return;
    if (!registered_) {
        // Seeds when the generator is still zero, so later calls continue the sequence instead of
        // repeating the same particles. Joining the driver is needed even without emission, since
        // simulate() is what ages and moves what is spawned here.
        if (rng_ == 0) rng_ = randomSeed ? randomSeed : Random::next();
        ParticleDriver::get().add(this);
        registered_ = true;
    }
    spawn(count);
}

void ParticleSystem::spawn(int count) {
    int cap = std::clamp(maxParticles, 0, kMaxParticlesCap);
    // Requests beyond the free room are dropped, not owed: with a cap of 1000 and 990 alive,
    // asking for 30 gives 10. If the cap was lowered below the live count the result is negative
    // and nothing spawns.
    count = std::min(count, cap - static_cast<int>(particles_.size()));
    if (count <= 0) return;
    bool world = simulationSpace == SimulationSpace::World;
    Quat rot = world ? transform().rotation() : Quat();
    for (int i = 0; i < count; ++i) {
        Vec3 pos, dir{0, 1, 0};
        switch (shape) {
            case ParticleShape::None:
                break;
            case ParticleShape::Cone: {
                float a = (rand01() * 2 - 1) * shapeAngle * kDeg2Rad;
                dir = {-std::sin(a), std::cos(a), 0};
                break;
            }
            case ParticleShape::Circle: {
                // The square root spreads points evenly over the disc's area; a plain factor would
                // crowd the centre. A draw of 0.25 lands at half the radius, as a quarter of the
                // area lies within it.
                float r = shapeRadius * std::sqrt(rand01());
                float th = rand01() * 2 * kPi;
                dir = {std::cos(th), std::sin(th), 0};
                pos = dir * r;
                break;
            }
            case ParticleShape::Box:
                pos = {(rand01() - 0.5f) * shapeBoxSize.x, (rand01() - 0.5f) * shapeBoxSize.y, 0};
                break;
        }
        // A value varied by up to `fraction` of itself either side (never past zero).
        auto varied = [this](float value, float fraction) {
            // No number is drawn without variation, so switching one on shifts the later draws of
            // a seeded run. A value of 5 with fraction 0.2 falls between 4 and 6.
            if (!(fraction > 0)) return value;
            return value * (1 + (rand01() * 2 - 1) * std::min(fraction, 1.0f));
        };
        Particle p;
        p.position = world ? transform().transformPoint(pos) : pos;
        p.velocity = (world ? rot * dir : dir) * varied(startSpeed, startSpeedVariation);
        // The floor keeps the division of age by lifetime in buildQuads() defined.
        p.lifetime = std::max(varied(startLifetime, startLifetimeVariation), 1e-4f);
        p.size = varied(startSize, startSizeVariation);
        p.rotation =
            startRotation + (startRotationVariation > 0 ? (rand01() * 2 - 1) * startRotationVariation : 0);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    // A zero, negative or non-finite step becomes 0, which also catches NaN; nothing moves or is
    // emitted, but the check for leaving the driver still runs.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    // Existing particles age and move first; new ones start where they are born.
    float g = kGravity * gravityModifier * dt;
    std::erase_if(particles_, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles_) {
        p.velocity.y -= g;
        p.position += p.velocity * dt;
    }

    if (emitting_) {
        float t = dt;
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, t);
            delayLeft_ -= used;
            t -= used;
        }
        float dur = std::max(duration, 0.05f);
        int guard = 0;
        // A long frame is cut at cycle ends, so bursts and rate are served cycle by cycle. The
        // guard bounds the work: at the shortest cycle of 0.05 s, 64 passes cover 3.2 s and the
        // rest of the frame is discarded.
        while (emitting_ && t > 0 && guard++ < 64) {
            float step = std::min(t, dur - cycleTime_);
            float end = cycleTime_ + step;
            // Bursts are taken in list order and the loop stops at the first one not yet due, so
            // the list needs ascending times. One at or past the cycle's length does not fire.
            for (; nextBurst_ < bursts.size(); ++nextBurst_) {
                if (bursts[nextBurst_].time > end || bursts[nextBurst_].time >= dur) break;
                spawn(bursts[nextBurst_].count);
            }
            emitCarry_ += std::max(0.0f, rateOverTime) * step;
            // At 10 per second and steps of 0.016 s the carry grows by 0.16, so the seventh step
            // reaches 1.12, spawns one and keeps 0.12. The small addition stops rounding from
            // delaying a particle that is due; the carry may then dip just below zero and evens
            // out later.
            int n = static_cast<int>(emitCarry_ + 1e-4f);
            if (n > 0) {
                emitCarry_ -= static_cast<float>(n);
                spawn(n);
            }
            cycleTime_ = end;
            t -= step;
            if (cycleTime_ >= dur - 1e-6f) {
                if (looping) {
                    cycleTime_ = 0;
                    nextBurst_ = 0;
                } else {
                    emitting_ = false;
                }
            }
            if (t <= 0) break;
        }
    }
    // Tested after emission, so a system that has just spawned stays registered. Leaving resets
    // the flag, which lets a later play or emit join again.
    if (!isPlaying() && registered_) {
        ParticleDriver::get().remove(this);
        registered_ = false;
    }
}

void ParticleSystem::buildQuads(std::vector<ParticleQuad>& out) const {
    bool world = simulationSpace == SimulationSpace::World;
    const Transform& t = transform();
    for (const Particle& p : particles_) {
        Color c = p.color;
        if (colorOverLifetime)
            c = c * Color::lerp(colorOverLifetimeStart, colorOverLifetimeEnd, clamp01(p.age / p.lifetime));
        const float h = p.size * 0.5f;
        // The half size is folded into cosine and sine, so the corner signs below need no further
        // scaling. For size 2 turned by 90 degrees cs is 0 and sn is 1, taking the top left corner
        // (-1, 1) to (-1, -1), a counter-clockwise turn.
        const float a = p.rotation * kDeg2Rad, cs = std::cos(a) * h, sn = std::sin(a) * h;
        // The square's corners (tl, tr, br, bl) turned by the particle's rotation.
        const float ox[4] = {-1, 1, 1, -1}, oy[4] = {1, 1, -1, -1};
        Vec3 local[4];
        for (int i = 0; i < 4; ++i)
            local[i] = {p.position.x + ox[i] * cs - oy[i] * sn, p.position.y + ox[i] * sn + oy[i] * cs,
                        p.position.z};
        ParticleQuad q;
        // Local particles follow the object's current transform, corners included, so its scale
        // affects their size. World particles were placed at birth and ignore later movement of
        // the object.
        for (int i = 0; i < 4; ++i) q.corners[i] = world ? local[i] : t.transformPoint(local[i]);
        q.color = c;
        out.push_back(q);
    }
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnAwake) playSelf();
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    emitting_ = false;
    // Unlike stop(), disabling discards live particles at once, so enabling again starts from an
    // empty list.
    particles_.clear();
    if (registered_) {
        ParticleDriver::get().remove(this);
        registered_ = false;
    }
}

void ParticleSystem::draw(DrawList& out, const RenderView& view) const {
    if (particles_.empty()) return;
    thread_local std::vector<ParticleQuad> quads;
    quads.clear();
    buildQuads(quads);
    int tex = -1;
    if (sprite && sprite->pixelWidth > 0) {
        // One scale serves the whole batch, taken from the largest size a particle can start with:
        // size 1, variation 0.5 and 100 pixels per unit give 150 pixels, or 0.5 for a picture 300
        // wide.
        float size =
            std::max(startSize * (1 + std::clamp(startSizeVariation, 0.0f, 1.0f)), 0.0f) * view.pixelsPerUnit;
        tex = view.texture(out, *sprite, size / static_cast<float>(sprite->pixelWidth));
    }
    for (const ParticleQuad& q : quads) {
        if (q.color.a <= 0) continue;
        Vec2 c[4] = {view.toWindow(q.corners[0]), view.toWindow(q.corners[1]), view.toWindow(q.corners[2]),
                     view.toWindow(q.corners[3])};
        if (view.offscreen(c)) continue;
        out.quad(tex, c, {0, 0, 1, 1}, q.color);
    }
}

}  // namespace zen

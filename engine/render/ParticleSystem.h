// A particle emitter simulated in the frame loop (systems' afterUpdate slot) and drawn as
// camera-facing quads. Deterministic: each play() seeds the system's own generator from
// `randomSeed`, or from zen::Random when the seed is 0, so a seeded run repeats exactly.
//
// Shapes emit in the object's xy plane: Cone from the centre upwards (+y) within `shapeAngle`
// degrees either side; Circle from a random point inside `shapeRadius`, outwards; Box from a
// random point inside `shapeBoxSize`, upwards; None from the centre, upwards. Gravity pulls
// towards -y at 9.81 * gravityModifier units/s². Each particle's start lifetime, speed and size
// vary by up to the given fraction either side (`start...Variation`, 0 = all alike), and its
// start rotation by up to `startRotationVariation` degrees, drawn from the same generator.
// play()/stop() also reach the particle systems of active children, like most editors do.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace zen {

enum class ParticleShape { None = 0, Cone = 1, Circle = 2, Box = 3 };
ZEN_ENUM_NAMES(ParticleShape, {"None", ParticleShape::None}, {"Cone", ParticleShape::Cone},
               {"Circle", ParticleShape::Circle}, {"Box", ParticleShape::Box})
enum class SimulationSpace { Local = 0, World = 1 };
ZEN_ENUM_NAMES(SimulationSpace, {"Local", SimulationSpace::Local}, {"World", SimulationSpace::World})

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 1;
    bool operator==(const ParticleBurst&) const = default;
};

struct Particle {
    Vec3 position;  // in simulation space
    Vec3 velocity;
    float age = 0, lifetime = 1;
    float size = 1;
    float rotation = 0;  // degrees about z, counter-clockwise
    Color color;
};

// One drawn particle: world-space corners (tl, tr, br, bl) and its colour this frame.
struct ParticleQuad {
    Vec3 corners[4];
    Color color;
};

class ParticleSystem final : public Renderer {
    ZEN_COMPONENT(ParticleSystem, Renderer)
  public:
    // main
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float startRotation = 0;                                                            // degrees
    float startLifetimeVariation = 0, startSpeedVariation = 0, startSizeVariation = 0;  // fractions, 0..1
    float startRotationVariation = 0;                                                   // degrees
    Color startColor;
    float gravityModifier = 0;
    int maxParticles = 1000;
    bool playOnAwake = true;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    uint32_t randomSeed = 0;
    // emission
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // shape
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 1;
    Vec3 shapeBoxSize{1, 1, 1};
    // colour over lifetime (multiplies the start colour)
    bool colorOverLifetime = false;
    Color colorOverLifetimeStart;
    Color colorOverLifetimeEnd{1, 1, 1, 0};
    // renderer
    std::shared_ptr<const Sprite> sprite;  // none: flat squares
    // sortingLayerName, sortingOrder: Renderer's

    void play(bool withChildren = true);
    // Stops emitting; live particles run out their lifetime.
    void stop(bool withChildren = true);
    void clear(bool withChildren = true);
    bool isEmitting() const { return emitting_; }
    bool isAlive() const { return !particles_.empty(); }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Emits `count` particles now (ignores the emission settings).
    void emit(int count);

    // Advances the simulation (called by the particle system driver each frame).
    void simulate(float dt);
    // The quads to draw this frame, in emission order (oldest first).
    void buildQuads(std::vector<ParticleQuad>& out) const;

    void draw(DrawList& out, const RenderView& view) const override;
    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

  private:
    void playSelf();
    void spawn(int count);
    float rand01();
    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool registered_ = false;
    float cycleTime_ = 0;  // seconds into the current cycle (after the delay)
    float delayLeft_ = 0;
    float emitCarry_ = 0;  // fractional particles owed by the rate
    size_t nextBurst_ = 0;
    uint64_t rng_ = 0;
};

}  // namespace zen

// A 2D body. Dynamic bodies fall under gravity and are pushed by forces and contacts; kinematic
// bodies move by their velocity only; static bodies stay where their transform puts them.
// The colliders of this object and its children (down to the next Rigidbody2D) ride the body.
// After each fixed step the body's position and z rotation are written back to the Transform;
// moving the Transform by hand teleports the body.
//
// velocity and angularVelocity (degrees per second) read the body's values after each step
// and may be written at any time.
#pragma once
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class b2Body;

namespace zen {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
ZEN_ENUM_NAMES(RigidbodyType2D, {"Dynamic", RigidbodyType2D::Dynamic},
               {"Kinematic", RigidbodyType2D::Kinematic}, {"Static", RigidbodyType2D::Static})
enum class ForceMode2D { Force = 0, Impulse = 1 };

class PhysicsWorld;

class Rigidbody2D final : public Component {
    ZEN_COMPONENT(Rigidbody2D, Component)
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    float linearDrag = 0;
    float angularDrag = 0.05f;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
    bool freezeRotation = false;
    bool simulated = true;

    // World units per second squared (Force) or per second (Impulse), at the centre of mass.
    void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vec2 position() const;
    float rotation() const;  // degrees
    bool isAwake() const;

    void onEnable() override;
    void onDisable() override;
    bool wantsUpdate() const override { return false; }
    bool wantsContacts() const override { return false; }

  private:
    friend class PhysicsWorld;
    b2Body* body_ = nullptr;
    bool registered_ = false;
    uint64_t seenVersion_ = 0;
    // What was last handed to the body, to tell field writes apart.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    float appliedGravity_ = 1, appliedMass_ = 1, appliedLinearDrag_ = 0, appliedAngularDrag_ = 0.05f;
    Vec2 appliedVelocity_;
    float appliedAngularVelocity_ = 0;
    bool appliedFreeze_ = false, appliedSimulated_ = true;
    bool massDirty_ = true;
};

}  // namespace zen

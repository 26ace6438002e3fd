/*
 * Links a component's public fields to a Box2D body that PhysicsWorld looks after. Enabling and
 * disabling add and remove the component there; forces go straight to the body, and the queries
 * fall back to the Transform while there is no body.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/FieldCodecs.h"

namespace zen {

ZEN_DEFINE_CLASS(Rigidbody2D) {
    b.field("bodyType", &Rigidbody2D::bodyType);
    b.field("gravityScale", &Rigidbody2D::gravityScale);
    b.field("mass", &Rigidbody2D::mass);
    b.field("linearDrag", &Rigidbody2D::linearDrag);
    b.field("angularDrag", &Rigidbody2D::angularDrag);
    b.field("velocity", &Rigidbody2D::velocity);
    b.field("angularVelocity", &Rigidbody2D::angularVelocity);
    b.field("freezeRotation", &Rigidbody2D::freezeRotation);
    b.field("simulated", &Rigidbody2D::simulated);
}

Rigidbody2D::~Rigidbody2D() {
    if (registered_) PhysicsWorld::get().removeBody(this);
}

void Rigidbody2D::onEnable() {
    PhysicsWorld::get().addBody(this);
}
void Rigidbody2D::onDisable() {
    PhysicsWorld::get().removeBody(this);
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not kept for later.
    if (!body_) return;
    PhysicsWorld::get().sync(false);  // pending velocity and mass writes first
    b2Vec2 f(force.x, force.y);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(f, true);
    else
        body_->ApplyForceToCenter(f, true);
    b2Vec2 v = body_->GetLinearVelocity();
    // Setting both copies alike keeps the body's own new velocity from looking like a write to the
    // field. An impulse shows here at once; a plain force changes the velocity only at the next
    // step.
    velocity = appliedVelocity_ = {v.x, v.y};
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    PhysicsWorld::get().sync(false);
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
    // Box2D works in radians, the field in degrees: pi radians per second is stored as 180.
    angularVelocity = appliedAngularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return transform().position().xy();
    return {body_->GetPosition().x, body_->GetPosition().y};
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : transform().eulerAngles().z;
}

bool Rigidbody2D::isAwake() const {
    return body_ && body_->IsAwake();
}

}  // namespace zen

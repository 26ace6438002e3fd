/*
 * Holds what the collider shapes share: creation ids, aligned allocation, and entering and leaving
 * the physics world. Enabling adds the collider to the world, disabling or destroying removes it.
 * The queries answer at once for an unregistered collider and otherwise sync the world before
 * reading fixtures or body.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

namespace zen {

namespace {
uint64_t nextColliderId = 1;
}

ZEN_DEFINE_CLASS(Collider2D) {
    b.field("isTrigger", &Collider2D::isTrigger);
    b.field("offset", &Collider2D::offset);
    b.field("friction", &Collider2D::friction);
    b.field("bounciness", &Collider2D::bounciness);
}

Collider2D::Collider2D() {
    id_ = nextColliderId++;
}

// The block's own address is kept just before the object.
void* Collider2D::operator new(size_t n, std::align_val_t a) {
    auto align = static_cast<uintptr_t>(a);
    char* raw = static_cast<char*>(::operator new(n + align + sizeof(void*)));
    // Leaves room for the pointer, then rounds up to align, a power of two: with 8-byte pointers,
    // raw 1008 and align 64 give 1079 & ~63 = 1024.
    uintptr_t at = (reinterpret_cast<uintptr_t>(raw) + sizeof(void*) + align - 1) & ~(align - 1);
    void* p = reinterpret_cast<void*>(at);
    static_cast<void**>(p)[-1] = raw;
    return p;
}

void Collider2D::operator delete(void* p, std::align_val_t) noexcept {
    // p points inside the block, so the address stored before it is the one to free.
    if (p) ::operator delete(static_cast<void**>(p)[-1]);
}

Collider2D::~Collider2D() {
    if (registered_) PhysicsWorld::get().removeCollider(this);
}

void Collider2D::onEnable() {
    PhysicsWorld::get().addCollider(this);
}
void Collider2D::onDisable() {
    PhysicsWorld::get().removeCollider(this);
}

void Collider2D::refresh() {
    // Set even while unregistered, when there is no world entry to mark dirty.
    needsRebuild_ = true;
    if (registered_) PhysicsWorld::get().markDirty();
}

bool Collider2D::inWorld() const {
    if (!registered_) return false;
    PhysicsWorld::get().sync(false);
    return !fixtures_.empty();
}

Bounds Collider2D::bounds() const {
    Bounds b;
    if (registered_) {
        PhysicsWorld::get().sync(false);
        if (PhysicsWorld::get().colliderBounds(*this, b)) return b;
    }
    // Without fixtures only the position is known.
    b.center = transform().position();
    return b;
}

bool Collider2D::overlapPoint(Vec2 point) const {
    if (!registered_) return false;
    PhysicsWorld::get().sync(false);
    return PhysicsWorld::get().colliderContains(*this, point);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (!registered_) return nullptr;
    PhysicsWorld::get().sync(false);
    return rigidbody_;
}

}  // namespace zen

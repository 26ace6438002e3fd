/*
 * Static front of the one PhysicsWorld, which holds all the state; nothing is kept here. The
 * single-result queries run the matching list query and return its first element, so they depend
 * on the order the world sorts its results in. No hit gives null, or an empty RaycastHit2D.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/PhysicsWorld.h"

namespace zen {

Vec2 Physics2D::gravity() {
    return PhysicsWorld::get().gravity();
}
void Physics2D::setGravity(Vec2 g) {
    PhysicsWorld::get().setGravity(g);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 point, float radius, LayerMask mask) {
    return PhysicsWorld::get().overlapCircle(point, radius, mask, false);
}

void Physics2D::overlapCircleEach(Vec2 point, float radius, LayerMask mask,
                                  const std::function<void(Collider2D*, float)>& fn) {
    PhysicsWorld::get().overlapCircleEach(point, radius, mask, fn);
}

Collider2D* Physics2D::overlapCircle(Vec2 point, float radius, LayerMask mask) {
    auto all = PhysicsWorld::get().overlapCircle(point, radius, mask, true);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 point, LayerMask mask) {
    return PhysicsWorld::get().overlapPoint(point, mask);
}

Collider2D* Physics2D::overlapPoint(Vec2 point, LayerMask mask) {
    auto all = PhysicsWorld::get().overlapPoint(point, mask);
    // Colliders containing the point are all at distance 0, so of two overlapping ones the earlier
    // created is returned.
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    return PhysicsWorld::get().raycast(origin, direction, distance, mask);
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    auto all = PhysicsWorld::get().raycast(origin, direction, distance, mask);
    // The default hit has a null collider and so converts to false, which lets callers test the
    // result directly.
    return all.empty() ? RaycastHit2D{} : all.front();
}

void Physics2D::syncTransforms() {
    PhysicsWorld::get().sync(true);
}

}  // namespace zen

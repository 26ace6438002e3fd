/*
 * Bends a chain of ancestor joints in the xy plane by rotating live transforms until the effector
 * meets the target. joints() collects the chain, and solve() saves its pose, sweeps it from the
 * effector's parent up to the root until the distance is within tolerance or the passes run out,
 * then blends by weight. Whatever else poses the chain in a frame has to run before solve(),
 * because its result becomes the starting pose.
 */
#include "engine/anim/CCDSolver2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Transform.h"

namespace zen {

ZEN_DEFINE_CLASS(CCDSolver2D) {
    b.field("effector", &CCDSolver2D::effector);
    b.field("target", &CCDSolver2D::target);
    b.field("chainLength", &CCDSolver2D::chainLength);
    b.field("iterations", &CCDSolver2D::iterations);
    b.field("tolerance", &CCDSolver2D::tolerance);
    b.field("weight", &CCDSolver2D::weight);
}

std::vector<Transform*> CCDSolver2D::joints() const {
    std::vector<Transform*> out;
    Transform* e = effector.get();
    if (!e) return out;
    Transform* j = e->parent();
    // The walk goes upwards, so parents mid then root are collected as {mid, root} and reversed
    // below. A hierarchy shorter than chainLength simply yields fewer joints.
    for (int i = 0; i < std::clamp(chainLength, 0, 64) && j; ++i, j = j->parent()) out.push_back(j);
    std::reverse(out.begin(), out.end());
    return out;
}

bool CCDSolver2D::solve() {
    Transform* e = effector.get();
    Transform* t = target.get();
    if (!e || !t) return false;
    std::vector<Transform*> chain = joints();
    if (chain.empty()) return false;
    Vec3 goal = t->position();
    if (!std::isfinite(goal.x) || !std::isfinite(goal.y)) return false;
    float tol = std::max(tolerance, 1e-6f);
    float w = std::isfinite(weight) ? clamp01(weight) : 0.0f;
    if (w <= 0) return false;

    // Local rotations are kept, not world ones, so blending a parent later does not disturb the
    // saved value of its child.
    std::vector<Quat> before(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) before[i] = chain[i]->localRotation();

    int its = std::clamp(iterations, 1, 1000);
    for (int it = 0; it < its; ++it) {
        if (Vec3::distance(e->position(), goal) <= tol) break;
        for (size_t k = chain.size(); k-- > 0;) {
            Transform* j = chain[k];
            Vec3 pj = j->position();
            Vec2 toEnd = (e->position() - pj).xy(), toGoal = (goal - pj).xy();
            if (toEnd.length() < 1e-6f || toGoal.length() < 1e-6f) continue;
            // Signed angle from cross and dot product: toEnd (1,0) and toGoal (0,1) give atan2(1,
            // 0), a quarter turn counter-clockwise.
            float a =
                std::atan2(toEnd.x * toGoal.y - toEnd.y * toGoal.x, toEnd.x * toGoal.x + toEnd.y * toGoal.y);
            if (!std::isfinite(a) || std::fabs(a) < 1e-7f) continue;
            // Multiplying on the left turns about the world's z axis. This moves the effector, so
            // the next joint reads its position afresh.
            j->setRotation((Quat::angleAxis(a * kRad2Deg, {0, 0, 1}) * j->rotation()).normalized());
        }
    }
    if (w < 1)
        for (size_t i = 0; i < chain.size(); ++i)
            chain[i]->setLocalRotation(Quat::slerp(before[i], chain[i]->localRotation(), w));
    // Measured after the blend, so a partial weight can return false although the full solve
    // reached the goal.
    return Vec3::distance(e->position(), goal) <= tol;
}

}  // namespace zen

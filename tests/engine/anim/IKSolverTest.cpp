/*
 * Poses a two-bone arm lying along x and checks where a CCD solver leaves its tip for goals within
 * reach, beyond reach and on the root joint, and with partial weight or a missing target. SetUp
 * gives each test a fresh chain, with the solver on the parent of the root joint. Only the first
 * test lets a runtime step trigger solving; the others call solve() directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/CCDSolver2D.h"
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"

using namespace zen;

namespace {
// Root at the origin, two bones of length 1 along x: Root -> Mid -> Tip.
struct IKSolverTest : ::testing::Test {
    Transform *root, *mid, *tip, *target;
    CCDSolver2D* ik;
    void SetUp() override {
        auto* machine = GameObject::create("Machine");
        root = &GameObject::create("Root", &machine->transform())->transform();
        mid = &GameObject::create("Mid", root)->transform();
        mid->setLocalPosition({1, 0, 0});
        tip = &GameObject::create("Tip", mid)->transform();
        tip->setLocalPosition({1, 0, 0});
        target = &GameObject::create("Target")->transform();
        ik = machine->addComponent<CCDSolver2D>();
        ik->effector = tip;
        ik->target = target;
    }
};
}  // namespace

TEST_F(IKSolverTest, ReachesReachableTargetsWithinTolerance) {
    // With two bones of length 1 the tip can reach distances from 0 to 2; these goals lie at about
    // 1.41, 1.5, 1.44 and 0.36. Each solve starts from the pose the previous goal left.
    for (Vec3 goal : {Vec3{1, 1, 0}, Vec3{0, 1.5f, 0}, Vec3{-1.2f, -0.8f, 0}, Vec3{0.3f, 0.2f, 0}}) {
        target->setPosition(goal);
        Runtime::get().step();  // solved in lateUpdate
        EXPECT_LE(Vec3::distance(tip->position(), goal), ik->tolerance + 1e-4f) << goal.x << "," << goal.y;
        EXPECT_NEAR(Vec3::distance(root->position(), mid->position()), 1, 1e-4);  // bones keep their length
    }
}

TEST_F(IKSolverTest, UnreachableTargetsStraightenTheChainTowardsThem) {
    target->setPosition({0, 5, 0});
    EXPECT_FALSE(ik->solve());
    EXPECT_NEAR(tip->position().x, 0, 1e-2);
    EXPECT_NEAR(tip->position().y, 2, 1e-3);
    target->setPosition({0, 0, 0});  // on the root joint itself
    ik->solve();
    for (Transform* t : {root, mid, tip}) {
        EXPECT_TRUE(std::isfinite(t->position().x) && std::isfinite(t->position().y));
    }
}

TEST_F(IKSolverTest, WeightBlendsAndMissingPartsDoNothing) {
    target->setPosition({0, 2, 0});
    ik->weight = 0;
    ik->solve();
    EXPECT_EQ(tip->position(), Vec3(2, 0, 0));
    ik->weight = 0.5f;
    ik->solve();
    EXPECT_GT(tip->position().y, 0.2f);
    EXPECT_LT(tip->position().y, 1.9f);
    ik->target = nullptr;
    EXPECT_FALSE(ik->solve());
    // The effector is not a joint, so the two are root and mid.
    EXPECT_EQ(ik->joints().size(), 2u);
    ik->chainLength = 1;
    EXPECT_EQ(ik->joints().front(), mid);
}

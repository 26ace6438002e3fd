// Inverse kinematics for a jointed 2D limb: cyclic coordinate descent turns each joint of the
// chain about the view axis (z) so that the effector's end reaches the target. Solved in
// lateUpdate, after animation and tweens, so the limb follows a target moved during the frame.
// An unreachable target leaves the chain stretched straight towards it.
//
// The chain is `effector` and its `chainLength` ancestors (the joints that turn); the default
// of 2 is the classic two-bone limb root -> mid -> effector. `weight` blends from the pose the
// chain had before solving (0) to the solved pose (1).
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace zen {

class CCDSolver2D final : public Component {
    ZEN_COMPONENT(CCDSolver2D, Component)
  public:
    Ref<Transform> effector;
    Ref<Transform> target;
    int chainLength = 2;
    int iterations = 10;
    float tolerance = 0.01f;  // world units
    float weight = 1;

    // Solves now; true when the effector ends within tolerance of the target.
    bool solve();
    // Joints from the root to the effector's parent (root first).
    std::vector<Transform*> joints() const;

    void lateUpdate() override { solve(); }
};

}  // namespace zen

/*
 * Resizes the object each frame by the ratio of the growth at its present height to the growth
 * where it was authored. awake records the authored world scale and growth, and ScaleForHeight
 * multiplies from those rather than from the current scale, so nothing accumulates.
 */
#include "game/props/ScaleWithDepth.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PlacingObjectData.h"

using namespace zen;

ZEN_DEFINE_CLASS(ScaleWithDepth) {
    b.field("farY", &ScaleWithDepth::farY);
    b.field("nearY", &ScaleWithDepth::nearY);
    b.field("nearGrowth", &ScaleWithDepth::nearGrowth);
    b.state("authoredScale", &ScaleWithDepth::authoredScale);
    b.state("authoredGrowth", &ScaleWithDepth::authoredGrowth);
}

void ScaleWithDepth::awake() {
    // Taken as the scene made it, before a save is restored, so every visit scales from the same
    // authored size.
    authoredScale = transform().lossyScale();
    authoredGrowth = GrowthAt(transform().position().y);
}

float ScaleWithDepth::GrowthAt(float y) const {
    const float g = std::isfinite(nearGrowth) && nearGrowth > 0 ? nearGrowth : 1.0f;
    // The back and the front at one height: one step between the two sizes.
    float t = farY == nearY ? (y < farY ? 1.0f : 0.0f) : (farY - y) / (farY - nearY);
    // With the defaults, y = -2 gives t = 0.5 and a growth of 1.25. A t that is not finite counts
    // as the back.
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    return 1 + (g - 1) * t;
}

void ScaleWithDepth::ScaleForHeight() {
    Transform& t = transform();
    // Authored at y = -2 (1.25) and carried to -4 (1.5), the object becomes 1.2 times its authored
    // size.
    const float r = GrowthAt(t.position().y) / authoredGrowth;
    const Vec3 parent = t.parent() ? t.parent()->lossyScale() : Vec3{1, 1, 1};
    // Turns a wanted world size into a local one: 2 under a parent scaled 0.5 needs 4. A parent
    // scale of 0 is not divided by.
    auto local = [](float want, float p) { return p == 0 ? want : want / p; };
    const Vec3 s{local(authoredScale.x * r, parent.x), local(authoredScale.y * r, parent.y),
                 t.localScale().z};
    if (s != t.localScale()) t.setLocalScale(s);
}

void ScaleWithDepth::lateUpdate() {
    if (Transform* p = transform().parent())
        if (auto* area = p->gameObject().getComponentInParent<PlacingObjectData>();
            area && area->isTouchedObjectReset)
            return;
    ScaleForHeight();
}

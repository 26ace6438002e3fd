// Switching referenced objects on and off where the reference may be empty: scene data often
// leaves a button or panel unset, and a missing one is skipped, not a crash.
#pragma once
#include "engine/scene/GameObject.h"

namespace zen {

inline void setActive(const Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->setActive(on);
}

inline bool isActive(const Ref<GameObject>& g) {
    GameObject* o = g.get();
    return o && o->activeSelf();
}

}  // namespace zen

#include "game/core/HeightSorting.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/MainScript.h"

using namespace zen;

namespace {
// Truncation toward zero of v × 100, held inside int so the difference below cannot overflow.
int64_t hundredths(float v) {
    float p = v * 100.0f;  // the product in float, as the order has always been computed
    if (std::isnan(p)) return 0;
    if (p >= 2147483647.0f) return INT32_MAX;
    if (p <= -2147483648.0f) return INT32_MIN;
    return static_cast<int64_t>(std::trunc(p));
}
}  // namespace

int HeightSorting::orderAt(float worldY) {
    int64_t d = std::llabs(hundredths(MainScript::maxHeightFromCenter) - hundredths(worldY));
    return d > INT32_MAX ? INT32_MAX : static_cast<int>(d);
}

void HeightSorting::applyFromFirst(GameObject& object) {
    auto srs = object.getComponentsInChildren<SpriteRenderer>(true);
    if (srs.empty()) return;
    int c = orderAt(object.transform().position().y);
    int first = srs.front()->sortingOrder;
    for (SpriteRenderer* s : srs) {
        s->sortingLayerName = "Default";
        s->sortingOrder = c + s->sortingOrder - first;
    }
}

/*
 * Every placement writes a new random whole number to the `ChangeText` display, whatever was
 * placed; without a display nothing is drawn from Random.
 */
#include "game/props/WeightingObject.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldCodecs.h"

using namespace zen;

ZEN_DEFINE_CLASS(WeightingObject) {
    b.field("ChangeText", &WeightingObject::ChangeText);
    b.state("ab", &WeightingObject::ab);
}

void WeightingObject::StartMachine(Transform*) {
    Log::info("Cheks");
    UIText* text = ChangeText.get();
    if (!text) return;
    text->text = "0";
    text->text = std::to_string(Random::range(1, 20));  // 1 to 19: the upper end is excluded
}

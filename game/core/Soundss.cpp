/*
 * Binds the component's single clip to the scene data.
 */
#include "game/core/Soundss.h"

#include "engine/scene/FieldCodecs.h"

ZEN_DEFINE_CLASS(Soundss) {
    b.field("sound1", &Soundss::sound1);
}

/*
 * Registers the picture list from which Collider1 takes its two looks.
 */
#include "game/core/ContainerLid.h"

#include "engine/scene/FieldCodecs.h"

ZEN_DEFINE_CLASS(ContainerLid) {
    b.field("Collections", &ContainerLid::Collections);
}

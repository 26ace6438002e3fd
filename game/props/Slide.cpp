/*
 * Registers the type; the inherited kind, UpThenDown, makes the ride.
 */
#include "game/props/Slide.h"

#include "engine/scene/FieldCodecs.h"

ZEN_DEFINE_CLASS(Slide) {}

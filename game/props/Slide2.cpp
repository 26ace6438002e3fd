/*
 * Registers the type; its kind() picks the stairs descent.
 */
#include "game/props/Slide2.h"

#include "engine/scene/FieldCodecs.h"

ZEN_DEFINE_CLASS(Slide2) {}

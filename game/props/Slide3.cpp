/*
 * Registers the type; its kind() picks the single hop.
 */
#include "game/props/Slide3.h"

#include "engine/scene/FieldCodecs.h"

ZEN_DEFINE_CLASS(Slide3) {}

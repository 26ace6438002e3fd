/*
 * Registers the component with no fields, as it holds no data.
 */
#include "game/core/PlacingObjectDataEventHandler.h"

#include "engine/scene/FieldCodecs.h"

ZEN_DEFINE_CLASS(PlacingObjectDataEventHandler) {}

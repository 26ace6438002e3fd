#include "game/props/MachineStation.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/PlacingObjectData.h"

using namespace zen;

ZEN_DEFINE_CLASS(MachineStation) {}

void MachineStation::onEnable() {
    area_ = getComponent<PlacingObjectData>();
    if (PlacingObjectData* a = area_.get()) a->OnObjectPlaced.add(this, &MachineStation::onPlaced);
}

void MachineStation::onDisable() {
    if (PlacingObjectData* a = area_.get()) a->OnObjectPlaced.remove(this, &MachineStation::onPlaced);
    area_ = nullptr;
}

GameObject* MachineStation::placedOn(Transform* point) {
    return point && point->childCount() > 0 ? &point->getChild(0)->gameObject() : nullptr;
}

#include "game/props/MachineStation.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/SaveHooks.h"

using namespace zen;

namespace {
// A machine's timed show (an object hidden in the booth, locked on a ride or a tilt) is ended
// before a capture: the record keeps where the show leaves things, never the passing state.
[[maybe_unused]] const bool kJoinsSave = SaveHooks::joinBeforeSave(SaveHooks::kMachines, "Machines", [] {
    for (MachineStation* m : Runtime::get().findObjectsOfType<MachineStation>(true)) m->EndShow();
});
}  // namespace

ZEN_DEFINE_CLASS(MachineStation) {}

void MachineStation::onEnable() {
    area_.listen(this, &MachineStation::onPlaced);
}

void MachineStation::onDisable() {
    area_.stop();
}

GameObject* MachineStation::placedOn(Transform* point) {
    return point && point->childCount() > 0 ? &point->getChild(0)->gameObject() : nullptr;
}

/*
 * Checks each frame whether the first child, the landing point, has a child of its own, and
 * silences the area's audio source when it has none.
 */
#include "game/core/IceCreamPouring.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/PlacingObjectData.h"

using namespace zen;

ZEN_DEFINE_CLASS(IceCreamPouring) {
    b.state("stop", &IceCreamPouring::stop);
}

void IceCreamPouring::update() {
    const Transform& t = transform();
    // getChild(0) below needs at least one child.
    if (t.childCount() == 0) return;
    if (t.getChild(0)->childCount() > 0) {
        stop = true;
        return;
    }
    stop = false;
    if (PlacingObjectData* area = getComponent<PlacingObjectData>())
        if (AudioSource* src = area->myAudioSource.get()) src->stop();
}

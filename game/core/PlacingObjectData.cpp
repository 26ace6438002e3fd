/*
 * Prepares a placement area and answers which sorting order and layer a dropped object should
 * take. Enabling can rebuild the point list, and start sets up the collider and the optional loop
 * source. Outside manual mode the getters read the reference sprite again on each call and store
 * the answer in the fields, which also serve as the fallback when there is no reference.
 */
#include "game/core/PlacingObjectData.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/OwnLoopSource.h"

using namespace zen;

template class zen::Event<zen::Transform*>;

ZEN_DEFINE_CLASS(PlacingObjectData) {
    b.field("isTouchedObjectReset", &PlacingObjectData::isTouchedObjectReset);
    b.field("isManualMode", &PlacingObjectData::isManualMode);
    b.field("objectForReference_SP", &PlacingObjectData::objectForReference_SP);
    b.field("sortingOrderOfPlacingObject", &PlacingObjectData::sortingOrderOfPlacingObject);
    b.field("sortingLayerNameOfPlacingObject", &PlacingObjectData::sortingLayerNameOfPlacingObject);
    b.field("isToUseWorldSortingOrder", &PlacingObjectData::isToUseWorldSortingOrder);
    b.field("isAutoGet", &PlacingObjectData::isAutoGet);
    b.field("arrayOfPoints", &PlacingObjectData::arrayOfPoints);
    b.field("clipToPlay", &PlacingObjectData::clipToPlay);
    b.field("arrayOfObjectPlacedSounds", &PlacingObjectData::arrayOfObjectPlacedSounds);
    b.field("isLoopType", &PlacingObjectData::isLoopType);
    b.field("ClipVolume", &PlacingObjectData::ClipVolume);
    b.field("myAudioSource", &PlacingObjectData::myAudioSource);
    b.field("myCollider2D", &PlacingObjectData::myCollider2D);
}

void PlacingObjectData::onEnable() {
    // Replaces any points listed in the scene data with the direct children, in child order, and
    // does so again on every enable. Children added later are not listed until the next one.
    if (isAutoGet) {
        arrayOfPoints.clear();
        for (Transform* c : transform().children()) arrayOfPoints.emplace_back(c);
    }
    // A reference at order 4 gives 5, one step in front of it. In manual mode, or without a
    // reference, the stored order stands.
    if (!isManualMode)
        if (SpriteRenderer* ref = objectForReference_SP.get())
            sortingOrderOfPlacingObject = ref->sortingOrder + 1;
}

void PlacingObjectData::start() {
    myCollider2D = gameObject().getComponent<Collider2D>();
    if (Collider2D* c = myCollider2D.get()) c->isTrigger = true;
    if (isLoopType) {
        myAudioSource = addOwnLoopSource(gameObject(), ClipVolume);
    }
}

// Computed anew because the reference's order may have changed since onEnable.
int PlacingObjectData::getSortingOrderToPlace() {
    if (!isManualMode)
        if (SpriteRenderer* ref = objectForReference_SP.get())
            sortingOrderOfPlacingObject = ref->sortingOrder + 1;
    return sortingOrderOfPlacingObject;
}

std::string PlacingObjectData::getSortingLayerNameToPlace() {
    // onEnable does not derive the layer, so until the first call here the field still holds its
    // own value.
    if (!isManualMode)
        if (SpriteRenderer* ref = objectForReference_SP.get())
            sortingLayerNameOfPlacingObject = ref->sortingLayerName;
    return sortingLayerNameOfPlacingObject;
}

void PlacingObjectData::PlayObjectPlacedEvent(Transform* pointObject) {
    OnObjectPlaced.raise(pointObject);
}

// Also clears the source's clip, so a clip has to be assigned again before the loop can sound.
void PlacingObjectData::StopLoopSound() {
    stopOwnLoop(myAudioSource);
}

/*
 * Handles letting go of a garment: InteractedWith hands the shared drop routine two hooks, Dress
 * for a character found under it and ResetMe for when nothing takes it. Dress swaps the garment's
 * index with the character's, so one number picks an outfit on the character's side and a folded
 * picture on the garment's. A change of picture is followed by FitCollider, because the collider
 * takes its size from the sprite.
 */
#include "game/characters/ClothAttacherObjects.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/characters/CharacterManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(ClothAttacherObjects) {
    b.field("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures);
    b.field("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding);
    b.field("targetObjectTag", &ClothAttacherObjects::targetObjectTag);
    b.field("arrayOfunFoldedTextures", &ClothAttacherObjects::arrayOfunFoldedTextures);
    b.state("mySpriteRenderer", &ClothAttacherObjects::mySpriteRenderer);
    b.method("open", &ClothAttacherObjects::open);
    b.method("ResetMe", &ClothAttacherObjects::ResetMe);
}

void ClothAttacherObjects::start() {
    Interactable::start();
    mySpriteRenderer = gameObject().getComponent<SpriteRenderer>();
}

void ClothAttacherObjects::FitCollider() {
    // The collider follows the new picture (the same collider, refitted).
    if (auto* box = gameObject().getComponent<BoxCollider2D>()) box->fitToSprite();
}

void ClothAttacherObjects::ResetMe() {
    // The parent comes back first, because the local scale and position set next are relative to
    // it.
    transform().setParent(initParent.get(), true);
    transform().setLocalScale(originalScale);
    transform().setLocalPosition(originalPosition);
    transform().setRotation(originalRotation);
    ChangeMySortingOrderAccordingToPlace(initSortingOrder, "Default");
}

void ClothAttacherObjects::Dress(CharacterManager& M) {
    Transform* hand = M.hand(0);
    if (!hand || !hand->gameObject().activeSelf()) {
        // Hands are hidden in the bar: characters there are not dressed by clothes.
        ResetMe();
        return;
    }
    // After the swap currentDressNumber already holds the garment's old index: with 2 held and 5
    // worn, the character changes to 2 and the garment shows folded picture 5. A refused swap
    // leaves both looks alone, yet the garment still lands beside the character.
    if (Exchange(currentIndexHolding, M.currentDressNumber, M.arrayOfDress.size(),
                 arrayOfFoldedTextures.size())) {
        M.ChangeMyDressTo(M.currentDressNumber);
        Show(mySpriteRenderer.get(), arrayOfFoldedTextures, currentIndexHolding);
        FitCollider();
    }
    LandBeside(M);
}

void ClothAttacherObjects::InteractedWith() {
    SpriteRenderer* r = mySpriteRenderer.get();
    float radius = (r ? r->bounds().size().x : 0.25f) * 0.25f;
    Drop(
        radius, targetObjectTag, [this](CharacterManager& M) { Dress(M); }, [this] { ResetMe(); });
}

void ClothAttacherObjects::open() {
    Log::info("Invoke1");
    Show(mySpriteRenderer.get(), arrayOfunFoldedTextures, currentIndexHolding);
    FitCollider();
}

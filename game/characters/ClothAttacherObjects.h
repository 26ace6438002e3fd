// Clothes: dropped on a character out of the bar, it dresses the character in the outfit it
// stands for and takes over the character's previous one (its folded picture changes to show
// it), then falls to the floor. Dropped elsewhere it lands like any object; finding nothing,
// it goes back to where it started.
#pragma once
#include "game/characters/Wearable.h"

class ClothAttacherObjects : public Wearable {
    ZEN_COMPONENT(ClothAttacherObjects, Wearable)
  public:
    SpriteList arrayOfFoldedTextures;
    int currentIndexHolding = 0;
    std::string targetObjectTag;
    SpriteList arrayOfunFoldedTextures;

    void InteractedWith() override;
    // Shows the unfolded picture (an unfolding machine calls it).
    void open();

    void start() override;

  private:
    zen::Ref<zen::SpriteRenderer> mySpriteRenderer;

    // Hides Interactable::ResetMe for calls made on clothes.
    void ResetMe();
    void Dress(CharacterManager& M);
    void FitCollider();
};

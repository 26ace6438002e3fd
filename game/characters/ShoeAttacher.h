// Shoes: a pair (one picture per foot). Dropped on a character, also one standing in the bar, the character
// puts on the shoe style the pair stands for and the pair takes over the previous one; then it
// falls to the floor. Dropped where nothing takes it, it stays where it was let go.
#pragma once
#include "game/characters/Wearable.h"

class ShoeAttacher : public Wearable {
    ZEN_COMPONENT(ShoeAttacher, Wearable)
  public:
    SpriteList arrayOfShoeTexture1;
    SpriteList arrayOfShoeTexture2;
    int currentIndexHolding = 0;
    std::string targetObjectTag;
    SpriteList arrayOfunFoldedTextures;  // declared like the clothes' one; nothing reads it

    void InteractedWith() override;

    void start() override;

  private:
    zen::Ref<zen::SpriteRenderer> mySpriteRenderer1;
    zen::Ref<zen::SpriteRenderer> mySpriteRenderer2;

    void Dress(CharacterManager& M);
};

/*
 * Swaps shoe styles between a dropped pair and a character, with one index naming the style for
 * both feet. The two child renderers are looked up in start, after the base class has started, and
 * Dress redraws both from the swapped index. Whether or not the swap happens, a pair dropped on a
 * character is then set down beside it.
 */
#include "game/characters/ShoeAttacher.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/characters/CharacterManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(ShoeAttacher) {
    b.field("arrayOfShoeTexture1", &ShoeAttacher::arrayOfShoeTexture1);
    b.field("arrayOfShoeTexture2", &ShoeAttacher::arrayOfShoeTexture2);
    b.field("currentIndexHolding", &ShoeAttacher::currentIndexHolding);
    b.field("targetObjectTag", &ShoeAttacher::targetObjectTag);
    b.field("arrayOfunFoldedTextures", &ShoeAttacher::arrayOfunFoldedTextures);
    b.state("mySpriteRenderer1", &ShoeAttacher::mySpriteRenderer1);
    b.state("mySpriteRenderer2", &ShoeAttacher::mySpriteRenderer2);
}

void ShoeAttacher::start() {
    Interactable::start();
    Transform& t = transform();
    if (t.childCount() > 0) mySpriteRenderer1 = t.getChild(0)->gameObject().getComponent<SpriteRenderer>();
    if (t.childCount() > 1) mySpriteRenderer2 = t.getChild(1)->gameObject().getComponent<SpriteRenderer>();
}

void ShoeAttacher::Dress(CharacterManager& M) {
    // Both pictures and both of the character's arrays must have the index.
    size_t pictures = std::min(arrayOfShoeTexture1.size(), arrayOfShoeTexture2.size());
    // The shorter list sets the limit: with 5 entries in arrayOfShoes1 and 4 in arrayOfShoes2,
    // styles is 4 and index 4 is refused, so no foot is left without its match.
    size_t styles = std::min(M.arrayOfShoes1.size(), M.arrayOfShoes2.size());
    if (Exchange(currentIndexHolding, M.currentShoeNumber, styles, pictures)) {
        M.ChangeMyShoesTo(M.currentShoeNumber);
        Show(mySpriteRenderer1.get(), arrayOfShoeTexture1, currentIndexHolding);
        Show(mySpriteRenderer2.get(), arrayOfShoeTexture2, currentIndexHolding);
    }
    LandBeside(M);
}

void ShoeAttacher::InteractedWith() {
    // Only the first shoe's renderer sets the search circle; the size of the second picture has no
    // influence.
    SpriteRenderer* r = mySpriteRenderer1.get();
    float radius = (r ? r->bounds().size().x : 0.25f) * 0.25f;
    // Finding nothing, the pair stays where it was let go, drawn by its height.
    Drop(
        radius, targetObjectTag, [this](CharacterManager& M) { Dress(M); },
        [this] { ChangeMySortingOrderAccordingToWorld(); });
}

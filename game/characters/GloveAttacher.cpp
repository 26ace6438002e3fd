/*
 * Lets a pair of gloves, drawn by two child renderers, swap styles with the character it is
 * dropped on. start finds the renderers, InteractedWith sizes the search circle and starts the
 * drop, and Dress swaps the one index that serves both pictures. Unlike clothes, gloves do not
 * look at the character's hand first, so a character whose hand is hidden is dressed too.
 */
#include "game/characters/GloveAttacher.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/characters/CharacterManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(GloveAttacher) {
    b.field("arrayOfGloveTexture1", &GloveAttacher::arrayOfGloveTexture1);
    b.field("arrayOfGloveTexture2", &GloveAttacher::arrayOfGloveTexture2);
    b.field("currentIndexHolding", &GloveAttacher::currentIndexHolding);
    b.field("targetObjectTag", &GloveAttacher::targetObjectTag);
    b.field("arrayOfunFoldedTextures", &GloveAttacher::arrayOfunFoldedTextures);
    b.state("mySpriteRenderer1", &GloveAttacher::mySpriteRenderer1);
    b.state("mySpriteRenderer2", &GloveAttacher::mySpriteRenderer2);
}

void GloveAttacher::start() {
    Interactable::start();
    Transform& t = transform();
    // Child order decides which picture list a renderer gets: child 0 shows arrayOfGloveTexture1,
    // child 1 arrayOfGloveTexture2. A missing child leaves its reference empty, and Show skips it.
    if (t.childCount() > 0) mySpriteRenderer1 = t.getChild(0)->gameObject().getComponent<SpriteRenderer>();
    if (t.childCount() > 1) mySpriteRenderer2 = t.getChild(1)->gameObject().getComponent<SpriteRenderer>();
}

void GloveAttacher::Dress(CharacterManager& M) {
    // Both pictures and both of the character's arrays must have the index.
    size_t pictures = std::min(arrayOfGloveTexture1.size(), arrayOfGloveTexture2.size());
    size_t styles = std::min(M.arrayOfGlove1.size(), M.arrayOfGlove2.size());
    if (Exchange(currentIndexHolding, M.currentGloveNumber, styles, pictures)) {
        M.ChangeMyGlovesTo(M.currentGloveNumber);
        Show(mySpriteRenderer1.get(), arrayOfGloveTexture1, currentIndexHolding);
        Show(mySpriteRenderer2.get(), arrayOfGloveTexture2, currentIndexHolding);
    }
    LandBeside(M);
}

void GloveAttacher::InteractedWith() {
    SpriteRenderer* r = mySpriteRenderer1.get();
    // A quarter of the first glove's width: 0.8 wide gives a radius of 0.2, and without a renderer
    // it is 0.0625.
    float radius = (r ? r->bounds().size().x : 0.25f) * 0.25f;
    // Finding nothing, the pair stays where it was let go, drawn by its height.
    Drop(
        radius, targetObjectTag, [this](CharacterManager& M) { Dress(M); },
        [this] { ChangeMySortingOrderAccordingToWorld(); });
}

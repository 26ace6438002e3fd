/*
 * Runs scene buttons by comparing the object's name with three roles; a press on an object with
 * another name only plays the click. TvLight and BgChanger use isAllow as a two-way switch, while
 * Torch acts on the press and is undone on release. The results show on other objects: the Light
 * object, the tint of BG, and the sprites of the listed objects, taken from their ContainerLid.
 */
#include "game/core/Collider1.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/ActiveRefs.h"
#include "game/core/ContainerLid.h"
#include "game/core/SoundManager.h"
#include "game/core/ToolEffects.h"

using namespace zen;

ZEN_DEFINE_CLASS(Collider1) {
    b.field("Light", &Collider1::Light);
    b.field("BG", &Collider1::BG);
    b.field("isAllow", &Collider1::isAllow);
    b.field("CollectionOFGameObjectsTobeReplacedBySprite",
            &Collider1::CollectionOFGameObjectsTobeReplacedBySprite);
}

namespace {
constexpr Color kDimmed(0.6f, 0.61f, 0.61f, 1);

void tint(const Ref<GameObject>& g, Color c) {
    if (GameObject* o = g.get())
        if (SpriteRenderer* sr = o->getComponent<SpriteRenderer>()) sr->color = c;
}

// Shows look `index` of each object's lid pictures; an object with fewer than two keeps its own.
void showLook(const std::vector<Ref<GameObject>>& list, size_t index) {
    for (const Ref<GameObject>& g : list) {
        GameObject* o = g.get();
        if (!o) continue;
        ContainerLid* lid = o->getComponent<ContainerLid>();
        SpriteRenderer* sr = o->getComponent<SpriteRenderer>();
        // Callers pass index 0 or 1, so two pictures are enough to keep the lookup in range.
        if (!lid || !sr || lid->Collections.size() < 2) continue;
        sr->sprite = lid->Collections[index];
    }
}
}  // namespace

void Collider1::onPointerDown() {
    if (SoundManager* sm = SoundManager::instance) sm->PlayEffect(sm->buttonClick);
    const std::string& role = gameObject().name;
    if (role == "TvLight") {
        // The light is on exactly while isAllow is false, and the room is dimmed while it is on.
        if (isAllow) {
            setActive(Light, true);
            isAllow = false;
            tint(BG, kDimmed);
        } else {
            isAllow = true;
            setActive(Light, false);
            tint(BG, Color(1, 1, 1, 1));
        }
    } else if (role == "BgChanger") {
        // If the scene leaves isAllow false, the first press shows look 0 and the second shows
        // look 1.
        if (isAllow) {
            isAllow = false;
            showLook(CollectionOFGameObjectsTobeReplacedBySprite, 1);
        } else {
            isAllow = true;
            showLook(CollectionOFGameObjectsTobeReplacedBySprite, 0);
        }
    } else if (role == "Torch") {
        tint(BG, kDimmed);
        setFirstChildActive(gameObject(), true);
    }
}

// Any parent counts as a holder, so a torch nested under some other object is not put out either.
void Collider1::onPointerUp() {
    // A torch sitting in a holder stays lit.
    if (gameObject().name != "Torch" || transform().parent()) return;
    tint(BG, Color(1, 1, 1, 1));
    setFirstChildActive(gameObject(), false);
}

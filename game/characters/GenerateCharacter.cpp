#include "game/characters/GenerateCharacter.h"

#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/characters/CharacterManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(GenerateCharacter) {
    b.field("AllChar", &GenerateCharacter::AllChar);
    b.field("placeCharWhereNeeded", &GenerateCharacter::placeCharWhereNeeded);
}

void GenerateCharacter::start() {
    startCoroutine(x());
}

Task GenerateCharacter::x() {
    co_await wait(1.0f);
    // Eight values whatever the list holds; an index past its end places nothing.
    int r = Random::range(0, 8);
    if (r >= static_cast<int>(AllChar.size())) co_return;
    GameObject* C = AllChar[static_cast<size_t>(r)].get();
    GameObject* place = placeCharWhereNeeded.get();
    if (!C || !place) co_return;
    // The visitor of an earlier visit (restored at the spot) goes where the new one waited, so
    // one visitor looks out at a time.
    Transform* waited = C->transform().parent();
    const Vec3 waitedAt = C->transform().localPosition(), waitedScale = C->transform().localScale();
    std::vector<Transform*> earlier;
    for (Transform* t : place->transform().children())
        if (&t->gameObject() != C && t->gameObject().getComponent<CharacterManager>()) earlier.push_back(t);
    for (Transform* t : earlier) {
        t->setParent(waited, false);
        t->setLocalPosition(waitedAt);
        t->setLocalScale(waitedScale);
    }
    C->transform().setParent(nullptr, true);
    C->transform().setParent(&place->transform(), true);
    C->transform().setLocalScale({0.2f, 0.2f, 0.2f});
    C->transform().setLocalPosition({0, 0, 0});
    if (auto* cm = C->getComponent<CharacterManager>()) {
        cm->ChangeMySortingOrderAccordingToPlace(3, "Default");
        cm->isAllowToDrag = false;
    }
}

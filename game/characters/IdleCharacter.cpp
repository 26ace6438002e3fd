#include "game/characters/IdleCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/SoundManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(IdleCharacter) {
    b.field("relVantSound", &IdleCharacter::relVantSound);
    b.state("chek", &IdleCharacter::chek);
}

namespace {
const char* kIdle = "IdleAnimation";
const char* kIdle2 = "IdleAnimation2";
const char* kIdle3 = "IdleAnimation3";
}  // namespace

void IdleCharacter::start() {
    Log::info("Bet");
}

void IdleCharacter::update() {
    bool free = transform().parent() == nullptr;
    if (!free) {
        chek = false;
        return;
    }
    Animator* a = gameObject().getComponent<Animator>();
    if (!a || chek || !a->isName(kIdle)) return;
    chek = true;
    startCoroutine(CallingtochangeAnim());
}

void IdleCharacter::PlaySound(size_t index) {
    if (index >= relVantSound.size() || !relVantSound[index] || !SoundManager::instance) return;
    SoundManager::instance->PlayEffect(relVantSound[index]);
}

// Each round starts the next one after its wait, for as long as the object stays active; a
// round that finds the figure held or in another state only logs. Earlier rounds are never
// stopped, so every return to the free idle state adds one more beside them.
Task IdleCharacter::CallingtochangeAnim() {
    for (;;) {
        Log::info("Alpha");
        bool free = transform().parent() == nullptr;
        if (Animator* a = gameObject().getComponent<Animator>(); a && free) {
            if (a->isName(kIdle)) {
                Log::info("TestBallDrag");
                a->play(kIdle2);
                PlaySound(0);
            } else if (a->isName(kIdle2)) {
                PlaySound(1);
                a->play(kIdle3);
            }
        }
        co_await wait(Random::range(5.0f, 7.0f));
    }
}

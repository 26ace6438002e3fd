/*
 * Pointer events switch isAllow, and the trigger callbacks use it to decide whether a new contact
 * starts the particles.
 */
#include "game/core/Trimmer.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/ToolEffects.h"

using namespace zen;

ZEN_DEFINE_CLASS(Trimmer) {
    b.state("isAllow", &Trimmer::isAllow);
}

void Trimmer::onPointerDown() {
    if (!isAllow) {
        isAllow = true;
        Log::info("down");
    }
}

// Leaves the particles alone: those already running go on until the trigger exit.
void Trimmer::onPointerUp() {
    isAllow = false;
    Log::info("up");
}

void Trimmer::onTriggerEnter2D(Collider2D& other) {
    // A part touched before the press began stays uncut for that contact.
    if (!isAllow || !other.gameObject().compareTag("SheepPart")) return;
    if (ParticleSystem* ps = firstChildParticles(gameObject())) ps->play();
    Log::info(other.gameObject().name);
}

// Does not test isAllow, so particles started during a press still stop when the contact ends
// after the release.
void Trimmer::onTriggerExit2D(Collider2D& other) {
    if (!other.gameObject().compareTag("SheepPart")) return;
    if (ParticleSystem* ps = firstChildParticles(gameObject())) ps->stop();
    Log::info(other.gameObject().name);
}

#include "game/core/Sweepr.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "game/core/ToolEffects.h"

using namespace zen;

ZEN_DEFINE_CLASS(Sweepr) {
    b.state("isAllow", &Sweepr::isAllow);
}

void Sweepr::onTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject().compareTag("Mud")) return;
    if (ParticleSystem* ps = firstChildParticles(gameObject())) ps->play();
    Log::info(other.gameObject().name);
}

void Sweepr::onTriggerStay2D(Collider2D& other) {
    if (!other.gameObject().compareTag("Mud")) return;
    SpriteRenderer* mud = other.gameObject().getComponent<SpriteRenderer>();
    if (!mud) return;
    // Faded mud turns white-tinted as it goes; alpha may end just below zero.
    if (mud->color.a <= 0) return;
    mud->color = Color(1, 1, 1, mud->color.a - 0.03f);
    // Swept clean: nothing is left to puff dust, even if the broom is left lying there.
    if (mud->color.a <= 0)
        if (ParticleSystem* ps = firstChildParticles(gameObject())) ps->stop();
}

void Sweepr::onTriggerExit2D(Collider2D& other) {
    if (!other.gameObject().compareTag("Mud")) return;
    if (ParticleSystem* ps = firstChildParticles(gameObject())) ps->stop();
    Log::info(other.gameObject().name);
}

/*
 * A press starts a chain of two tweens, out and back, with the collider's enabled state as the
 * lock between flights. Pos is read in start, so home is wherever the object stands then.
 */
#include "game/props/BumbleBee.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace zen;

ZEN_DEFINE_CLASS(BumbleBee) {
    b.state("Pos", &BumbleBee::Pos);
}

void BumbleBee::start() {
    Pos = transform().position();
}

void BumbleBee::onPointerDown() {
    auto* box = getComponent<BoxCollider2D>();
    if (box) box->setEnabled(false);
    float x = Random::range(-9.0f, 9.0f);
    float y = Random::range(-0.936f, 1.68f);
    Vec3 target{x, y, 0};
    auto* sr = getComponent<SpriteRenderer>();
    // With home at x 2 and a target at x 5 the sprite is flipped on the way out; the opposite test
    // below unflips it for the return.
    if (sr) sr->flipX = Pos.x < target.x;
    Ref<BumbleBee> self(this);
    // Ten seconds pass before the last callback, so each component is looked up again through its
    // Ref.
    Ref<BoxCollider2D> collider(box);
    Ref<SpriteRenderer> sprite(sr);
    Tweens::move(transform(), target, 5).onComplete([self, collider, sprite, target] {
        BumbleBee* me = self.get();
        if (!me) return;
        if (SpriteRenderer* s = sprite.get()) s->flipX = target.x <= me->Pos.x;
        Tweens::move(me->transform(), me->Pos, 5).onComplete([collider] {
            if (BoxCollider2D* c = collider.get()) c->setEnabled(true);
        });
    });
}

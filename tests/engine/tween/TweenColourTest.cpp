/*
 * Runs colour, fade and fill tweens on sprites and a UI image against the runtime clock, checking
 * values partway and at the end. One more advance then runs with a component destroyed and another
 * object's tween paused.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"

using namespace zen;

TEST(TweenColourTest, SpriteColourFadeAndImageFill) {
    Log::setEcho(false);
    Runtime::get().reset();
    auto* g = GameObject::create("Dirt");
    auto* sr = g->addComponent<SpriteRenderer>();
    Tweens::colour(*sr, {1, 1, 1, 0}, 1).ease(Ease::Linear);
    auto* g2 = GameObject::create("Bar");
    auto* img = g2->addComponent<UIImage>();
    img->fillAmount = 0;
    Tweens::fillAmount(
        img, [img] { return img->fillAmount; }, [img](float v) { img->fillAmount = v; }, 0.5f, 2)
        .ease(Ease::Linear);
    Tweens::colour(
        img, [img] { return img->color; }, [img](Color c) { img->color = c; }, {1, 0, 0, 1}, 1);
    auto* g3 = GameObject::create("Blink");
    auto* s3 = g3->addComponent<SpriteRenderer>();
    Tweens::fade(*s3, 0.5f, 1).loops(-1);
    Runtime::get().advance(0.5);
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-4f);
    // A quarter of the 2 s fill has run by now: 0.5 * (0.5 / 2) = 0.125.
    EXPECT_NEAR(img->fillAmount, 0.125f, 1e-4f);
    Runtime::get().advance(1.5);
    EXPECT_EQ(sr->color, (Color{1, 1, 1, 0}));
    EXPECT_EQ(img->fillAmount, 0.5f);
    EXPECT_EQ(img->color, (Color{1, 0, 0, 1}));
    // Loops of -1 set no last pass, so this 1 s fade is still live after 2 s.
    EXPECT_TRUE(Tweens::isTweening(*s3));
    EXPECT_EQ(Tweens::pause(*g3), 1);
    Runtime::get().destroy(sr);
    Runtime::get().advance(0.1);
}

/*
 * Each enabling starts a new coroutine that waits and then deactivates the object.
 */
#include "game/monetisation/DisableAdUi.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"

ZEN_DEFINE_CLASS(DisableAdUi) {}

void DisableAdUi::onEnable() {
    startCoroutine(disableui());
}

zen::Task DisableAdUi::disableui() {
    co_await zen::wait(0.95f);
    gameObject().setActive(false);
}

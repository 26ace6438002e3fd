/*
 * Publishes the started object through a static pointer, which a reset also clears.
 */
#include "game/props/Soundss.h"

#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"

using namespace zen;

Soundss* Soundss::instance = nullptr;
ZEN_ON_RESET(Soundss_statics) {
    Soundss::instance = nullptr;
}

ZEN_DEFINE_CLASS(Soundss) {
    b.field("sound1", &Soundss::sound1);
}

void Soundss::start() {
    instance = this;
}

void Soundss::onDestroy() {
    // An older object destroyed after a newer one has started must not clear the newer one's
    // entry.
    if (instance == this) instance = nullptr;
}

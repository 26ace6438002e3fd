/*
 * Sets the camera's shape when the scene starts and lets buttons load a scene directly, by build
 * index.
 */
#include "game/flow/Screenscize.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/Runtime.h"

using namespace zen;

ZEN_DEFINE_CLASS(Screenscize) {
    b.method("SelectAscene", &Screenscize::SelectAscene);
    b.method("homeCalling", &Screenscize::homeCalling);
}

void Screenscize::start() {
    // A scene without a main camera is left as it is.
    if (Camera* c = Camera::main()) c->setAspect(1.5f);
}

void Screenscize::SelectAscene(int temp) {
    Log::info(std::to_string(temp));
    runtime().loadScene(temp);
}

void Screenscize::homeCalling() {
    runtime().loadScene(0);
}

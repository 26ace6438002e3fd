#include "game/flow/NextSceneCalling.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/Runtime.h"
#include "game/flow/GameManager.h"
#include "game/monetisation/Analytics.h"
#include "game/persistence/StateSaverAndLoader.h"

using namespace zen;

ZEN_DEFINE_CLASS(NextSceneCalling) {
    b.method("SelectAscene", &NextSceneCalling::SelectAscene);
    b.method("CAllingHomeScene", &NextSceneCalling::CAllingHomeScene);
    b.method("CAllingnextScene2", &NextSceneCalling::CAllingnextScene2);
}

void NextSceneCalling::start() {
    Analytics::LogGamePlay(runtime().activeScene().name);
}

void NextSceneCalling::SelectAscene(int temp) {
    choose(temp);
}

void NextSceneCalling::CAllingHomeScene() {
    choose(0);
}

void NextSceneCalling::CAllingnextScene2() {
    runtime().loadScene(kLoadingScene);
}

void NextSceneCalling::choose(int index) {
    if (runtime().activeScene().name != "1.SelectionScene") saveScene();
    GameManager::Instance().sceneNumber = index;
    // One scene change at a time: a second press only changes where it leads.
    if (!isInvoking("CAllingnextScene2")) invoke("CAllingnextScene2", kDelay);
}

// Leaving goes on whatever happens here: a scene without a saver is a scene-data error (logged),
// and a save that fails logs itself and keeps the previous file.
void NextSceneCalling::saveScene() {
    if (StateSaverAndLoader* saver = StateSaverAndLoader::instance) {
        saver->SaveTheState();
        return;
    }
    Log::error("NextSceneCalling: the scene \"" + runtime().activeScene().name +
               "\" has no StateSaverAndLoader; it is left without saving");
}

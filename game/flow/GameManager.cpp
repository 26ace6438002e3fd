/*
 * Creates the instance on demand and deletes it on reset, after which references obtained earlier
 * dangle.
 */
#include "game/flow/GameManager.h"

#include "engine/scene/Runtime.h"

GameManager* GameManager::instance = nullptr;

ZEN_ON_RESET(GameManager_statics) {
    delete GameManager::instance;
    GameManager::instance = nullptr;
}

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();
    return *instance;
}

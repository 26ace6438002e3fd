// The scene-flow values that outlive every scene: which scene the loading scene opens and
// whether this run has passed its first loading scene. A plain object, created on first use
// and kept for the run (a runtime reset starts a new run from the defaults). Never saved.
#pragma once
#include "engine/core/Reset.h"

class GameManager {
    // Instance(): the one object, made with the defaults when there is none yet.
    ZEN_RUN_INSTANCE(GameManager)

  public:
    int sceneNumber = 0;       // build index the loading scene loads when its bar is full
    bool Ad = false;           // set once the first loading scene of the run reached half fill
    bool banner_Bool = false;  // set once the first loading scene of the run has started
};

// The scene-change buttons of the selection scene and of every play scene. Choosing a scene saves
// the play scene being left (never the selection scene), stores the target in GameManager and,
// 1.5 s later, opens the loading scene, which then loads the target.
//
// A second choice within those 1.5 s saves again and replaces the target, but the one scheduled
// change stays the only one: the last choice wins, with one load. A scene without a saver (a
// scene-data error) and a save that fails are logged, and the change goes on all the same.
#pragma once
#include "engine/scene/Component.h"

class NextSceneCalling : public zen::Behaviour {
    ZEN_COMPONENT(NextSceneCalling, zen::Behaviour)
  public:
    static constexpr int kLoadingScene = 8;
    static constexpr float kDelay = 1.5f;

    // Sends the level-end event for the scene just entered.
    void start() override;

    // Bound to buttons: go to build index `temp` through the loading scene.
    void SelectAscene(int temp);
    // Bound to buttons: go home through the loading scene.
    void CAllingHomeScene();
    // Opens the loading scene (scheduled by the two above).
    void CAllingnextScene2();

  private:
    void choose(int index);
    void saveScene();
};

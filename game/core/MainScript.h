// The play scene's finger: reads the first touch (or the pointer) every frame and turns it into
// three class-level events. Also measures the background once when enabled; half its height is
// the vertical reference of every height-based draw order.
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class MainScript : public zen::Behaviour {
    ZEN_COMPONENT(MainScript, zen::Behaviour)
    ZEN_INSTANCE(MainScript)
  public:
    zen::Ref<zen::Transform> bgTransform;
    bool isTouchEnabled = true;

    // TouchBegin(mousePosition), TouchMoved(), TouchEnded()
    static zen::Event<zen::Vec3> OnMouseDown;
    static zen::Event<> OnMouseMoved;
    static zen::Event<> OnMouseEnded;
    static float maxHeightFromCenter;

    void awake() override;
    void onEnable() override;
    void update() override;

    // Resets the class-level state (between scenes, runs and tests).
    static void resetStatics();

  private:
    static bool overUi();
};

// Every touch-handling behaviour subscribes to OnMouseDown: its list is compiled once.
extern template class zen::Event<zen::Vec3>;

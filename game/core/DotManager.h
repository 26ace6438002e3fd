// A sticky pad a pen draws lines on, red until a pencil chooses another colour (`penColor`, set by
// the last ChangePencilColor pressed; lines already drawn keep theirs): each press whose pen tip
// enters the pad starts one line (drawn above the previous ones); while the pointer is held the
// line grows with the tip's positions, also after the tip has left the pad.
//
// Memory is bounded for a child who never lets go: a point is stored only when the tip has moved,
// a line keeps at most kMaxPointsPerLine points (the oldest kDropPoints go when it is full), and a
// pad keeps at most kMaxLines lines (the oldest line goes when a new one starts).
#pragma once
#include <deque>
#include <memory>

#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

class DotManager : public zen::Behaviour {
    ZEN_COMPONENT(DotManager, zen::Behaviour)
  public:
    static DotManager* instance;

    std::shared_ptr<const zen::Template> dot;
    zen::Ref<zen::GameObject> currentDot;
    zen::Ref<zen::LineRenderer> currentLine;
    bool dotGenerated = false;
    zen::Vec3 dotStartingPosition;
    zen::Ref<zen::Collider2D> stickypad;
    zen::Ref<zen::Transform> pointerToPoint;
    int currentSortingOrder = 10;
    zen::Vec3 location;
    zen::Ref<zen::Camera> myCamera;
    zen::Ref<zen::GameObject> selectedItem;
    bool stop = false;
    zen::Vec3 previousPosition;
    zen::Color penColor{1, 0, 0, 1};

    static constexpr int kMaxPointsPerLine = 16384;
    static constexpr int kDropPoints = 1024;
    static constexpr int kMaxLines = 64;

    void start() override;
    void update() override;
    void onDestroy() override;

    // The pointer steps, also driven directly by tests and benchmarks.
    void Press();
    void Move();
    void Release();

  private:
    void StartLine();
    void AppendPoint(zen::Vec3 world);
    std::deque<zen::Ref<zen::GameObject>> lines_;  // oldest first
    zen::Vec3 lastTip_;                            // where the tip was when last stored
};

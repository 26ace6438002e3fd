// A board whose notepads (child pictures) the player slides around inside the board's outline.
// Reads the pointer itself every frame; a press on a notepad freezes the camera until release.
#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

class BlackBoardObject : public zen::Behaviour {
    ZEN_COMPONENT(BlackBoardObject, zen::Behaviour)
  public:
    bool getAutoChilds = false;
    std::vector<zen::Ref<zen::GameObject>> arrayOfNotepads;  // earlier entries win on overlap
    zen::Ref<zen::SpriteRenderer> movementArea;
    float height = 0;  // half the board's height
    float width = 0;   // half the board's width
    zen::Ref<zen::Camera> myCamera;
    zen::Vec3 location;
    zen::Ref<zen::GameObject> selectedItem;
    bool stop = false;
    zen::Vec3 previousPosition;
    zen::Vec3 offset;
    zen::Vec3 curScreenPoint;
    zen::Vec3 curPosition;

    // The notepad keeps its pivot this far above the board's bottom edge.
    static constexpr float kBottomMargin = 0.6f;

    void start() override;
    void update() override;

    // The pointer steps of one frame.
    void Press();
    void Move();
    void Release();
};

// A door that opens when the closed door is tapped and closes when the open door is tapped, with a
// "next" button shown only while it is open. Closed again every time its scene starts.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Component.h"

namespace zen {
class UIButton;
}

class DoorScripts : public zen::Behaviour {
    ZEN_COMPONENT(DoorScripts, zen::Behaviour)
  public:
    using Clip = std::shared_ptr<const zen::AudioClip>;
    // Hit zones of the open door: both are tested; the first one's object is the open picture.
    std::vector<zen::Ref<zen::BoxCollider2D>> openDoor;
    zen::Ref<zen::BoxCollider2D> closeDoor;  // its object active = the door is closed
    zen::Ref<zen::UIButton> nextButton;
    Clip openingSound;
    Clip closingSound;

    void onEnable() override;
    void onDisable() override;
    void start() override;
    bool wantsUpdate() const override { return false; }

    void OnTouchBegin(zen::Vec3 screenPosition);
    void lockTheDoor();
    void openTheDoor();

  private:
    bool subscribed_ = false;
};

// The incubator: eggs laid on its slots hatch into chicks once it is closed. Two alternating
// buttons open (OnButton) and close (OffButton) its doors and switch its lamp; closing starts the
// hatching sequence, which puts a hatching-egg copy on every slot that holds something, one a
// second, and opens the incubator again at the end. Two temperature buttons switch a row of
// four neon lights and make the lamp brighter or dimmer. The hatched chicks may be put on the
// areas of `arrayOfChickAreas` (a template cannot name the scene's areas itself).
//
// Scene data: `arrayOfChickPoints`: the egg places in hatching order, each with its slot (a point
// of a placement area) as first child; `eggPrefab`: a template with an `EggHatchController` and an
// animator whose first state hatches and ends with the event `AfterEggHatch`; `LightObject` (a
// sprite); `onButton` / `offButton`: objects with a `UIButton` (open / close); `increaseTempButton`
// / `deincreaseTempButton`: `UIButton`s; `NeonLight`: four objects (fewer only skip the missing
// steps); `arrayOfDoors`: `LockerObject`s (not working independently). Logs "Starting Hatching",
// "Counter" per egg, the temperature step before each press.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/time/Coroutine.h"
#include "engine/ui/UIText.h"
#include "game/props/LockerObject.h"

namespace zen {
class UIButton;
}

class ChickMachine : public zen::Behaviour {
    ZEN_COMPONENT(ChickMachine, zen::Behaviour)
  public:
    // The egg places in hatching order; the first child of each is the slot an egg is laid on.
    std::vector<zen::Ref<zen::Transform>> arrayOfChickPoints;
    std::shared_ptr<const zen::Template> eggPrefab;
    zen::Ref<zen::GameObject> LightObject;
    zen::Ref<zen::GameObject> onButton;
    zen::Ref<zen::GameObject> offButton;
    std::vector<zen::Ref<LockerObject>> arrayOfDoors;
    zen::Ref<zen::UIText> dayCounterDisplay;
    zen::Ref<zen::UIButton> increaseDayButton;
    zen::Ref<zen::UIButton> deincreaseDayButton;
    zen::Ref<zen::UIText> TempCounterDisplay;
    zen::Ref<zen::UIButton> increaseTempButton;
    zen::Ref<zen::UIButton> deincreaseTempButton;
    std::shared_ptr<const zen::AudioClip> hatchingSound;
    std::vector<zen::Ref<zen::GameObject>> NeonLight;
    std::vector<zen::Ref<zen::Collider2D>> arrayOfChickAreas;

    void OnButton();
    void OffButton();
    void TempPlusButton();
    void TempMinusButton();

    void start() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    int counter = 4;
    zen::Task startHatching();
    void GiveChickAreas(zen::GameObject& copy);
    void ChangeLampAlpha(float by);
    void SetNeon(bool on);
    void Listen(zen::UIButton* button, void (ChickMachine::*op)());
    std::vector<std::pair<zen::Ref<zen::UIButton>, void (ChickMachine::*)()>> listening;
};

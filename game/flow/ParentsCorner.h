// The parents' corner of the home menu, opened by a small button behind the parental gate:
// music and sounds on or off, personalised ads on or off (off until a parent turns them on),
// removing the ads (a purchase through the app store) and restoring that purchase, starting a
// place afresh (its saved arrangement deleted once a parent confirms with the place's picture),
// and the privacy policy. Every button is a picture; each switch shows its state with an "on"
// and an "off" picture.
//
// Scene data (tools/make_menus.py): the corner's panel, inactive until the gate is passed; the
// state pictures; the place chooser (one button per place, named after its scene, calling
// ChoosePlace with the scene's name) and its confirmation (ConfirmAfresh / CancelAfresh).
#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/UIImage.h"

class MainMenu;

class ParentsCorner : public zen::Behaviour {
    ZEN_COMPONENT(ParentsCorner, zen::Behaviour)
  public:
    zen::Ref<zen::GameObject> panel;
    zen::Ref<MainMenu> menu;  // kept from the back key while the corner is open
    zen::Ref<zen::GameObject> musicOn, musicOff, soundsOn, soundsOff, adsOn, adsOff;
    zen::Ref<zen::GameObject> removeAds, adsRemoved;  // the purchase, and the mark once owned
    zen::Ref<zen::GameObject> waiting;                // while the store has not answered
    zen::Ref<zen::GameObject> places;                 // the place chooser
    zen::Ref<zen::GameObject> confirm;                // "start this place afresh?"
    zen::Ref<zen::UIImage> confirmPicture;
    zen::Ref<zen::GameObject> policy;
    std::string chosenPlace;

    void start() override;

    void Open();
    void Close();
    void ToggleMusic();
    void ToggleSounds();
    void TogglePersonalisedAds();
    void RemoveAds();
    void Restore();
    void ChoosePlaces();
    void ClosePlaces();
    void ChoosePlace(const std::string& scene);
    void ConfirmAfresh();
    void CancelAfresh();
    void ShowPolicy();
    void HidePolicy();

  private:
    void refresh();
};

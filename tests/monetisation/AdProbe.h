// A test-only behaviour that asks for advertising the way the menus and the loading scene do,
// so scripts can call each moment by name.
#pragma once
#include "engine/scene/Component.h"

class AdProbe : public zen::Behaviour {
    ZEN_COMPONENT(AdProbe, zen::Behaviour)
  public:
    void Start();  // the main menu's start step
    void Interstitial();
    void Banner();
    void HideBanner();
    void MREC();
    void HideMREC();
    void Rewarded();             // with a success and a failure callback
    void RewardedNoCallbacks();  // with neither
    void Play();                 // the play button's level start
    void Arrive();               // a scene's arrival (level end)
};

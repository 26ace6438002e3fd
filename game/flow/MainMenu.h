// The home scene's menu: starts advertising and analytics once per run, and answers its buttons:
// play (through the loading scene to the scene selection), rate (the store listing), the privacy
// panel, and the exit dialog that the back key opens.
//
//   state         check   shown
//   idle          true    play, rate (enabled, animated), privacy button
//   exit dialog   false   box; rate disabled, both animators stopped      back key -> Noo / Yess
//   privacy       false   Policy, CloseBtns; rate disabled                 PrivacyPolicy -> CloseBtn
//   leaving       false   rate disabled, privacy button hidden             loadedscene
#pragma once
#include <string>

#include "engine/scene/Component.h"

class MainMenu : public zen::Behaviour {
    ZEN_COMPONENT(MainMenu, zen::Behaviour)
  public:
    static constexpr const char* kPackageId = "com.mirvane.zentavo";

    zen::Ref<zen::GameObject> box;
    bool check = true;
    zen::Ref<zen::GameObject> play;
    zen::Ref<zen::GameObject> rate;
    zen::Ref<zen::GameObject> Policy;
    zen::Ref<zen::GameObject> CloseBtns;
    zen::Ref<zen::GameObject> Privacybtn;
    // The app store's web host (a setting): the listing is https://<host>/store/apps/details?id=...
    std::string storeHost = "play.google.com";

    void start() override;
    void update() override;

    void loadedscene();
    void rate_us();
    void PrivacyPolicy();
    void CloseBtn();
    void Noo();
    void Yess();
    void ShowBanner();

    // The listing address for `host`; a host that is not a plain host name falls back to the
    // default (logged), so the setting cannot point the link elsewhere.
    static std::string storeLink(const std::string& host);

  private:
    void setRateButton(bool on);
    void setAnimators(bool on);
};

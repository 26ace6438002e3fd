// The ad facade: the game's advertising moments by name, the once-per-run start of both ad
// networks and the analytics hook, and the app's exit record. Everything forwards to
// AdCalls::instance; without one (a run that started in another scene, a test) the forwarders
// do nothing and say so once in the log, so no caller is ever held up.
#pragma once

class AdCalls;

class KavoAdHandler {
  public:
    KavoAdHandler() = delete;

    // Starts advertising and analytics once per run: first both networks hear the consent (the
    // parents' choice) and that the app is made for children (child-directed, rated G at most),
    // then they initialise.
    static void initializeSDK(bool consent);
    // A parent's choice of personalised ads: stored, and handed to networks already started.
    static void setPersonalisedAds(bool on);
    static void showBanner();
    static void hideBanner();
    static void showMREC();
    static void hideMREC();
    static void showSuccessInterstitial();
    static void showPlayButtonInterstitial();
    static void showExitInterstitial();
    static void showFailureInterstitial();
    static void showPauseInterstitial();
    static void loadRewaredVideo();
    static void showRewardedVideo();
    // The app is quitting: "GameExitted" with the active scene's name as parameter, value 1.
    static void Quit();
    // Subscribes Quit to the quitting notification; the runtime calls it once per run.
    static void RunOnStart();

  private:
    static AdCalls* controller();
    static void tellNetworks(bool consent);
    static void showInterstitialMoment();
};

// The ad facade: the game's advertising moments by name, the once-per-run start of both ad
// networks and the analytics hook, and the app's exit record. Everything forwards to
// AdCalls::instance; without one (a run that started in another scene, a test) the forwarders
// do nothing and say so once in the log, so no caller is ever held up.
#pragma once

class AdCalls;

class KavoAdHandler {
  public:
    KavoAdHandler() = delete;

    // Starts advertising (consent metadata first, then both networks) and analytics, once per run.
    static void initializeSDK(bool consent);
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
    static void showInterstitialMoment();
};

/*
 * Drives the home menu as a set of states held in `check` and in which objects are active. Each
 * frame update() looks for the back key and opens the exit dialog, but only while `check` is true;
 * the handlers that open a panel or leave the scene clear the flag, and those that close a panel
 * set it again. Most parts are shown and hidden as whole objects, while the rate button stays
 * visible and only has its components switched. The rate link is built by storeLink() and leaves
 * through Platform::openURL.
 */
#include "game/flow/MainMenu.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UIButton.h"
#include "game/core/ActiveRefs.h"
#include "game/flow/GameManager.h"
#include "game/flow/ParentalGate.h"
#include "game/monetisation/Analytics.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/KavoAdHandler.h"

using namespace zen;

ZEN_DEFINE_CLASS(MainMenu) {
    b.field("box", &MainMenu::box);
    b.field("check", &MainMenu::check);
    b.field("play", &MainMenu::play);
    b.field("rate", &MainMenu::rate);
    b.field("Policy", &MainMenu::Policy);
    b.field("CloseBtns", &MainMenu::CloseBtns);
    b.field("Privacybtn", &MainMenu::Privacybtn);
    b.field("storeHost", &MainMenu::storeHost);
    b.method("loadedscene", &MainMenu::loadedscene);
    b.method("rate_us", &MainMenu::rate_us);
    b.method("PrivacyPolicy", &MainMenu::PrivacyPolicy);
    b.method("CloseBtn", &MainMenu::CloseBtn);
    b.method("Noo", &MainMenu::Noo);
    b.method("Yess", &MainMenu::Yess);
    b.method("ShowBanner", &MainMenu::ShowBanner);
}

namespace {
constexpr const char* kDefaultStoreHost = "play.google.com";

// Letters, digits, dots and hyphens pass. A slash, colon, space or at sign fails, so a setting
// such as "host/x" or "host:80" cannot add a path or a port to the link. An empty part between
// dots, as in "a..b", is refused as well.
bool plainHostName(const std::string& h) {
    if (h.empty() || h.size() > 253 || h.front() == '.' || h.front() == '-' || h.back() == '.') return false;
    for (char c : h)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-'))
            return false;
    return h.find("..") == std::string::npos;
}
}  // namespace

std::string MainMenu::storeLink(const std::string& host) {
    std::string h = host;
    if (!plainHostName(h)) {
        Log::warning("rate: the store host \"" + host + "\" is not a host name; using " + kDefaultStoreHost);
        h = kDefaultStoreHost;
    }
    return "https://" + h + "/store/apps/details?id=" + kPackageId;
}

void MainMenu::start() {
    KavoAdHandler::initializeSDK(GameConstants::personalisedAdsChosen());
}

void MainMenu::update() {
    // The back key belongs to the parental gate while it is up (it closes the gate, nothing else).
    if (!runtime().input().backKeyDown() || !check || isActive(Policy) || ParentalGate::instance) return;
    Log::info("upadate");
    // A second press then finds the flag down and leaves the open dialog alone.
    check = false;
    setActive(box, true);
    setActive(play, false);
    setRateButton(false);
    setAnimators(false);
    setActive(Privacybtn, false);
}

// Switches the UIButton component and not the object, so the picture stays in place while presses
// are off. A missing object or component is passed over.
void MainMenu::setRateButton(bool on) {
    if (GameObject* r = rate.get())
        if (UIButton* b = r->getComponent<UIButton>()) b->setEnabled(on);
}

void MainMenu::setAnimators(bool on) {
    for (GameObject* g : {play.get(), rate.get()})
        if (g)
            if (Animator* a = g->getComponent<Animator>()) a->setEnabled(on);
}

void MainMenu::loadedscene() {
    Log::info("loadscene");
    setActive(Privacybtn, false);
    check = false;
    setRateButton(false);
    Analytics::LogLevelStart("MainMenu");
    // The target must be stored before the load: scene 8 is the loading scene, which goes on to
    // the scene number held by GameManager, here 1.
    GameManager::Instance().sceneNumber = 1;
    runtime().loadScene(8);
}

void MainMenu::rate_us() {
    Log::info("rate");
    Platform::openURL(storeLink(storeHost));
}

void MainMenu::PrivacyPolicy() {
    setActive(Policy, true);
    setActive(CloseBtns, true);
    check = false;
    setActive(play, false);
    setRateButton(false);
    setActive(Privacybtn, false);
}

void MainMenu::CloseBtn() {
    setActive(Policy, false);
    setActive(CloseBtns, false);
    setActive(play, true);
    setRateButton(true);
    setActive(Privacybtn, true);
    check = true;
}

void MainMenu::Noo() {
    setActive(box, false);
    Log::info("no");
    check = true;
    setActive(play, true);
    setRateButton(true);
    setAnimators(true);
    setActive(Privacybtn, true);
}

void MainMenu::Yess() {
    Log::info("yes");
    Platform::quit();
}

void MainMenu::ShowBanner() {
    KavoAdHandler::showBanner();
}

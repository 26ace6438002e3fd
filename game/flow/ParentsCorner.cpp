/*
 * Lets a parent change sound, advertising and saved places from one panel. Open() goes through
 * ParentalGate::ask and shows the panel only on a true answer, taking the back key from the menu
 * until Close() returns it. The switches keep no copy of their settings: each handler changes the
 * setting through its owner, then refresh() reads everything back and picks the pictures. Starting
 * a place afresh takes two steps that share `chosenPlace`: ChoosePlace() fills it, and
 * ConfirmAfresh() or CancelAfresh() empties it.
 */
#include "game/flow/ParentsCorner.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "game/core/ActiveRefs.h"
#include "game/flow/MainMenu.h"
#include "game/flow/ParentalGate.h"
#include "game/flow/SoundSettings.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/KavoAdHandler.h"
#include "game/monetisation/Purchases.h"
#include "game/persistence/LevelDataFile.h"

using namespace zen;

ZEN_DEFINE_CLASS(ParentsCorner) {
    b.field("panel", &ParentsCorner::panel);
    b.field("menu", &ParentsCorner::menu);
    b.field("musicOn", &ParentsCorner::musicOn);
    b.field("musicOff", &ParentsCorner::musicOff);
    b.field("soundsOn", &ParentsCorner::soundsOn);
    b.field("soundsOff", &ParentsCorner::soundsOff);
    b.field("adsOn", &ParentsCorner::adsOn);
    b.field("adsOff", &ParentsCorner::adsOff);
    b.field("removeAds", &ParentsCorner::removeAds);
    b.field("adsRemoved", &ParentsCorner::adsRemoved);
    b.field("waiting", &ParentsCorner::waiting);
    b.field("places", &ParentsCorner::places);
    b.field("confirm", &ParentsCorner::confirm);
    b.field("confirmPicture", &ParentsCorner::confirmPicture);
    b.field("policy", &ParentsCorner::policy);
    b.state("chosenPlace", &ParentsCorner::chosenPlace);
    b.method("Open", &ParentsCorner::Open);
    b.method("Close", &ParentsCorner::Close);
    b.method("ToggleMusic", &ParentsCorner::ToggleMusic);
    b.method("ToggleSounds", &ParentsCorner::ToggleSounds);
    b.method("TogglePersonalisedAds", &ParentsCorner::TogglePersonalisedAds);
    b.method("RemoveAds", &ParentsCorner::RemoveAds);
    b.method("Restore", &ParentsCorner::Restore);
    b.method("ChoosePlaces", &ParentsCorner::ChoosePlaces);
    b.method("ClosePlaces", &ParentsCorner::ClosePlaces);
    b.method("ChoosePlace", &ParentsCorner::ChoosePlace);
    b.method("ConfirmAfresh", &ParentsCorner::ConfirmAfresh);
    b.method("CancelAfresh", &ParentsCorner::CancelAfresh);
    b.method("ShowPolicy", &ParentsCorner::ShowPolicy);
    b.method("HidePolicy", &ParentsCorner::HidePolicy);
}

void ParentsCorner::start() {
    refresh();
}

// Each pair of pictures gets opposite values from the same query, so exactly one of the two is
// switched on. Call it after any change to a setting, because nothing else here updates these
// pictures.
void ParentsCorner::refresh() {
    setActive(musicOn, SoundSettings::music());
    setActive(musicOff, !SoundSettings::music());
    setActive(soundsOn, SoundSettings::sounds());
    setActive(soundsOff, !SoundSettings::sounds());
    setActive(adsOn, GameConstants::personalisedAdsChosen());
    setActive(adsOff, !GameConstants::personalisedAdsChosen());
    setActive(removeAds, !GameConstants::adsRemoved());
    setActive(adsRemoved, GameConstants::adsRemoved());
    setActive(waiting, Purchases::buying());
}

void ParentsCorner::Open() {
    if (isActive(panel)) return;
    // The gate stays up over scene changes, so its answer can come when this component is already
    // gone. The callback therefore holds a Ref and tests it instead of capturing `this`.
    Ref<ParentsCorner> self(this);
    ParentalGate::ask([self](bool passed) {
        ParentsCorner* c = self.get();
        if (!passed || !c) return;
        Log::info("parents' corner");
        // With the flag down, the menu's update() ignores the back key and cannot open the exit
        // dialog under the corner.
        if (MainMenu* m = c->menu.get()) m->check = false;
        setActive(c->panel, true);
        // The inner panels are closed on each opening, so the corner does not come back with an
        // old chooser or confirmation on show.
        setActive(c->places, false);
        setActive(c->confirm, false);
        setActive(c->policy, false);
        c->refresh();
    });
}

void ParentsCorner::Close() {
    setActive(panel, false);
    if (MainMenu* m = menu.get()) m->check = true;
}

void ParentsCorner::ToggleMusic() {
    SoundSettings::setMusic(!SoundSettings::music());
    refresh();
}

void ParentsCorner::ToggleSounds() {
    SoundSettings::setSounds(!SoundSettings::sounds());
    refresh();
}

void ParentsCorner::TogglePersonalisedAds() {
    KavoAdHandler::setPersonalisedAds(!GameConstants::personalisedAdsChosen());
    refresh();
}

void ParentsCorner::RemoveAds() {
    // A press is ignored once the ads are removed or while a purchase is running, so two purchases
    // cannot overlap from this button.
    if (GameConstants::adsRemoved() || Purchases::buying()) return;
    Ref<ParentsCorner> self(this);
    // The purchase state is not looked at: refresh() asks GameConstants and Purchases again, which
    // covers success and failure alike.
    Purchases::buyRemoveAds([self](store::PurchaseState) {
        if (ParentsCorner* c = self.get()) c->refresh();
    });
    // Shows the waiting mark as soon as the purchase is under way, without waiting for the
    // callback.
    refresh();
}

void ParentsCorner::Restore() {
    Ref<ParentsCorner> self(this);
    // Switched on before the request, so that an answer given at once can still clear it: the
    // callback's refresh() sets the mark again from Purchases::buying().
    setActive(waiting, true);
    Purchases::restore([self](bool) {
        if (ParentsCorner* c = self.get()) c->refresh();
    });
}

void ParentsCorner::ChoosePlaces() {
    setActive(places, true);
    setActive(confirm, false);
}

void ParentsCorner::ClosePlaces() {
    setActive(places, false);
    setActive(confirm, false);
}

void ParentsCorner::ChoosePlace(const std::string& scene) {
    // The chooser's buttons are named after their scenes, anywhere under it.
    GameObject* button = nullptr;
    // A depth-first search with its own stack. The chooser itself is not compared, only what lies
    // under it, and a missing chooser leaves the stack empty and ends in the warning below.
    std::vector<Transform*> open;
    if (GameObject* p = places.get()) open.push_back(&p->transform());
    while (!open.empty() && !button) {
        Transform* t = open.back();
        open.pop_back();
        for (Transform* c : t->children()) {
            if (c->gameObject().name == scene) button = &c->gameObject();
            open.push_back(c);
        }
    }
    if (!button) {
        Log::warning("parents' corner: no place \"" + scene + "\"");
        return;
    }
    // Stored only after the button is found, so an unknown name leaves the earlier choice and the
    // panels as they were.
    chosenPlace = scene;
    UIImage* from = button->getComponent<UIImage>();
    // The confirmation borrows the picture of the pressed button; if either image is missing, the
    // old picture stays and the question is still asked.
    if (UIImage* to = confirmPicture.get(); to && from) to->sprite = from->sprite;
    setActive(confirm, true);
}

void ParentsCorner::ConfirmAfresh() {
    // The name is cleared at the end of this method, so a second press on the confirm button does
    // nothing.
    if (chosenPlace.empty()) return;
    std::string error;
    auto path = levelFilePath(Platform::persistentDataPath(), chosenPlace, &error);
    if (!path) {
        Log::warning("parents' corner: " + error);
    } else {
        std::error_code ec;
        // Removing a file that does not exist is no error for std::filesystem: it returns false
        // with `ec` clear, which gives the "has nothing saved" line. A real failure sets `ec`
        // instead of throwing.
        bool removed = std::filesystem::remove(*path, ec);
        if (ec)
            Log::error("parents' corner: cannot delete " + path->filename().string() + ": " + ec.message());
        else
            Log::info(chosenPlace + (removed ? " starts afresh" : " has nothing saved"));
    }
    // Reached after success and failure alike, so the chooser closes in both cases and only the
    // log tells them apart.
    chosenPlace.clear();
    setActive(confirm, false);
    setActive(places, false);
}

void ParentsCorner::CancelAfresh() {
    chosenPlace.clear();
    setActive(confirm, false);
}

void ParentsCorner::ShowPolicy() {
    setActive(policy, true);
}

void ParentsCorner::HidePolicy() {
    setActive(policy, false);
}

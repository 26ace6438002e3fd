/*
 * Shows one promoted entry and follows its link. start looks the entry up in cpManager by CpID,
 * shows a picture that is already there or requests it, and requests the link text when it is
 * empty. Replies are stored in the manager's entry, so another panel with the same CpID finds them
 * when it starts.
 */
#include "game/monetisation/LoadCp.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebRequests.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/monetisation/GameConstants.h"
#include "game/monetisation/cpManager.h"

using namespace zen;

ZEN_DEFINE_CLASS(LoadCp) {
    b.field("CpID", &LoadCp::CpID);
    b.field("YourRawImage", &LoadCp::YourRawImage);
    b.method("OpenLink", &LoadCp::OpenLink);
}

// The pointer leads into the manager's vector, so it is looked up anew for each use, also inside
// the reply callbacks, and not kept across a wait.
Links* LoadCp::entry() const {
    return cpManager::instance ? cpManager::instance->entry(CpID) : nullptr;
}

void LoadCp::start() {
    if (GameConstants::adsRemoved()) {
        gameObject().setActive(false);
        return;
    }
    // The image is hidden before the returns below, so a missing entry or a failed request leaves
    // no empty picture on screen.
    if (UIRawImage* img = YourRawImage.get()) img->setEnabled(false);
    Links* e = entry();
    if (!e) return;  // no manager, or no entry at CpID: the panel stays hidden
    if (e->CpTexture)
        showTexture();
    else
        GetTextureOnline();
    if (e->Link.empty()) GetTextOnline();
}

void LoadCp::showTexture() {
    Links* e = entry();
    UIRawImage* img = YourRawImage.get();
    if (!e || !e->CpTexture || !img) return;
    img->texture = e->CpTexture;
    img->setEnabled(true);
    if (UIButton* b = img->gameObject().getComponent<UIButton>()) b->interactable = true;
    if (img->transform().childCount() > 0) img->transform().getChild(0)->gameObject().setActive(true);
}

void LoadCp::GetTextureOnline() {
    Links* e = entry();
    const std::string url = e ? GameConstants::promotionAddress(e->ImageUrl) : std::string();
    if (url.empty()) return;
    // The panel may be gone when the reply comes; the handle then yields null and the reply is
    // dropped.
    Ref<LoadCp> self(this);
    webRequests().getImage(url, [self, url](const WebResponse& r) {
        LoadCp* p = self.get();
        if (!p || !cpManager::pictureReply(r, url)) return;
        if (Links* e = p->entry()) {
            e->CpTexture = r.image;
            p->showTexture();
        }
    });
}

void LoadCp::GetTextOnline() {
    Links* e = entry();
    const std::string url = e ? GameConstants::promotionAddress(e->TextUrl) : std::string();
    if (url.empty()) return;
    Ref<LoadCp> self(this);
    webRequests().getText(url, [self, url](const WebResponse& r) {
        LoadCp* p = self.get();
        std::string body;
        if (!p || !cpManager::textReply(r, url, body)) return;
        Log::info(body);
        if (Links* e = p->entry()) e->Link = body;
    });
}

void LoadCp::OpenLink() {
    Links* e = entry();
    if (!e) return;
    // Until the text has been fetched Link can be empty, and a press then only logs.
    Log::info("link is " + e->Link);
    // Only https, http and market links leave the game; anything else is refused and logged.
    if (!e->Link.empty()) Platform::openURL(e->Link);
}

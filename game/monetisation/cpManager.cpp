/*
 * Keeps the list of promoted apps and fills it from the web. start launches three independent
 * walks; each begins at entry 0, and the reply callback stores the result and calls fetch for the
 * next index until the list ends. LoadCp panels read the entries through entry() and share the two
 * reply checks.
 */
#include "game/monetisation/cpManager.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodecs.h"
#include "engine/scene/Runtime.h"
#include "game/monetisation/GameConstants.h"

using namespace zen;

ZEN_DEFINE_CLASS(cpManager) {
    b.field("_links", &cpManager::_links);
    b.method("loadScene", &cpManager::loadScene);
}

void cpManager::awake() {
    if (instance != this) runtime().destroy(&gameObject());  // a second copy, when its scene is loaded again
    runtime().dontDestroyOnLoad(&gameObject());
}

void cpManager::start() {
    if (instance != this) return;
    // With ads removed nothing is promoted, so nothing is fetched either.
    if (GameConstants::adsRemoved()) return;
    fetch(Walk::Status, 0);
    fetch(Walk::Texture, 0);
    fetch(Walk::Text, 0);
}

void cpManager::loadScene(const std::string& sceneToLoad) {
    runtime().loadScene(sceneToLoad);
}

// The pointer is into _links and becomes invalid if the vector reallocates.
Links* cpManager::entry(int index) {
    if (index < 0 || static_cast<size_t>(index) >= _links.size()) return nullptr;
    return &_links[static_cast<size_t>(index)];
}

// `body` is written only on success; a false return leaves it as it was.
bool cpManager::textReply(const WebResponse& r, const std::string& url, std::string& body) {
    if (!r.ok) {
        Log::warning("cross promotion: " + url + ": " + (r.error.empty() ? "no reply" : r.error));
        return false;
    }
    if (r.body.size() > kMaxTextBytes) {
        Log::warning("cross promotion: " + url + ": a text reply of " + std::to_string(r.body.size()) +
                     " bytes is too large for a link or status");
        return false;
    }
    // For "  ab\n" a is 2 and b is 3, so substr(2, 2) gives "ab". A reply of nothing but blanks
    // gives npos and becomes an empty string, which still counts as a success.
    size_t a = r.body.find_first_not_of(" \t\r\n"), b = r.body.find_last_not_of(" \t\r\n");
    body = a == std::string::npos ? std::string() : r.body.substr(a, b - a + 1);
    return true;
}

bool cpManager::pictureReply(const WebResponse& r, const std::string& url) {
    // A reply can be ok and yet carry no image, or one without a size; if it has no error text it
    // is logged as "not a picture".
    if (r.ok && r.image && r.image->width > 0 && r.image->height > 0) return true;
    Log::warning("cross promotion: " + url + ": " + (r.error.empty() ? "not a picture" : r.error));
    return false;
}

// One walk: request entry `index`, wait for its reply, go on with the next.
void cpManager::fetch(Walk walk, size_t index) {
    if (index >= _links.size()) return;
    const Links& e = _links[index];
    const std::string url = GameConstants::promotionAddress(walk == Walk::Status    ? e.statusUrl
                                                            : walk == Walk::Texture ? e.ImageUrl
                                                                                    : e.TextUrl);
    Ref<cpManager> self(this);
    auto next = [self, walk, index, url](const WebResponse& r) {
        cpManager* m = self.get();
        // The manager may have been destroyed or the list shortened while the request was out; the
        // walk then ends.
        if (!m || index >= m->_links.size()) return;
        Links& entry = m->_links[index];
        std::string body;
        if (walk == Walk::Texture) {
            if (pictureReply(r, url)) entry.CpTexture = r.image;
        } else if (textReply(r, url, body)) {
            Log::info(body);
            (walk == Walk::Status ? entry.shouldShow : entry.Link) = body;
        }
        // The walk goes on after a failed reply too, so one bad address does not keep later
        // entries from being fetched.
        m->fetch(walk, index + 1);
    };
    if (url.empty()) {  // nothing to fetch for this entry (no promotion in this build): not a failure
        fetch(walk, index + 1);
        return;
    }
    if (walk == Walk::Texture)
        webRequests().getImage(url, next);
    else
        webRequests().getText(url, next);
}

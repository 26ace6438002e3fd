// Cross promotion: the promoted apps of the menus and what has been fetched for them, once per
// run. Survives scene loads (a later copy destroys its own object). At start three walks go
// through the entries side by side, one request at a time each: the show status, the picture,
// the link text. Only a successful reply is kept; a failure leaves the entry as it was.
#pragma once
#include <string>
#include <vector>

#include "engine/platform/WebRequests.h"
#include "engine/scene/Component.h"
#include "game/monetisation/Links.h"

class cpManager : public zen::Behaviour {
    ZEN_COMPONENT(cpManager, zen::Behaviour)
    ZEN_FIRST_INSTANCE(cpManager)
  public:
    std::vector<Links> _links;

    void awake() override;
    void start() override;
    void loadScene(const std::string& sceneToLoad);

    // The entry at `index`, or null (out of range).
    Links* entry(int index);

    // Web replies as the promotion uses them: a text reply's body, trimmed, or why not.
    static bool textReply(const zen::WebResponse& r, const std::string& url, std::string& body);
    static bool pictureReply(const zen::WebResponse& r, const std::string& url);
    static constexpr size_t kMaxTextBytes = 4096;

  private:
    enum class Walk { Status, Texture, Text };
    void fetch(Walk walk, size_t index);
};

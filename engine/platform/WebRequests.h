// The platform's web request service: asynchronous GETs whose completions run on the main
// thread when the frame loop polls. The runtime's default refuses every request (no network);
// the backend installs the libcurl one.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Image.h"

namespace zen {

struct WebResponse {
    bool ok = false;
    long status = 0;                     // HTTP status, 0 when no reply came
    std::string error;                   // why it failed, when !ok
    std::string body;                    // text requests
    std::shared_ptr<const Image> image;  // picture requests, decoded
};

struct WebLimits {
    double timeoutSeconds = 10;
    // Replies are held whole and a run may have a dozen in flight. Counted after any content
    // encoding is undone (a gzip reply of 100 KB may inflate to 100 MB).
    size_t maxBodyBytes = 4u << 20;  // any reply: a picture within the bounds below fits
    int maxRedirects = 5;
    size_t maxTextBytes = 64u << 10;  // a text reply: links and statuses are a line each
    // Pictures fetched are promotion panels: 165 points of a 1080-point-high canvas, 660 pixels on
    // an 8K screen. Refused from the header before the decoder allocates anything.
    long maxPictureSide = 2048;
    long maxPicturePixels = 1024 * 1024;

    size_t capFor(bool image) const { return image ? maxBodyBytes : std::min(maxTextBytes, maxBodyBytes); }
};

class WebRequests {
  public:
    using Callback = std::function<void(const WebResponse&)>;
    virtual ~WebRequests() = default;
    virtual void getText(const std::string& url, Callback done) = 0;
    virtual void getImage(const std::string& url, Callback done) = 0;
    // Runs the callbacks of finished requests; called once per frame on the main thread.
    virtual void poll() = 0;
    virtual size_t pending() const = 0;
};

// Fails every request on the next poll: the headless default, with no network.
class OfflineWebRequests final : public WebRequests {
  public:
    void getText(const std::string& url, Callback done) override;
    void getImage(const std::string& url, Callback done) override;
    void poll() override;
    size_t pending() const override { return queue_.size(); }

  private:
    std::vector<std::pair<std::string, Callback>> queue_;
};

// Canned replies by address, answered after a delay in game time: what automation scripts give
// as "web" and what tests use. An address with no reply fails as an unreachable server would.
struct CannedReply {
    long status = 200;
    std::string body;  // the bytes served (a picture file's contents for pictures)
    double delay = 0;
    bool timeout = false;  // never answers; fails after the time-out
};

class CannedWebRequests final : public WebRequests {
  public:
    explicit CannedWebRequests(std::map<std::string, CannedReply> replies, WebLimits limits = {})
        : replies_(std::move(replies)), limits_(limits) {}
    void getText(const std::string& url, Callback done) override { start(url, false, std::move(done)); }
    void getImage(const std::string& url, Callback done) override { start(url, true, std::move(done)); }
    void poll() override;
    size_t pending() const override { return queue_.size(); }

  private:
    struct Pending {
        double due;
        std::string url;
        bool image;
        Callback done;
    };
    void start(const std::string& url, bool image, Callback done);
    std::map<std::string, CannedReply> replies_;
    WebLimits limits_;
    std::vector<Pending> queue_;
};

// Pictures arrive as file bytes; the backend that can decode them registers here.
using PictureDecoder =
    std::function<bool(const std::string& bytes, const WebLimits& limits, Image& out, std::string* error)>;
void setPictureDecoder(PictureDecoder decoder);
const PictureDecoder& pictureDecoder();

WebRequests& webRequests();
void setWebRequests(std::unique_ptr<WebRequests> service);
// Installs `service` and hands back the one it replaces (for a run that brings its own).
std::unique_ptr<WebRequests> exchangeWebRequests(std::unique_ptr<WebRequests> service);

}  // namespace zen

// The platform's web request service: asynchronous GETs whose completions run on the main
// thread when the frame loop polls. The runtime's default refuses every request (no network);
// the backend installs the libcurl one.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/DrawList.h"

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
    size_t maxBodyBytes = 8u << 20;
    int maxRedirects = 5;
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

WebRequests& webRequests();
void setWebRequests(std::unique_ptr<WebRequests> service);

}  // namespace zen

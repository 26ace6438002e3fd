// Web requests over libcurl's multi interface, driven by poll() once per frame: no threads, and
// every completion callback runs inside poll() on the main thread.
//
// Only http and https (also across redirects, at most WebLimits::maxRedirects of them), TLS
// verified, a time-out and a body size cap per request. A status outside 200..299 is a failure,
// but its status and body are still handed over. Pictures are decoded to RGBA8 (PNG, JPEG, GIF,
// BMP; the size is checked from the header before decoding).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/WebRequests.h"

namespace zen {

class CurlWebRequests final : public WebRequests {
  public:
    explicit CurlWebRequests(WebLimits limits = {});
    ~CurlWebRequests() override;  // drops unfinished requests without calling back
    CurlWebRequests(const CurlWebRequests&) = delete;
    CurlWebRequests& operator=(const CurlWebRequests&) = delete;

    void getText(const std::string& url, Callback done) override;
    void getImage(const std::string& url, Callback done) override;
    void poll() override;
    size_t pending() const override { return active_.size() + refused_.size(); }

    static constexpr int kMaxPictureSide = 8192;

    struct Transfer;

  private:
    void start(const std::string& url, bool image, Callback done);
    void finish(Transfer& t, int curlResult, WebResponse& out);

    WebLimits limits_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<std::pair<WebResponse, Callback>> refused_;  // failed before starting; reported at poll
};

// Decodes a picture file held in memory into RGBA8, rows top first; false with a reason.
bool decodePicture(const std::string& bytes, Image& out, std::string* error);

// Installs CurlWebRequests as zen::webRequests().
void installWebRequests(WebLimits limits = {});

}  // namespace zen

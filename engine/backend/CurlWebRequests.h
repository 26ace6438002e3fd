// Web requests over libcurl's multi interface, driven by poll() once per frame; every completion
// callback runs inside poll() on the main thread. Pictures are decoded on a worker thread.
//
// Only http and https (also across redirects, at most WebLimits::maxRedirects of them), TLS
// verified, a time-out and a body size cap per request. A status outside 200..299 is a failure,
// but its status and body are still handed over. Pictures are decoded to RGBA8 (PNG, JPEG, GIF,
// BMP; the size is checked from the header against WebLimits before decoding).
#pragma once
#include <future>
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
    size_t pending() const override { return active_.size() + refused_.size() + decoding_.size(); }

    struct Transfer;

  private:
    void start(const std::string& url, bool image, Callback done);
    void finish(Transfer& t, int curlResult, WebResponse& out);

    WebLimits limits_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::vector<std::pair<WebResponse, Callback>> refused_;  // failed before starting; reported at poll
    struct Decoding {
        std::future<WebResponse> result;
        Callback done;
    };
    std::vector<Decoding> decoding_;        // pictures being decoded; reported at the poll after
    std::future<WebResponse> decodeLater_;  // set by finish() for a picture to decode
};

// Decodes a picture file held in memory into RGBA8, rows top first; false with a reason.
bool decodePicture(const std::string& bytes, const WebLimits& limits, Image& out, std::string* error);

// Installs CurlWebRequests as zen::webRequests().
void installWebRequests(WebLimits limits = {});

}  // namespace zen

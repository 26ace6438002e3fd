#include "engine/platform/WebRequests.h"

namespace zen {

void OfflineWebRequests::getText(const std::string& url, Callback done) {
    queue_.emplace_back(url, std::move(done));
}
void OfflineWebRequests::getImage(const std::string& url, Callback done) {
    queue_.emplace_back(url, std::move(done));
}
void OfflineWebRequests::poll() {
    auto q = std::move(queue_);
    queue_.clear();
    for (auto& [url, cb] : q) {
        WebResponse r;
        r.error = "no network service";
        if (cb) cb(r);
    }
}

namespace {
std::unique_ptr<WebRequests>& slot() {
    static std::unique_ptr<WebRequests> s = std::make_unique<OfflineWebRequests>();
    return s;
}
}  // namespace

WebRequests& webRequests() {
    return *slot();
}
void setWebRequests(std::unique_ptr<WebRequests> service) {
    slot() = service ? std::move(service) : std::make_unique<OfflineWebRequests>();
}

}  // namespace zen

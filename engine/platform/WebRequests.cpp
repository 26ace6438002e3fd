/*
 * Queues GET requests and answers them from poll(), which a system registered at start-up calls as
 * each frame begins, so the two services here never run a callback inside the call that made the
 * request. The current service sits in one static slot, and requests still queued go with it when
 * it is replaced. Canned picture replies also pass through a separately registered decoder before
 * they count as successful.
 */
#include "engine/platform/WebRequests.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace zen {

void OfflineWebRequests::getText(const std::string& url, Callback done) {
    queue_.emplace_back(url, std::move(done));
}
void OfflineWebRequests::getImage(const std::string& url, Callback done) {
    queue_.emplace_back(url, std::move(done));
}
void OfflineWebRequests::poll() {
    // The queue is emptied before any callback runs, so a callback may make a new request without
    // disturbing this loop; that one fails on the next poll.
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

// Web polling is a system of its own: replies arrive at the start of every frame.
class WebPolling final : public System {
  public:
    void beginFrame() override { slot()->poll(); }
};
const bool pollingRegistered = (Runtime::get().addSystem(new WebPolling()), true);  // lives with the runtime
}  // namespace

WebRequests& webRequests() {
    return *slot();
}
void setWebRequests(std::unique_ptr<WebRequests> service) {
    // Null brings back the offline service, so webRequests() has something to dereference.
    slot() = service ? std::move(service) : std::make_unique<OfflineWebRequests>();
}
std::unique_ptr<WebRequests> exchangeWebRequests(std::unique_ptr<WebRequests> service) {
    std::unique_ptr<WebRequests> old = std::move(slot());
    slot() = service ? std::move(service) : std::make_unique<OfflineWebRequests>();
    return old;
}

namespace {
PictureDecoder& decoderSlot() {
    static PictureDecoder d;
    return d;
}
}  // namespace
void setPictureDecoder(PictureDecoder decoder) {
    decoderSlot() = std::move(decoder);
}
const PictureDecoder& pictureDecoder() {
    return decoderSlot();
}

void CannedWebRequests::start(const std::string& url, bool image, Callback done) {
    auto it = replies_.find(url);
    double delay = 0;
    // An unknown address keeps delay 0 and fails at the next poll; a reply marked as a timeout
    // ignores its own delay.
    if (it != replies_.end()) delay = it->second.timeout ? limits_.timeoutSeconds : it->second.delay;
    queue_.push_back({Runtime::get().time + delay, url, image, std::move(done)});
}

void CannedWebRequests::poll() {
    if (queue_.empty()) return;
    double now = Runtime::get().time + 1e-9;
    std::vector<Pending> due;
    // Waiting requests go to the front and due ones to the back, each group in request order.
    // Callbacks in one poll therefore follow the order of the requests, not of their due times.
    auto split =
        std::stable_partition(queue_.begin(), queue_.end(), [&](const Pending& p) { return p.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(queue_.end()));
    queue_.erase(split, queue_.end());
    for (auto& p : due) {
        WebResponse r;
        auto it = replies_.find(p.url);
        if (it == replies_.end()) {
            r.error = "could not reach " + p.url;
        } else if (it->second.timeout) {
            r.error = "timed out";
        } else if (it->second.body.size() > limits_.capFor(p.image)) {
            r.error = "reply larger than " + std::to_string(limits_.capFor(p.image)) + " bytes";
        } else {
            r.status = it->second.status;
            r.ok = r.status >= 200 && r.status <= 299;
            if (!r.ok) r.error = "HTTP status " + std::to_string(r.status);
            // A failed picture request hands over its body as text, undecoded.
            if (!p.image || !r.ok) {
                r.body = it->second.body;
            } else if (r.ok) {
                auto img = std::make_shared<Image>();
                std::string why = "no picture decoder in this build";
                // Without a decoder `why` keeps its first wording.
                if (pictureDecoder() && pictureDecoder()(it->second.body, limits_, *img, &why)) {
                    r.image = std::move(img);
                } else {
                    r.ok = false;
                    r.error = "not a picture: " + why;
                }
            }
        }
        if (p.done) p.done(r);
    }
}

}  // namespace zen

/*
 * Runs web requests on one libcurl multi handle and turns their replies into text or decoded
 * pictures. start() either queues a refusal or hands a Transfer to libcurl, and poll() advances
 * the transfers, passes completed ones to finish() and calls back. A successful picture takes a
 * detour: finish() leaves a future in decodeLater_, which poll() must move into decoding_ before
 * it handles the next reply. Callbacks run only from poll(), never from within getText() or
 * getImage().
 */
#include "engine/backend/CurlWebRequests.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include "engine/core/PictureHeader.h"

namespace zen {

// libcurl holds raw pointers to this object and its errbuf, so it lives on the heap and must
// outlast its easy handle. It does not free `easy` itself: whoever drops a Transfer cleans the
// handle up first.
struct CurlWebRequests::Transfer {
    CURL* easy = nullptr;
    std::string url;
    bool image = false;
    Callback done;
    std::string body;
    size_t cap = 0;
    bool tooLarge = false;
    char errbuf[CURL_ERROR_SIZE] = {};
};

namespace {

size_t onBody(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<CurlWebRequests::Transfer*>(user);
    size_t bytes = size * n;
    // Tested before appending, so the body never grows past the cap; a body of exactly cap bytes
    // is accepted. The flag lets finish() tell this abort from other write errors.
    if (t->body.size() + bytes > t->cap) {
        t->tooLarge = true;
        return 0;  // makes libcurl abort the transfer
    }
    t->body.append(data, bytes);
    return bytes;
}

std::string schemeOf(const std::string& url) {
    auto p = url.find("://");
    if (p == std::string::npos) return {};
    std::string s = url.substr(0, p);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

}  // namespace

bool decodePicture(const std::string& bytes, const WebLimits& limits, Image& out, std::string* error) {
    auto failWith = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // The header's size first, so a small file cannot make the decoder allocate gigabytes. Only
    // formats the probe reads are handed to the decoder.
    PictureHeader header;
    std::string why;
    // SVG is a format the probe can recognise, but it is turned away here along with unreadable
    // headers.
    if (!probePictureHeader(bytes, header, why) || header.format == PictureFormat::SVG)
        return failWith("not a picture (PNG, JPEG, GIF or BMP expected)");
    const long w = header.width, h = header.height;
    const std::string format = pictureFormatName(header.format);
    // The sides are checked before the product, so w * h is only computed from values already
    // within the side limit.
    if (w <= 0 || h <= 0 || w > limits.maxPictureSide || h > limits.maxPictureSide ||
        w * h > limits.maxPicturePixels)
        return failWith(format + " picture of " + std::to_string(w) + "x" + std::to_string(h) +
                        " pixels is too large (at most " + std::to_string(limits.maxPictureSide) +
                        " a side and " + std::to_string(limits.maxPicturePixels) + " pixels)");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw itself, also when loading fails.
    SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!s) return failWith(format + " picture does not decode: " + IMG_GetError());
    if (s->w > w || s->h > h) {  // the decoder went past what was checked
        SDL_FreeSurface(s);
        return failWith(format + " picture decodes larger than its header says");
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return failWith(std::string("cannot convert the picture: ") + SDL_GetError());
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    // Copied row by row because a surface's pitch may exceed width * 4, while out.rgba is tightly
    // packed.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    ++out.version;
    return true;
}

CurlWebRequests::CurlWebRequests(WebLimits limits) : limits_(limits) {
    // libcurl's global set-up has to happen once, before any handle is made, however many
    // instances are created.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Further requests to the same host wait inside the multi handle until one of its four
    // connections is free.
    curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
}

// Easy handles must leave the multi handle before it is cleaned up. Futures from std::async wait
// in their destructor, so pictures still being decoded hold up destruction until their workers
// finish.
CurlWebRequests::~CurlWebRequests() {
    for (auto& t : active_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
    }
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWebRequests::getText(const std::string& url, Callback done) {
    start(url, false, std::move(done));
}
void CurlWebRequests::getImage(const std::string& url, Callback done) {
    start(url, true, std::move(done));
}

void CurlWebRequests::start(const std::string& url, bool image, Callback done) {
    // Captures `done` by reference and moves it into the queue, so `done` must still hold the
    // callback when this is called.
    auto refuse = [&](std::string why) {
        WebResponse r;
        r.error = std::move(why);
        refused_.emplace_back(std::move(r), std::move(done));
    };
    std::string scheme = schemeOf(url);
    if (scheme != "http" && scheme != "https")
        return refuse("only http and https addresses are fetched: " + url);
    // The length is given explicitly because the set itself starts with a NUL. A NUL would cut the
    // address short at c_str(), and line breaks do not belong in a request line.
    if (url.find_first_of(std::string("\0\r\n", 3)) != std::string::npos) return refuse("bad address");

    auto t = std::make_unique<Transfer>();
    t->easy = curl_easy_init();
    if (!t->easy) return refuse("cannot start a request");
    t->url = url;
    t->image = image;
    t->done = std::move(done);
    t->cap = limits_.capFor(image);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errbuf);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, limits_.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, limits_.maxRedirects)));
    // Never less than 1 ms, because libcurl takes 0 as no limit of its own: a setting of 0 seconds
    // becomes 1 ms.
    long timeoutMs = static_cast<long>(std::max(0.001, limits_.timeoutSeconds) * 1000.0);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Turns a reply away early when its announced length is over the cap; onBody() catches those
    // that announce none or grow when unpacked.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for time-outs, which do not mix with a program running
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // the cap counts decoded bytes
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Zentavo/1.0");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        t->easy = nullptr;
        // The callback had already moved into the Transfer; it goes back so that refuse() can
        // queue it.
        done = std::move(t->done);
        return refuse("cannot start a request");
    }
    active_.push_back(std::move(t));
}

// Fills r for every outcome except a picture with a 2xx status, where r is copied to the worker
// and the real answer comes from decodeLater_. It reads the easy handle, so it has to run before
// the handle is cleaned up.
void CurlWebRequests::finish(Transfer& t, int result, WebResponse& r) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    // Checked ahead of the general error, since onBody()'s abort arrives as a mere write error.
    // The status is reset to 0 because a 200 may already have come in before the cap was hit.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        r.status = 0;
        r.error = "reply larger than " + std::to_string(t.cap) + " bytes";
        return;
    }
    if (result != CURLE_OK) {
        r.status = 0;
        r.error = t.errbuf[0] ? t.errbuf : curl_easy_strerror(static_cast<CURLcode>(result));
        return;
    }
    if (status < 200 || status > 299) {
        r.error = "HTTP status " + std::to_string(status);
        r.body = std::move(t.body);
        return;
    }
    if (!t.image) {
        r.ok = true;
        r.body = std::move(t.body);
        return;
    }
    // Decoding takes a while for a large picture: a worker does it, the frame goes on.
    PictureDecoder decode = pictureDecoder() ? pictureDecoder() : PictureDecoder(decodePicture);
    // The worker gets its own decoder, body, limits and response, so it touches neither this
    // object nor the Transfer, which poll() destroys soon after.
    decodeLater_ =
        std::async(std::launch::async, [decode, body = std::move(t.body), limits = limits_, r]() mutable {
            auto img = std::make_shared<Image>();
            std::string why;
            if (decode(body, limits, *img, &why)) {
                r.ok = true;
                r.image = std::move(img);
            } else {
                r.error = why;
                r.body = std::move(body);
            }
            return r;
        });
}

void CurlWebRequests::poll() {
    std::vector<std::pair<WebResponse, Callback>> ready = std::move(refused_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly. Requests refused
    // during the callbacks below collect here for the next poll.
    refused_.clear();

    if (!active_.empty()) {
        CURLM* m = static_cast<CURLM*>(multi_);
        int running = 0;
        curl_multi_perform(m, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* e = msg->easy_handle;
            // Copied out now because msg is no longer valid once its handle is removed from the
            // multi handle.
            int result = msg->data.result;
            auto it = std::find_if(active_.begin(), active_.end(), [&](auto& t) { return t->easy == e; });
            if (it == active_.end()) continue;
            std::unique_ptr<Transfer> t = std::move(*it);
            active_.erase(it);
            WebResponse r;
            finish(*t, result, r);
            curl_multi_remove_handle(m, e);
            curl_easy_cleanup(e);
            // Valid only if finish() has just started a decode. Moving the future out makes it
            // invalid again, so the next reply is not mistaken for a picture.
            if (decodeLater_.valid())
                decoding_.push_back({std::move(decodeLater_), std::move(t->done)});
            else
                ready.emplace_back(std::move(r), std::move(t->done));
        }
    }
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        // A zero wait only asks whether the worker is done, so a slow decode never blocks the
        // frame.
        if (it->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        ready.emplace_back(it->result.get(), std::move(it->done));
        it = decoding_.erase(it);
    }
    // Callbacks last: they may start new requests.
    for (auto& [r, cb] : ready)
        if (cb) cb(r);
}

namespace {
// The initialiser registers decodePicture during static initialisation; the comma expression
// merely supplies a value for the constant.
const bool decoderRegistered = (setPictureDecoder(decodePicture), true);
}

void installWebRequests(WebLimits limits) {
    setWebRequests(std::make_unique<CurlWebRequests>(limits));
}

}  // namespace zen

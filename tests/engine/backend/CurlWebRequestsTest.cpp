/*
 * Runs CurlWebRequests over real sockets against a small server in the same process, where the
 * requested path selects a canned reply that provokes one outcome. The fixture's fetch() starts a
 * request, polls until nothing is pending and returns the one response its callback received.
 * Tight limits of 0.3 s and 100000 bytes make the slow and oversized replies fail quickly. Later
 * tests cover the default size limits, decoding on another thread, refused URLs, requests started
 * from callbacks and destruction in mid-request.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/backend/CurlWebRequests.h"

using namespace zen;
using namespace std::chrono_literals;

namespace {

std::string readFixture(const std::string& name) {
    std::ifstream f(std::string(ZEN_SOURCE_DIR) + "/tests/fixtures/backend/" + name, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// A tiny HTTP/1.0 server on 127.0.0.1 with canned replies, one thread per connection.
class LoopbackServer {
  public:
    // The port is left at 0, so the system picks a free one and getsockname() reads it back for
    // url(). Listening starts before the thread does, so a client may connect as soon as the
    // constructor returns.
    LoopbackServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int one = 1;
        setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 16);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // The order matters: once the acceptor is joined no worker can be added, so the list can be
    // walked without a lock. The listening socket is closed last, when no thread polls it any
    // more.
    ~LoopbackServer() {
        stop_ = true;
        acceptor_.join();
        for (auto& t : workers_) t.join();
        close(fd_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void acceptLoop() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            // The 20 ms timeout lets the loop notice stop_ even when no client connects.
            if (::poll(&p, 1, 20) <= 0) continue;
            int c = accept(fd_, nullptr, nullptr);
            if (c >= 0) workers_.emplace_back([this, c] { serve(c); });
        }
    }
    static void sendAll(int c, const std::string& s) {
        size_t off = 0;
        while (off < s.size()) {
            // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up, as one does on a timeout or size limit, into an error return;
            // otherwise SIGPIPE could end the test process.
            ssize_t n = send(c, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<size_t>(n);
        }
    }
    // Any extra headers must each end in CRLF, since they are pasted in before the remaining ones.
    // Without a length, only the closing of the connection marks the end of the body.
    static std::string reply(int status, const std::string& body, const std::string& extra = "",
                             bool length = true) {
        std::string r = "HTTP/1.0 " + std::to_string(status) + " X\r\n" + extra;
        if (length) r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return r + "Connection: close\r\n\r\n" + body;
    }
    void serve(int c) {
        std::string req;
        char buf[1024];
        // Collects the request until the blank line that ends its headers; a hang-up or 2 s of
        // silence also ends the wait.
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            req.append(buf, static_cast<size_t>(n));
        }
        if (req.size() < 5 || req.compare(0, 4, "GET ") != 0) {  // the client gave up early
            close(c);
            return;
        }
        // For "GET /text HTTP/1.1" the next space is at 9, so 9 - 4 = 5 characters are taken:
        // "/text".
        std::string path = req.substr(4, req.find(' ', 4) - 4);
        if (path == "/text") {
            sendAll(c, reply(200, "https://example.invalid/app"));
        } else if (path == "/pic.png") {
            sendAll(c, reply(200, readFixture("quads.png"), "Content-Type: image/png\r\n"));
        } else if (path == "/missing") {
            sendAll(c, reply(404, "not here"));
        } else if (path == "/loop") {
            sendAll(c, reply(302, "", "Location: /loop\r\n"));
        } else if (path == "/hop") {
            sendAll(c, reply(302, "", "Location: /text\r\n"));
        } else if (path == "/tofile") {
            sendAll(c, reply(302, "", "Location: file:///etc/hostname\r\n"));
        } else if (path == "/big") {
            sendAll(c, reply(200, std::string(300000, 'x')));
        } else if (path == "/bigstream") {  // no length given: the cap must stop it while reading
            sendAll(c, reply(200, std::string(300000, 'y'), "", false));
        } else if (path == "/notpic") {
            sendAll(c, reply(200, "<html>hello</html>"));
        } else if (path == "/hugepic") {  // a PNG header claiming 100000 x 100000 pixels
            std::string png = readFixture("quads.png");
            // A PNG keeps its width at bytes 16 to 19 and its height at 20 to 23, high byte first;
            // 0x000186A0 is 100000. The chunk's checksum is not updated, so the expected "too
            // large" must not depend on it matching.
            png[16] = 0, png[17] = 1, png[18] = char(0x86), png[19] = char(0xA0);
            png[20] = 0, png[21] = 1, png[22] = char(0x86), png[23] = char(0xA0);
            sendAll(c, reply(200, png));
        } else if (path == "/tallpic" || path == "/areapic") {  // within 8192 a side, not for a panel
            std::string png = readFixture("quads.png");
            // One picture is long but small in area, 16 * 8192 = 131072 pixels; the other has
            // moderate sides but 2250000 pixels. The loop writes both sizes high byte first, so
            // 1500 becomes 00 00 05 DC.
            const uint32_t w = path == "/tallpic" ? 16 : 1500, h = path == "/tallpic" ? 8192 : 1500;
            for (int i = 0; i < 4; ++i)
                png[16 + i] = char(w >> (24 - 8 * i)), png[20 + i] = char(h >> (24 - 8 * i));
            sendAll(c, reply(200, png));
        } else if (path == "/gifbomb") {  // a 16x16 screen whose frame is 20000x20000
            // The length 29 is given because the data contains zero bytes, which would end a plain
            // C string. The frame size is stored low byte first, 20 4E for 0x4E20. The literal is
            // split before D because D is a hex digit and would otherwise join the \x02 escape.
            sendAll(c, reply(200, std::string("GIF89a\x10\0\x10\0\0\0\0,\0\0\0\0\x20\x4e\x20\x4e\0\x02\x02"
                                              "D\x01\0;",
                                              29)));
        } else if (path == "/gzipbomb") {  // 2 MB of zeros sent as 2 KB of gzip
            // The compressed bytes fit under the limit, so the request fails only if the inflated
            // size is what counts.
            sendAll(c, reply(200, readFixture("zeros-2mb.gz"), "Content-Encoding: gzip\r\n"));
        } else if (path == "/slow") {
            // Waits up to 1 s, well past the client's 0.3 s timeout, in short naps so that the
            // destructor is not held up for the whole time.
            for (int i = 0; i < 100 && !stop_; ++i) std::this_thread::sleep_for(10ms);
            sendAll(c, reply(200, "late"));
        } else {
            sendAll(c, reply(500, "?"));
        }
        close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destructor's thread sets it while the acceptor and the workers read it.
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> workers_;  // only touched by the acceptor until it is joined
};

class CurlWebRequestsTest : public ::testing::Test {
  protected:
    CurlWebRequestsTest() {
        WebLimits limits;
        limits.timeoutSeconds = 0.3;
        limits.maxBodyBytes = 100000;
        limits.maxTextBytes = 100000;
        web = std::make_unique<CurlWebRequests>(limits);
    }
    // Polls as a frame loop would until everything finished.
    void run() {
        // The deadline turns a request that never finishes into a failure instead of a hang.
        // ASSERT_EQ needs a function returning void and leaves only run(), so a caller carries on
        // after it.
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (web->pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            web->poll();
            std::this_thread::sleep_for(2ms);
        }
        ASSERT_EQ(web->pending(), 0u);
    }
    WebResponse fetch(const std::string& url, bool image = false) {
        WebResponse got;
        int calls = 0;
        // The callback refers to locals of fetch(), so the request has to finish before fetch()
        // returns; run() sees to that.
        auto cb = [&](const WebResponse& r) {
            got = r;
            ++calls;
        };
        image ? web->getImage(url, cb) : web->getText(url, cb);
        EXPECT_EQ(calls, 0) << "callbacks run only inside poll()";
        run();
        EXPECT_EQ(calls, 1);
        return got;
    }
    // Declared before web, so it is destroyed after it: the client drops its connections before
    // the server joins its workers.
    LoopbackServer server;
    std::unique_ptr<CurlWebRequests> web;
};

}  // namespace

TEST_F(CurlWebRequestsTest, TextBodies) {
    WebResponse r = fetch(server.url("/text"));
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "https://example.invalid/app");
    r = fetch(server.url("/hop"));  // one redirect is followed
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "https://example.invalid/app");
}

TEST_F(CurlWebRequestsTest, PicturesDecodeToRgbaTopRowFirst) {
    WebResponse r = fetch(server.url("/pic.png"), true);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_TRUE(r.image);
    EXPECT_EQ(r.image->width, 8);
    EXPECT_EQ(r.image->height, 8);
    ASSERT_EQ(r.image->rgba.size(), 8u * 8 * 4);
    // Four bytes per pixel in rows of 8: pixel (0, 7) starts at byte 224.
    auto px = [&](int x, int y) { return &r.image->rgba[static_cast<size_t>((y * 8 + x) * 4)]; };
    EXPECT_EQ(px(0, 0)[0], 255);  // red top left
    EXPECT_EQ(px(0, 0)[1], 0);
    EXPECT_EQ(px(7, 0)[1], 255);  // green top right
    EXPECT_EQ(px(0, 7)[2], 255);  // blue bottom left
    EXPECT_EQ(px(0, 7)[0], 0);
    EXPECT_EQ(px(7, 7)[3], 255);
}

TEST_F(CurlWebRequestsTest, Failures) {
    // Status is 0 when the fetch itself failed, even where the server had sent a 200 or 302. The
    // picture cases keep 200 because the transfer succeeded and only the content was refused. An
    // empty errorHas matches any text, so for /tofile only a non-empty error is required.
    struct Case {
        const char* path;
        bool image;
        long status;
        const char* errorHas;
    } cases[] = {
        {"/missing", false, 404, "404"},
        {"/loop", false, 0, "redirect"},
        {"/tofile", false, 0, ""},
        {"/big", false, 0, "larger than 100000"},
        {"/bigstream", false, 0, "larger than 100000"},
        {"/slow", false, 0, "timed out"},
        {"/notpic", true, 200, "not a picture"},
        {"/hugepic", true, 200, "too large"},
        {"/tallpic", true, 200, "too large"},
        {"/areapic", true, 200, "too large"},
        {"/gifbomb", true, 200, "too large"},
        {"/gzipbomb", false, 0, "larger than 100000"},
    };
    for (const Case& c : cases) {
        WebResponse r = fetch(server.url(c.path), c.image);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path << ": " << r.error;
        EXPECT_FALSE(r.error.empty()) << c.path;
        EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << c.path << ": " << r.error;
        EXPECT_FALSE(r.image) << c.path;
    }
    // An error status still hands over its body.
    EXPECT_EQ(fetch(server.url("/missing")).body, "not here");
}

// Each reply is held whole while it arrives and many may be in flight: a text reply is bounded to
// what a text needs, after inflating, and a picture reply to what a bounded picture takes.
TEST_F(CurlWebRequestsTest, DefaultBoundsHoldEachReplyToWhatItsKindNeeds) {
    // Only the timeout is changed, so the size limits are the defaults. The text limit shows up as
    // 65536 in the messages, lower than the fixture's 100000.
    WebLimits defaults;
    defaults.timeoutSeconds = 0.3;
    web = std::make_unique<CurlWebRequests>(defaults);
    WebResponse r = fetch(server.url("/gzipbomb"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 65536 bytes"), std::string::npos) << r.error;
    r = fetch(server.url("/big"));  // 300 KB of text
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 65536 bytes"), std::string::npos) << r.error;
    r = fetch(server.url("/pic.png"), true);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(fetch(server.url("/text")).ok);
}

// A large picture takes most of a second to decode; the frame loop must not wait for it.
TEST_F(CurlWebRequestsTest, PicturesDecodeOffTheThreadThatPolls) {
    std::atomic<bool> release{false};
    // A default thread id stands for no thread, so the polling loop below can tell when the
    // decoder has started.
    std::atomic<std::thread::id> decodedOn{};
    const PictureDecoder shipped = pictureDecoder();
    // Wraps the real decoder and holds it until release is set, for at most 200 * 10 ms = 2 s. If
    // it ran on the polling thread, poll() would return after that wait and the thread comparison
    // would fail, rather than the test hanging.
    setPictureDecoder([&](const std::string& bytes, const WebLimits& limits, Image& out, std::string* error) {
        decodedOn = std::this_thread::get_id();
        for (int i = 0; i < 200 && !release; ++i) std::this_thread::sleep_for(10ms);
        return shipped(bytes, limits, out, error);
    });
    bool done = false;
    web->getImage(server.url("/pic.png"), [&](const WebResponse& r) {
        EXPECT_TRUE(r.ok) << r.error;
        done = true;
    });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (decodedOn == std::thread::id() && std::chrono::steady_clock::now() < deadline) {
        web->poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(done) << "the reply is handed over only once decoded";
    EXPECT_NE(decodedOn, std::this_thread::get_id());
    release = true;
    run();
    // Restored only after run() has drained the request, because the replacement refers to locals
    // of this test.
    setPictureDecoder(shipped);
    EXPECT_TRUE(done);
}

TEST_F(CurlWebRequestsTest, OnlyHttpAndHttpsAreFetched) {
    // The last URL has an accepted scheme but contains a line break, which could otherwise add a
    // header line to the request.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "no scheme",
                            "", "http://127.0.0.1/\r\nX: y"}) {
        // Refusals are delivered through poll() as well: fetch() expects no call beforehand and
        // exactly one afterwards, so a refused URL has to count as pending until then.
        WebResponse r = fetch(url);
        EXPECT_FALSE(r.ok) << url;
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
    // Upper case schemes are still http.
    EXPECT_TRUE(fetch("HTTP" + server.url("/text").substr(4)).ok);
}

TEST_F(CurlWebRequestsTest, ManyAtOnceAndCallbacksMayStartMore) {
    int done = 0;
    std::string chained;
    // The callbacks run inside poll() on this thread, so a plain counter is enough. The sixth
    // starts the picture request from within poll(), and it must be pending by the time run()
    // checks again, or the loop would end before it is answered.
    for (int i = 0; i < 6; ++i)
        web->getText(server.url("/text"), [&](const WebResponse& r) {
            EXPECT_TRUE(r.ok) << r.error;
            if (++done == 6)
                web->getImage(server.url("/pic.png"),
                              [&](const WebResponse& p) { chained = p.ok ? "pic" : p.error; });
        });
    run();
    EXPECT_EQ(done, 6);
    EXPECT_EQ(chained, "pic");
}

TEST_F(CurlWebRequestsTest, DestroyingDropsUnfinishedRequests) {
    bool called = false;
    web->getText(server.url("/slow"), [&](const WebResponse&) { called = true; });
    // One poll gets the request going, and the server then holds its reply for up to 1 s, so
    // reset() happens with the request still unfinished.
    web->poll();
    web.reset();
    EXPECT_FALSE(called);
}

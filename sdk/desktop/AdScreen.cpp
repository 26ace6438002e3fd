/*
 * Draws the simulated ads and the purchase sheet as overlays and takes the presses meant for them.
 * The first get() adds the one instance to the runtime as a system and as the input interceptor.
 * From then on press() sees input first, and afterUpdate() drops dead banners, hands out rewards,
 * closes ads whose time is up and draws. Layout is worked out in window pixels with the origin top
 * left, while input and the button positions given to callers have it bottom left, so y is flipped
 * between them.
 */
#include "sdk/desktop/AdScreen.h"

#include <algorithm>
#include <utility>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace sdkdesktop {

using zen::Rect;
using zen::Vec2;

namespace {

constexpr int kBannerDepth = -900;  // lower depths are drawn on top of the game's own overlays
// The sheet and the full-screen ad use -1000 to -996 and banners -900 and -899, so the former
// cover the banners.
constexpr int kFullScreenDepth = -1000;

// Null when the picture can't be loaded, and callers then skip it. draw() asks again every frame,
// so a failure of the same path in a row is logged once.
std::shared_ptr<const zen::Sprite> picture(const std::string& path) {
    std::string error;
    auto s = zen::Sprite::load(path, error);
    if (!s) {
        static std::string reported;
        if (reported != path) zen::Log::error("ad stand-in: " + path + ": " + error);
        reported = path;
    }
    return s;
}

// Window pixels per point, at least 0.5, so that sizes given in points can't shrink to nothing.
float points() {
    return std::max(0.5f, zen::Screen::displayScale());
}

}  // namespace

AdScreen& AdScreen::get() {
    static AdScreen s;
    // A static initialiser runs once, so the system and the interceptor are registered a single
    // time however often get() is called.
    static bool added = [] {
        zen::Runtime::get().addSystem(&s);
        zen::Runtime::get().input().setInterceptor(
            [](zen::Input::PressPhase phase, Vec2 pos) { return s.press(phase, pos); });
        return true;
    }();
    (void)added;
    return s;
}

// Ads and sheet are dropped without calling their closed or answered callbacks.
void AdScreen::reset() {
    active_.reset();
    sheet_.reset();
    banners_.clear();
}

bool AdScreen::show(FullScreenAd ad) {
    if (active_) return false;
    active_ = std::make_unique<Active>();
    active_->ad = std::move(ad);
    active_->shownAt = zen::Runtime::get().time;
    return true;
}

bool AdScreen::showSheet(PurchaseSheet sheet) {
    if (busy()) return false;
    sheet_ = std::make_unique<PurchaseSheet>(std::move(sheet));
    sheetPressed_ = false;
    return true;
}

void AdScreen::answerSheet(bool buy) {
    if (!sheet_) return;
    // The callback is moved out and the sheet cleared first, so busy() no longer counts this sheet
    // when the callback runs and it may open another.
    auto done = std::move(sheet_->answered);
    sheet_.reset();
    if (done) done(buy);
}

Rect AdScreen::sheetRect() const {
    // A 4:3 sheet in the middle, as large as fits in most of the screen.
    float W = static_cast<float>(zen::Screen::width()), H = static_cast<float>(zen::Screen::height());
    // In a 1280x720 window the height is min(648, 768) = 648 and the width 864, which puts the
    // sheet at x 208, y 36.
    float h = std::min(H * 0.9f, W * 0.8f * 3 / 4), w = h * 4 / 3;
    return {(W - w) / 2, (H - h) / 2, w, h};
}

Rect AdScreen::sheetButton(bool buy) const {
    Rect s = sheetRect();
    // At least 56 points across, so the buttons stay easy to hit on a small sheet. They are
    // centred at 28% (cancel) and 72% (buy) of its width.
    float d = std::max(56 * points(), s.h * 0.24f);
    float cx = s.x + s.w * (buy ? 0.72f : 0.28f), cy = s.y + s.h * 0.79f;
    return {cx - d / 2, cy - d / 2, d, d};
}

bool AdScreen::sheetButtons(Vec2& buy, Vec2& cancel) const {
    if (!sheet_) return false;
    float H = static_cast<float>(zen::Screen::height());
    Rect b = sheetButton(true), c = sheetButton(false);
    buy = {b.x + b.w / 2, H - (b.y + b.h / 2)};
    cancel = {c.x + c.w / 2, H - (c.y + c.h / 2)};
    return true;
}

void AdScreen::dismiss() {
    active_.reset();
}

Rect AdScreen::bannerRect(const BannerSlot& b) {
    float W = static_cast<float>(zen::Screen::width()), H = static_cast<float>(zen::Screen::height());
    float s = points();
    // A fixed size is in points: 300x250 at scale 2 becomes 600x500 pixels.
    float w = b.size.fullWidth ? W : b.size.width * s;
    float h = b.size.height * s;
    if (b.size.fullWidth) {
        // Full-width banners grow with the screen: 32, 50 or 90 points high.
        float tall = H / s;
        // The height class goes by the window height in points: 1440 pixels at scale 2 are 720
        // points, which gives 50 points or 100 pixels.
        h = (tall <= 400 ? 32 : tall <= 720 ? 50 : 90) * s;
    }
    // Limited to the window before placing, so x and y can't become negative.
    w = std::min(w, W);
    h = std::min(h, H);
    float x = (W - w) / 2, y = (H - h) / 2;
    switch (b.position) {
        case primo::AdPosition::Top:
            y = 0;
            break;
        case primo::AdPosition::Bottom:
            y = H - h;
            break;
        case primo::AdPosition::TopLeft:
            x = 0, y = 0;
            break;
        case primo::AdPosition::TopRight:
            x = W - w, y = 0;
            break;
        case primo::AdPosition::BottomLeft:
            x = 0, y = H - h;
            break;
        case primo::AdPosition::BottomRight:
            x = W - w, y = H - h;
            break;
        case primo::AdPosition::Center:
            break;
    }
    return {x, y, w, h};
}

Rect AdScreen::pictureRect() const {
    // The house ad keeps its 16:9 shape inside a margin.
    float W = static_cast<float>(zen::Screen::width()), H = static_cast<float>(zen::Screen::height());
    float w = W * 0.92f, h = w * 9 / 16;
    // Too tall for the window, so the height decides instead: 1000x500 first gives 920x517.5, then
    // 460 high and about 818 wide.
    if (h > H * 0.92f) {
        h = H * 0.92f;
        w = h * 16 / 9;
    }
    return {(W - w) / 2, (H - h) / 2, w, h};
}

Rect AdScreen::closeRect() const {
    Rect p = pictureRect();
    // 12% of the picture's shorter side, but at least 44 points. The button sits a tenth of its
    // size in from the top right corner.
    float d = std::max(44 * points(), std::min(p.w, p.h) * 0.12f);
    return {p.x + p.w - d * 1.1f, p.y + d * 0.1f, d, d};
}

bool AdScreen::closeShown() const {
    // Always there: a grown-up can close any ad at once (a rewarded one then earns nothing).
    return active_ != nullptr;
}

bool AdScreen::closeButton(Vec2& centre) const {
    if (!closeShown()) return false;
    Rect r = closeRect();
    centre = {r.x + r.w / 2, static_cast<float>(zen::Screen::height()) - (r.y + r.h / 2)};
    return true;
}

// True means the press is used up here. The order is the rule: the link gate goes first, then the
// sheet, the full-screen ad and last the banners, so a lower layer gets nothing while a higher one
// is up.
bool AdScreen::press(zen::Input::PressPhase phase, Vec2 screen) {
    Vec2 at{screen.x, static_cast<float>(zen::Screen::height()) - screen.y};  // window pixels
    if (zen::Platform::linkGateAsking()) return false;                        // the gate's turn
    if (sheet_) {
        if (phase == zen::Input::PressPhase::Down) sheetPressed_ = true;
        // A release counts only after a press that began on the sheet's watch, so letting go of
        // the press that opened it answers nothing. The flag is cleared even when the release
        // misses both buttons.
        if (phase == zen::Input::PressPhase::Up && std::exchange(sheetPressed_, false)) {
            if (sheetButton(true).contains(at))
                answerSheet(true);
            else if (sheetButton(false).contains(at))
                answerSheet(false);
        }
        return true;
    }
    if (active_) {
        if (phase == zen::Input::PressPhase::Down) active_->pressed = true;
        if (phase == zen::Input::PressPhase::Up && active_->pressed) {
            active_->pressed = false;
            if (closeShown() && closeRect().contains(at)) {
                // Earned is set only by a countdown, so an ad without one reports false when
                // closed by hand and true when its time runs out.
                close(active_->earned);
            } else if (pictureRect().contains(at)) {
                // Copied first, because clicked() may take the ad down and active_ with it.
                std::string link = active_->ad.link;
                if (active_->ad.clicked) active_->ad.clicked();
                if (!link.empty()) zen::Platform::openURL(link);
            }
        }
        return true;
    }
    for (auto& w : banners_)
        if (auto b = w.lock(); b && b->visible && bannerRect(*b).contains(at)) {
            // Banners act on the release alone, but the other phases over them are used up too.
            if (phase == zen::Input::PressPhase::Up) {
                std::string link = b->link;
                if (b->clicked) b->clicked();
                if (!link.empty()) zen::Platform::openURL(link);
            }
            return true;
        }
    return false;
}

void AdScreen::close(bool completed) {
    if (!active_) return;
    // Moved out before active_ is cleared, so the callback outlives the ad and can show the next
    // one at once.
    auto done = std::move(active_->ad.closed);
    active_.reset();
    if (done) done(completed);
}

void AdScreen::afterUpdate(float) {
    // Banners are held weakly: once the owner lets go of its slot, the entry disappears here.
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [](auto& w) { return w.expired(); }),
                   banners_.end());
    if (active_) {
        double t = zen::Runtime::get().time - active_->shownAt;
        // The small tolerance absorbs rounding in the time difference. This check comes before the
        // closing one, so an ad whose countdown equals its length still earns its reward before it
        // closes.
        if (active_->ad.countdown > 0 && !active_->earned && t + 1e-9 >= active_->ad.countdown) {
            // Set before the callback, so the reward is reported once.
            active_->earned = true;
            if (active_->ad.earned) active_->ad.earned();
        }
        // Tested again because earned() may have dismissed the ad.
        if (active_ && t + 1e-9 >= active_->ad.seconds) close(true);
    }
    draw();
}

void AdScreen::draw() {
    if (zen::Platform::linkGateAsking()) return;
    zen::RenderSystem& rs = zen::RenderSystem::get();
    for (auto& w : banners_) {
        auto b = w.lock();
        if (!b || !b->visible) continue;
        Rect r = bannerRect(*b);
        // A dark strip one depth behind the picture, which is inset by 2 points and so gets a
        // border.
        rs.drawOverlay(r, zen::Color{0.29f, 0.23f, 0.32f, 1}, kBannerDepth + 1);
        float e = 2 * points();
        if (auto s = picture(b->picture))
            rs.drawOverlay({r.x + e, r.y + e, r.w - 2 * e, r.h - 2 * e}, s, zen::Color{1, 1, 1, 1},
                           kBannerDepth);
    }
    if (sheet_) {
        // The dimmer lies behind the sheet's picture, and the buttons in front of both.
        rs.drawOverlay(zen::Color{0.12f, 0.10f, 0.16f, 0.7f}, kFullScreenDepth + 4);
        if (auto s = picture(sheet_->picture))
            rs.drawOverlay(sheetRect(), s, zen::Color{1, 1, 1, 1}, kFullScreenDepth + 2);
        if (auto b = picture("pictures/menu/yes.svg"))
            rs.drawOverlay(sheetButton(true), b, zen::Color{1, 1, 1, 1}, kFullScreenDepth);
        if (auto c = picture("pictures/menu/no.svg"))
            rs.drawOverlay(sheetButton(false), c, zen::Color{1, 1, 1, 1}, kFullScreenDepth);
    }
    if (!active_) return;
    const FullScreenAd& ad = active_->ad;
    rs.drawOverlay(zen::Color{0.12f, 0.10f, 0.16f, 0.94f}, kFullScreenDepth + 4);
    Rect p = pictureRect();
    float e = 6 * points();
    rs.drawOverlay({p.x - e, p.y - e, p.w + 2 * e, p.h + 2 * e}, ad.frame, kFullScreenDepth + 3);
    if (auto s = picture(ad.picture)) rs.drawOverlay(p, s, zen::Color{1, 1, 1, 1}, kFullScreenDepth + 2);
    if (ad.countdown > 0) {
        // The time left as a bar that empties; a star once the reward is earned.
        double t = zen::Runtime::get().time - active_->shownAt;
        // Share of the countdown left: 2 s into 5 s gives 0.6. The clamp keeps the bar at zero
        // width once the time has passed.
        float left = static_cast<float>(std::clamp(1.0 - t / ad.countdown, 0.0, 1.0));
        Rect track{p.x + p.w * 0.2f, p.y + p.h * 0.9f, p.w * 0.6f, p.h * 0.05f};
        rs.drawOverlay(track, zen::Color{0.29f, 0.23f, 0.32f, 1}, kFullScreenDepth + 1);
        float m = track.h * 0.18f;
        rs.drawOverlay({track.x + m, track.y + m, (track.w - 2 * m) * left, track.h - 2 * m},
                       zen::Color{1.0f, 0.83f, 0.25f, 1}, kFullScreenDepth);
        if (active_->earned)
            if (auto star = picture("pictures/ads/reward_star.svg")) {
                // Over the house ad's play badge, which it covers.
                float d = p.h * 0.45f;
                rs.drawOverlay({p.x + (p.w - d) / 2, p.y + p.h * 0.367f - d / 2, d, d}, star,
                               zen::Color{1, 1, 1, 1}, kFullScreenDepth);
            }
    }
    if (closeShown())
        if (auto c = picture("pictures/ads/close.svg"))
            rs.drawOverlay(closeRect(), c, zen::Color{1, 1, 1, 1}, kFullScreenDepth);
}

}  // namespace sdkdesktop

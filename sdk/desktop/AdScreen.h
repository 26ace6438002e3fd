// What the desktop stand-ins put on screen: banners as picture strips at their positions and
// sizes, the big banner as a 300x250 panel, and at most one full-screen ad (a house ad picture
// of one of our own scenes with a round close button, always there; a rewarded one with a
// countdown bar and a star when the reward is earned, and closed earlier it earns nothing). A full-screen ad
// takes every press for itself; a banner takes the presses on it. Closed by its close button or after the
// simulation's set time. A tap on an ad's picture is its click-through: the advertiser's link goes to
// Platform::openURL, so the parental gate asks first; while the gate is up the full-screen ad
// steps aside (not drawn, no presses) and the gate gets the screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Runtime.h"
#include "sdk/primo/PrimoAds.h"

namespace sdkdesktop {

struct FullScreenAd {
    std::string picture;           // content path of the house ad
    zen::Color frame{1, 1, 1, 1};  // the border colour tells the networks apart
    double seconds = 5;            // closes itself after this long
    double countdown = 0;          // > 0: a rewarded ad, earned after this long
    // completed: shown to its end (or, rewarded, closed after the reward).
    std::function<void(bool completed)> closed;
    std::function<void()> earned;
    std::function<void()> clicked;
    std::string link;  // the advertiser's address a tap on the picture asks to open
};

// The store's purchase sheet: the product's picture (with its price) and two buttons.
struct PurchaseSheet {
    std::string picture;
    std::function<void(bool buy)> answered;  // once, when buy or cancel is pressed
};

struct BannerSlot {
    primo::AdSize size;
    primo::AdPosition position = primo::AdPosition::Bottom;
    std::string picture;
    bool visible = false;
    std::function<void()> clicked;
    std::string link;
};

class AdScreen final : public zen::System {
  public:
    static AdScreen& get();

    bool busy() const { return active_ != nullptr || sheet_ != nullptr; }
    // False when another full-screen ad is up.
    bool show(FullScreenAd ad);
    // Takes the ad down without reporting (its owner was destroyed).
    void dismiss();
    // Where the close button is, in screen pixels (origin bottom left), and whether it is shown.
    bool closeButton(zen::Vec2& centre) const;

    // The purchase sheet over everything; false when the screen is taken. answerSheet presses
    // one of its buttons; sheetButtons says where they are (screen pixels, origin bottom left).
    bool showSheet(PurchaseSheet sheet);
    void answerSheet(bool buy);
    bool sheetButtons(zen::Vec2& buy, zen::Vec2& cancel) const;

    void addBanner(const std::shared_ptr<BannerSlot>& b) { banners_.push_back(b); }
    // The banner's rectangle in window pixels (origin top left).
    static zen::Rect bannerRect(const BannerSlot& b);

    void afterUpdate(float dt) override;
    void reset() override;
    int order() const override { return 100; }

  private:
    struct Active {
        FullScreenAd ad;
        double shownAt = 0;
        bool earned = false;
        bool pressed = false;
    };
    bool press(zen::Input::PressPhase phase, zen::Vec2 screen);
    void close(bool completed);
    zen::Rect pictureRect() const;
    zen::Rect closeRect() const;
    bool closeShown() const;
    void draw();

    zen::Rect sheetRect() const;
    zen::Rect sheetButton(bool buy) const;
    std::unique_ptr<Active> active_;
    std::unique_ptr<PurchaseSheet> sheet_;
    bool sheetPressed_ = false;
    std::vector<std::weak_ptr<BannerSlot>> banners_;
};

}  // namespace sdkdesktop

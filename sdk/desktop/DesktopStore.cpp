// The app store on the desktop. It sells one product, "remove_ads", and shows its purchase sheet
// over the game (the product's picture with its price, a buy and a cancel button; AdScreen
// draws it). Buy answers as the simulation says ("store.purchase": purchased by default,
// "failure", "cancelled", "pending" then purchased after pendingSeconds, "never"); cancel
// cancels. With an answer set for the purchase in the simulation the buyer presses buy at once
// and the store answers after the answer's delay. The account, which restore reads, owns the
// simulation's "storeOwned" and what was bought in this run.
#include <algorithm>
#include <set>

#include "engine/core/EventLog.h"
#include "sdk/desktop/AdScreen.h"
#include "sdk/desktop/Desktop.h"
#include "sdk/desktop/Dispatcher.h"
#include "sdk/desktop/Simulation.h"
#include "sdk/store/Store.h"

namespace sdkdesktop {

namespace {

using nlohmann::json;

void record(const std::string& what, json data = json::object()) {
    zen::EventLog::record("store." + what, std::move(data));
}

const std::vector<store::Product>& catalogue() {
    static const std::vector<store::Product> c = {{"remove_ads", "2.99 EUR"}};
    return c;
}

struct State {
    std::set<std::string> bought;  // in this run
    bool purchasing = false;       // one purchase at a time, as stores allow
};

State& state() {
    static State s;
    return s;
}

void report(const store::PurchaseUpdated& updated, const store::Purchase& p) {
    json e = {{"product", p.productId}, {"state", store::name(p.state)}};
    if (!p.error.empty()) e["error"] = p.error;
    record("purchaseUpdated", e);
    if (p.state != store::PurchaseState::Pending) state().purchasing = false;
    if (p.state == store::PurchaseState::Purchased) state().bought.insert(p.productId);
    if (updated) updated(p);
}

// The buyer pressed buy: the store's answer, after the simulation's delay.
void answerBuy(const std::string& product, const store::PurchaseUpdated& updated, const Answer& a) {
    using store::PurchaseState;
    if (a.outcome == Outcome::Never) return;  // the store never answers; the purchase stays open
    Dispatcher::get().after(a.delay, [product, updated, a] {
        switch (a.outcome) {
            case Outcome::Failure:
                report(updated, {product, PurchaseState::Failed, a.error});
                break;
            case Outcome::Cancelled:
                report(updated, {product, PurchaseState::Cancelled, ""});
                break;
            case Outcome::Pending:
                report(updated, {product, PurchaseState::Pending, ""});
                Dispatcher::get().after(Simulation::get().pendingSeconds, [product, updated] {
                    report(updated, {product, PurchaseState::Purchased, ""});
                });
                break;
            default:
                report(updated, {product, PurchaseState::Purchased, ""});
        }
    });
}

class DesktopStore final : public store::Store {
  public:
    void queryProducts(const std::vector<std::string>& ids, store::ProductsDone done) override {
        record("products", {{"ids", ids}});
        Answer a = Simulation::get().answer("store.products");
        if (a.outcome == Outcome::Never) return;
        Dispatcher::get().after(a.delay, [ids, done, a] {
            if (a.outcome == Outcome::Failure) {
                if (done) done({}, a.error);
                return;
            }
            std::vector<store::Product> out;
            for (const auto& p : catalogue())
                if (std::find(ids.begin(), ids.end(), p.id) != ids.end()) out.push_back(p);
            if (done) done(out, std::nullopt);
        });
    }

    void purchase(const std::string& productId, store::PurchaseUpdated updated) override {
        record("purchase", {{"product", productId}});
        auto known = std::find_if(catalogue().begin(), catalogue().end(),
                                  [&](const store::Product& p) { return p.id == productId; });
        std::string refused = known == catalogue().end() ? "no such product"
                              : state().purchasing       ? "another purchase is open"
                              : AdScreen::get().busy()   ? "the screen is taken"
                                                         : "";
        if (!refused.empty()) {
            Dispatcher::get().after(0, [productId, updated, refused] {
                report(updated, {productId, store::PurchaseState::Failed, refused});
            });
            return;
        }
        state().purchasing = true;
        PurchaseSheet sheet;
        sheet.picture = "pictures/menu/store_" + productId + ".svg";
        sheet.answered = [productId, updated](bool buy) {
            record("sheet.closed", {{"product", productId}, {"buy", buy}});
            if (buy)
                answerBuy(productId, updated, Simulation::get().answer("store.purchase", productId));
            else
                Dispatcher::get().after(0, [productId, updated] {
                    report(updated, {productId, store::PurchaseState::Cancelled, ""});
                });
        };
        AdScreen::get().showSheet(std::move(sheet));
        json shown = {{"product", productId}};
        zen::Vec2 buy, cancel;
        if (AdScreen::get().sheetButtons(buy, cancel)) {
            shown["buy"] = json::array({buy.x, buy.y});
            shown["cancel"] = json::array({cancel.x, cancel.y});
        }
        record("sheet", shown);
        // A simulated answer: the buyer presses buy at once.
        if (Simulation::get().names("store.purchase", productId)) AdScreen::get().answerSheet(true);
    }

    void restore(store::RestoreDone done) override {
        record("restore");
        Answer a = Simulation::get().answer("store.restore");
        if (a.outcome == Outcome::Never) return;
        Dispatcher::get().after(a.delay, [done, a] {
            if (a.outcome == Outcome::Failure) {
                record("restored", {{"error", a.error}});
                if (done) done({}, a.error);
                return;
            }
            std::set<std::string> owned = state().bought;
            for (const auto& p : Simulation::get().storeOwned) owned.insert(p);
            std::vector<std::string> out(owned.begin(), owned.end());
            record("restored", {{"owned", out}});
            if (done) done(out, std::nullopt);
        });
    }
};

}  // namespace

void resetStore() {
    state() = State{};
}

void installStore() {
    store::setAppStore(std::make_unique<DesktopStore>());
}

}  // namespace sdkdesktop

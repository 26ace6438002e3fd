/*
 * Holds the installed store in a slot and names purchase states. Unlike a service that answers
 * later, the fallback calls back before the method returns, so a caller must have its own state
 * ready before it asks.
 */
#include "sdk/store/Store.h"

#include "sdk/common/ServiceSlot.h"

namespace store {

namespace {

constexpr const char* kNoStore = "no app store on this device";

// No store installed: nothing is sold and nothing is owned.
class NoStore final : public Store {
  public:
    // Calling an empty std::function throws, hence the test before each callback.
    void queryProducts(const std::vector<std::string>&, ProductsDone done) override {
        if (done) done({}, kNoStore);
    }
    void purchase(const std::string& productId, PurchaseUpdated updated) override {
        // Failed is a final state, so this single report ends the purchase.
        if (updated) updated(Purchase{productId, PurchaseState::Failed, kNoStore});
    }
    void restore(RestoreDone done) override {
        if (done) done({}, kNoStore);
    }
};

using Slot = sdk::ServiceSlot<Store, NoStore>;

}  // namespace

Store& appStore() {
    return Slot::get();
}

void setAppStore(std::unique_ptr<Store> implementation) {
    Slot::install(std::move(implementation));
}

const char* name(PurchaseState s) {
    switch (s) {
        case PurchaseState::Pending:
            return "pending";
        case PurchaseState::Purchased:
            return "purchased";
        case PurchaseState::Cancelled:
            return "cancelled";
        case PurchaseState::Failed:
            return "failed";
    }
    return "failed";
}

}  // namespace store

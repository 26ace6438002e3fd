// The app store ("store"): the products the game sells, purchases and restoring what the
// player's account already owns. Game code includes only this header; the app installs an
// implementation at start (sdk/desktop/ on the desktop). Until one is installed there is no
// store: products come back empty and every purchase and restore fails at once.
//
// Every answer arrives on the main thread. A purchase reports its state as it changes: Pending
// (the payment waits, for instance for a grown-up's approval) and later Purchased, Cancelled or
// Failed; Purchased, Cancelled and Failed are final.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace store {

struct Product {
    std::string id;
    std::string price;  // as the store shows it to the buyer ("2.99 EUR")
};

enum class PurchaseState { Pending, Purchased, Cancelled, Failed };
const char* name(PurchaseState s);

struct Purchase {
    std::string productId;
    PurchaseState state = PurchaseState::Failed;
    std::string error;  // why it failed
};

using ProductsDone = std::function<void(std::vector<Product> products, std::optional<std::string> error)>;
using PurchaseUpdated = std::function<void(const Purchase& purchase)>;
using RestoreDone = std::function<void(std::vector<std::string> owned, std::optional<std::string> error)>;

class Store {
  public:
    virtual ~Store() = default;
    virtual void queryProducts(const std::vector<std::string>& ids, ProductsDone done) = 0;
    // Shows the store's own purchase sheet; `updated` hears every change of state.
    virtual void purchase(const std::string& productId, PurchaseUpdated updated) = 0;
    // The products the account owns (bought on this install or another).
    virtual void restore(RestoreDone done) = 0;
};

Store& appStore();
void setAppStore(std::unique_ptr<Store> implementation);  // null: back to no store

}  // namespace store

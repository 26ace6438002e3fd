// Where an SDK's interface finds its implementation (Service Locator with a null service): the
// one the app installs, or until then a stand-in that answers as a device without the SDK would.
// Each SDK header declares its own accessor and installer and defines them over one slot:
//
//   namespace { class NoNetwork final : public Network { ... }; }
//   using Slot = sdk::ServiceSlot<Network, NoNetwork>;
//   Network& network() { return Slot::get(); }
//   void setNetwork(std::unique_ptr<Network> n) { Slot::install(std::move(n)); }
#pragma once
#include <memory>

namespace sdk {

template <class Interface, class StandIn>
class ServiceSlot {
  public:
    ServiceSlot() = delete;

    static Interface& get() {
        static StandIn standIn;
        return installed() ? *installed() : static_cast<Interface&>(standIn);
    }

    // Null goes back to the stand-in.
    static void install(std::unique_ptr<Interface> implementation) {
        installed() = std::move(implementation);
    }

  private:
    static std::unique_ptr<Interface>& installed() {
        static std::unique_ptr<Interface> slot;
        return slot;
    }
};

}  // namespace sdk

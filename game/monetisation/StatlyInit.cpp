#include "game/monetisation/StatlyInit.h"

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/FieldCodecs.h"

ZEN_DEFINE_CLASS(StatlyInit) {}

void StatlyInit::start() {
    // A game for children sends no advertising identifier, from the first event on.
    statly::analytics().setAdvertisingIdCollection(false);
    zen::Ref<StatlyInit> self(this);
    statly::analytics().checkAndFixDependencies([self](statly::DependencyStatus status) {
        // On the SDK's worker thread: touch nothing here, not even the handle's target.
        zen::MainThread::post([self, status] { dependenciesChecked(self, status); });
    });
}

// A scene left before the answer came still gets collection switched on; only the handle
// has nowhere to go.
void StatlyInit::dependenciesChecked(const zen::Ref<StatlyInit>& self, statly::DependencyStatus status) {
    if (status == statly::DependencyStatus::Available) {
        if (StatlyInit* s = self.get()) s->app = statly::analytics().defaultApp();
        statly::analytics().setCollectionEnabled(true);
    } else {
        zen::Log::error(std::string("Could not resolve all Statly dependencies: ") + statly::name(status));
    }
}

// Prepares the analytics SDK when its scene starts: checks its dependencies and, when all are
// there, keeps the SDK's application handle and switches data collection on. The check answers
// on a worker thread; its result is handed to the main thread before anything else happens.
#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "sdk/statly/Statly.h"

class StatlyInit : public zen::Behaviour {
    ZEN_COMPONENT(StatlyInit, zen::Behaviour)
  public:
    std::shared_ptr<statly::App> app;  // empty until the SDK reports that it is ready

    void start() override;

  private:
    static void dependenciesChecked(const zen::Ref<StatlyInit>& self, statly::DependencyStatus status);
};

// The reset registry: class-level state (static events, flags, published instances) registers
// how to clear itself; the runtime's reset (between runs and between tests) runs every entry,
// in registration order.
//
//   ZEN_ON_RESET(ItemMover_statics) { ItemMover::selectedItem = nullptr; }
#pragma once
#include <functional>

namespace zen {

void onReset(std::function<void()> fn);
// Runs every registered reset (Runtime::reset calls this after its systems have reset).
void runResets();

}  // namespace zen

// A plain object (not a component), one per run, reached as `T::Instance()`: made with T's
// defaults on first use and deleted by the runtime's reset, so every run starts from the
// defaults; `T::instance` is null until then. Put it first in the class:
//   class GameManager {
//       ZEN_RUN_INSTANCE(GameManager)
//     public: ...
#define ZEN_RUN_INSTANCE(T)                \
  public:                                  \
    static inline T* instance = nullptr;   \
    static T& Instance() {                 \
        if (!instance) instance = new T(); \
        return *instance;                  \
    }                                      \
                                           \
  private:                                 \
    static void zenDeleteInstance() {      \
        delete instance;                   \
        instance = nullptr;                \
    }                                      \
    static inline const bool zenInstanceReset_ = (::zen::onReset(&T::zenDeleteInstance), true);

// Registers a reset of class-level state at static initialisation.
#define ZEN_ON_RESET(id)                                                         \
    static void zenReset_##id();                                                 \
    static const bool zenResetReg_##id = (::zen::onReset(&zenReset_##id), true); \
    static void zenReset_##id()

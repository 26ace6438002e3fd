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

// Registers a reset of class-level state at static initialisation.
#define ZEN_ON_RESET(id)                                                         \
    static void zenReset_##id();                                                 \
    static const bool zenResetReg_##id = (::zen::onReset(&zenReset_##id), true); \
    static void zenReset_##id()

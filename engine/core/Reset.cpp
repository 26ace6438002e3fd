#include "engine/core/Reset.h"

#include <vector>

namespace zen {

namespace {
// A function-local static: registrations run during static initialisation, in any order.
std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> h;
    return h;
}
}  // namespace

void onReset(std::function<void()> fn) {
    hooks().push_back(std::move(fn));
}

void runResets() {
    for (size_t i = 0; i < hooks().size(); ++i) hooks()[i]();
}

}  // namespace zen

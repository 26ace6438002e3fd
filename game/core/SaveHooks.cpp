/*
 * Keeps one sorted list of hooks per function-pointer type and runs it front to back. The
 * templates are keyed on that type, so BeforeSave and AfterRestore share the code but not the
 * list. Since join inserts in place, running and naming need no sort.
 */
#include "game/core/SaveHooks.h"

#include <algorithm>

namespace {
template <class Fn>
struct Hook {
    int order;
    std::string name;
    Fn run;
};

// Function-local: files join during static initialisation, in no order the language fixes.
template <class Fn>
std::vector<Hook<Fn>>& hooks() {
    static std::vector<Hook<Fn>> list;
    return list;
}

template <class Fn>
bool join(int order, std::string name, Fn fn) {
    auto& list = hooks<Fn>();
    // Finds the first hook with a greater order, so equals keep their joining order: with 100 and
    // 200 listed, another 100 goes between them.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Hook<Fn>& h) { return o < h.order; });
    list.insert(at, Hook<Fn>{order, std::move(name), fn});
    return true;
}

template <class Fn>
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& h : hooks<Fn>()) out.push_back(h.name);
    return out;
}
}  // namespace

bool SaveHooks::joinBeforeSave(int order, std::string name, BeforeSave hook) {
    return join(order, std::move(name), hook);
}

bool SaveHooks::joinAfterRestore(int order, std::string name, AfterRestore hook) {
    return join(order, std::move(name), hook);
}

void SaveHooks::runBeforeSave() {
    // A hook must not join another of its kind from here, as the insertion could invalidate this
    // loop's iterators.
    for (const auto& h : hooks<BeforeSave>()) h.run();
}

void SaveHooks::runAfterRestore(const std::vector<zen::Ref<PlacingObjectData>>& refreshAreas) {
    for (const auto& h : hooks<AfterRestore>()) h.run(refreshAreas);
}

std::vector<std::string> SaveHooks::beforeSaveNames() {
    return names<BeforeSave>();
}

std::vector<std::string> SaveHooks::afterRestoreNames() {
    return names<AfterRestore>();
}

/*
 * Gives each Object a registry slot on construction and hands it back on destruction, so the
 * registry grows only with the peak number of live objects while generations keep reused slots
 * apart.
 */
#include "engine/scene/Object.h"

namespace zen {

namespace {
std::vector<uint32_t>& freeSlots() {
    static std::vector<uint32_t> f;
    return f;
}
size_t& live() {
    static size_t n = 0;
    return n;
}
}  // namespace

Object::Object() {
    auto& r = registry();
    auto& f = freeSlots();
    if (!f.empty()) {
        slot_ = f.back();
        f.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(r.size());
        r.push_back({});
    }
    r[slot_].obj = this;
    // A reused slot keeps its raised generation: freed at 0, it comes back as 1.
    gen_ = r[slot_].gen;
    ++live();
}

Object::~Object() {
    auto& r = registry();
    r[slot_].obj = nullptr;
    ++r[slot_].gen;  // every Ref to this object now reads as empty
    freeSlots().push_back(slot_);
    --live();
}

size_t Object::liveCount() {
    return live();
}

}  // namespace zen

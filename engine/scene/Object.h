// Every scene object and component is an Object with a slot in one registry (index plus
// generation, as Box2D ids). A Ref<T> names an object by slot and generation, so a reference to
// a destroyed object reads as empty instead of dangling.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace zen {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return gen_; }

    // Registry lookup: the live object in `slot` if its generation matches, else null.
    static Object* lookup(uint32_t slot, uint32_t gen) {
        auto& r = registry();
        if (slot == 0 || slot >= r.size()) return nullptr;
        const Entry& e = r[slot];
        return e.gen == gen ? e.obj : nullptr;
    }
    static size_t liveCount();

  private:
    struct Entry {
        Object* obj = nullptr;
        uint32_t gen = 0;
    };
    // Inline: every Ref dereference looks its object up here.
    static std::vector<Entry>& registry() {
        static std::vector<Entry> r(1);  // slot 0 means "none"
        return r;
    }
    uint32_t slot_ = 0, gen_ = 0;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            slot_ = p->slot();
            gen_ = p->generation();
        }
    }
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return static_cast<T*>(Object::lookup(slot_, gen_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }
    bool operator==(const T* p) const { return get() == p; }
    // True when it once named an object (used to tell "never set" from "destroyed").
    bool wasSet() const { return slot_ != 0; }

    template <class U>
    U* as() const {
        return dynamic_cast<U*>(get());
    }

  private:
    uint32_t slot_ = 0, gen_ = 0;
};

}  // namespace zen

// Observer: a list of listeners called in subscription order. Removal is by identity (owner plus
// method), raising iterates a snapshot so a listener may subscribe or unsubscribe during a raise,
// and add/remove swap the list with a compare-and-swap loop so no subscription is ever lost.
#pragma once
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace zen {

template <class... Args>
class Event {
  public:
    using Fn = std::function<void(Args...)>;

    struct Key {
        const void* owner = nullptr;
        unsigned char method[16] = {};
        bool operator==(const Key& o) const {
            return owner == o.owner && std::memcmp(method, o.method, sizeof method) == 0;
        }
    };

    Event() : list_(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Subscribes obj->method; the same pair is its identity for remove().
    template <class T>
    void add(T* obj, void (T::*method)(Args...)) {
        add(keyOf(obj, method), [obj, method](Args... a) { (obj->*method)(a...); });
    }
    template <class T>
    void remove(T* obj, void (T::*method)(Args...)) {
        remove(keyOf(obj, method));
    }
    // Free-form listener with an explicit identity.
    void add(const Key& key, Fn fn);
    void remove(const Key& key);
    void raise(Args... args) const {
        std::shared_ptr<const List> snapshot = std::atomic_load(&list_);
        for (const auto& l : *snapshot) l.fn(args...);
    }
    bool empty() const { return std::atomic_load(&list_)->empty(); }
    size_t size() const { return std::atomic_load(&list_)->size(); }
    void clear() { std::atomic_store(&list_, std::make_shared<const List>()); }

    template <class T>
    static Key keyOf(T* obj, void (T::*method)(Args...)) {
        Key k;
        k.owner = obj;
        static_assert(sizeof(method) <= sizeof(k.method));
        std::memcpy(k.method, &method, sizeof(method));
        return k;
    }

  private:
    struct Entry {
        Key key;
        Fn fn;
    };
    using List = std::vector<Entry>;

    template <class F>
    void swapList(F&& change) {
        std::shared_ptr<const List> cur = std::atomic_load(&list_);
        for (;;) {
            auto next = std::make_shared<List>(*cur);
            change(*next);
            std::shared_ptr<const List> n = std::move(next);
            if (std::atomic_compare_exchange_weak(&list_, &cur, n)) return;
        }
    }

    // Read and swapped only through the atomic shared_ptr functions (std::atomic<shared_ptr>
    // is missing from libc++).
    std::shared_ptr<const List> list_;
};

template <class... Args>
void Event<Args...>::add(const Key& key, Fn fn) {
    swapList([&](List& l) { l.push_back({key, fn}); });
}

template <class... Args>
void Event<Args...>::remove(const Key& key) {
    swapList([&](List& l) {
        // Like delegates: removes the last matching subscription.
        for (size_t i = l.size(); i-- > 0;)
            if (l[i].key == key) {
                l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    });
}

// The plain event most behaviours subscribe to is compiled once (Event.cpp).
extern template class Event<>;

}  // namespace zen

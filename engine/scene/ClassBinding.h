// The binding side of reflection: ClassBuilder (what ZEN_DEFINE_CLASS's body calls: b.field,
// b.state, b.method, b.require, b.single) and the registration of a class at static
// initialisation. Only the .cpp that binds a class needs it (through engine/scene/FieldCodecs.h),
// so the JSON library stays out of the headers behaviours include.
//
//   // Widget.cpp
//   ZEN_DEFINE_CLASS(Widget) {
//       b.field("speed", &Widget::speed);
//       b.method("Spin", &Widget::Spin);
//   }
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/scene/Reflection.h"

namespace zen {

// Fills in the ClassInfo of T from inside bindClass(). Each call returns the builder, so calls can
// be chained. The stored lambdas capture only member pointers and not the builder, which is a
// local that is gone once binding ends.
template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& c) : ci_(c) {}

    // The member must be declared in T itself: a pointer to a base class member has the base's
    // type and does not match F T::*. Base fields are therefore bound by the base's own
    // bindClass().
    template <class F>
    ClassBuilder& field(const char* name, F T::*member) {
        return add(name, member, true);
    }
    // Run-time state shown in dumps; scene files may not set it.
    template <class F>
    ClassBuilder& state(const char* name, F T::*member) {
        return add(name, member, false);
    }
    // The handler ignores its JSON argument and always reports true. Like the other handlers, it
    // casts Component to T without a run-time check, so it may be called only on an object that
    // really is a T.
    ClassBuilder& method(const char* name, void (T::*m)()) {
        ci_.methods.push_back({name, MethodInfo::Arg::None, [m](Component& c, const json&) {
                                   (static_cast<T&>(c).*m)();
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(int)) {
        ci_.methods.push_back({name, MethodInfo::Arg::Int, [m](Component& c, const json& a) {
                                   // Returning false means the argument did not fit and the method
                                   // was not called: 3 is accepted, 3.0 and "3" are not.
                                   if (!a.is_number_integer()) return false;
                                   (static_cast<T&>(c).*m)(a.get<int>());
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(float)) {
        ci_.methods.push_back({name, MethodInfo::Arg::Float, [m](Component& c, const json& a) {
                                   // Integers pass too, so a JSON 3 arrives as 3.0f.
                                   if (!a.is_number()) return false;
                                   (static_cast<T&>(c).*m)(a.get<float>());
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(bool)) {
        ci_.methods.push_back({name, MethodInfo::Arg::Bool, [m](Component& c, const json& a) {
                                   // Only true and false are accepted; 0 and 1 are numbers in JSON
                                   // and are refused.
                                   if (!a.is_boolean()) return false;
                                   (static_cast<T&>(c).*m)(a.get<bool>());
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(std::string)) {
        ci_.methods.push_back({name, MethodInfo::Arg::String, [m](Component& c, const json& a) {
                                   // No conversion from other types takes place: "5" is accepted,
                                   // the number 5 is refused.
                                   if (!a.is_string()) return false;
                                   (static_cast<T&>(c).*m)(a.get<std::string>());
                                   return true;
                               }});
        return *this;
    }
    // The string passed is a temporary that lives until the call returns, so the bound method must
    // copy it if it needs the text later.
    ClassBuilder& method(const char* name, void (T::*m)(const std::string&)) {
        ci_.methods.push_back({name, MethodInfo::Arg::String, [m](Component& c, const json& a) {
                                   if (!a.is_string()) return false;
                                   (static_cast<T&>(c).*m)(a.get<std::string>());
                                   return true;
                               }});
        return *this;
    }
    // Adding this class to an object also adds `className` (if the object lacks one).
    ClassBuilder& require(const char* className) {
        // Records the name only, so the required class need not be registered yet when this one is
        // bound.
        ci_.required.push_back(className);
        return *this;
    }
    ClassBuilder& single() {
        ci_.disallowMultiple = true;
        return *this;
    }

  private:
    // Shared by field() and state(), which differ only in the sceneData flag. FieldCodec<F> is
    // chosen from the member's type at compile time, so a type without a usable codec fails to
    // build instead of failing when a scene is read.
    template <class F>
    ClassBuilder& add(const char* name, F T::*member, bool sceneData) {
        using C = FieldCodec<F>;
        FieldInfo f;
        f.name = name;
        f.type = C::type();
        f.sceneData = sceneData;
        // The member pointer is captured by value, so one FieldInfo serves every instance of T;
        // the object comes in with each call.
        f.read = [member](Component& c, const json& j, FieldReader& r) {
            return C::read(j, static_cast<T&>(c).*member, r);
        };
        f.write = [member](const Component& c, FieldWriter& w) {
            return C::write(static_cast<const T&>(c).*member, w);
        };
        // Both objects must be of type T, since each side is cast without a check.
        f.copy = [member](const Component& from, Component& to, FieldRemap& m) {
            C::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, m);
        };
        ci_.fields.push_back(std::move(f));
        return *this;
    }
    ClassInfo& ci_;
};

// Creates the class record with its name and ancestry but without fields, and does not yet add it
// to the registry. The base must already be declared, because its chain is copied here.
template <class T>
ClassInfo& declareClass(const char* name, const ClassInfo* base) {
    auto* ci = new ClassInfo();  // lives for the process, like the class itself
    ci->name = name;
    ci->base = base;
    if (base) ci->chain = base->chain;
    // The chain runs from the root to the class itself: for Component, Renderer, SpriteRenderer
    // the last has depth 2, and chain[depth] is the class's own record.
    ci->chain.push_back(ci);
    ci->depth = ci->chain.size() - 1;
    // An abstract class such as Renderer gets no create function here; the compile-time test is
    // needed because new T() would not compile for it.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        ci->create = []() -> Component* { return new T(); };
    }
    return *ci;
}

// Binds first and registers second, so a class enters the registry with its fields and methods
// already filled in.
template <class T>
void bindDeclaredClass(ClassInfo& ci) {
    ClassBuilder<T> b(ci);
    T::bindClass(b);
    ClassInfo::add(&ci);
}

// Declares and binds in a single step, so unlike ZEN_DEFINE_CLASS it suits only a class whose
// binding does not ask for its own staticClass(): that would re-enter a static still being
// initialised.
template <class T>
ClassInfo& defineClass(const char* name, const ClassInfo* base) {
    ClassInfo& ci = declareClass<T>(name, base);
    bindDeclaredClass<T>(ci);
    return ci;
}

// A static object of this type makes its constructor run during static initialisation, which
// registers T even if no other code mentions it. Since staticClass() calls the base's
// staticClass() first, the order in which source files are initialised does not matter.
template <class T>
struct ClassRegistrar {
    ClassRegistrar() { (void)T::staticClass(); }
};

}  // namespace zen

// The class is named before its fields are bound, so a field referring to its own class
// (Ref<T> in T) can ask for the name while binding.
#define ZEN_DEFINE_CLASS(T)                                                              \
    const ::zen::ClassInfo& T::staticClass() {                                           \
        static ::zen::ClassInfo& ci = ::zen::declareClass<T>(#T, &Super::staticClass()); \
        static bool bound = false;                                                       \
        if (!bound) {                                                                    \
            bound = true;                                                                \
            ::zen::bindDeclaredClass<T>(ci);                                             \
        }                                                                                \
        return ci;                                                                       \
    }                                                                                    \
    static ::zen::ClassRegistrar<T> zenRegistrar_##T;                                    \
    void T::bindClass([[maybe_unused]] ::zen::ClassBuilder<T>& b)

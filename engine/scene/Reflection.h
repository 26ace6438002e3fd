// Adding a behaviour, the checklist:
//   1. One class per file pair, game/<subsystem>/Name.h + Name.cpp (a new folder needs no build
//      edit: every .cpp under game/ and sdk/ is linked, whole, into every program).
//   2. In the class: ZEN_COMPONENT(Name, zen::Behaviour); ZEN_INSTANCE(Name) if one of its kind
//      publishes `Name::instance`, the newest one (ZEN_FIRST_INSTANCE: the first one, a later copy
//      destroys itself) (engine/scene/Component.h).
//   3. In the .cpp: #include "engine/scene/FieldCodecs.h" and ZEN_DEFINE_CLASS(Name) { ... } with
//      every scene-data field (b.field), run-time state worth dumping (b.state) and every
//      operation scene data calls (b.method), under the names scene files use.
//   4. Enum fields: ZEN_ENUM_NAMES right after the enum, in its header (engine/core/EnumNames.h).
//   5. Class-level state (static events, flags): clear it in ZEN_ON_RESET (engine/core/Reset.h).
//   6. One test (tests/<folder>/): a small scene built in code or a fixture file, run through
//      Runtime::step, checking what the behaviour does.
//
// Reflection, declared once per class: the scene-data fields by name and the operations that
// scene data binds (button clicks, animation events, calls scheduled by name). The scene loader,
// the checker, the automation dump, template copies and the save tool all read these.
//
//   // Widget.h
//   class Widget : public zen::Behaviour {
//       ZEN_COMPONENT(Widget, zen::Behaviour)
//   public:
//       float speed = 1;
//       void Spin();
//   };
//   // Widget.cpp
//   ZEN_DEFINE_CLASS(Widget) {
//       b.field("speed", &Widget::speed);
//       b.method("Spin", &Widget::Spin);
//   }
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zen {

using json = nlohmann::json;
class Component;
class GameObject;
class Object;
struct Asset;

// Reading scene data into fields.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual void error(const std::string& message) = 0;
    // Looks `path` up once every object of the file exists. `set` returns false when the object
    // lacks what the field needs (the reader reports it); it gets null for a missing object.
    virtual void resolve(const std::string& path, std::function<bool(GameObject*)> set,
                         const std::string& wanted) = 0;
    // An asset defined inside the file being read ("#Name", e.g. an in-scene template).
    virtual std::shared_ptr<const Asset> inFileAsset(const std::string& name, std::string& error) {
        error = "this file defines no assets of its own";
        return nullptr;
    }
};

// Writing fields out (dump): references become object paths.
class FieldWriter {
  public:
    virtual ~FieldWriter() = default;
    virtual std::string pathOf(const GameObject* object) = 0;
};

// Copying fields into a template copy: references inside the copied tree map to the copies.
class FieldRemap {
  public:
    virtual ~FieldRemap() = default;
    virtual Object* map(Object* original) = 0;
};

template <class T, class Enable = void>
struct FieldCodec;  // specialisations in engine/scene/FieldCodecs.h

struct FieldInfo {
    std::string name;
    std::string type;
    bool sceneData = true;  // false: run-time state, dumped but not read from scene files
    std::function<bool(Component&, const json&, FieldReader&)> read;
    std::function<json(const Component&, FieldWriter&)> write;
    std::function<void(const Component&, Component&, FieldRemap&)> copy;
};

struct MethodInfo {
    enum class Arg { None, Int, Float, String, Bool };
    std::string name;
    Arg arg = Arg::None;
    // Converts `arg` (null for none) and calls; false when the argument does not fit.
    std::function<bool(Component&, const json& arg)> call;
};

class ClassInfo {
  public:
    std::string name;
    const ClassInfo* base = nullptr;
    std::function<Component*()> create;  // null for abstract classes
    std::vector<FieldInfo> fields;       // this class's own, in declaration order
    std::vector<MethodInfo> methods;
    std::vector<std::string> required;  // classes added with this one (on the same object)
    bool disallowMultiple = false;

    // Constant time: `chain` lists this class's ancestors from the root down, itself last.
    bool isA(const ClassInfo& other) const {
        return other.depth < chain.size() && chain[other.depth] == &other;
    }
    std::vector<const ClassInfo*> chain;
    size_t depth = 0;
    const FieldInfo* findField(const std::string& n) const;
    const MethodInfo* findMethod(const std::string& n) const;
    // Base class fields first, then this class's.
    void forEachField(const std::function<void(const FieldInfo&)>& fn) const;

    static const ClassInfo* find(const std::string& name);
    static std::vector<const ClassInfo*> all();
    static void add(ClassInfo* info);
};

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& c) : ci_(c) {}

    template <class F>
    ClassBuilder& field(const char* name, F T::*member) {
        return add(name, member, true);
    }
    // Run-time state shown in dumps; scene files may not set it.
    template <class F>
    ClassBuilder& state(const char* name, F T::*member) {
        return add(name, member, false);
    }
    ClassBuilder& method(const char* name, void (T::*m)()) {
        ci_.methods.push_back({name, MethodInfo::Arg::None, [m](Component& c, const json&) {
                                   (static_cast<T&>(c).*m)();
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(int)) {
        ci_.methods.push_back({name, MethodInfo::Arg::Int, [m](Component& c, const json& a) {
                                   if (!a.is_number_integer()) return false;
                                   (static_cast<T&>(c).*m)(a.get<int>());
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(float)) {
        ci_.methods.push_back({name, MethodInfo::Arg::Float, [m](Component& c, const json& a) {
                                   if (!a.is_number()) return false;
                                   (static_cast<T&>(c).*m)(a.get<float>());
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(bool)) {
        ci_.methods.push_back({name, MethodInfo::Arg::Bool, [m](Component& c, const json& a) {
                                   if (!a.is_boolean()) return false;
                                   (static_cast<T&>(c).*m)(a.get<bool>());
                                   return true;
                               }});
        return *this;
    }
    ClassBuilder& method(const char* name, void (T::*m)(std::string)) {
        ci_.methods.push_back({name, MethodInfo::Arg::String, [m](Component& c, const json& a) {
                                   if (!a.is_string()) return false;
                                   (static_cast<T&>(c).*m)(a.get<std::string>());
                                   return true;
                               }});
        return *this;
    }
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
        ci_.required.push_back(className);
        return *this;
    }
    ClassBuilder& single() {
        ci_.disallowMultiple = true;
        return *this;
    }

  private:
    template <class F>
    ClassBuilder& add(const char* name, F T::*member, bool sceneData) {
        using C = FieldCodec<F>;
        FieldInfo f;
        f.name = name;
        f.type = C::type();
        f.sceneData = sceneData;
        f.read = [member](Component& c, const json& j, FieldReader& r) {
            return C::read(j, static_cast<T&>(c).*member, r);
        };
        f.write = [member](const Component& c, FieldWriter& w) {
            return C::write(static_cast<const T&>(c).*member, w);
        };
        f.copy = [member](const Component& from, Component& to, FieldRemap& m) {
            C::copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, m);
        };
        ci_.fields.push_back(std::move(f));
        return *this;
    }
    ClassInfo& ci_;
};

template <class T>
ClassInfo& declareClass(const char* name, const ClassInfo* base) {
    auto* ci = new ClassInfo();  // lives for the process, like the class itself
    ci->name = name;
    ci->base = base;
    if (base) ci->chain = base->chain;
    ci->chain.push_back(ci);
    ci->depth = ci->chain.size() - 1;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        ci->create = []() -> Component* { return new T(); };
    }
    return *ci;
}

template <class T>
void bindDeclaredClass(ClassInfo& ci) {
    ClassBuilder<T> b(ci);
    T::bindClass(b);
    ClassInfo::add(&ci);
}

template <class T>
ClassInfo& defineClass(const char* name, const ClassInfo* base) {
    ClassInfo& ci = declareClass<T>(name, base);
    bindDeclaredClass<T>(ci);
    return ci;
}

template <class T>
struct ClassRegistrar {
    ClassRegistrar() { (void)T::staticClass(); }
};

}  // namespace zen

#define ZEN_COMPONENT(T, Base)                           \
  public:                                                \
    using Super = Base;                                  \
    static const ::zen::ClassInfo& staticClass();        \
    const ::zen::ClassInfo& classInfo() const override { \
        return staticClass();                            \
    }                                                    \
    static void bindClass(::zen::ClassBuilder<T>& b);    \
                                                         \
  private:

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

// Reflection, declared once per class: the scene-data fields by name and the operations that
// scene data binds (button clicks, animation events, calls scheduled by name). The scene loader,
// the checker, the automation dump, template copies and the save tool all read these.
//
// This header is what every behaviour's header compiles (through Component.h), so it names the
// JSON type without defining it; the binding side (ClassBuilder, ZEN_DEFINE_CLASS) is in
// engine/scene/ClassBinding.h, included by engine/scene/FieldCodecs.h in the .cpp that binds a
// class. Adding a behaviour: the checklist in engine/README.md.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
class ClassBuilder;  // engine/scene/ClassBinding.h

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

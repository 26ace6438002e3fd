// How each kind of field reads from scene data, writes to a dump and copies into a template
// copy. Include this in the .cpp that binds a class (ZEN_DEFINE_CLASS).
//
// Scene data forms: bool, numbers, strings; vectors as [x, y] / [x, y, z]; rotations as Euler
// degrees [x, y, z]; colours as [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa"; layer masks as
// a number or a list of layer names; references as the path of an object from the scene root
// (the field takes that object, its transform, or its first component of the field's class);
// assets as paths under the content folder ("#Name": one defined inside the file, such as an
// in-scene template); enums as a number or a name; lists as JSON arrays.
#pragma once
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/core/ProjectSettings.h"
#include "engine/scene/ClassBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace zen {

// Names of an enum's values, declared beside it with ZEN_ENUM_NAMES (engine/core/EnumNames.h).
template <class E>
constexpr bool hasEnumNames() {
    return requires(E e) {
        zenEnumNames(e);
    };
}
template <class E>
std::span<const std::pair<const char*, E>> enumNames() {
    return zenEnumNames(E{});
}

namespace codec_detail {
// A JSON number as a finite float: 1e39 or 1e300 would load as infinity.
bool finiteFloat(const json& j, float& out, FieldReader& r);
// n numbers (a missing z of three reads as 0).
bool floats(const json& j, float* out, size_t n, FieldReader& r, const char* what);
// An object's path (not null) resolved for a reference field; `set` takes the object found.
bool readPath(const json& j, FieldReader& r, const std::string& wanted, std::function<bool(GameObject*)> set);
// An asset path (or null) through the asset kind's loader; "#Name" takes one defined in the file,
// which must be of that kind.
bool readAsset(const json& j, std::shared_ptr<const Asset>& out, FieldReader& r,
               std::shared_ptr<const Asset> (*load)(const std::string& path, std::string& err),
               bool (*isKind)(const Asset& asset));
// Out of line so that each list field does not compile the library's array growth again.
json emptyArray();
void append(json& array, json value);
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static std::string type() { return "bool"; }
    static bool read(const json& j, bool& v, FieldReader& r);
    static json write(const bool& v, FieldWriter&);
    static void copy(const bool& a, bool& b, FieldRemap&) { b = a; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string type() { return "int"; }
    static bool read(const json& j, T& v, FieldReader& r);
    static json write(const T& v, FieldWriter&);
    static void copy(const T& a, T& b, FieldRemap&) { b = a; }
};
template <class T>
bool FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::read(
    const json& j, T& v, FieldReader& r) {
    if (!j.is_number_integer()) {
        r.error("expected a whole number");
        return false;
    }
    auto x = j.get<long long>();
    if (x < static_cast<long long>(std::numeric_limits<T>::min()) ||
        x > static_cast<long long>(std::numeric_limits<T>::max())) {
        r.error("number out of range");
        return false;
    }
    v = static_cast<T>(x);
    return true;
}
template <class T>
json FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::write(const T& v,
                                                                                               FieldWriter&) {
    return v;
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::string type() { return "float"; }
    static bool read(const json& j, T& v, FieldReader& r) {
        if (!j.is_number()) {
            r.error("expected a number");
            return false;
        }
        if constexpr (std::is_same_v<T, float>) {
            return codec_detail::finiteFloat(j, v, r);
        } else {
            if (!std::isfinite(j.get<double>())) {
                r.error("expected a finite number");
                return false;
            }
            v = j.get<T>();
            return true;
        }
    }
    static json write(const T& v, FieldWriter&) { return v; }
    static void copy(const T& a, T& b, FieldRemap&) { b = a; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string type() { return "enum"; }
    static bool read(const json& j, E& v, FieldReader& r) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return true;
        }
        if constexpr (hasEnumNames<E>()) {
            if (j.is_string()) {
                for (auto& [n, val] : enumNames<E>())
                    if (j.get<std::string>() == n) {
                        v = val;
                        return true;
                    }
                r.error("unknown value \"" + j.get<std::string>() + "\"");
                return false;
            }
        }
        r.error("expected an enum value");
        return false;
    }
    static json write(const E& v, FieldWriter&) {
        if constexpr (hasEnumNames<E>()) {
            for (auto& [n, val] : enumNames<E>())
                if (val == v) return n;
        }
        return static_cast<int>(v);
    }
    static void copy(const E& a, E& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<std::string> {
    static std::string type() { return "string"; }
    static bool read(const json& j, std::string& v, FieldReader& r);
    static json write(const std::string& v, FieldWriter&);
    static void copy(const std::string& a, std::string& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Vec2> {
    static std::string type() { return "vector2"; }
    static bool read(const json& j, Vec2& v, FieldReader& r);
    static json write(const Vec2& v, FieldWriter&);
    static void copy(const Vec2& a, Vec2& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string type() { return "vector3"; }
    static bool read(const json& j, Vec3& v, FieldReader& r);
    static json write(const Vec3& v, FieldWriter&);
    static void copy(const Vec3& a, Vec3& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Quat> {
    static std::string type() { return "rotation"; }
    static bool read(const json& j, Quat& v, FieldReader& r);
    static json write(const Quat& v, FieldWriter&);
    static void copy(const Quat& a, Quat& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Color> {
    static std::string type() { return "color"; }
    static bool read(const json& j, Color& v, FieldReader& r);
    static json write(const Color& v, FieldWriter&);
    static void copy(const Color& a, Color& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<LayerMask> {
    static std::string type() { return "layer mask"; }
    static bool read(const json& j, LayerMask& v, FieldReader& r);
    static json write(const LayerMask& v, FieldWriter&);
    static void copy(const LayerMask& a, LayerMask& b, FieldRemap&) { b = a; }
};

// References to objects and components.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string type();
    static T* pick(GameObject* g) {
        if constexpr (std::is_same_v<T, GameObject>)
            return g;
        else if constexpr (std::is_same_v<T, Transform>)
            return &g->transform();
        else
            return g->getComponent<T>();
    }
    static bool read(const json& j, Ref<T>& v, FieldReader& r);
    static json write(const Ref<T>& v, FieldWriter& w);
    static void copy(const Ref<T>& a, Ref<T>& b, FieldRemap& m);
};
template <class T>
std::string FieldCodec<Ref<T>>::type() {
    if constexpr (std::is_same_v<T, GameObject>)
        return "object reference";
    else
        return "reference to " + T::staticClass().name;
}
template <class T>
bool FieldCodec<Ref<T>>::read(const json& j, Ref<T>& v, FieldReader& r) {
    if (j.is_null()) {
        v = nullptr;
        return true;
    }
    std::string wanted;
    if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>)
        wanted = T::staticClass().name;
    return codec_detail::readPath(j, r, wanted, [&v](GameObject* g) {
        if (!g) return false;
        T* t = pick(g);
        v = t;
        return t != nullptr;
    });
}
template <class T>
json FieldCodec<Ref<T>>::write(const Ref<T>& v, FieldWriter& w) {
    T* t = v.get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>)
        return w.pathOf(t);
    else
        return w.pathOf(&t->gameObject());
}
template <class T>
void FieldCodec<Ref<T>>::copy(const Ref<T>& a, Ref<T>& b, FieldRemap& m) {
    T* t = a.get();
    b = t ? static_cast<T*>(m.map(t)) : nullptr;
}

// Assets: shared, immutable, named by path.
template <class A>
struct FieldCodec<std::shared_ptr<const A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::string type() { return "asset path"; }
    static bool read(const json& j, std::shared_ptr<const A>& v, FieldReader& r);
    static json write(const std::shared_ptr<const A>& v, FieldWriter&);
    static void copy(const std::shared_ptr<const A>& a, std::shared_ptr<const A>& b, FieldRemap&) { b = a; }
};
template <class A>
bool FieldCodec<std::shared_ptr<const A>, std::enable_if_t<std::is_base_of_v<Asset, A>>>::read(
    const json& j, std::shared_ptr<const A>& v, FieldReader& r) {
    std::shared_ptr<const Asset> a;
    auto load = [](const std::string& path, std::string& err) -> std::shared_ptr<const Asset> {
        return A::load(path, err);
    };
    auto isKind = [](const Asset& x) { return dynamic_cast<const A*>(&x) != nullptr; };
    if (!codec_detail::readAsset(j, a, r, load, isKind)) return false;
    v = std::static_pointer_cast<const A>(a);
    return true;
}
template <class A>
json FieldCodec<std::shared_ptr<const A>, std::enable_if_t<std::is_base_of_v<Asset, A>>>::write(
    const std::shared_ptr<const A>& v, FieldWriter&) {
    if (!v) return nullptr;
    return v->path;
}

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string type() { return "list of " + FieldCodec<T>::type(); }
    static bool read(const json& j, std::vector<T>& v, FieldReader& r);
    static json write(const std::vector<T>& v, FieldWriter& w);
    static void copy(const std::vector<T>& a, std::vector<T>& b, FieldRemap& m);
};
template <class T>
bool FieldCodec<std::vector<T>>::read(const json& j, std::vector<T>& v, FieldReader& r) {
    if (!j.is_array()) {
        r.error("expected a list");
        return false;
    }
    v.clear();
    v.resize(j.size());  // sized first: deferred references point into stable storage
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        if constexpr (std::is_same_v<T, bool>) {
            bool b = false;
            ok = FieldCodec<bool>::read(j[i], b, r) && ok;
            v[i] = b;
        } else {
            ok = FieldCodec<T>::read(j[i], v[i], r) && ok;
        }
    }
    return ok;
}
template <class T>
json FieldCodec<std::vector<T>>::write(const std::vector<T>& v, FieldWriter& w) {
    json a = codec_detail::emptyArray();
    if constexpr (std::is_same_v<T, bool>) {
        for (bool b : v) codec_detail::append(a, b);
    } else {
        for (const auto& e : v) codec_detail::append(a, FieldCodec<T>::write(e, w));
    }
    return a;
}
template <class T>
void FieldCodec<std::vector<T>>::copy(const std::vector<T>& a, std::vector<T>& b, FieldRemap& m) {
    b.clear();
    b.resize(a.size());
    if constexpr (std::is_same_v<T, bool>) {
        b = a;
    } else {
        for (size_t i = 0; i < a.size(); ++i) FieldCodec<T>::copy(a[i], b[i], m);
    }
}

// The field types most classes bind are compiled once, in FieldCodecs.cpp.
// clang-format off
#define ZEN_COMMON_CODECS(X)                                                         \
    X(int)                                                                           \
    X(Ref<GameObject>) X(Ref<Transform>)                                             \
    X(std::vector<Ref<GameObject>>) X(std::vector<Ref<Transform>>)                   \
    X(std::vector<float>) X(std::vector<int>)                                        \
    X(std::shared_ptr<const Sprite>) X(std::vector<std::shared_ptr<const Sprite>>)   \
    X(std::shared_ptr<const Template>) X(std::vector<std::shared_ptr<const Template>>)
// clang-format on
#define ZEN_EXTERN_CODEC(...) extern template struct FieldCodec<__VA_ARGS__>;
ZEN_COMMON_CODECS(ZEN_EXTERN_CODEC)
#undef ZEN_EXTERN_CODEC

}  // namespace zen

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
inline bool finiteFloat(const json& j, float& out, FieldReader& r) {
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        r.error("the number " + j.dump() + " is too large for a float (at most 3.4e38)");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}
inline bool floats(const json& j, float* out, size_t n, FieldReader& r, const char* what) {
    if (!j.is_array() || j.size() < n - (n == 3 ? 1 : 0) || j.size() > n) {
        r.error("expected " + std::string(what));
        return false;
    }
    for (size_t i = 0; i < n; ++i) {
        if (i >= j.size()) {
            out[i] = 0;
            continue;
        }
        if (!j[i].is_number()) {
            r.error("expected " + std::string(what));
            return false;
        }
        if (!finiteFloat(j[i], out[i], r)) return false;
    }
    return true;
}
inline float hex2(const std::string& s, size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}
}  // namespace codec_detail

template <>
struct FieldCodec<bool> {
    static std::string type() { return "bool"; }
    static bool read(const json& j, bool& v, FieldReader& r) {
        if (!j.is_boolean()) {
            r.error("expected true or false");
            return false;
        }
        v = j.get<bool>();
        return true;
    }
    static json write(const bool& v, FieldWriter&) { return v; }
    static void copy(const bool& a, bool& b, FieldRemap&) { b = a; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string type() { return "int"; }
    static bool read(const json& j, T& v, FieldReader& r) {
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
    static json write(const T& v, FieldWriter&) { return v; }
    static void copy(const T& a, T& b, FieldRemap&) { b = a; }
};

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
    static bool read(const json& j, std::string& v, FieldReader& r) {
        if (!j.is_string()) {
            r.error("expected a string");
            return false;
        }
        v = j.get<std::string>();
        return true;
    }
    static json write(const std::string& v, FieldWriter&) { return v; }
    static void copy(const std::string& a, std::string& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Vec2> {
    static std::string type() { return "vector2"; }
    static bool read(const json& j, Vec2& v, FieldReader& r) {
        float f[2];
        if (!codec_detail::floats(j, f, 2, r, "[x, y]")) return false;
        v = {f[0], f[1]};
        return true;
    }
    static json write(const Vec2& v, FieldWriter&) { return json::array({v.x, v.y}); }
    static void copy(const Vec2& a, Vec2& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Vec3> {
    static std::string type() { return "vector3"; }
    static bool read(const json& j, Vec3& v, FieldReader& r) {
        float f[3];
        if (!codec_detail::floats(j, f, 3, r, "[x, y, z]")) return false;
        v = {f[0], f[1], f[2]};
        return true;
    }
    static json write(const Vec3& v, FieldWriter&) { return json::array({v.x, v.y, v.z}); }
    static void copy(const Vec3& a, Vec3& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Quat> {
    static std::string type() { return "rotation"; }
    static bool read(const json& j, Quat& v, FieldReader& r) {
        float f[3];
        if (!codec_detail::floats(j, f, 3, r, "Euler angles [x, y, z] in degrees")) return false;
        v = Quat::euler(f[0], f[1], f[2]);
        return true;
    }
    static json write(const Quat& v, FieldWriter&) {
        Vec3 e = v.eulerAngles();
        return json::array({e.x, e.y, e.z});
    }
    static void copy(const Quat& a, Quat& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<Color> {
    static std::string type() { return "color"; }
    static bool read(const json& j, Color& v, FieldReader& r) {
        if (j.is_string()) {
            std::string s = j.get<std::string>();
            bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                      s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!ok) {
                r.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
                return false;
            }
            v = {codec_detail::hex2(s, 1), codec_detail::hex2(s, 3), codec_detail::hex2(s, 5),
                 s.size() == 9 ? codec_detail::hex2(s, 7) : 1.0f};
            return true;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
            r.error("expected a colour [r, g, b, a]");
            return false;
        }
        float f[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) {
                r.error("expected a colour [r, g, b, a]");
                return false;
            }
            if (!codec_detail::finiteFloat(j[i], f[i], r)) return false;
        }
        v = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static json write(const Color& v, FieldWriter&) { return json::array({v.r, v.g, v.b, v.a}); }
    static void copy(const Color& a, Color& b, FieldRemap&) { b = a; }
};

template <>
struct FieldCodec<LayerMask> {
    static std::string type() { return "layer mask"; }
    static bool read(const json& j, LayerMask& v, FieldReader& r) {
        if (j.is_number_integer()) {
            v.value = static_cast<uint32_t>(j.get<long long>());
            return true;
        }
        if (j.is_array()) {
            LayerMask m{0};
            for (auto& e : j) {
                int l = e.is_string() ? Layers::nameToLayer(e.get<std::string>()) : -1;
                if (l < 0) {
                    r.error("unknown physics layer " + e.dump());
                    return false;
                }
                m.value |= 1u << l;
            }
            v = m;
            return true;
        }
        r.error("expected a layer mask (number or list of layer names)");
        return false;
    }
    static json write(const LayerMask& v, FieldWriter&) { return v.value; }
    static void copy(const LayerMask& a, LayerMask& b, FieldRemap&) { b = a; }
};

// References to objects and components.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string type() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "object reference";
        else
            return "reference to " + T::staticClass().name;
    }
    static T* pick(GameObject* g) {
        if constexpr (std::is_same_v<T, GameObject>)
            return g;
        else if constexpr (std::is_same_v<T, Transform>)
            return &g->transform();
        else
            return g->getComponent<T>();
    }
    static bool read(const json& j, Ref<T>& v, FieldReader& r) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) {
            r.error("expected the path of an object, or null");
            return false;
        }
        std::string wanted;
        if constexpr (!std::is_same_v<T, GameObject> && !std::is_same_v<T, Transform>)
            wanted = T::staticClass().name;
        r.resolve(
            j.get<std::string>(),
            [&v](GameObject* g) {
                if (!g) return false;
                T* t = pick(g);
                v = t;
                return t != nullptr;
            },
            wanted);
        return true;
    }
    static json write(const Ref<T>& v, FieldWriter& w) {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return w.pathOf(t);
        else
            return w.pathOf(&t->gameObject());
    }
    static void copy(const Ref<T>& a, Ref<T>& b, FieldRemap& m) {
        T* t = a.get();
        b = t ? static_cast<T*>(m.map(t)) : nullptr;
    }
};

// Assets: shared, immutable, named by path.
template <class A>
struct FieldCodec<std::shared_ptr<const A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::string type() { return "asset path"; }
    static bool read(const json& j, std::shared_ptr<const A>& v, FieldReader& r) {
        if (j.is_null()) {
            v = nullptr;
            return true;
        }
        if (!j.is_string()) {
            r.error("expected an asset path under the content folder, or null");
            return false;
        }
        std::string err;
        const std::string& path = j.get_ref<const std::string&>();
        std::shared_ptr<const A> a;
        if (!path.empty() && path[0] == '#') {
            auto local = r.inFileAsset(path, err);
            a = std::dynamic_pointer_cast<const A>(local);
            if (local && !a) err = "names a different kind of asset";
        } else {
            a = A::load(path, err);
        }
        if (!a) {
            r.error("asset " + j.get<std::string>() + ": " + err);
            return false;
        }
        v = a;
        return true;
    }
    static json write(const std::shared_ptr<const A>& v, FieldWriter&) {
        if (!v) return nullptr;
        return v->path;
    }
    static void copy(const std::shared_ptr<const A>& a, std::shared_ptr<const A>& b, FieldRemap&) { b = a; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string type() { return "list of " + FieldCodec<T>::type(); }
    static bool read(const json& j, std::vector<T>& v, FieldReader& r) {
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
    static json write(const std::vector<T>& v, FieldWriter& w) {
        json a = json::array();
        if constexpr (std::is_same_v<T, bool>) {
            for (bool b : v) a.push_back(b);
        } else {
            for (const auto& e : v) a.push_back(FieldCodec<T>::write(e, w));
        }
        return a;
    }
    static void copy(const std::vector<T>& a, std::vector<T>& b, FieldRemap& m) {
        b.clear();
        b.resize(a.size());
        if constexpr (std::is_same_v<T, bool>) {
            b = a;
        } else {
            for (size_t i = 0; i < a.size(); ++i) FieldCodec<T>::copy(a[i], b[i], m);
        }
    }
};

}  // namespace zen

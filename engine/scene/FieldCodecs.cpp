/*
 * Converts JSON scene values to plain fields and back, and holds the helpers that the header's
 * templates call. Each read checks the JSON's shape first, reports a mismatch through the
 * FieldReader and returns false. The field is assigned only once the whole value has been
 * accepted, so a failed read leaves its old value in place. Writes have no failure path and may
 * pick another form than the one read, such as numbers for a colour given as text.
 */
#include "engine/scene/FieldCodecs.h"

// The codecs of the plain field types are compiled here once; the header keeps only what depends
// on the bound class's own types (references, assets, lists, enums, whole numbers).
namespace zen {

namespace codec_detail {
// A JSON number as a finite float: 1e39 or 1e300 would load as infinity.
bool finiteFloat(const json& j, float& out, FieldReader& r) {
    // The caller has to check is_number() first: get<double>() throws on a string or null.
    const double d = j.get<double>();
    // Compared as a double, because narrowing a value outside float's range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        r.error("the number " + j.dump() + " is too large for a float (at most 3.4e38)");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}
// Three numbers may come as two: [4, 5] with n = 3 gives 4, 5, 0, while n = 2 needs exactly two. A
// failure midway leaves `out` partly written, so callers pass a local array and copy it on
// success.
bool floats(const json& j, float* out, size_t n, FieldReader& r, const char* what) {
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
// True means only that the path was handed to the reader. `set` may run later and holds a
// reference to the field, so the field must not move until then; it returns false when the object
// found lacks the wanted component.
bool readPath(const json& j, FieldReader& r, const std::string& wanted,
              std::function<bool(GameObject*)> set) {
    if (!j.is_string()) {
        r.error("expected the path of an object, or null");
        return false;
    }
    r.resolve(j.get<std::string>(), std::move(set), wanted);
    return true;
}
bool readAsset(const json& j, std::shared_ptr<const Asset>& out, FieldReader& r,
               std::shared_ptr<const Asset> (*load)(const std::string& path, std::string& err),
               bool (*isKind)(const Asset& asset)) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) {
        r.error("expected an asset path under the content folder, or null");
        return false;
    }
    std::string err;
    const std::string& path = j.get_ref<const std::string&>();
    std::shared_ptr<const Asset> a;
    // A loader yields its own kind, but a name defined in the file can belong to any asset. The
    // isKind check is what makes the header's static cast to the field's type valid.
    if (!path.empty() && path[0] == '#') {
        auto local = r.inFileAsset(path, err);
        if (local && isKind(*local)) a = local;
        // The lookup itself succeeded here, so the reason for the error has to be supplied.
        if (local && !a) err = "names a different kind of asset";
    } else {
        a = load(path, err);
    }
    if (!a) {
        r.error("asset " + j.get<std::string>() + ": " + err);
        return false;
    }
    out = a;
    return true;
}
// A default json is null; starting from an array makes an empty list write as [].
json emptyArray() {
    return json::array();
}
void append(json& array, json value) {
    array.push_back(std::move(value));
}
// Reads two hex digits at `at` as 0..1: "80" is 128 / 255, about 0.502. The digits must be checked
// beforehand, as stoi throws when it finds none.
float hex2(const std::string& s, size_t at) {
    return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
}
}  // namespace codec_detail

bool FieldCodec<bool>::read(const json& j, bool& v, FieldReader& r) {
    if (!j.is_boolean()) {
        r.error("expected true or false");
        return false;
    }
    v = j.get<bool>();
    return true;
}

json FieldCodec<bool>::write(const bool& v, FieldWriter&) {
    return v;
}

bool FieldCodec<std::string>::read(const json& j, std::string& v, FieldReader& r) {
    if (!j.is_string()) {
        r.error("expected a string");
        return false;
    }
    v = j.get<std::string>();
    return true;
}

json FieldCodec<std::string>::write(const std::string& v, FieldWriter&) {
    return v;
}

bool FieldCodec<Vec2>::read(const json& j, Vec2& v, FieldReader& r) {
    float f[2];
    if (!codec_detail::floats(j, f, 2, r, "[x, y]")) return false;
    v = {f[0], f[1]};
    return true;
}

json FieldCodec<Vec2>::write(const Vec2& v, FieldWriter&) {
    return json::array({v.x, v.y});
}

bool FieldCodec<Vec3>::read(const json& j, Vec3& v, FieldReader& r) {
    float f[3];
    if (!codec_detail::floats(j, f, 3, r, "[x, y, z]")) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

json FieldCodec<Vec3>::write(const Vec3& v, FieldWriter&) {
    return json::array({v.x, v.y, v.z});
}

bool FieldCodec<Quat>::read(const json& j, Quat& v, FieldReader& r) {
    float f[3];
    if (!codec_detail::floats(j, f, 3, r, "Euler angles [x, y, z] in degrees")) return false;
    // The field holds a quaternion; the degrees exist only in the scene data.
    v = Quat::euler(f[0], f[1], f[2]);
    return true;
}

json FieldCodec<Quat>::write(const Quat& v, FieldWriter&) {
    // Many angle triples describe one rotation, so the angles written can differ from those read.
    Vec3 e = v.eulerAngles();
    return json::array({e.x, e.y, e.z});
}

bool FieldCodec<Color>::read(const json& j, Color& v, FieldReader& r) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The length test comes first, so s[0] and each pair taken by hex2 exist.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                  s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) {
            r.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return false;
        }
        // "#ff8000" becomes 1, 0.502, 0 with alpha 1, since seven characters carry no alpha.
        v = {codec_detail::hex2(s, 1), codec_detail::hex2(s, 3), codec_detail::hex2(s, 5),
             s.size() == 9 ? codec_detail::hex2(s, 7) : 1.0f};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        r.error("expected a colour [r, g, b, a]");
        return false;
    }
    // Starting from ones leaves alpha opaque when the array has three numbers. Values are not
    // clamped to 0..1.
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

json FieldCodec<Color>::write(const Color& v, FieldWriter&) {
    return json::array({v.r, v.g, v.b, v.a});
}

bool FieldCodec<LayerMask>::read(const json& j, LayerMask& v, FieldReader& r) {
    if (j.is_number_integer()) {
        // Keeps the low 32 bits, so -1 sets every layer's bit.
        v.value = static_cast<uint32_t>(j.get<long long>());
        return true;
    }
    if (j.is_array()) {
        LayerMask m{0};
        for (auto& e : j) {
            // An entry that is not a string gets -1 too and so shares the unknown-layer error.
            int l = e.is_string() ? Layers::nameToLayer(e.get<std::string>()) : -1;
            if (l < 0) {
                r.error("unknown physics layer " + e.dump());
                return false;
            }
            // Layers 0 and 3 give 1 | 8 = 9. A repeated name changes nothing, and an empty list
            // gives mask 0.
            m.value |= 1u << l;
        }
        v = m;
        return true;
    }
    r.error("expected a layer mask (number or list of layer names)");
    return false;
}

json FieldCodec<LayerMask>::write(const LayerMask& v, FieldWriter&) {
    return v.value;
}

// Supplies the instantiations that the header declares extern. Both expand the same
// ZEN_COMMON_CODECS list, so a type added there is declared and compiled together; without this,
// users of those codecs would not link.
#define ZEN_DEFINE_CODEC(...) template struct FieldCodec<__VA_ARGS__>;
ZEN_COMMON_CODECS(ZEN_DEFINE_CODEC)
#undef ZEN_DEFINE_CODEC

}  // namespace zen

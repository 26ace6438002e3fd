/*
 * Turns a scene record into JSON text and back, and offers both directions as command-line steps.
 * toJson writes the text by hand in the order of nrbf::kRecordMembers. fromJson parses, checks the
 * set of keys against the same table, converts each value through small helpers that throw
 * BadValue, and compares list lengths last. dump goes from level file to text, build from text to
 * level file, and each gives an exit code.
 */
#include "game/persistence/SaveTool.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/JsonRead.h"
#include "engine/core/Portable.h"
#include "engine/platform/AtomicFile.h"
#include "game/persistence/LevelDataFile.h"
#include "game/persistence/NrbfFormat.h"

using Json = nlohmann::ordered_json;

namespace {

// JSON has no literal for a non-finite number, so these three go out as strings. The spellings
// must match those toFloat accepts, or a dumped record could not be built again.
void appendFloat(std::string& s, float f) {
    if (std::isnan(f)) {
        s += "\"NaN\"";
    } else if (std::isinf(f)) {
        s += f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else if (f == 0 && std::signbit(f)) {
        s += "-0.0";  // "-0" would read back as the integer 0
    } else {
        s += zen::floatText(f);
    }
}

// An absent name becomes null and an empty one becomes "", so the two stay apart on the way back.
// The replace handler matters for bytes that are not valid UTF-8: the default one would throw in
// the middle of a dump.
void appendString(std::string& s, const std::optional<std::string>& v) {
    s += v ? Json(*v).dump(-1, ' ', false, Json::error_handler_t::replace) : "null";
}

// The callback gets the output string and one element, and an empty list gives "[]".
template <class T, class F>
void appendList(std::string& s, const std::vector<T>& v, F each) {
    s += '[';
    for (size_t i = 0; i < v.size(); ++i) {
        if (i) s += ", ";
        each(s, v[i]);
    }
    s += ']';
}

// Keeps the decimal text of floats so float32 members are rounded once, straight from the text.
class FloatExactSax : public nlohmann::detail::json_sax_dom_parser<Json> {
  public:
    using json_sax_dom_parser::json_sax_dom_parser;
    // The replacement is a float widened to double, so the later narrowing in toFloat is exact.
    // When the text gives no finite float the double stays: 1e39 passes here as a double and is
    // refused by toFloat, because the largest float is about 3.4e38.
    bool number_float(double val, const std::string& text) {
        float f;
        if (zen::parseFloat(text, f) && std::isfinite(f)) val = double(f);
        return json_sax_dom_parser::number_float(val, text);
    }
};

// A record of the largest scene file written out as text.
constexpr size_t kMaxRecordJsonBytes = 64u << 20;

// Carries the reason from a converter out to fromJson, which catches it there, so the converters
// must run inside its try block.
struct BadValue {
    std::string why;
};

// `where` names the value in the message. A string other than the three spellings falls through to
// the number check and is refused.
float toFloat(const Json& j, const std::string& where) {
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    if (!j.is_number()) throw BadValue{where + " is not a number"};
    const double d = j.get<double>();
    // Tested before the cast, because converting a double beyond the float range is undefined
    // behaviour.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw BadValue{where + " does not fit a float32"};
    return float(d);
}

// The parser stores non-negative integers as unsigned, so they are compared as uint64_t first;
// read as int64_t, a huge one could turn negative. 2147483647 passes and 2147483648 does not. A
// value written 3.0 is a float to the parser and is refused.
int32_t toInt(const Json& j, const std::string& where) {
    if (j.is_number_unsigned()) {
        if (j.get<uint64_t>() > uint64_t(std::numeric_limits<int32_t>::max()))
            throw BadValue{where + " does not fit an int32"};
        return int32_t(j.get<uint64_t>());
    }
    if (!j.is_number_integer()) throw BadValue{where + " is not an integer"};
    const int64_t v = j.get<int64_t>();
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw BadValue{where + " does not fit an int32"};
    return int32_t(v);
}

bool toBool(const Json& j, const std::string& where) {
    if (!j.is_boolean()) throw BadValue{where + " is not true or false"};
    return j.get<bool>();
}

std::optional<std::string> toString(const Json& j, const std::string& where) {
    if (j.is_null()) return std::nullopt;
    if (!j.is_string()) throw BadValue{where + " is not a string or null"};
    return j.get<std::string>();
}

// Each element is converted under a label such as "arrayOfPositionsX[3]", so an error points at
// the exact entry.
template <class T, class F>
void readList(const Json& j, const char* name, std::vector<T>& out, F convert) {
    if (!j.is_array()) throw BadValue{std::string(name) + " is not a list"};
    if (j.size() > size_t(std::numeric_limits<int32_t>::max()))
        throw BadValue{std::string(name) + " is too long"};
    out.clear();
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i)
        out.push_back(convert(j[i], std::string(name) + "[" + std::to_string(i) + "]"));
}

}  // namespace

std::string SaveTool::toJson(const MyLevelData& r) {
    std::string s;
    // A size guess to spare reallocations: 100 objects and 150 links reserve 256 + 8000 + 6000 =
    // 14256 bytes. Longer text simply grows the string.
    s.reserve(256 + r.arrayOfPositionsX.size() * 80 + r.arrayOfStructure.size() * 40);
    const auto floats = [](std::string& o, float f) { appendFloat(o, f); };
    const auto ints = [](std::string& o, int32_t v) { o += std::to_string(v); };
    const auto bools = [](std::string& o, bool b) { o += b ? "true" : "false"; };
    // Key 0 opens the object and later ones put the comma before themselves, so the calls must
    // start at 0. The number also picks the name from the table, so it has to match the list
    // appended after it.
    auto key = [&](size_t k) {
        s += k ? ",\n  \"" : "{\n  \"";
        s += nrbf::kRecordMembers[k].name;
        s += "\": ";
    };
    key(0), appendList(s, r.arrayOfPositionsX, floats);
    key(1), appendList(s, r.arrayOfPositionsY, floats);
    key(2), appendList(s, r.arrayOfPositionsZ, floats);
    key(3), appendList(s, r.arrayOfLocalScaleX, floats);
    key(4), appendList(s, r.arrayOfBaseSortingOrder, ints);
    key(5), appendList(s, r.arrayOfSortingLayerName, appendString);
    key(6), appendList(s, r.arrayOfIsAllowToDrag, bools);
    key(7), appendList(s, r.arrayOfActiveStatus, bools);
    key(8), appendList(s, r.arrayOfGeneratorObjectUsed, ints);
    key(9), appendList(s, r.arrayOfSwitcherObjectsUsed, bools);
    key(10), appendList(s, r.arrayOfStateChangerObjectsUsed, ints);
    key(11), appendList(s, r.arrayOfStructure, [](std::string& o, const serializationInfo& e) {
        o += "{\"childIndex\": " + std::to_string(e.childIndex) +
             ", \"parentIndex\": " + std::to_string(e.parentIndex) + "}";
    });
    key(12), appendFloat(s, r.CameraX);
    s += "\n}\n";
    return s;
}

std::optional<MyLevelData> SaveTool::fromJson(std::string_view text, std::string* error) {
    auto bad = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    Json j;
    zen::JsonError parseError;
    if (!zen::parseJson<Json, FloatExactSax>(text, j, parseError)) {
        // A number beyond a double ("1e400") is refused after the library has read past it.
        if (parseError.kind == zen::JsonError::Kind::Number) return bad("not valid JSON: " + parseError.what);
        return bad("not valid JSON at " + parseError.message());
    }
    // Needed before the lookups below, since indexing an array or a number by name throws a
    // library exception that the catch for BadValue would not take.
    if (!j.is_object()) return bad("the record must be a JSON object");
    // An unknown key is an error, so a misspelled member is named instead of passed over.
    for (const auto& [k, v] : j.items()) {
        bool known = false;
        for (const auto& m : nrbf::kRecordMembers) known = known || m.name == k;
        if (!known) return bad("unknown member '" + k + "'");
    }
    // After this check the j["..."] lookups find their key; on a non-const object a missing one
    // would be inserted as null.
    for (const auto& m : nrbf::kRecordMembers)
        if (!j.contains(std::string(m.name))) return bad("missing member '" + std::string(m.name) + "'");

    MyLevelData r(0, 0, 0, 0, 0);
    try {
        readList(j["arrayOfPositionsX"], "arrayOfPositionsX", r.arrayOfPositionsX, toFloat);
        readList(j["arrayOfPositionsY"], "arrayOfPositionsY", r.arrayOfPositionsY, toFloat);
        readList(j["arrayOfPositionsZ"], "arrayOfPositionsZ", r.arrayOfPositionsZ, toFloat);
        readList(j["arrayOfLocalScaleX"], "arrayOfLocalScaleX", r.arrayOfLocalScaleX, toFloat);
        readList(j["arrayOfBaseSortingOrder"], "arrayOfBaseSortingOrder", r.arrayOfBaseSortingOrder, toInt);
        readList(j["arrayOfSortingLayerName"], "arrayOfSortingLayerName", r.arrayOfSortingLayerName,
                 toString);
        readList(j["arrayOfIsAllowToDrag"], "arrayOfIsAllowToDrag", r.arrayOfIsAllowToDrag, toBool);
        readList(j["arrayOfActiveStatus"], "arrayOfActiveStatus", r.arrayOfActiveStatus, toBool);
        readList(j["arrayOfGeneratorObjectUsed"], "arrayOfGeneratorObjectUsed", r.arrayOfGeneratorObjectUsed,
                 toInt);
        readList(j["arrayOfSwitcherObjectsUsed"], "arrayOfSwitcherObjectsUsed", r.arrayOfSwitcherObjectsUsed,
                 toBool);
        readList(j["arrayOfStateChangerObjectsUsed"], "arrayOfStateChangerObjectsUsed",
                 r.arrayOfStateChangerObjectsUsed, toInt);
        readList(j["arrayOfStructure"], "arrayOfStructure", r.arrayOfStructure,
                 [](const Json& e, const std::string& where) {
                     // The presence tests must come before the lookups, because reading an absent
                     // key of a const object is undefined. The size test refuses extra keys.
                     if (!e.is_object() || e.size() != 2 || !e.contains("childIndex") ||
                         !e.contains("parentIndex"))
                         throw BadValue{where + " must be {\"childIndex\": i, \"parentIndex\": p}"};
                     return serializationInfo{toInt(e["childIndex"], where + ".childIndex"),
                                              toInt(e["parentIndex"], where + ".parentIndex")};
                 });
        r.CameraX = toFloat(j["CameraX"], "CameraX");
    } catch (const BadValue& e) {
        return bad(e.why);
    }

    // The lengths follow the member table from index 1, so entry k is named by kRecordMembers[k +
    // 1]. With 12 X positions and 11 scales, k = 2 fails and names arrayOfLocalScaleX. The lists
    // after these have lengths of their own, which are compared with the scene when the game loads
    // the file.
    const size_t n = r.arrayOfPositionsX.size();
    const size_t lengths[] = {r.arrayOfPositionsY.size(),       r.arrayOfPositionsZ.size(),
                              r.arrayOfLocalScaleX.size(),      r.arrayOfBaseSortingOrder.size(),
                              r.arrayOfSortingLayerName.size(), r.arrayOfIsAllowToDrag.size(),
                              r.arrayOfActiveStatus.size()};
    for (size_t k = 0; k < 7; ++k)
        if (lengths[k] != n)
            return bad(std::string(nrbf::kRecordMembers[k + 1].name) + " has " + std::to_string(lengths[k]) +
                       " entries but arrayOfPositionsX has " + std::to_string(n));
    return r;
}

int SaveTool::dump(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    const LevelReadResult r = loadLevelFile(file);  // "no such file", "cannot read file: ..." too
    if (!r.ok()) {
        err << file.string() << ": " << r.error << '\n';
        return 1;
    }
    out << toJson(*r.record);
    // Flushed before the stream is tested, so that a write failing late still turns into exit code
    // 1.
    out.flush();
    return out ? 0 : 1;
}

int SaveTool::build(const std::filesystem::path& json, const std::filesystem::path& outFile,
                    std::ostream& err) {
    zen::FileError readError;
    const auto text = zen::readFileBounded(json, kMaxRecordJsonBytes, readError);
    if (!text) {
        err << json.string() << ": " << readError.message() << '\n';
        return 1;
    }
    std::string why;
    // The whole record is converted and checked before the output's directory is touched.
    const auto record = fromJson(*text, &why);
    if (!record) {
        err << json.string() << ": " << why << '\n';
        return 1;
    }
    // A build killed mid-write leaves its temporary file; the next build of that file sweeps it,
    // as the game's saves do in the data directory.
    const std::filesystem::path dir = outFile.has_parent_path() ? outFile.parent_path() : ".";
    // A bare output name has no parent path, so the current directory is swept.
    zen::removeStaleTemporaryFiles(dir, outFile.filename().string());
    if (!saveLevelFile(outFile, *record, &why)) {
        err << outFile.string() << ": " << why << '\n';
        return 1;
    }
    return 0;
}

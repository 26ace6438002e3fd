/*
 * Parses a .NET binary stream into flat tables and then rebuilds a MyLevelData from them.
 * Reader::read walks the records once; object() and its helpers append strings, arrays and class
 * objects to objects_, with elements in values_ and primitive bytes in raw_, while ids_ maps
 * stream ids to them. References stay plain ids until build() resolves them, so an object may be
 * referred to before it appears. A problem found on the way throws ReadError through fail(), and
 * readLevelData turns that into an error text.
 */
#include "game/persistence/LevelDataReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Portable.h"
#include "game/persistence/NrbfFormat.h"

using namespace nrbf;

namespace {

// Our record nests at most three deep (record, array, element); anything far deeper is hostile.
constexpr int kMaxDepth = 8;

// Not derived from std::exception, so a handler has to name this type; readLevelData does.
struct ReadError {
    std::string why;
};

[[noreturn]] void fail(std::string why) {
    throw ReadError{std::move(why)};
}

// Reads forward through the bytes without owning them, so the caller's span has to outlive it. The
// reads go through take(), which checks the remaining length before it moves, so a short stream
// ends in a ReadError and not in a read past the end.
class Cursor {
  public:
    explicit Cursor(std::span<const uint8_t> b) : begin_(b.data()), p_(b.data()), end_(b.data() + b.size()) {}

    size_t offset() const { return size_t(p_ - begin_); }
    size_t remaining() const { return size_t(end_ - p_); }
    size_t size() const { return size_t(end_ - begin_); }
    bool atEnd() const { return p_ == end_; }

    const uint8_t* take(size_t n, const char* what) {
        if (remaining() < n)
            fail("truncated at byte " + std::to_string(offset()) + " (reading " + what + ")");
        const uint8_t* at = p_;
        p_ += n;
        return at;
    }
    uint8_t u8(const char* what) { return *take(1, what); }
    // The bytes are put together one by one, so the result does not depend on the host's byte
    // order or on alignment: 01 02 00 00 gives 1 + 2 * 256 = 513.
    uint32_t u32(const char* what) {
        const uint8_t* b = take(4, what);
        return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    int32_t i32(const char* what) { return zen::bitCast<int32_t>(u32(what)); }
    // A count that must be followed by at least `minBytesEach` bytes per element.
    int32_t count(const char* what, size_t minBytesEach) {
        const int32_t n = i32(what);
        if (n < 0) fail(std::string("negative ") + what + " at byte " + std::to_string(offset() - 4));
        // Dividing the remaining bytes avoids an overflow in n * minBytesEach. With 10 bytes left
        // and minBytesEach 1, a count of 11 is refused before anything is allocated for it. A
        // minBytesEach of 0 turns the test off, for arrays whose nulls can take less than a byte
        // each.
        if (minBytesEach && size_t(n) > remaining() / minBytesEach)
            fail(std::string(what) + " " + std::to_string(n) + " at byte " + std::to_string(offset() - 4) +
                 " is larger than the data that remains");
        return n;
    }
    std::string str(const char* what) {
        uint32_t len = 0;
        // The length comes in groups of 7 bits, lowest first, and the high bit says that another
        // byte follows: AC 02 gives 0x2C + (2 << 7) = 44 + 256 = 300. A fifth byte may add only
        // bits 28 to 30, hence the limit 0x07, so the length stays below 2^31.
        for (int i = 0;; ++i) {
            const uint8_t b = u8(what);
            if (i == 4 && b > 0x07) fail(std::string("bad string length in ") + what);
            len |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
            if (i == 4) fail(std::string("bad string length in ") + what);
        }
        const uint8_t* s = take(len, what);
        return std::string(reinterpret_cast<const char*>(s), len);
    }

  private:
    const uint8_t* begin_;
    const uint8_t* p_;
    const uint8_t* end_;
};

enum class ClassKind { Record, Entry };

// The layout of one class as the stream declared it; later ClassWithId records reuse it by index.
// Members may come in another order than expected, so slot[k] gives the file position of expected
// member k. The arrays `seen` and `vals` further down have the same size of 13, so a longer member
// list needs all three enlarged.
struct ClassInfo {
    ClassKind kind;
    bool hasTypes;
    std::vector<uint8_t> binaryTypes;  // in file order, when hasTypes
    std::vector<uint8_t> primTypes;
    std::array<uint8_t, 13> slot{};  // file position of each expected member
};

// A member or element before references are resolved. Floats and integers share `bits` as raw
// 32-bit patterns, and primType records which one it was, so that prim() can refuse a mismatch. A
// default Value is null, which refArray uses for runs of nulls.
struct Value {
    enum Kind : uint8_t { Null, Prim, Ref } kind = Null;
    uint8_t primType = 0;
    uint32_t bits = 0;  // Prim: the 4 bytes (bool as 0/1); Ref: the id
};

// One parsed object. Its contents are named by index and count and not by pointer, because the
// tables they lie in still grow and may move while parsing goes on.
struct Object {
    enum Kind : uint8_t { String, PrimArray, StringArray, EntryArray, ClassObj } kind;
    uint8_t primType = 0;
    uint32_t classIndex = 0;
    size_t first = 0, count = 0;  // PrimArray: into raw_; arrays and ClassObj: into values_
    std::string text;
};

size_t primitiveSize(uint8_t t) {
    switch (t) {
        case PtBoolean:
            return 1;
        case PtInt32:
        case PtSingle:
            return 4;
        default:
            fail("unsupported primitive type " + std::to_string(t));
    }
}

const char* primitiveName(uint8_t t) {
    switch (t) {
        case PtBoolean:
            return "Boolean";
        case PtInt32:
            return "Int32";
        case PtSingle:
            return "Single";
        default:
            return "?";
    }
}

// Compares only the part before the first comma, so version details after it do not matter: "Abc,
// Version=1" is compared as "Abc". Without a comma find gives npos and the whole name is compared.
bool libraryMatches(std::string_view name) {
    return name.substr(0, name.find(',')) == kLibraryFirstPart;
}

class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : in_(bytes) {
        // A hierarchy entry, the smallest object, takes 17 bytes.
        const size_t guess = std::min<size_t>(bytes.size() / 17, 1u << 16);
        // A file of 1,700 bytes reserves 100 places. The cap of 65,536 limits what a large file
        // claims up front; beyond it the tables simply grow.
        ids_.reserve(guess);
        objects_.reserve(guess);
    }

    MyLevelData read() {
        if (in_.u8("stream header") != SerializedStreamHeader)
            fail("not a .NET binary stream (no stream header)");
        const int32_t rootId = in_.i32("stream header");
        in_.i32("stream header");
        const int32_t major = in_.i32("stream header");
        const int32_t minor = in_.i32("stream header");
        if (major != 1 || minor != 0)
            fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        for (;;) {
            const size_t at = in_.offset();
            const uint8_t type = in_.u8("record type");
            // MessageEnd has to be the last byte: data after it fails below, and a stream that
            // stops without it fails as truncated when the next type byte is read.
            if (type == MessageEnd) break;
            if (type == BinaryLibrary) {
                library();
            } else if (isObjectRecord(type)) {
                object(type, 0);
            } else {
                fail("unexpected record type " + std::to_string(type) + " at byte " + std::to_string(at));
            }
        }
        if (!in_.atEnd()) fail("data after the end of the stream at byte " + std::to_string(in_.offset()));
        return build(rootId);
    }

  private:
    // ArraySingleObject and the system classes are listed although object() refuses them, so they
    // fail there with a message that says what they are.
    static bool isObjectRecord(uint8_t t) {
        return t == ClassWithId || t == SystemClassWithMembers || t == ClassWithMembers ||
               t == SystemClassWithMembersAndTypes || t == ClassWithMembersAndTypes ||
               t == BinaryObjectString || t == BinaryArray || t == ArraySinglePrimitive ||
               t == ArraySingleObject || t == ArraySingleString;
    }

    // Library records may stand between top-level records, array elements and member values, so
    // the loops over these call this. An id can be defined once; a second definition fails rather
    // than replacing the name that earlier checks relied on.
    void library() {
        const int32_t id = in_.i32("library id");
        std::string name = in_.str("library name");
        if (!libraries_.emplace(id, std::move(name)).second)
            fail("duplicate library id " + std::to_string(id));
    }

    void checkLibrary(int32_t id, std::string_view what) {
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            fail("unknown library id " + std::to_string(id) + " for " + std::string(what));
        if (!libraryMatches(it->second))
            fail(std::string(what) + " comes from library '" + it->second + "', not " +
                 std::string(kLibraryFirstPart));
    }

    // An object is added when its record has been read to the end, so nested objects get lower
    // indexes than the one that holds them. The index must equal the object's position in
    // objects_, so nothing may be appended between taking the size and push_back.
    uint32_t addObject(int32_t id, Object obj) {
        if (id == 0) fail("object id 0 at byte " + std::to_string(in_.offset()));
        const auto index = uint32_t(objects_.size());
        if (!ids_.emplace(id, index).second) fail("duplicate object id " + std::to_string(id));
        objects_.push_back(std::move(obj));
        return index;
    }

    // Parses one object record whose type byte has been read; returns its id.
    int32_t object(uint8_t type, int depth) {
        // The recursion runs through value(), which adds one for each nested object. A record with
        // its parts nested in place uses depths 0 to 2; depth 9 is refused, which keeps the call
        // stack bounded.
        if (depth > kMaxDepth) fail("objects nested too deeply at byte " + std::to_string(in_.offset()));
        switch (type) {
            case BinaryObjectString: {
                const int32_t id = in_.i32("string id");
                Object o{Object::String};
                o.text = in_.str("string");
                addObject(id, std::move(o));
                return id;
            }
            case ArraySinglePrimitive: {
                const int32_t id = in_.i32("array id");
                // The primitive type is not known yet, so this asks for only one byte per element;
                // primitiveArray repeats the test with the real size.
                const int32_t n = in_.count("element count", 1);
                const uint8_t pt = in_.u8("primitive type");
                primitiveArray(id, pt, n);
                return id;
            }
            case ArraySingleString: {
                const int32_t id = in_.i32("array id");
                // A run of nulls stands for many elements in a few bytes, so no minimum is asked
                // here; refArray applies its own limit.
                const int32_t n = in_.count("element count", 0);
                refArray(id, Object::StringArray, n, depth);
                return id;
            }
            case BinaryArray:
                return binaryArray(depth);
            case ClassWithMembersAndTypes:
            case ClassWithMembers:
                return classRecord(type == ClassWithMembersAndTypes, depth);
            case ClassWithId: {
                const int32_t id = in_.i32("object id");
                const int32_t meta = in_.i32("metadata id");
                // The metadata id is the object id of an earlier class record that spelled out its
                // members. Objects written as ClassWithId are not entered in classByObject_, so
                // they cannot serve as metadata themselves.
                auto it = classByObject_.find(meta);
                if (it == classByObject_.end())
                    fail("class record refers to unknown metadata id " + std::to_string(meta));
                classValues(id, it->second, depth);
                return id;
            }
            case SystemClassWithMembers:
            case SystemClassWithMembersAndTypes: {
                in_.i32("object id");
                fail("unexpected system class '" + in_.str("class name") + "'");
            }
            default:
                fail("unexpected array of objects at byte " + std::to_string(in_.offset() - 1));
        }
    }

    void primitiveArray(int32_t id, uint8_t pt, int32_t n) {
        const size_t size = primitiveSize(pt);
        // With 40 bytes left, at most 10 Int32 or Single values pass. After this test size * n
        // cannot overflow or exceed the stream.
        if (size_t(n) > in_.remaining() / size)
            fail("array " + std::to_string(id) + " is longer than the data that remains");
        const uint8_t* data = in_.take(size * size_t(n), "array elements");
        Object o{Object::PrimArray};
        o.primType = pt;
        o.first = raw_.size();
        o.count = size_t(n);
        raw_.insert(raw_.end(), data, data + size * size_t(n));
        addObject(id, std::move(o));
    }

    int32_t binaryArray(int depth) {
        const int32_t id = in_.i32("array id");
        const uint8_t shape = in_.u8("array shape");
        const int32_t rank = in_.i32("array rank");
        if (shape != kBinaryArraySingle || rank != 1)
            fail("array " + std::to_string(id) + " is not a one-dimensional array");
        const int32_t n = in_.count("element count", 0);
        const uint8_t bt = in_.u8("element type");
        if (bt == BtPrimitive) {
            primitiveArray(id, in_.u8("primitive type"), n);
        } else if (bt == BtString) {
            refArray(id, Object::StringArray, n, depth);
        } else if (bt == BtClass) {
            const std::string name = in_.str("element class name");
            checkLibrary(in_.i32("library id"), "class '" + name + "'");
            if (name != kEntryClass)
                fail("array " + std::to_string(id) + " holds '" + name + "', not serializationInfo");
            refArray(id, Object::EntryArray, n, depth);
        } else {
            fail("array " + std::to_string(id) + " has unsupported element type " + std::to_string(bt));
        }
        return id;
    }

    void refArray(int32_t id, Object::Kind kind, int32_t n, int depth) {
        // Runs of nulls pack many strings into a few bytes, but a real record carries over twenty
        // bytes per saved object in its other arrays, so no string array outnumbers the stream's
        // bytes. Entries cannot be null: each needs bytes of its own.
        const size_t limit = kind == Object::StringArray ? in_.size() : in_.remaining();
        if (size_t(n) > limit)
            fail("element count " + std::to_string(n) + " of array " + std::to_string(id) +
                 " is larger than the data " +
                 (kind == Object::StringArray ? "in the stream" : "that remains"));
        // Elements are collected locally because nested objects append their own values to values_
        // while this array is still being read. Appending directly would mix the two and break the
        // rule that first and count describe one unbroken range.
        std::vector<Value> elems;
        for (int32_t i = 0; i < n;) {
            const size_t at = in_.offset();
            const uint8_t t = in_.u8("array element");
            if (t == ObjectNull || t == ObjectNullMultiple256 || t == ObjectNullMultiple) {
                const int32_t run = t == ObjectNull              ? 1
                                    : t == ObjectNullMultiple256 ? in_.u8("null count")
                                                                 : in_.i32("null count");
                // A run may fill the rest of the array but not pass it: with n = 5 and i = 3 at
                // most 2 nulls fit. This keeps elems.size() equal to n when the loop ends.
                if (run < 1 || run > n - i) fail("bad run of nulls at byte " + std::to_string(at));
                elems.insert(elems.end(), size_t(run), Value{});
                i += run;
            } else if (t == BinaryLibrary) {
                library();
            } else {
                elems.push_back(value(t, depth, at));
                ++i;
            }
        }
        Object o{kind};
        o.first = values_.size();
        o.count = elems.size();
        values_.insert(values_.end(), elems.begin(), elems.end());
        addObject(id, std::move(o));
    }

    // A member or element written as a record of its own.
    Value value(uint8_t t, int depth, size_t at) {
        // An object written in place is reduced to a reference to its id, the same as a
        // MemberReference, so build() resolves both alike. `at` is the offset of the type byte and
        // serves only the message.
        Value v;
        if (t == ObjectNull) return v;
        if (t == MemberReference) {
            v.kind = Value::Ref;
            v.bits = in_.u32("reference");
        } else if (t == MemberPrimitiveTyped) {
            v.kind = Value::Prim;
            v.primType = in_.u8("primitive type");
            v.bits = primitive(v.primType);
        } else if (isObjectRecord(t)) {
            v.kind = Value::Ref;
            v.bits = uint32_t(object(t, depth + 1));
        } else {
            fail("unexpected record type " + std::to_string(t) + " at byte " + std::to_string(at));
        }
        return v;
    }

    uint32_t primitive(uint8_t pt) {
        // A Boolean takes 1 byte and is normalised to 0 or 1; the other supported types take 4 and
        // keep their bits. primitiveSize throws for the rest.
        if (primitiveSize(pt) == 1) return in_.u8("value") != 0;
        return in_.u32("value");
    }

    // Reads a class description followed by the first object of that class. The class name selects
    // the expected member list, and the member names, the library and, where given, the types have
    // to match before the values are read.
    int32_t classRecord(bool withTypes, int depth) {
        const int32_t id = in_.i32("object id");
        const std::string name = in_.str("class name");
        ClassInfo c{};
        std::span<const MemberShape> expected;
        if (name == kRecordClass) {
            c.kind = ClassKind::Record;
            expected = kRecordMembers;
        } else if (name == kEntryClass) {
            c.kind = ClassKind::Entry;
            expected = kEntryMembers;
        } else {
            fail("unexpected class '" + name + "'");
        }
        c.hasTypes = withTypes;
        const int32_t n = in_.count("member count", 1);
        if (size_t(n) != expected.size())
            fail("class " + name + " has " + std::to_string(n) + " members, expected " +
                 std::to_string(expected.size()));
        std::array<bool, 13> seen{};
        for (int32_t i = 0; i < n; ++i) {
            const std::string member = in_.str("member name");
            // If an entry lists parentIndex before childIndex, slot becomes {1, 0}, and member(e,
            // 0) still finds childIndex.
            size_t k = 0;
            while (k < expected.size() && expected[k].name != member) ++k;
            if (k == expected.size()) fail("class " + name + " has an unexpected member '" + member + "'");
            // With the count equal and no unknown or repeated name, every expected member has its
            // slot when the loop ends.
            if (seen[k]) fail("class " + name + " has member '" + member + "' twice");
            seen[k] = true;
            c.slot[k] = uint8_t(i);
        }
        if (withTypes) {
            c.binaryTypes.resize(size_t(n));
            c.primTypes.resize(size_t(n));
            // The stream lists all binary types first and then the extra details of those types
            // that have them, so this loop cannot be merged with the one that reads the details.
            for (auto& b : c.binaryTypes) b = in_.u8("member type");
            for (size_t k = 0; k < expected.size(); ++k) {
                const size_t i = c.slot[k];
                if (c.binaryTypes[i] != expected[k].binaryType)
                    fail("member " + std::string(expected[k].name) + " has binary type " +
                         std::to_string(c.binaryTypes[i]) + ", expected " +
                         std::to_string(expected[k].binaryType));
            }
            for (int32_t i = 0; i < n; ++i) {
                const uint8_t bt = c.binaryTypes[size_t(i)];
                if (bt == BtPrimitive || bt == BtPrimitiveArray) {
                    c.primTypes[size_t(i)] = in_.u8("member primitive type");
                } else if (bt == BtClass) {
                    const std::string type = in_.str("member class name");
                    checkLibrary(in_.i32("library id"), "class '" + type + "'");
                    if (type != kEntryArrayClass) fail("member arrayOfStructure has type '" + type + "'");
                }
            }
            // Members without a primitive type keep the 0 that resize gave them, and they are
            // compared too.
            for (size_t k = 0; k < expected.size(); ++k) {
                const uint8_t got = c.primTypes[c.slot[k]];
                if (got != expected[k].primitiveType)
                    fail("member " + std::string(expected[k].name) + " has primitive type " +
                         std::to_string(got) + ", expected " + primitiveName(expected[k].primitiveType));
            }
        }
        checkLibrary(in_.i32("library id"), "class " + name);
        if (classByObject_.contains(id)) fail("duplicate object id " + std::to_string(id));
        const auto index = uint32_t(classes_.size());
        classes_.push_back(std::move(c));
        // Registered before the values are read, since these may contain ClassWithId records that
        // refer to this class.
        classByObject_.emplace(id, index);
        classValues(id, index, depth);
        return id;
    }

    void classValues(int32_t id, uint32_t classIndex, int depth) {
        const ClassInfo& c = classes_[classIndex];
        const size_t n = c.kind == ClassKind::Record ? kRecordMembers.size() : kEntryMembers.size();
        std::array<Value, 13> vals{};
        for (size_t i = 0; i < n; ++i) {
            // A member declared primitive is stored as its bare bytes. Other members, and all
            // members of a class without types, start with a record type byte.
            if (c.hasTypes && c.binaryTypes[i] == BtPrimitive) {
                vals[i].kind = Value::Prim;
                vals[i].primType = c.primTypes[i];
                vals[i].bits = primitive(c.primTypes[i]);
                continue;
            }
            const size_t at = in_.offset();
            uint8_t t = in_.u8("member value");
            while (t == BinaryLibrary) {
                library();
                t = in_.u8("member value");
            }
            vals[i] = value(t, depth, at);
        }
        Object o{Object::ClassObj};
        o.classIndex = classIndex;
        o.first = values_.size();
        o.count = n;
        // The values are kept in file order; member() applies the slot when they are read back.
        values_.insert(values_.end(), vals.begin(), vals.begin() + std::ptrdiff_t(n));
        addObject(id, std::move(o));
    }

    // ---- Rebuilding the record from the parsed objects ----

    // `what` names the value in a failure; `index` >= 0 adds " element <index>" to it.
    const Object& deref(const Value& v, std::string_view what, ptrdiff_t index = -1) {
        if (v.kind == Value::Ref) {
            auto it = ids_.find(zen::bitCast<int32_t>(v.bits));
            if (it != ids_.end()) return objects_[it->second];
        }
        std::string name(what);
        if (index >= 0) name += " element " + std::to_string(index);
        if (v.kind == Value::Null) fail(name + " is null");
        if (v.kind != Value::Ref) fail(name + " is not an object");
        fail(name + " refers to missing object " + std::to_string(zen::bitCast<int32_t>(v.bits)));
    }

    // `k` is the position in the expected member list, not in the file. `o` must be a class
    // object, since classIndex and slot mean nothing for the other kinds.
    const Value& member(const Object& o, size_t k) const {
        return values_[o.first + classes_[o.classIndex].slot[k]];
    }

    // No conversion takes place: an Int32 where a Single is expected fails rather than being
    // reinterpreted.
    uint32_t prim(const Value& v, uint8_t type, std::string_view what, ptrdiff_t index = -1,
                  std::string_view field = {}) {
        if (v.kind != Value::Prim || v.primType != type)
            fail(std::string(what) + (index >= 0 ? " element " + std::to_string(index) : "") +
                 (field.empty() ? "" : " " + std::string(field)) + " is not a " + primitiveName(type) +
                 " value");
        return v.bits;
    }

    const Object& primArray(const Object& rec, size_t k, uint8_t type) {
        const std::string_view name = kRecordMembers[k].name;
        const Object& a = deref(member(rec, k), name);
        if (a.kind != Object::PrimArray || a.primType != type)
            fail("member " + std::string(name) + " is not an array of " + primitiveName(type));
        return a;
    }

    // T must be a 4-byte type, as the copy takes 4 bytes per element; primitiveArray has already
    // made sure that raw_ holds them.
    template <class T>
    void words(const Object& rec, size_t k, uint8_t type, std::vector<T>& out) {
        const Object& a = primArray(rec, k, type);
        out.resize(a.count);
        const uint8_t* src = raw_.data() + a.first;
        if constexpr (std::endian::native == std::endian::little) {
            // A Boolean array of odd length can leave a.first unaligned, which memcpy allows and a
            // cast pointer would not. An empty array is skipped, since its pointers may be null.
            if (a.count) std::memcpy(out.data(), src, a.count * 4);
        } else {
            for (size_t i = 0; i < a.count; ++i, src += 4)
                out[i] = zen::bitCast<T>(uint32_t(src[0]) | uint32_t(src[1]) << 8 | uint32_t(src[2]) << 16 |
                                         uint32_t(src[3]) << 24);
        }
    }

    void bools(const Object& rec, size_t k, std::vector<bool>& out) {
        const Object& a = primArray(rec, k, PtBoolean);
        out.resize(a.count);
        // vector<bool> packs its elements, so they cannot be copied as a block; a byte other than
        // 0 counts as true.
        for (size_t i = 0; i < a.count; ++i) out[i] = raw_[a.first + i] != 0;
    }

    // Rebuilds the record starting from the root object. The numbers 0 to 12 used below are
    // positions in kRecordMembers, so reordering that table means changing them here. Objects that
    // the root does not lead to are ignored.
    MyLevelData build(int32_t rootId) {
        auto it = ids_.find(rootId);
        if (it == ids_.end()) fail("root object " + std::to_string(rootId) + " is missing");
        const Object& rec = objects_[it->second];
        if (rec.kind != Object::ClassObj || classes_[rec.classIndex].kind != ClassKind::Record)
            fail("root object is not a MyLevelData record");

        MyLevelData d(0, 0, 0, 0, 0);
        words(rec, 0, PtSingle, d.arrayOfPositionsX);
        words(rec, 1, PtSingle, d.arrayOfPositionsY);
        words(rec, 2, PtSingle, d.arrayOfPositionsZ);
        words(rec, 3, PtSingle, d.arrayOfLocalScaleX);
        words(rec, 4, PtInt32, d.arrayOfBaseSortingOrder);

        const Object& names = deref(member(rec, 5), "member arrayOfSortingLayerName");
        if (names.kind != Object::StringArray)
            fail("member arrayOfSortingLayerName is not an array of strings");
        d.arrayOfSortingLayerName.reserve(names.count);
        for (size_t i = 0; i < names.count; ++i) {
            const Value& v = values_[names.first + i];
            // A null name keeps its place as a default-constructed element, so the names after it
            // stay at their index.
            if (v.kind == Value::Null) {
                d.arrayOfSortingLayerName.emplace_back();
                continue;
            }
            const Object& s = deref(v, "arrayOfSortingLayerName", ptrdiff_t(i));
            if (s.kind != Object::String)
                fail("arrayOfSortingLayerName element " + std::to_string(i) + " is not a string");
            d.arrayOfSortingLayerName.emplace_back(s.text);
        }

        bools(rec, 6, d.arrayOfIsAllowToDrag);
        bools(rec, 7, d.arrayOfActiveStatus);
        words(rec, 8, PtInt32, d.arrayOfGeneratorObjectUsed);
        bools(rec, 9, d.arrayOfSwitcherObjectsUsed);
        words(rec, 10, PtInt32, d.arrayOfStateChangerObjectsUsed);

        const Object& entries = deref(member(rec, 11), "member arrayOfStructure");
        if (entries.kind != Object::EntryArray)
            fail("member arrayOfStructure is not an array of serializationInfo");
        d.arrayOfStructure.resize(entries.count);
        for (size_t i = 0; i < entries.count; ++i) {
            const auto at = ptrdiff_t(i);
            // A null entry gets through parsing and is refused here by deref.
            const Object& e = deref(values_[entries.first + i], "arrayOfStructure", at);
            if (e.kind != Object::ClassObj || classes_[e.classIndex].kind != ClassKind::Entry)
                fail("arrayOfStructure element " + std::to_string(i) + " is not a serializationInfo");
            d.arrayOfStructure[i].childIndex =
                zen::bitCast<int32_t>(prim(member(e, 0), PtInt32, "arrayOfStructure", at, "childIndex"));
            d.arrayOfStructure[i].parentIndex =
                zen::bitCast<int32_t>(prim(member(e, 1), PtInt32, "arrayOfStructure", at, "parentIndex"));
        }

        d.CameraX = zen::bitCast<float>(prim(member(rec, 12), PtSingle, "member CameraX"));
        return d;
    }

    Cursor in_;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, uint32_t> ids_;
    std::unordered_map<int32_t, uint32_t> classByObject_;
    std::deque<ClassInfo> classes_;  // stable: a class record's values may hold further class records
    std::vector<Object> objects_;
    std::vector<Value> values_;
    std::vector<uint8_t> raw_;
};

}  // namespace

LevelReadResult readLevelData(std::span<const uint8_t> bytes) {
    LevelReadResult r;
    try {
        // The record is assigned only when the whole stream has been read and rebuilt, so a
        // failure caught below leaves no half-filled record.
        r.record = Reader(bytes).read();
    } catch (const ReadError& e) {
        r.error = e.why;
    } catch (const std::bad_alloc&) {
        r.error = "out of memory while reading";
    }
    return r;
}

// Builds .NET binary streams by hand for the reader's tests: each piece of the layout on its own,
// so a test can reorder, repeat or damage them.
#pragma once
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Portable.h"

namespace nrbftest {

inline constexpr std::string_view kLib = "Verdanix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The order matters: both class records write the names as listed, and the type bytes in
// recordClassTyped and the references from refs3to14 match them by position.
inline const char* const kMembers[13] = {"arrayOfPositionsX",
                                         "arrayOfPositionsY",
                                         "arrayOfPositionsZ",
                                         "arrayOfLocalScaleX",
                                         "arrayOfBaseSortingOrder",
                                         "arrayOfSortingLayerName",
                                         "arrayOfIsAllowToDrag",
                                         "arrayOfActiveStatus",
                                         "arrayOfGeneratorObjectUsed",
                                         "arrayOfSwitcherObjectsUsed",
                                         "arrayOfStateChangerObjectsUsed",
                                         "arrayOfStructure",
                                         "CameraX"};

// Each call appends to one vector and returns *this, so a chain of calls lays out the stream in
// the order written. Ids, counts and order go unchecked. The default ids fit together: 1 is the
// root class record, 2 its library, 3 to 14 its arrays.
struct Bytes {
    std::vector<uint8_t> b;

    Bytes& u8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& raw(std::initializer_list<uint8_t> v) {
        b.insert(b.end(), v);
        return *this;
    }
    // Little-endian on any host. The cast to unsigned makes the shifts plain for negatives too:
    // 300 gives 2C 01 00 00, -1 gives FF four times.
    Bytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Bytes& f32(float v) { return i32(zen::bitCast<int32_t>(v)); }
    // The length goes first, seven bits at a time from the lowest, with the top bit set while more
    // follow: 300 is written as AC 02, and a length under 128 takes one byte.
    Bytes& str(std::string_view s) {
        size_t n = s.size();
        while (n >= 0x80) {
            b.push_back(uint8_t(n | 0x80));
            n >>= 7;
        }
        b.push_back(uint8_t(n));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& add(const Bytes& o) {
        b.insert(b.end(), o.b.begin(), o.b.end());
        return *this;
    }

    // ---- pieces ----
    Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    Bytes& library(int32_t id = 2, std::string_view name = kLib) { return u8(12).i32(id).str(name); }
    Bytes& recordClassTyped(int32_t id = 1, int32_t lib = 2, std::string_view name = "MyLevelData") {
        u8(5).i32(id).str(name).i32(13);
        for (auto* m : kMembers) str(m);
        // One byte per member: 7 is an array of primitives, 6 an array of strings, 4 a library
        // class, 0 a single primitive.
        raw({7, 7, 7, 7, 7, 6, 7, 7, 7, 7, 7, 4, 0});
        // Details for the members that need them, in member order: 11 is float, 8 int, 1 bool. The
        // string array has none, so ten bytes cover the first eleven members; the class array adds
        // its name and library, and the last 11 is CameraX.
        raw({11, 11, 11, 11, 8, 1, 1, 8, 1, 8}).str("serializationInfo[]").i32(lib).u8(11);
        return i32(lib);
    }
    // Carries no member types, so CameraX has to follow as typedSingle, where recordClassTyped
    // takes a bare f32.
    Bytes& recordClassUntyped(int32_t id = 1, int32_t lib = 2) {
        u8(3).i32(id).str("MyLevelData").i32(13);
        for (auto* m : kMembers) str(m);
        return i32(lib);
    }
    Bytes& ref(int32_t id) { return u8(9).i32(id); }
    // Covers the twelve array members; the value of CameraX still has to be appended after it.
    Bytes& refs3to14() {
        for (int32_t id = 3; id <= 14; ++id) ref(id);
        return *this;
    }
    Bytes& typedSingle(float v) { return u8(8).u8(11).f32(v); }
    Bytes& typedInt(int32_t v) { return u8(8).u8(8).i32(v); }
    Bytes& floats(int32_t id, std::initializer_list<float> v) {
        u8(15).i32(id).i32(int32_t(v.size())).u8(11);
        for (float f : v) f32(f);
        return *this;
    }
    Bytes& ints(int32_t id, std::initializer_list<int32_t> v) {
        u8(15).i32(id).i32(int32_t(v.size())).u8(8);
        for (int32_t x : v) i32(x);
        return *this;
    }
    Bytes& bools(int32_t id, std::initializer_list<uint8_t> v) {
        u8(15).i32(id).i32(int32_t(v.size())).u8(1);
        for (uint8_t x : v) u8(x);
        return *this;
    }
    // Writes the head alone; the caller appends the elements, as with entryArray.
    Bytes& stringArray(int32_t id, int32_t count) { return u8(17).i32(id).i32(count); }
    Bytes& string(int32_t id, std::string_view s) { return u8(6).i32(id).str(s); }
    Bytes& entryArray(int32_t id, int32_t count, int32_t lib = 2) {
        return u8(7).i32(id).u8(0).i32(1).i32(count).u8(4).str("serializationInfo").i32(lib);
    }
    Bytes& entryTyped(int32_t id, int32_t child, int32_t parent, int32_t lib = 2) {
        u8(5).i32(id).str("serializationInfo").i32(2).str("childIndex").str("parentIndex");
        return raw({0, 0, 8, 8}).i32(lib).i32(child).i32(parent);
    }
    // Borrows the member layout of the class record whose id is `meta`, so the two ints follow
    // bare, as they do in entryTyped.
    Bytes& entryWithId(int32_t id, int32_t meta, int32_t child, int32_t parent) {
        return u8(1).i32(id).i32(meta).i32(child).i32(parent);
    }
    Bytes& entryUntyped(int32_t id, int32_t child, int32_t parent, int32_t lib = 2) {
        u8(3).i32(id).str("serializationInfo").i32(2).str("childIndex").str("parentIndex").i32(lib);
        return typedInt(child).typedInt(parent);
    }
    Bytes& end() { return u8(11); }
};

}  // namespace nrbftest

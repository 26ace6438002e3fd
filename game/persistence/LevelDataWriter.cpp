/*
 * Serializes a level record into one in-memory byte stream. The lengths of the eight parallel
 * arrays are checked first, then the header, the library and a class record come out, and that
 * class record holds only references to arrays that follow it. The arrays are then written in
 * ascending id order, and an end marker closes the stream. Out collects the bytes, and the ids tie
 * the parts together, so the order of the calls is itself part of the format.
 */
#include "game/persistence/LevelDataWriter.h"

#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/core/Portable.h"
#include "game/persistence/NrbfFormat.h"

using namespace nrbf;

namespace {

constexpr int32_t kRecordId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;

// Counts are signed 32-bit in the stream, so a larger size would wrap. The throw can come midway
// through writing; the partial buffer is then dropped and the caller gets no bytes.
int32_t checkedCount(size_t n) {
    if (n > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("level data: array or string too long for the file format");
    return static_cast<int32_t>(n);
}

class Out {
  public:
    explicit Out(size_t reserve) { bytes_.reserve(reserve); }

    void u8(uint8_t v) { bytes_.push_back(v); }
    void i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        // Shifts put the low byte first on any host: 1 becomes 01 00 00 00 and -1 becomes FF FF FF
        // FF.
        const uint8_t b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
        bytes_.insert(bytes_.end(), b, b + 4);
    }
    void f32(float v) { i32(zen::bitCast<int32_t>(v)); }
    // Byte length in 7-bit groups, low group first, then the UTF-8 bytes.
    void str(std::string_view s) {
        // A length of 300 gives AC 02: the low seven bits (2C) with the continue bit set, then 300
        // >> 7 = 2. Lengths up to 127 take a single byte.
        auto n = static_cast<uint32_t>(checkedCount(s.size()));
        while (n >= 0x80) {
            u8(uint8_t(n | 0x80));
            n >>= 7;
        }
        u8(uint8_t(n));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    template <class T>
    void primitiveArray(int32_t id, uint8_t type, const std::vector<T>& v) {
        u8(ArraySinglePrimitive);
        i32(id);
        i32(checkedCount(v.size()));
        u8(type);
        // std::vector<bool> has no contiguous element storage to copy from, so each flag is
        // written as its own 0 or 1 byte.
        if constexpr (std::is_same_v<T, bool>) {
            for (bool b : v) u8(b ? 1 : 0);
        } else if constexpr (std::endian::native == std::endian::little) {
            const size_t at = bytes_.size();
            bytes_.resize(at + v.size() * 4);
            // The block copy assumes 4-byte elements, which float and int32_t are. An empty vector
            // may return a null data pointer, which memcpy must not be given even for zero bytes.
            if (!v.empty()) std::memcpy(bytes_.data() + at, v.data(), v.size() * 4);
        } else {
            for (T x : v) i32(zen::bitCast<int32_t>(x));
        }
    }
    std::vector<uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<uint8_t> bytes_;
};

// Runs of missing strings are written the way the managed serializer writes them.
void nullRun(Out& out, int32_t run) {
    // The shortest form wins: a run of 1 takes one byte, 2 to 255 take two, and 256 or more take
    // five. Callers pass only runs above zero.
    if (run == 1) {
        out.u8(ObjectNull);
    } else if (run < 256) {
        out.u8(ObjectNullMultiple256);
        out.u8(uint8_t(run));
    } else {
        out.u8(ObjectNullMultiple);
        out.i32(run);
    }
}

}  // namespace

std::vector<uint8_t> writeLevelData(const MyLevelData& r) {
    const size_t n = r.arrayOfPositionsX.size();
    // Checked before any output, because a reader pairs these arrays by index. The other four
    // arrays have lengths of their own and are not compared.
    if (r.arrayOfPositionsY.size() != n || r.arrayOfPositionsZ.size() != n ||
        r.arrayOfLocalScaleX.size() != n || r.arrayOfBaseSortingOrder.size() != n ||
        r.arrayOfSortingLayerName.size() != n || r.arrayOfIsAllowToDrag.size() != n ||
        r.arrayOfActiveStatus.size() != n)
        throw std::invalid_argument("level data: the eight per-object arrays differ in length");
    // Only a reservation, so a low guess costs a reallocation and never changes the output. The 17
    // is one later structure entry: a tag byte, two ids and two ints.
    size_t estimate = 1024 + n * 40 + r.arrayOfStructure.size() * 17 +
                      (r.arrayOfGeneratorObjectUsed.size() + r.arrayOfStateChangerObjectsUsed.size()) * 4 +
                      r.arrayOfSwitcherObjectsUsed.size();
    for (const auto& s : r.arrayOfSortingLayerName)
        if (s) estimate += s->size() + 10;
    Out out(estimate);

    out.u8(SerializedStreamHeader);
    out.i32(kRecordId);
    out.i32(-1);
    out.i32(1);
    out.i32(0);

    out.u8(BinaryLibrary);
    out.i32(kLibraryId);
    out.str(kLibraryName);

    out.u8(ClassWithMembersAndTypes);
    out.i32(kRecordId);
    out.str(kRecordClass);
    out.i32(int32_t(kRecordMembers.size()));
    for (const auto& m : kRecordMembers) out.str(m.name);
    // Names, type tags and extra type information go out in three separate passes, not member by
    // member. The string array adds nothing in the third pass.
    for (const auto& m : kRecordMembers) out.u8(m.binaryType);
    for (const auto& m : kRecordMembers) {
        if (m.binaryType == BtPrimitive || m.binaryType == BtPrimitiveArray) {
            out.u8(m.primitiveType);
        } else if (m.binaryType == BtClass) {
            out.str(kEntryArrayClass);
            out.i32(kLibraryId);
        }
    }
    out.i32(kLibraryId);

    // Forward references to ids 3 to 14, in member order; i = 5 gives id 8, the string array. The
    // literal ids used below must match these. CameraX, the thirteenth member, follows as a plain
    // value.
    for (int32_t i = 0; i < 12; ++i) {
        out.u8(MemberReference);
        out.i32(kFirstArrayId + i);
    }
    out.f32(r.CameraX);

    out.primitiveArray(3, PtSingle, r.arrayOfPositionsX);
    out.primitiveArray(4, PtSingle, r.arrayOfPositionsY);
    out.primitiveArray(5, PtSingle, r.arrayOfPositionsZ);
    out.primitiveArray(6, PtSingle, r.arrayOfLocalScaleX);
    out.primitiveArray(7, PtInt32, r.arrayOfBaseSortingOrder);

    // 15, the first id after the twelve arrays. Strings and structure entries both draw from this
    // counter, so their numbers never overlap.
    int32_t nextId = kFirstArrayId + 12;
    out.u8(ArraySingleString);
    out.i32(8);
    out.i32(checkedCount(r.arrayOfSortingLayerName.size()));
    int32_t nulls = 0;
    for (const auto& s : r.arrayOfSortingLayerName) {
        if (!s) {
            ++nulls;
            continue;
        }
        // Pending nulls must go out before the string that ends their run, and the exchange resets
        // the count. For {null, null, "A"} this writes one run of 2, then "A" with id 15; nulls
        // use up no id.
        if (nulls) nullRun(out, std::exchange(nulls, 0));
        out.u8(BinaryObjectString);
        out.i32(nextId++);
        out.str(*s);
    }
    // Nulls at the end have no string after them to trigger the write.
    if (nulls) nullRun(out, nulls);

    out.primitiveArray(9, PtBoolean, r.arrayOfIsAllowToDrag);
    out.primitiveArray(10, PtBoolean, r.arrayOfActiveStatus);
    out.primitiveArray(11, PtInt32, r.arrayOfGeneratorObjectUsed);
    out.primitiveArray(12, PtBoolean, r.arrayOfSwitcherObjectsUsed);
    out.primitiveArray(13, PtInt32, r.arrayOfStateChangerObjectsUsed);

    out.u8(BinaryArray);
    out.i32(14);
    out.u8(kBinaryArraySingle);
    out.i32(1);
    out.i32(checkedCount(r.arrayOfStructure.size()));
    out.u8(BtClass);
    out.str(kEntryClass);
    out.i32(kLibraryId);
    int32_t firstEntryId = 0;
    for (const auto& e : r.arrayOfStructure) {
        // Entry ids are negative but continue the strings' counter: after two non-null strings (15
        // and 16) the entries get -17, -18 and so on.
        const int32_t id = -(nextId++);
        // Zero is never an entry id, so it can mean "none yet". The first entry carries the full
        // class description and later ones only point back to its id. An empty list writes no
        // description.
        if (firstEntryId == 0) {
            firstEntryId = id;
            out.u8(ClassWithMembersAndTypes);
            out.i32(id);
            out.str(kEntryClass);
            out.i32(int32_t(kEntryMembers.size()));
            for (const auto& m : kEntryMembers) out.str(m.name);
            for (const auto& m : kEntryMembers) out.u8(m.binaryType);
            for (const auto& m : kEntryMembers) out.u8(m.primitiveType);
            out.i32(kLibraryId);
        } else {
            out.u8(ClassWithId);
            out.i32(id);
            out.i32(firstEntryId);
        }
        out.i32(e.childIndex);
        out.i32(e.parentIndex);
    }

    out.u8(MessageEnd);
    return out.take();
}

// The scene save file's bytes: fixed golden streams, id numbering, round trips, and the reader's
// handling of every other way a .NET serializer may encode the same record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>

#include "game/persistence/LevelDataReader.h"
#include "game/persistence/LevelDataWriter.h"
#include "tests/persistence/NrbfBytes.h"

using nrbftest::Bytes;

namespace {

// Everything before member 13's value: header, library, class record and the twelve references.
Bytes prologue() {
    // The builder's calls append in stream order and can be chained. References 3 to 14 name the
    // twelve arrays before any of them has been written; the arrays follow later under those ids.
    return Bytes().header().library().recordClassTyped().refs3to14();
}

// The same record is spelled out as bytes in TwoObjectsOneHierarchyEntry and in twoObjectParts, so
// a changed value here has to change there as well.
MyLevelData twoObjects() {
    MyLevelData d(2, 1, 0, 1, 1);
    d.arrayOfPositionsX = {1.5f, -2.0f};
    d.arrayOfPositionsY = {0.25f, -3.0f};
    d.arrayOfPositionsZ = {0.0f, -0.5f};
    d.arrayOfLocalScaleX = {1.0f, -1.0f};
    d.arrayOfBaseSortingOrder = {120, -7};
    d.arrayOfSortingLayerName = {"Default", "Drag_Layer"};
    d.arrayOfIsAllowToDrag = {true, false};
    d.arrayOfActiveStatus = {false, true};
    d.arrayOfSwitcherObjectsUsed = {true};
    d.arrayOfStateChangerObjectsUsed = {3};
    d.arrayOfStructure = {{0, -1}};
    d.CameraX = -12.75f;
    return d;
}

LevelReadResult read(const Bytes& b) {
    return readLevelData(b.b);
}

}  // namespace

TEST(LevelDataGolden, EmptyRecord) {
    Bytes want = prologue();
    // Empty arrays are still written, each with its id and a count of 0, because the class record
    // refers to all twelve.
    want.f32(0).floats(3, {}).floats(4, {}).floats(5, {}).floats(6, {}).ints(7, {}).stringArray(8, 0);
    want.bools(9, {}).bools(10, {}).ints(11, {}).bools(12, {}).ints(13, {}).entryArray(14, 0).end();
    const auto got = writeLevelData(MyLevelData(0, 0, 0, 0, 0));
    EXPECT_EQ(got, want.b);
    // The fixed start: header, then library 2 with a 63-byte name.
    const std::vector<uint8_t> start = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0,
                                        0, 0, 0, 0, 0, 12,   2,    0,    0,    0, 63};
    // std::equal is given no end for the second range, so got must be known to be long enough
    // first.
    ASSERT_GE(got.size(), start.size());
    EXPECT_TRUE(std::equal(start.begin(), start.end(), got.begin()));
    // This is the byte that end() appends, the last one in the stream.
    EXPECT_EQ(got.back(), 11);
}

TEST(LevelDataGolden, TwoObjectsOneHierarchyEntry) {
    Bytes want = prologue();
    want.f32(-12.75f);
    want.floats(3, {1.5f, -2.0f}).floats(4, {0.25f, -3.0f}).floats(5, {0.0f, -0.5f}).floats(6, {1.0f, -1.0f});
    want.ints(7, {120, -7});
    want.stringArray(8, 2).string(15, "Default").string(16, "Drag_Layer");
    want.bools(9, {1, 0}).bools(10, {0, 1}).ints(11, {}).bools(12, {1}).ints(13, {3});
    // The two strings took ids 15 and 16, so the hierarchy entry gets the next number, negated:
    // -17.
    want.entryArray(14, 1).entryTyped(-17, 0, -1).end();
    EXPECT_EQ(writeLevelData(twoObjects()), want.b);
    // Spelled out: CameraX -12.75f is 0xC14C0000, little-endian right after reference 14.
    const auto got = writeLevelData(twoObjects());
    const Bytes pro = prologue();
    // Makes sure the four bytes compared below exist before iterators are formed over them.
    ASSERT_GT(got.size(), pro.b.size() + 4);
    EXPECT_EQ(std::vector<uint8_t>(got.begin() + std::ptrdiff_t(pro.b.size()),
                                   got.begin() + std::ptrdiff_t(pro.b.size()) + 4),
              (std::vector<uint8_t>{0x00, 0x00, 0x4C, 0xC1}));
}

// Lengths are stored seven bits to a byte, lowest bits first, with the high bit set while more
// bytes follow. So 127 is 7F, 128 is 80 01 and 16384 is 80 80 01: the three strings are the
// longest with a one-byte prefix and the shortest with two and three bytes.
TEST(LevelDataGolden, StringLengthPrefixes) {
    MyLevelData d(3, 0, 0, 0, 0);
    d.arrayOfSortingLayerName = {std::string(127, 'a'), std::string(128, 'b'), std::string(16384, 'c')};
    const auto got = writeLevelData(d);
    // Searches for the head of a string record: type byte, id, length prefix and first character.
    // Gives its offset, or -1 when it is absent.
    auto find = [&](std::vector<uint8_t> head) {
        auto it = std::search(got.begin(), got.end(), head.begin(), head.end());
        return it == got.end() ? -1 : std::ptrdiff_t(it - got.begin());
    };
    const auto a = find({6, 15, 0, 0, 0, 0x7F, 'a'});
    const auto b = find({6, 16, 0, 0, 0, 0x80, 0x01, 'b'});
    const auto c = find({6, 17, 0, 0, 0, 0x80, 0x80, 0x01, 'c'});
    ASSERT_GT(a, 0);
    // One type byte, four id bytes and one length byte make 6, then come 127 characters. The next
    // record has a two-byte length, hence 7 + 128. Exact offsets prove that the strings lie back
    // to back.
    EXPECT_EQ(b, a + 6 + 127);
    EXPECT_EQ(c, b + 7 + 128);
    const auto back = readLevelData(got);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back.record, d);
}

// With n saved objects the strings take 15..14+n and hierarchy entries -(15+n) onwards, the later
// ones pointing back at the first one's class record.
class LevelDataIds : public testing::TestWithParam<std::pair<int, int>> {};

// Takes n saved objects and m hierarchy entries and builds the expected stream by hand. For n = 3
// and m = 4 the strings get ids 15, 16 and 17, and the entries get -18, -19, -20 and -21.
TEST_P(LevelDataIds, NumberedInWritingOrder) {
    const auto [n, m] = GetParam();
    MyLevelData d(n, m, 0, 0, 0);
    Bytes want = prologue();
    want.f32(0);
    // Ids 3 to 6 are the four float arrays, which share one layout: array type byte, id, count,
    // element type, then the values.
    for (int32_t id = 3; id <= 6; ++id) {
        want.u8(15).i32(id).i32(n).u8(11);
        for (int i = 0; i < n; ++i) want.f32(0);
    }
    want.u8(15).i32(7).i32(n).u8(8);
    for (int i = 0; i < n; ++i) want.i32(0);
    want.stringArray(8, n);
    for (int i = 0; i < n; ++i) {
        d.arrayOfSortingLayerName[size_t(i)] = "L" + std::to_string(i);
        want.string(15 + i, "L" + std::to_string(i));
    }
    for (int32_t id = 9; id <= 10; ++id) {
        want.u8(15).i32(id).i32(n).u8(1);
        for (int i = 0; i < n; ++i) want.u8(0);
    }
    want.ints(11, {}).bools(12, {}).ints(13, {}).entryArray(14, m);
    for (int j = 0; j < m; ++j) {
        // Each entry names the one before it as its parent, so the first has parent -1 and no two
        // entries are alike.
        d.arrayOfStructure[size_t(j)] = {j, j - 1};
        // Only the first entry spells out its class and members. The others give their own id and
        // the first one's, so for n = 3 all of them point at -18.
        if (j == 0)
            want.entryTyped(-(15 + n), 0, -1);
        else
            want.entryWithId(-(15 + n + j), -(15 + n), j, j - 1);
    }
    want.end();
    EXPECT_EQ(writeLevelData(d), want.b);
}

// The zero counts matter: with no strings the entries start at -15, and with no entries no class
// is described at all.
INSTANTIATE_TEST_SUITE_P(Counts, LevelDataIds,
                         testing::Values(std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1},
                                         std::pair{3, 4}, std::pair{0, 3}));

TEST(LevelDataGolden, NullStringsWrittenAsManagedNullRecordsWithoutIds) {
    MyLevelData d(300, 1, 0, 0, 0);  // entries 0 and 2..257 and 259..299 stay null
    d.arrayOfSortingLayerName[1] = "x";
    d.arrayOfSortingLayerName[258] = "y";
    Bytes strings;
    // One null is the single byte 10. A run has its count in one byte after 13 if it fits, and in
    // four bytes after 14 if not: indices 2 to 257 make 256 nulls, one too many for a byte, while
    // 259 to 299 make 41. The nulls take no ids, so "y" is 16.
    strings.stringArray(8, 300).u8(10).string(15, "x").u8(14).i32(256).string(16, "y").u8(13).u8(41);
    const auto got = writeLevelData(d);
    EXPECT_NE(std::search(got.begin(), got.end(), strings.b.begin(), strings.b.end()), got.end());
    Bytes entry;
    // Only the two real strings were numbered, so the entry is -17 although the record has 300
    // objects.
    entry.entryTyped(-17, 0, 0);
    EXPECT_NE(std::search(got.begin(), got.end(), entry.b.begin(), entry.b.end()), got.end());
    const auto back = readLevelData(got);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back.record, d);
}

TEST(LevelDataGolden, WriterRefusesPerObjectArraysOfDifferentLengths) {
    // One round for each of the eight arrays that hold one value per saved object. Some are made
    // shorter and some longer, as either has to be refused.
    for (int k = 0; k < 8; ++k) {
        MyLevelData d(3, 0, 0, 0, 0);
        switch (k) {
            case 0:
                d.arrayOfPositionsX.pop_back();
                break;
            case 1:
                d.arrayOfPositionsY.pop_back();
                break;
            case 2:
                d.arrayOfPositionsZ.pop_back();
                break;
            case 3:
                d.arrayOfLocalScaleX.push_back(0);
                break;
            case 4:
                d.arrayOfBaseSortingOrder.pop_back();
                break;
            case 5:
                d.arrayOfSortingLayerName.resize(1000);
                break;
            case 6:
                d.arrayOfIsAllowToDrag.pop_back();
                break;
            case 7:
                d.arrayOfActiveStatus.push_back(true);
                break;
        }
        // The writer reports bad lengths by throwing, unlike the reader, which returns a result
        // with an error text.
        EXPECT_THROW(writeLevelData(d), std::invalid_argument) << k;
    }
}

TEST(LevelDataRoundTrip, ManyMissingStrings) {
    MyLevelData d(100000, 0, 0, 0, 0);  // every name null: one null run of 100000
    // The names shrink to one short null record, while the other seven arrays still take 22 bytes
    // for each object: four floats, an int and two bools. The stream therefore stays far longer
    // than the count of names, which the reader compares with the size of the data.
    const auto bytes = writeLevelData(d);
    const auto back = readLevelData(bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back.record, d);
}

TEST(LevelDataRoundTrip, LargeRandomRecord) {
    // A fixed seed gives the generator the same sequence in each run, so a failure can be
    // repeated.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-1000.0f, 1000.0f);
    std::uniform_int_distribution<int32_t> any(std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    const int n = 5000, m = 7000;
    MyLevelData d(n, m, 37, 11, 23);
    // The empty string is included because it has to stay distinct from a null name, and the
    // non-ASCII one because its length in bytes differs from its length in characters.
    const char* layers[] = {"Default", "Drag_Layer", "Character_Layer", "Ünïcödé 層", ""};
    for (int i = 0; i < n; ++i) {
        d.arrayOfPositionsX[size_t(i)] = pos(rng);
        d.arrayOfPositionsY[size_t(i)] = pos(rng);
        d.arrayOfPositionsZ[size_t(i)] = pos(rng);
        d.arrayOfLocalScaleX[size_t(i)] = pos(rng) / 100;
        d.arrayOfBaseSortingOrder[size_t(i)] = any(rng);
        // Indices 0, 97, 194 and so on keep their null, which scatters 52 missing names among the
        // 5000.
        if (i % 97 != 0) d.arrayOfSortingLayerName[size_t(i)] = layers[rng() % 5];
        d.arrayOfIsAllowToDrag[size_t(i)] = rng() & 1;
        d.arrayOfActiveStatus[size_t(i)] = rng() & 1;
    }
    for (auto& v : d.arrayOfGeneratorObjectUsed) v = any(rng);
    for (size_t i = 0; i < d.arrayOfSwitcherObjectsUsed.size(); ++i)
        d.arrayOfSwitcherObjectsUsed[i] = rng() & 1;
    for (auto& v : d.arrayOfStateChangerObjectsUsed) v = any(rng);
    for (auto& e : d.arrayOfStructure) e = {any(rng), any(rng)};
    // These overwrite random values after the loops with ones that a conversion could lose:
    // negative zero, the smallest subnormal and infinity.
    d.arrayOfPositionsZ[5] = -0.0f;
    d.arrayOfPositionsX[6] = std::numeric_limits<float>::denorm_min();
    d.arrayOfPositionsY[7] = std::numeric_limits<float>::infinity();
    d.CameraX = -345.678f;

    const auto bytes = writeLevelData(d);
    const auto back = readLevelData(bytes);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(*back.record, d);
    // Comparing bytes is stricter than comparing floats, for which -0.0 and 0.0 are equal.
    EXPECT_EQ(writeLevelData(*back.record), bytes);
}

TEST(LevelDataReader, BoolsAreZeroOrOneOnWriteAndAnyNonZeroIsTrueOnRead) {
    MyLevelData d(2, 0, 0, 2, 0);
    d.arrayOfIsAllowToDrag = {true, false};
    d.arrayOfSwitcherObjectsUsed = {false, true};
    Bytes b = prologue();
    b.f32(0).floats(3, {0, 0}).floats(4, {0, 0}).floats(5, {0, 0}).floats(6, {0, 0}).ints(7, {0, 0});
    // The nulls for both layer names are written as one run of 2. The values 0xFF and 7 stand
    // where the writer would put 1, and both must be read as true.
    b.stringArray(8, 2).u8(13).u8(2).bools(9, {0xFF, 0}).bools(10, {0, 0}).ints(11, {}).bools(12, {0, 7});
    b.ints(13, {}).entryArray(14, 0).end();
    const auto r = read(b);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.record, d);
}

TEST(LevelDataReader, EveryTruncationFailsCleanly) {
    MyLevelData d = twoObjects();
    // More entries than twoObjects() has, so that some cuts fall inside entries that only point
    // back at the first one's class.
    d.arrayOfStructure = {{0, -1}, {1, 0}, {2, 0}};
    d.arrayOfGeneratorObjectUsed = {4, 5};
    const auto bytes = writeLevelData(d);
    // Tries each length from 0 up to one byte short of the whole, so every record in the stream
    // gets cut at every position.
    for (size_t len = 0; len < bytes.size(); ++len) {
        const auto r = readLevelData(std::span(bytes.data(), len));
        EXPECT_FALSE(r.ok()) << "accepted a file cut at byte " << len;
        EXPECT_FALSE(r.error.empty()) << len;
    }
    // One byte too many is refused as well. The last check shows that the uncut stream is
    // accepted, so the refusals above come from the length alone.
    auto longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(readLevelData(longer).ok());
    EXPECT_TRUE(readLevelData(bytes).ok());
}

// ---- Other encodings of the same record ----

namespace {

// twoObjects() with its pieces in the given order; each piece is the bytes of one top-level object.
struct Parts {
    // Slot k holds the array with id k + 3, so arrays[0] is id 3 and arrays[11] is id 14.
    Bytes arrays[12];
    Bytes cls;
    // The member values follow directly on the class record: twelve references, then CameraX. They
    // are kept apart so that a test can replace one without the other.
    Bytes values;
};

Parts twoObjectParts() {
    Parts p;
    p.arrays[0].floats(3, {1.5f, -2.0f});
    p.arrays[1].floats(4, {0.25f, -3.0f});
    p.arrays[2].floats(5, {0.0f, -0.5f});
    p.arrays[3].floats(6, {1.0f, -1.0f});
    p.arrays[4].ints(7, {120, -7});
    p.arrays[5].stringArray(8, 2).string(15, "Default").string(16, "Drag_Layer");
    p.arrays[6].bools(9, {1, 0});
    p.arrays[7].bools(10, {0, 1});
    p.arrays[8].ints(11, {});
    p.arrays[9].bools(12, {1});
    p.arrays[10].ints(13, {3});
    p.arrays[11].entryArray(14, 1).entryTyped(-17, 0, -1);
    p.cls.recordClassTyped();
    p.values.refs3to14().f32(-12.75f);
    return p;
}

// Puts the arrays either after the class record, so that its references point forward, or before
// it, so that they point back. The class record and its values always stay together, as the values
// have no header of their own.
Bytes assemble(const Parts& p, bool arraysFirst) {
    Bytes b;
    b.header().library();
    if (!arraysFirst) b.add(p.cls).add(p.values);
    for (const auto& a : p.arrays) b.add(a);
    if (arraysFirst) b.add(p.cls).add(p.values);
    return b.end();
}

}  // namespace

// The baseline for the tests below: if this one fails, the fault is in the shared parts and not in
// the altered piece.
TEST(LevelDataReaderEncodings, WriterFormAsBuiltByHand) {
    const auto r = read(assemble(twoObjectParts(), false));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.record, twoObjects());
}

TEST(LevelDataReaderEncodings, ArraysBeforeTheClassRecord) {
    const auto r = read(assemble(twoObjectParts(), true));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.record, twoObjects());
}

TEST(LevelDataReaderEncodings, StringAsReferenceToAnEarlierOne) {
    Parts p = twoObjectParts();
    // The builder only appends, so a slot has to be emptied before it is given new contents.
    p.arrays[5] = Bytes();
    // Three names from one string: 15 is defined here and referred to again, while 16 is defined
    // only further on in the stream. A reader therefore cannot settle references until it has seen
    // all objects.
    p.arrays[5].stringArray(8, 3).string(15, "Default").ref(15).ref(16);
    p.arrays[9] = Bytes();
    p.arrays[9].bools(12, {1}).string(16, "Character_Layer");  // a string placed at top level, later
    p.arrays[0] = Bytes(), p.arrays[0].floats(3, {1.5f, -2.0f, 0});
    p.arrays[1] = Bytes(), p.arrays[1].floats(4, {0.25f, -3.0f, 0});
    p.arrays[2] = Bytes(), p.arrays[2].floats(5, {0.0f, -0.5f, 0});
    p.arrays[3] = Bytes(), p.arrays[3].floats(6, {1.0f, -1.0f, 0});
    p.arrays[4] = Bytes(), p.arrays[4].ints(7, {120, -7, 0});
    p.arrays[6] = Bytes(), p.arrays[6].bools(9, {1, 0, 0});
    p.arrays[7] = Bytes(), p.arrays[7].bools(10, {0, 1, 0});
    const auto r = read(assemble(p, false));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.record->arrayOfSortingLayerName,
              (std::vector<std::optional<std::string>>{"Default", "Default", "Character_Layer"}));
}

TEST(LevelDataReaderEncodings, NullStringElements) {
    Parts p = twoObjectParts();
    p.arrays[5] = Bytes();
    // 1 + 3 + 256 + 1 nulls around two strings: 263 entries
    p.arrays[5].stringArray(8, 263).u8(10).string(15, "a").u8(13).u8(3).u8(14).i32(256).string(16, "b").u8(
        10);
    // The other per-object arrays still hold two values here. The reader is expected to accept
    // lengths that differ, unlike writeLevelData, which throws.
    const auto r = read(assemble(p, false));
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& names = r.record->arrayOfSortingLayerName;
    ASSERT_EQ(names.size(), 263u);
    EXPECT_FALSE(names[0]);
    EXPECT_EQ(names[1], "a");
    // 3 + 256 nulls after "a" at index 1 fill indices 2 to 260, which puts "b" at 261 and the last
    // null at 262.
    for (size_t i = 2; i < 261; ++i) EXPECT_FALSE(names[i]) << i;
    EXPECT_EQ(names[261], "b");
    EXPECT_FALSE(names[262]);
}

TEST(LevelDataReaderEncodings, ClassRecordsWithoutTypesAndTypedPrimitiveMembers) {
    Parts p = twoObjectParts();
    p.cls = Bytes();
    p.cls.recordClassUntyped();
    p.values = Bytes();
    // With no types in the class record, a primitive value has to bring its own type along; plain
    // references need none.
    p.values.refs3to14().typedSingle(-12.75f);
    p.arrays[11] = Bytes();
    p.arrays[11].entryArray(14, 2).entryUntyped(-17, 0, -1);
    // This entry has id -18 and takes its member list from -17. As that list has no types, both
    // integers are again written with theirs.
    p.arrays[11].u8(1).i32(-18).i32(-17).typedInt(1).typedInt(0);  // shares the untyped member list
    const auto r = read(assemble(p, false));
    ASSERT_TRUE(r.ok()) << r.error;
    MyLevelData want = twoObjects();
    want.arrayOfStructure = {{0, -1}, {1, 0}};
    EXPECT_EQ(*r.record, want);
}

TEST(LevelDataReaderEncodings, MembersInAnotherOrderInlineArraysAndAnotherLibraryVersion) {
    // Members listed CameraX first, with arrayOfStructure written inline instead of by reference.
    Bytes b;
    b.header().library(5, "Verdanix, Version=2.1.0.0, Culture=neutral, PublicKeyToken=null");
    // The names are followed by their types in the same order. CameraX comes first here, so the
    // reader has to match values to members by name and not by position.
    b.u8(5).i32(1).str("MyLevelData").i32(13).str("CameraX");
    for (int k = 0; k < 12; ++k) b.str(nrbftest::kMembers[k]);
    // First one kind byte for each of the 13 members, then further detail only for those that need
    // it. CameraX and the ten primitive arrays add an element type each, which makes 11 bytes; the
    // string array adds nothing.
    b.raw({0, 7, 7, 7, 7, 7, 6, 7, 7, 7, 7, 7, 4}).raw({11, 11, 11, 11, 11, 8, 1, 1, 8, 1, 8});
    // The last member adds a class name and a library id. The second 5 is the library of
    // MyLevelData itself; both must match the id declared above.
    b.str("serializationInfo[]").i32(5).i32(5);
    b.f32(-12.75f);
    for (int32_t id = 3; id <= 13; ++id) b.ref(id);
    // Stands where reference 14 would be, so the array and its two entries are read in the middle
    // of the class record's values.
    b.u8(7).i32(14).u8(0).i32(1).i32(2).u8(4).str("serializationInfo").i32(5);
    b.entryTyped(-17, 0, -1, 5).entryWithId(-18, -17, 1, 0);
    Parts p = twoObjectParts();
    // Stops at 11 because the array in slot 11 is already written inline; adding it would define
    // id 14 twice.
    for (int k = 0; k < 11; ++k) b.add(p.arrays[k]);
    b.end();
    const auto r = read(b);
    ASSERT_TRUE(r.ok()) << r.error;
    MyLevelData want = twoObjects();
    want.arrayOfStructure = {{0, -1}, {1, 0}};
    EXPECT_EQ(*r.record, want);
}

TEST(LevelDataReaderEncodings, PrimitiveArrayWrittenAsBinaryArray) {
    Parts p = twoObjectParts();
    p.arrays[4] = Bytes();
    // The general array form: id 7, one dimension, length 2, then a primitive element type and the
    // values. It must end up the same as the short form that ints() writes.
    p.arrays[4].u8(7).i32(7).u8(0).i32(1).i32(2).u8(0).u8(8).i32(120).i32(-7);
    const auto r = read(assemble(p, false));
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(*r.record, twoObjects());
}

// ---- Refusals ----

struct BadCase {
    const char* name;
    // A function rather than finished bytes, so a stream is built only when its test runs.
    std::function<Bytes()> make;
    const char* reason;  // a piece of the expected reason
    // Lets gtest show the case's name in place of a dump of the object's bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class LevelDataReaderRefuses : public testing::TestWithParam<BadCase> {};

TEST_P(LevelDataReaderRefuses, WithAReason) {
    const auto r = read(GetParam().make());
    EXPECT_FALSE(r.ok());
    // Checking the reason as well keeps a case from passing because the stream was refused for
    // something else.
    EXPECT_NE(r.error.find(GetParam().reason), std::string::npos) << r.error;
}

namespace {
// Replaces the array in slot k and leaves the rest of the stream valid, so the refusal can be
// traced to that piece. An empty Bytes drops the array while the class record still refers to its
// id, k + 3.
Bytes withArray(int k, Bytes a) {
    Parts p = twoObjectParts();
    p.arrays[k] = std::move(a);
    return assemble(p, false);
}
}  // namespace

// The name of each case becomes part of the test name, so names must be unique and free of spaces.
// The huge counts need an early check: 0x7FFFFFFF floats would take about 8 GB, and the count has
// to be refused before memory is set aside for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDataReaderRefuses,
    testing::Values(
        BadCase{"Empty", [] { return Bytes(); }, "truncated"},
        BadCase{"NotAStream",
                [] {
                    return Bytes().raw({'P', 'K', 3, 4});
                },
                "not a .NET binary stream"},
        BadCase{"Version", [] { return Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end(); }, "version"},
        BadCase{
            "WrongClass",
            [] {
                return Bytes().header().library().recordClassTyped(1, 2, "YourLevelData").refs3to14().end();
            },
            "unexpected class 'YourLevelData'"},
        BadCase{"WrongLibrary",
                [] {
                    Parts p = twoObjectParts();
                    Bytes b;
                    // The name has one letter more than the accepted one, so a comparison of the
                    // beginning alone would let it through. The library string as a whole need not
                    // match, as another test accepts a different one.
                    b.header().library(2, "Verdanixx, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
                    return b.add(p.cls).add(p.values);
                },
                "not Verdanix"},
        BadCase{"UnknownLibrary", [] { return Bytes().header().recordClassTyped(1, 9).end(); },
                "unknown library id 9"},
        BadCase{"MissingMember",
                [] {
                    Bytes b;
                    // States 12 members and lists the arrays without CameraX. Nothing follows the
                    // names, so the count has to be checked before the types are read.
                    b.header().library().u8(5).i32(1).str("MyLevelData").i32(12);
                    for (int k = 0; k < 12; ++k) b.str(nrbftest::kMembers[k]);
                    return b;
                },
                "has 12 members"},
        BadCase{"RenamedMember",
                [] {
                    Bytes b;
                    b.header().library().u8(3).i32(1).str("MyLevelData").i32(13);
                    for (int k = 0; k < 12; ++k) b.str(nrbftest::kMembers[k]);
                    return b.str("CameraY");
                },
                "unexpected member 'CameraY'"},
        BadCase{"WrongBinaryType",
                [] {
                    Bytes b;
                    b.header().library().u8(5).i32(1).str("MyLevelData").i32(13);
                    for (auto* m : nrbftest::kMembers) b.str(m);
                    // Only the last kind byte is wrong: CameraX gets 2 where 0 belongs, and the
                    // twelve before it are in order.
                    return b.raw({7, 7, 7, 7, 7, 6, 7, 7, 7, 7, 7, 4, 2});
                },
                "CameraX has binary type 2"},
        BadCase{"WrongArrayElementType",
                [] {
                    return withArray(0, Bytes().ints(3, {1, 2}));
                },
                "arrayOfPositionsX is not an array of Single"},
        BadCase{"HugeCount", [] { return withArray(0, Bytes().u8(15).i32(3).i32(0x7FFFFFFF).u8(11)); },
                "larger than the data that remains"},
        BadCase{"HugeStringArray", [] { return withArray(5, Bytes().stringArray(8, 1 << 30)); },
                "larger than the data in the stream"},
        BadCase{"HugeNullRun",
                [] { return withArray(5, Bytes().stringArray(8, 0x7FFFFFFF).u8(14).i32(0x7FFFFFFF)); },
                "larger than the data in the stream"},
        BadCase{"HugeEntryArray", [] { return withArray(11, Bytes().entryArray(14, 1 << 30)); },
                "larger than the data that remains"},
        BadCase{"NegativeCount", [] { return withArray(0, Bytes().u8(15).i32(3).i32(-1).u8(11)); },
                "negative"},
        BadCase{"MissingReference",
                [] { return withArray(5, Bytes().stringArray(8, 2).string(15, "Default").ref(99)); },
                "missing object 99"},
        BadCase{"MissingArray", [] { return withArray(8, Bytes()); }, "missing object 11"},
        BadCase{"DuplicateId",
                [] { return withArray(5, Bytes().stringArray(8, 2).string(15, "Default").string(3, "x")); },
                "duplicate object id 3"},
        BadCase{"NullArrayMember",
                [] {
                    Parts p = twoObjectParts();
                    p.values = Bytes();
                    for (int32_t id = 3; id <= 13; ++id) p.values.ref(id);
                    // A null takes the place of reference 14. The array with that id is left out
                    // as well, so the null is the only thing out of place.
                    p.values.u8(10).f32(0);
                    p.arrays[11] = Bytes();
                    return assemble(p, false);
                },
                "arrayOfStructure is null"},
        BadCase{"NullRunTooLong", [] { return withArray(5, Bytes().stringArray(8, 2).u8(13).u8(3)); },
                "nulls"},
        BadCase{"StringLengthTooLong",
                [] {
                    return withArray(
                        5, Bytes().stringArray(8, 1).u8(6).i32(15).raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
                },
                "bad string length"},
        BadCase{"ReferenceToWrongKind",
                [] { return withArray(5, Bytes().stringArray(8, 2).string(15, "Default").ref(3)); },
                "element 1 is not a string"},
        BadCase{"EntryOfAnotherClass", [] { return withArray(11, Bytes().entryArray(14, 1).ref(15)); },
                "is not a serializationInfo"},
        BadCase{"NullEntry", [] { return withArray(11, Bytes().entryArray(14, 1).u8(10)); },
                "element 0 is null"},
        BadCase{"UnknownMetadata",
                [] { return withArray(11, Bytes().entryArray(14, 1).entryWithId(-17, -40, 0, 0)); },
                "unknown metadata id -40"},
        BadCase{"MultiDimensional",
                [] { return withArray(11, Bytes().u8(7).i32(14).u8(2).i32(2).i32(1).i32(1)); },
                "one-dimensional"},
        BadCase{"DeepNesting",
                [] {
                    Bytes b;
                    b.header().library();
                    // Each array is the only element of the one before it and none is ever
                    // finished. A reader that calls itself for each level needs a depth limit to
                    // return an error here before the stack runs out.
                    for (int i = 0; i < 10000; ++i) b.stringArray(100 + i, 1);
                    return b;
                },
                "nested too deeply"},
        BadCase{"SecondHeader",
                [] { return Bytes().header(15).library().add(assemble(twoObjectParts(), false)); },
                "unexpected record type 0"},
        BadCase{"RootIsAString",
                [] {
                    Bytes b = assemble(twoObjectParts(), false);
                    // The root id is the little-endian integer right after the first byte, so
                    // changing its low byte turns 1 into 15. The rest of the stream stays well
                    // formed.
                    b.b[1] = 15;  // root id 15: the first string
                    return b;
                },
                "root object is not a MyLevelData"},
        BadCase{"DataAfterEnd", [] { return assemble(twoObjectParts(), false).u8(0); }, "after the end"},
        BadCase{"ClassRecordInsideAClassRecord",  // the inner class's metadata is added mid-parse
                [] {
                    Bytes b;
                    // Two class instances stand where references 3 and 4 would be, so the
                    // references go on from 5. Object 3 then exists but is an entry, which is why
                    // the reason speaks of the Single array and not of a missing object.
                    b.header().library().recordClassTyped().entryTyped(3, 1, 2).entryTyped(90, 3, 4);
                    for (int32_t id = 5; id <= 14; ++id) b.ref(id);
                    return b.f32(0).end();
                },
                "is not an array of Single"},
        BadCase{"ObjectId0", [] { return withArray(5, Bytes().stringArray(8, 1).string(0, "x")); },
                "object id 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelDataReader, RefusesEveryForeignDotNetStream) {
    const std::filesystem::path dir =
        std::filesystem::path(ZEN_SOURCE_DIR) / "tests/persistence/data/dotnet-nrbf";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".dat") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        // An empty file would be refused as truncated, which says nothing about how foreign
        // classes are handled.
        ASSERT_FALSE(bytes.empty()) << entry.path();
        const auto r = readLevelData(bytes);
        EXPECT_FALSE(r.ok()) << entry.path();
        // Two reasons are accepted: the stream names a class the reader does not know, or it
        // parses but its root is some other kind of object.
        EXPECT_TRUE(r.error.find("class 'TestData.") != std::string::npos ||
                    r.error.find("root object is not a MyLevelData") != std::string::npos)
            << entry.path() << ": " << r.error;
        ++seen;
    }
    // Without a minimum the test would pass on a directory that holds no .dat files, as the loop
    // would check nothing.
    EXPECT_GE(seen, 5);
}

// Numbers of the .NET binary object-graph stream ([MS-NRBF]) shared by the level writer and reader.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace nrbf {

// The tag byte that opens each record and tells how to parse what follows. The values are stored
// in files, so they cannot be renumbered.
enum Record : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Says how a class member is described and stored. The primitive kinds are followed by a
// PrimitiveType byte, and BtClass by a class name and library id.
enum BinaryType : uint8_t {
    BtPrimitive = 0,
    BtString = 1,
    BtObject = 2,
    BtSystemClass = 3,
    BtClass = 4,
    BtObjectArray = 5,
    BtStringArray = 6,
    BtPrimitiveArray = 7,
};

// The three element types the record uses: a boolean takes one byte in the stream, the other two
// take four.
enum PrimitiveType : uint8_t { PtBoolean = 1, PtInt32 = 8, PtSingle = 11 };

constexpr uint8_t kBinaryArraySingle = 0;

// What the record's class looks like in a stream.
constexpr std::string_view kLibraryName = "Verdanix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kLibraryFirstPart = "Verdanix";
constexpr std::string_view kRecordClass = "MyLevelData";
constexpr std::string_view kEntryClass = "serializationInfo";
// Names the type of the arrayOfStructure member; the array record itself names its element type,
// kEntryClass.
constexpr std::string_view kEntryArrayClass = "serializationInfo[]";

struct MemberShape {
    std::string_view name;
    uint8_t binaryType;
    uint8_t primitiveType;  // for BtPrimitive and BtPrimitiveArray; 0 otherwise
};

// The order here is the order in the stream. The writer pairs the first twelve rows with array ids
// 3 to 14 and writes CameraX last, so moving a row means changing the writer too.
constexpr std::array<MemberShape, 13> kRecordMembers{{
    {"arrayOfPositionsX", BtPrimitiveArray, PtSingle},
    {"arrayOfPositionsY", BtPrimitiveArray, PtSingle},
    {"arrayOfPositionsZ", BtPrimitiveArray, PtSingle},
    {"arrayOfLocalScaleX", BtPrimitiveArray, PtSingle},
    {"arrayOfBaseSortingOrder", BtPrimitiveArray, PtInt32},
    {"arrayOfSortingLayerName", BtStringArray, 0},
    {"arrayOfIsAllowToDrag", BtPrimitiveArray, PtBoolean},
    {"arrayOfActiveStatus", BtPrimitiveArray, PtBoolean},
    {"arrayOfGeneratorObjectUsed", BtPrimitiveArray, PtInt32},
    {"arrayOfSwitcherObjectsUsed", BtPrimitiveArray, PtBoolean},
    {"arrayOfStateChangerObjectsUsed", BtPrimitiveArray, PtInt32},
    {"arrayOfStructure", BtClass, 0},
    {"CameraX", BtPrimitive, PtSingle},
}};

// The writer emits primitiveType for every row without looking at binaryType, and writes the
// values by hand in this order.
constexpr std::array<MemberShape, 2> kEntryMembers{{
    {"childIndex", BtPrimitive, PtInt32},
    {"parentIndex", BtPrimitive, PtInt32},
}};

}  // namespace nrbf

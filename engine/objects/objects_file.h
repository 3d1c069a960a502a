// OBJECTS.DAT: the layout of its header, index, object records, image chains, transition
// and variation lists, and the check that runs once when its in-memory part is read. After
// the check every list, image and pixel range that a record names is known to lie in the
// bytes really there, so the model reads them in place without asking again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

inline constexpr uint32_t kObjectsHeaderSize = 12;
inline constexpr uint32_t kObjectIndexEntrySize = 20;
inline constexpr uint32_t kObjectRecordSize = 457;
inline constexpr uint32_t kObjectImageEntrySize = 28;
inline constexpr uint32_t kObjectTransitionSize = 552;
inline constexpr uint32_t kObjectVariationSize = 288;
inline constexpr uint32_t kObjectNameSize = 12;
inline constexpr uint32_t kObjectPathSize = 260;
inline constexpr uint32_t kNormalImageCount = 3;
inline constexpr uint32_t kHoldingEntryCount = 8;
inline constexpr uint32_t kNamedImageCount = 6;
inline constexpr uint32_t kInlinePixels = 0xFFFFFFFF;
inline constexpr uint32_t kNoGroup = 0xFFFFFFFF;
inline constexpr uint32_t kNoDropZone = 0xFFFFFFFF;
inline constexpr uint32_t kUnlimitedUses = 0xFFFFFFFF;

// Offsets inside a GameObjectRecord.
namespace objrec {
inline constexpr uint32_t kImageCount = 0;
inline constexpr uint32_t kTransitionCount = 4;
inline constexpr uint32_t kVariationCount = 8;
inline constexpr uint32_t kImageList = 12;
inline constexpr uint32_t kTransitionList = 16;
inline constexpr uint32_t kVariationList = 20;
inline constexpr uint32_t kGroup = 24;
inline constexpr uint32_t kNormalImages = 28;  // 3 x 12
inline constexpr uint32_t kNormalEntrySize = 12;
inline constexpr uint32_t kIcon = 64;
inline constexpr uint32_t kWornIcon = 68;
inline constexpr uint32_t kHoldingImages = 72;  // 8 x 24
inline constexpr uint32_t kHoldingEntrySize = 24;
inline constexpr uint32_t kFrameDelay = 264;
inline constexpr uint32_t kWearingImage = 268;  // 24
inline constexpr uint32_t kNamedImages = 292;   // 6 x 16
inline constexpr uint32_t kNamedEntrySize = 16;
inline constexpr uint32_t kHomeImageName = 388;
inline constexpr uint32_t kMoveable = 400;
inline constexpr uint32_t kRandomStart = 404;
inline constexpr uint32_t kWeight = 408;
inline constexpr uint32_t kUsageCount = 412;
inline constexpr uint32_t kWearable = 416;
inline constexpr uint32_t kConsumable = 420;
inline constexpr uint32_t kHandLocked = 424;
inline constexpr uint32_t kStartDropZone = 428;
inline constexpr uint32_t kStartChoice = 432;
inline constexpr uint32_t kInitialVariation = 433;
inline constexpr uint32_t kLibraryName = 445;
// The part of a record that a variation replaces, and where a variation entry keeps the rest.
inline constexpr uint32_t kVariedFields = 28;
inline constexpr uint32_t kVariedSize = 264;
inline constexpr uint32_t kVariationHomeName = 264;
inline constexpr uint32_t kVariationName = 276;
}  // namespace objrec

// Offsets inside an ObjectTransitionEntry.
namespace objtrans {
inline constexpr uint32_t kKind = 0;
inline constexpr uint32_t kX = 4;
inline constexpr uint32_t kY = 8;
inline constexpr uint32_t kPlayMode = 12;
inline constexpr uint32_t kFrameDelay = 16;
inline constexpr uint32_t kAnimation = 20;
inline constexpr uint32_t kSound = 280;
inline constexpr uint32_t kVariation = 540;
}  // namespace objtrans

// The bytes of one pixel row of an image `width` pixels wide: rows are padded to 4 bytes.
inline uint64_t PaddedRowBytes(uint32_t width)
{
    return (uint64_t{width} + 3) / 4 * 4;
}

// One entry of an object's image chain, as found by the check.
struct ObjectImageRef {
    uint64_t entry = 0;  // offset of the 28-byte entry in the in-memory part
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bytesPerRow = 0;
    uint32_t pixelOffset = 0;  // kInlinePixels: the pixels follow the entry
    uint64_t Size() const { return uint64_t{height} * bytesPerRow; }
    bool IsInline() const { return pixelOffset == kInlinePixels; }
};

// Where the record of each object lies and its image chain, walked once.
struct ObjectLayout {
    uint64_t record = 0;
    std::vector<ObjectImageRef> images;  // image n is images[n - 1]
};

// The in-memory part of the file and what the check found in it.
struct ObjectsFileCheck {
    uint32_t count = 0;
    uint32_t pixelArea = 0;
    uint32_t inMemorySize = 0;  // as in the header: 0 = the whole file
    std::vector<ObjectLayout> objects;
};

// Checks the in-memory part `data` (the first data.size() bytes of a file of `fileLength`
// bytes) against every count, offset and size it holds. False with `what` saying which part of
// which object is damaged.
bool CheckObjectsFile(const std::vector<uint8_t>& data, uint64_t fileLength, ObjectsFileCheck& out,
                      std::string& what);

// Reads the in-memory part of the open objects file (`path` for the messages) into `data` and
// checks it as start-up does: every count, offset and size, no name given to two objects (case
// aside), then the moveable objects (counted into `moveable`) against the `dropZoneCount`
// drop-zones, each starting below it and none sharing one. Every failure is reported with its
// error class.
bool ReadObjectsFile(FILE* file, const char* path, uint32_t dropZoneCount,
                     std::vector<uint8_t>& data, ObjectsFileCheck& layout, uint32_t* moveable);
// Start-up's last word on a file read whole: false, reporting it, when a moveable object has no
// start drop-zone and none drawn by chance (it would lie nowhere, and no save of its game load).
bool EachMoveableObjectStartsSomewhere(const std::vector<uint8_t>& data,
                                       const ObjectsFileCheck& layout);

// Little-endian values at an offset of the in-memory part; 0 (or empty) outside it.
uint32_t ObjectsU32(const std::vector<uint8_t>& data, uint64_t offset);
uint8_t ObjectsU8(const std::vector<uint8_t>& data, uint64_t offset);
// A char[size] field, terminated, into out (at least `size` bytes).
void ObjectsName(const std::vector<uint8_t>& data, uint64_t offset, uint32_t size, char* out);
// Stores a value at an offset inside the in-memory part; false (nothing written) outside it.
bool StoreObjectsU32(std::vector<uint8_t>& data, uint64_t offset, uint32_t value);

// The object-name pattern of a drop-zone or a use: a pattern ending in '*' matches every name
// that begins with the text before it, any other pattern the whole name; case is ignored.
bool ObjectNameMatches(const char* pattern, const char* name);

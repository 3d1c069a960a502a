// The records of a page file (PAGES.DAT and the console's VIVARN4.DAT): their sizes, flags
// and field-by-field readers. Records are parsed into these structs from the page's block;
// the block itself stays as read.
#pragma once

#include <cstdint>

#include "platform/base/reader.h"

// The panorama format, the largest page there is: no page image can be larger.
inline constexpr uint32_t kPanoramaWidth = 2560;
inline constexpr uint32_t kPanoramaHeight = 1024;
// Deflate turns one byte into at most 1032, so compressed data of n bytes holds no more.
inline constexpr uint64_t kMaxInflateRatio = 1032;

inline constexpr uint32_t kPageNameSize = 12;  // every name field of a page file
inline constexpr uint32_t kPageTableEntrySize = 28;
inline constexpr uint32_t kPageHeaderSize = 92;
inline constexpr uint32_t kPageActionSize = 36;
inline constexpr uint32_t kOrnamentRecordSize = 36;
inline constexpr uint32_t kHotspotRecordSize = 72;
inline constexpr uint32_t kTimedActionRecordSize = 64;
inline constexpr uint32_t kImageRecordSize = 28;
inline constexpr uint32_t kEditImageEntrySize = 260;
inline constexpr uint32_t kTextItemRecordSize = 20;
inline constexpr uint32_t kCrossFadeDefinitionSize = 88;
inline constexpr uint32_t kMaxCrossFadeFrames = 8;

// Page flags (header, and bit 0x02 in the table too).
inline constexpr uint32_t kPageWrapAround = 0x01;
inline constexpr uint32_t kPagePopup = 0x02;
inline constexpr uint32_t kPagePersistentPopup = 0x08;
inline constexpr uint32_t kPageHoverPopup = 0x20;

// Ornament types and flags.
inline constexpr uint32_t kOrnamentEmpty = 0;
inline constexpr uint32_t kOrnamentImage = 1;
inline constexpr uint32_t kOrnamentNeverDrawn = 2;
inline constexpr uint32_t kOrnamentInvisible = 0x01;
inline constexpr uint32_t kOrnamentFruit = 0x04;
inline constexpr uint32_t kOrnamentTransparent = 0x10;
// A hotspot's face: an image ornament named as its hotspot, drawn only while that hotspot is
// enabled (0x20) or only while it is disabled (0x40), so that a control looks clickable only
// while it is. Faces are found by their hotspot, never as named images.
inline constexpr uint32_t kOrnamentFaceEnabled = 0x20;
inline constexpr uint32_t kOrnamentFaceDisabled = 0x40;
inline constexpr uint32_t kOrnamentFace = kOrnamentFaceEnabled | kOrnamentFaceDisabled;

inline constexpr uint32_t kHotspotDisabled = 0x01;
inline constexpr uint32_t kTimedActionDisabled = 0x01;
inline constexpr uint32_t kTimedActionRepeatForEver = 0x02;

// Button numbers of the two built-in kinds.
inline constexpr uint32_t kBuiltInButtonRelease = 0xFFFFFFFF;
inline constexpr uint32_t kBuiltInButtonPress = 0xFFFFFFFE;

inline constexpr uint32_t kVerbAllowObjectDrop = 13;
inline constexpr uint32_t kImageInline = 0xFFFFFFFF;  // dyna-load offset: data follows the record

struct PageTableEntry {
    uint32_t offset = 0;
    uint32_t length = 0;
    uint32_t reserved = 0;
    uint32_t flags = 0;
    char szName[kPageNameSize] = {};
};

struct PageHeader {
    uint32_t flags = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t ornamentCount = 0;
    uint32_t fileNameCount = 0;
    uint32_t hotspotCount = 0;
    uint32_t timedActionCount = 0;
    uint32_t imageCount = 0;
    uint32_t textItemCount = 0;
    uint32_t crossFadeCount = 0;
    uint32_t compassOrigin = 0;
    uint32_t ornamentOffset = 0;
    uint32_t fileNameOffset = 0;
    uint32_t hotspotOffset = 0;
    uint32_t timedActionOffset = 0;
    uint32_t imageOffset = 0;
    uint32_t textItemOffset = 0;
    uint32_t textOffset = 0;
    uint32_t crossFadeOffset = 0;
    uint32_t backgroundNumber = 0;
    char szName[kPageNameSize] = {};
};

// Verb first, then p1..p8 (p[0] is p1).
struct PageAction {
    uint32_t verb = 0;
    uint32_t p[8] = {};
};

struct OrnamentRecord {
    char szName[kPageNameSize] = {};
    uint32_t type = 0;
    uint32_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t imageNumber = 0;
    uint32_t transparentColour = 0;  // 0x00RRGGBB
};

struct HotspotRecord {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;   // inclusive
    int32_t bottom = 0;  // inclusive
    uint32_t flags = 0;
    uint32_t button = 0;
    PageAction action;
    char szName[kPageNameSize] = {};
};

struct TimedActionRecord {
    uint32_t flags = 0;
    uint32_t delay = 0;  // 250 ms units in the file
    uint32_t repeatCount = 0;
    uint32_t period = 0;  // 250 ms units
    PageAction action;
    char szName[kPageNameSize] = {};
};

struct ImageRecord {
    uint32_t compression = 0;  // 0 raw, otherwise zlib
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rowLength = 0;
    uint32_t reserved = 0;
    uint32_t compressedSize = 0;
    uint32_t dynaLoadOffset = kImageInline;

    // Bytes the pixel data takes where it is stored (inline or in the dyna-load area).
    uint64_t StoredSize() const;
    // Bytes of the pixels once expanded: height x row length.
    uint64_t PixelSize() const { return uint64_t(height) * rowLength; }
};

struct TextItemRecord {
    uint32_t style = 0;
    uint32_t textOffset = 0;
    uint32_t length = 0;
    int32_t x = 0;
    int32_t y = 0;  // baseline
};

struct CrossFadeDefinition {
    uint32_t frameCount = 0;  // intermediate frames, 0..8
    uint32_t steps[kMaxCrossFadeFrames + 1] = {};
    uint32_t fileNameIndex = 0;
    uint32_t frames[kMaxCrossFadeFrames] = {};
    char szName[kPageNameSize] = {};
};

// Each reads one record at the reader's position and moves past it; false (sticky, as the
// reader's) when the bytes are not all there. Names are cut to 11 characters and terminated.
bool ReadPageTableEntry(plat::ByteReader& r, PageTableEntry& out);
bool ReadPageHeader(plat::ByteReader& r, PageHeader& out);
bool ReadPageAction(plat::ByteReader& r, PageAction& out);
bool ReadOrnamentRecord(plat::ByteReader& r, OrnamentRecord& out);
bool ReadHotspotRecord(plat::ByteReader& r, HotspotRecord& out);
bool ReadTimedActionRecord(plat::ByteReader& r, TimedActionRecord& out);
bool ReadImageRecord(plat::ByteReader& r, ImageRecord& out);
bool ReadTextItemRecord(plat::ByteReader& r, TextItemRecord& out);
bool ReadCrossFadeDefinition(plat::ByteReader& r, CrossFadeDefinition& out);

// True when the `size`-byte name field at `field` holds a terminating zero.
bool IsNameTerminated(const uint8_t* field, uint32_t size);

// The hit rectangle of a drop-zone hotspot (verb 13), held as 16-bit halves of p3 and p4.
void GetDropZoneRect(const PageAction& action, int32_t* left, int32_t* top, int32_t* right,
                     int32_t* bottom);

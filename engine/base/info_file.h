// The info file KESTAINF.DAT: its header of section offsets and the publication information
// block that the whole engine reads.
#pragma once

#include <cstdint>
#include <cstdio>

inline constexpr const char* kInfoFileName = "KESTAINF.DAT";
inline constexpr uint32_t kPubInfoVersion = 20;
inline constexpr uint32_t kPubInfoBlockSize = 1124;
inline constexpr uint32_t kInfoHeaderOffsetsAt = 36;

struct InfoFileHeader {
    uint32_t pubInfoOffset = 0;
    uint32_t pubDataOffset = 0;
    uint32_t buttonsAndBackgroundsOffset = 0;
};

// The fields of the block the engine uses; strings are always terminated.
struct PubInfoBlock {
    uint32_t version = 0;
    uint32_t bookWidth = 0;
    uint32_t bookHeight = 0;
    uint32_t buildMode = 0;  // 0 Edit, anything else Release
    uint32_t firstPage = 0;
    int32_t linesFromTop = 0;
    uint32_t objectsBarWidth = 0;
    uint32_t objectsBarHeight = 0;
    uint32_t objectsBarPlacement = 0;
    char szTitle[80] = {};
    char szFontFile[257] = {};
    char szControlProgram[257] = {};
    char szTitleScreen[358] = {};
};

extern InfoFileHeader g_InfoFileHeader;
extern PubInfoBlock g_PubInfo;

// Reads the two sections that follow the block from the same open file (buttons and
// backgrounds, then publication data); false ends start-up. They report their own failures.
using InfoSectionsReader = bool (*)(FILE* file, const InfoFileHeader& header, const char* path);

// Parses the 1124 bytes of a block field by field.
bool ParsePubInfoBlock(const uint8_t* bytes, uint64_t size, PubInfoBlock& out);

// Reads the header's section offsets and the block from the open info file; false on a short
// read.
bool ReadInfoFileHeader(FILE* file, InfoFileHeader& header, PubInfoBlock& block);

// Reads and checks the info file, mends a differing title, sets the book size and runs the
// section reader when given. False ends start-up; every failure is reported. The file is
// closed on every path.
bool ReadInfoFile(InfoSectionsReader readSections);

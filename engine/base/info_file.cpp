/*
 * Loads the publication's basic data at start-up: three offsets from the header, then the block
 * that the first offset points to. ReadInfoFile drives this, checks version, width and title on
 * local copies, and then puts header, block and book size into the globals. The optional section
 * reader runs last, on the same open file, so it can count on those globals.
 */
#include "engine/base/info_file.h"

#include <cstring>

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "platform/base/reader.h"

InfoFileHeader g_InfoFileHeader;
PubInfoBlock g_PubInfo;

bool ParsePubInfoBlock(const uint8_t* bytes, uint64_t size, PubInfoBlock& out)
{
    plat::ByteReader r(bytes, size);
    PubInfoBlock b;
    r.ReadU32(b.version);
    r.ReadU32(b.bookWidth);
    r.ReadU32(b.bookHeight);
    // Fields are read in file order, so a gap must be skipped by its exact size or the later
    // fields shift. The numbers and their gaps take 52 bytes, the title 80, the next gap 120 and
    // the three names 257 + 257 + 358, which makes 1124, kPubInfoBlockSize.
    r.Skip(4);
    r.ReadU32(b.buildMode);
    r.ReadU32(b.firstPage);
    r.Skip(4);
    r.ReadI32(b.linesFromTop);
    r.Skip(8);
    r.ReadU32(b.objectsBarWidth);
    r.ReadU32(b.objectsBarHeight);
    r.ReadU32(b.objectsBarPlacement);
    r.ReadFixedString(sizeof b.szTitle, b.szTitle, sizeof b.szTitle);
    r.Skip(120);
    r.ReadFixedString(sizeof b.szFontFile, b.szFontFile, sizeof b.szFontFile);
    r.ReadFixedString(sizeof b.szControlProgram, b.szControlProgram, sizeof b.szControlProgram);
    r.ReadFixedString(sizeof b.szTitleScreen, b.szTitleScreen, sizeof b.szTitleScreen);
    // One check covers the reads above. `out` is written after it, so a block that is too short
    // leaves the caller's copy as it was.
    if (!r.Ok()) return false;
    out = b;
    return true;
}

namespace {

// Reads one u32 at the file's position; false on a short read.
bool ReadFileU32(FILE* file, uint32_t& out)
{
    uint8_t bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    plat::ByteReader(bytes, sizeof bytes).ReadU32(out);
    return true;
}

}  // namespace

bool ReadInfoFileHeader(FILE* file, InfoFileHeader& header, PubInfoBlock& block)
{
    if (std::fseek(file, kInfoHeaderOffsetsAt, SEEK_SET) != 0) return false;
    // All three reads are made, as the header is one unit.
    bool ok = ReadFileU32(file, header.pubInfoOffset);
    // The read stands to the left of && so that it is made even when ok is already false; the
    // other way round it would be skipped.
    ok = ReadFileU32(file, header.pubDataOffset) && ok;
    ok = ReadFileU32(file, header.buttonsAndBackgroundsOffset) && ok;
    if (!ok) return false;
    uint8_t bytes[kPubInfoBlockSize];
    if (fseeko(file, static_cast<off_t>(header.pubInfoOffset), SEEK_SET) != 0) return false;
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return false;
    return ParsePubInfoBlock(bytes, sizeof bytes, block);
}

bool ReadInfoFile(InfoSectionsReader readSections)
{
    FILE* file = OpenDataFile(kInfoFileName, "rb");
    if (file == nullptr) {
        ReportEngineFailure(
            1, "Failed to open the Info file %s.  Perhaps the Compiler is still compiling ?",
            g_szPathBuffer);
        return false;
    }
    // The path the file opened with, for the messages below and of the sections.
    char path[kMaxPath];
    // A copy keeps the messages right even if the global buffer is written again before they are
    // made.
    std::memcpy(path, g_szPathBuffer, sizeof path);

    InfoFileHeader header;
    PubInfoBlock block;
    if (!ReadInfoFileHeader(file, header, block)) {
        std::fclose(file);
        ReportEngineFailure(2, "Failed to read from the Info file %s.", path);
        return false;
    }
    if (block.version != kPubInfoVersion) {
        ReportEngineFailure(3,
                            "This Engine expects files with version number %lu; this publication's "
                            "file are in version %lu.",
                            static_cast<unsigned long>(kPubInfoVersion),
                            static_cast<unsigned long>(block.version));
        std::fclose(file);
        return false;
    }
    // The book width must be a multiple of 4: 640 passes, 642 leaves 2 and ends the start.
    if (block.bookWidth % 4 != 0) {
        ReportEngineError(GetEngineMessage(4), 0);
        std::fclose(file);
        return false;
    }
    if (std::strcmp(block.szTitle, g_szAppTitle) != 0) {
        EngineLog(
            "The pub-title as read in from the pub-info file does not match the title that is "
            "built into the Engine.  Update one or the other so that they match.");
        static_assert(sizeof block.szTitle == sizeof g_szAppTitle);
        // A differing title is not an error: the engine's own replaces it in the local block
        // before that is published. The sizes are equal, so the terminator comes along.
        std::memcpy(block.szTitle, g_szAppTitle, sizeof block.szTitle);
    }
    EngineLog(block.buildMode == 0 ? "Publication '%s' is in Edit build mode\n"
                                   : "Publication '%s' is in Release build mode\n",
              g_szAppTitle);
    // From here on the checks have passed. The globals are set before the sections are read and
    // keep their values if the section reader then fails.
    g_InfoFileHeader = header;
    g_PubInfo = block;
    g_dwBookWidth = block.bookWidth;
    g_dwBookHeight = block.bookHeight;
    if (readSections != nullptr && !readSections(file, header, path)) {
        std::fclose(file);
        return false;
    }
    std::fclose(file);
    return true;
}

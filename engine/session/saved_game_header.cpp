/*
 * Turns the header of a saved game into its fixed block of bytes and back, one field at a time, so
 * the struct's padding and member order don't reach the file. The writer and the reader walk the
 * same fields in the same order, so a field added, moved or resized in one must change in the
 * other too. Neither judges the values: magic, version and lengths pass through for the caller to
 * check.
 */
#include "engine/session/saved_game_header.h"

#include <cstring>

// Neither function below reads or sets this; they work only on the access words and e-mail fields
// of the header they are given.
ConsoleAccessState g_ConsoleAccess;

namespace {

// Offsets of the fields that are found again by position.
constexpr uint32_t kZoomAt = 1160;
constexpr uint32_t kZoomNamesAt = 1200;
constexpr uint32_t kZoomFlagAt = 1224;
constexpr uint32_t kAccessAt = 1228;

}  // namespace

void WriteSavedGameHeader(const SavedGameHeader& h, plat::ByteWriter& out)
{
    out.WriteU32(h.magic);
    out.WriteU32(h.version);
    out.WriteU32(h.engineLength);
    out.WriteFixedString(h.title, kAppTitleSize);
    out.WriteU32(h.pageSuspended);
    out.WriteU32(h.consoleOpen);
    out.WriteFixedString(h.pageName, kSavedPageNameSize);
    out.WriteI32(h.scrollX);
    out.WriteI32(h.scrollY);
    out.WriteU32(h.paletteValid);
    for (const plat::PaletteEntry& e : h.palette) {
        out.WriteU8(e.r);
        out.WriteU8(e.g);
        out.WriteU8(e.b);
        out.WriteU8(e.flags);
    }
    out.WriteU32(h.objectsOff);
    out.WriteU32(h.overlayOn);
    out.WriteU8(h.overlayColours[0]);
    out.WriteU8(h.overlayColours[2]);
    out.WriteU8(h.overlayColours[1]);
    out.WriteZeros(1);
    uint32_t words[kReturnZoomWordCount];
    ReturnZoomToWords(h.zoom, words);
    for (uint32_t word : words) out.WriteU32(word);
    // The names go out only when the flag is exactly 1. Any other value puts 24 zero bytes in
    // their place, yet is itself still written unchanged.
    if (h.zoomRecorded == 1) {
        out.WriteFixedString(h.zoomPanoramaName, kSavedZoomNameSize);
        out.WriteFixedString(h.zoomTargetName, kSavedZoomNameSize);
        // Two names of 11 bytes end at 1222, so two zero bytes bring the flag to 1224.
        out.WriteZeros(kZoomFlagAt - kZoomNamesAt - 2 * kSavedZoomNameSize);
    } else {
        out.WriteZeros(kZoomFlagAt - kZoomNamesAt);
    }
    out.WriteU32(h.zoomRecorded);
    for (uint32_t word : h.accessWords) out.WriteU32(word);
    out.WriteU32(h.emailState);
    out.WriteFixedString(h.emailDate, kEmailDateSize);
    out.WriteU32(h.stopAtTop);
    out.WriteU32(h.stopAtBottom);
    static_assert(kZoomAt + 4 * kReturnZoomWordCount == kZoomNamesAt);
    static_assert(kZoomFlagAt + 4 == kAccessAt);
}

bool ReadSavedGameHeader(plat::ByteReader& in, SavedGameHeader& h)
{
    // The defaults include the expected magic and version, so after a failed read those two can
    // look right; only the return value tells.
    h = SavedGameHeader{};
    plat::ByteReader r;
    if (!in.ReadSubReader(kSavedGameHeaderSize, r)) return false;
    r.ReadU32(h.magic);
    r.ReadU32(h.version);
    r.ReadU32(h.engineLength);
    r.ReadFixedString(kAppTitleSize, h.title, sizeof h.title);
    r.ReadU32(h.pageSuspended);
    r.ReadU32(h.consoleOpen);
    r.ReadFixedString(kSavedPageNameSize, h.pageName, sizeof h.pageName);
    r.ReadI32(h.scrollX);
    r.ReadI32(h.scrollY);
    r.ReadU32(h.paletteValid);
    for (plat::PaletteEntry& e : h.palette) {
        r.ReadU8(e.r);
        r.ReadU8(e.g);
        r.ReadU8(e.b);
        r.ReadU8(e.flags);
    }
    r.ReadU32(h.objectsOff);
    r.ReadU32(h.overlayOn);
    r.ReadU8(h.overlayColours[0]);
    r.ReadU8(h.overlayColours[2]);
    r.ReadU8(h.overlayColours[1]);
    r.Skip(1);
    uint32_t words[kReturnZoomWordCount];
    for (uint32_t& word : words) r.ReadU32(word);
    h.zoom = ReturnZoomFromWords(words);
    r.ReadFixedString(kSavedZoomNameSize, h.zoomPanoramaName, sizeof h.zoomPanoramaName);
    r.ReadFixedString(kSavedZoomNameSize, h.zoomTargetName, sizeof h.zoomTargetName);
    // Steps over the two padding bytes after the names.
    r.Seek(kZoomFlagAt);
    r.ReadU32(h.zoomRecorded);
    for (uint32_t& word : h.accessWords) r.ReadU32(word);
    r.ReadU32(h.emailState);
    r.ReadFixedString(kEmailDateSize, h.emailDate, sizeof h.emailDate);
    r.ReadU32(h.stopAtTop);
    r.ReadU32(h.stopAtBottom);
    // The single reads go unchecked; this one test covers them all and also catches a field list
    // that no longer adds up to 1352 bytes.
    return r.Ok() && r.Position() == kSavedGameHeaderSize;
}

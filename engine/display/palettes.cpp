/*
 * Reads palette files, moves whole palettes between the engine and the display, and holds two
 * palettes of its own: the override and the last publication palette. LoadPublicationPalette goes
 * through ReadPaletteDataFile and ReadRiffPalette, keeps a copy, then sets the display.
 * GetCurrentPalette answers from the override while it is set and otherwise through
 * ReadDisplayPalette. Both kept palettes have a flag beside them, and their entries count only
 * while it is true.
 */
#include "engine/display/palettes.h"

#include <cstring>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "engine/base/result_text.h"
#include "platform/gfx/display.h"

namespace {

plat::Palette g_PaletteOverride{};
bool g_bPaletteOverrideSet = false;
// PUB.PAL as last read: the palette the publication's pictures are drawn in.
plat::Palette g_PublicationPalette{};
bool g_bPublicationPaletteRead = false;

}  // namespace

PaletteFileStatus ReadRiffPalette(std::FILE* file, plat::Palette& out, uint64_t* length)
{
    if (file == nullptr) return PaletteFileStatus::OpenFailed;
    uint64_t size = 0;
    if (!GetOpenFileSize(file, &size) || std::fseek(file, 0, SEEK_SET) != 0)
        return PaletteFileStatus::ReadFailed;
    // Stored before the length test, so the caller can name the wrong length in its message.
    if (length != nullptr) *length = size;
    if (size != kRiffPaletteFileSize) return PaletteFileStatus::WrongLength;
    uint8_t bytes[kRiffPaletteFileSize];
    if (std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes)
        return PaletteFileStatus::ReadFailed;
    // The refusals come before the loop that writes out, which is why out stays untouched on
    // failure.
    if (std::memcmp(bytes, "RIFF", 4) != 0) return PaletteFileStatus::NotRiff;
    for (size_t i = 0; i < plat::kPaletteSize; ++i) {
        // Entry i starts at 24 + 4 * i, so entry 255 takes bytes 1044 to 1047, the last of the
        // 1048.
        const uint8_t* e = bytes + kRiffPaletteEntriesAt + 4 * i;
        out[i] = plat::PaletteEntry{e[0], e[1], e[2], e[3]};
    }
    return PaletteFileStatus::Ok;
}

bool ReadPaletteDataFile(const char* name, const char* whose, const char* capitalised,
                         plat::Palette& out, const char* prefix)
{
    std::FILE* file = OpenDataFile(name, "rb");
    if (file == nullptr) {
        ReportEngineFailure(1, "%sFailed to open the %s palette file %s.", prefix, whose,
                            g_szPathBuffer);
        return false;
    }
    uint64_t length = 0;
    const PaletteFileStatus status = ReadRiffPalette(file, out, &length);
    // Closed before the switch, so that no outcome leaves the file open.
    std::fclose(file);
    switch (status) {
        case PaletteFileStatus::Ok:
            return true;
        case PaletteFileStatus::WrongLength:
            ReportEngineFailure(
                7, "%sExpected palette file %s to contain %lu bytes, but it contains %lu bytes",
                prefix, g_szPathBuffer, static_cast<unsigned long>(kRiffPaletteFileSize),
                static_cast<unsigned long>(length));
            return false;
        case PaletteFileStatus::NotRiff:
            ReportEngineFailure(3, "%s%s palette file %s is in wrong format; expected RIFF file.",
                                prefix, capitalised, g_szPathBuffer);
            return false;
        // ReadRiffPalette answers OpenFailed just for a null file, which was ruled out above; both
        // cases share the message below the switch.
        case PaletteFileStatus::OpenFailed:
        case PaletteFileStatus::ReadFailed:
            break;
    }
    ReportEngineFailure(2, "%sFailed to read in the %s palette file %s.", prefix, whose,
                        g_szPathBuffer);
    return false;
}

bool LoadPublicationPalette(bool setExisting)
{
    plat::Palette entries{};
    if (!ReadPaletteDataFile("PUB.PAL", "publication's", "Publication's", entries)) return false;
    // Kept before the display is set, so GetPublicationPalette can answer even when the display
    // refuses the entries; a failed file read keeps the earlier copy.
    g_PublicationPalette = entries;
    g_bPublicationPaletteRead = true;
    // Creating the palette and setting an existing one both come down to the display's entries;
    // only the message differs.
    plat::Display* display = plat::CurrentDisplay();
    // Having no display is an error here, unlike in WriteDisplayPalette, which then sets the
    // palette in force.
    const plat::GfxResult result =
        display != nullptr ? display->SetPaletteEntries(0, plat::kPaletteSize, entries.data())
                           : plat::kGfxErrNoDisplay;
    if (plat::GfxFailed(result)) {
        ReportEngineFailure(20,
                            setExisting
                                ? "Failed to set entries in the DirectDraw palette.  DD error = %s"
                                : "Failed to create DirectDrawPalette.  DD error = %s",
                            DirectDrawErrorText(result));
        return false;
    }
    return true;
}

bool ReadDisplayPalette(plat::Palette& out)
{
    const plat::Display* display = plat::CurrentDisplay();
    if (display == nullptr) {
        out = plat::PaletteInForce();
        return true;
    }
    const plat::GfxResult result = display->GetPaletteEntries(0, plat::kPaletteSize, out.data());
    if (plat::GfxFailed(result)) {
        ReportEngineFailure(20, "Failed to get entries from the DirectDraw palette.  DD error = %s",
                            DirectDrawErrorText(result));
        return false;
    }
    return true;
}

bool WriteDisplayPalette(const plat::Palette& entries, bool report)
{
    plat::Display* display = plat::CurrentDisplay();
    if (display == nullptr) {
        plat::SetPaletteInForce(entries);
        return true;
    }
    const plat::GfxResult result =
        display->SetPaletteEntries(0, plat::kPaletteSize, entries.data());
    if (plat::GfxFailed(result)) {
        // The answer is false either way; report decides about the message alone.
        if (report)
            ReportEngineFailure(20,
                                "Failed to set entries in the DirectDraw palette.  DD error = %s",
                                DirectDrawErrorText(result));
        return false;
    }
    return true;
}

void SetPaletteOverride(const plat::PaletteEntry* entries)
{
    if (entries == nullptr) {
        // Only the flag drops; the old entries stay in memory unread.
        g_bPaletteOverrideSet = false;
        return;
    }
    // Copies the whole palette, so the pointer must lead to all 256 entries and need not stay
    // valid afterwards.
    std::memcpy(g_PaletteOverride.data(), entries, sizeof g_PaletteOverride);
    g_bPaletteOverrideSet = true;
}

bool IsPaletteOverrideSet()
{
    return g_bPaletteOverrideSet;
}

bool GetCurrentPalette(plat::PaletteEntry* out)
{
    if (out == nullptr) return false;
    if (g_bPaletteOverrideSet) {
        std::memcpy(out, g_PaletteOverride.data(), sizeof g_PaletteOverride);
        return true;
    }
    // Read into a local first, so a failed read leaves the caller's buffer as it was; that buffer
    // needs room for 256 entries.
    plat::Palette entries{};
    if (!ReadDisplayPalette(entries)) return false;
    std::memcpy(out, entries.data(), sizeof entries);
    return true;
}

bool GetPublicationPalette(plat::PaletteEntry* out)
{
    if (out == nullptr || !g_bPublicationPaletteRead) return false;
    std::memcpy(out, g_PublicationPalette.data(), sizeof g_PublicationPalette);
    return true;
}

// The screen palette as the engine sees it: palette files (`RiffPaletteFile`), the
// publication palette PUB.PAL, reading and setting the display's palette with their
// failure reports, and the palette override that every palette query honours.
#pragma once

#include <cstdint>
#include <cstdio>

#include "platform/gfx/palette.h"

// Every palette file of the system is exactly this long: a RIFF "PAL " form whose 256
// four-byte entries (red, green, blue, flags) start at kRiffPaletteEntriesAt.
inline constexpr uint32_t kRiffPaletteFileSize = 1048;
inline constexpr uint32_t kRiffPaletteEntriesAt = 24;

// Why a palette file was refused.
enum class PaletteFileStatus { Ok, OpenFailed, WrongLength, ReadFailed, NotRiff };

// Reads an open palette file from its start: exactly 1048 bytes beginning "RIFF"; the entries
// are taken as they stand, flags included. `length` receives the file's length (for the
// length message). `out` changes only on Ok. The file stays open.
PaletteFileStatus ReadRiffPalette(std::FILE* file, plat::Palette& out, uint64_t* length);

// Reads PUB.PAL through the data-file lookup and puts it on the screen (the palette's creation
// at set-up, or its reload with setExisting 1). False after reporting the failure.
// Reads a palette file of the data directory whole, reporting a failure with the owner's words
// ("publication's", "Publication's"), each line begun with `prefix`; out is written only when
// it answers true.
bool ReadPaletteDataFile(const char* name, const char* whose, const char* capitalised,
                         plat::Palette& out, const char* prefix = "");
bool LoadPublicationPalette(bool setExisting);

// The screen's palette: the display's, or the palette in force while no display exists (tools
// and tests). Failures report the engine's get-/set-entries messages.
bool ReadDisplayPalette(plat::Palette& out);
// Fade steps pass report false: their failures are ignored.
bool WriteDisplayPalette(const plat::Palette& entries, bool report = true);

// The override: while set, palette queries (GetCurrentPalette, FindPaletteColour, the cursor's
// key colour, the screenshot's colour table, the blocking fades' start) read it instead of the
// screen. Null clears it. Setting the screen's palette does not touch it.
void SetPaletteOverride(const plat::PaletteEntry* entries);
bool IsPaletteOverrideSet();

// The override when set, else the screen's palette; false for a null buffer or a failed read.
bool GetCurrentPalette(plat::PaletteEntry* out);
// PUB.PAL as last read by LoadPublicationPalette; false for a null buffer or before a read.
bool GetPublicationPalette(plat::PaletteEntry* out);

// The engine's header of a saved game (1352 bytes, little-endian) and the console's state
// that travels in it. Built zero-filled and written field by field; read field by field with
// every text bounded.
#pragma once

#include <cstdint>

#include "engine/base/engine_globals.h"
#include "engine/window/return_zoom.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/gfx/palette.h"

inline constexpr uint32_t kSavedGameMagic = 0xFF5E67C0;
inline constexpr uint32_t kSavedGameVersion = 18;
inline constexpr uint32_t kSavedGameHeaderSize = 1352;
// The console's block follows the header when the console was open: a length, then this many.
inline constexpr uint32_t kConsoleSavedStateSize = 1152;
inline constexpr uint32_t kSavedPageNameSize = 12;
inline constexpr uint32_t kSavedZoomNameSize = 11;
inline constexpr uint32_t kEmailDateSize = 100;

// What each console access word holds when its flag is set: three distinct non-zero words,
// so that a file from elsewhere (or a damaged one) reads with the flags off.
inline constexpr uint32_t kConsoleLogInWord = 0x6E49674Cu;
inline constexpr uint32_t kConsoleEmailPasswordWord = 0x6C69614Du;
inline constexpr uint32_t kConsoleSynthPasswordWord = 0x68746E53u;
static_assert(kConsoleLogInWord != kConsoleEmailPasswordWord &&
              kConsoleLogInWord != kConsoleSynthPasswordWord &&
              kConsoleEmailPasswordWord != kConsoleSynthPasswordWord);

// The console's access flags, e-mail state and date text: engine-wide, and kept here until
// the console itself exists.
struct ConsoleAccessState {
    uint32_t loggedIn = 0;
    uint32_t emailPasswordAccepted = 0;
    uint32_t synthPasswordAccepted = 0;
    uint32_t emailState = 0;
    char emailDate[kEmailDateSize + 1] = {};
};
extern ConsoleAccessState g_ConsoleAccess;

struct SavedGameHeader {
    uint32_t magic = kSavedGameMagic;
    uint32_t version = kSavedGameVersion;
    uint32_t engineLength = 0;  // the offset of the library's block; 0 while unknown
    char title[kAppTitleSize + 1] = {};
    uint32_t pageSuspended = 0;
    uint32_t consoleOpen = 0;
    char pageName[kSavedPageNameSize + 1] = {};
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    uint32_t paletteValid = 0;
    plat::PaletteEntry palette[256] = {};
    uint32_t objectsOff = 0;
    uint32_t overlayOn = 0;
    uint8_t overlayColours[3] = {};  // colours 1, 2, 3 (the file keeps them as 1, 3, 2)
    // The return zoom; the two page names are written only while it is recorded.
    uint32_t zoomRecorded = 0;
    ReturnZoomRecord zoom{};
    char zoomPanoramaName[kSavedZoomNameSize + 1] = {};
    char zoomTargetName[kSavedZoomNameSize + 1] = {};
    uint32_t accessWords[3] = {};
    uint32_t emailState = 0;
    char emailDate[kEmailDateSize + 1] = {};
    uint32_t stopAtTop = 0;
    uint32_t stopAtBottom = 0;
};

// Appends exactly kSavedGameHeaderSize bytes; what no field covers is zero.
void WriteSavedGameHeader(const SavedGameHeader& header, plat::ByteWriter& out);
// Reads kSavedGameHeaderSize bytes; false when they are not all there. Checks nothing else.
bool ReadSavedGameHeader(plat::ByteReader& in, SavedGameHeader& header);

// The console's own publication: its page file VIVARN4.DAT, its palette VIVARN4.PAL, its two
// cursors and its sounds, drawn and made by code, written beside the sample publication.
#pragma once

#include <string>
#include <vector>

#include "tools/make_sample/console_media.h"
#include "tools/pubwriter/page_writer.h"

namespace sample::console {

inline constexpr const char* kConsolePageFile = "VIVARN4.DAT";
inline constexpr const char* kConsolePaletteFile = "VIVARN4.PAL";

// The access texts of the log-in, mail and synthesiser pages: engine settings under the
// engine's key, as typed (letters arrive as capitals).
struct AccessText {
    const char* setting;
    const char* text;
};
inline constexpr AccessText kAccessTexts[3] = {{"ConsoleLoginText", "GREENHOUSE"},
                                               {"ConsoleEmailText", "LETTERS"},
                                               {"ConsoleSynthText", "MELODY"}};

// Every console page, "initial" first, actions numbered. Labels are written in the font
// (none when it cannot be used).
// The layout faults found while drawing them (words that do not fit their buttons and tiles)
// go to `faults` when given.
std::vector<pubwriter::Page> ConsolePages(const std::string& fontFile,
                                          std::vector<std::string>* faults = nullptr);

// Checks the pages as the console would and writes them; false with the reason otherwise.
bool WriteConsolePages(const std::string& hostPath, const std::vector<pubwriter::Page>& pages,
                       std::string* error);

// Writes under <root>: VIVDATA\VIVARN4.DAT, VIVARN4.PAL, CURSORS\VN4ARROW.BMP and VN4HAND.BMP,
// and VIVTIME\vn4sound\<name>.wav (14), vn4sound\loops\<name>.wav (7), vn4sound\welcome.wav.
bool WriteConsolePublication(const std::string& root, const std::string& fontFile,
                             std::string* error);

}  // namespace sample::console

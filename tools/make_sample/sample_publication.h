// The sample publication: a small publication of our own, drawn by code, that exercises what
// the engine shows and plays today. Four pages (three primary pages and a popup), a title
// screen, the publication palette, the sixteen cursor images, two text styles, two buttons,
// the publication's font, the game library named in the info file, and two generated wave
// sounds in the time directory: a chime the home page and the popup play, and a loop that
// plays while the garden is shown. Tests use the pieces directly; the make_sample command
// writes them to disc with a settings file that points the engine at them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"
#include "tools/make_sample/canvas.h"
#include "tools/pubwriter/avi_writer.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/info_writer.h"
#include "tools/pubwriter/page_writer.h"
#include "tools/pubwriter/publication_writer.h"
#include "tools/pubwriter/wav_writer.h"

namespace sample {

inline constexpr uint32_t kHomePage = 1;
inline constexpr uint32_t kGardenPage = 2;
inline constexpr uint32_t kOceanPage = 3;
inline constexpr uint32_t kNotePage = 4;  // a popup page

// The screen from the top: the note popup's strip (opened above the view), the main window's
// visible area, and the objects status bar under it. Publication windows never overlap, and
// the visible area stays 640 x 368.
inline constexpr int32_t kLinesFromTop = 56;
inline constexpr int32_t kBookWidth = 640;
inline constexpr int32_t kBookHeight = 368;
inline constexpr int32_t kNoteTop = 0;
inline constexpr int32_t kNoteHeight = kLinesFromTop;
inline constexpr int32_t kObjectsBarTop = kLinesFromTop + kBookHeight;
inline constexpr int32_t kObjectsBarHeight = 480 - kObjectsBarTop;

inline constexpr int32_t kCursorSide = 32;

// Where the publication lives under the root, and the drive letter the settings map it to.
inline constexpr const char* kDataDirName = "VIVDATA";
inline constexpr const char* kTimeDirName = "VIVTIME";
inline constexpr char kSampleDrive = 'D';
inline constexpr const char* kLogPath = "D:\\ENGINE.LOG";
inline constexpr const char* kFontFileName = "SAMPLE.TTF";
inline constexpr const char* kFontFace = "DejaVu Sans";
// The sounds, as the pages name them in the time directory.
inline constexpr const char* kChimeFile = "SOUNDS\\CHIME.WAV";
inline constexpr const char* kLoopFile = "SOUNDS\\LOOP.WAV";
inline constexpr uint32_t kSoundRate = 22050;

// Fixed colours at the bottom of the palette, then four ramps.
enum : uint8_t {
    kBlack = 0,
    kWhite = 1,
    kDarkGrey = 2,
    kLightGrey = 3,
    kRed = 4,
    kGreen = 5,
    kBlue = 6,
    kYellow = 7,
    kOrange = 8,
    kPurple = 9,
    kKeyCyan = 10,  // the transparent colour of cursors and transparent ornaments
    kButtonFace = 11,
    kButtonEdge = 12,
    kInk = 13,
    kBrown = 14,
    kPink = 15,
    kSkyRamp = 16,      // 64 entries, deep blue to pale blue
    kGrassRamp = 80,    // 64 entries, dark green to yellow-green
    kSunsetRamp = 144,  // 64 entries, purple to orange
    kGreyRamp = 208,    // 48 entries
};

// A hotspot over the box (its right and bottom inclusive, as hotspots keep them).
pubwriter::Hotspot BoxHotspot(const char* name, Box box);

// An image ornament: a picture of its own, transparent where it shows the key colour (red 0,
// green 255, blue 255).
void AddPictureOrnament(pubwriter::Page& page, const char* name, const Canvas& picture, int32_t x,
                        int32_t y, uint32_t flags);

// The font copied into the publication when no other is given.
std::string DefaultFontFile();

// The movie the ocean page's "Movie" button asks the game library for: two seconds at ten
// frames a second, a square crossing a gradient, with a rising tone that leads the picture by
// half a second. It lies in the time directory.
inline constexpr const char* kMovieFileName = "MOVIE.AVI";
inline constexpr int32_t kMovieWidth = 320;
inline constexpr int32_t kMovieHeight = 240;
inline constexpr int32_t kMovieX = 160;
inline constexpr int32_t kMovieY = 24;
inline constexpr uint32_t kMovieFrames = 20;

plat::Palette SamplePalette();
// Frame f of the movie in the publication's colours, top row first.
std::vector<uint8_t> SampleMovieFrame(uint32_t f);
pubwriter::AviMovie SampleMovie();
// The pages in page-number order (page n is element n - 1).
std::vector<pubwriter::Page> SamplePages();
// The publication's run-time text styles: a small white one and a large yellow one.
std::vector<pubwriter::TextStyle> SampleTextStyles();
// The info file's buttons: what the sample's pages name.
pubwriter::ButtonsBackgrounds SampleButtons();
pubwriter::InfoFile SampleInfoFile();
// Cursor image i of the load order (0..15), each kCursorSide square.
pubwriter::Bmp8 SampleCursor(uint32_t i);
// 640 x 480, with the publication's name written in the font.
pubwriter::Bmp8 SampleTitleScreen(const std::string& fontFile);
// A short chime: two partials of a bell dying away.
pubwriter::Wav SampleChime();
// Two seconds of soft rising chirps that join seamlessly when looped.
pubwriter::Wav SampleLoop();

// Writes <root>/VIVDATA (pages, info file, objects, palette, title screen, cursors, fonts) and
// <root>/VIVTIME with the sounds and the movie. False with a reason when a file cannot be
// written.
bool WriteSamplePublication(const std::string& root, const std::string& fontFile,
                            std::string* error);

// Writes a settings file that maps drive D to `root` and names the engine log.
bool WriteSampleSettings(const std::string& settingsFile, const std::string& root,
                         std::string* error);

}  // namespace sample

// The sample's sim-status page and its two cursor images: the game library opens the window
// on "simstat", shows it and draws into it; the window's arrow and hand are drawn by code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/page_writer.h"

namespace sample {

inline constexpr const char* kSimStatusPageName = "simstat";
// The game library opens its status window on this page while it starts, with the panel's
// palette read from kGameStatusPalette under the data directory.
inline constexpr const char* kGameStatusPageName = "status";
inline constexpr const char* kGameStatusPalette = "palettes/status/status.pal";
inline constexpr int32_t kSimStatusWidth = 640;
inline constexpr int32_t kSimStatusHeight = 368;
inline constexpr int32_t kSimCursorSide = 24;

// 640 x 368: a panel with the hotspots "info" and "close" and the image ornaments "panel"
// (shown) and "alert" (hidden until the library displays it).
pubwriter::Page SimStatusPage();
// Appends the sim-status page after the publication's other pages.
void AppendSimStatusPage(std::vector<pubwriter::Page>& pages);
// The sim-status page under the name the game library opens.
pubwriter::Page GameStatusPage();
// Writes the status panel's palette under the data directory.
bool WriteGameStatusPalette(const std::filesystem::path& data, const plat::Palette& palette,
                            std::string* error);
// The arrow (false) or the hand (true), kSimCursorSide square, cyan around them.
pubwriter::Bmp8 SimStatusCursor(bool hand);
// Writes CURSORS\SIMARROW.BMP and CURSORS\SIMHAND.BMP under the data directory.
bool WriteSimStatusCursors(const std::filesystem::path& data, std::string* error);

}  // namespace sample

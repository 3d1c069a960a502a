// The sample's panorama: a 2560 x 1024 cylinder drawn by code (sky, horizon, a grid that
// shows the warp, compass letters), reached from the home page by a zoom jump; on it a door
// that zooms into the flat page "Fcloseup" (the right button zooms back out), and on that
// page a jump back to the panorama with a pan. The home page also gets a cross-fade jump to
// the garden with its colour lookup file.
#pragma once

#include <string>
#include <vector>

#include "tools/pubwriter/page_writer.h"

namespace sample {

inline constexpr const char* kPanoramaPageName = "panorama";
inline constexpr const char* kCloseupPageName = "Fcloseup";
inline constexpr const char* kColourLookupFile = "SAMPLE.LUT";
inline constexpr const char* kCrossFadeName = "dusk";
// The home page's buttons (page coordinates, right and bottom exclusive).
inline constexpr int32_t kPanoramaButtonTop = 210;
inline constexpr int32_t kFadeButtonTop = 256;
inline constexpr int32_t kSideButtonLeft = 330;

// Appends the panorama and "Fcloseup" to the pages (home being page 1) and gives the home page
// its "Panorama" and "Fade" buttons and the cross-fade definition.
void AddSamplePanorama(std::vector<pubwriter::Page>& pages);

// Writes the colour lookup file of the publication palette into the data directory.
bool WriteSamplePanoramaFiles(const std::string& dataDirectory, std::string* error);

}  // namespace sample

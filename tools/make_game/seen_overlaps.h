// What a player sees on a page, piece by piece, and the check that no piece lies over another:
// the frames a player clicks, the words written in them as wide as the font draws them, the
// plates of the page's pictures and of a site's name, the page's title and its horizon line.
// A site's view is a cylinder: a piece by its right edge meets those by its left one.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_game/view_layout.h"

namespace gamepub {

enum class SeenKind { kFrame, kWords, kPlate, kLine };

inline constexpr size_t kOnThePage = static_cast<size_t>(-1);

struct SeenPiece {
    SeenKind kind = SeenKind::kFrame;
    // What it is, as a report line names it: "frame of hotspot X", "words of hotspot X",
    // "plate X", "name plate", "title", "horizon".
    std::string what;
    ViewBox box;
    // The piece it is drawn in (a frame's words, a picture in a control's foot), which it must
    // not run past; kOnThePage for one drawn on the page itself.
    size_t within = kOnThePage;
};

// A line "A and B on page P overlap" for each two pieces that share a pixel, around the view
// when the page wraps after `around` columns (0: it does not), and "A on page P runs past its
// frame" for each piece that leaves the one it is drawn in. Pieces drawn on one place (a closed
// way's frame over its way's, the pictures of one state among others) show one at a time and
// are not compared; a horizon line only with words.
void ReportSeenOverlaps(const std::string& pageName, const std::vector<SeenPiece>& pieces,
                        int32_t around, ReportLines& report);
std::vector<std::string> SeenOverlapProblems(const std::string& pageName,
                                             const std::vector<SeenPiece>& pieces, int32_t around);

// The pieces of page `name` as make_game draws it, its hotspots' frames where `written` puts
// them (the publication's), in `fontFile`.
std::vector<SeenPiece> SeenOnPage(const std::string& name, const PageNames& names,
                                  const std::string& fontFile, const GameNames& game,
                                  const std::vector<PlacedHotspot>& written);

// SeenOverlapProblems of every page make_game draws from the game's names, as the written
// publication holds it; a page file missing or refused is said so once.
std::vector<std::string> CheckSeenOverlaps(const std::string& root, const GameNames& names,
                                           const std::string& fontFile);

}  // namespace gamepub

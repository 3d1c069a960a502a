// Where a player turning a site's view can bring its centre, and the view's hotspots laid out
// there. A site's view pans by mouse-look: the pointer stays at the view's centre, so a hotspot
// shows its cursor only when the view is turned until the centre lies over it. Its hotspots
// therefore lie along the row the centre crosses when the view opens, spread round the view and
// apart, in further bands close above or below only when one band cannot hold them; make_game's
// check holds a written publication to the same rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/report_lines.h"

namespace gamepub {

// A site's view and any other page.
inline constexpr int32_t kPanoramaWidth = 2560;
inline constexpr int32_t kPanoramaHeight = 1024;
inline constexpr int32_t kViewWidth = 640;
inline constexpr int32_t kViewHeight = 368;
// A hotspot as the game's pages draw it: as high on every page, wider on a site's view.
inline constexpr int32_t kHotspotWidth = 120;
inline constexpr int32_t kHotspotHeight = 72;
// The scroll row of a level look, where the library opens a view unless it says otherwise.
inline constexpr int32_t kLevelScrollY = 328;

// A rectangle of a page, right and bottom exclusive.
struct ViewBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The two rectangles share a pixel.
bool Overlap(const ViewBox& a, const ViewBox& b);
// The rectangle with `by` more pixels on each side (fewer when `by` is negative).
ViewBox Grown(const ViewBox& box, int32_t by);
// The same on a page that wraps round after `width` columns, as a site's view does: a box that
// runs past the seam goes on at the other end. 0: a page that does not wrap.
bool OverlapAround(const ViewBox& a, const ViewBox& b, int32_t width);

// A movie's frame as the publication draws its movies: 120 rows high, as wide as its screen.
inline constexpr int32_t kMovieHeight = 120;
ViewBox MovieBox(const MovieFrame& movie);
ViewBox BoxOfText(const TextArea& text);
// Where the words of what the library writes there lie, right under it.
inline constexpr int32_t kReadoutLabelHeight = 10;
ViewBox BoxOfReadoutLabel(const TextArea& text);
// An animation's frame as the publication draws it: a fire's flames (a file whose name begins
// "fire", or "synf" as the cave's fires) 64 x 32, any other 32 x 32.
inline constexpr int32_t kAnimationSide = 32;
inline constexpr int32_t kFlamesWidth = 64;
bool IsFireAnimation(const std::string& file);
ViewBox AnimationBox(const std::string& file, int32_t x, int32_t y);
// Where a control that lies over an animation the page plays lies: the animation's frame; an
// empty box for any other control.
ViewBox OverBox(const PageControl& control);

// What the view's centre can be brought over: columns first..last (round the whole view when it
// wraps) and rows top..bottom, the centre's rows at the highest and the lowest pitch.
struct ViewReach {
    bool wraps = true;
    int32_t firstColumn = 0, lastColumn = kPanoramaWidth - 1;
    int32_t topRow = 0, bottomRow = 0;
};

// The panorama's column and row under the view's centre at a scroll position, as the engine's
// 75-degree view finds them.
int32_t CentreColumnAt(int32_t scrollX);
int32_t CentreRowAt(int32_t scrollY);
// The scroll column that brings the view's centre over a column of the panorama.
int32_t ScrollXFacing(int32_t column);
ViewReach ReachOf(const PageNames& view);
// Whether the view's centre can be brought over some of the box.
bool CentreReaches(const PageNames& view, const ViewBox& box);
// The rows the centre crosses at the pitches the library opens the view at, in order, without
// repeats: the level look's when it names none.
std::vector<int32_t> OpeningRows(const PageNames& view);
// The scroll row a walk's arrival opens the view at: level when one arrives so (or none says
// otherwise), else the first the view opens at.
int32_t ArrivalScrollY(const PageNames& view);

// The way a closed way's hotspot (the link's name with 'Y' for its 'L') is shown instead of, in
// its place; empty for any other hotspot.
std::string LinkOfBlocked(const PageNames& view, const std::string& hotspot);

struct PlacedHotspot {
    std::string name;
    ViewBox box;
};

// Every hotspot of the view, its names' and then `more`, placed round the part of the view the
// centre reaches, none under a movie the library plays on the view: a path along each opening
// row, and everything else along the one nearest the level look, where walks leave the player
// looking, the paths spread among the others, as far as that row has room.
std::vector<PlacedHotspot> LayOutViewHotspots(const PageNames& view,
                                              const std::vector<std::string>& more);

// What stands in the way of a player turning round on a view whose hotspots lie at `placed`:
// one line for each hotspot the centre cannot reach, each two that overlap and each opening
// pitch at which a full turn passes over no path, into `report`.
void ReportViewLayoutProblems(const std::string& viewName, const PageNames& view,
                              const std::vector<PlacedHotspot>& placed, ReportLines& report);
// The same lines of one view, bounded as a report is; empty when none.
std::vector<std::string> ViewLayoutProblems(const std::string& viewName, const PageNames& view,
                                            const std::vector<PlacedHotspot>& placed);

}  // namespace gamepub

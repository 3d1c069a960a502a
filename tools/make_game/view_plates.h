// Where a site's view writes its name: dark plates all round the view in one row, whole in what
// the view shows from each pitch it opens at, clear of the hotspots' frames, of the
// movies the library plays over the view and of the view's named pictures, round the seam too.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make_game/view_layout.h"

namespace gamepub {

// Rows of the panorama a look shows above and below the view's centre right across the window:
// its middle shows some 180, its curved corners some 140.
inline constexpr int32_t kRowsSeenAboveCentre = 140;
inline constexpr int32_t kRowsSeenBelowCentre = 140;
// The row the window's top edge crosses in its middle, this far above the centre's: a plate
// seen from one pitch is not cut there when the view opens at another.
inline constexpr int32_t kTopEdgeAboveCentre = 180;
// A plate every so many columns puts a whole one in view wherever the player looks.
inline constexpr int32_t kNamePlateEvery = 256;

// The view's opening rows, highest first, in groups close enough that one row of plates is seen
// whole from each row of a group: most views' all in one.
std::vector<std::vector<int32_t>> RowsSharingPlates(const PageNames& view, int32_t plateHeight);

// The name plates, `plateWidth` x `plateHeight` each: one all round the view for each group of
// opening rows, so that a pitch shows no plate stacked over another; each kept clear of `taken`
// (and of the plates placed before it) within the rows seen whole from every row of its group,
// as near as it can be to its preferred place above the hotspots there.
std::vector<ViewBox> LayOutNamePlates(const PageNames& view, const std::vector<ViewBox>& taken,
                                      int32_t plateWidth, int32_t plateHeight);

// The boxes a view's name plates must keep clear of: its hotspots', its movies' and its named
// pictures' places.
std::vector<ViewBox> TakenOnView(const PageNames& view, const std::vector<PlacedHotspot>& hotspots,
                                 const std::vector<ViewBox>& pictures);

}  // namespace gamepub

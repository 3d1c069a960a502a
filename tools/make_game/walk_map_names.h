// Where the sites of a walk's map stand and where their names are written: each name beside its
// site's dot, clear of every other site's dot and name, so that sites lying close on the map
// (or at one place) each read apart.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make_game/view_layout.h"

namespace gamepub {

// A site on the map: its dot's centre, how far its dot (or the walk's end's ring) reaches from
// that centre, the size of its written name, and whether the way walked begins or ends there.
struct MapSpot {
    int32_t x = 0, y = 0;
    int32_t reach = 0;
    int32_t nameWidth = 0, nameHeight = 0;
    bool wayEnd = false;
};

// Where a site's dot lies: its centre, `reach` pixels each way.
ViewBox DotBox(const MapSpot& spot);

// For each site the box its name is written in: beside its dot (right of it where that is
// clear), inside `room`, and neither the name nor the box of dot and name together over
// another site's; where it can be, off the way walked between the two sites marked as its
// ends. Where the names cannot all stand so, the dots are set further apart a few pixels at a
// time and the names tried again; where they still cannot, each name goes where it covers the
// fewest others'. Dots that would touch (sites at one place, or nearly) are set apart first,
// each no further than it takes, along the way they already lie apart (side by side at one
// place), inside `room`; the way's two ends keep room between them for the way and its arrow.
std::vector<ViewBox> PlaceNames(std::vector<MapSpot>& spots, const ViewBox& room);

// The same for sites set in rows, each row's cells wide enough for a dot and its name: each
// name on the side where it covers the fewest others (right of its dot where that is clear),
// with no search, which a full row that leaves no other side would run to its end.
std::vector<ViewBox> NamesInRows(std::vector<MapSpot>& spots, const ViewBox& room);

// The box of a site's dot and its name together: what its mark covers.
ViewBox MarkBox(const MapSpot& spot, const ViewBox& name);

}  // namespace gamepub

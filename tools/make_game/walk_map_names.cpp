#include "tools/make_game/walk_map_names.h"

#include <algorithm>
#include <cstdlib>

namespace gamepub {

namespace {

// Clear pixels between a dot and its name, and at least between two sites' marks.
constexpr int32_t kGap = 2;
constexpr int32_t kClear = 1;
// Clear pixels at least between two sites' dots, and between the way's two ends: room for the
// arrow's head (13 pixels) and some of the way's line.
constexpr int32_t kDotsApart = 3;
constexpr int32_t kWayShows = 20;
// How many tries the search for every name's place at once may make before the dots are set
// further apart; by how much further each time, and how far at most.
constexpr int32_t kMostTries = 20000;
constexpr int32_t kFurtherApart = 4;
constexpr int32_t kMostApart = 40;

bool Inside(const ViewBox& b, const ViewBox& room)
{
    return b.left >= room.left && b.top >= room.top && b.right <= room.right &&
           b.bottom <= room.bottom;
}

// The places a name may take by its dot, best first: right of it, left, at its corners, above
// and below.
std::vector<ViewBox> Sides(const MapSpot& s)
{
    const int32_t r = s.reach, w = s.nameWidth, h = s.nameHeight;
    const int32_t middle = s.y - h / 2, centred = s.x - w / 2;
    const int32_t corner = kGap - 1;
    const int32_t corners[][2] = {
        {s.x + r + kGap, middle},
        {s.x - r - kGap - w, middle},
        {s.x + r + corner, s.y - r - corner - h},
        {s.x + r + corner, s.y + r + 1 + corner},
        {s.x - r - corner - w, s.y - r - corner - h},
        {s.x - r - corner - w, s.y + r + 1 + corner},
        {centred, s.y - r - kGap - h},
        {centred, s.y + r + 1 + kGap},
    };
    std::vector<ViewBox> sides;
    for (const auto& c : corners) sides.push_back({c[0], c[1], c[0] + w, c[1] + h});
    return sides;
}

// The line from one spot to another passes through the box.
bool Crosses(const MapSpot& from, const MapSpot& to, const ViewBox& box)
{
    const int32_t dx = to.x - from.x, dy = to.y - from.y;
    const int32_t steps = std::max({std::abs(dx), std::abs(dy), 1});
    for (int32_t i = 0; i <= steps; ++i) {
        const int32_t x = from.x + dx * i / steps, y = from.y + dy * i / steps;
        if (x >= box.left && x < box.right && y >= box.top && y < box.bottom) return true;
    }
    return false;
}

// The search for a place for every name at once: the site with the fewest sides still clear
// of the names placed takes the first of them, and the search goes back on a choice as soon as
// a site is left with none.
class NamePlaces {
public:
    NamePlaces(const std::vector<MapSpot>& spots, const ViewBox& room)
        : spots_(spots), sides_(spots.size()), placed_(spots.size(), false), chosen_(spots.size())
    {
        std::vector<size_t> ends;
        for (size_t i = 0; i < spots.size(); ++i)
            if (spots[i].wayEnd) ends.push_back(i);
        for (size_t i = 0; i < spots.size(); ++i) {
            for (const ViewBox& name : Sides(spots[i])) {
                const ViewBox mark = Grown(MarkBox(spots[i], name), kClear);
                bool clear = Inside(name, room);
                for (size_t j = 0; clear && j < spots.size(); ++j)
                    clear = j == i || !Overlap(mark, DotBox(spots[j]));
                if (clear) sides_[i].push_back(name);
            }
            // Off the way first: the way reads where it goes.
            if (ends.size() == 2)
                std::stable_partition(sides_[i].begin(), sides_[i].end(), [&](const ViewBox& b) {
                    return !Crosses(spots[ends[0]], spots[ends[1]], b);
                });
        }
    }

    bool Search()
    {
        int32_t tries = 0;
        return Place(0, tries);
    }

    const std::vector<ViewBox>& Chosen() const { return chosen_; }

private:
    // The site's sides clear of every name placed.
    std::vector<ViewBox> Clear(size_t i) const
    {
        std::vector<ViewBox> clear;
        for (const ViewBox& name : sides_[i]) {
            const ViewBox mark = Grown(MarkBox(spots_[i], name), kClear);
            bool free = true;
            for (size_t j = 0; free && j < spots_.size(); ++j)
                free = !placed_[j] || !Overlap(mark, MarkBox(spots_[j], chosen_[j]));
            if (free) clear.push_back(name);
        }
        return clear;
    }

    bool Place(size_t placedCount, int32_t& tries)
    {
        if (placedCount == spots_.size()) return true;
        size_t next = spots_.size();
        std::vector<ViewBox> nextSides;
        for (size_t i = 0; i < spots_.size(); ++i) {
            if (placed_[i]) continue;
            std::vector<ViewBox> clear = Clear(i);
            if (clear.empty()) return false;
            if (next == spots_.size() || clear.size() < nextSides.size()) {
                next = i;
                nextSides = std::move(clear);
            }
        }
        placed_[next] = true;
        for (const ViewBox& name : nextSides) {
            if (++tries > kMostTries) break;
            chosen_[next] = name;
            if (Place(placedCount + 1, tries)) return true;
        }
        placed_[next] = false;
        return false;
    }

    const std::vector<MapSpot>& spots_;
    std::vector<std::vector<ViewBox>> sides_;
    std::vector<bool> placed_;
    std::vector<ViewBox> chosen_;
};

// Each name in turn on the side where its mark covers the fewest marks placed before it, inside
// the room where it can be.
std::vector<ViewBox> FewestOver(const std::vector<MapSpot>& spots, const ViewBox& room)
{
    std::vector<ViewBox> chosen;
    for (size_t i = 0; i < spots.size(); ++i) {
        size_t best = 0, fewest = SIZE_MAX;
        const std::vector<ViewBox> sides = Sides(spots[i]);
        for (size_t s = 0; s < sides.size(); ++s) {
            const ViewBox mark = MarkBox(spots[i], sides[s]);
            size_t over = Inside(sides[s], room) ? 0 : spots.size();
            for (size_t j = 0; j < spots.size(); ++j) {
                if (j == i) continue;
                const ViewBox other = j < i ? MarkBox(spots[j], chosen[j]) : DotBox(spots[j]);
                over += Overlap(mark, other) ? 1 : 0;
            }
            if (over < fewest) {
                fewest = over;
                best = s;
            }
        }
        chosen.push_back(sides[best]);
    }
    return chosen;
}

}  // namespace

ViewBox DotBox(const MapSpot& spot)
{
    return {spot.x - spot.reach, spot.y - spot.reach, spot.x + spot.reach + 1,
            spot.y + spot.reach + 1};
}

ViewBox MarkBox(const MapSpot& spot, const ViewBox& name)
{
    const ViewBox dot = DotBox(spot);
    return {std::min(dot.left, name.left), std::min(dot.top, name.top),
            std::max(dot.right, name.right), std::max(dot.bottom, name.bottom)};
}

namespace {

// Each pair of dots at least `apart` clear pixels apart, the way's two ends more.
void SetDotsApart(std::vector<MapSpot>& spots, const ViewBox& room, int32_t apart)
{
    const auto keepInside = [&room](MapSpot& s) {
        s.x = std::clamp(s.x, room.left + s.reach, std::max(room.left, room.right - 1 - s.reach));
        s.y = std::clamp(s.y, room.top + s.reach, std::max(room.top, room.bottom - 1 - s.reach));
    };
    // Each round moves each pair too close by half of what it lacks each way; a pair against
    // the room's edge is moved apart by its other site alone in the rounds after.
    for (int32_t round = 0; round < 256; ++round) {
        bool moved = false;
        for (size_t i = 0; i < spots.size(); ++i) {
            for (size_t j = i + 1; j < spots.size(); ++j) {
                MapSpot& a = spots[i];
                MapSpot& b = spots[j];
                const int32_t need = a.reach + b.reach + 1 +
                                     (a.wayEnd && b.wayEnd ? std::max(apart, kWayShows) : apart);
                const int32_t dx = b.x - a.x, dy = b.y - a.y;
                if (std::max(std::abs(dx), std::abs(dy)) >= need) continue;
                // Along the way they already lie further apart; side by side at one place.
                const bool across = std::abs(dx) >= std::abs(dy);
                const int32_t lacking = need - std::abs(across ? dx : dy);
                const int32_t sign = (across ? dx : dy) >= 0 ? 1 : -1;
                int32_t& first = across ? a.x : a.y;
                int32_t& second = across ? b.x : b.y;
                first -= sign * (lacking / 2);
                second += sign * (lacking - lacking / 2);
                keepInside(a);
                keepInside(b);
                moved = true;
            }
        }
        if (!moved) break;
    }
}

}  // namespace

std::vector<ViewBox> PlaceNames(std::vector<MapSpot>& spots, const ViewBox& room)
{
    for (int32_t apart = kDotsApart; apart <= kMostApart; apart += kFurtherApart) {
        SetDotsApart(spots, room, apart);
        NamePlaces places(spots, room);
        if (places.Search()) return places.Chosen();
    }
    return FewestOver(spots, room);
}

std::vector<ViewBox> NamesInRows(std::vector<MapSpot>& spots, const ViewBox& room)
{
    SetDotsApart(spots, room, kDotsApart);
    return FewestOver(spots, room);
}

}  // namespace gamepub

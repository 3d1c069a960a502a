#include "tools/make_game/walk_page.h"

#include <algorithm>
#include <cmath>

#include "game/world/path.h"
#include "platform/base/ascii.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/walk_map_names.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

// Room for the widest readout ("  9999", "   -99") left of its end, with the names of its
// lines left of that, and for the longest terrain word right of its start; a line's height
// under each top.
constexpr int32_t kReadoutWidth = 72;
constexpr int32_t kLineNamesWidth = 84;
constexpr int32_t kTerrainWidth = 112;
constexpr int32_t kLineHeight = 20;
constexpr int32_t kMargin = 4;
// Most terrain lines a walk writes: the ground, swampy, dead, up or down hill.
constexpr int32_t kMostTerrainLines = 4;
// What the readout's three lines measure, in their order.
constexpr const char* kLineNames[] = {"Length", "Minutes", "Energy"};
constexpr int32_t kWordsHeight = 12;

// The map: how far its sites keep from its edge, a site's dot, the end's ring.
constexpr int32_t kMapInset = 24;
constexpr int32_t kDot = 4;
constexpr int32_t kRing = 11;
// The row of words along the map's top.
constexpr int32_t kWordsRow = 22;
// Room right of the places for the names written beside them.
constexpr int32_t kNameRoom = 60;

bool EndsWith(const std::string& name, const std::string& end)
{
    return name.size() > end.size() &&
           plat::EqualsNoCase(name.substr(name.size() - end.size()), end);
}

// Words on a clear picture of their own, as wide as they are drawn (a column at least).
Canvas Words(const std::string& fontFile, const std::string& text, uint8_t ink)
{
    const Canvas words = TextPicture(fontFile, kWordsHeight, text, ink);
    return words.Crop(Box{0, 0, std::max(1, DrawnColumns(words)), words.Height()});
}

struct Point {
    int32_t x, y;
};

// The sites the map shows, each at its place scaled into the room. Only some sites have a place
// of their own (none is at 0, 0); where two or more have, they spread over the room by their
// places, any others in a column at its left.
class MapPlaces {
public:
    MapPlaces(const std::vector<std::string>& sites, const GameNames& names, const ViewBox& room)
        : room_(room), order_(sites)
    {
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        size_t placed = 0;
        for (const std::string& site : sites) {
            const GameNames::MapPlace p = Place(names, site);
            at_.push_back(p);
            if (!HasPlace(p)) continue;
            ++placed;
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        spread_ = placed > 1 && (maxX - minX > 1.0 || maxY - minY > 1.0);
        if (!spread_) return;
        for (size_t n = 0; n < sites.size(); ++n)
            if (!HasPlace(at_[n])) aside_.push_back(n);
        const double left = room.left + kMapInset + (aside_.empty() ? 0 : kAsideWidth);
        const double width = room.right - kMapInset - kNameRoom - left;
        const double height = room.bottom - room.top - 2.0 * kMapInset;
        const double spanX = std::max(maxX - minX, 1.0), spanY = std::max(maxY - minY, 1.0);
        scale_ = std::min(width / spanX, height / spanY);
        // The places in the middle of what the room leaves them.
        originX_ = left + (width - (maxX - minX) * scale_) / 2 - minX * scale_;
        originY_ = room.top + kMapInset + (height - (maxY - minY) * scale_) / 2 - minY * scale_;
    }

    Point At(const std::string& site) const
    {
        const auto found =
            std::find_if(order_.begin(), order_.end(),
                         [&site](const std::string& s) { return plat::EqualsNoCase(s, site); });
        const auto n = static_cast<size_t>(found - order_.begin());
        // A site the map does not show: where the walk begins or ends off the map.
        if (n == order_.size()) return {room_.left + kMapInset, (room_.top + room_.bottom) / 2};
        if (spread_ && HasPlace(at_[n])) {
            return {static_cast<int32_t>(originX_ + at_[n].x * scale_),
                    static_cast<int32_t>(originY_ + at_[n].y * scale_)};
        }
        if (spread_) {
            const auto k = std::find(aside_.begin(), aside_.end(), n) - aside_.begin();
            return {room_.left + kMapInset, InRows(static_cast<int32_t>(k), 1)};
        }
        // Sites without places of their own stand in rows about the room's middle, each with
        // room for its dot and its name before the next: no name runs into its neighbour's.
        const int32_t columns =
            std::max<int32_t>(1, (room_.right - room_.left - 2 * kMapInset) / kCell);
        const int32_t index = static_cast<int32_t>(n);
        return {room_.left + kMapInset + index % columns * kCell, InRows(index, columns)};
    }

    // The sites stand by places of their own, not in rows.
    bool Spread() const { return spread_; }

private:
    static constexpr int32_t kCell = 2 * kRing + 3 + 2 * kNameRoom, kRowStep = 2 * kRing + 8;
    static constexpr int32_t kAsideWidth = 2 * kRing + 3 + kNameRoom;

    static GameNames::MapPlace Place(const GameNames& names, const std::string& site)
    {
        const auto found = names.mapPlaces.find(site);
        return found != names.mapPlaces.end() ? found->second : GameNames::MapPlace{};
    }
    static bool HasPlace(const GameNames::MapPlace& p) { return p.x != 0.0 || p.y != 0.0; }

    // The row of the `index`th site, `columns` to a row, the rows about the room's middle.
    int32_t InRows(int32_t index, int32_t columns) const
    {
        const int32_t count = static_cast<int32_t>(spread_ ? aside_.size() : order_.size());
        const int32_t rows = (count + columns - 1) / columns;
        return (room_.top + room_.bottom) / 2 + (index / columns) * kRowStep -
               (rows - 1) * kRowStep / 2;
    }

    ViewBox room_;
    std::vector<std::string> order_;
    std::vector<GameNames::MapPlace> at_;
    // The sites without a place of their own on a map spread by places.
    std::vector<size_t> aside_;
    bool spread_ = false;
    double scale_ = 0.0, originX_ = 0.0, originY_ = 0.0;
};

// A line of the way, three pixels thick, on a clear picture over the box of its two ends.
MapPicture WayLine(const std::string& image, Point from, Point to)
{
    const int32_t left = std::min(from.x, to.x) - 2, top = std::min(from.y, to.y) - 2;
    Canvas line(std::abs(to.x - from.x) + 5, std::abs(to.y - from.y) + 5, sample::kKeyCyan);
    const int32_t steps = std::max({std::abs(to.x - from.x), std::abs(to.y - from.y), 1});
    for (int32_t i = 0; i <= steps; ++i) {
        const int32_t x = from.x + (to.x - from.x) * i / steps - left;
        const int32_t y = from.y + (to.y - from.y) * i / steps - top;
        line.Fill(Box{x - 1, y - 1, x + 2, y + 2}, sample::kYellow);
    }
    return {image, line, left, top};
}

// The arrow's head: a dot on the way just short of its end.
MapPicture WayArrow(const std::string& image, Point from, Point to)
{
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::max(1.0, std::sqrt(dx * dx + dy * dy));
    const double back = std::min(length / 2, kRing + 6.0);
    const int32_t x = to.x - static_cast<int32_t>(dx / length * back);
    const int32_t y = to.y - static_cast<int32_t>(dy / length * back);
    Canvas head(13, 13, sample::kKeyCyan);
    head.Disc(6, 6, 6, sample::kOrange);
    return {image, head, x - 6, y - 6};
}

// A site's dot with its name written from the top left of `name` (a box of the page); the
// walk's end ringed.
MapPicture SiteMark(const std::string& image, const std::string& fontFile, const std::string& site,
                    Point at, bool end, const ViewBox& name)
{
    const uint8_t ink =
        end ? static_cast<uint8_t>(sample::kRed) : static_cast<uint8_t>(sample::kWhite);
    const uint8_t nameInk = end ? static_cast<uint8_t>(sample::kYellow) : ink;
    const Canvas words = Words(fontFile, site, nameInk);
    const ViewBox written{name.left, name.top, name.left + words.Width(),
                          name.top + words.Height()};
    const ViewBox box = MarkBox(MapSpot{at.x, at.y, end ? kRing : kDot, 0, 0}, written);
    Canvas mark(box.right - box.left, box.bottom - box.top, sample::kKeyCyan);
    const int32_t cx = at.x - box.left, cy = at.y - box.top;
    if (end) {
        mark.Disc(cx, cy, kRing, ink);
        mark.Disc(cx, cy, kRing - 3, sample::kKeyCyan);
    } else {
        mark.Disc(cx, cy, kDot, ink);
    }
    Paste(mark, words, name.left - box.left, name.top - box.top);
    return {image, mark, box.left, box.top};
}

std::string PlainWords(const std::string& image, const std::string& page,
                       const PageNames::Walk& walk)
{
    if (plat::EqualsNoCase(image, page.substr(2) + "_t"))
        return "From " + walk.from + " to " + walk.to;
    if (EndsWith(image, "_t")) return "To " + image.substr(0, image.size() - 2);
    constexpr struct {
        const char* image;
        const char* words;
    } kFloors[] = {
        {"living", "Living floor"}, {"mezzo", "Mezzanine"}, {"command", "Command floor"}};
    for (const auto& floor : kFloors)
        if (plat::EqualsNoCase(image, floor.image)) return floor.words;
    return image;
}

}  // namespace

bool IsWalkPage(const std::string& page)
{
    return !page.empty() && (page[0] == 'L' || page[0] == 'l');
}

std::vector<TextArea> WalkReadoutAreas(uint32_t journeyFlags)
{
    std::vector<TextArea> areas;
    if (WritesWalkReadout(journeyFlags)) {
        const WalkReadoutPlace at = WalkReadoutPlaceFor(journeyFlags);
        areas.push_back(TextArea{at.x - kReadoutWidth, at.y[0] - kMargin, at.x + kMargin,
                                 at.y[2] + kLineHeight + kMargin});
    }
    const int32_t x = TerrainLinesXFor(journeyFlags);
    if (x >= 0)
        areas.push_back(
            TextArea{x - kMargin, kTerrainLinesTop - kMargin, x + kTerrainWidth,
                     kTerrainLinesTop + kMostTerrainLines * kTerrainLineStep + kMargin});
    return areas;
}

void DrawWalkReadoutGround(Canvas& c, uint32_t journeyFlags, const std::string& fontFile)
{
    for (const TextArea& area : WalkReadoutAreas(journeyFlags))
        DarkPanel(c, Box{area.left, area.top, area.right, area.bottom});
    if (!WritesWalkReadout(journeyFlags)) return;
    // The lines' names on a plate of their own left of the readout's.
    const WalkReadoutPlace at = WalkReadoutPlaceFor(journeyFlags);
    const int32_t left = at.x - kReadoutWidth - kLineNamesWidth;
    DarkPanel(c, Box{left, at.y[0] - kMargin, at.x - kReadoutWidth - kMargin,
                     at.y[2] + kLineHeight + kMargin});
    for (size_t i = 0; i < std::size(kLineNames); ++i)
        PutText(c, fontFile, kWordsHeight, left + 2 * kMargin, at.y[i] + 3, kLineNames[i],
                sample::kLightGrey);
}

ViewBox WalkMapRoom(const std::vector<TextArea>& areas, const ViewBox& title)
{
    // Clear of the page's title: above it where it stands at the foot, else below it.
    ViewBox room{8, 8, kViewWidth - 8, kViewHeight - 8};
    if (title.top >= kViewHeight / 2)
        room.bottom = std::min(room.bottom, title.top - 6);
    else
        room.top = std::max(room.top, title.bottom + 6);
    for (const TextArea& area : areas) {
        if (area.right <= kViewWidth / 2)
            room.left = std::max(room.left, area.right + 12);
        else
            room.right = std::min(room.right, area.left - 12);
    }
    return room;
}

std::vector<MapPicture> WalkMap(const std::string& page, const GameNames& names,
                                const ViewBox& room, const std::string& fontFile)
{
    const PageNames& pageNames = names.pages.at(page);
    const PageNames::Walk& walk = pageNames.walk;
    const std::string way = page.substr(2);
    // Every site the map may show, and the walk's two ends.
    std::vector<std::string> sites;
    const auto add = [&sites, &names](const std::string& site) {
        const auto known = names.mapPlaces.find(site);
        if (known == names.mapPlaces.end()) return;
        if (std::none_of(sites.begin(), sites.end(),
                         [&site](const std::string& s) { return plat::EqualsNoCase(s, site); }))
            sites.push_back(known->first);
    };
    add(walk.from);
    add(walk.to);
    for (const std::string& image : pageNames.images) add(image);
    // The words go along the room's top, the places below them.
    const ViewBox placesRoom{room.left, room.top + kWordsRow, room.right, room.bottom};
    const MapPlaces places(sites, names, placesRoom);
    const bool ends = names.mapPlaces.count(walk.from) && names.mapPlaces.count(walk.to);
    // What each image shows: the way, its arrow, a site's mark (the end's ring one too) or words.
    struct Mark {
        std::string image, site;
        bool end;
    };
    std::vector<std::string> wayImages, words;
    std::vector<Mark> marks;
    for (const std::string& image : pageNames.images) {
        if (ends && (plat::EqualsNoCase(image, way) || plat::EqualsNoCase(image, way + "_a")))
            wayImages.push_back(image);
        else if (ends && EndsWith(image, "_hi"))
            marks.push_back({image, walk.to, true});
        else if (names.mapPlaces.count(image))
            marks.insert(marks.begin(), {image, names.mapPlaces.find(image)->first, false});
        else
            words.push_back(image);
    }
    // One spot for each site marked, its dot moved off any other's, its name placed by it.
    std::vector<std::string> spotSites;
    std::vector<MapSpot> spots;
    const auto spotOf = [&spotSites](const std::string& site) {
        return static_cast<size_t>(
            std::find_if(spotSites.begin(), spotSites.end(),
                         [&site](const std::string& s) { return plat::EqualsNoCase(s, site); }) -
            spotSites.begin());
    };
    for (const Mark& m : marks) {
        const size_t n = spotOf(m.site);
        if (n == spots.size()) {
            const Canvas name = Words(fontFile, m.site, sample::kWhite);
            const Point at = places.At(m.site);
            spotSites.push_back(m.site);
            spots.push_back({at.x, at.y, kDot, name.Width(), name.Height()});
        }
        // The end's name lies clear of its ring, whether its plain dot shows or not.
        if (m.end) spots[n].reach = kRing;
        spots[n].wayEnd |= ends && (m.end || plat::EqualsNoCase(m.site, walk.from));
    }
    const std::vector<ViewBox> nameBoxes =
        places.Spread() ? PlaceNames(spots, placesRoom) : NamesInRows(spots, placesRoom);
    const auto pointOf = [&](const std::string& site) {
        const size_t n = spotOf(site);
        return n < spots.size() ? Point{spots[n].x, spots[n].y} : places.At(site);
    };
    const Point from = pointOf(walk.from), to = pointOf(walk.to);
    std::vector<MapPicture> all;
    for (const std::string& image : wayImages)
        all.push_back(plat::EqualsNoCase(image, way) ? WayLine(image, from, to)
                                                     : WayArrow(image, from, to));
    for (const Mark& m : marks) {
        const size_t n = spotOf(m.site);
        all.push_back(SiteMark(m.image, fontFile, m.site, Point{spots[n].x, spots[n].y}, m.end,
                               nameBoxes[n]));
    }
    int32_t x = room.left + 4;
    for (const std::string& image : words) {
        const Canvas picture = Words(fontFile, PlainWords(image, page, walk), sample::kWhite);
        all.push_back({image, picture, x, room.top + 4});
        x += picture.Width() + 12;
    }
    return all;
}

}  // namespace gamepub

#include "tools/make_game/walk_page.h"

#include <algorithm>
#include <cmath>

#include "game/world/path.h"
#include "platform/base/ascii.h"
#include "tools/make_game/page_pieces.h"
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

// The sites the map shows, each at its place scaled into the room.
class MapPlaces {
public:
    MapPlaces(const std::vector<std::string>& sites, const GameNames& names, const ViewBox& room)
        : room_(room), order_(sites)
    {
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (const std::string& site : sites) {
            const GameNames::MapPlace p = Place(names, site);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double width = room.right - room.left - 2.0 * kMapInset - kNameRoom;
        const double height = room.bottom - room.top - 2.0 * kMapInset;
        spread_ = sites.size() > 1 && (maxX - minX > 1.0 || maxY - minY > 1.0);
        scale_ = spread_ ? std::min(width / std::max(maxX - minX, 1.0),
                                    height / std::max(maxY - minY, 1.0))
                         : 0.0;
        minX_ = minX;
        minY_ = minY;
        for (const std::string& site : sites) at_.push_back(Place(names, site));
    }

    Point At(const std::string& site) const
    {
        const auto found =
            std::find_if(order_.begin(), order_.end(),
                         [&site](const std::string& s) { return plat::EqualsNoCase(s, site); });
        const auto n = found - order_.begin();
        if (spread_) {
            const GameNames::MapPlace& p = at_[static_cast<size_t>(n)];
            return {room_.left + kMapInset + static_cast<int32_t>((p.x - minX_) * scale_),
                    room_.top + kMapInset + static_cast<int32_t>((p.y - minY_) * scale_)};
        }
        // Sites without places of their own stand in rows about the room's middle, each with
        // room for its dot and its name before the next: no name runs into its neighbour's.
        constexpr int32_t kCell = 2 * kRing + 3 + 2 * kNameRoom, kRowStep = 2 * kRing + 8;
        const int32_t columns =
            std::max<int32_t>(1, (room_.right - room_.left - 2 * kMapInset) / kCell);
        const int32_t rows = (static_cast<int32_t>(order_.size()) + columns - 1) / columns;
        const int32_t index = static_cast<int32_t>(n);
        return {room_.left + kMapInset + index % columns * kCell, (room_.top + room_.bottom) / 2 +
                                                                      (index / columns) * kRowStep -
                                                                      (rows - 1) * kRowStep / 2};
    }

private:
    static GameNames::MapPlace Place(const GameNames& names, const std::string& site)
    {
        const auto found = names.mapPlaces.find(site);
        return found != names.mapPlaces.end() ? found->second : GameNames::MapPlace{};
    }

    ViewBox room_;
    std::vector<std::string> order_;
    std::vector<GameNames::MapPlace> at_;
    bool spread_ = false;
    double scale_ = 0.0, minX_ = 0.0, minY_ = 0.0;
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

// Where a site's name stands by its dot: right of it, else where it covers no other site's.
enum class NameSide { kRight, kLeft, kBelow, kAbove };

// A site's dot with its name beside it on `side`; the walk's end ringed.
MapPicture SiteMark(const std::string& image, const std::string& fontFile, const std::string& site,
                    Point at, bool end, NameSide side = NameSide::kRight)
{
    const uint8_t ink =
        end ? static_cast<uint8_t>(sample::kRed) : static_cast<uint8_t>(sample::kWhite);
    const uint8_t nameInk = end ? static_cast<uint8_t>(sample::kYellow) : ink;
    const Canvas name = Words(fontFile, site, nameInk);
    const int32_t ring = 2 * kRing + 1;
    const bool beside = side == NameSide::kRight || side == NameSide::kLeft;
    const int32_t width = beside ? ring + 2 + name.Width() : std::max(ring, name.Width());
    const int32_t height = beside ? std::max(ring, name.Height()) : ring + 2 + name.Height();
    Canvas mark(width, height, sample::kKeyCyan);
    // The dot's centre in the mark, and the name's corner.
    int32_t cx = kRing, cy = height / 2, nx = ring + 2, ny = cy - name.Height() / 2;
    if (side == NameSide::kLeft) {
        cx = width - 1 - kRing;
        nx = 0;
    } else if (!beside) {
        cx = width / 2;
        nx = (width - name.Width()) / 2;
        cy = side == NameSide::kBelow ? kRing : height - 1 - kRing;
        ny = side == NameSide::kBelow ? ring + 2 : 0;
    }
    if (end) {
        mark.Disc(cx, cy, kRing, ink);
        mark.Disc(cx, cy, kRing - 3, sample::kKeyCyan);
    } else {
        mark.Disc(cx, cy, kDot, ink);
    }
    Paste(mark, name, nx, ny);
    return {image, mark, at.x - cx, at.y - cy};
}

// Where a mark draws, its clear ground aside: only what is drawn covers another's.
ViewBox BoxOf(const MapPicture& p)
{
    ViewBox ink{p.x + p.picture.Width(), p.y + p.picture.Height(), p.x, p.y};
    const std::vector<uint8_t>& pixels = p.picture.Pixels();
    for (int32_t y = 0; y < p.picture.Height(); ++y) {
        for (int32_t x = 0; x < p.picture.Width(); ++x) {
            if (pixels[static_cast<size_t>(y) * p.picture.Width() + x] == sample::kKeyCyan)
                continue;
            ink = ViewBox{std::min(ink.left, p.x + x), std::min(ink.top, p.y + y),
                          std::max(ink.right, p.x + x + 1), std::max(ink.bottom, p.y + y + 1)};
        }
    }
    return ink;
}

// Each site's mark with its name on the first side where it overlaps no other site's mark
// placed before it ("DB3" written over "DB4" where the two lie close), inside the room; right
// of its dot where no side is clear.
void PlaceSiteMarks(std::vector<MapPicture>& marks, const std::vector<std::string>& sites,
                    const std::vector<Point>& at, const std::vector<bool>& ends,
                    const std::string& fontFile, const ViewBox& room)
{
    for (size_t i = 0; i < marks.size(); ++i) {
        for (NameSide side :
             {NameSide::kRight, NameSide::kLeft, NameSide::kBelow, NameSide::kAbove}) {
            MapPicture tried = SiteMark(marks[i].image, fontFile, sites[i], at[i], ends[i], side);
            const ViewBox box = BoxOf(tried);
            const bool inside = box.left >= room.left && box.top >= room.top &&
                                box.right <= room.right && box.bottom <= room.bottom;
            bool clear = inside;
            for (size_t j = 0; clear && j < i; ++j)
                clear = plat::EqualsNoCase(sites[j], sites[i]) || !Overlap(box, BoxOf(marks[j]));
            if (clear) {
                marks[i] = std::move(tried);
                break;
            }
        }
    }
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
    ViewBox room{8, std::max(8, title.bottom + 6), kViewWidth - 8, kViewHeight - 8};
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
    const MapPlaces places(sites, names,
                           ViewBox{room.left, room.top + kWordsRow, room.right, room.bottom});
    const bool ends = names.mapPlaces.count(walk.from) && names.mapPlaces.count(walk.to);
    std::vector<MapPicture> lines, marks, words;
    // Each mark's site, place and whether it is the walk's end, in the marks' order.
    std::vector<std::string> markSites;
    std::vector<Point> markAt;
    std::vector<bool> markEnds;
    for (const std::string& image : pageNames.images) {
        if (ends && plat::EqualsNoCase(image, way)) {
            lines.push_back(WayLine(image, places.At(walk.from), places.At(walk.to)));
        } else if (ends && plat::EqualsNoCase(image, way + "_a")) {
            lines.push_back(WayArrow(image, places.At(walk.from), places.At(walk.to)));
        } else if (ends && EndsWith(image, "_hi")) {
            marks.push_back(SiteMark(image, fontFile, walk.to, places.At(walk.to), true));
            markSites.push_back(walk.to);
            markAt.push_back(places.At(walk.to));
            markEnds.push_back(true);
        } else if (names.mapPlaces.count(image)) {
            const std::string& site = names.mapPlaces.find(image)->first;
            marks.insert(marks.begin(), SiteMark(image, fontFile, site, places.At(image), false));
            markSites.insert(markSites.begin(), site);
            markAt.insert(markAt.begin(), places.At(image));
            markEnds.insert(markEnds.begin(), false);
        } else {
            words.push_back(
                {image, Words(fontFile, PlainWords(image, page, walk), sample::kWhite), 0, 0});
        }
    }
    PlaceSiteMarks(marks, markSites, markAt, markEnds, fontFile, room);
    int32_t x = room.left + 4;
    for (MapPicture& w : words) {
        w.x = x;
        w.y = room.top + 4;
        x += w.picture.Width() + 12;
    }
    std::vector<MapPicture> all = std::move(lines);
    for (auto* part : {&marks, &words}) all.insert(all.end(), part->begin(), part->end());
    return all;
}

}  // namespace gamepub

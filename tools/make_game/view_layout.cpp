#include "tools/make_game/view_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <numeric>

#include <strings.h>

#include "tools/make_game/box_overlaps.h"

namespace gamepub {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The engine's panorama view outside its zoom effects: a 75-degree field of view over a view
// 640 x 368 with its centre at (320, 184); the panorama's 2560 columns go once round, its rows
// span 51.48 degrees up and down from the horizon at row 512, and the pitch follows the scroll
// row, level at row 328.
constexpr double kFieldOfView = 75.0;
constexpr double kPixelsPerRadian = 407.4;
constexpr double kHalfHeightDegrees = 51.48;
constexpr double kHalfViewWidth = kViewWidth / 2;
constexpr double kHalfViewHeight = kViewHeight / 2;
constexpr int32_t kHorizonRow = kPanoramaHeight / 2;
constexpr int32_t kLowestScrollY = kPanoramaHeight - kViewHeight;

// A hotspot of a view is a quarter of the view wide: a turn by as much never steps over one.
constexpr int32_t kViewHotspotWidth = kViewWidth / 4;
// Between two hotspots of a band, and from one band's centre to the next one's.
constexpr int32_t kColumnGap = 8;
constexpr int32_t kBandStep = kHotspotHeight + 12;
// Opening rows this close share a band: each then lies at least 12 rows inside it.
constexpr int32_t kSharedOpening = kHotspotHeight - 24;

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

double FocalLength()
{
    return std::max(kHalfViewWidth / std::tan(Radians(kFieldOfView / 2)),
                    kHalfViewHeight / std::tan(Radians(kHalfHeightDegrees)));
}

// How far the view may pitch either way before its edge would leave the panorama, in degrees.
double PitchLimit()
{
    return std::max(0.0, kHalfHeightDegrees - Degrees(std::atan(kHalfViewHeight / FocalLength())));
}

// The pitch one scroll row turns the view by, in 1/1024 degree, as the engine keeps it.
int32_t PitchPerScrollRow()
{
    return static_cast<int32_t>(PitchLimit() * 1024.0 / kLevelScrollY);
}

int32_t Wrapped(int32_t column)
{
    return ((column % kPanoramaWidth) + kPanoramaWidth) % kPanoramaWidth;
}

bool IsPath(const PageNames& view, const std::string& hotspot)
{
    const uint32_t kind = CursorKindOf(view, hotspot);
    return kind == kCursorLongPath || kind == kCursorShortPath;
}

bool SamePlace(const PageNames& view, const std::string& a, const std::string& b)
{
    const NoCaseLess less;
    const auto same = [&less](const std::string& x, const std::string& y) {
        return !less(x, y) && !less(y, x);
    };
    return same(LinkOfBlocked(view, a), b) || same(LinkOfBlocked(view, b), a);
}

// The columns reached past the first one: the whole view's when it wraps.
int32_t ReachSpan(const ViewReach& reach)
{
    return reach.wraps ? kPanoramaWidth - 1 : Wrapped(reach.lastColumn - reach.firstColumn);
}

bool ColumnsReached(const ViewReach& reach, const ViewBox& box)
{
    const int64_t width = int64_t{box.right} - box.left;
    if (width <= 0) return false;
    if (width >= kPanoramaWidth) return true;
    // The box's first column counted from the reach's first; its further columns follow round
    // the view, back to the reach's first after the last.
    const int32_t from = Wrapped(box.left - reach.firstColumn);
    return from <= ReachSpan(reach) || from + width > kPanoramaWidth;
}

bool Reached(const ViewReach& reach, const ViewBox& box)
{
    return box.top <= reach.bottomRow && box.bottom > reach.topRow && ColumnsReached(reach, box);
}

int32_t BandCapacity(const ViewReach& reach)
{
    const int32_t pitch = kViewHotspotWidth + kColumnGap;
    return reach.wraps ? kPanoramaWidth / pitch : ReachSpan(reach) / pitch + 1;
}

struct Band {
    int32_t centre;
    std::vector<std::string> paths, others;
    size_t Size() const { return paths.size() + others.size(); }
};

// One band on each opening row, rows close together sharing one.
std::vector<Band> OpeningBands(const PageNames& view)
{
    std::vector<Band> bands;
    int32_t first = 0;
    for (int32_t row : OpeningRows(view)) {
        if (!bands.empty() && row - first <= kSharedOpening) {
            bands.back().centre = (first + row) / 2;
            continue;
        }
        first = row;
        bands.push_back(
            Band{bands.empty() ? row : std::max(row, bands.back().centre + kBandStep), {}, {}});
    }
    return bands;
}

// The opening bands in the order they are dealt hotspots: first the one nearest the level
// look's row, where walks leave the player looking, then the others from the top down.
std::vector<size_t> DealingOrder(const std::vector<Band>& bands)
{
    const size_t openings = bands.size();
    const int32_t level = CentreRowAt(kLevelScrollY);
    size_t main = 0;
    for (size_t o = 1; o < openings; ++o) {
        if (std::abs(bands[o].centre - level) < std::abs(bands[main].centre - level)) main = o;
    }
    std::vector<size_t> order{main};
    for (size_t o = 0; o < openings; ++o) {
        if (o != main) order.push_back(o);
    }
    return order;
}

// A further band as close as there is room to the opening bands, dealt in `order`, the nearer
// rows first and below before above; false when the centre's reach holds no more.
bool AddNearBand(std::vector<Band>& bands, const std::vector<size_t>& order, const ViewReach& reach)
{
    for (int32_t k = 1; k * kBandStep <= kPanoramaHeight; ++k) {
        for (size_t o : order) {
            for (int32_t row : {bands[o].centre + k * kBandStep, bands[o].centre - k * kBandStep}) {
                if (row < reach.topRow || row > reach.bottomRow) continue;
                const bool apart = std::all_of(bands.begin(), bands.end(), [row](const Band& b) {
                    return std::abs(b.centre - row) >= kBandStep;
                });
                if (!apart) continue;
                bands.push_back(Band{row, {}, {}});
                return true;
            }
        }
    }
    return false;
}

// The box of slot s of `slots` spread along the band.
ViewBox SlotBox(const Band& band, const ViewReach& reach, size_t s, size_t slots)
{
    int32_t centre = 0;
    if (reach.wraps) {
        centre = static_cast<int32_t>((2 * s + 1) * kPanoramaWidth / (2 * slots));
    } else {
        const int32_t span = ReachSpan(reach);
        centre = reach.firstColumn +
                 (slots == 1 ? span / 2 : static_cast<int32_t>(span * s / (slots - 1)));
    }
    const int32_t left =
        std::clamp(Wrapped(centre) - kViewHotspotWidth / 2, 0, kPanoramaWidth - kViewHotspotWidth);
    const int32_t top = band.centre - kHotspotHeight / 2;
    return ViewBox{left, top, left + kViewHotspotWidth, top + kHotspotHeight};
}

// The band's slots when it is cut into `slots`, less those under a movie the library plays.
std::vector<ViewBox> FreeSlots(const Band& band, const ViewReach& reach, size_t slots,
                               const std::vector<ViewBox>& movies)
{
    std::vector<ViewBox> free;
    for (size_t s = 0; s < slots; ++s) {
        const ViewBox box = SlotBox(band, reach, s, slots);
        if (std::none_of(movies.begin(), movies.end(), [&box](const ViewBox& movie) {
                return OverlapAround(box, movie, kPanoramaWidth);
            }))
            free.push_back(box);
    }
    return free;
}

// How many hotspots the band holds beside the movies.
size_t FreeCapacity(const Band& band, const ViewReach& reach, const std::vector<ViewBox>& movies)
{
    size_t most = 0;
    for (size_t slots = 1; slots <= static_cast<size_t>(BandCapacity(reach)); ++slots)
        most = std::max(most, FreeSlots(band, reach, slots, movies).size());
    return most;
}

// The band's hotspots side by side, its paths spread evenly among the others; a slot under a
// movie the library plays there stays empty, with as many more slots as the band holds.
void PlaceBand(const Band& band, const ViewReach& reach, const std::vector<ViewBox>& movies,
               std::vector<PlacedHotspot>& placed)
{
    const size_t n = band.Size();
    const size_t p = band.paths.size();
    std::vector<ViewBox> free;
    for (size_t slots = n; slots <= std::max(n, static_cast<size_t>(BandCapacity(reach)));
         ++slots) {
        free = FreeSlots(band, reach, slots, movies);
        if (free.size() >= n) break;
    }
    // No room beside the movies: the check names what lies under one.
    if (free.size() < n) {
        free.clear();
        for (size_t s = 0; s < n; ++s) free.push_back(SlotBox(band, reach, s, n));
    }
    size_t nextPath = 0, nextOther = 0;
    for (size_t s = 0; s < n; ++s) {
        const bool path = (s + 1) * p / n > s * p / n;
        const std::string& name = path ? band.paths[nextPath++] : band.others[nextOther++];
        placed.push_back({name, free[s]});
    }
}

bool SameBox(const ViewBox& a, const ViewBox& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A view's closed ways, each with the ways it closes: the hotspots named as its link. Both lie
// in one place, so neither is said to overlap the other. A closed way's name begins with Y and
// a link's with L: no closed way closes another.
class ClosedWays {
public:
    ClosedWays(const PageNames& view, const std::vector<PlacedHotspot>& placed)
        : closedIn_(placed.size(), kNone), wayIn_(placed.size(), kNone)
    {
        std::map<std::string, size_t, NoCaseLess> groups;
        for (size_t i = 0; i < placed.size(); ++i) {
            const std::string link = LinkOfBlocked(view, placed[i].name);
            if (link.empty()) continue;
            const size_t g = groups.emplace(link, groups.size()).first->second;
            if (g == closed_.size()) closed_.emplace_back(), ways_.emplace_back();
            closed_[g].push_back(i);
            closedIn_[i] = g;
        }
        for (size_t j = 0; j < placed.size(); ++j) {
            const auto found = groups.find(placed[j].name);
            if (found == groups.end()) continue;
            ways_[found->second].push_back(j);
            wayIn_[j] = found->second;
        }
    }

    bool SamePlace(size_t i, size_t j) const
    {
        return (closedIn_[i] != kNone && closedIn_[i] == wayIn_[j]) ||
               (closedIn_[j] != kNone && closedIn_[j] == wayIn_[i]);
    }

    // The ways hotspot i closes, in order; none when it is no closed way.
    const std::vector<size_t>& WaysOf(size_t i) const
    {
        static const std::vector<size_t> kNoWays;
        return closedIn_[i] == kNone ? kNoWays : ways_[closedIn_[i]];
    }

    // For each hotspot, how many of the ways it closes lie elsewhere than it.
    std::vector<size_t> ApartCounts(const std::vector<ViewBox>& boxes) const
    {
        std::vector<size_t> apart(boxes.size(), 0);
        for (size_t g = 0; g < closed_.size(); ++g) {
            std::map<std::array<int32_t, 4>, size_t> same;
            for (size_t j : ways_[g]) ++same[KeyOf(boxes[j])];
            for (size_t i : closed_[g]) {
                const auto found = same.find(KeyOf(boxes[i]));
                apart[i] = ways_[g].size() - (found == same.end() ? 0 : found->second);
            }
        }
        return apart;
    }

    // For each hotspot, how many others overlap it, those in its place left out.
    std::vector<size_t> OverlapsApart(const std::vector<ViewBox>& boxes) const
    {
        std::vector<size_t> degrees = OverlapDegreesAround(boxes, kPanoramaWidth);
        for (size_t g = 0; g < closed_.size(); ++g) {
            const std::vector<size_t>& closed = closed_[g];
            const std::vector<size_t>& ways = ways_[g];
            // A few closed ways of a few paths compared pair by pair; a crowd counted.
            if (closed.size() * ways.size() <= 16 * (closed.size() + ways.size())) {
                for (size_t i : closed) {
                    for (size_t j : ways) {
                        if (OverlapAround(boxes[i], boxes[j], kPanoramaWidth))
                            --degrees[i], --degrees[j];
                    }
                }
                continue;
            }
            std::vector<size_t> both = closed;
            both.insert(both.end(), ways.begin(), ways.end());
            const std::vector<size_t> inBoth = OverlapDegreesAmong(boxes, both);
            const std::vector<size_t> amongClosed = OverlapDegreesAmong(boxes, closed);
            const std::vector<size_t> amongWays = OverlapDegreesAmong(boxes, ways);
            for (size_t k = 0; k < both.size(); ++k) {
                const size_t own =
                    k < closed.size() ? amongClosed[k] : amongWays[k - closed.size()];
                degrees[both[k]] -= inBoth[k] - own;
            }
        }
        return degrees;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static std::array<int32_t, 4> KeyOf(const ViewBox& b)
    {
        return {b.left, b.top, b.right, b.bottom};
    }

    std::vector<std::vector<size_t>> closed_, ways_;
    std::vector<size_t> closedIn_, wayIn_;
};

}  // namespace

bool Overlap(const ViewBox& a, const ViewBox& b)
{
    // A rectangle turned inside out covers no pixel: the engine never finds a point in it.
    const bool pixels =
        a.left < a.right && a.top < a.bottom && b.left < b.right && b.top < b.bottom;
    return pixels && a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

ViewBox Grown(const ViewBox& box, int32_t by)
{
    return ViewBox{box.left - by, box.top - by, box.right + by, box.bottom + by};
}

bool OverlapAround(const ViewBox& a, const ViewBox& b, int32_t width)
{
    if (width <= 0) return Overlap(a, b);
    // b brought round the view to lie nearest a, then once more either way.
    const int32_t turns = (a.left - b.left) / width;
    for (int32_t k = turns - 1; k <= turns + 1; ++k) {
        const int32_t shift = k * width;
        if (Overlap(a, ViewBox{b.left + shift, b.top, b.right + shift, b.bottom})) return true;
    }
    return false;
}

ViewBox MovieBox(const MovieFrame& movie)
{
    // The house's video screen, the scanner's trace and the dead biome's cables in their
    // close-up are narrower than the other movies' frames: the trace and the cables play near
    // the right edge of their pages.
    std::string lower = movie.file;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool narrow = lower.find("\\fph1vid\\") != std::string::npos ||
                        lower.find("\\scanner\\") != std::string::npos ||
                        lower.find("\\basement\\elecb.avi") != std::string::npos;
    const int32_t width = narrow ? 200 : 320;
    return ViewBox{movie.x, movie.y, movie.x + width, movie.y + kMovieHeight};
}

bool IsFireAnimation(const std::string& file)
{
    const size_t slash = file.find_last_of("\\/");
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    // The dead biome's cave burns with the creature's folder's "synf" flames once blown open.
    return strncasecmp(base.c_str(), "fire", 4) == 0 || strncasecmp(base.c_str(), "synf", 4) == 0;
}

ViewBox AnimationBox(const std::string& file, int32_t x, int32_t y)
{
    const int32_t width = IsFireAnimation(file) ? kFlamesWidth : kAnimationSide;
    return ViewBox{x, y, x + width, y + kAnimationSide};
}

ViewBox OverBox(const PageControl& control)
{
    if (control.over.empty()) return ViewBox{};
    return AnimationBox(control.over, control.overX, control.overY);
}

ViewBox BoxOfText(const TextArea& text)
{
    return ViewBox{text.left, text.top, text.right, text.bottom};
}

ViewBox BoxOfReadoutLabel(const TextArea& text)
{
    return ViewBox{text.left, text.bottom + 1, text.right, text.bottom + 4 + kReadoutLabelHeight};
}

int32_t CentreColumnAt(int32_t scrollX)
{
    const int32_t projection =
        static_cast<int32_t>(std::tan(Radians(kFieldOfView / 2)) * kPixelsPerRadian);
    return Wrapped(scrollX + projection);
}

int32_t ScrollXFacing(int32_t column)
{
    return Wrapped(column - CentreColumnAt(0));
}

int32_t CentreRowAt(int32_t scrollY)
{
    const double limit = PitchLimit();
    const double pitch =
        std::clamp(PitchPerScrollRow() * (scrollY - kLevelScrollY) / 1024.0, -limit, limit);
    return static_cast<int32_t>(std::tan(Radians(pitch)) * kPixelsPerRadian + kHorizonRow);
}

std::string LinkOfBlocked(const PageNames& view, const std::string& hotspot)
{
    if (hotspot.size() < 2 || (hotspot[0] != 'Y' && hotspot[0] != 'y') ||
        CursorKindOf(view, hotspot) != kCursorBlocked)
        return {};
    std::string link = hotspot;
    link[0] = 'L';
    return view.hotspots.count(link) && IsPath(view, link) ? link : std::string();
}

ViewReach ReachOf(const PageNames& view)
{
    ViewReach reach;
    if (view.scrollMin >= 0 && view.scrollMax >= view.scrollMin) {
        reach.wraps = false;
        reach.firstColumn = CentreColumnAt(view.scrollMin);
        reach.lastColumn = CentreColumnAt(view.scrollMax);
    }
    reach.topRow = CentreRowAt(0);
    reach.bottomRow = CentreRowAt(kLowestScrollY);
    return reach;
}

std::vector<int32_t> OpeningRows(const PageNames& view)
{
    std::vector<int32_t> rows;
    for (int32_t scrollY : view.openingScrollY) rows.push_back(CentreRowAt(scrollY));
    if (rows.empty()) rows.push_back(CentreRowAt(kLevelScrollY));
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

bool CentreReaches(const PageNames& view, const ViewBox& box)
{
    return Reached(ReachOf(view), box);
}

int32_t ArrivalScrollY(const PageNames& view)
{
    if (view.openingScrollY.empty() || view.openingScrollY.count(kLevelScrollY))
        return kLevelScrollY;
    return *view.openingScrollY.begin();
}

std::vector<PlacedHotspot> LayOutViewHotspots(const PageNames& view,
                                              const std::vector<std::string>& more)
{
    const ViewReach reach = ReachOf(view);
    std::vector<ViewBox> movies;
    for (const MovieFrame& movie : view.movies) movies.push_back(MovieBox(movie));
    // What a band holds beside the movies there.
    auto capacity = [&reach, &movies](const Band& band) {
        return FreeCapacity(band, reach, movies);
    };
    std::vector<Band> bands = OpeningBands(view);
    const std::vector<size_t> order = DealingOrder(bands);
    std::vector<std::string> paths, others, blocked;
    // A control over an animation lies there, and the bands leave its place free as a movie's.
    std::vector<PlacedHotspot> over;
    for (const std::string& name : view.hotspots) {
        const auto control = view.controls.find(name);
        if (control != view.controls.end() && !control->second.over.empty()) {
            ViewBox box = OverBox(control->second);
            // What burns out of the centre's reach is still aimed at: its place reaches it.
            box.bottom = std::max(box.bottom, reach.topRow + 1);
            box.top = std::min(box.top, reach.bottomRow);
            over.push_back({name, box});
            movies.push_back(over.back().box);
            continue;
        }
        if (!LinkOfBlocked(view, name).empty())
            blocked.push_back(name);
        else
            (IsPath(view, name) ? paths : others).push_back(name);
    }
    others.insert(others.end(), more.begin(), more.end());
    auto held = [&bands, &capacity] {
        size_t total = 0;
        for (const Band& band : bands) total += capacity(band);
        return total;
    };
    while (held() < paths.size() + others.size() && AddNearBand(bands, order, reach)) {
    }
    // The first band with room, the opening ones in their order first; the last one when none
    // has room.
    auto roomy = [&bands, &order, &capacity]() -> Band& {
        for (size_t b : order) {
            if (bands[b].Size() < capacity(bands[b])) return bands[b];
        }
        for (Band& band : bands) {
            if (band.Size() < capacity(band)) return band;
        }
        return bands.back();
    };
    // A path for each opening pitch, so that every arrival shows a way; all else where walks
    // leave the player looking, as far as there is room.
    for (size_t i = 0; i < paths.size(); ++i) {
        Band& preferred = bands[order[i < order.size() ? i : 0]];
        (preferred.Size() < capacity(preferred) ? preferred : roomy()).paths.push_back(paths[i]);
    }
    for (const std::string& name : others) roomy().others.push_back(name);
    std::vector<PlacedHotspot> placed;
    for (const Band& band : bands) PlaceBand(band, reach, movies, placed);
    placed.insert(placed.end(), over.begin(), over.end());
    const size_t ways = placed.size();
    for (const std::string& name : blocked) {
        for (size_t i = 0; i < ways; ++i) {
            if (SamePlace(view, name, placed[i].name)) placed.push_back({name, placed[i].box});
        }
    }
    return placed;
}

namespace {

bool OverAnAnimation(const PageNames& view, const std::string& hotspot)
{
    const auto control = view.controls.find(hotspot);
    return control != view.controls.end() && !control->second.over.empty();
}

// Controls over one animation lie in its one place, as the library shows them, and so do those
// over animations that overlap (bats flying together): the first of them stands for the others.
std::vector<PlacedHotspot> OnePerAnimation(const PageNames& view,
                                           const std::vector<PlacedHotspot>& placed)
{
    std::vector<PlacedHotspot> kept;
    for (const PlacedHotspot& h : placed) {
        const bool again =
            OverAnAnimation(view, h.name) &&
            std::any_of(kept.begin(), kept.end(), [&view, &h](const PlacedHotspot& k) {
                return OverAnAnimation(view, k.name) && Overlap(k.box, h.box);
            });
        if (!again) kept.push_back(h);
    }
    return kept;
}

}  // namespace

void ReportViewLayoutProblems(const std::string& viewName, const PageNames& view,
                              const std::vector<PlacedHotspot>& allPlaced, ReportLines& report)
{
    const std::vector<PlacedHotspot> placed = OnePerAnimation(view, allPlaced);
    const ViewReach reach = ReachOf(view);
    const std::string on = " on view " + viewName;
    const size_t n = placed.size();
    std::vector<ViewBox> boxes;
    boxes.reserve(n);
    for (const PlacedHotspot& h : placed) boxes.push_back(h.box);
    const ClosedWays closed(view, placed);
    // What each line counts: a view of many hotspots in one place has billions of pairs, of
    // which the report names the first and counts the rest.
    size_t lines = 0;
    std::vector<bool> reached(n);
    for (size_t i = 0; i < n; ++i) {
        reached[i] = Reached(reach, boxes[i]);
        lines += reached[i] ? 0 : 1;
    }
    const std::vector<size_t> apart = closed.ApartCounts(boxes);
    lines += std::accumulate(apart.begin(), apart.end(), size_t{0});
    const std::vector<size_t> overlaps = closed.OverlapsApart(boxes);
    lines += std::accumulate(overlaps.begin(), overlaps.end(), size_t{0}) / 2;
    // The lines in order, hotspot by hotspot, as long as the report has room.
    size_t said = 0;
    auto say = [&report, &said](std::string line) {
        report.Add(std::move(line));
        ++said;
    };
    for (size_t i = 0; i < n && !report.Full(); ++i) {
        if (!reached[i]) say("hotspot " + placed[i].name + on + " beyond the centre's reach");
        size_t met = 0;
        for (size_t j : closed.WaysOf(i)) {
            if (met == apart[i] || report.Full()) break;
            if (SameBox(boxes[i], boxes[j])) continue;
            ++met;
            say("closed way " + placed[i].name + on + " lies apart from " + placed[j].name);
        }
        if (report.Full()) break;
        ForLaterOverlaps(
            boxes, i, overlaps[i], [&closed, i](size_t j) { return !closed.SamePlace(i, j); },
            [&](size_t j) {
                say("hotspots " + placed[i].name + " and " + placed[j].name + on + " overlap");
                return !report.Full();
            },
            kPanoramaWidth);
    }
    report.Count(lines - said);
    const bool anyPath = std::any_of(placed.begin(), placed.end(), [&view](const PlacedHotspot& h) {
        return IsPath(view, h.name);
    });
    if (!anyPath) return;
    for (int32_t row : OpeningRows(view)) {
        const bool crossed = std::any_of(placed.begin(), placed.end(), [&](const PlacedHotspot& h) {
            return IsPath(view, h.name) && h.box.top <= row && row < h.box.bottom &&
                   ColumnsReached(reach, h.box);
        });
        if (!crossed)
            report.Add("no path" + on + " along row " + std::to_string(row) +
                       ", where the view opens");
    }
}

std::vector<std::string> ViewLayoutProblems(const std::string& viewName, const PageNames& view,
                                            const std::vector<PlacedHotspot>& placed)
{
    ReportLines report;
    ReportViewLayoutProblems(viewName, view, placed, report);
    return report.Take();
}

}  // namespace gamepub

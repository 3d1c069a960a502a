/*
 * Turns a page into the boxes a player sees on it and reports those that lie over one another or
 * run out of their frame. The check of a publication takes each page's known hotspots with their
 * written places, lays the page out again from them and turns that layout into pieces; the
 * comparison works on the pieces alone. A piece points at its frame by index into the same list,
 * so that list must not be reordered. Lines from all pages gather in one report.
 */
#include "tools/make_game/seen_overlaps.h"

#include <strings.h>

#include <algorithm>
#include <numeric>

#include "tools/make_game/control_check.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_sample/sample_simstat.h"

namespace gamepub {

namespace {

// A frame's lines, which its words stay inside.
constexpr int32_t kFrameLine = 2;

// Equality is exact, with no tolerance: a frame a single pixel off counts as another place in
// Clash.
bool Same(const ViewBox& a, const ViewBox& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether `inner` lies within `outer`, round the view when it wraps.
bool Inside(const ViewBox& inner, const ViewBox& outer, int32_t around)
{
    const auto within = [&outer](const ViewBox& b) {
        return b.left >= outer.left && b.right <= outer.right && b.top >= outer.top &&
               b.bottom <= outer.bottom;
    };
    if (within(inner)) return true;
    // On a view that wraps, one place can be written a whole turn apart. With a turn of 1000
    // columns, a piece at 5..30 lies in a frame at 980..1040 only once moved on to 1005..1030.
    for (const int32_t shift : {-around, around}) {
        if (around > 0 &&
            within(ViewBox{inner.left + shift, inner.top, inner.right + shift, inner.bottom}))
            return true;
    }
    return false;
}

// The index of the piece standing on the page itself: this one, or the frame holding it. It climbs
// one step only, so a frame must not lie in another.
size_t Top(const std::vector<SeenPiece>& pieces, size_t i)
{
    return pieces[i].within == kOnThePage ? i : pieces[i].within;
}

// Whether the two pieces are seen one over the other.
bool Clash(const std::vector<SeenPiece>& pieces, size_t a, size_t b)
{
    const SeenPiece& p = pieces[a];
    const SeenPiece& q = pieces[b];
    if ((p.kind == SeenKind::kLine) != (q.kind == SeenKind::kLine))
        return (p.kind == SeenKind::kLine ? q.kind : p.kind) == SeenKind::kWords;
    if (p.kind == SeenKind::kLine) return false;
    const size_t pa = Top(pieces, a), qa = Top(pieces, b);
    // A frame and what is drawn in it; in one frame, only its words and a picture in its foot.
    if (pa == qa) return a != pa && b != qa && p.kind != q.kind;
    // The boxes compared are those of the two frames, not of the pieces, so words in two frames of
    // one box are passed over as well.
    return !Same(pieces[pa].box, pieces[qa].box);
}

}  // namespace

void ReportSeenOverlaps(const std::string& pageName, const std::vector<SeenPiece>& pieces,
                        int32_t around, ReportLines& report)
{
    const std::string on = " on page " + pageName;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const SeenPiece& piece = pieces[i];
        if (piece.within == kOnThePage || piece.within >= pieces.size()) continue;
        const SeenPiece& frame = pieces[piece.within];
        // Words in a frame at 100..200 must keep to 102..198, clear of its lines; a holder of
        // another kind gives its whole box.
        ViewBox room = frame.box;
        if (frame.kind == SeenKind::kFrame)
            room = {room.left + kFrameLine, room.top + kFrameLine, room.right - kFrameLine,
                    room.bottom - kFrameLine};
        if (!Inside(piece.box, room, around))
            report.AddMade([&] { return piece.what + on + " runs past its frame"; });
    }
    // The pieces from left to right: only those that share columns are compared; on a view that
    // wraps, one that runs past the seam is compared with every other.
    std::vector<size_t> order(pieces.size());
    // Indices are sorted, not the pieces, because `within` refers to positions in `pieces`.
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [&pieces](size_t a, size_t b) { return pieces[a].box.left < pieces[b].box.left; });
    // The sort by left edge cannot place a piece that shows at both ends of the view. With a turn
    // of 1000 columns, 980..1040 crosses the seam and 980..1000 does not.
    const auto crosses = [around](const ViewBox& b) {
        return around > 0 && (b.left < 0 || b.right > around);
    };
    // The lower index is named first, whichever way round the pair was met.
    const auto say = [&](size_t a, size_t b) {
        if (a > b) std::swap(a, b);
        report.AddMade([&] { return pieces[a].what + " and " + pieces[b].what + on + " overlap"; });
    };
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t a = order[k];
        for (size_t m = k + 1; m < order.size(); ++m) {
            const size_t b = order[m];
            // Right edges are exclusive: a piece at 10..50 shares no column with one starting at
            // 50, nor, in sorted order, with any after it.
            if (pieces[b].box.left >= pieces[a].box.right) break;
            // Such a pair is left to the loop below, which compares round the seam; taken here
            // too, it could be reported twice.
            if (crosses(pieces[a].box) || crosses(pieces[b].box)) continue;
            if (Overlap(pieces[a].box, pieces[b].box) && Clash(pieces, a, b)) say(a, b);
        }
        if (!crosses(pieces[a].box)) continue;
        for (size_t b = 0; b < pieces.size(); ++b) {
            // When both pieces cross the seam, each has its turn as `a`, and only the turn of the
            // lower index compares them. A piece that does not cross never gets that turn, so it
            // is not skipped.
            if (b == a || (crosses(pieces[b].box) && b < a)) continue;
            if (OverlapAround(pieces[a].box, pieces[b].box, around) && Clash(pieces, a, b))
                say(a, b);
        }
    }
}

std::vector<std::string> SeenOverlapProblems(const std::string& pageName,
                                             const std::vector<SeenPiece>& pieces, int32_t around)
{
    ReportLines report(kMostLinesOfAKind, "pieces seen one over another");
    ReportSeenOverlaps(pageName, pieces, around, report);
    return report.Take();
}

namespace {

// A line of words drawn at (x, y), as far as its pixels are lit.
SeenPiece DrawnLine(const std::string& fontFile, const std::string& hotspot, int32_t x, int32_t y,
                    int32_t height, const std::string& line, size_t frame)
{
    // The lit box is counted from where the line is drawn, so that place is added: lit columns
    // 1..40 drawn at x 106 become 107..146.
    const sample::Box lit = DrawnBox(fontFile, height, line);
    return {SeenKind::kWords,
            "words of hotspot " + hotspot,
            {x + lit.left, y + lit.top, x + lit.right, y + lit.bottom},
            frame};
}

// A frame's words, one piece each line, drawn in it.
void AddWords(std::vector<SeenPiece>& pieces, const std::string& fontFile, size_t frame,
              const std::string& hotspot, const std::vector<std::string>& label)
{
    if (label.empty()) return;
    // `b` refers into `pieces`, which push_back may move, so the label is fitted and its lines
    // placed before the first piece is added.
    const ViewBox& b = pieces[frame].box;
    const FittedLabel fitted = FitLabel(label, RoomInFrame(b.right - b.left, b.bottom - b.top));
    const std::vector<sample::Box> lines = LinesInFrame({b.left, b.top, b.right, b.bottom}, fitted);
    for (size_t i = 0; i < lines.size(); ++i)
        pieces.push_back(DrawnLine(fontFile, hotspot, lines[i].left, lines[i].top, fitted.height,
                                   fitted.lines[i], frame));
}

// Each hotspot's frame and words as DrawHotspot draws them: none where nothing shows (a place
// only the library hands over, one never clicked on the page, a control over the animation that
// alone shows it).
void AddHotspots(std::vector<SeenPiece>& pieces, const std::string& fontFile,
                 const PageNames& names, const std::vector<PlacedHotspot>& placed,
                 std::vector<size_t>& frames)
{
    const std::vector<std::vector<std::string>> labels = FrameLabels(names, placed);
    for (size_t i = 0; i < placed.size(); ++i) {
        const std::string& name = placed[i].name;
        // Every hotspot gets an entry, shown or not, because SeenOnPage looks frames up by the
        // hotspot's index; one without a frame keeps kOnThePage.
        frames.push_back(kOnThePage);
        const auto control = names.controls.find(name);
        if (names.handOverZones.count(name) || names.unseenSpots.count(name) ||
            (control != names.controls.end() && !control->second.over.empty()))
            continue;
        frames.back() = pieces.size();
        pieces.push_back({SeenKind::kFrame, "frame of hotspot " + name, placed[i].box});
        // A hotspot with a picture, put exactly where an earlier one stands, takes its label from
        // HotspotLabel instead of `labels`. Only earlier ones are searched, so the order of
        // `placed` decides which of the two this is.
        const bool closedPlate =
            names.images.count(name) &&
            std::any_of(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const PlacedHotspot& p) { return Same(p.box, placed[i].box); });
        // The console's word is drawn at a fixed step from the corner and not fitted: in a frame
        // at 100, 50 it starts from 106, 56. A frame too small for it is reported as words running
        // past.
        if (strcasecmp(name.c_str(), kConsoleHotspot) == 0) {
            const ViewBox& b = placed[i].box;
            pieces.push_back(
                DrawnLine(fontFile, name, b.left + 6, b.top + 6, 14, "Console", frames.back()));
        } else {
            AddWords(pieces, fontFile, frames.back(), name,
                     closedPlate ? HotspotLabel(names, name) : labels[i]);
        }
    }
}

bool IsOnePage(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

std::vector<SeenPiece> SeenOnPage(const std::string& name, const PageNames& names,
                                  const std::string& fontFile, const GameNames& game,
                                  const std::vector<PlacedHotspot>& written)
{
    // `frames` will follow the order of the plan's hotspots, not that of `written`.
    const PagePlan plan = PlanOfPage(name, names, fontFile, game, &written);
    std::vector<SeenPiece> pieces;
    std::vector<size_t> frames;
    AddHotspots(pieces, fontFile, names, plan.layout.hotspots, frames);
    for (const auto& [image, cell] : plan.cells) {
        // A picture with nothing to tell shows nothing.
        if (PlateWords(names, image).empty() && !GaugeOf(image) && !plan.layout.pips.count(image))
            continue;
        // A picture in a hotspot's foot is tied to that frame, or the two would be reported as
        // overlapping. It stays on the page when no hotspot has the name or the one found shows no
        // frame.
        size_t within = kOnThePage;
        const auto at = names.picturesAt.find(image);
        if (names.picturesInFoot.count(image) && at != names.picturesAt.end()) {
            for (size_t i = 0; i < plan.layout.hotspots.size(); ++i) {
                if (IsOnePage(plan.layout.hotspots[i].name, at->second)) within = frames[i];
            }
        }
        pieces.push_back({SeenKind::kPlate, "plate " + image, cell, within});
    }
    for (const ViewBox& plate : plan.namePlates)
        pieces.push_back({SeenKind::kPlate, "name plate", plate});
    if (!names.panorama) {
        const TitlePlace& title = plan.layout.title;
        SeenPiece words =
            DrawnLine(fontFile, "", title.x, title.y, title.height, plan.shownName, kOnThePage);
        // DrawnLine names its piece after a hotspot, which the title has not. Its kind stays
        // kWords, so a horizon running through it is reported.
        words.what = "title";
        pieces.push_back(words);
        constexpr int32_t kMiddle = kViewHeight / 2;
        pieces.push_back({SeenKind::kLine,
                          "horizon",
                          {0, kMiddle - kHorizonHalf, kViewWidth, kMiddle + kHorizonHalf}});
    }
    return pieces;
}

std::vector<std::string> CheckSeenOverlaps(const std::string& root, const GameNames& names,
                                           const std::string& fontFile)
{
    std::vector<pubwriter::PageRecordNames> pages;
    std::string unread;
    if (!ReadCheckedPages(root, pages, unread)) return {unread};
    ReportLines report(kMostLinesOfAKind, "pieces seen one over another");
    NameSet seen;
    for (const pubwriter::PageRecordNames& page : pages) {
        // The engine finds the first page of a name; make_game draws those its names give it,
        // but for the first page, the death pages, the popups and the status window.
        if (!seen.insert(page.name).second) continue;
        const auto wanted = names.pages.find(page.name);
        if (wanted == names.pages.end() || wanted->second.popup || wanted->second.deathPage ||
            IsOnePage(page.name, kFirstPage) || IsOnePage(page.name, sample::kGameStatusPageName))
            continue;
        // The hotspots the names give the page, each where the file first puts it.
        std::vector<PlacedHotspot> written;
        NameSet placed;
        // Names and rectangles belong together by index; where one list is shorter, the rest of
        // the other is left out.
        for (size_t h = 0; h < page.hotspots.size() && h < page.hotspotRects.size(); ++h) {
            const std::string& hotspot = page.hotspots[h];
            const bool known =
                wanted->second.hotspots.count(hotspot) || IsOnePage(hotspot, kConsoleHotspot);
            if (known && placed.insert(hotspot).second)
                written.push_back({hotspot, BoxOf(page.hotspotRects[h])});
        }
        const PageNames& pageNames = wanted->second;
        // Only a panorama wraps; for any other page 0 turns off the comparison round the seam.
        ReportSeenOverlaps(page.name, SeenOnPage(page.name, pageNames, fontFile, names, written),
                           pageNames.panorama ? kPanoramaWidth : 0, report);
    }
    return report.Take();
}

}  // namespace gamepub

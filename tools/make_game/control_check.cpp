#include "tools/make_game/control_check.h"

#include <strings.h>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <utility>

#include "tools/make_game/box_overlaps.h"
#include "tools/make_game/fuse_box_page.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

namespace fs = std::filesystem;

// The page header's flag of a popup page.
constexpr uint32_t kPopupPageFlag = 0x02;

const char* KindName(ControlKind kind)
{
    switch (kind) {
        case ControlKind::kButton:
            return "a button";
        case ControlKind::kDropZone:
            return "a drop-zone";
        case ControlKind::kUseTarget:
            return "a use of ";
        case ControlKind::kPageLink:
            return "a jump to ";
    }
    return "";
}

// The hotspot's action does what the control's kind asks. A button has none: the click goes to
// the class's button handling, which any action of the engine's own would forestall (a jump
// leaves the page, a use asks for a held object).
bool ActsAsDeclared(const PageControl& control, const pubwriter::HotspotAction& action,
                    const std::vector<pubwriter::PageRecordNames>& pages)
{
    switch (control.kind) {
        case ControlKind::kButton:
            return action.verb == kVerbNoAction;
        case ControlKind::kDropZone:
            return action.verb == kVerbAllowObjectDropAction;
        case ControlKind::kUseTarget:
            return action.verb == kVerbNamedObjectAction &&
                   strcasecmp(ActionText(action, 0).c_str(), control.fits.c_str()) == 0;
        case ControlKind::kPageLink: {
            if (!NamesAPage(action) || action.p[0] < 1 || action.p[0] > pages.size()) return false;
            const pubwriter::PageRecordNames& target = pages[action.p[0] - 1];
            if (strcasecmp(target.name.c_str(), control.target.c_str()) != 0) return false;
            // A link to a popup opens it over the page; to any other page it jumps.
            return action.verb == kVerbOpenPopupPage ? (target.flags & kPopupPageFlag) != 0
                                                     : IsPageJump(action);
        }
    }
    return false;
}

void CheckDeclared(const pubwriter::PageRecordNames& page, const PageNames& wanted,
                   const std::vector<pubwriter::PageRecordNames>& pages, ReportLines& missing,
                   ReportLines& wrong)
{
    for (const auto& declared : wanted.controls) {
        const std::string& hotspot = declared.first;
        const PageControl& control = declared.second;
        size_t h = 0;
        while (h < page.hotspots.size() && strcasecmp(page.hotspots[h].c_str(), hotspot.c_str()))
            ++h;
        if (h == page.hotspots.size()) {
            missing.AddMade(
                [&] { return "control " + hotspot + " on page " + page.name + " missing"; });
        } else if (h < page.hotspotActions.size() &&
                   !ActsAsDeclared(control, page.hotspotActions[h], pages)) {
            wrong.AddMade([&] {
                return "control " + hotspot + " on page " + page.name + " is not " +
                       (control.popup ? "a popup of " : KindName(control.kind)) + control.fits +
                       control.target;
            });
        }
    }
}

// A control off a site's view named as a way's reach hotspot ('y' for the way's 'L') is the way
// in from there (a plant's "Climb in"): the library starts no walk for it, so it must itself lead
// into the site the way leads to.
void CheckWaysIn(const GameNames& names, ReportLines& lines)
{
    std::map<std::string, const PathWay*, NoCaseLess> ways;
    for (const SiteWays& site : names.sites) {
        for (const PathWay& way : site.paths) {
            // Built by appending: gcc's optimiser misreads "y" + substr as overlapping copies.
            if (way.link.size() <= 1) continue;
            std::string reach = "y";
            reach.append(way.link, 1, std::string::npos);
            ways.emplace(std::move(reach), &way);
        }
    }
    for (const auto& [name, page] : names.pages) {
        if (page.panorama) continue;
        for (const auto& [hotspot, control] : page.controls) {
            const auto way = ways.find(hotspot);
            if (way == ways.end()) continue;
            const PathWay& leads = *way->second;
            if (control.kind == ControlKind::kPageLink && !control.popup &&
                strcasecmp(control.target.c_str(), leads.destination.c_str()) == 0)
                continue;
            lines.AddMade([&, &hotspot = hotspot, &name = name] {
                return "control " + hotspot + " on page " + name +
                       " leads nowhere, though the way " + leads.link + " leads into " +
                       leads.destination;
            });
        }
    }
}

void CheckJumps(const pubwriter::PageRecordNames& page, size_t pageCount, ReportLines& lines)
{
    for (size_t h = 0; h < page.hotspotActions.size() && h < page.hotspots.size(); ++h) {
        const pubwriter::HotspotAction& action = page.hotspotActions[h];
        if (NamesAPage(action) && (action.p[0] < 1 || action.p[0] > pageCount))
            lines.AddMade([&] {
                return "hotspot " + page.hotspots[h] + " on page " + page.name + " jumps to page " +
                       std::to_string(action.p[0]) + ", which the publication lacks";
            });
    }
}

// What the player cannot click: a hotspot under a movie the library plays on the page, or
// under the text it writes there.
void CheckMovies(const pubwriter::PageRecordNames& page, const PageNames& wanted,
                 ReportLines& lines)
{
    const size_t n = std::min(page.hotspots.size(), page.hotspotRects.size());
    NameSet named;
    // What lies over an animation the page plays is where the library shows it, beside its
    // movies by the library's own choice (a fire where the cables' arcing played before it).
    const auto placedByTheLibrary = [&wanted](const std::string& hotspot) {
        const auto control = wanted.controls.find(hotspot);
        return control != wanted.controls.end() && !control->second.over.empty();
    };
    for (const MovieFrame& movie : wanted.movies) {
        for (size_t h = 0; h < n; ++h) {
            if (placedByTheLibrary(page.hotspots[h])) continue;
            if (Overlap(BoxOf(page.hotspotRects[h]), MovieBox(movie)) &&
                named.insert(page.hotspots[h]).second)
                lines.AddMade([&] {
                    return "hotspot " + page.hotspots[h] + " on page " + page.name +
                           " lies under the movie " + movie.file;
                });
        }
    }
    for (const TextArea& text : wanted.textAreas) {
        for (size_t h = 0; h < n; ++h) {
            if (Overlap(BoxOfText(text), BoxOf(page.hotspotRects[h])) &&
                named.insert(page.hotspots[h]).second)
                lines.AddMade([&] {
                    return "hotspot " + page.hotspots[h] + " on page " + page.name +
                           " lies under the library's text";
                });
        }
    }
}

// The overlapping hotspots of a block: how many pairs, and the first pairs, as many as a report
// says. Worked out once for every page that shares the block.
struct BlockOverlaps {
    std::vector<std::pair<size_t, size_t>> first;
    size_t count = 0;
};

BlockOverlaps OverlapsOf(const pubwriter::PageRecordNames& page)
{
    const size_t n = std::min(page.hotspots.size(), page.hotspotRects.size());
    std::vector<ViewBox> boxes;
    boxes.reserve(n);
    for (size_t h = 0; h < n; ++h) boxes.push_back(BoxOf(page.hotspotRects[h]));
    const std::vector<size_t> degrees = OverlapDegrees(boxes);
    BlockOverlaps overlaps;
    for (size_t i = 0; i < n; ++i) overlaps.count += degrees[i];
    overlaps.count /= 2;
    for (size_t i = 0; i < n && overlaps.first.size() < kMostLinesOfAKind; ++i) {
        ForLaterOverlaps(
            boxes, i, degrees[i], [](size_t) { return true; },
            [&overlaps, i](size_t j) {
                overlaps.first.emplace_back(i, j);
                return overlaps.first.size() < kMostLinesOfAKind;
            });
    }
    return overlaps;
}

void CheckOverlaps(const pubwriter::PageRecordNames& page,
                   std::map<const void*, BlockOverlaps>& blocks, ReportLines& lines)
{
    auto found = blocks.find(page.hotspotRects.Block());
    if (found == blocks.end())
        found = blocks.emplace(page.hotspotRects.Block(), OverlapsOf(page)).first;
    const BlockOverlaps& overlaps = found->second;
    for (const auto& [i, j] : overlaps.first) {
        lines.AddMade([&, i = i, j = j] {
            return "hotspots " + page.hotspots[i] + " and " + page.hotspots[j] + " on page " +
                   page.name + " overlap";
        });
    }
    lines.Count(overlaps.count - overlaps.first.size());
}

}  // namespace

ViewBox BoxOf(const pubwriter::HotspotRect& r)
{
    // Right and bottom made exclusive; a rectangle reaching the last column keeps it.
    auto past = [](int32_t inclusive) {
        return inclusive == std::numeric_limits<int32_t>::max() ? inclusive : inclusive + 1;
    };
    return ViewBox{r.left, r.top, past(r.right), past(r.bottom)};
}

std::string ActionText(const pubwriter::HotspotAction& action, size_t first)
{
    std::string text;
    for (size_t i = first * 4; i < action.p.size() * 4; ++i) {
        const char c = static_cast<char>(action.p[i / 4] >> (8 * (i % 4)) & 0xFF);
        if (c == '\0') break;
        text += c;
    }
    return text;
}

std::vector<std::string> CheckControls(const std::string& root, const GameNames& names)
{
    std::vector<std::string> problems;
    std::vector<pubwriter::PageRecordNames> pages;
    std::string unread;
    if (!ReadCheckedPages(root, pages, unread)) {
        problems.push_back(unread);
        return problems;
    }
    ReportLines missing(kMostLinesOfAKind, "controls missing");
    ReportLines wrong(kMostLinesOfAKind, "controls acting otherwise");
    ReportLines jumps(kMostLinesOfAKind, "jumps to missing pages");
    ReportLines covered(kMostLinesOfAKind, "hotspots under movies");
    ReportLines overlaps(kMostLinesOfAKind, "overlaps");
    ReportLines holders(kMostLinesOfAKind, "fuse holders' buttons away from their fuses");
    ReportLines waysIn(kMostLinesOfAKind, "ways in that lead nowhere");
    CheckWaysIn(names, waysIn);
    std::map<const void*, BlockOverlaps> blockOverlaps;
    NameSet seen;
    for (const pubwriter::PageRecordNames& page : pages) {
        // The engine finds the first page of a name.
        if (!seen.insert(page.name).second) continue;
        CheckJumps(page, pages.size(), jumps);
        const auto wanted = names.pages.find(page.name);
        if (wanted == names.pages.end()) continue;
        CheckDeclared(page, wanted->second, pages, missing, wrong);
        CheckMovies(page, wanted->second, covered);
        if (IsFuseBoxPage(wanted->second)) CheckFuseBoxPage(page, holders);
        // A site's view is held to the view check's rules, overlaps among them; the intro's
        // buttons to its screens share a place, the library enabling one at a time.
        if (!wanted->second.panorama && strcasecmp(page.name.c_str(), kFirstPage) != 0)
            CheckOverlaps(page, blockOverlaps, overlaps);
    }
    for (ReportLines* lines : {&waysIn, &missing, &wrong, &jumps, &covered, &overlaps, &holders})
        lines->AppendTo(problems);
    return problems;
}

}  // namespace gamepub

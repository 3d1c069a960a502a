#include "tools/make_game/control_check.h"

#include <strings.h>
#include <filesystem>
#include <map>

#include "tools/make_game/game_publication.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kVerbJump = 2;
constexpr uint32_t kVerbPopup = 9;
constexpr uint32_t kVerbDrop = 13;
constexpr uint32_t kVerbUse = 14;
constexpr uint32_t kVerbJumpAndPan = 16;

// Lines of one kind, kept up to the bound and counted past it.
struct Lines {
    std::vector<std::string> kept;
    size_t more = 0;
    void Add(std::string line)
    {
        if (kept.size() < kMostLinesOfAKind)
            kept.push_back(std::move(line));
        else
            ++more;
    }
    void AppendTo(std::vector<std::string>& out, const char* what) const
    {
        out.insert(out.end(), kept.begin(), kept.end());
        if (more) out.push_back("... and " + std::to_string(more) + " more " + what);
    }
};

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

bool IsJump(uint32_t verb)
{
    return verb == kVerbJump || verb == kVerbJumpAndPan || verb == kVerbPopup;
}

// The hotspot's action does what the control's kind asks; a button may have any action.
bool ActsAsDeclared(const PageControl& control, const pubwriter::HotspotAction& action,
                    const std::vector<pubwriter::PageRecordNames>& pages)
{
    switch (control.kind) {
        case ControlKind::kButton:
            return true;
        case ControlKind::kDropZone:
            return action.verb == kVerbDrop;
        case ControlKind::kUseTarget:
            return action.verb == kVerbUse &&
                   strcasecmp(ActionText(action, 0).c_str(), control.fits.c_str()) == 0;
        case ControlKind::kPageLink:
            return IsJump(action.verb) && action.p[0] >= 1 && action.p[0] <= pages.size() &&
                   strcasecmp(pages[action.p[0] - 1].name.c_str(), control.target.c_str()) == 0;
    }
    return false;
}

void CheckDeclared(const pubwriter::PageRecordNames& page, const PageNames& wanted,
                   const std::vector<pubwriter::PageRecordNames>& pages, Lines& missing,
                   Lines& wrong)
{
    for (const auto& [hotspot, control] : wanted.controls) {
        size_t h = 0;
        while (h < page.hotspots.size() && strcasecmp(page.hotspots[h].c_str(), hotspot.c_str()))
            ++h;
        if (h == page.hotspots.size()) {
            missing.Add("control " + hotspot + " on page " + page.name + " missing");
        } else if (h < page.hotspotActions.size() &&
                   !ActsAsDeclared(control, page.hotspotActions[h], pages)) {
            wrong.Add("control " + hotspot + " on page " + page.name + " is not " +
                      KindName(control.kind) + control.fits + control.target);
        }
    }
}

void CheckJumps(const pubwriter::PageRecordNames& page, size_t pageCount, Lines& lines)
{
    for (size_t h = 0; h < page.hotspotActions.size() && h < page.hotspots.size(); ++h) {
        const pubwriter::HotspotAction& action = page.hotspotActions[h];
        if (IsJump(action.verb) && (action.p[0] < 1 || action.p[0] > pageCount))
            lines.Add("hotspot " + page.hotspots[h] + " on page " + page.name + " jumps to page " +
                      std::to_string(action.p[0]) + ", which the publication lacks");
    }
}

ViewBox BoxOf(const pubwriter::HotspotRect& r)
{
    return ViewBox{r.left, r.top, r.right + 1, r.bottom + 1};
}

// What the player cannot click: a hotspot under a movie the library plays on the page, or
// under the text it writes there.
void CheckMovies(const pubwriter::PageRecordNames& page, const PageNames& wanted, Lines& lines)
{
    const size_t n = std::min(page.hotspots.size(), page.hotspotRects.size());
    NameSet named;
    for (const MovieFrame& movie : wanted.movies) {
        for (size_t h = 0; h < n; ++h) {
            if (Overlap(BoxOf(page.hotspotRects[h]), MovieBox(movie)) &&
                named.insert(page.hotspots[h]).second)
                lines.Add("hotspot " + page.hotspots[h] + " on page " + page.name +
                          " lies under the movie " + movie.file);
        }
    }
    for (const TextArea& text : wanted.textAreas) {
        for (size_t h = 0; h < n; ++h) {
            if (Overlap(BoxOfText(text), BoxOf(page.hotspotRects[h])) &&
                named.insert(page.hotspots[h]).second)
                lines.Add("hotspot " + page.hotspots[h] + " on page " + page.name +
                          " lies under the library's text");
        }
    }
}

void CheckOverlaps(const pubwriter::PageRecordNames& page, Lines& lines)
{
    const size_t n = std::min(page.hotspots.size(), page.hotspotRects.size());
    auto box = [&page](size_t h) { return BoxOf(page.hotspotRects[h]); };
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (Overlap(box(i), box(j)))
                lines.Add("hotspots " + page.hotspots[i] + " and " + page.hotspots[j] +
                          " on page " + page.name + " overlap");
        }
    }
}

}  // namespace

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
    if (!pubwriter::ReadPageNames((fs::path(root) / sample::kDataDirName / "PAGES.DAT").string(),
                                  pages)) {
        problems.push_back("file PAGES.DAT");
        return problems;
    }
    Lines missing, wrong, jumps, covered, overlaps;
    NameSet seen;
    for (const pubwriter::PageRecordNames& page : pages) {
        // The engine finds the first page of a name.
        if (!seen.insert(page.name).second) continue;
        CheckJumps(page, pages.size(), jumps);
        const auto wanted = names.pages.find(page.name);
        if (wanted == names.pages.end()) continue;
        CheckDeclared(page, wanted->second, pages, missing, wrong);
        CheckMovies(page, wanted->second, covered);
        // A site's view is held to the view check's rules, overlaps among them; the intro's
        // buttons to its screens share a place, the library enabling one at a time.
        if (!wanted->second.panorama && strcasecmp(page.name.c_str(), kFirstPage) != 0)
            CheckOverlaps(page, overlaps);
    }
    missing.AppendTo(problems, "controls missing");
    wrong.AppendTo(problems, "controls acting otherwise");
    jumps.AppendTo(problems, "jumps to missing pages");
    covered.AppendTo(problems, "hotspots under movies");
    overlaps.AppendTo(problems, "overlaps");
    return problems;
}

}  // namespace gamepub

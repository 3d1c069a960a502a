#include "tools/make_game/hotspot_labels.h"

#include <strings.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <map>

#include "tools/make_game/control_check.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_titles.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/make_sample/sample_simstat.h"

namespace gamepub {

namespace {

constexpr char kKindMark[] = " - ";

// Hotspots the library answers by name without declaring them, in a player's words: the pod's
// console (a stop's button, the lamp of the stop it stands at, the way out there, Go) and its
// doors.
struct NamedLabel {
    const char* hotspot;
    const char* words;
};
constexpr NamedLabel kNamedLabels[] = {
    {"b_br", "To BR"},         {"b_bs", "To BS"},         {"b_bo", "To BO"},
    {"b_bd", "To BD"},         {"b_bp", "To BP"},         {"b_Go", "Go"},
    {"l_bpodbr", "At BR"},     {"l_bpodbs", "At BS"},     {"l_bpodbo", "At BO"},
    {"l_bpodbd", "At BD"},     {"l_bpodbp", "At BP"},     {"L_BPODBR", "Out at BR"},
    {"L_BPODBS", "Out at BS"}, {"L_BPODBO", "Out at BO"}, {"L_BPODBD", "Out at BD"},
    {"L_BPODBP", "Out at BP"}, {"b_Open", "Door"},        {"bPowerOff", "No power"},
    {"b_Call", "Call"},        {"b_charge", "Charge"},    {"b_Enter", "Enter"},
};

// The same for the hotspots of the library's other pages that no way word names: a machine's
// buttons, the ways through a hatch or a seal on its page, a probe's alarm, the places to put
// things down, what a site offers to take or use, the ending's buttons.
constexpr NamedLabel kButtonLabels[] = {
    {"bStart", "Start"},
    {"bStop", "Stop"},
    {"b_Unlock", "Unlock"},
    {"b_open", "Open"},
    {"b_close", "Close"},
    {"bAir", "Air"},
    {"bOxygen", "Oxygen"},
    {"bHoney", "Take honey"},
    {"b_connect", "Power to the dead biome"},
    {"js_bp1", "Through"},
    {"l_t3t5", "Through"},
    {"l_t9t11", "Through"},
    {"js_s4", "Alarm"},
    {"js_fdb3pro", "Alarm"},
    {"yWater", "Water"},
    {"yWorms", "Worms"},
    {"yCylinder", "Cylinder"},
    {"dCylinder", "Cylinder stand"},
    {"dropzone1", "Put down"},
    {"Dzfree", "Put down here"},
    {"eMovie", "Play the end movie"},
    {"FPH1MASK", "Mask"},
    {"FPH7ARTEFA", "Artefact"},
};

// Hotspots of a family, a name and a number ("bgrub_3"), in a player's words: the number too
// where the library's own words for the family carry it (the fuse box's fire).
struct NumberedLabel {
    const char* prefix;
    const char* words;
    bool numbered;
};
constexpr NumberedLabel kNumberedLabels[] = {
    {"bgrub_", "Grub", false}, {"bterm_", "Termite", false},      {"ybdfuse_", "Fire", true},
    {"Dz", "Place", false},    {"eGameEnd_", "Next page", false},
};

constexpr const char* kNotices[] = {"bPowerOff"};

// A hotspot's words by its name alone: a player's words where the table has them, else the name.
std::string NamedWords(const std::string& hotspot)
{
    for (const NamedLabel& named : kNamedLabels)
        if (strcmp(named.hotspot, hotspot.c_str()) == 0) return named.words;
    return hotspot;
}

// A button's or a family's words by its name alone; else the name.
std::string ButtonWords(const std::string& hotspot)
{
    for (const NamedLabel& named : kButtonLabels)
        if (strcmp(named.hotspot, hotspot.c_str()) == 0) return named.words;
    for (const NumberedLabel& family : kNumberedLabels) {
        const size_t n = strlen(family.prefix);
        if (hotspot.size() <= n || hotspot.compare(0, n, family.prefix) != 0 ||
            hotspot.find_first_not_of("0123456789", n) != std::string::npos)
            continue;
        std::string words = family.words;
        if (family.numbered) words.append(" ").append(hotspot, n);
        return words;
    }
    return hotspot;
}

// The code a coded hotspot's frame writes under its words: the page it leads into where it is
// a link (a hatch seen open, "fbp1htr9_o", into the hatch's page "fbp1htr9"), which that page's
// title names so too; else the hotspot's own, the machine's or the plant's name.
std::string CodeUnder(const PageNames& page, const std::string& hotspot)
{
    const auto control = page.controls.find(hotspot);
    if (control != page.controls.end() && control->second.kind == ControlKind::kPageLink &&
        !control->second.target.empty())
        return control->second.target;
    return hotspot;
}

// A hotspot's words where no control gives it any: a coded one's in a player's words, its code
// under, by which the README guides; else by its name alone.
std::vector<std::string> UndeclaredWords(const PageNames& page, const std::string& hotspot)
{
    const auto words = page.spotWords.find(hotspot);
    if (words != page.spotWords.end()) return {words->second, CodeUnder(page, hotspot)};
    const std::string named = NamedWords(hotspot);
    return {named == hotspot ? ButtonWords(hotspot) : named};
}

bool IsCloseView(const PageNames& page, const std::string& hotspot)
{
    return page.zooms.count(hotspot) && !hotspot.empty() &&
           (hotspot[0] == 'n' || hotspot[0] == 'N');
}

// A plant's fruit high up ("oDB1XX_1": 'o', the plant, a number): the library shows it as the
// plant bears it, and a click on it only says it is out of reach. A view's frame has room to
// say so; a plant's page names its fruits only by their codes, side by side.
bool IsFruitOutOfReach(const std::string& hotspot)
{
    const size_t mark = hotspot.rfind('_');
    return hotspot.size() > 3 && (hotspot[0] == 'o' || hotspot[0] == 'O') &&
           std::isupper(static_cast<unsigned char>(hotspot[1])) && mark != std::string::npos &&
           mark + 1 < hotspot.size() &&
           hotspot.find_first_not_of("0123456789", mark + 1) == std::string::npos &&
           hotspot.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 1) == mark;
}

// The letters a label shows, spaces and case aside: a word the lines carry on over a break
// reads as one.
std::string Letters(const std::string& text)
{
    std::string letters;
    for (char c : text) {
        if (c != ' ') letters += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return letters;
}

std::string Joined(const std::vector<std::string>& paragraphs)
{
    std::string text;
    for (const std::string& p : paragraphs) text += (text.empty() ? "" : " ") + p;
    return text;
}

}  // namespace

std::vector<std::string> HotspotLabel(const PageNames& page, const std::string& hotspot)
{
    if (strcasecmp(hotspot.c_str(), kConsoleHotspot) == 0) return {"Console"};
    if (page.handOverZones.count(hotspot) || page.unseenSpots.count(hotspot)) return {};
    const auto control = page.controls.find(hotspot);
    if (control == page.controls.end()) {
        // A way says where it leads, and on a view under that its code, by which the README
        // guides; a car's way out, on the car's one screen, its words alone, as the pod's.
        const auto way = page.wayWords.find(hotspot);
        if (way != page.wayWords.end() && NamedWords(hotspot) == hotspot) {
            if (!page.panorama) return {way->second};
            return {way->second, hotspot};
        }
        if (page.panorama && IsFruitOutOfReach(hotspot)) return {"Fruit out of reach", hotspot};
        if (IsCloseView(page, hotspot)) return {CloseViewWords(hotspot), hotspot};
        return UndeclaredWords(page, hotspot);
    }
    // What lies over an animation is shown by it alone, without words.
    if (!control->second.over.empty()) return {};
    std::vector<std::string> label = control->second.label.empty()
                                         ? UndeclaredWords(page, hotspot)
                                         : std::vector<std::string>{control->second.label};
    if (control->second.kind == ControlKind::kUseTarget) {
        const auto words = page.useWords.find(hotspot);
        label.push_back("use " + (words != page.useWords.end()
                                      ? words->second
                                      : UseWordsOf(control->second.fits, {})));
    }
    return label;
}

std::string UseWordsOf(const std::string& fits, const ObjectsByName& objects)
{
    if (fits == "*") return "any object";
    const bool prefix = !fits.empty() && fits.back() == '*';
    const std::string stem = prefix ? fits.substr(0, fits.size() - 1) : fits;
    std::vector<std::string> shown;
    for (const auto& [name, object] : objects) {
        const bool fitsIt = prefix ? strncasecmp(name.c_str(), stem.c_str(), stem.size()) == 0
                                   : strcasecmp(name.c_str(), stem.c_str()) == 0;
        const std::string& words = object.displayName.empty() ? name : object.displayName;
        if (fitsIt && std::find(shown.begin(), shown.end(), words) == shown.end())
            shown.push_back(words);
    }
    if (shown.empty()) return fits;
    // Many names of a kind ("video - Quel", "video - Haskow 1" ...) read as their kind, the words
    // before the " - " each has: all of them would not fit a frame.
    if (shown.size() > 2 && std::all_of(shown.begin(), shown.end(), [](const std::string& n) {
            return n.find(kKindMark) != std::string::npos;
        })) {
        std::vector<std::string> kinds;
        for (const std::string& n : shown) {
            const std::string kind = n.substr(0, n.find(kKindMark));
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
        shown = kinds;
    }
    std::string text = shown.front();
    for (size_t i = 1; i < shown.size(); ++i) text += " or " + shown[i];
    return text;
}

void NameUseTargets(GameNames& names)
{
    for (auto& [pageName, page] : names.pages) {
        for (const auto& [hotspot, control] : page.controls) {
            if (control.kind != ControlKind::kUseTarget) continue;
            std::string words;
            for (const std::string& taken : control.takes) {
                const std::string more = UseWordsOf(taken, names.objects);
                if (words.find(more) == std::string::npos)
                    words += (words.empty() ? "" : " or ") + more;
            }
            page.useWords[hotspot] =
                words.empty() ? UseWordsOf(control.fits, names.objects) : words;
        }
    }
}

bool IsNotice(const std::string& hotspot)
{
    return std::any_of(std::begin(kNotices), std::end(kNotices),
                       [&hotspot](const char* notice) { return hotspot == notice; });
}

void HideButtonsOfHandWorkedDoors(GameNames& names)
{
    for (auto& [pageName, page] : names.pages) {
        const auto door = page.controls.find("yDoor");
        if (door == page.controls.end() || door->second.kind != ControlKind::kUseTarget) continue;
        for (const char* button : {"b_open", "b_close"}) {
            if (page.hotspots.count(button) && !page.controls.count(button))
                page.unseenSpots.insert(button);
        }
    }
}

std::vector<std::vector<std::string>> FrameLabels(const PageNames& page,
                                                  const std::vector<PlacedHotspot>& placed)
{
    std::vector<std::vector<std::string>> labels(placed.size());
    std::map<std::array<int32_t, 4>, size_t> first;
    for (size_t i = 0; i < placed.size(); ++i) {
        const ViewBox& b = placed[i].box;
        std::vector<std::string> own = HotspotLabel(page, placed[i].name);
        const auto [at, fresh] = first.emplace(std::array{b.left, b.top, b.right, b.bottom}, i);
        // A closed way's words show alone, over its way's, only while it is closed.
        if (fresh || page.images.count(placed[i].name) ||
            !LinkOfBlocked(page, placed[i].name).empty()) {
            labels[i] = std::move(own);
            continue;
        }
        std::vector<std::string>& shared = labels[at->second];
        shared.insert(shared.end(), own.begin(), own.end());
    }
    return labels;
}

void ReportCutLabels(const std::string& pageName, const PageNames& page,
                     const std::vector<PlacedHotspot>& placed, ReportLines& report)
{
    // Every label's letters in order, to find those that begin with a cut one's.
    std::vector<std::pair<std::string, size_t>> whole;
    for (size_t i = 0; i < placed.size(); ++i) {
        const std::vector<std::string> own = HotspotLabel(page, placed[i].name);
        if (!own.empty()) whole.emplace_back(Letters(Joined(own)), i);
    }
    const std::vector<std::vector<std::string>> labels = FrameLabels(page, placed);
    std::sort(whole.begin(), whole.end());
    for (size_t i = 0; i < placed.size(); ++i) {
        if (labels[i].empty()) continue;
        const ViewBox& box = placed[i].box;
        const FittedLabel fitted =
            FitLabel(labels[i], RoomInFrame(box.right - box.left, box.bottom - box.top));
        if (fitted.whole) continue;
        const std::string shown = Letters(ShownText(fitted));
        for (auto at =
                 std::lower_bound(whole.begin(), whole.end(), std::make_pair(shown, size_t{0}));
             at != whole.end() && at->first.compare(0, shown.size(), shown) == 0; ++at) {
            if (at->second == i) continue;
            report.AddMade([&] {
                return "hotspot " + placed[i].name + " on page " + pageName + " reads \"" +
                       ShownText(fitted) + "\", cut to what hotspot " + placed[at->second].name +
                       "'s label begins with";
            });
            break;
        }
    }
}

std::vector<std::string> CutLabelProblems(const std::string& pageName, const PageNames& page,
                                          const std::vector<PlacedHotspot>& placed)
{
    ReportLines report(kMostLinesOfAKind, "labels cut alike");
    ReportCutLabels(pageName, page, placed, report);
    return report.Take();
}

std::vector<std::string> CheckLabels(const std::string& root, const GameNames& names)
{
    std::vector<pubwriter::PageRecordNames> pages;
    std::string unread;
    if (!ReadCheckedPages(root, pages, unread)) return {unread};
    ReportLines report(kMostLinesOfAKind, "labels cut alike");
    NameSet seen;
    for (const pubwriter::PageRecordNames& page : pages) {
        // The engine finds the first page of a name.
        if (!seen.insert(page.name).second) continue;
        const auto wanted = names.pages.find(page.name);
        if (wanted == names.pages.end() || wanted->second.popup ||
            strcasecmp(page.name.c_str(), kFirstPage) == 0 ||
            strcasecmp(page.name.c_str(), sample::kGameStatusPageName) == 0)
            continue;
        std::vector<PlacedHotspot> placed;
        for (size_t h = 0; h < page.hotspots.size() && h < page.hotspotRects.size(); ++h)
            placed.push_back({page.hotspots[h], BoxOf(page.hotspotRects[h])});
        ReportCutLabels(page.name, wanted->second, placed, report);
    }
    return report.Take();
}

}  // namespace gamepub

#include "tools/make_game/page_titles.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "game/core/string_table.h"
#include "game/features/lift.h"
#include "game/features/pod.h"
#include "game/objects/paper.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tools/make_game/close_views.h"
#include "tools/make_game/ending_pages.h"

namespace gamepub {

namespace {

// The plain machines, of no kind of their own, by what their names hold.
struct NameWords {
    const char* part;
    const char* words;
};
constexpr NameWords kPlainWords[] = {{"sprink", "sprinkler"}, {"charge", "charger"}};

// The site whose view shows the machine: the one it opens from.
std::string SiteShowing(const GameNames& names, const std::string& page)
{
    for (const SiteWays& site : names.sites) {
        const auto view = names.pages.find(site.name);
        if (view == names.pages.end()) continue;
        for (const auto& [hotspot, target] : view->second.zoomTargets) {
            if (strcasecmp(target.c_str(), page.c_str()) == 0) return site.name;
        }
        if (view->second.features.count(page) || view->second.zooms.count(page)) return site.name;
    }
    return {};
}

// `shownAs`: the page whose site shows it, when another (a door's open platform: the door's).
void Title(GameNames& names, const std::string& page, const std::string& words,
           const std::string& shownAs = {})
{
    const auto found = names.pages.find(page);
    if (found == names.pages.end() || found->second.panorama || words.empty()) return;
    const std::string site = SiteShowing(names, shownAs.empty() ? page : shownAs);
    found->second.title =
        (site.empty() ? Capitalised(words) : site + ": " + words) + " (" + page + ")";
}

// A close view of a site ('n', the site, what it shows: "NBRVIVA4"), or a close-up no machine
// owns ('f': "FPH1MASK"), in a player's words by what its name ends with.
struct CloseViewWord {
    const char* ending;
    const char* words;
};
constexpr CloseViewWord kCloseViewWords[] = {
    {"viva4", "Console screen"}, {"bed", "Bed"},   {"berth", "Berth"},     {"shelve", "Shelves"},
    {"drink", "Drink"},          {"mask", "Mask"}, {"artefa", "Artefact"},
};
constexpr char kACloserLook[] = "Look closer";

// The pages the library opens by name that no machine, plant or paper owns.
struct PageWords {
    const char* page;
    const char* words;
};
constexpr PageWords kStoryPageWords[] = {
    {"zLandOfNod", "Asleep"}, {"eMovie", "The end movie"}, {"eExit", "Out of the vision"}};

// The views of the sites no way leads to, which a player is brought into by what was eaten or
// by the ending: their plates say so rather than the site's inner name.
constexpr PageWords kBoxSiteViewWords[] = {{"EAngel1", "A vision"},
                                           {"EAngel2", "A vision"},
                                           {"EPeyote1", "A vision"},
                                           {"EGameEnd", "The way out"}};

std::string Lowered(std::string words)
{
    if (!words.empty() && words[0] >= 'A' && words[0] <= 'Z') words[0] = words[0] - 'A' + 'a';
    return words;
}

std::string Field(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

// Each page a machine declares its controls, pictures or words on, and each of its further
// pages ("fbdfuse_x", "uPh12Mic_7"), titled as the machine's own page is, where no other title
// is given.
void TitleMachinesOtherPages(GameNames& names, const CFeature& feature, const std::string& words)
{
    const std::string name = Field(feature.m_szName, sizeof feature.m_szName);
    NameSet pages;
    PageControls controls;
    feature.DeclareControls(controls);
    for (const PageControl& control : controls) {
        pages.insert(control.page);
        // A page its link leads into, by the link's words.
        if (control.kind != ControlKind::kPageLink || control.label.empty()) continue;
        const auto into = names.pages.find(control.target);
        if (into != names.pages.end() && into->second.title.empty())
            Title(names, control.target, Lowered(control.label), name);
    }
    PageImages images;
    feature.DeclareImages(images);
    for (const PageImage& image : images) pages.insert(image.page);
    PageReadouts readouts;
    feature.DeclareReadouts(readouts);
    for (const PageReadout& readout : readouts) pages.insert(readout.page);
    for (const auto& [page, drawn] : names.pages) {
        const bool further = strncasecmp(page.c_str(), (name + "_").c_str(), name.size() + 1) == 0;
        // A page of the machine's own name with 'u' before it and a letter or none after.
        const bool used = page.size() >= name.size() + 1 && page.size() <= name.size() + 2 &&
                          (page[0] == 'u' || page[0] == 'U') &&
                          strncasecmp(page.c_str() + 1, name.c_str(), name.size()) == 0;
        if (further || used) pages.insert(page);
    }
    for (const std::string& page : pages) {
        const auto found = names.pages.find(page);
        if (found != names.pages.end() && found->second.title.empty())
            Title(names, page, words, name);
    }
}

// The pages no machine owns: a close view, a plant's close-up, a paper's page, an ending page.
void TitleOtherPages(GameNames& names)
{
    for (const CPlant* plant : g_World.m_plants) {
        if (!plant || !plant->m_szName[0]) continue;
        const char* words = plant->m_nNameStringID ? FindGameString(plant->m_nNameStringID) : "";
        Title(names, Field(plant->m_szName, sizeof plant->m_szName),
              words && *words ? words : "plant");
    }
    for (const CGameObj* object : g_World.m_objects) {
        const auto* paper = dynamic_cast<const CPaper*>(object);
        if (!paper) continue;
        const char* words = paper->m_nNameStringID ? FindGameString(paper->m_nNameStringID) : "";
        std::vector<LookupPage> pages;
        paper->LookupPages(pages);
        for (const LookupPage& lookup : pages) {
            const auto page = names.pages.find(lookup.page);
            if (page != names.pages.end() && page->second.title.empty())
                Title(names, lookup.page,
                      words && *words ? words : Field(paper->m_szName, sizeof paper->m_szName));
        }
    }
    for (auto& [name, page] : names.pages) {
        if (page.panorama) {
            for (const PageWords& box : kBoxSiteViewWords)
                if (strcasecmp(box.page, name.c_str()) == 0) page.title = box.words;
            continue;
        }
        // An ending page reads as the ending, whatever leads into it: the walk out is the cave's
        // "Way out", but reads "The way out" as its heading, as the pages after it read theirs.
        if (const EndingWords* ending = EndingWordsOf(name)) {
            page.title = ending->heading;
            continue;
        }
        if (!page.title.empty()) continue;
        for (const PageWords& story : kStoryPageWords)
            if (strcasecmp(story.page, name.c_str()) == 0) page.title = story.words;
        if (!page.title.empty()) continue;
        const std::string site = SiteOfCloseView(names, name);
        if (site.empty()) continue;
        const std::string words = CloseViewWords(name);
        page.title = site + ": " + (words == kACloserLook ? "close view" : Lowered(words)) + " (" +
                     name + ")";
    }
}

}  // namespace

std::string CloseViewWords(const std::string& page)
{
    for (const CloseViewWord& close : kCloseViewWords) {
        const size_t n = strlen(close.ending);
        if (page.size() > n && strcasecmp(page.c_str() + page.size() - n, close.ending) == 0)
            return close.words;
    }
    return kACloserLook;
}

std::string Capitalised(std::string words)
{
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z') words[0] = words[0] - 'a' + 'A';
    return words;
}

std::string MachineWords(const CFeature& feature)
{
    if (const char* words = feature.Words()) return words;
    const std::string name(feature.m_szName, strnlen(feature.m_szName, sizeof feature.m_szName));
    for (const NameWords& n : kPlainWords)
        if (strcasestr(name.c_str(), n.part)) return n.words;
    return {};
}

std::string SiteWords(const std::string& site)
{
    for (size_t i = 1; i + 1 < site.size(); ++i) {
        const auto at = [&site](size_t k) { return static_cast<unsigned char>(site[k]); };
        if (!std::isdigit(at(i - 1)) || !std::isupper(at(i))) continue;
        const std::string word = site.substr(i);
        if (!std::all_of(word.begin() + 1, word.end(),
                         [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
            continue;
        return site.substr(0, i) + " " + static_cast<char>(std::tolower(at(i))) + word.substr(1);
    }
    return site;
}

void TitlePages(GameNames& names)
{
    for (const CFeature* feature : g_World.m_features) {
        if (!feature || !feature->m_szName[0]) continue;
        const std::string name(feature->m_szName);
        const std::string words = MachineWords(*feature);
        Title(names, name, words);
        if (!words.empty()) TitleMachinesOtherPages(names, *feature, words);
        if (const auto* lift = dynamic_cast<const CLift*>(feature)) {
            for (uint32_t stop = 1; stop <= kLiftStops; ++stop) {
                if (lift->m_pStopSite[stop - 1])
                    Title(names, lift->CallPanelPage(stop), "lift call panel");
            }
            Title(names, lift->CarPage(), "in the lift");
            // The car's ways out are its site's, on the page the car shows.
            const auto car = names.pages.find(lift->CarPage());
            for (const CSite* site : g_World.m_sites) {
                const auto ways = site && site->m_pFeature == lift
                                      ? names.pages.find(site->m_szName)
                                      : names.pages.end();
                if (car != names.pages.end() && ways != names.pages.end())
                    car->second.wayWords.insert(ways->second.wayWords.begin(),
                                                ways->second.wayWords.end());
            }
        }
        if (dynamic_cast<const CPodDoor*>(feature))
            Title(names, name + "_O", "pod door, open", name);
        if (dynamic_cast<const CPod*>(feature)) {
            for (const CSite* site : g_World.m_sites) {
                if (site && site->m_pFeature == feature) Title(names, site->m_szName, "in the pod");
            }
        }
    }
    // A walk's page names the walk, its ends as their plates do.
    for (auto& [page, walk] : names.pages) {
        if (!walk.walk.from.empty() && !walk.walk.to.empty() && !walk.panorama)
            walk.title = "Walking from " + SiteWords(walk.walk.from) + " to " +
                         SiteWords(walk.walk.to) + " (" + page + ")";
    }
    TitleOtherPages(names);
}

}  // namespace gamepub

#include "tools/make_game/page_titles.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "game/features/lift.h"
#include "game/features/pod.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace gamepub {

namespace {

struct ClassWords {
    const char* featureClass;
    const char* words;
};
constexpr ClassWords kClassWords[] = {
    {"CAirMixer", "air mixer"},
    {"CAlgaeScrubber", "algae scrubber"},
    {"CBees", "bees"},
    {"CBox", "box"},
    {"CBubbleMachine", "bubble machine"},
    {"CCabinet", "cabinet"},
    {"CCharger", "charger"},
    {"CClubEdenInfo", "information kiosk"},
    {"CCoffeeMachine", "coffee machine"},
    {"CDatPlayer", "tape player"},
    {"CDb6Cave", "cave"},
    {"CDrugDispenser", "medicine dispenser"},
    {"CFan", "fan"},
    {"CFire", "fire"},
    {"CFountain", "fountain"},
    {"CFuseBox", "fuse box"},
    {"CGate", "gate"},
    {"CHatch", "hatch"},
    {"CHeater", "heater"},
    {"CInsects", "insects"},
    {"CLift", "lift"},
    {"CLungControl", "lung control"},
    {"CMedicalScanner", "blood scanner"},
    {"CMicroscope", "microscope"},
    {"CMirror", "mirror"},
    {"CMister", "mister"},
    {"COceanSensor", "ocean sensor"},
    {"CPod", "pod"},
    {"CPodDoor", "pod door"},
    {"CPoiLights", "information lights"},
    {"CRainMachine", "rain machine"},
    {"CRockLights", "rock lights"},
    {"CScrubber", "scrubber"},
    {"CSensor", "sensor probe"},
    {"CSiphon", "oxygen siphon"},
    {"CSolarGenerator", "solar generator"},
    {"CSpirometer", "spirometer"},
    {"CTankPanel", "water tanks"},
    {"CThermos", "thermos"},
    {"CTideMachine", "tide machine"},
    {"CVidLink", "video phone"},
    {"CVideoPlayer", "video player"},
    {"CWaterPump", "water pump"},
    {"CWaterPurifier", "UV purifier"},
    {"CWaveMachine", "wave machine"},
    {"CWindmill", "windmill"},
};

// The plain machines, of the base class alone, by what their names hold.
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
        if (view->second.features.count(page)) return site.name;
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

}  // namespace

std::string Capitalised(std::string words)
{
    if (!words.empty() && words[0] >= 'a' && words[0] <= 'z') words[0] = words[0] - 'a' + 'A';
    return words;
}

std::string MachineWords(const std::string& featureClass, const std::string& feature)
{
    for (const ClassWords& c : kClassWords)
        if (featureClass == c.featureClass) return c.words;
    for (const NameWords& n : kPlainWords)
        if (strcasestr(feature.c_str(), n.part)) return n.words;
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
        const std::string words = MachineWords(ClassName(*feature), name);
        Title(names, name, words);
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
    // A walk's page names the walk.
    for (auto& [page, walk] : names.pages) {
        if (!walk.walk.from.empty() && !walk.walk.to.empty() && !walk.panorama)
            walk.title =
                "Walking from " + walk.walk.from + " to " + walk.walk.to + " (" + page + ")";
    }
}

}  // namespace gamepub

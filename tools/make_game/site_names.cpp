#include "tools/make_game/site_names.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/features/heater.h"
#include "game/features/lift.h"
#include "game/features/pod.h"
#include "game/simulation/plant.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tools/make_game/page_titles.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_game/walk_page.h"

namespace gamepub {

namespace {

void AddAmbient(GameNames& names, const AmbientSound* sound)
{
    if (sound) names.AddTimeFile(Field(sound->szFile));
}

void AddSoundSet(GameNames& names, const AmbientSoundSet* set)
{
    if (!set) return;
    const uint32_t n = SoundSetCount(set);
    for (uint32_t i = 1; i <= n; ++i) AddAmbient(names, &set[i]);
}

// The normal block and the alternative block after it: six palettes, then six lookups.
void AddPalettes(GameNames& names, const PaletteSet* pair)
{
    if (!pair) return;
    for (int block = 0; block < 2; ++block) {
        for (const auto& name : pair[block].szNames) names.AddDataFile(Field(name));
    }
}

// A journey that arrives inside its destination ends on the destination's inside page, which
// holds the destination's paths as its view does.
constexpr uint32_t kPathArrivesInside = 0x1;

// Where a journey leaves the player looking: the scroll row the library opens the destination's
// view at, up high, up at row 128 or level; a cave's exit, when the cave lets the player out,
// up high whatever the path says.
constexpr uint32_t kPathArrivesHigh = 0x4;
constexpr uint32_t kPathArrivesAtRow128 = 0x10;
constexpr uint32_t kCaveExitJourney = 0x1000001;

void AddArrivalPitches(GameNames& names, const CPath& path)
{
    if (path.m_dwDisplayFlags & kPathArrivesInside) return;
    PageNames& view = names.Page(Field(path.m_pDestination->m_szName));
    if (view.arrivalScrollX < 0) view.arrivalScrollX = path.m_nViewX;
    if ((path.m_dwJourneyFlags & kCaveExitJourney) == kCaveExitJourney)
        view.openingScrollY.insert(0);
    if (path.m_dwDisplayFlags & kPathArrivesAtRow128)
        view.openingScrollY.insert(128);
    else
        view.openingScrollY.insert((path.m_dwDisplayFlags & kPathArrivesHigh) ? 0 : kLevelScrollY);
}

// The page a path's journey ends on, that page added with the destination's path hotspots.
std::string ArrivalPage(GameNames& names, const CPath& path)
{
    const std::string destination = Field(path.m_pDestination->m_szName);
    if (!(path.m_dwDisplayFlags & kPathArrivesInside)) return destination;
    const std::string inside = destination + "_i";
    PageNames& page = names.Page(inside);
    for (const CPath* way : path.m_pDestination->m_paths) {
        if (way && way->m_szImage[0]) page.hotspots.insert(Field(way->m_szImage));
    }
    return inside;
}

// Machines the world keeps on no site though a player meets them at one: the club's
// point-of-interest kiosk stands at the site the world lists it with, each heater in the basement
// of its power circuit, beside the biome's water pump, the house's probe in the house's
// first room, whose air it reads.
constexpr struct {
    const char* feature;
    const char* site;
} kPlacedMachines[] = {{"fce4poi", "CE4"}, {"fphprobe", "PH1"}};

bool StandsAt(const CFeature& feature, const CSite& site)
{
    if (dynamic_cast<const CHeater*>(&feature)) {
        const char* basement = g_World.BasementOf(feature.m_dwPowerMask);
        return basement && strcasecmp(basement, site.m_szName) == 0;
    }
    for (const auto& poi : kPlacedMachines) {
        if (strcasecmp(poi.feature, feature.m_szName) == 0 &&
            strcasecmp(poi.site, site.m_szName) == 0)
            return true;
    }
    return false;
}

// Where a way leads as a player knows the place: into a lift's car or the pod, out of one at
// its stop, else to the site by its name.
std::string WayWords(const CSite& from, const CSite& to)
{
    const auto vehicle = [](const CSite& site) {
        return dynamic_cast<const CLift*>(site.m_pFeature) ||
               dynamic_cast<const CPod*>(site.m_pFeature);
    };
    if (dynamic_cast<const CPod*>(to.m_pFeature)) return "Into the pod";
    if (dynamic_cast<const CLift*>(to.m_pFeature)) return "Into the lift";
    // A car's way out is short enough for one line of its narrow frame.
    return (vehicle(from) ? "Out: " : "To ") + SiteWords(Field(to.m_szName));
}

}  // namespace

bool IsSiteLetter(char c)
{
    return c != '\0' && std::strchr("BCDEOPRSTW", c) != nullptr;
}

std::vector<const CFeature*> SiteMachines(const CSite& site)
{
    std::vector<const CFeature*> machines;
    for (const CFeature* feature : site.m_features) {
        if (feature && feature->m_szName[0]) machines.push_back(feature);
    }
    for (const CFeature* feature : g_World.m_features) {
        if (feature && StandsAt(*feature, site)) machines.push_back(feature);
    }
    return machines;
}

void AddSite(GameNames& names, const CSite& site)
{
    PageNames& page = names.Page(Field(site.m_szName));
    names.mapPlaces[Field(site.m_szName)] = {site.m_dMapX, site.m_dMapY};
    const bool place = IsSiteLetter(site.m_szName[0]);
    // The pod's inside takes typed access words, which the engine refuses on a page that
    // scrolls: it is drawn as one screen, as a lift's car is.
    page.panorama = place && !dynamic_cast<const CPod*>(site.m_pFeature);
    // The death page is jumped to at its top left whatever way the player faced: as a view it
    // would open on the sky, its pictures out of sight.
    if (dynamic_cast<const CDeathPage*>(g_World.FindPage(site.m_szName))) {
        page.panorama = false;
        page.deathPage = true;
    }
    SiteWays ways{Field(site.m_szName), {}};
    for (const CPath* path : site.m_paths) {
        if (!path || !path->m_szImage[0]) continue;
        const std::string link = Field(path->m_szImage);
        page.hotspots.insert(link);
        page.cursorKinds[link] = path->m_dLength >= kLongPath ? kCursorLongPath : kCursorShortPath;
        // The picture of the way closed carries the link's name with a 'Y' first.
        std::string blocked = link;
        blocked[0] = 'Y';
        page.cursorKinds[blocked] = kCursorBlocked;
        if (path->m_dwDisplayFlags & kPathClosed) page.closedWays.insert(link);
        if (path->m_pDestination) page.wayWords[link] = WayWords(site, *path->m_pDestination);
        // The journey's link page is named as the path; its walk's readout is written there.
        PageNames& walk = names.Page(Field(path->m_szImage));
        if (IsWalkPage(link) && walk.textAreas.empty()) {
            walk.textAreas = WalkReadoutAreas(path->m_dwJourneyFlags);
            walk.walk.journeyFlags = path->m_dwJourneyFlags;
            walk.walk.from = Field(site.m_szName);
            if (path->m_pDestination) walk.walk.to = Field(path->m_pDestination->m_szName);
        }
        if (path->m_pDestination) {
            ways.paths.push_back({Field(path->m_szImage), Field(path->m_pDestination->m_szName),
                                  ArrivalPage(names, *path)});
            AddArrivalPitches(names, *path);
        }
    }
    // The special places (visions, death, the game's end) are shown by the story, not walked to.
    if (dynamic_cast<const CBoxSite*>(&site))
        names.storyPages.insert(Field(site.m_szName));
    else if (place)
        names.sites.push_back(std::move(ways));
    for (const CFeature* feature : SiteMachines(site)) {
        page.hotspots.insert(Field(feature->m_szName));
        page.features.insert(Field(feature->m_szName));
        page.cursorKinds[Field(feature->m_szName)] = kCursorMachine;
    }
    for (const CPlant* plant : site.m_plants) {
        if (!plant || !plant->m_szName[0]) continue;
        page.hotspots.insert(Field(plant->m_szName));
        page.cursorKinds[Field(plant->m_szName)] = kCursorPlant;
        page.zooms.insert(Field(plant->m_szName));
    }
    AddPalettes(names, site.m_pPalettes);
    for (const AmbientSound* sound : {site.m_pAmbient1, site.m_pAmbient2, site.m_pAmbient3})
        AddAmbient(names, sound);
    for (const AmbientSoundSet* set :
         {site.m_pDaySet, site.m_pDuskSet, site.m_pNightSet, site.m_pDawnSet})
        AddSoundSet(names, set);
}

void AddMachines(GameNames& names)
{
    NameSet classes;
    for (const CSite* site : g_World.m_sites) {
        if (!site || !IsSiteLetter(site->m_szName[0])) continue;
        const std::string siteName = Field(site->m_szName);
        if (site->m_pFeature && classes.insert(ClassName(*site->m_pFeature)).second)
            names.machines.push_back(MachinePage{ClassName(*site->m_pFeature), siteName, siteName});
        for (const CFeature* feature : SiteMachines(*site)) {
            const std::string featureClass = ClassName(*feature);
            if (!classes.insert(featureClass).second) continue;
            names.machines.push_back(MachinePage{featureClass, siteName, Field(feature->m_szName)});
        }
    }
}

}  // namespace gamepub

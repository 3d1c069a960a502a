#include "tools/make_game/game_names.h"

#include <cxxabi.h>
#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/events/event_handlers.h"
#include "game/features/box.h"
#include "game/features/heater.h"
#include "game/features/insects.h"
#include "game/features/lift.h"
#include "game/features/medical_scanner.h"
#include "game/features/pod.h"
#include "game/features/vid_link.h"
#include "game/objects/alarm_clock.h"
#include "game/objects/blowpipe.h"
#include "game/objects/compass.h"
#include "game/objects/consumable.h"
#include "game/objects/container.h"
#include "game/objects/dat_tape.h"
#include "game/objects/extinguisher.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/fruit.h"
#include "game/objects/fruit_picker.h"
#include "game/objects/fuse.h"
#include "game/objects/goggles.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/oxygen_mask.h"
#include "game/objects/paper.h"
#include "game/objects/poncho.h"
#include "game/objects/sleeping_bag.h"
#include "game/objects/torch.h"
#include "game/objects/tracker.h"
#include "game/objects/video_tape.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/story/game_progress.h"
#include "game/story/special_page_hotspots.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "tools/engine_recorder/recording_engine_window.h"
#include "tools/make_game/close_views.h"
#include "tools/make_game/creature_spots.h"
#include "tools/make_game/game_start.h"
#include "tools/make_game/hand_over_places.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/lift_pages.h"
#include "tools/make_game/object_pages.h"
#include "tools/make_game/page_titles.h"
#include "tools/make_game/panel_faces.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_game/run_time_names.h"
#include "tools/make_game/spot_words.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_game/walk_page.h"
#include "tools/make_game/way_actions.h"

namespace gamepub {

namespace {

// The letters that begin a site's view (the library's naming of pages).
bool IsSiteLetter(char c)
{
    return c != '\0' && std::strchr("BCDEOPRSTW", c) != nullptr;
}

// What shows once for a player to act on lasts long enough for that: an insect in its slot to
// be seen and clicked; a prey animal whose animation does not loop to be seen, the blowpipe
// taken from the bar, raised and aimed.
constexpr int64_t kInsectShowsMs = 8000;
constexpr int64_t kPreyShowsMs = 12000;

// The frames an animation needs to last `showsMs` at its frame time.
uint32_t FramesLasting(int64_t showsMs, int64_t frameMs)
{
    const int64_t ms = frameMs > 0 ? frameMs : 1;
    return static_cast<uint32_t>((showsMs + ms - 1) / ms);
}

void AddEffectFiles(GameNames& names, const CSpotFX* fx)
{
    if (!fx) return;
    names.AddTimeFile(Field(fx->m_szFile));
    if (const auto* avi = dynamic_cast<const CSpotAvi*>(fx))
        names.AddTimeFile(Field(avi->m_szWave));
    if (const auto* anim = dynamic_cast<const CSpotAnim*>(fx)) {
        names.AddTimeFile(Field(anim->m_szWave));
        if ((fx->m_dwFlags & kFxObject) && !(fx->m_dwFlags & kFxLooped))
            names.animationFrames[Field(fx->m_szFile)] =
                FramesLasting(kPreyShowsMs, anim->m_nFrameDelay);
    }
}

// A movie the page's effects play, listed where it plays even when no run of the page played it
// while the names were learnt (the cave's snow plays only while the creature is about): the
// page's plates and hotspots keep clear of it.
void AddEffectMovie(PageNames& page, const CSpotFX* fx)
{
    const auto* avi = dynamic_cast<const CSpotAvi*>(fx);
    if (!avi || !avi->m_szFile[0]) return;
    const std::string file = Field(avi->m_szFile);
    const bool listed =
        std::any_of(page.movies.begin(), page.movies.end(), [&](const MovieFrame& m) {
            return m.x == avi->m_nX && m.y == avi->m_nY &&
                   strcasecmp(m.file.c_str(), file.c_str()) == 0;
        });
    if (!listed) page.movies.push_back(MovieFrame{file, avi->m_nX, avi->m_nY});
}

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

// The machines whose hotspot stands on a site's view: its own and those standing there.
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

}  // namespace

std::string ClassName(const CFeature& feature)
{
    const char* mangled = typeid(feature).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

namespace {

// Sites in the world's order, and their features in theirs: the first feature of each class
// on a view stands for its class. A site's own feature comes first: arriving shows it.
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

// Pages on which the library looks for an object when it draws a site: the object starts there.
struct KnownPlace {
    const char* object;
    const char* page;
};
constexpr KnownPlace kKnownPlaces[] = {
    {"wifelet", "nce3dead"},  {"mescal1", "nph1drink"}, {"video1", "nph1shelve"},
    {"video3", "nph1shelve"}, {"corvmemo", "ndb4dead"}, {"poncho", "ndb5dead"},
};

// Tools laid where they serve, after they have had their turn in the deal (so that the others
// lie where they did): the rod by the fishing water next to the first site, the blowpipe where
// the cactus spines grow and the birds fly.
constexpr KnownPlace kToolPlaces[] = {
    {"fishrod", "R2"},
    {"sb_blow", "S8"},
};

// What an object is, as its class (or, for a plain object, its name) tells.
ObjectKind KindOf(const CGameObj& object)
{
    const std::string name = plat::AsciiLower(Field(object.m_szName));
    if (dynamic_cast<const CFuse*>(&object)) return ObjectKind::kFuse;
    if (dynamic_cast<const CFruit*>(&object)) return ObjectKind::kFruit;
    if (dynamic_cast<const CDatTape*>(&object) || dynamic_cast<const CVideoTape*>(&object))
        return ObjectKind::kTape;
    if (const auto* extinguisher = dynamic_cast<const CExtinguisher*>(&object))
        return extinguisher->m_wKind == kExtinguisherCO2 ? ObjectKind::kCO2Extinguisher
                                                         : ObjectKind::kWaterExtinguisher;
    if (dynamic_cast<const CPaper*>(&object)) return ObjectKind::kPaper;
    if (dynamic_cast<const CContainer*>(&object)) return ObjectKind::kDose;
    if (dynamic_cast<const CConsumable*>(&object)) return ObjectKind::kBottle;
    if (dynamic_cast<const CPoncho*>(&object) || dynamic_cast<const CGoggles*>(&object) ||
        dynamic_cast<const COxygenMask*>(&object) || dynamic_cast<const CSleepingBag*>(&object))
        return ObjectKind::kWearable;
    if (dynamic_cast<const COxygenCylinder*>(&object)) return ObjectKind::kCylinder;
    if (dynamic_cast<const CTorch*>(&object) || dynamic_cast<const CTracker*>(&object) ||
        dynamic_cast<const CCompass*>(&object) || dynamic_cast<const CBlowpipe*>(&object) ||
        dynamic_cast<const CFruitPicker*>(&object) || dynamic_cast<const CFishingRod*>(&object))
        return ObjectKind::kTool;
    // The plain objects a player knows by what they are.
    constexpr struct {
        const char* name;
        ObjectKind kind;
    } kPlainKinds[] = {{"apple", ObjectKind::kApple},   {"apple2", ObjectKind::kApple},
                       {"statue", ObjectKind::kStatue}, {"wand", ObjectKind::kTool},
                       {"kukri", ObjectKind::kTool},    {"crowbar", ObjectKind::kTool}};
    for (const auto& plain : kPlainKinds) {
        if (name == plain.name) return plain.kind;
    }
    if (name.find("key") != std::string::npos) return ObjectKind::kKey;
    if (name == "medipass" || name.rfind("flop", 0) == 0) return ObjectKind::kCard;
    return ObjectKind::kThing;
}

// The name the top bar shows for it, or its own name when it has none.
std::string DisplayNameOf(const CGameObj& object)
{
    const char* shown = object.m_nNameStringID ? FindGameString(object.m_nNameStringID) : nullptr;
    return shown && shown[0] ? shown : Field(object.m_szName);
}

// The kind, and the name a player reads on it: the last word of its display name, or its own
// name when it has none; an extinguisher's what it holds, which its name does not say.
ObjectLook LookOf(const CGameObj& object)
{
    const ObjectKind kind = KindOf(object);
    if (kind == ObjectKind::kCO2Extinguisher) return ObjectLook{kind, "CO2"};
    if (kind == ObjectKind::kWaterExtinguisher) return ObjectLook{kind, "water"};
    return ObjectLook{kind, ShortNameOf(DisplayNameOf(object))};
}

// The alarm clock's tick follows the clock about: the site it is at home at is where the clock
// lies when a game begins. None for any other object.
const CSite* TickHome(const CGameObj& object)
{
    const auto* clock = dynamic_cast<const CAlarmClock*>(&object);
    return clock && clock->m_pTickSound ? clock->m_pTickSound->m_pSite : nullptr;
}

// A site some path of the world leads to, or the one a game begins on: a player can stand there.
bool SomeWayLeadsTo(const CSite& site)
{
    if (strcasecmp(site.m_szName, game_start::kFirstSite) == 0) return true;
    for (const CSite* from : g_World.m_sites) {
        if (!from) continue;
        for (const CPath* path : from->m_paths) {
            if (path && path->m_pDestination == &site) return true;
        }
    }
    return false;
}

// Each object gets a drop-zone of its own ("Dz<n>", n its place in the world's list; the 'D'
// routes a click to the library's drop-zone handling): a fruit on its plant's page, an
// object the library looks for on a known page there, every other object on a site's view,
// dealt out over the views in the world's order so that none is crowded (a site no way leads
// to gets none), but for the alarm clock, which lies where its tick is at home. A view whose
// own machine hides the carried objects (a lift's car) gets none: nothing could be taken there.
void AddObjectPlaces(GameNames& names)
{
    std::vector<std::string> views;
    std::vector<bool> reached;  // by view: some way leads there
    for (const CSite* site : g_World.m_sites) {
        if (!site || !site->m_szName[0] || !IsSiteLetter(site->m_szName[0])) continue;
        if (site->m_pFeature && (site->m_pFeature->m_dwFlags & kFeatureHidesObjects)) continue;
        // Nor inside the pod, which a new player reaches only once it is charged and called.
        if (dynamic_cast<const CPod*>(site->m_pFeature)) continue;
        // The special places (visions, death, the game's end) are shown, never walked to: an
        // object left there could never be picked up.
        if (dynamic_cast<const CBoxSite*>(site)) continue;
        views.push_back(Field(site->m_szName));
        reached.push_back(SomeWayLeadsTo(*site));
    }
    const bool anyReached = std::find(reached.begin(), reached.end(), true) != reached.end();
    size_t dealt = 0;
    for (size_t n = 0; n < g_World.m_objects.size(); ++n) {
        const CGameObj* object = g_World.m_objects[n];
        if (!object || !object->m_szName[0]) continue;
        const std::string name = Field(object->m_szName);
        ObjectNames& entry = names.objects[name];
        if (object->m_szVariant[0]) entry.variations.insert(Field(object->m_szVariant));
        entry.look = LookOf(*object);
        entry.displayName = DisplayNameOf(*object);
        entry.wearable = dynamic_cast<const CPoncho*>(object) ||
                         dynamic_cast<const CGoggles*>(object) ||
                         dynamic_cast<const COxygenMask*>(object);
        // A container that counts its uses (a pack of doses, the canteen) begins full: each use
        // takes one, and the last leaves it empty (a pack is then gone).
        const auto* pack = dynamic_cast<const CContainer*>(object);
        if (pack && (pack->m_dwFlags & (kContainerUsedUp | kContainerFillLevel)))
            entry.uses = pack->m_wCapacity;
        // One that shows how full it is and holds nothing (the extractor) starts empty.
        if (pack && (pack->m_dwFlags & kContainerFillLevel) &&
            pack->m_wContents == kContainerNothing)
            entry.uses = 0;
        const auto* fruit = dynamic_cast<const CFruit*>(object);
        if (fruit && fruit->m_pPlant && fruit->m_pPlant->m_szName[0]) {
            entry.startPage = Field(fruit->m_pPlant->m_szName);
        } else {
            for (const KnownPlace& place : kKnownPlaces) {
                if (strcasecmp(place.object, name.c_str()) == 0) entry.startPage = place.page;
            }
        }
        if (entry.startPage.empty() && anyReached) {
            // A view no way leads to passes its turn on to the next one.
            size_t turn = dealt++ % views.size();
            while (!reached[turn]) turn = (turn + 1) % views.size();
            entry.startPage = views[turn];
        }
        // Dealt its turn as any loose object, the clock lies where its tick is at home.
        if (const CSite* home = TickHome(*object)) entry.startPage = Field(home->m_szName);
        for (const KnownPlace& place : kToolPlaces) {
            if (strcasecmp(place.object, name.c_str()) == 0) entry.startPage = place.page;
        }
        if (entry.startPage.empty()) continue;
        entry.startDropZone = "Dz" + std::to_string(n + 1);
        PageNames& page = names.Page(entry.startPage);
        page.hotspots.insert(entry.startDropZone);
        page.dropZones.insert(entry.startDropZone);
        // A place, whatever starts there: once a fruit is eaten it is an empty place.
        page.cursorKinds[entry.startDropZone] = kCursorObject;
    }
    // Each view also keeps a drop-zone free, so that whatever is carried there can be put down.
    for (const std::string& view : views) {
        PageNames& page = names.Page(view);
        page.hotspots.insert(kFreeDropZone);
        page.dropZones.insert(kFreeDropZone);
        page.cursorKinds[kFreeDropZone] = kCursorObject;
    }
}

// The library probes for hotspots that a page may have: its numbered hotspots "Y<page>P_n"
// (or "P<page>P_n") until one is missing, and the 'P' form of an object's button after its
// 'Y' form. None of them is asked of every page.
bool IsProbe(const std::string& hotspot, const std::string& previous)
{
    if (hotspot.size() > 1 && hotspot[0] == 'P' && previous.size() == hotspot.size() &&
        previous[0] == 'Y' && previous.compare(1, std::string::npos, hotspot, 1) == 0)
        return true;
    const size_t mark = hotspot.rfind("P_");
    if (hotspot.empty() || (hotspot[0] != 'Y' && hotspot[0] != 'P') || mark == std::string::npos ||
        mark + 2 == hotspot.size())
        return false;
    return hotspot.find_first_not_of("0123456789", mark + 2) == std::string::npos;
}

void AddRecordedCall(GameNames& names, PageNames& page, const RecordingEngineWindow::Call& call,
                     std::string& previousHotspot)
{
    const ControlFunctionBlock& b = call.block;
    switch (call.code) {
        case kCfDisplayImage:
        case kCfSetImageVisibility:
        case kCfRestoreImageBackground:
        case kCfBringImageToFront:
            if (b.window == -1 && b.image[0]) page.images.insert(Field(b.image));
            break;
        case kCfSetHotspotState:
            // A prefix names a family of hotspots, not one.
            if (b.window == -1 && b.hotspot[0] && !b.flag2) {
                const std::string hotspot = Field(b.hotspot);
                if (!IsProbe(hotspot, previousHotspot)) page.hotspots.insert(hotspot);
                previousHotspot = hotspot;
            }
            break;
        case kCfDoHotspotAction:
        case kCfPositionSoundAtHotspot:
            if (b.window == -1 && b.hotspot[0]) page.hotspots.insert(Field(b.hotspot));
            break;
        case kCfLimitPageScroll:
            page.scrollMin = static_cast<int32_t>(b.value);
            page.scrollMax = static_cast<int32_t>(b.handle);
            break;
        case kCfGotoPage:
            // The view a jump shows opens at the scroll row the jump gives.
            if (b.page[0]) names.Page(Field(b.page)).openingScrollY.insert(int32_t{b.y});
            break;
        case kCfDisplayPopup:
            if (b.page[0]) names.Page(Field(b.page));
            break;
        case kCfOpenAVIMovie:
            // A page driven again opens its movies again: each is listed once where it plays.
            if (b.window == -1 && !call.text.empty() &&
                std::none_of(page.movies.begin(), page.movies.end(), [&](const MovieFrame& m) {
                    return m.x == b.x && m.y == b.y &&
                           strcasecmp(m.file.c_str(), call.text.c_str()) == 0;
                }))
                page.movies.push_back(MovieFrame{call.text, b.x, b.y});
            names.AddTimeFile(call.text);
            break;
        case kCfLoadWaveSound:
            names.AddTimeFile(call.text);
            break;
        case kCfOpenSpriteAnimation:
        case kCfPlayHeldGameObjectAnimation:
            names.AddTimeFile(call.text);
            names.AddTimeFile(call.secondPath);
            break;
        case kCfChangeGameObjectVariation:
            if (b.object[0] && !call.text.empty())
                names.objects[Field(b.object)].variations.insert(call.text);
            break;
        default:
            break;
    }
}

// What the library asks of the engine while `step` runs, as names of `page`.
template <typename Step>
void Record(GameNames& names, RecordingEngineWindow& window, const std::string& page, Step step)
{
    window.calls.clear();
    step();
    PageNames& target = names.Page(page);
    std::string previousHotspot;
    for (const RecordingEngineWindow::Call& call : window.calls)
        AddRecordedCall(names, target, call, previousHotspot);
    window.CollectPosted();
    window.posted.clear();
    window.calls.clear();
}

// A 'U' page (a machine's panel, inside, screen or close-up) is drawn by the machine that is
// current when the player comes to it: the feature that declares a control on it or a link to
// it. None for a page no feature declares.
std::map<std::string, CFeature*, NoCaseLess> InnerPageOwners()
{
    std::map<std::string, CFeature*, NoCaseLess> owners;
    for (CFeature* feature : g_World.m_features) {
        if (!feature) continue;
        PageControls declared;
        feature->DeclareControls(declared);
        for (const PageControl& control : declared) {
            for (const std::string& page : {control.page, control.target}) {
                if (!page.empty() && plat::AsciiToUpper(page[0]) == 'U')
                    owners.emplace(page, feature);
            }
        }
    }
    return owners;
}

// The machine draws its panel on its 'U' page as on its own: the hotspots it declares on
// another page are not this page's.
void DropOtherPagesControls(PageNames& page, const std::string& name, const CFeature& owner)
{
    PageControls declared;
    owner.DeclareControls(declared);
    for (const PageControl& control : declared) {
        if (!plat::EqualsNoCase(control.page.c_str(), name.c_str()) &&
            !FindControl(declared, name.c_str(), control.hotspot.c_str()))
            page.hotspots.erase(control.hotspot);
    }
}

// Each page once through the events the engine sends when it shows a page.
void DrivePages(GameNames& names, RecordingEngineWindow& window,
                const std::vector<std::string>& pages)
{
    // As a game in play shows them: before a game runs the library leaves every page but its
    // intro alone.
    const uint32_t running = g_bGameRunning;
    g_bGameRunning = 1;
    CFeature* const current = g_Self.m_pFeature;
    const auto owners = InnerPageOwners();
    for (const std::string& name : pages) {
        // A 'U' page keeps the current machine: its own, not whichever page was driven before.
        if (!name.empty() && plat::AsciiToUpper(name[0]) == 'U') {
            const auto owner = owners.find(name);
            g_Self.m_pFeature = owner != owners.end() ? owner->second : nullptr;
        }
        Record(names, window, name, [&name] {
            OnEnterPage(name.c_str(), nullptr);
            OnPageLoaded(name.c_str(), -1);
            OnPageReady(name.c_str(), -1);
            OnLeavePage(nullptr);
        });
        if (g_Self.m_pFeature && !name.empty() && plat::AsciiToUpper(name[0]) == 'U')
            DropOtherPagesControls(names.Page(name), name, *g_Self.m_pFeature);
    }
    g_Self.m_pFeature = current;
    g_bGameRunning = running;
}

// The sites' views once more in the later states a game in play brings, each as the library
// shows it then (InLaterSiteStates).
void DriveLaterSiteStates(GameNames& names, RecordingEngineWindow& window,
                          const std::vector<std::string>& sites)
{
    InLaterSiteStates([&] { DrivePages(names, window, sites); });
}

constexpr uint32_t kNoMovie = 0xFFFFFFFF;

// Each machine's page left by the jump back to its site's view, as a player zooming out of it
// comes back: the machines there show what they show then (the house's video screen its noise).
void DriveReturns(GameNames& names, RecordingEngineWindow& window)
{
    const uint32_t running = g_bGameRunning;
    g_bGameRunning = 1;
    const uint32_t current = g_EngineFX.m_hAvi;
    for (const CSite* site : g_World.m_sites) {
        if (!site || !IsSiteLetter(site->m_szName[0])) continue;
        const std::string view = Field(site->m_szName);
        for (const CFeature* feature : SiteMachines(*site)) {
            const std::string page = Field(feature->m_szName);
            Record(names, window, page, [&page] {
                OnEnterPage(page.c_str(), nullptr);
                OnPageLoaded(page.c_str(), -1);
                OnPageReady(page.c_str(), -1);
            });
            // No movie of the game is current: those the drive opened never end here.
            g_EngineFX.m_hAvi = kNoMovie;
            Record(names, window, view, [&view] {
                OnPageJump(view.c_str());
                OnLeavePage(nullptr);
            });
        }
    }
    g_EngineFX.m_hAvi = current;
    g_bGameRunning = running;
}

// The intro's states run from its first to its last; each is due at once.
constexpr uint16_t kLastIntroState = 130;
// The death causes the death page may be shown for, the chase's among them.
constexpr uint16_t kLastDeathCause = 32;
// The ending pages the player leafs through after the walk out ("eGameEnd_1" ..): each holds a
// hotspot named after the page it leads to, the last the way to the final movie. The game-end
// page counts its displays and takes keys again on the one after the movie, "eGameEnd_5".
constexpr int kEndingPages = 4;

void DriveIntro(GameNames& names, RecordingEngineWindow& window)
{
    auto* intro = dynamic_cast<CIntroPage*>(g_World.FindPage("eIntro"));
    if (!intro) return;
    const uint32_t running = g_bGameRunning;
    Record(names, window, intro->m_szName, [intro] {
        for (uint16_t state = 0; state <= kLastIntroState; ++state) {
            intro->m_wState = state;
            intro->m_dwDeadline = plat::GetTickCount();
            intro->Update();
        }
    });
    intro->m_wState = 10;
    intro->m_dwDeadline = 0xFFFFFFFF;
    g_bGameRunning = running;
    PageNames& page = names.Page(intro->m_szName);
    names.storyPages.insert(intro->m_szName);
    page.hotspots.insert(kIntroControlsHotspot);
    page.hotspots.insert(kIntroStartHotspot);
}

void DriveDeath(GameNames& names, RecordingEngineWindow& window)
{
    auto* death = dynamic_cast<CDeathPage*>(g_World.FindPage("eDeath"));
    if (!death) return;
    const uint16_t cause = g_Self.m_wDeathCause;
    const double health = g_GameProgress.m_dAverageBiomeHealth;
    // A world in bad health: the bad ending's picture shows too.
    g_GameProgress.m_dAverageBiomeHealth = 0.0;
    Record(names, window, death->m_szName, [death] {
        for (uint16_t c = 0; c <= kLastDeathCause; ++c) {
            g_Self.m_wDeathCause = c;
            death->m_wState = 2;
            death->Update();
        }
    });
    death->m_wState = 1;
    g_Self.m_wDeathCause = cause;
    g_GameProgress.m_dAverageBiomeHealth = health;
}

void DriveGameEnd(GameNames& names, RecordingEngineWindow& window)
{
    auto* end = dynamic_cast<CGameEndPage*>(g_World.FindPage("eGameEnd"));
    if (!end) return;
    // The walk out runs to its jump to the first ending page; the final movie ends on the last.
    Record(names, window, end->m_szName, [end] {
        end->m_dwState = 0;
        g_dwEndDeadline = plat::GetTickCount();
        end->Update();
        end->Update();
        end->OnHotspot(kEndMovieHotspot);
        end->OnMediaEnded(g_hEndMovie, 1);
        end->Update();
    });
    end->m_dwState = 0;
    g_bEndJumpPending = 0;
    g_bEndMovieDone = 0;
    for (int n = 1; n <= kEndingPages; ++n) {
        const std::string name = "eGameEnd_" + std::to_string(n);
        PageNames& page = names.Page(name);
        names.storyPages.insert(name);
        page.hotspots.insert(n < kEndingPages ? "eGameEnd_" + std::to_string(n + 1)
                                              : std::string(kEndMovieHotspot));
    }
}

// Each path's journey begun with every site visited, as its link page shows it at the latest.
void DriveJourneys(GameNames& names, RecordingEngineWindow& window)
{
    std::vector<std::pair<CSite*, uint32_t>> sites;
    std::vector<std::pair<CPath*, uint32_t>> paths;
    for (CSite* site : g_World.m_sites) {
        if (!site) continue;
        sites.emplace_back(site, site->m_dwFlags);
        site->m_dwFlags |= kSiteVisited;
        for (CPath* path : site->m_paths) {
            if (path) paths.emplace_back(path, path->m_dwDisplayFlags);
        }
    }
    for (auto& [path, flags] : paths) {
        if (!path->m_szImage[0]) continue;
        CPath* p = path;
        Record(names, window, Field(path->m_szImage), [p] { p->BeginJourney(); });
    }
    for (auto& [path, flags] : paths) path->m_dwDisplayFlags = flags;
    for (auto& [site, flags] : sites) site->m_dwFlags = flags;
}

// Hotspots are answered as missing, as a publication without them would answer: the library
// probes for its optional ones until one is missing. Media opened get handles of their own.
void AnswerAsAnEmptyPublication(RecordingEngineWindow& window)
{
    window.answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfSetHotspotState ? kCfResultNoHotspot : kCfResultSuccess;
    };
    window.respond = [nextHandle = uint32_t{1}](uint32_t code,
                                                ControlFunctionBlock* block) mutable {
        if (!block) return;
        if (code == kCfLoadWaveSound || code == kCfOpenSpriteAnimation || code == kCfOpenAVIMovie)
            block->handle = nextHandle++;
    };
}

std::vector<std::string> PageList(const GameNames& names)
{
    std::vector<std::string> list;
    for (const auto& [name, page] : names.pages) list.push_back(name);
    return list;
}

}  // namespace

uint32_t CursorKindOf(const PageNames& page, const std::string& hotspot)
{
    const auto kind = page.cursorKinds.find(hotspot);
    if (kind != page.cursorKinds.end()) return kind->second;
    if (page.dropZones.count(hotspot)) return kCursorObject;
    // The library takes a hotspot named 'B...' as a button of the machine (or the held object)
    // wherever it lies, on a site's view too; one named "L_..." is a way walked.
    if (!hotspot.empty() && (hotspot[0] == 'b' || hotspot[0] == 'B')) return kCursorMachineButton;
    if (strncasecmp(hotspot.c_str(), "L_", 2) == 0) return kCursorShortPath;
    return page.featurePage ? kCursorMachineButton : kCursorHighlight;
}

bool NoCaseLess::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

PageNames& GameNames::Page(const std::string& name)
{
    return pages[name];
}

void GameNames::AddTimeFile(const std::string& path)
{
    if (path.empty()) return;
    const size_t at = path.find("<w>");
    if (at == std::string::npos) {
        // A leading separator means the same file under the directory.
        timeFiles.insert(path[0] == '\\' ? path.substr(1) : path);
        return;
    }
    for (const char* form : {"dry", "wet"}) {
        std::string formed = path;
        formed.replace(at, 3, form);
        AddTimeFile(formed);
    }
}

void GameNames::AddDataFile(const std::string& path)
{
    if (!path.empty()) dataFiles.insert(path[0] == '\\' ? path.substr(1) : path);
}

void AddRegistryNames(GameNames& names)
{
    // The scanner's screen: its heart trace plays and its report is written where no button may
    // lie, though neither shows while the page is first driven.
    for (const CFeature* feature : g_World.m_features) {
        const auto* scanner = dynamic_cast<const CMedicalScanner*>(feature);
        if (!scanner) continue;
        PageNames& screen = names.Page(scanner->ScreenPage());
        screen.movies.push_back(MovieFrame{kScannerHealthyTrace, kScannerTraceX, kScannerTraceY});
        screen.textAreas.push_back(
            TextArea{kScannerText.left, kScannerText.top, kScannerText.right, kScannerText.bottom});
    }
    for (const CPage* page : g_World.m_pages) {
        if (!page) continue;
        PageNames& named = names.Page(Field(page->m_szName));
        for (const auto* list : {&page->m_FX, &page->m_occFX, &page->m_occLoopedFX}) {
            for (const CSpotFX* fx : *list) {
                AddEffectFiles(names, fx);
                AddEffectMovie(named, fx);
            }
        }
    }
    for (const CSpotFX* fx : g_World.m_FX) AddEffectFiles(names, fx);
    for (const CSite* site : g_World.m_sites) {
        if (site) AddSite(names, *site);
    }
    // A feature and a plant each have a page of their own, named as they are.
    for (const CFeature* feature : g_World.m_features) {
        if (feature && feature->m_szName[0])
            names.Page(Field(feature->m_szName)).featurePage = true;
        // A video link plays whichever message the player browses to: every message's movie.
        if (const auto* link = dynamic_cast<const CVidLink*>(feature)) {
            for (const auto& message : link->m_messages)
                names.AddTimeFile(Field(message->m_szMovie));
        }
        // A box plays its own movies as it opens and closes: they are no page's effects.
        if (const auto* box = dynamic_cast<const CBox*>(feature)) {
            for (const CSpotAvi* movie :
                 {box->m_pOpenMovie, box->m_pCloseMovie, box->m_pFirstOpenMovie})
                AddEffectFiles(names, movie);
        }
        // Insects show in whichever slots a shuffle picks: every slot's animation, long enough
        // at the insects' frame time for a player to see one and click it while it plays.
        if (const auto* insects = dynamic_cast<const CInsects*>(feature)) {
            for (uint32_t slot = 1; slot <= insects->m_dwSlots; ++slot) {
                const std::string file = "anims\\insects\\" + Field(insects->m_szPrefix) + "_" +
                                         std::to_string(slot) + ".tan";
                names.AddTimeFile(file);
                names.animationFrames[file] =
                    FramesLasting(kInsectShowsMs, insects->m_dwFrameValue);
            }
        }
    }
    for (const CPlant* plant : g_World.m_plants) {
        if (plant && plant->m_szName[0]) names.Page(Field(plant->m_szName));
    }
    AddObjectPlaces(names);
    AddMachines(names);
    for (const CLocalFX* fx : g_World.m_localFX) {
        const auto* wav = dynamic_cast<const CLocalWav*>(fx);
        if (!wav) continue;
        names.AddTimeFile(Field(wav->m_szWave));
        if (wav->m_szName[0] && wav->m_szHotspot[0])
            names.Page(Field(wav->m_szName)).hotspots.insert(Field(wav->m_szHotspot));
    }
}

void AddRecordedNames(GameNames& names, RecordingEngineWindow& window)
{
    AnswerAsAnEmptyPublication(window);
    // Pages named on the way are driven in turn, until no new one comes up.
    std::vector<std::string> pending = PageList(names);
    NameSet driven;
    while (!pending.empty()) {
        DrivePages(names, window, pending);
        for (const std::string& name : pending) driven.insert(name);
        pending.clear();
        for (const std::string& name : PageList(names)) {
            if (!driven.count(name)) pending.push_back(name);
        }
    }
    // Once more with every path closed: the views then show their blocked ways.
    std::vector<std::pair<CPath*, uint32_t>> saved;
    std::vector<std::string> sites;
    for (CSite* site : g_World.m_sites) {
        if (!site) continue;
        sites.push_back(Field(site->m_szName));
        for (CPath* path : site->m_paths) {
            if (!path) continue;
            saved.emplace_back(path, path->m_dwDisplayFlags);
            path->m_dwDisplayFlags |= kPathClosed;
        }
    }
    DrivePages(names, window, sites);
    for (auto& [path, flags] : saved) path->m_dwDisplayFlags = flags;
    DriveLaterSiteStates(names, window, sites);
    DriveReturns(names, window);
}

void AddSequenceNames(GameNames& names, RecordingEngineWindow& window)
{
    AnswerAsAnEmptyPublication(window);
    DriveIntro(names, window);
    DriveDeath(names, window);
    DriveGameEnd(names, window);
    DriveJourneys(names, window);
}

GameNames CollectGameNames()
{
    RecordingEngineWindow window;
    AnswerAsAnEmptyPublication(window);
    window.dataDirectory = "D:\\VIVDATA";
    window.startDirectory = "D:\\";
    GameNames names;
    OnInit();
    // The ways as a new game has them, before driving the pages works the machines.
    names.reach = CollectReachWays();
    AddRegistryNames(names);
    AddSleepingPlaces(names);
    AddLiftPanels(names);
    AddDeclaredControls(names);
    AddLookupPages(names);
    PlaceFusesInTheirBoxes(names);
    PlaceObjectsOnTheirStands(names);
    AddHandOverPlaces(names);
    AddRecordedNames(names, window);
    AddBlockedWayTargets(names);
    AddSensorPanelImages(names);
    AddSequenceNames(names, window);
    AddLiteralNames(names);
    AddCloseViewWays(names);
    AddCreatureSpots(names);
    AddReachPlaces(names.reach, names);
    NameUseTargets(names);
    HideButtonsOfHandWorkedDoors(names);
    AddPlantHealthPictures(names);
    TitlePages(names);
    NameCodedSpots(names);
    // Last: it leaves the objects used.
    AddRunTimeNames(names, window);
    // What a machine shows on a page as it is worked there is that page's picture too.
    for (const auto& [page, images] : names.runTime.images) {
        const auto found = names.pages.find(page);
        if (found != names.pages.end()) found->second.images.insert(images.begin(), images.end());
    }
    OnShutdown();
    return names;
}

}  // namespace gamepub

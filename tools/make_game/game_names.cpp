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

#include "game/events/event_handlers.h"
#include "game/features/box.h"
#include "game/features/insects.h"
#include "game/features/medical_scanner.h"
#include "game/features/vid_link.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "tools/engine_recorder/recording_engine_window.h"
#include "tools/make_game/close_views.h"
#include "tools/make_game/creature_spots.h"
#include "tools/make_game/hand_over_places.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/lift_pages.h"
#include "tools/make_game/object_pages.h"
#include "tools/make_game/object_places.h"
#include "tools/make_game/page_drives.h"
#include "tools/make_game/page_titles.h"
#include "tools/make_game/panel_faces.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_game/run_time_names.h"
#include "tools/make_game/site_names.h"
#include "tools/make_game/spot_words.h"
#include "tools/make_game/way_actions.h"

namespace gamepub {

namespace {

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
    page.AddMovie(MovieFrame{Field(avi->m_szFile), avi->m_nX, avi->m_nY});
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

void PageNames::AddMovie(const MovieFrame& movie)
{
    const bool listed = std::any_of(movies.begin(), movies.end(), [&](const MovieFrame& m) {
        return m.x == movie.x && m.y == movie.y &&
               strcasecmp(m.file.c_str(), movie.file.c_str()) == 0;
    });
    if (!listed) movies.push_back(movie);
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

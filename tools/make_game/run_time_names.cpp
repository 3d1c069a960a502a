#include "tools/make_game/run_time_names.h"

#include <strings.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/objects/blowpipe.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/fruit.h"
#include "game/objects/prey.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/page_controls.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tools/engine_recorder/recording_engine_window.h"
#include "tools/make_game/engine_reads.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/publication_check.h"
#include "tools/make_game/reach_check.h"
#include "tools/make_game/report_lines.h"
#include "tools/make_game/use_targets.h"

namespace gamepub {

namespace {

// The eight headings of a view turned round.
constexpr uint32_t kHeadings = 8;
// Worn a whole charge long and more: a day of game time in steps of ten minutes.
constexpr uint32_t kStepSeconds = 600;
constexpr uint32_t kSteps = 24 * 6;
// The handle an effect's media is given as it is reported started: none the stand-in hands out.
constexpr uint32_t kStartedHandle = 0x7FFF0001;

bool SameName(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// What the calls recorded so far ask of `page` (empty: of no page) and of the objects.
void TakeCalls(GameNames::RunTime& run, const std::string& page, RecordingEngineWindow& window)
{
    std::string previous;
    for (const RecordingEngineWindow::Call& call : window.calls) {
        const ControlFunctionBlock& b = call.block;
        const bool main = b.window == -1 && !page.empty();
        switch (call.code) {
            case kCfSetHotspotState:
            case kCfDoHotspotAction: {
                // A prefix names a family of hotspots, not one.
                if (!main || !b.hotspot[0] || (call.code == kCfSetHotspotState && b.flag2)) break;
                const std::string hotspot = Field(b.hotspot);
                auto& asked = run.hotspots[page];
                // The 'P' form asked straight after the missing 'Y' one is its fallback.
                if (call.code == kCfSetHotspotState && hotspot[0] == 'P' &&
                    previous.size() == hotspot.size() && previous[0] == 'Y' &&
                    SameName(previous.substr(1), hotspot.substr(1))) {
                    asked[previous] = hotspot;
                } else {
                    asked.emplace(hotspot, "");
                }
                previous = hotspot;
                break;
            }
            case kCfDisplayImage:
            case kCfSetImageVisibility:
                if (main && b.image[0]) run.images[page].insert(Field(b.image));
                break;
            case kCfChangeGameObjectVariation:
                if (b.object[0] && !call.text.empty())
                    run.variations[Field(b.object)].insert(call.text);
                break;
            case kCfChangeGameObjectHoldingImagesGroup:
                // Copied out: the block's fields are packed.
                if (b.object[0]) run.holdingGroups[Field(b.object)].insert(uint32_t{b.handle});
                break;
            case kCfReplaceGameObjectImage: {
                // The source object lends its named image (in the page field), copied into the
                // target's (in the hotspot field) image of the kind, at (x, y).
                if (!b.object[0] || !b.page[0]) break;
                run.namedImages[Field(b.object)].insert(Field(b.page));
                if (!b.hotspot[0] || !SameName(Field(b.timedAction), "wearing")) break;
                GameNames::RunTime::Inset& inset = run.wearingInsets[Field(b.hotspot)];
                const int32_t x = b.x, y = b.y;
                inset.x = std::max(inset.x, x);
                inset.y = std::max(inset.y, y);
                break;
            }
            default:
                break;
        }
    }
    window.CollectPosted();
    window.posted.clear();
    window.calls.clear();
}

// Every site's view shown in each later state of a game: the pictures the view shows then are
// that page's, whatever the drive of the pages for the publication saw. (The hotspots a view
// only probes for on entering are no asks.)
void ShowSitesInLaterStates(GameNames::RunTime& run, RecordingEngineWindow& window)
{
    const uint32_t running = g_bGameRunning;
    g_bGameRunning = 1;
    InLaterSiteStates([&run, &window] {
        for (const CSite* site : g_World.m_sites) {
            if (!site || !site->m_szName[0]) continue;
            const std::string view = Field(site->m_szName);
            window.calls.clear();
            OnEnterPage(view.c_str(), nullptr);
            OnPageLoaded(view.c_str(), -1);
            OnPageReady(view.c_str(), -1);
            GameNames::RunTime shown;
            TakeCalls(shown, view, window);
            for (const auto& [page, images] : shown.images)
                run.images[page].insert(images.begin(), images.end());
            OnLeavePage(nullptr);
            window.calls.clear();
        }
    });
    g_bGameRunning = running;
}

// Each effect of a page that plays while its object (a prey) is there, reported started as
// the engine reports its media: the library then switches on the object's button.
void StartObjectEffects(GameNames::RunTime& run, RecordingEngineWindow& window)
{
    for (const CPage* page : g_World.m_pages) {
        if (!page || !page->m_szName[0]) continue;
        for (const auto* list : {&page->m_FX, &page->m_occFX, &page->m_occLoopedFX}) {
            for (CSpotFX* fx : *list) {
                // An effect whose animal the world does not hold never plays.
                if (!fx || !(fx->m_dwFlags & kFxObject) || !PreyOf(*fx)) continue;
                const uint32_t handle = fx->m_hMedia;
                fx->m_hMedia = kStartedHandle;
                window.calls.clear();
                fx->OnStarted(kStartedHandle, kFxKinds);
                fx->m_hMedia = handle;
                TakeCalls(run, Field(page->m_szName), window);
            }
        }
    }
}

// The pages a machine's buttons lie on, each with its buttons: those it declares, and those
// named as buttons ('b' first) that the names hold for its own page.
std::map<std::string, NameSet, NoCaseLess> ButtonsOf(const CFeature& feature,
                                                     const GameNames& names)
{
    std::map<std::string, NameSet, NoCaseLess> pages;
    PageControls declared;
    feature.DeclareControls(declared);
    for (const PageControl& control : declared) {
        if (control.kind == ControlKind::kButton) pages[control.page].insert(control.hotspot);
    }
    // The machine's own page counts where a player zooms into it from another page.
    const auto own = names.pages.find(Field(feature.m_szName));
    const bool zoomedInto =
        own != names.pages.end() &&
        std::any_of(names.pages.begin(), names.pages.end(), [&own](const auto& page) {
            return page.first != own->first && page.second.hotspots.count(own->first);
        });
    if (zoomedInto) {
        for (const std::string& hotspot : own->second.hotspots) {
            if (hotspot.size() > 1 && (hotspot[0] == 'b' || hotspot[0] == 'B'))
                pages[own->first].insert(hotspot);
        }
    }
    return pages;
}

// Each machine's buttons clicked on its pages, the machine current, as a player works it: what
// it hands over and switches there in answer.
void ClickMachineButtons(GameNames& names, RecordingEngineWindow& window)
{
    const uint32_t running = g_bGameRunning;
    g_bGameRunning = 1;
    CFeature* const current = g_Self.m_pFeature;
    for (CFeature* feature : g_World.m_features) {
        if (!feature || !feature->m_szName[0]) continue;
        for (const auto& [page, buttons] : ButtonsOf(*feature, names)) {
            g_Self.m_pFeature = feature;
            OnEnterPage(page.c_str(), nullptr);
            OnPageLoaded(page.c_str(), -1);
            OnPageReady(page.c_str(), -1);
            window.calls.clear();
            for (const std::string& button : buttons) OnHotspot(button.c_str(), -1, page.c_str());
            TakeCalls(names.runTime, page, window);
            OnLeavePage(nullptr);
            window.calls.clear();
        }
    }
    g_Self.m_pFeature = current;
    g_bGameRunning = running;
}

// Each object as a player has it: picked up, held while the view turns through every
// heading, worn through a day of game time, taken off and put away.
void RunObjects(GameNames::RunTime& run, RecordingEngineWindow& window)
{
    const uint32_t start = g_Timeline.m_dwTime;
    for (CGameObj* object : g_World.m_objects) {
        if (!object || !object->m_szName[0]) continue;
        window.calls.clear();
        object->OnPickUp();
        object->Select();
        for (uint32_t heading = 1; heading <= kHeadings; ++heading)
            object->OnViewDirection(heading);
        object->OnWear();
        for (uint32_t step = 1; step <= kSteps; ++step) {
            object->Update(start + step * kStepSeconds);
            object->UpdateDisplay(0);
        }
        object->OnTakeOff();
        object->Deselect();
        TakeCalls(run, "", window);
    }
}

// The engine's events for what a player does with an object.
constexpr uint32_t kObjectUsed = 4;
constexpr uint32_t kObjectUsedOn = 7;
// Casts at a site's water before giving up on a fish not yet caught there: each cast catches
// the first fish, then the second, ... each by a 70% chance, so the last of three comes in
// about one cast in sixteen.
constexpr int kCasts = 256;
constexpr uint32_t kADay = 24 * 3600;

// How many fish the player's site has.
size_t FishAtThisSite()
{
    size_t fish = 0;
    while (g_Self.m_pSite && SiteFish(*g_Self.m_pSite, int(fish) + 1)) ++fish;
    return fish;
}

// What a player readies before using the object on its target: the rod baited, a spine carried
// for the blowpipe.
void Ready(CGameObj& object)
{
    if (auto* rod = dynamic_cast<CFishingRod*>(&object)) rod->Bait();
    if (!dynamic_cast<CBlowpipe*>(&object)) return;
    for (CFruit* spine : g_World.m_thornObjects) {
        if (!spine) continue;
        spine->m_bCarrying = 1;
        break;
    }
}

// Each object used where the objects and plants declare that it is used (the rod cast over
// a site's water, the blowpipe fired at a prey's button, the machete on a water vine), as a
// player uses it: on the target's page, readied and held, the use key pressed, used on the
// target, held a while, the use key pressed again (raised, fired; cast, bitten, reeled in).
// What it hands over and switches there in answer is that page's.
void UseOnDeclaredTargets(GameNames::RunTime& run, RecordingEngineWindow& window)
{
    PageControls declared;
    for (const CGameObj* object : g_World.m_objects) {
        if (object) object->DeclareControls(declared);
    }
    for (const CPlant* plant : g_World.m_plants) {
        if (plant) plant->DeclareControls(declared);
    }
    const uint32_t running = g_bGameRunning;
    g_bGameRunning = 1;
    // A player with nothing else to carry: what is handed over is not refused for its weight.
    const double carried = g_Self.m_dWeightCarried;
    g_Self.m_dWeightCarried = 0.0;
    for (const PageControl& control : declared) {
        if (control.kind != ControlKind::kUseTarget || !IsSpecificPattern(control.fits)) continue;
        for (CGameObj* object : g_World.m_objects) {
            if (!object || !object->m_szName[0] || !Fits(Field(object->m_szName), control.fits))
                continue;
            const char* page = control.page.c_str();
            const std::string name = Field(object->m_szName);
            // Which fish bites is chance: the rod is cast again until every fish of the site
            // has been handed over, each from its own place.
            const bool rod = dynamic_cast<CFishingRod*>(object) != nullptr;
            const int tries = rod ? kCasts : 1;
            std::set<std::string> caught;
            for (int attempt = 0; attempt < tries; ++attempt) {
                OnEnterPage(page, nullptr);
                OnPageLoaded(page, -1);
                OnPageReady(page, -1);
                window.calls.clear();
                Ready(*object);
                object->Select();
                OnGameObject(name.c_str(), kObjectUsed, nullptr);
                OnGameObject(name.c_str(), kObjectUsedOn, control.hotspot.c_str());
                // A fish on the line bites when the water's health says, which a world not yet
                // simulated has none of: it bites while the rod is held.
                if (g_FishingLine.szFish[0] && g_FishingLine.dwNextBite == kNoBite)
                    g_FishingLine.dwNextBite = g_Timeline.m_dwTime;
                object->Update(g_Timeline.m_dwTime + kADay);
                OnGameObject(name.c_str(), kObjectUsed, nullptr);
                object->Deselect();
                const bool handed = window.Count(kCfDoHotspotAction) != 0;
                if (handed && rod) caught.insert(g_FishingLine.szFish);
                const size_t fish = rod ? FishAtThisSite() : 1;
                TakeCalls(run, control.page, window);
                OnLeavePage(nullptr);
                window.calls.clear();
                if (rod ? caught.size() >= fish : handed) break;
            }
        }
    }
    g_bGameRunning = running;
    g_Self.m_dWeightCarried = carried;
    // Of what the library runs by name, the places it alone hands over from.
    for (const auto& [page, hotspots] : run.hotspots) {
        for (const auto& hotspot : hotspots) {
            if (IsHandOverOnlyPlace(hotspot.first.c_str()))
                run.handOverOnly[page].insert(hotspot.first);
        }
    }
}

// The asks of `run` that name pages, hotspots, images and variations, as the name check's own
// names: the fallback of a hotspot asked too, so that either may answer.
GameNames AsNames(const GameNames::RunTime& run)
{
    GameNames asked;
    for (const auto& [page, hotspots] : run.hotspots) {
        PageNames& p = asked.Page(page);
        for (const auto& [hotspot, fallback] : hotspots) {
            p.hotspots.insert(hotspot);
            if (!fallback.empty()) p.hotspots.insert(fallback);
        }
    }
    for (const auto& [page, images] : run.images) asked.Page(page).images = images;
    for (const auto& [object, variations] : run.variations)
        asked.objects[object].variations = variations;
    return asked;
}

// The name check's lines, a hotspot with a fallback said once when both are missing and not at
// all when one is there.
std::vector<std::string> PageLines(const std::string& root, const GameNames::RunTime& run)
{
    std::vector<std::string> lines = CheckPublication(root, AsNames(run));
    const std::set<std::string> missing(lines.begin(), lines.end());
    const auto line = [](const std::string& hotspot, const std::string& page) {
        return "hotspot " + hotspot + " on page " + page;
    };
    std::set<std::string> drop;
    std::vector<std::string> both;
    for (const auto& [page, hotspots] : run.hotspots) {
        for (const auto& [hotspot, fallback] : hotspots) {
            if (fallback.empty()) continue;
            const std::string first = line(hotspot, page), second = line(fallback, page);
            drop.insert(first);
            drop.insert(second);
            if (missing.count(first) && missing.count(second))
                both.push_back("hotspot " + hotspot + " or " + fallback + " on page " + page);
        }
    }
    std::vector<std::string> out;
    for (std::string& l : lines) {
        if (!drop.count(l)) out.push_back(std::move(l));
    }
    out.insert(out.end(), both.begin(), both.end());
    return out;
}

const EngineObject* FindObject(const EngineReads& engine, const std::string& name)
{
    for (const EngineObject& object : engine.objects) {
        if (SameName(object.name, name)) return &object;
    }
    return nullptr;
}

// The places only the library hands over from, as a player meets them: switched off when the
// game begins, so that no click takes what lies there, and the object named as the place lying
// at home in it, drawn as a picture of the page's own rather than as itself. A place or page
// the publication lacks is the name check's.
void HandOverOnlyLines(const std::string& root, const EngineReads& engine,
                       const GameNames::RunTime& run, std::vector<std::string>& lines)
{
    std::vector<pubwriter::PageRecordNames> pages;
    std::string unread;
    if (run.handOverOnly.empty() || !ReadCheckedPages(root, pages, unread)) return;
    for (const auto& [name, places] : run.handOverOnly) {
        // The engine finds the first page of a name.
        const auto page = std::find_if(pages.begin(), pages.end(), [&name = name](const auto& p) {
            return SameName(p.name, name);
        });
        if (page == pages.end()) continue;
        for (const std::string& place : places) {
            const auto& hotspots = page->hotspots;
            const size_t h = static_cast<size_t>(
                std::find_if(hotspots.begin(), hotspots.end(),
                             [&](const std::string& n) { return SameName(n, place); }) -
                hotspots.begin());
            if (h >= hotspots.size() || h >= page->hotspotActions.size()) continue;
            const std::string where = place + " on page " + name;
            if (!(page->hotspotActions[h].flags & pubwriter::kHotspotDisabled))
                lines.push_back("place " + where +
                                " is switched on at the start, though only the library hands "
                                "over what lies there");
            const EngineObject* object = engine.objectsRead ? FindObject(engine, place) : nullptr;
            if (!object) continue;
            if (!SameName(object->page, name) || !SameName(object->dropZone, place)) {
                lines.push_back("object " + place + " does not lie in its place " + where +
                                ", where the library hands it over");
            } else if (object->homeImage.empty() ||
                       std::none_of(
                           page->images.begin(), page->images.end(),
                           [&](const std::string& i) { return SameName(i, object->homeImage); })) {
                lines.push_back("object " + place + " lies in sight in " + where +
                                ", though only the library hands it over");
            }
        }
    }
}

// The holding groups and named pictures the objects file lacks.
void ObjectLines(const EngineReads& engine, const GameNames::RunTime& run,
                 std::vector<std::string>& lines)
{
    // A missing or refused objects file is said by the name check.
    if (!engine.objectsRead) return;
    const auto find = [&engine](const std::string& name) { return FindObject(engine, name); };
    for (const auto& [name, groups] : run.holdingGroups) {
        const EngineObject* object = find(name);
        for (uint32_t group : groups) {
            if (!object || !object->holdingGroups.count(group))
                lines.push_back("holding group " + std::to_string(group) + " of object " + name);
        }
    }
    for (const auto& [name, images] : run.namedImages) {
        const EngineObject* object = find(name);
        for (const std::string& image : images) {
            if (!object || std::none_of(object->namedImages.begin(), object->namedImages.end(),
                                        [&](const std::string& n) { return SameName(n, image); }))
                lines.push_back("named image " + image + " of object " + name);
        }
    }
}

}  // namespace

void InLaterSiteStates(const std::function<void()>& show)
{
    // Grown back: the milestone set, in a game of its own when none is linked.
    uint32_t milestones = 0;
    uint32_t*& linked = g_ProgressLinks.pdwMilestones;
    uint32_t* const own = linked;
    if (!linked) linked = &milestones;
    const uint32_t reached = *linked;
    *linked |= kMilestoneRegrowth;
    show();
    *linked = reached;
    linked = own;
    if (COcean* const ocean = g_World.m_pOcean) {
        const double health = ocean->m_dHealth;
        for (const double state : {0.0, 1.0}) {
            ocean->m_dHealth = state;
            show();
        }
        ocean->m_dHealth = health;
    }
}

void AddRunTimeNames(GameNames& names, RecordingEngineWindow& window)
{
    ShowSitesInLaterStates(names.runTime, window);
    StartObjectEffects(names.runTime, window);
    ClickMachineButtons(names, window);
    // Before the objects are run: picked up, the fish no longer hang in the water.
    UseOnDeclaredTargets(names.runTime, window);
    RunObjects(names.runTime, window);
    AddUseAnswers(names.runTime, window);
}

std::vector<std::string> CheckRunTimeNames(const std::string& root, const GameNames& names)
{
    // The objects' few lines first, then the pages'.
    std::vector<std::string> lines;
    const EngineReads engine = ReadAsTheEngine(root);
    ObjectLines(engine, names.runTime, lines);
    for (std::string& line : PageLines(root, names.runTime)) lines.push_back(std::move(line));
    HandOverOnlyLines(root, engine, names.runTime, lines);
    // The library's asks bound what is missing; a bound on the lines all the same.
    ReportLines report;
    report.AddAll(std::move(lines));
    return report.Take();
}

}  // namespace gamepub

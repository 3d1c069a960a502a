#include "tools/make_game/page_drives.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/story/game_progress.h"
#include "game/story/special_page_hotspots.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/page_controls.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "tools/engine_recorder/recording_engine_window.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/run_time_names.h"
#include "tools/make_game/site_names.h"

namespace gamepub {

namespace {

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
            if (b.window == -1 && !call.text.empty())
                page.AddMovie(MovieFrame{call.text, b.x, b.y});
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

std::vector<std::string> PageList(const GameNames& names)
{
    std::vector<std::string> list;
    for (const auto& [name, page] : names.pages) list.push_back(name);
    return list;
}

}  // namespace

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

}  // namespace gamepub

/*
 * Loads the game library, keeps its table of event functions and sends it the engine's events,
 * answering with a default where the library has no function. Load comes first and fills m_Table;
 * Start then hands over the main window and sends OnInit. The wrappers fetch their function with
 * Slot and mostly call it through RunWithFlags, which puts the event's restriction flags in force
 * and gives the caller's back afterwards, so events can nest. OnControlTimer is polled and sends
 * the library's timer event when the interval has passed.
 */
#include "engine/link/control_program.h"

#include <unistd.h>

#include <cstring>
#include <type_traits>

#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_ui.h"
#include "engine/base/info_file.h"
#include "interface/exports.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"

// Stays 0 when the info file names no library, although Load then succeeds and sets m_bLoaded;
// EventsEnabled needs both to be set.
uint32_t g_bControlProgramEvents = 0;
TCControlProgram g_ControlProgram;
TCEngineModes g_EngineModes;

// Entries below the count belong to calls still in progress. A finished call only lowers the
// count, so its name stays in the array until the slot is used again.
uint32_t g_nGameObjectNesting = 0;
char g_aszGameObjectNesting[kMaxGameObjectNesting][kCfNameSize];

bool IsMenuModeOn()
{
    return g_EngineModes.menuMode && g_EngineModes.menuMode();
}
bool IsMainPageSuspended()
{
    return g_EngineModes.pageSuspended && g_EngineModes.pageSuspended();
}
bool IsSimStatusShown()
{
    return g_EngineModes.simStatusShown && g_EngineModes.simStatusShown();
}

namespace {

constexpr uint32_t kErrorClassControlProgram = 7;

// The flags each wrapper holds while the library runs.
constexpr EventContextFlags kFlagsNone = CF_RESTRICT_NONE;
constexpr EventContextFlags kFlagsAll = CF_RESTRICT_ALL;
constexpr EventContextFlags kFlagsPageChange = CF_RESTRICT_PAGECHANGE;
constexpr EventContextFlags kFlagsLeaving = CF_RESTRICT_PAGEITEMS | CF_RESTRICT_PAGECHANGE;
constexpr EventContextFlags kFlagsJumpLoad = CF_RESTRICT_JUMPLOAD;

// Host directory of the running executable; empty when it cannot be read.
std::string ExecutableDirectory()
{
    char path[4096];
    // readlink writes no terminator, so one byte is held back for the zero added below.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    if (!slash) return {};
    *slash = '\0';
    // For an executable directly under the root, such as "/game", cutting at the slash leaves an
    // empty string, which stands for "/".
    return path[0] ? std::string(path) : std::string("/");
}

// The file `file` in `directory`, its name matched without regard to case when the exact one
// is absent; empty when there is none.
std::string FindInDirectory(const std::string& directory, const std::string& file)
{
    std::string path;
    // Resolving a name does not by itself prove that the file exists, so access has the last word.
    if (directory.empty() || !plat::ResolvePathUnder(directory, file, path) ||
        access(path.c_str(), F_OK) != 0) {
        return {};
    }
    return path;
}

}  // namespace

std::string ControlProgramFileName(const char* infoName)
{
    std::string_view name(infoName ? infoName : "");
    if (name.empty() || name.find_first_of("/\\:") != std::string_view::npos ||
        name.find("..") != std::string_view::npos) {
        return {};
    }
    constexpr std::string_view kDll = ".dll";
    // The name must be longer than the suffix so that something remains: "Game.DLL" loses four
    // characters and gives "libgame.so", while ".dll" alone is kept whole and gives "lib.dll.so".
    if (name.size() > kDll.size() &&
        plat::EqualsNoCase(name.substr(name.size() - kDll.size()), kDll)) {
        name.remove_suffix(kDll.size());
    }
    return "lib" + plat::AsciiLower(name) + ".so";
}

TCControlProgram::TCControlProgram() = default;

TCControlProgram::~TCControlProgram() = default;

// Must not run from inside an event: the library's code would be unloaded beneath the call, and
// RunWithFlags would then pop from a depth already set to 0. The table is cleared along with the
// library because its entries point into it. The queries in g_EngineModes stay installed.
void TCControlProgram::Reset()
{
    m_Library.Unload();
    m_bLoaded = 0;
    m_Table = {};
    m_bTimerRunning = 0;
    m_dwTimerStart = 0;
    m_dwTimerInterval = kLinkTimerStartInterval;
    m_dwCurrentFlags = 0;
    m_bInitialised = 0;
    m_bShutDown = 0;
    m_dwDepth = 0;
    g_bControlProgramEvents = 0;
    g_nGameObjectNesting = 0;
}

bool TCControlProgram::EventsEnabled() const
{
    return g_bControlProgramEvents != 0 && m_bLoaded != 0;
}

void TCControlProgram::ReportLoadFailure(const std::string& tried)
{
    ReportEngineFailure(kErrorClassControlProgram,
                        "Failed to load the Control Program DLL file %s.", tried.c_str());
}

// Looks in the configured directory, then beside the executable, and takes the event table from
// the first library that loads. On failure m_bLoaded stays 0, so a later call tries again; after a
// success, further calls return 1 at once.
uint32_t TCControlProgram::Load()
{
    if (m_bLoaded) return 1;
    const char* infoName = g_PubInfo.szControlProgram;
    // An empty name is a valid set-up: nothing is loaded, and the wrappers answer with their
    // defaults.
    if (infoName[0] == '\0') {
        g_bControlProgramEvents = 0;
        m_bLoaded = 1;
        return 1;
    }

    // Only our own library directories are ever loaded from: the ControlProgPath directory,
    // then the executable's. A name that could lead elsewhere is refused outright.
    std::string file = ControlProgramFileName(infoName);
    if (file.empty()) {
        ReportLoadFailure(infoName);
        return 0;
    }
    // Follows the latest path looked at, for the failure message. When both directories fail, the
    // message therefore names the one beside the executable.
    std::string tried = file;
    bool loaded = false;
    if (g_szControlProgPath[0] != '\0') {
        std::string hostDir;
        if (plat::ResolvePath(g_szControlProgPath, hostDir)) {
            std::string candidate = FindInDirectory(hostDir, file);
            tried = candidate.empty() ? hostDir + "/" + file : candidate;
            loaded = !candidate.empty() && m_Library.Load(candidate);
        }
    }
    // Also reached when the configured directory holds the file but it would not load.
    if (!loaded) {
        std::string exeDir = ExecutableDirectory();
        std::string candidate = FindInDirectory(exeDir, file);
        tried = candidate.empty() ? (exeDir.empty() ? file : exeDir + "/" + file) : candidate;
        loaded = !candidate.empty() && m_Library.Load(candidate);
    }
    if (!loaded) {
        ReportLoadFailure(tried);
        return 0;
    }

    auto getTable = m_Library.FindFunction<GetEventFunctionTableFn>(kGetEventFunctionTableExport);
    if (!getTable) {
        ReportEngineFailure(kErrorClassControlProgram,
                            "'%s' does not export the 'GetEventFunctionTable' table.  Please "
                            "ensure that it does.",
                            tried.c_str());
        m_Library.Unload();
        return 0;
    }
    // Zeroed first, so a slot the library does not fill stays null and its wrapper falls back to
    // the default.
    m_Table = {};
    getTable(&m_Table);
    g_bControlProgramEvents = 1;
    m_bLoaded = 1;
    // The timer stays off until Start; a tick before that sends nothing.
    m_bTimerRunning = 0;
    return 1;
}

// Puts the interval back to kLinkTimerStartInterval, which drops a value set earlier through
// SetLinkTimer.
void TCControlProgram::RestartLinkTimer()
{
    m_dwTimerInterval = kLinkTimerStartInterval;
    m_dwTimerStart = plat::GetTickCount();
    m_bTimerRunning = 1;
}

uint32_t TCControlProgram::Start()
{
    if (!EventsEnabled()) return 0;
    auto setWindow = m_Library.FindFunction<SetMainWindowHwndFn>(kSetMainWindowHwndExport);
    if (!setWindow) {
        ReportEngineFailure(kErrorClassControlProgram,
                            "The Control Program does not export the 'SetMainWindowHwnd' table.  "
                            "Please ensure that it does.");
        PostMainWindowClose();
        return 0;
    }
    // The library gets the window before OnInit, so it already has the handle when its own
    // start-up code runs.
    setWindow(g_hMainWindow);
    // Comes before OnInit so that an interval the library sets from there is kept and not
    // overwritten.
    RestartLinkTimer();
    // Set before the call, so activation and idle events raised during OnInit already get through.
    m_bInitialised = 1;
    return OnInit();
}

// Null means either that events are off or that the library left the slot empty, so a wrapper
// needs just one test for both.
template <typename Fn>
Fn TCControlProgram::Slot(Fn EventFunctionTable::*slot) const
{
    return EventsEnabled() ? m_Table.*slot : nullptr;
}

template <typename Call>
bool TCControlProgram::RunWithFlags(EventContextFlags flags, Call&& call)
{
    // A full stack would lose the caller's flags, so the event is not sent at all.
    if (m_dwDepth == kFlagStackDepth) {
        EngineLog("'TCControlProgram' : events nested more than %u deep; an event was not sent.",
                  kFlagStackDepth);
        return false;
    }
    // The new flags replace the caller's and are not merged with them. If OnGameObject is sent
    // during OnLeavePage, kFlagsNone holds for the inner call, then kFlagsLeaving returns, and the
    // flags from before OnLeavePage come back last.
    m_adwFlagStack[m_dwDepth++] = m_dwCurrentFlags;
    m_dwCurrentFlags = flags;
    call();
    m_dwCurrentFlags = m_adwFlagStack[--m_dwDepth];
    return true;
}

// Most wrappers: the default without a library function, else the call under the slot's flags.
#define VIV_EVENT(slotName, def, flags, ...)                        \
    auto fn = Slot(&EventFunctionTable::slotName);                  \
    decltype(fn(__VA_ARGS__)) result = def;                         \
    if (fn) RunWithFlags(flags, [&] { result = fn(__VA_ARGS__); }); \
    return result

// Declares fn in the wrapper's own scope, so a wrapper can use it once. Capturing by reference
// works because the call is over before the wrapper returns.
#define VIV_EVENT_VOID(slotName, flags, ...)       \
    auto fn = Slot(&EventFunctionTable::slotName); \
    if (fn) RunWithFlags(flags, [&] { fn(__VA_ARGS__); })

uint32_t TCControlProgram::OnInit()
{
    // The macro names the arguments twice, but the use in decltype is not evaluated. When the flag
    // stack is full, result keeps the default, just as with an empty slot.
    VIV_EVENT(OnInit, 0u, kFlagsNone);
}

void TCControlProgram::OnShutdown()
{
    // Set ahead of the event, so idle and activation events raised while the library shuts down
    // are dropped. It is set even when the OnShutdown slot is empty.
    if (EventsEnabled()) m_bShutDown = 1;
    VIV_EVENT_VOID(OnShutdown, kFlagsAll);
}

void TCControlProgram::OnEnterPage(const char* page)
{
    auto fn = Slot(&EventFunctionTable::OnEnterPage);
    if (!fn) return;
    // The library edits a copy on the stack, and just the hotspot and timed-action slots are taken
    // back; changes to other slots are lost. The copy's address is valid only during the call.
    EventFunctionTable copy = m_Table;
    if (RunWithFlags(kFlagsNone, [&] { fn(page, &copy); })) {
        m_Table.OnHotspot = copy.OnHotspot;
        m_Table.OnTimedAction = copy.OnTimedAction;
    }
}

void TCControlProgram::OnLeavePage()
{
    auto fn = Slot(&EventFunctionTable::OnLeavePage);
    if (!fn) return;
    EventFunctionTable copy = m_Table;
    // A library that nulls the two slots here switches its handlers off, and OnHotspot and
    // OnTimedAction then answer 1. If the event was not sent, the table stays as it was.
    if (RunWithFlags(kFlagsLeaving, [&] { fn(&copy); })) {
        m_Table.OnHotspot = copy.OnHotspot;
        m_Table.OnTimedAction = copy.OnTimedAction;
    }
}

uint32_t TCControlProgram::OnHotspot(const char* hotspot, int32_t window, const char* page)
{
    // While the menu or the sim status is up, the library is not asked, and the answer is the same
    // 1 as for an empty slot.
    if (IsMenuModeOn() || IsSimStatusShown()) return 1;
    VIV_EVENT(OnHotspot, 1u, kFlagsJumpLoad, hotspot, window, page);
}

uint32_t TCControlProgram::OnTimedAction(const char* timedAction, int32_t window, const char* page)
{
    VIV_EVENT(OnTimedAction, 1u, kFlagsJumpLoad, timedAction, window, page);
}

void TCControlProgram::OnPageLoaded(const char* page, int32_t window)
{
    VIV_EVENT_VOID(OnPageLoaded, kFlagsPageChange, page, window);
}

void TCControlProgram::OnPageReady(const char* page, int32_t window)
{
    VIV_EVENT_VOID(OnPageReady, kFlagsPageChange, page, window);
}

void TCControlProgram::OnPopupOpened(const char* page, uint32_t popupSlot)
{
    VIV_EVENT_VOID(OnPopupOpened, kFlagsNone, page, popupSlot);
}

void TCControlProgram::OnPopupClosed(uint32_t popupSlot)
{
    VIV_EVENT_VOID(OnPopupClosed, kFlagsLeaving, popupSlot);
}

void TCControlProgram::OnGameObject(const char* object, uint32_t event, const char* target)
{
    auto fn = Slot(&EventFunctionTable::OnGameObject);
    // With five calls already in progress a sixth is not sent, since there is no entry left to
    // record its name.
    if (!fn || g_nGameObjectNesting >= kMaxGameObjectNesting) return;
    char* entry = g_aszGameObjectNesting[g_nGameObjectNesting++];
    std::memset(entry, 0, kCfNameSize);
    // The cleared buffer and the limit of kCfNameSize - 1 keep the entry terminated; a longer name
    // is cut, and a null object leaves an empty one.
    if (object) std::strncpy(entry, object, kCfNameSize - 1);
    RunWithFlags(kFlagsNone, [&] { fn(object, event, target); });
    // Runs even when RunWithFlags refused the call, so that each entry taken is given back.
    --g_nGameObjectNesting;
}

void TCControlProgram::OnActivate(uint32_t active)
{
    // Start sets the first flag and OnShutdown the second, so activation is reported only between
    // the two.
    if (!m_bInitialised || m_bShutDown) return;
    VIV_EVENT_VOID(OnActivate, kFlagsNone, active);
}

void TCControlProgram::OnFadeDone()
{
    VIV_EVENT_VOID(OnFadeDone, kFlagsNone);
}

void TCControlProgram::OnKeyDown(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags,
                                 uint32_t* passOn)
{
    // passOn is not written here: when the library is not called it keeps the caller's value, so
    // the caller must set it beforehand.
    VIV_EVENT_VOID(OnKeyDown, kFlagsNone, virtualKey, repeatCount, keyFlags, passOn);
}

void TCControlProgram::OnKeyUp(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags,
                               uint32_t* passOn)
{
    VIV_EVENT_VOID(OnKeyUp, kFlagsNone, virtualKey, repeatCount, keyFlags, passOn);
}

void TCControlProgram::OnCaptureModeEnd()
{
    VIV_EVENT_VOID(OnCaptureModeEnd, kFlagsNone, 0u, 0u);
}

uint32_t TCControlProgram::OnIdleTick(uint32_t idleCount)
{
    // The same span as for OnActivate; outside it the answer is 0, as for an empty slot.
    if (!m_bInitialised || m_bShutDown) return 0;
    VIV_EVENT(OnIdleTick, 0u, kFlagsNone, idleCount);
}

void TCControlProgram::OnConsole(uint32_t what)
{
    // Once the console has closed, the library clears its text window and gives the main page
    // its time-of-day palette and sounds back; only a jump, a load or a restart stays refused.
    const EventContextFlags flags = what == kConsoleClosed ? kFlagsJumpLoad : kFlagsAll;
    VIV_EVENT_VOID(OnConsole, flags, what);
}

uint32_t TCControlProgram::OnConsoleQuery(uint32_t query, char* outText)
{
    VIV_EVENT(OnConsoleQuery, 0u, kFlagsNone, query, outText);
}

void TCControlProgram::OnActivationChanged(uint32_t active)
{
    if (!m_bInitialised || m_bShutDown) return;
    VIV_EVENT_VOID(OnActivationChanged, kFlagsNone, active);
}

void TCControlProgram::OnPaletteChanged()
{
    VIV_EVENT_VOID(OnPaletteChanged, kFlagsNone);
}

void TCControlProgram::OnCompassHeading(uint32_t sector)
{
    VIV_EVENT_VOID(OnCompassHeading, kFlagsNone, sector);
}

uint32_t TCControlProgram::OnSaveGame(const char* path)
{
    // Runs under whatever flags are in force.
    auto fn = Slot(&EventFunctionTable::OnSaveGame);
    // Called directly, without using the flag stack, so a full stack does not stop it. The answer
    // is 1 without a library function.
    return fn ? fn(path) : 1;
}

uint32_t TCControlProgram::OnLoadGame(const char* path, uint32_t libraryOffset)
{
    VIV_EVENT(OnLoadGame, 1u, kFlagsAll, path, libraryOffset);
}

uint32_t TCControlProgram::OnGetCrossFade(const char* crossFade, const char* targetPage,
                                          uint32_t* out3, char** out4, void** out5,
                                          char** outAlternate)
{
    // Without a library function the answer is 0 and the out parameters are left untouched.
    VIV_EVENT(OnGetCrossFade, 0u, kFlagsPageChange, crossFade, targetPage, out3, out4, out5,
              outAlternate);
}

uint32_t TCControlProgram::SetFeatureParameter(const char* feature, uint32_t id, int32_t intValue,
                                               double doubleValue)
{
    VIV_EVENT(SetFeatureParameter, 0u, kFlagsNone, feature, id, intValue, doubleValue);
}

uint32_t TCControlProgram::GetFeatureParameter(const char* feature, uint32_t id, int32_t* outInt,
                                               double* outDouble)
{
    VIV_EVENT(GetFeatureParameter, 0u, kFlagsNone, feature, id, outInt, outDouble);
}

void TCControlProgram::OnTextEntry(uint32_t cancelled, const char* text)
{
    // For a finished entry text is a local buffer in Finish, valid only until this call returns;
    // for a cancelled one it is null. No entry is running by then, so the library may begin
    // another from here.
    VIV_EVENT_VOID(OnTextEntry, kFlagsNone, cancelled, text);
}

uint32_t TCControlProgram::OnGetNameOfFruitObjectFromPageImageName(const char* image,
                                                                   char* outObject)
{
    VIV_EVENT(OnGetNameOfFruitObjectFromPageImageName, 0u, kFlagsAll, image, outObject);
}

uint32_t TCControlProgram::OnRestart()
{
    if (!EventsEnabled()) return 0;
    // Restarted before the event for the same reason as in Start: an interval chosen during
    // OnRestart must survive.
    RestartLinkTimer();
    VIV_EVENT(OnRestart, 0u, kFlagsNone);
}

void TCControlProgram::OnMenuCommand(uint32_t action, uint32_t slot)
{
    VIV_EVENT_VOID(OnMenuCommand, kFlagsNone, action, slot);
}

void TCControlProgram::OnGetSavedGameInfo(uint32_t slot, uint32_t* outUsed, const char** outText,
                                          uint32_t forSavePage)
{
    VIV_EVENT_VOID(OnGetSavedGameInfo, kFlagsNone, slot, outUsed, outText, forSavePage);
}

void TCControlProgram::OnHotspotHighlight(const char* hotspot, int32_t window, uint32_t on)
{
    VIV_EVENT_VOID(OnHotspotHighlight, kFlagsJumpLoad, hotspot, window, on);
}

void TCControlProgram::OnSimStatusClick(const char* hotspot)
{
    VIV_EVENT_VOID(OnSimStatusClick, kFlagsNone, hotspot);
}

uint32_t TCControlProgram::OnQueryReturnToPage(const char* heldPage)
{
    // Without a library the held page is never returned to; a library without the slot allows it.
    if (!EventsEnabled()) return 0;
    VIV_EVENT(OnQueryReturnToPage, 1u, kFlagsAll, heldPage);
}

void TCControlProgram::OnPageJump(const char* page)
{
    VIV_EVENT_VOID(OnPageJump, kFlagsPageChange, page);
}

void TCControlProgram::OnPageHeld()
{
    VIV_EVENT_VOID(OnPageHeld, kFlagsAll);
}

void TCControlProgram::OnHeldPageReleased()
{
    VIV_EVENT_VOID(OnHeldPageReleased, kFlagsAll);
}

void TCControlProgram::OnRightButtonDown()
{
    VIV_EVENT_VOID(OnRightButtonDown, kFlagsNone);
}

void TCControlProgram::OnPanDelta(int32_t* dx, int32_t* dy)
{
    // When the library is not called, dx and dy keep the values the caller put in them.
    VIV_EVENT_VOID(OnPanDelta, kFlagsNone, dx, dy);
}

uint32_t TCControlProgram::OnDrawParticleOverlay(uint8_t* first, uint8_t* end, WireRect* exclusions,
                                                 uint32_t exclusionCount, uint8_t colour1,
                                                 uint8_t colour2, uint8_t colour3)
{
    // Runs under whatever flags are in force.
    auto fn = Slot(&EventFunctionTable::OnDrawParticleOverlay);
    return fn ? fn(first, end, exclusions, exclusionCount, colour1, colour2, colour3) : 0;
}

void TCControlProgram::OnObjectsBar(uint32_t what, const char* object, uint32_t released)
{
    VIV_EVENT_VOID(OnObjectsBar, kFlagsPageChange, what, object, released);
}

uint32_t TCControlProgram::OnQueryGoBack()
{
    VIV_EVENT(OnQueryGoBack, 1u, kFlagsAll);
}

void TCControlProgram::OnPageItemStates(uint32_t hotspotCount, const PageItemState* hotspots,
                                        uint32_t imageCount, const PageItemState* images,
                                        int32_t window, const char* page)
{
    auto fn = Slot(&EventFunctionTable::OnPageItemStates);
    // Called without RunWithFlags, which would replace the restrictions of the event that is
    // asking with new ones.
    if (fn) fn(hotspotCount, hotspots, imageCount, images, window, page);
}

#undef VIV_EVENT
#undef VIV_EVENT_VOID

// Polled, so the event goes out on the first tick at or after the interval. With an interval of
// 1000 ms, a tick at 990 ms sends nothing and the one at 1490 ms does.
void TCControlProgram::OnControlTimer()
{
    auto fn = Slot(&EventFunctionTable::OnControlTimer);
    if (!fn || !m_bTimerRunning) return;
    uint32_t now = plat::GetTickCount();
    if (plat::TickDiff(now, m_dwTimerStart) < m_dwTimerInterval) return;
    // Counts from now rather than from the missed due time, so a late tick is not followed by a
    // burst of catch-up events. It is set before the call so that a nested tick does not send the
    // event again and a restart made by the library stands.
    m_dwTimerStart = now;
    RunWithFlags(kFlagsNone, [&] { fn(); });
}

void TCControlProgram::SetLinkTimer(uint32_t seconds)
{
    if (seconds == 0) {
        m_bTimerRunning = 0;
        return;
    }
    // Saturate rather than wrap: a huge count of seconds must not become a short interval.
    uint64_t ms = uint64_t{seconds} * 1000u;
    // For example, 4294968 seconds are 4294968000 ms, which would wrap to 704 ms in 32 bits; the
    // interval becomes UINT32_MAX instead.
    m_dwTimerInterval = ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms);
    // A running timer keeps its start, so time already passed counts towards the new interval: 3
    // seconds in, a change to 10 seconds leaves 7 to wait, and a change to 2 makes the event due
    // on the next tick.
    if (!m_bTimerRunning) {
        m_dwTimerStart = plat::GetTickCount();
        m_bTimerRunning = 1;
    }
}

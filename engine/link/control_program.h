// The engine's half of the link to the Control Program (the game library): loading it,
// handing it the main window, one wrapper per event slot with its default answer and the
// restriction flags held while the library runs, and the link timer.
#pragma once

#include <cstdint>
#include <string>

#include "interface/context_flags.h"
#include "interface/control_block.h"
#include "interface/control_results.h"
#include "interface/event_table.h"
#include "platform/ui/shared_library.h"

inline constexpr uint32_t kFlagStackDepth = 64;
inline constexpr uint32_t kLinkTimerStartInterval = 5000;  // ms, at start and after a restart

// Nesting record of OnGameObject: the name passed to each nested call, innermost last.
inline constexpr uint32_t kMaxGameObjectNesting = 5;
extern uint32_t g_nGameObjectNesting;
extern char g_aszGameObjectNesting[kMaxGameObjectNesting][kCfNameSize];

// Engine modes that the link and the dispatcher consult. Their owners (menu mode, the console
// that suspends the main page, the sim-status window) install how to ask; an empty query
// means the mode is off.
struct TCEngineModes {
    bool (*menuMode)() = nullptr;
    bool (*pageSuspended)() = nullptr;
    bool (*simStatusShown)() = nullptr;
};
extern TCEngineModes g_EngineModes;
bool IsMenuModeOn();
bool IsMainPageSuspended();
bool IsSimStatusShown();

// The Linux file of a Control Program named in the info file ("VIVAGAME.DLL" ->
// "libvivagame.so"); empty for a name that holds a path separator or "..".
std::string ControlProgramFileName(const char* infoName);

class TCControlProgram {
public:
    TCControlProgram();
    ~TCControlProgram();
    TCControlProgram(const TCControlProgram&) = delete;
    TCControlProgram& operator=(const TCControlProgram&) = delete;

    // Start-up, before the main window exists: 1 on success (also with nothing to load).
    uint32_t Load();
    // Start-up, once the main window is up: the library's OnInit answer (0 when not called).
    uint32_t Start();

    // Control functions from the library (WM_APP); lParam is the block's address or, for a
    // few codes, a plain value.
    ControlFunctionResult DispatchControlFunction(int32_t code, intptr_t lParam);

    // The main window's 500 ms tick.
    void OnControlTimer();
    // Control function 1: seconds between timer events, 0 stops them.
    void SetLinkTimer(uint32_t seconds);

    // One wrapper per slot, with the slot's arguments; see the defaults in the .cpp.
    uint32_t OnInit();
    void OnShutdown();
    void OnEnterPage(const char* page);
    void OnLeavePage();
    uint32_t OnHotspot(const char* hotspot, int32_t window, const char* page);
    uint32_t OnTimedAction(const char* timedAction, int32_t window, const char* page);
    void OnPageLoaded(const char* page, int32_t window);
    void OnPageReady(const char* page, int32_t window);
    void OnPopupOpened(const char* page, uint32_t popupSlot);
    void OnPopupClosed(uint32_t popupSlot);
    void OnGameObject(const char* object, uint32_t event, const char* target);
    void OnActivate(uint32_t active);
    void OnFadeDone();
    void OnKeyDown(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags, uint32_t* passOn);
    void OnKeyUp(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags, uint32_t* passOn);
    void OnCaptureModeEnd();
    uint32_t OnIdleTick(uint32_t idleCount);
    void OnConsole(uint32_t what);
    uint32_t OnConsoleQuery(uint32_t query, char* outText);
    void OnActivationChanged(uint32_t active);
    void OnPaletteChanged();
    void OnCompassHeading(uint32_t sector);
    uint32_t OnSaveGame(const char* path);
    uint32_t OnLoadGame(const char* path, uint32_t libraryOffset);
    uint32_t OnGetCrossFade(const char* crossFade, const char* targetPage, uint32_t* out3,
                            char** out4, void** out5, char** outAlternate);
    uint32_t SetFeatureParameter(const char* feature, uint32_t id, int32_t intValue,
                                 double doubleValue);
    uint32_t GetFeatureParameter(const char* feature, uint32_t id, int32_t* outInt,
                                 double* outDouble);
    void OnTextEntry(uint32_t cancelled, const char* text);
    uint32_t OnGetNameOfFruitObjectFromPageImageName(const char* image, char* outObject);
    uint32_t OnRestart();
    void OnMenuCommand(uint32_t action, uint32_t slot);
    void OnGetSavedGameInfo(uint32_t slot, uint32_t* outUsed, const char** outText,
                            uint32_t forSavePage);
    void OnHotspotHighlight(const char* hotspot, int32_t window, uint32_t on);
    void OnSimStatusClick(const char* hotspot);
    uint32_t OnQueryReturnToPage(const char* heldPage);
    void OnPageJump(const char* page);
    void OnPageHeld();
    void OnHeldPageReleased();
    void OnRightButtonDown();
    void OnPanDelta(int32_t* dx, int32_t* dy);
    uint32_t OnDrawParticleOverlay(uint8_t* first, uint8_t* end, WireRect* exclusions,
                                   uint32_t exclusionCount, uint8_t colour1, uint8_t colour2,
                                   uint8_t colour3);
    void OnObjectsBar(uint32_t what, const char* object, uint32_t released);
    uint32_t OnQueryGoBack();
    // Called only by control function 106, under the flags of the caller.
    void OnPageItemStates(uint32_t hotspotCount, const PageItemState* hotspots, uint32_t imageCount,
                          const PageItemState* images, int32_t window, const char* page);

    bool IsLoaded() const { return m_bLoaded != 0; }
    bool EventsEnabled() const;
    EventContextFlags CurrentFlags() const { return m_dwCurrentFlags; }
    uint32_t FlagDepth() const { return m_dwDepth; }
    bool LinkTimerRunning() const { return m_bTimerRunning != 0; }
    uint32_t LinkTimerInterval() const { return m_dwTimerInterval; }
    const EventFunctionTable& Table() const { return m_Table; }
    plat::SharedLibrary& Library() { return m_Library; }

    // Frees the library and returns to the state before Load (tests and the end of a run).
    void Reset();

private:
    // The library's function in a slot, or null when the wrapper must answer by itself.
    template <typename Fn>
    Fn Slot(Fn EventFunctionTable::*slot) const;
    // Runs fn with `flags` in force, saving the caller's flags on the stack. False when the
    // stack is full: the event is then not sent.
    template <typename Call>
    bool RunWithFlags(EventContextFlags flags, Call&& call);
    void RestartLinkTimer();
    void ReportLoadFailure(const std::string& tried);

    uint32_t m_bLoaded = 0;
    plat::SharedLibrary m_Library;
    EventFunctionTable m_Table{};
    uint32_t m_bTimerRunning = 0;
    uint32_t m_dwTimerStart = 0;
    uint32_t m_dwTimerInterval = kLinkTimerStartInterval;
    EventContextFlags m_dwCurrentFlags = 0;
    uint32_t m_bInitialised = 0;
    uint32_t m_bShutDown = 0;
    EventContextFlags m_adwFlagStack[kFlagStackDepth] = {};
    uint32_t m_dwDepth = 0;
};

// 0: no event function is ever called; set by TCControlProgram::Load.
extern uint32_t g_bControlProgramEvents;
extern TCControlProgram g_ControlProgram;

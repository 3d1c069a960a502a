// EventFunctionTable: the game library's 46 event functions, the only way the engine calls it.
//
// The engine zeroes the table and hands it to the library's GetEventFunctionTable, which fills
// the slots it serves; a null slot makes the engine use its default answer for that event.
// Argument conventions: names are NUL-terminated texts; a window is a signed window id (-1 main
// window, 0..19 popup slot, -3 objects status bar, -5 sim-status window, -6 menu); flags are
// 0 or 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interface/wire_records.h"

#ifdef __cplusplus
extern "C" {
#endif

struct EventFunctionTable;

typedef uint32_t (*OnInitFn)(void);  // nonzero: the library has shown the first page itself
typedef void (*OnShutdownFn)(void);
// table: a copy of the engine's table; entries 5 and 6 of it become the engine's handlers.
typedef void (*OnEnterPageFn)(const char* page, struct EventFunctionTable* table);
typedef void (*OnLeavePageFn)(struct EventFunctionTable* table);
typedef void (*OnControlTimerFn)(void);
// 1: run the hotspot's own action, 0: suppress it.
typedef uint32_t (*OnHotspotFn)(const char* hotspot, int32_t window, const char* page);
// nonzero: run the due timed action.
typedef uint32_t (*OnTimedActionFn)(const char* timedAction, int32_t window, const char* page);
typedef void (*OnPageLoadedFn)(const char* page, int32_t window);
typedef void (*OnPageReadyFn)(const char* page, int32_t window);
typedef void (*OnPopupOpenedFn)(const char* page, uint32_t popupSlot);
typedef void (*OnPopupClosedFn)(uint32_t popupSlot);
// event: a GameObjectEvent; target: the hotspot's name with kGameObjectDropped and
// kGameObjectUsedOnHotspot, else null.
typedef void (*OnGameObjectFn)(const char* object, uint32_t event, const char* target);
typedef void (*OnActivateFn)(uint32_t active);
typedef void (*OnFadeDoneFn)(void);
// passOn is 1 on entry; the library clears it to keep the key from the engine.
typedef void (*OnKeyDownFn)(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags,
                            uint32_t* passOn);
typedef void (*OnKeyUpFn)(uint32_t virtualKey, uint32_t repeatCount, uint32_t keyFlags,
                          uint32_t* passOn);
typedef void (*OnCaptureModeEndFn)(uint32_t, uint32_t);  // never sent
typedef uint32_t (*OnIdleTickFn)(uint32_t idleCount);    // nonzero: wants more idle calls
// The idle event's answers: no more calls until the next message; another call at once; or
// another call once the engine's next frame is due (the library's work of the moment is done and
// what is left only watches the time), which lets a real-time engine wait in between.
enum { kIdleTickDone = 0, kIdleTickAgain = 1, kIdleTickWhenDue = 2 };
typedef void (*OnConsoleFn)(uint32_t what);  // kConsoleOpened or kConsoleClosed
// outText: kConsoleQueryBufferSize bytes: kConsoleQueryTextSize of text, then the
// kConsoleQueryNameSize-byte name that code kConsoleQueryFeatureExists asks about.
typedef uint32_t (*OnConsoleQueryFn)(uint32_t query, char* outText);
typedef void (*OnActivationChangedFn)(uint32_t active);
typedef void (*OnPaletteChangedFn)(void);
typedef void (*OnCompassHeadingFn)(uint32_t sector);  // 1..8
typedef uint32_t (*OnSaveGameFn)(const char* path);   // nonzero: success
// libraryOffset: where the library's part of the saved game begins.
typedef uint32_t (*OnLoadGameFn)(const char* path, uint32_t libraryOffset);
// nonzero: do the cross-fade. out4 and outAlternate are null on entry; the engine reads only
// outAlternate.
typedef uint32_t (*OnGetCrossFadeFn)(const char* crossFade, const char* targetPage, uint32_t* out3,
                                     char** out4, void** out5, char** outAlternate);
// id: a FeatureParameterId. Nonzero: success.
typedef uint32_t (*SetFeatureParameterFn)(const char* feature, uint32_t id, int32_t intValue,
                                          double doubleValue);
// feature: null for world values. Fills only the slot the id uses; nonzero: answered.
typedef uint32_t (*GetFeatureParameterFn)(const char* feature, uint32_t id, int32_t* outInt,
                                          double* outDouble);
// cancelled: 0 Enter, 1 Escape; text may be null.
typedef void (*OnTextEntryFn)(uint32_t cancelled, const char* text);
typedef uint32_t (*OnGetNameOfFruitObjectFromPageImageNameFn)(const char* image, char* outObject);
typedef uint32_t (*OnRestartFn)(void);
typedef void (*OnMenuCommandFn)(uint32_t action, uint32_t slot);  // MenuCommand, slot 1..20
// The library writes 1 or 0 to *outUsed and the slot's label (or null) to *outText.
typedef void (*OnGetSavedGameInfoFn)(uint32_t slot, uint32_t* outUsed, const char** outText,
                                     uint32_t forSavePage);
typedef void (*OnHotspotHighlightFn)(const char* hotspot, int32_t window, uint32_t on);
typedef void (*OnSimStatusClickFn)(const char* hotspot);
typedef uint32_t (*OnQueryReturnToPageFn)(const char* heldPage);  // nonzero: allowed
typedef void (*OnPageJumpFn)(const char* page);
typedef void (*OnPageHeldFn)(void);
typedef void (*OnHeldPageReleasedFn)(void);
typedef void (*OnRightButtonDownFn)(void);
typedef void (*OnPanDeltaFn)(int32_t* dx, int32_t* dy);  // in and out
typedef void (*UnusedSlotFn)(void);                      // slot 41: never called
// Draws into the 8-bit back buffer, 640 bytes a row: first is the visible area's first byte,
// end one past its last. exclusions: the areas where particles may show (null: everywhere).
// 1: the library has drawn.
typedef uint32_t (*OnDrawParticleOverlayFn)(uint8_t* first, uint8_t* end,
                                            struct WireRect* exclusions, uint32_t exclusionCount,
                                            uint8_t colour1, uint8_t colour2, uint8_t colour3);
typedef void (*OnObjectsBarFn)(uint32_t what, const char* object, uint32_t released);
typedef uint32_t (*OnQueryGoBackFn)(void);  // nonzero: allowed
typedef void (*OnPageItemStatesFn)(uint32_t hotspotCount, const struct PageItemState* hotspots,
                                   uint32_t imageCount, const struct PageItemState* images,
                                   int32_t window, const char* page);

struct EventFunctionTable {
    OnInitFn OnInit;                                                                    // 0
    OnShutdownFn OnShutdown;                                                            // 1
    OnEnterPageFn OnEnterPage;                                                          // 2
    OnLeavePageFn OnLeavePage;                                                          // 3
    OnControlTimerFn OnControlTimer;                                                    // 4
    OnHotspotFn OnHotspot;                                                              // 5
    OnTimedActionFn OnTimedAction;                                                      // 6
    OnPageLoadedFn OnPageLoaded;                                                        // 7
    OnPageReadyFn OnPageReady;                                                          // 8
    OnPopupOpenedFn OnPopupOpened;                                                      // 9
    OnPopupClosedFn OnPopupClosed;                                                      // 10
    OnGameObjectFn OnGameObject;                                                        // 11
    OnActivateFn OnActivate;                                                            // 12
    OnFadeDoneFn OnFadeDone;                                                            // 13
    OnKeyDownFn OnKeyDown;                                                              // 14
    OnKeyUpFn OnKeyUp;                                                                  // 15
    OnCaptureModeEndFn OnCaptureModeEnd;                                                // 16
    OnIdleTickFn OnIdleTick;                                                            // 17
    OnConsoleFn OnConsole;                                                              // 18
    OnConsoleQueryFn OnConsoleQuery;                                                    // 19
    OnActivationChangedFn OnActivationChanged;                                          // 20
    OnPaletteChangedFn OnPaletteChanged;                                                // 21
    OnCompassHeadingFn OnCompassHeading;                                                // 22
    OnSaveGameFn OnSaveGame;                                                            // 23
    OnLoadGameFn OnLoadGame;                                                            // 24
    OnGetCrossFadeFn OnGetCrossFade;                                                    // 25
    SetFeatureParameterFn SetFeatureParameter;                                          // 26
    GetFeatureParameterFn GetFeatureParameter;                                          // 27
    OnTextEntryFn OnTextEntry;                                                          // 28
    OnGetNameOfFruitObjectFromPageImageNameFn OnGetNameOfFruitObjectFromPageImageName;  // 29
    OnRestartFn OnRestart;                                                              // 30
    OnMenuCommandFn OnMenuCommand;                                                      // 31
    OnGetSavedGameInfoFn OnGetSavedGameInfo;                                            // 32
    OnHotspotHighlightFn OnHotspotHighlight;                                            // 33
    OnSimStatusClickFn OnSimStatusClick;                                                // 34
    OnQueryReturnToPageFn OnQueryReturnToPage;                                          // 35
    OnPageJumpFn OnPageJump;                                                            // 36
    OnPageHeldFn OnPageHeld;                                                            // 37
    OnHeldPageReleasedFn OnHeldPageReleased;                                            // 38
    OnRightButtonDownFn OnRightButtonDown;                                              // 39
    OnPanDeltaFn OnPanDelta;                                                            // 40
    UnusedSlotFn Unused41;                                                              // 41
    OnDrawParticleOverlayFn OnDrawParticleOverlay;                                      // 42
    OnObjectsBarFn OnObjectsBar;                                                        // 43
    OnQueryGoBackFn OnQueryGoBack;                                                      // 44
    OnPageItemStatesFn OnPageItemStates;                                                // 45
};

#ifdef __cplusplus
}
#endif

inline constexpr size_t kEventSlotCount = 46;

// OnConsole's argument.
enum ConsoleChange : uint32_t {
    kConsoleOpened = 0,
    kConsoleClosed = 1,
};

// OnConsoleQuery's codes; any other code answers 0 and leaves the buffer alone.
enum ConsoleQuery : uint32_t {
    kConsoleQueryFeatureExists = 5,  // 1 when the feature named in the name field exists
    kConsoleQueryGameTime = 6,       // the game time (u32 game seconds) in the first 4 bytes
    kConsoleQueryClock = 7,          // the game clock's "%H:%M" text
    kConsoleQueryDate = 11,          // the game clock's "%a %#d %b %Y" text
};
inline constexpr size_t kConsoleQueryTextSize = 504;
inline constexpr size_t kConsoleQueryNameSize = 12;
inline constexpr size_t kConsoleQueryBufferSize = kConsoleQueryTextSize + kConsoleQueryNameSize;

// OnMenuCommand's action.
enum MenuCommand : uint32_t {
    kMenuResume = 0,
    kMenuNewGame = 1,
    kMenuSave = 2,
    kMenuLoad = 3,
    kMenuQuit = 4,
};

static_assert(sizeof(EventFunctionTable) == kEventSlotCount * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnInit) == 0 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnShutdown) == 1 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnEnterPage) == 2 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnLeavePage) == 3 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnControlTimer) == 4 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnHotspot) == 5 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnTimedAction) == 6 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPageLoaded) == 7 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPageReady) == 8 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPopupOpened) == 9 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPopupClosed) == 10 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnGameObject) == 11 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnActivate) == 12 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnFadeDone) == 13 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnKeyDown) == 14 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnKeyUp) == 15 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnCaptureModeEnd) == 16 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnIdleTick) == 17 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnConsole) == 18 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnConsoleQuery) == 19 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnActivationChanged) == 20 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPaletteChanged) == 21 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnCompassHeading) == 22 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnSaveGame) == 23 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnLoadGame) == 24 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnGetCrossFade) == 25 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, SetFeatureParameter) == 26 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, GetFeatureParameter) == 27 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnTextEntry) == 28 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnGetNameOfFruitObjectFromPageImageName) ==
              29 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnRestart) == 30 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnMenuCommand) == 31 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnGetSavedGameInfo) == 32 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnHotspotHighlight) == 33 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnSimStatusClick) == 34 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnQueryReturnToPage) == 35 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPageJump) == 36 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPageHeld) == 37 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnHeldPageReleased) == 38 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnRightButtonDown) == 39 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPanDelta) == 40 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, Unused41) == 41 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnDrawParticleOverlay) == 42 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnObjectsBar) == 43 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnQueryGoBack) == 44 * sizeof(void*));
static_assert(offsetof(EventFunctionTable, OnPageItemStates) == 45 * sizeof(void*));

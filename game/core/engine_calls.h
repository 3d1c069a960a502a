// The library's requests to the engine: one function per control function. Each packs its
// arguments into a zero-filled ControlFunctionBlock, sends it to the engine's main window and
// keeps the engine's answer as the last result. Unless noted, a function returns 1 when the
// engine answered kCfResultSuccess and 0 otherwise, and copies its outputs only on success.
// A name that does not fit its field (10 characters for page, hotspot, image, object and
// variation names, 14 for a transition, 12 for a property, 8 for an image kind) is refused
// here: last result kCfResultNameTooLong, nothing sent. A null name counts as empty.
// The functions marked "raw" leave the last result at 0 and return the engine's own result
// code (0 = success).
#pragma once

#include <cstdint>

#include "interface/media_event.h"
#include "interface/wire_records.h"
#include "platform/gfx/font.h"
#include "platform/gfx/palette.h"

// The engine's main window; 0 until SetMainWindowHwnd has run, and then no control function
// reaches the engine.
extern uint32_t g_hEngineMainWnd;

// Replaces the engine's window; later control functions go to the new one.
void StoreEngineMainWindow(uint32_t window);

// A position on a page or the screen.
struct CPoint32 {
    int32_t x;
    int32_t y;
};

// A game object's data record as the engine hands it out.
inline constexpr uint32_t kGameObjectInfoWords = 12;
struct GameObjectInfo {
    uint32_t words[kGameObjectInfoWords];
};

// Result of the last engine call (kCfResultNameTooLong and kCfResultNoHotspot may be set
// here without sending).
extern uint32_t g_dwLastControlResult;
uint32_t GetLastControlError();

uint32_t SetControlTimer(uint32_t seconds);  // raw; 0 stops the timer event
uint32_t QuitEngine();                       // raw
uint32_t SetHotspotState(const char* hotspot, int32_t window, uint32_t state,
                         uint32_t* previousState, uint32_t prefix);
uint32_t GotoPage(const char* page, const char* transition, uint32_t pushHistory,
                  const CPoint32* start, uint32_t zoom, uint32_t noPresent);
uint32_t DoHotspotAction(const char* hotspot, int32_t window);
uint32_t EngineLog(const char* text);  // raw
// While held, log lines are kept instead of sent: an event in which the engine refuses its
// log keeps what it has to say for later. Sending sends the kept lines in order and forgets
// them.
void HoldLogLines(bool hold);
void SendHeldLogLines();
uint32_t DisplayImage(const char* image, int32_t window, const CPoint32* position, uint32_t redraw,
                      uint32_t visibleWidth, uint32_t* saveUnderSlot, uint32_t cutOut);
uint32_t SetImageVisibility(const char* image, int32_t window, uint32_t visible);
uint32_t GetGameObjectInfo(const char* object, GameObjectInfo* info);
// pageOut and occupantOut receive names of up to 10 characters (11 bytes with the NUL).
uint32_t GetDropZoneInfo(uint32_t dropZone, char* pageOut, uint32_t* hotspotIndex,
                         char* occupantOut);
uint32_t SetGameObjectProperty(const char* object, const char* property, int32_t value);
uint32_t DebugTrace(const char* text, uint32_t category);  // raw
uint32_t LoadWaveSound(const char* path, uint32_t looped, MediaEventCallback callback,
                       uint32_t frequency, int32_t pan, int32_t volume, uint32_t* handle);
uint32_t PlayWaveSound(uint32_t handle, uint32_t rewind);
uint32_t StopWaveSound(uint32_t handle);
uint32_t IsWaveSoundPlaying(uint32_t handle, uint32_t* playing);
uint32_t SetWaveSoundProperty(uint32_t handle, const char* property, int32_t value);
uint32_t ReleaseWaveSound(uint32_t handle);
uint32_t ChangePalette(const plat::PaletteEntry* palette, uint32_t steps, uint32_t seconds);
uint32_t GetDataDirectory(char* buffer);  // raw; buffer of kMaxPath (260) bytes
uint32_t FadePaletteToColour(uint8_t red, uint8_t green, uint8_t blue, uint32_t fadeBack,
                             uint32_t speed, uint32_t keepIndex, int32_t percent);
uint32_t OpenSpriteAnimation(const char* path, int32_t window, int32_t x, int32_t y,
                             uint32_t playMode, uint32_t frameDelay, MediaEventCallback callback,
                             uint32_t looped, uint32_t leaveLastFrame, const char* soundPath,
                             uint32_t loopTimeLimit, uint32_t soundLoops, uint32_t onPage,
                             uint32_t* handle, uint32_t visibleWidth, uint32_t tidyOnStop);
uint32_t PlaySpriteAnimation(uint32_t handle, uint32_t rewind, uint32_t foreground);
uint32_t StopSpriteAnimation(uint32_t handle);
uint32_t IsSpriteAnimationPlaying(uint32_t handle, uint32_t* playing);
uint32_t CloseSpriteAnimation(uint32_t handle);
uint32_t FadePaletteToTarget(const plat::PaletteEntry* palette, uint32_t fadeBack, uint32_t speed,
                             uint32_t percent);
uint32_t GetHotspotDropZone(const char* hotspot, uint32_t* dropZone);
uint32_t RemoveGameObject(const char* object);
// The object on the status bar into the hand, the held one stashed first.
uint32_t TakeGameObjectFromStatusBar(const char* object);
// place 0 centres the sound; else it goes to the hotspot, or to page x when hotspot is null.
// An empty hotspot name sets the last result kCfResultNoHotspot and sends nothing.
uint32_t PositionSoundAtHotspot(uint32_t handle, uint32_t place, int32_t x, const char* hotspot);
uint32_t RedrawMainWindow();
uint32_t OpenAVIMovie(const char* path, int32_t window, int32_t x, int32_t y,
                      MediaEventCallback callback, uint32_t looped, uint32_t noAudio,
                      const plat::PaletteEntry* palette, uint32_t* handle);
uint32_t PlayAVIMovie(uint32_t handle, uint32_t rewind);
uint32_t StopAVIMovie(uint32_t handle);
uint32_t CloseAVIMovie(uint32_t handle);
uint32_t ShowGameObjects(uint32_t show, uint32_t keepWorn);
// A key release posted back to the engine's main window as if the player let go of the key
// (lParam 0xC0000001); the engine routes it to the library's key-up event. Raw send result.
intptr_t SendKeyUpToEngine(uint32_t virtualKey);
uint32_t GetViewDirection(uint32_t* pageWidth, uint32_t* compassOrigin, uint32_t* centreX);
uint32_t ChangeGameObjectHoldingImagesGroup(const char* object, uint32_t group);
uint32_t ReplaceGameObjectImage(const char* sourceObject, const char* image,
                                const char* targetObject, const char* kind, uint32_t index,
                                uint32_t group, const CPoint32* position);
uint32_t StartParticleOverlay(uint32_t colour1, uint32_t colour3, uint32_t colour2);
uint32_t StopParticleOverlay();  // raw
uint32_t SaveGame(const char* path);
uint32_t LoadGame(const char* path, int32_t fadeSpeed);
// Whether the engine would refuse the saved game `name` (in the start directory) as made over
// other game objects than the publication's: 1 or 0 in *outOfDate.
uint32_t IsSavedGameOutOfDate(const char* name, uint32_t* outOfDate);
uint32_t SetAVIMovieTransparentColour(uint32_t handle, uint32_t colour);
uint32_t AddRemoveFontResource(const char* path, uint32_t add);
// Creating writes the new font's handle to *font; deleting deletes *font and leaves it.
uint32_t CreateDeleteLogicalFont(uint32_t create, const plat::LogFont* request, uint32_t* font);
uint32_t GetEngineWindowDC(int32_t window, uint32_t* dc, uint32_t* width, uint32_t* height);
uint32_t ReleaseEngineWindowDC(int32_t window, uint32_t dc, uint32_t redraw, uint32_t present);
uint32_t ClearWindow(int32_t window, uint32_t paletteIndex);
uint32_t SetAVIMovieVolume(uint32_t handle, int32_t volume);
uint32_t PanMainView(ViewMove* moves, uint32_t count, uint32_t repeats, uint32_t first,
                     uint32_t last);
uint32_t SetAVIMovieOwnerPage(uint32_t handle, const char* page);
uint32_t ShowPageCursor(uint32_t show);  // raw
uint32_t SetAVIMovieDoubleHeight(uint32_t handle);
uint32_t EnableAVIMovieSaveUnder(uint32_t handle);
uint32_t SetAVIMovieSynth(uint32_t handle);
uint32_t RestoreFruitGameObject(const char* object);
uint32_t ChangeGameObjectVariation(const char* object, const char* variation, uint32_t group);
uint32_t PlayHeldGameObjectAnimation(const char* tanPath, const char* soundPath, uint32_t conceal,
                                     uint32_t remove, int32_t x, int32_t y, uint32_t playMode,
                                     uint32_t frameDelay, const char* variation, uint32_t group);
uint32_t DropHeldGameObject(const char* hotspot);
uint32_t RepaintMainPage();  // raw
uint32_t OpenSimStatusWindow(const char* page);
uint32_t ShowSimStatusWindow(uint32_t show, const plat::PaletteEntry* palette, uint32_t inputFlag,
                             uint32_t keyIndex);
// Getting writes the context to *dc; releasing releases *dc and leaves it.
uint32_t GetReleaseSimStatusDC(uint32_t get, uint32_t* dc);
uint32_t DisplaySimStatusImage(const char* image, const CPoint32* position);
uint32_t SetAVIMovieRestoreAreaFlags(uint32_t handle, uint32_t onStart, uint32_t onEnd);
uint32_t BeginTextEntry(const WireRect* rect, uint32_t maxLength, uint32_t backgroundIndex,
                        const uint32_t* textColour);
uint32_t FinishTextEntry(uint32_t cancel);  // raw
uint32_t ReturnGameObjectHome(const char* object);
// colour: three bytes blue, green, red for the slot labels, or null.
uint32_t EnterMenuMode(const char* startPage, const uint8_t* colour, uint32_t savingDisabled);
uint32_t GetStartDirectory(char* buffer);  // raw; buffer of kMaxPath (260) bytes
uint32_t SetSimStatusHotspotState(const char* hotspot, uint32_t state);
uint32_t ChangeGameObjectVariation1(const char* variation, uint32_t group);
uint32_t DumpTimingStats(uint32_t* counts, uint32_t log);  // raw
uint32_t LogMemory(uint32_t value);                        // raw
uint32_t LimitPageScroll(uint32_t minimum, uint32_t maximum, uint32_t centreVertically);
uint32_t SetPanReporting(uint32_t on);
uint32_t RestoreImageBackground(uint32_t saveUnderSlot, int32_t window, uint32_t flag);
// nameOut (11 bytes) may be null.
uint32_t GetGameObjectUnderCursor(uint32_t* onBar, char* nameOut);
// reporting and horizontalOnly are written only while panning, atTop only while panning
// horizontally only.
uint32_t GetPanningState(uint32_t* panning, uint32_t* reporting, uint32_t* horizontalOnly,
                         uint32_t* atTop);
uint32_t SetPanningStopFlags(uint32_t stopAtTop, uint32_t stopAtBottom);

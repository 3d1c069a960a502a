// The library's event functions, one per slot of the EventFunctionTable. Handlers whose work
// belongs to the world (its build, its timer phases, the player, the creature, the menu and
// saved games) answer as a library without that world would until it is built.
#pragma once

#include <cstdint>

#include "interface/event_table.h"

uint32_t OnInit();
void OnShutdown();
void OnEnterPage(const char* page, EventFunctionTable* table);
void OnLeavePage(EventFunctionTable* table);
void OnControlTimer();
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
void OnCaptureModeEnd(uint32_t, uint32_t);
uint32_t OnIdleTick(uint32_t idleCount);
void OnConsole(uint32_t what);
uint32_t OnConsoleQuery(uint32_t query, char* outText);
void OnActivationChanged(uint32_t active);
void OnPaletteChanged();
void OnCompassHeading(uint32_t sector);
uint32_t OnSaveGame(const char* path);
uint32_t OnLoadGame(const char* path, uint32_t libraryOffset);
uint32_t OnGetCrossFade(const char* crossFade, const char* targetPage, uint32_t* out3, char** out4,
                        void** out5, char** outAlternate);
uint32_t SetFeatureParameter(const char* feature, uint32_t id, int32_t intValue,
                             double doubleValue);
uint32_t GetFeatureParameter(const char* feature, uint32_t id, int32_t* outInt, double* outDouble);
void OnTextEntry(uint32_t cancelled, const char* text);
// outObject: 12 bytes.
uint32_t OnGetNameOfFruitObjectFromPageImageName(const char* image, char* outObject);
uint32_t OnRestart();
void OnMenuCommand(uint32_t action, uint32_t slot);
// The engine's menu is up: it refuses every sound and overlay meanwhile, so the world's media
// are muted until the menu is gone, when the place's own sounds start again.
void MuteForTheMenu();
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

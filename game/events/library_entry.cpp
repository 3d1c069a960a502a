/*
 * Connects the library's event handlers to a table of function pointers supplied by the caller, so
 * that whoever holds the table can reach them through its slots.
 */
#include "game/events/library_entry.h"

#include "game/events/event_handlers.h"

// Only stores addresses and runs no handler, so it needs no game state, and a second call writes
// the same values again. The table is not cleared first: a slot without a line here keeps whatever
// the caller left in it.
EventFunctionTable* FillEventFunctionTable(EventFunctionTable* table)
{
    // A null table comes back as null before any slot is written; otherwise the caller gets its
    // own pointer back, filled.
    if (!table) return table;
    // Slots are matched by name, so the order of these lines is free, but a handler whose
    // signature does not fit its slot fails to compile.
    table->OnInit = OnInit;
    table->OnShutdown = OnShutdown;
    table->OnEnterPage = OnEnterPage;
    table->OnLeavePage = OnLeavePage;
    table->OnControlTimer = OnControlTimer;
    table->OnHotspot = OnHotspot;
    table->OnTimedAction = OnTimedAction;
    table->OnPageLoaded = OnPageLoaded;
    table->OnPageReady = OnPageReady;
    table->OnPopupOpened = OnPopupOpened;
    table->OnPopupClosed = OnPopupClosed;
    table->OnGameObject = OnGameObject;
    table->OnActivate = OnActivate;
    table->OnFadeDone = OnFadeDone;
    table->OnKeyDown = OnKeyDown;
    table->OnKeyUp = OnKeyUp;
    table->OnCaptureModeEnd = OnCaptureModeEnd;
    table->OnIdleTick = OnIdleTick;
    table->OnConsole = OnConsole;
    table->OnConsoleQuery = OnConsoleQuery;
    table->OnActivationChanged = OnActivationChanged;
    table->OnPaletteChanged = OnPaletteChanged;
    table->OnCompassHeading = OnCompassHeading;
    table->OnSaveGame = OnSaveGame;
    table->OnLoadGame = OnLoadGame;
    table->OnGetCrossFade = OnGetCrossFade;
    table->SetFeatureParameter = SetFeatureParameter;
    table->GetFeatureParameter = GetFeatureParameter;
    table->OnTextEntry = OnTextEntry;
    table->OnGetNameOfFruitObjectFromPageImageName = OnGetNameOfFruitObjectFromPageImageName;
    table->OnRestart = OnRestart;
    table->OnMenuCommand = OnMenuCommand;
    table->OnGetSavedGameInfo = OnGetSavedGameInfo;
    table->OnHotspotHighlight = OnHotspotHighlight;
    table->OnSimStatusClick = OnSimStatusClick;
    table->OnQueryReturnToPage = OnQueryReturnToPage;
    table->OnPageJump = OnPageJump;
    table->OnPageHeld = OnPageHeld;
    table->OnHeldPageReleased = OnHeldPageReleased;
    table->OnRightButtonDown = OnRightButtonDown;
    table->OnPanDelta = OnPanDelta;
    table->OnDrawParticleOverlay = OnDrawParticleOverlay;
    table->OnObjectsBar = OnObjectsBar;
    table->OnQueryGoBack = OnQueryGoBack;
    return table;
}

#include "game/events/event_handlers.h"

#include <cstring>

namespace {
// Names of page images live in 12-byte fields.
constexpr size_t kObjectNameSize = 12;
}  // namespace

// Without a world: nothing is built and the engine shows the first page itself.
uint32_t OnInit()
{
    return 0;
}

void OnShutdown() {}

void OnEnterPage(const char*, EventFunctionTable*) {}

void OnLeavePage(EventFunctionTable*) {}

void OnControlTimer() {}

// Without a world nothing claims the hotspot: its own action runs.
uint32_t OnHotspot(const char*, int32_t, const char*)
{
    return 1;
}

// Every due timed action runs.
uint32_t OnTimedAction(const char*, int32_t, const char*)
{
    return 1;
}

void OnPageLoaded(const char*, int32_t) {}

void OnPageReady(const char*, int32_t) {}

void OnPopupOpened(const char*, uint32_t) {}

void OnPopupClosed(uint32_t) {}

void OnGameObject(const char*, uint32_t, const char*) {}

void OnActivate(uint32_t) {}

void OnFadeDone() {}

void OnKeyDown(uint32_t, uint32_t, uint32_t, uint32_t*) {}

void OnKeyUp(uint32_t, uint32_t, uint32_t, uint32_t*) {}

void OnCaptureModeEnd(uint32_t, uint32_t) {}

// No idle work without a world.
uint32_t OnIdleTick(uint32_t)
{
    return 0;
}

void OnConsole(uint32_t) {}

// Unanswered questions return 0 and leave the buffer alone.
uint32_t OnConsoleQuery(uint32_t, char*)
{
    return 0;
}

void OnActivationChanged(uint32_t) {}

void OnPaletteChanged() {}

void OnCompassHeading(uint32_t) {}

// The library's part of a saved game is not written yet, so saving it fails rather than
// leave a file without it.
uint32_t OnSaveGame(const char*)
{
    return 0;
}

uint32_t OnLoadGame(const char*, uint32_t)
{
    return 0;
}

// No current site, so no biome and no cross-fade colours.
uint32_t OnGetCrossFade(const char*, const char*, uint32_t*, char**, void**, char**)
{
    return 0;
}

// No feature is known yet.
uint32_t SetFeatureParameter(const char*, uint32_t, int32_t, double)
{
    return 0;
}

uint32_t GetFeatureParameter(const char*, uint32_t, int32_t*, double*)
{
    return 0;
}

void OnTextEntry(uint32_t, const char*) {}

// A fruit's object is named as its page image.
uint32_t OnGetNameOfFruitObjectFromPageImageName(const char* image, char* outObject)
{
    if (!outObject) return 0;
    size_t n = image ? strnlen(image, kObjectNameSize - 1) : 0;
    if (n) std::memcpy(outObject, image, n);
    outObject[n] = '\0';
    return 1;
}

uint32_t OnRestart()
{
    return 0;
}

void OnMenuCommand(uint32_t, uint32_t) {}

void OnGetSavedGameInfo(uint32_t, uint32_t*, const char**, uint32_t) {}

void OnHotspotHighlight(const char*, int32_t, uint32_t) {}

void OnSimStatusClick(const char*) {}

// Nothing has changed the page while it was held.
uint32_t OnQueryReturnToPage(const char*)
{
    return 1;
}

void OnPageJump(const char*) {}

void OnPageHeld() {}

void OnHeldPageReleased() {}

void OnRightButtonDown() {}

void OnPanDelta(int32_t*, int32_t*) {}

uint32_t OnDrawParticleOverlay(uint8_t*, uint8_t*, WireRect*, uint32_t, uint8_t, uint8_t, uint8_t)
{
    return 0;
}

void OnObjectsBar(uint32_t, const char*, uint32_t) {}

// No creature or chase is near, so going back is allowed.
uint32_t OnQueryGoBack()
{
    return 1;
}

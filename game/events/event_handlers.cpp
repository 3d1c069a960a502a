// The page, popup, activation, cross-fade and other small events. Slots whose work is a
// later part of the game (the menu) answer as a library without that part does.
#include "game/events/event_handlers.h"

#include <cstdio>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/events/event_state.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/story/special_page_hotspots.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/files/paths.h"

namespace {

// Names of page images live in 12-byte fields.
constexpr size_t kObjectNameSize = 12;
// The colour lookup's path handed to the engine with a cross-fade.
constexpr size_t kCrossFadePathSize = 260;
char g_szCrossFadeLookup[kCrossFadePathSize] = {};

bool IsTopBar(const char* page)
{
    return page && plat::EqualsNoCase(page, kTopBarPage);
}

CIntroPage* IntroPage(const char* page)
{
    return page ? dynamic_cast<CIntroPage*>(g_World.FindPage(page)) : nullptr;
}

}  // namespace

bool GameRuns()
{
    return g_bGameRunning || g_GameProgress.m_bLoading;
}

CIntroPage* CurrentIntroPage()
{
    return dynamic_cast<CIntroPage*>(g_Self.m_pPage);
}

void OnEnterPage(const char* page, EventFunctionTable*)
{
    if (!GameRuns()) {
        if (CIntroPage* intro = CurrentIntroPage()) intro->OnEnterPage();
        return;
    }
    // The body hears the name cut to 10 characters, upper-cased.
    char name[11];
    size_t n = page ? strnlen(page, sizeof name - 1) : 0;
    for (size_t i = 0; i < n; ++i) name[i] = plat::AsciiToUpper(page[i]);
    name[n] = '\0';
    g_Self.OnEnterPage(name);
    // Once a game runs the title music has had its time.
    if (g_bGameRunning && g_hTitleMusic != 0xFFFFFFFF) {
        ReleaseWaveSound(g_hTitleMusic);
        g_hTitleMusic = 0xFFFFFFFF;
    }
}

void OnLeavePage(EventFunctionTable*)
{
    if (!GameRuns()) {
        if (CIntroPage* intro = CurrentIntroPage()) intro->OnLeavePage();
        g_Self.m_pPage = nullptr;
        return;
    }
    g_Synth.StopSound();
    g_SubTechHandler.StopSound();
    g_Self.OnLeavePage();
}

// Every due timed action runs.
uint32_t OnTimedAction(const char*, int32_t, const char*)
{
    return 1;
}

void OnPageLoaded(const char* page, int32_t)
{
    if (IsTopBar(page)) return;
    if (!GameRuns()) {
        // Keys, hotspots and media reports reach the intro as the current page.
        CIntroPage* intro = IntroPage(page);
        g_Self.m_pPage = intro;
        if (intro) intro->Display();
        return;
    }
    g_EngineFX.ResetDamping();
    g_Self.OnPageLoaded(page);
}

void OnPageReady(const char* page, int32_t)
{
    if (!GameRuns()) return;
    g_Self.OnPageReady(page);
}

void OnPopupOpened(const char* page, uint32_t popupSlot)
{
    if (IsTopBar(page)) g_Self.m_nTextWindow = static_cast<int32_t>(popupSlot);
}

void OnPopupClosed(uint32_t) {}

void OnActivate(uint32_t) {}

void OnFadeDone()
{
    g_bFadingIn = 0;
}

void OnCaptureModeEnd(uint32_t, uint32_t) {}

void OnActivationChanged(uint32_t active)
{
    g_Timeline.Pause(active);
    g_EngineFX.ResumeLoopedAvi(active);
    g_GameProgress.ReleasePausePaletteLock(active);
    if (active && g_Self.m_pFeature) g_Self.m_pFeature->OnResume();
}

void OnPaletteChanged() {}

void OnCompassHeading(uint32_t sector)
{
    g_Self.SetCompassHeading(sector);
}

uint32_t OnGetCrossFade(const char*, const char*, uint32_t* out3, char** out4, void** out5, char**)
{
    // Before a game the publication's jumps are the engine's own, plain; a game without its
    // lookup named has no fade either.
    const CSite* site = g_Self.m_pSite;
    if (!GameRuns() || !site || !site->m_pBiome || !out3 || !out4 || !out5) return 0;
    if (g_EngineFX.m_szDataDir[0] == '\0' || g_EngineFX.m_szPaletteLookup[0] == '\0') return 0;
    char path[kCrossFadePathSize];
    int n = std::snprintf(path, sizeof path, "%s\\%s", g_EngineFX.m_szDataDir,
                          g_EngineFX.m_szPaletteLookup);
    if (n < 0 || static_cast<size_t>(n) >= sizeof path) return 0;
    std::memcpy(g_szCrossFadeLookup, path, static_cast<size_t>(n) + 1);
    *out3 = 0;
    *out4 = g_szCrossFadeLookup;
    *out5 = g_EngineFX.m_WorkingPalette;
    return 1;
}

void OnTextEntry(uint32_t cancelled, const char* text)
{
    if (g_Self.m_pFeature) g_Self.m_pFeature->OnTextEntry(cancelled, text);
}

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

// The held page may come back only while nothing has changed it.
uint32_t OnQueryReturnToPage(const char*)
{
    return g_bPageChanged ? 0 : 1;
}

void OnPageJump(const char* page)
{
    if (!GameRuns()) return;
    g_Self.OnPageJump(page);
}

void OnPageHeld() {}

void OnHeldPageReleased() {}

void OnPanDelta(int32_t* dx, int32_t* dy)
{
    g_EngineFX.DampMouseMove(dx, dy);
}

// Going back is refused while the creature or the chase kills the player.
uint32_t OnQueryGoBack()
{
    bool killing =
        g_Synth.m_wState == kKillingSequence || g_SubTechHandler.m_wState == kKillingSequence;
    return killing ? 0 : 1;
}

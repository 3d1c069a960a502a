// The game-end page: the walk out, the ending pages the player leafs through and the final
// movie.
#include <cstdio>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/story/game_progress.h"
#include "game/story/media_callbacks.h"
#include "game/story/special_page_hotspots.h"
#include "game/story/special_pages.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"

uint32_t g_hEndMovie = 0xFFFFFFFF;
uint32_t g_hEndMusic = 0xFFFFFFFF;
// Tick count that ends the opening walk; StartAllFX sets it five seconds ahead, and Update looks
// at it only in state 0.
uint32_t g_dwEndDeadline = 0;
uint32_t g_bEndMovieDone = 0;
// Raised by JumpNext and taken down by Update or Display, so a page change asked for in a hotspot
// or media handler waits for the next Update.
uint32_t g_bEndJumpPending = 0;
char g_szNextEndPage[12] = {};

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int32_t kMainWindow = -1;
constexpr uint16_t kEndPaletteOwner = 13;
constexpr uint32_t kFadeSpeed = 3;
// Keys work again from the sixth display of the game-end pages on.
constexpr uint32_t kKeysState = 5;

void LoadEndPalette(uint32_t time)
{
    g_EngineFX.LoadPalette("palettes\\misc\\gameend.pal", "lookups\\misc\\gameend.xft", time, 1,
                           kEndPaletteOwner, 0);
}

void FadeOutAndClear()
{
    g_EngineFX.FadeToColour(0, 0, 0, kFadeSpeed, 100, 0);
    g_EngineFX.ClearWindow();
}

void JumpNext(const char* page)
{
    // The buffer holds eleven characters and the terminator; a longer page name would be cut,
    // while "eGameEnd_1" needs ten.
    std::snprintf(g_szNextEndPage, sizeof g_szNextEndPage, "%s", page ? page : "");
    g_bEndJumpPending = 1;
}

}  // namespace

CGameEndPage::CGameEndPage(const char* name) : CPage(name) {}

uint32_t CGameEndPage::IsNamed(const char* name)
{
    char cut[kNameFieldSize];
    return CutAtUnderscore(name, cut) && NameEquals(m_szName, cut) ? 1 : 0;
}

void CGameEndPage::Display()
{
    // m_bGameEnd tells the first display from the later ones: the first silences the world, clears
    // the screen and starts at state 0, and each later one adds 1 to the state.
    // CGameProgress::Reset clears the flag, so the count can begin anew.
    if (!g_GameProgress.m_bGameEnd) {
        m_dwState = 0;
        g_World.SilenceLocalFX();
        g_EngineFX.m_wPaletteLockOwner = 0;
        g_EngineFX.ClearWindow();
        g_Self.ClearTextWindow();
        g_Self.ClearTopBar();
        g_GameProgress.m_bGameEnd = 1;
        g_GameProgress.ComputeScore();
        g_bEndMovieDone = 0;
    } else {
        ++m_dwState;
    }
    ShowGameObjects(0, 0);
    if (m_dwState == 0 || m_dwState == 5) ShowPageCursor(0);
    g_bEndJumpPending = 0;
}

void CGameEndPage::StartAllFX()
{
    if (m_dwState != 0) return;
    g_hEndMusic = kNone;
    g_EngineFX.PlayLoopedWav("sounds\\gameend\\walking.wav", 0, &g_hEndMusic, nullptr, 0);
    LoadEndPalette(0);
    g_dwEndDeadline = plat::GetTickCount() + 5000;
}

uint32_t CGameEndPage::Update()
{
    if (g_bEndJumpPending) {
        // Lowered before the jump so that one request gives one jump. The return below keeps the
        // state 0 timer, whose deadline may have passed already, from asking for the page again in
        // the same call.
        g_bEndJumpPending = 0;
        g_EngineFX.JumpToPage(g_szNextEndPage, 0, 0, 1, 0);
        LoadEndPalette(1);
        return 0;
    }
    if (m_dwState == 0 && plat::TickReached(plat::GetTickCount(), g_dwEndDeadline)) {
        FadeOutAndClear();
        // The walking loop must be closed first, because the music takes over the same handle
        // variable.
        g_EngineFX.CloseWav(&g_hEndMusic);
        g_EngineFX.PlayLoopedWav("sounds\\gameend\\muzak.wav", 0, &g_hEndMusic, nullptr, 0);
        JumpNext("eGameEnd_1");
    }
    return 0;
}

uint32_t CGameEndPage::OnHotspot(const char* hotspot)
{
    if (hotspot && plat::EqualsNoCase(hotspot, kEndMovieHotspot)) {
        ShowPageCursor(0);
        FadeOutAndClear();
        g_EngineFX.LoadPalette("palettes\\movies\\end\\end.pal", nullptr, 0, 1, kEndPaletteOwner,
                               0);
        g_hEndMovie = kNone;
        if (OpenAVIMovie("movies\\end\\end.avi", kMainWindow, 0, 0, OnMovieEvent, 0, 0,
                         g_EngineFX.m_WorkingPalette, &g_hEndMovie)) {
            // The music is muted, not closed, so its handle stays good and OnMediaEnded can bring
            // it back at volume 0, which is full.
            g_EngineFX.SetWavVolume(g_hEndMusic, -10000);
            PlayAVIMovie(g_hEndMovie, 1);
        }
        return 1;
    }
    // The ending pages' hotspots are named after the page they lead to.
    FadeOutAndClear();
    JumpNext(hotspot);
    return 1;
}

uint32_t CGameEndPage::OnMediaEnded(uint32_t handle, uint32_t mediaType)
{
    // The kNone test keeps a notice without a real handle from matching while no movie is open.
    if (mediaType == 1 && handle == g_hEndMovie && handle != kNone) {
        g_bEndMovieDone = 1;
        JumpNext(kPageAfterEndMovie);
        g_EngineFX.SetWavVolume(g_hEndMusic, 0);
    }
    return 0;
}

uint32_t CGameEndPage::OnKey(uint32_t)
{
    return m_dwState == kKeysState ? 0 : 1;
}

// The death page: the death movie, then the pictures of the date and the cause of death.
#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/story/game_progress.h"
#include "game/story/media_callbacks.h"
#include "game/story/special_pages.h"
#include "game/world/timeline.h"
#include "platform/gfx/dc.h"

uint32_t g_hDeathMovie = 0xFFFFFFFF;

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int32_t kMainWindow = -1;
constexpr uint32_t kEscape = 0x1B;
constexpr uint16_t kChaseDeath = 20;
constexpr uint16_t kDeathPaletteOwner = 12;
constexpr uint32_t kSavingDisabled = 1;
// Below this average biome health the ending is a bad one.
constexpr double kGoodEnding = 80.0;

// The picture of each cause of death; causes without one show none.
const char* CauseImage(uint16_t cause)
{
    switch (cause) {
        case 1:
            return "exposure";
        case 2:
            return "malaria";
        case 3:
            return "heart";
        case 4:
            return "malnu";
        case 5:
            return "manioc";
        case 6:
            return "sleep";
        case 7:
            return "smoke";
        case 8:
            return "synth";
        case 9:
            return "bees";
        case 12:
            return "dehydrtn";
        case 13:
            return "heatstrk";
        case 14:
            return "yams";
        case 15:
            return "stimlnts";
        case 17:
            return "spider";
        case 18:
            return "asphyx";
        case 19:
            return "electrctn";
        case 20:
            return "subtech";
        case 21:
            return "blownup";
        default:
            return nullptr;
    }
}

void CloseIfOpen(uint32_t& handle)
{
    if (handle != kNone) g_EngineFX.CloseWav(&handle);
}

// The game's day, as the console's header gives it, written on the date's picture.
void WriteTheDayOfDeath()
{
    char day[32] = {};
    g_Timeline.FormatDateText(day, sizeof day);
    uint32_t dc = 0;
    if (!GetEngineWindowDC(kMainWindow, &dc, nullptr, nullptr)) return;
    const plat::GdiObject previous =
        g_EngineFX.m_hSystemFont ? plat::SelectObject(dc, g_EngineFX.m_hSystemFont) : 0;
    plat::SetTextColor(dc, plat::PaletteRgb(255, 255, 0));
    plat::SetBkMode(dc, plat::kTransparent);
    plat::Rect place = kDeathDatePlace;
    plat::DrawText(dc, day, &place,
                   plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix);
    if (previous) plat::SelectObject(dc, previous);
    ReleaseEngineWindowDC(kMainWindow, dc, 0, 1);
}

}  // namespace

CDeathPage::CDeathPage(const char* name) : CPage(name) {}

void CDeathPage::Display()
{
    m_wState = 1;
    g_EngineFX.ShowImage("image", 0, kMainWindow);
    g_EngineFX.m_wPaletteLockOwner = 0;
    g_Self.ClearTextWindow();
    g_Self.ClearTopBar();
    CloseIfOpen(g_Self.m_hBreathingSound);
    CloseIfOpen(g_Self.m_hHeartSound);
    g_EngineFX.ClearWindow();
    g_Self.ClearTextWindow();
    g_Self.ClearTopBar();
    const bool chase = g_Self.m_wDeathCause == kChaseDeath;
    g_EngineFX.LoadPalette(chase ? "palettes\\death\\subtech.pal" : "palettes\\death\\death.pal",
                           nullptr, 0, 1, kDeathPaletteOwner, 0);
    const char* movie = chase ? "movies\\death\\subtech.avi" : "movies\\death\\death.avi";
    g_hDeathMovie = kNone;
    const bool opened = OpenAVIMovie(movie, kMainWindow, 0, 0, OnMovieEvent, 0, 0,
                                     g_EngineFX.m_WorkingPalette, &g_hDeathMovie) != 0;
    g_GameProgress.ComputeScore();
    ShowGameObjects(0, 0);
    ShowPageCursor(0);
    if (!opened) {
        m_wState = 2;
        return;
    }
    g_EngineFX.m_hAvi = g_hDeathMovie;
    SetAVIMovieSynth(g_hDeathMovie);
    PlayAVIMovie(g_hDeathMovie, 1);
}

uint32_t CDeathPage::OnMediaEnded(uint32_t handle, uint32_t mediaType)
{
    if (mediaType == 1 && handle == g_hDeathMovie && handle != kNone) m_wState = 2;
    return 0;
}

uint32_t CDeathPage::Update()
{
    switch (m_wState) {
        case 1:
        case 3:
            return 1;
        case 4:
            m_wState = 3;
            return 1;
        case 2: {
            g_EngineFX.ShowImage("image", 1, kMainWindow);
            g_EngineFX.ShowImage("20april", 1, kMainWindow);
            if (g_GameProgress.m_dAverageBiomeHealth < kGoodEnding) {
                g_EngineFX.ShowImage("badend", 1, kMainWindow);
            }
            if (const char* image = CauseImage(g_Self.m_wDeathCause)) {
                g_EngineFX.ShowImage(image, 1, kMainWindow);
            }
            // Shown pictures are drawn when the page is drawn again: a repaint of the screen
            // alone would leave the page as the movie found it.
            g_EngineFX.RedrawMainWindow();
            WriteTheDayOfDeath();
            RepaintMainPage();
            m_wState = 3;
            return 1;
        }
        default:
            return 0;
    }
}

uint32_t CDeathPage::OnKey(uint32_t virtualKey)
{
    if (virtualKey == kEscape && m_wState == 3) {
        m_wState = 4;
        // A dead player's game is not saved: the menu shows its save greyed, not a save page
        // whose slots do nothing.
        EnterMenuMode(nullptr, nullptr, kSavingDisabled);
    }
    return 1;
}

// The intro page: four opening movies, the title, the information and controls screens, and
// the start of a game.

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/story/media_callbacks.h"
#include "game/story/special_page_hotspots.h"
#include "game/story/special_pages.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr int32_t kMainWindow = -1;
constexpr uint32_t kEscape = 0x1B;
// The load key: on the title and information screens it opens the menu's load page at once, as
// it does in a game, rather than moving the intro on as any other key does.
constexpr uint32_t kLoadKey = 0x75;
constexpr uint16_t kStateOpenLoadPage = 102;
// From the title straight to a menu page, the information screen behind it.
constexpr uint16_t kStateTitleToMenu = 110;
constexpr uint16_t kStateTitleToLoadPage = 112;
// The intro holds the palette and the sound for itself.
constexpr uint16_t kIntroPaletteOwner = 16;
constexpr uint16_t kIntroSoundOwner = 3;
constexpr uint32_t kFadeSpeed = 3;
constexpr uint16_t kStartLocalFX = 101;

struct Movie {
    const char* path;
    int32_t x;
    const char* failure;
};
constexpr Movie kMovies[4] = {
    {"movies\\intro\\take2.avi", 70,
     "CIntroPage::OnEnterPage  OpenAVIMovie 'movies\\intro\\take2.avi' failed"},
    {"movies\\intro\\quorvane.avi", 0,
     "CIntroPage::OnEnterPage  OpenAVIMovie 'movies\\intro\\quorvane.avi' failed"},
    {"movies\\intro\\intro1.avi", 0,
     "CIntroPage::OnEnterPage  OpenAVIMovie 'movies\\intro\\intro.avi' failed"},
    {"movies\\intro\\intro2.avi", 0,
     "CIntroPage::OnEnterPage  OpenAVIMovie 'movies\\intro\\intro.avi' failed"},
};

uint32_t LoadIntroPalette(const char* file)
{
    return g_EngineFX.LoadPalette(file, nullptr, 0, 1, kIntroPaletteOwner, 0);
}

void FadeOutAndClear()
{
    g_EngineFX.FadeToColour(0, 0, 0, kFadeSpeed, 100, 0);
    g_EngineFX.ClearWindow();
}

void StartTitleMusic()
{
    if (g_hTitleMusic != kNone) return;
    g_EngineFX.PlayLoopedWav("sounds\\misc\\title.wav", 0, &g_hTitleMusic, nullptr,
                             kIntroSoundOwner);
}

void SetControlsButtons(uint32_t controls)
{
    g_EngineFX.SetButtonState(kIntroControlsHotspot, controls, kMainWindow);
    g_EngineFX.SetButtonState("intro", controls ? 0 : 1, kMainWindow);
}

// The screens share the view: one shows at a time.
constexpr const char* kScreens[] = {"title", "info", "controls"};

// Showing an image only marks it visible: the screen, just cleared, is drawn again with it, or
// the player would wait in front of a black screen.
void ShowScreen(const char* image)
{
    for (const char* screen : kScreens)
        if (strcmp(screen, image) != 0) g_EngineFX.ShowImage(screen, 0, kMainWindow);
    g_EngineFX.ShowImage(image, 1, kMainWindow);
    g_EngineFX.RedrawMainWindow();
}

bool Due(uint32_t deadline)
{
    return deadline != kNone && plat::TickReached(plat::GetTickCount(), deadline);
}

}  // namespace

CIntroPage::CIntroPage(const char* name) : CPage(name) {}

void CIntroPage::Display()
{
    g_EngineFX.m_wPaletteLockOwner = kIntroPaletteOwner;
    g_EngineFX.m_wSoundLockOwner = kIntroSoundOwner;
    ShowPageCursor(0);
    ShowGameObjects(0, 0);
}

void CIntroPage::DeclareControls(PageControls& out) const
{
    out.push_back(
        {m_szName, kTopBarHotspot, ControlKind::kPageLink, "", kTopBarPage, "", "", true});
}

void CIntroPage::OnEnterPage()
{
    DoHotspotAction(kTopBarHotspot, kMainWindow);
    for (int i = 0; i < 4; ++i) {
        if (!OpenAVIMovie(kMovies[i].path, kMainWindow, kMovies[i].x, 0, OnMovieEvent, 0, 0,
                          g_EngineFX.m_WorkingPalette, &m_ahMovie[i])) {
            LogLine("%s", kMovies[i].failure);
        }
    }
    m_wState = 20;
    m_dwDeadline = plat::GetTickCount() + 500;
}

uint32_t CIntroPage::PlayMovie(int index, const char* palette, uint16_t playing)
{
    g_EngineFX.ClearWindow();
    // The movie before drew its frames into the page itself, where clearing the screen does not
    // reach: the page drawn afresh takes its last frame away, or a part of it the next movie
    // does not cover stays beside it.
    g_EngineFX.RedrawMainWindow();
    uint32_t loaded = LoadIntroPalette(palette);
    if (!loaded && index == 1) LogLine("quorvane.pal duff");
    m_wState = PlayAVIMovie(m_ahMovie[index], 1) ? playing : 60;
    return m_wState == playing;
}

void CIntroPage::StopMovie(int index)
{
    StopAVIMovie(m_ahMovie[index]);
}

void CIntroPage::ShowTitle()
{
    StartTitleMusic();
    LoadIntroPalette("palettes\\intro\\title.pal");
}

uint32_t CIntroPage::Update()
{
    switch (m_wState) {
        case 20:
            if (!Due(m_dwDeadline)) break;
            g_EngineFX.ClearWindow();
            LoadIntroPalette("palettes\\movies\\intro\\take2.pal");
            PlayAVIMovie(m_ahMovie[0], 1);
            m_dwDeadline = kNone;
            m_wState = 30;
            break;
        case 35:
            PlayMovie(1, "palettes\\movies\\intro\\quorvane.pal", 40);
            break;
        case 42:
            if (!Due(m_dwDeadline)) break;
            m_dwDeadline = kNone;
            m_wState = 45;
            break;
        case 45:
            PlayMovie(2, "palettes\\movies\\intro\\intro1.pal", 50);
            break;
        case 53:
            PlayMovie(3, "palettes\\movies\\intro\\intro2.pal", 57);
            break;
        case 60:
            FadeOutAndClear();
            ShowTitle();
            ShowScreen("title");
            // The title asks for a key and waits for it: moving on by itself would put the
            // information screen under a key meant for the title, which then starts the game.
            m_wState = 70;
            break;
        case 80:
            FadeOutAndClear();
            ShowScreen("info");
            g_EngineFX.FadeToCurrentPalette(kFadeSpeed);
            SetControlsButtons(1);
            m_wState = 90;
            break;
        case 93:
            FadeOutAndClear();
            ShowScreen("controls");
            g_EngineFX.FadeToCurrentPalette(kFadeSpeed);
            SetControlsButtons(0);
            m_wState = 97;
            break;
        case 100:
            m_wState = 105;
            EnterMenuMode(nullptr, nullptr, 0);
            break;
        case kStateOpenLoadPage:
            m_wState = 105;
            EnterMenuMode("loadgame", nullptr, 0);
            break;
        case 105:
            m_wState = 90;
            break;
        case kStateTitleToMenu:
        case kStateTitleToLoadPage: {
            const char* menuPage = m_wState == kStateTitleToLoadPage ? "loadgame" : nullptr;
            FadeOutAndClear();
            ShowTitle();
            ShowScreen("info");
            m_wState = 90;
            SetControlsButtons(1);
            EnterMenuMode(menuPage, nullptr, 0);
            break;
        }
        case 120: {
            g_dwFadeInPending = 2;
            g_bDaylightRefreshPending = 1;
            g_bGameRunning = 1;
            m_wState = 130;
            g_EngineFX.m_wPaletteLockOwner = 0;
            g_EngineFX.m_wSoundLockOwner = 0;
            g_EngineFX.ShowImage("infoload", 1, kMainWindow);
            g_bMainPageRepaintPending = 1;
            // Switched on unheard: the first page of the game starts it.
            g_MediaMute.Hold();
            g_World.StartLocalFX(kStartLocalFX);
            g_MediaMute.Release();
            g_EngineFX.JumpToPage("R4", 1290, 308, 1, 0);
            break;
        }
        default:
            break;
    }
    return 0;
}

uint32_t CIntroPage::OnMediaEnded(uint32_t handle, uint32_t mediaType)
{
    // Only the end of the movie now playing moves the intro on; a late report of one that was
    // stopped to skip it must not skip the next as well.
    if (mediaType != 1) return 0;
    switch (m_wState) {
        case 30:
            if (handle == m_ahMovie[0]) m_wState = 35;
            break;
        case 40:
            if (handle == m_ahMovie[1]) {
                m_wState = 42;
                m_dwDeadline = plat::GetTickCount() + 3000;
            }
            break;
        case 50:
            if (handle == m_ahMovie[2]) m_wState = 53;
            break;
        case 57:
            if (handle == m_ahMovie[3]) m_wState = 60;
            break;
        default:
            break;
    }
    return 0;
}

uint32_t CIntroPage::OnKey(uint32_t virtualKey)
{
    const bool escape = virtualKey == kEscape;
    switch (m_wState) {
        case 10:
        case 20:
            m_wState = escape ? kStateTitleToMenu : 60;
            break;
        case 30:
            StopMovie(0);
            m_wState = escape ? kStateTitleToMenu : 35;
            break;
        case 40:
            StopMovie(1);
            m_wState = escape ? kStateTitleToMenu : 45;
            break;
        case 42:
            m_wState = escape ? kStateTitleToMenu : 45;
            break;
        case 50:
            StopMovie(2);
            m_wState = escape ? kStateTitleToMenu : 60;
            break;
        case 57:
            StopMovie(3);
            m_wState = escape ? kStateTitleToMenu : 60;
            break;
        case 70:
            m_wState = escape                   ? kStateTitleToMenu
                       : virtualKey == kLoadKey ? kStateTitleToLoadPage
                                                : 80;
            break;
        case 90:
        case 97:
            m_wState = escape ? 100 : virtualKey == kLoadKey ? kStateOpenLoadPage : 120;
            break;
        default:
            break;
    }
    return 1;
}

uint32_t CIntroPage::OnHotspot(const char* hotspot)
{
    if (hotspot && plat::EqualsNoCase(hotspot, kIntroControlsHotspot)) {
        m_wState = 93;
    } else if (hotspot && plat::EqualsNoCase(hotspot, kIntroStartHotspot)) {
        m_wState = 120;
    } else {
        m_wState = 80;
    }
    return 1;
}

#include "engine/app/engine_app.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popups.h"
#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_ui.h"
#include "engine/base/info_file.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/console/console.h"
#include "engine/control/display_control.h"
#include "engine/control/game_object_functions.h"
#include "engine/control/menu_restart_handlers.h"
#include "engine/control/movie_handlers.h"
#include "engine/control/page_control.h"
#include "engine/control/sim_status_control.h"
#include "engine/control/sprite_handlers.h"
#include "engine/control/view_pan_handler.h"
#include "engine/control/wave_sound_functions.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/effects/page_jump_effects.h"
#include "engine/effects/sim_status_window.h"
#include "engine/effects/text_entry.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/page_table.h"
#include "engine/pages/publication_data.h"
#include "engine/session/menu_mode.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/idle_tick.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_particles.h"
#include "engine/window/view_scroll.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"

namespace {

constexpr const char* kMainWindowClass = "VivarnMainWnd";
constexpr const char* kRunTimeFontFile = "FONTS\\ZUM.TTF";

const char* const kNoData =
    "the publication's data (PAGES.DAT) was not found; start-up ended at the disc prompt";

// Forgets the last line the engine formatted, so that a step's failure finds its own.
void ForgetLoggedLine()
{
    g_szEngineMessage[0] = '\0';
}

// `what` with the reason the log gave for it, the last line the engine formatted since
// ForgetLoggedLine; without one, the log is pointed to.
std::string WithLoggedReason(const char* what)
{
    const std::string line(g_szEngineMessage, strnlen(g_szEngineMessage, kEngineMessageSize));
    return std::string(what) + (line.empty() ? " (see the log)" : ": " + line);
}

}  // namespace

TCEngineApp::TCEngineApp() = default;

TCEngineApp::~TCEngineApp() = default;

bool TCEngineApp::Fail(std::string why)
{
    m_strFailure = std::move(why);
    return false;
}

bool TCEngineApp::CloseAndFail(std::string why)
{
    if (m_pMainWnd != nullptr && plat::IsWindow(m_pMainWnd->Handle())) {
        plat::SendMessage(m_pMainWnd->Handle(), plat::WM_CLOSE, 0, 0);
    }
    return Fail(std::move(why));
}

bool TCEngineApp::TakeSingleInstance()
{
    LoadApplicationTitle();
    if (g_szAppTitle[0] == '\0') return true;
    switch (m_InstanceLock.Acquire(g_szAppTitle, m_strLockDirectory)) {
        case plat::InstanceLock::Result::Acquired:
            m_InstanceLock.WatchForRaise([] {
                if (g_hMainWindow == 0) return;
                plat::ShowWindow(g_hMainWindow, plat::SW_RESTORE);
                plat::SetForegroundWindow(g_hMainWindow);
            });
            return true;
        case plat::InstanceLock::Result::HeldByOther:
            m_InstanceLock.RequestRaise();
            m_bSecondInstance = 1;
            return false;
        case plat::InstanceLock::Result::Failed:
            // Without a usable lock directory nobody can be found: this instance simply runs.
            std::fprintf(stderr, "vivarn: no single-instance check: %s\n",
                         m_InstanceLock.Error().c_str());
            return true;
    }
    return true;
}

void TCEngineApp::ResetEngineState()
{
    g_bAppActive = 1;
    g_bLastActivationSent = 1;
    g_bActionsEnabled = 1;
    g_PageHistory.Clear();
    ClearDeferredActions();
    ResetInputHelpers();
    ResetInputRouting();
    ResetPageJumpState();
    ResetViewSettings();
    ResetParticleOverlay();
    ResetIdleTick();
    ResetEngineMessages();
    // A run again in the same process starts as a fresh process does: nobody logged into the
    // console.
    g_ConsoleAccess = ConsoleAccessState{};
    g_dwObjectScrollTimeOut = 500;
    g_bHCentreCursorPastTop = 1;
    g_bHCentreCursorPastBottom = 1;
    g_hRunTimeTextFont = 0;
    g_pSoundDevice = nullptr;
    m_strFailure.clear();
}

void TCEngineApp::OpenSound()
{
    std::string why;
    const int32_t result =
        m_OpenSound ? m_OpenSound(m_pSound, &why) : plat::OpenSdlAudioDevice(m_pSound, &why);
    if (result == 0 && m_pSound != nullptr) {
        // There is no co-operative level to set: the output is shared with other programs.
        g_pSoundDevice = m_pSound.get();
        return;
    }
    m_pSound.reset();
    // Nothing the player can set up on this system brings a sound device back, so nobody is
    // asked to: one line says so, and the engine goes on, silent.
    const std::string reason = why.empty() ? std::string() : " (" + why + ")";
    std::fprintf(stderr, "vivarn: no sound device could be opened%s; running silent\n",
                 reason.c_str());
    EngineLog("No sound device could be opened%s; running silent.  DS error = %s", reason.c_str(),
              DirectSoundErrorText(static_cast<uint32_t>(result)));
    // Sounds and movie sound still play, to nobody, at the pace a card would take them; with no
    // silent output either, every sound is refused instead.
    std::string silentWhy;
    const int32_t silent = m_OpenSilentSound ? m_OpenSilentSound(m_pSound, &silentWhy)
                                             : plat::OpenSdlSilentAudioDevice(m_pSound, &silentWhy);
    if (silent != 0 || m_pSound == nullptr) {
        m_pSound.reset();
        EngineLog("No silent sound output either (%s): no sound is played.", silentWhy.c_str());
        return;
    }
    g_pSoundDevice = m_pSound.get();
}

void TCEngineApp::AddRunTimeFontFile()
{
    char path[kMaxPath];
    std::string host;
    if (!JoinPath(g_szDataDirectory, kRunTimeFontFile, path)) path[0] = '\0';
    if (path[0] == '\0' || !plat::ResolvePath(path, host) || plat::AddFontResource(host) == 0) {
        EngineLog("Failed to load in ZUM.TTF (using FQP '%s').", path);
        return;
    }
    m_strFontFileHost = host;
    plat::SendMessage(g_hMainWindow, plat::WM_FONTCHANGE, 0, 0);
}

void TCEngineApp::CreateRunTimeTextFont()
{
    plat::LogFont request;
    request.height = 18;
    request.weight = plat::kFwNormal;
    request.charSet = 1;       // DEFAULT_CHARSET
    request.outPrecision = 6;  // OUT_RASTER_PRECIS
    request.quality = 2;       // PROOF_QUALITY
    std::strncpy(request.faceName, "systemfont", sizeof request.faceName - 1);
    g_hRunTimeTextFont = plat::CreateFontIndirect(request);
    if (g_hRunTimeTextFont == 0)
        EngineLog("Failed to create SylvaNox-specific logical font for writing run-time text.");
}

bool TCEngineApp::InitInstance()
{
    // 1. One instance per user: a second one raises the first and ends.
    if (!TakeSingleInstance()) return false;
    std::string why;
    if (m_OpenHost && !m_OpenHost(&why)) return Fail(why);

    // 2. Engine-wide state, start directory, book size.
    ResetEngineState();
    const std::string cwd = plat::GetCurrentDir();
    g_szStartDirectory[0] = '\0';
    if (cwd.size() < sizeof g_szStartDirectory)
        std::memcpy(g_szStartDirectory, cwd.c_str(), cwd.size() + 1);
    g_dwBookWidth = 640;
    g_dwBookHeight = 480;

    // 3. Settings, log, the shared random generator.
    ReadEngineSettings();
    StartEngineLog();
    EngineLog("engine language: ENGLISH");
    plat::Srand(plat::GetTickCount());

    // 4, 5. The data directory, asking for the disc until PAGES.DAT is found.
    if (!LocateDataDirectory()) return Fail(kNoData);

    // 6. The info file with its buttons-and-backgrounds and publication data.
    if (!ReadInfoFile(ReadPublicationSections))
        return Fail("the info file KESTAINF.DAT could not be used (see the log)");

    // 7. The game library.
    if (g_ControlProgram.Load() == 0)
        return Fail("the Control Program could not be loaded (see the log)");
    // The library hears nothing before its start (step 17): a start-up that ends before then
    // sends it no shut-down event from the window's destruction either.
    m_bHeldEvents = g_bControlProgramEvents;
    g_bControlProgramEvents = 0;

    // 8. The sixteen cursor images.
    if (!LoadCursorImages()) return Fail("a cursor image could not be used (see the log)");

    // 9. The page table; the file stays open for the run.
    ForgetLoggedLine();
    if (!g_PageTable.Open(kPagesFileName))
        return Fail(WithLoggedReason("the pages file PAGES.DAT could not be read"));

    // 10. The game objects file.
    g_GameObjects.BeginRun();
    ForgetLoggedLine();
    if (!g_GameObjects.Load())
        return Fail(WithLoggedReason("the objects file OBJECTS.DAT could not be used"));
    InstallGameObjectsHooks();

    // 11. The main window: its creation checks the visible area and starts the timer.
    m_pMainWnd = std::make_unique<TCMainWnd>();
    if (!m_pMainWnd->CreateFullScreen(kMainWindowClass, g_szAppTitle)) {
        m_pMainWnd.reset();
        return Fail("the main window could not be created (see the log)");
    }
    InstallActionLinks();
    InstallPageControlFunctions();
    InstallWaveSoundFunctions();
    InstallMovieControlFunctions();
    InstallSpriteAnimationControlFunctions();
    InstallGameObjectControlFunctions();
    InstallDisplayControlFunctions();
    InstallSimStatusControlFunctions();
    InstallTextEntryLinks();
    InstallSimStatusLinks();
    InstallMenuRestartControlFunctions();
    InstallMenuMode(&g_hRunTimeTextFont);
    InstallConsole();
    InstallPageJumpEffects();
    InstallViewPanControlFunction();
    UpdateCursorClip();

    // 12. Sound; without it the engine runs silent.
    OpenSound();

    // 13.
    plat::ShowWindow(g_hMainWindow, plat::SW_SHOWNORMAL);
    plat::UpdateWindow(g_hMainWindow);
    plat::SetForegroundWindow(g_hMainWindow);

    // 14. The screen with the publication palette; from here user messages are queued.
    if (!SetUpDisplay()) return CloseAndFail("the display could not be set up (see the log)");

    // 15. The title screen, when the publication has one; failing to show it is no failure.
    if (g_PubInfo.szTitleScreen[0] != '\0') {
        char path[kMaxPath];
        if (JoinPath(g_szDataDirectory, g_PubInfo.szTitleScreen, path) && ShowTitleScreen(path))
            g_bTitleShown = 1;
    }

    // 16. The cursor images into surfaces, and the save area under the cursor.
    if (!CreateCursorSurfaces())
        return CloseAndFail("the cursor surfaces could not be made (see the log)");

    // 17. The game library's start; it answers non-zero when it showed the first page itself.
    g_bControlProgramEvents = m_bHeldEvents;
    if (g_ControlProgram.Start() == 0 &&
        !DoPageJump(g_PubInfo.firstPage, false, nullptr, false, false)) {
        return CloseAndFail("the first page could not be shown (see the log)");
    }

    // 18. The first frame.
    m_pMainWnd->ComposeFrame(nullptr);
    PresentFrame(true);
    ApplyCursorClip();

    // 19. The objects status bar, when the publication has one.
    if (g_PubInfo.objectsBarWidth != 0 && g_PubInfo.objectsBarHeight != 0) {
        if (!g_ObjectsStatusBar.Create(g_PubInfo.objectsBarWidth, g_PubInfo.objectsBarHeight,
                                       g_PubInfo.objectsBarPlacement, kStatusBarWindowId))
            return CloseAndFail("the objects status bar could not be made (see the log)");
        g_ObjectsStatusBar.Blit();
        PresentFrame(true);
    }

    // 20. Only the engine's own cursor is seen from here; the library's font file.
    plat::ShowCursor(false);
    m_bCursorHidden = 1;
    AddRunTimeFontFile();

    // 21.
    CreateRunTimeTextFont();

    plat::SetIdleHandler([this](int32_t count) { return OnIdle(count); });
    return true;
}

bool TCEngineApp::OnIdle(int32_t count)
{
    return EngineOnIdle(count);
}

int TCEngineApp::ExitInstance()
{
    if (m_bSecondInstance != 0) return 0;
    plat::SetIdleHandler(nullptr);
    // The framework destroys a main window that still exists before it exits.
    if (m_pMainWnd != nullptr && plat::IsWindow(m_pMainWnd->Handle()))
        plat::DestroyWindow(m_pMainWnd->Handle());
    m_pMainWnd.reset();

    // 1.
    if (m_bCursorHidden != 0) plat::ShowCursor(true);
    m_bCursorHidden = 0;
    plat::ClipCursor(nullptr);
    // 2, 3.
    if (g_hRunTimeTextFont != 0) plat::DeleteObject(g_hRunTimeTextFont);
    g_hRunTimeTextFont = 0;
    if (!m_strFontFileHost.empty()) {
        plat::RemoveFontResource(m_strFontFileHost);
        m_strFontFileHost.clear();
    }
    // 4.
    g_ObjectsStatusBar.Destroy();
    // 5. The pages file and its table.
    g_PageTable.Free();
    // 6. The output goes only once no sound is left on it.
    DestroyAllWaveSounds();
    g_pSoundDevice = nullptr;
    m_pSound.reset();
    // 7 to 10: the screen, then the cursor surfaces, the save area and any image not copied.
    ReleaseDisplay();
    ReleaseCursors();
    // 11.
    g_ButtonsBackgrounds.Free();
    g_PublicationData.Free();
    RemoveGameObjectsHooks();
    g_GameObjects.Unload();
    // 12. Messages queued while the screen was owned can be seen now.
    ShowQueuedMessages();
    // A page that could not be shown left the screen as it was and a line in the log alone: the
    // one who ran the engine learns which.
    for (const std::string& page : PagesNotShown())
        std::fprintf(stderr, "vivarn: page %s could not be shown (see the log)\n", page.c_str());
    // The game library goes with the process; unloading it here lets a process run again.
    g_ControlProgram.Reset();
    m_InstanceLock.Release();
    return 0;
}

int TCEngineApp::Run()
{
    if (!InitInstance()) {
        ExitInstance();
        if (m_bSecondInstance != 0) {
            std::fprintf(stderr,
                         "vivarn: already running; the running engine was brought to the front\n");
            return 0;
        }
        std::fprintf(stderr, "vivarn: start-up failed: %s\n", m_strFailure.c_str());
        return 1;
    }
    // The loop runs while the main window exists: closing it ends the program.
    const plat::WindowHandle main = m_pMainWnd->Handle();
    while (plat::IsWindow(main)) {
        const plat::PumpResult step = plat::PumpOnce();
        if (step == plat::PumpResult::Quit) break;
        if (step == plat::PumpResult::NothingToDo)
            plat::WaitForWork(plat::MillisecondsToNextTimer());
    }
    return ExitInstance();
}

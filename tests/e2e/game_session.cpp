#include "tests/e2e/game_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/actions/page_jump.h"
#include "engine/base/engine_ui.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_records.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "platform/audio/audio_device.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/host_input.h"
#include "platform/settings/settings.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tools/make_game/game_start.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr uint32_t kStartTick = 1000;
constexpr char kAccessCode[] = "COPPERTHISTLE";
constexpr uint32_t kKeyEnter = 0x0D;
// Waits pass in steps of this many milliseconds.
constexpr uint32_t kWaitStep = 50;
// The session whose engine runs: the one the static input calls reach.
GameSession* g_pRunning = nullptr;

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TCPage* MainPage()
{
    return g_pMainWnd != nullptr ? &g_pMainWnd->GetPage() : nullptr;
}

bool Contains(const HotspotRecord& h, plat::Point p)
{
    int32_t left = h.left, top = h.top, right = h.right, bottom = h.bottom;
    if (h.action.verb == kVerbAllowObjectDrop)
        GetDropZoneRect(h.action, &left, &top, &right, &bottom);
    return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
}

// The topmost enabled hotspot at a point of the page, as the engine's hit test finds it.
int32_t TopHotspotAt(const TCPage& page, plat::Point p)
{
    const std::vector<HotspotRecord>& all = page.Hotspots();
    for (int32_t i = static_cast<int32_t>(all.size()) - 1; i >= 0; --i)
        if ((all[i].flags & kHotspotDisabled) == 0 && Contains(all[i], p)) return i;
    return -1;
}

// A point of the visible area (relative to it) where `index` is the topmost hotspot at the
// current scroll position.
bool FindInView(const TCPage& page, int32_t index, const plat::Rect& area, plat::Point* found)
{
    constexpr int32_t kGrid = 6;
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    // From the middle out, so the point chosen lies well inside the view.
    for (int32_t ring = 0; ring <= std::max(width, height) / 2; ring += kGrid) {
        for (int32_t y = height / 2 - ring; y <= height / 2 + ring; y += kGrid) {
            for (int32_t x = width / 2 - ring; x <= width / 2 + ring; x += kGrid) {
                if (x < 2 || y < 2 || x >= width - 2 || y >= height - 2) continue;
                if (std::abs(x - width / 2) != ring && std::abs(y - height / 2) != ring) continue;
                plat::Point p{x, y};
                if (!page.ScreenToPage(p)) return false;
                if (TopHotspotAt(page, p) == index) {
                    *found = {x, y};
                    return true;
                }
            }
        }
    }
    return false;
}

// The publication as this process's own: its folders made afresh in a scratch directory and
// each file a hard link to the one make_game_check wrote (a copy on another file system), but
// for the engine's log, which each engine run writes there. The shards of these tests run side
// by side, each on its own log. Hard links, not symbolic ones: a path below the copy stays
// below it when made canonical. The files beside the publication (".start", ".sites", ...) are
// linked beside it. The publication itself when make_game_check has not written it.
std::string OwnPublicationView(const std::string& written)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(written, ec)) return written;
    static vivtest::TempDir scratch;
    const fs::path from(written);
    const fs::path view = fs::path(scratch.path()) / from.filename();
    fs::create_directories(view);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path to = view / fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(to);
        } else if (entry.path().filename() != "ENGINE.LOG") {
            fs::create_hard_link(entry.path(), to, ec);
            if (ec) fs::copy_file(entry.path(), to);
        }
    }
    const std::string prefix = from.filename().string() + ".";
    for (const fs::directory_entry& beside : fs::directory_iterator(from.parent_path())) {
        const std::string name = beside.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            fs::create_symlink(beside.path(), view.parent_path() / name);
    }
    return view.string();
}

}  // namespace

const std::string& GamePublication()
{
    static const std::string dir = OwnPublicationView(GAME_PUBLICATION_DIR);
    return dir;
}

std::vector<std::string> UnexpectedLogLines(const std::string& log)
{
    static const char* const kSigns[] = {"Failed to display image",
                                         "OpenAVIMovie failed",
                                         "PlayLoopedWav failed",
                                         "failed to load",
                                         "Failed to load",
                                         "no such page",
                                         "cannot find",
                                         "FontResource failed",
                                         "does not fit",
                                         "non-standard name",
                                         "SafeSetVariant",
                                         // A picture drawn without its key colour.
                                         "Transparent colour",
                                         // The engine's word for a page, hotspot, timed
                                         // action, image or variation the library asks for.
                                         ": no page '",
                                         "' has no hotspot '",
                                         "' has no timed action '",
                                         "' has no image '",
                                         "' has no variation '",
                                         // A sound the library plays that the game lacks.
                                         "Wave sound file "};
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        for (const char* sign : kSigns) {
            if (line.find(sign) != std::string::npos) {
                lines.push_back(line);
                break;
            }
        }
    }
    return lines;
}

GameSession::GameSession(vivtest::TempDir& temp, std::string publication)
    : m_temp(temp), m_publication(std::move(publication))
{
    std::string error;
    if (!sample::WriteSampleSettings(temp.file("settings"), m_publication, &error))
        ADD_FAILURE() << error;
    temp.mkdir("C");
    temp.mkdir("lock");
    ::chmod(temp.file("lock").c_str(), 0700);
    // New Game starts from the fresh game make_game_check saved beside the publication.
    const std::string newGame = ReadWhole(GamePublication() + ".start/newgame.sav");
    if (!newGame.empty()) temp.write("C/newgame.sav", newGame);
    plat::UseSettingsFile(temp.file("settings"));
    plat::UnmapAllDrives();
    plat::MapDrive('C', temp.file("C"));
    plat::SetMessageBoxPresenter(&m_boxes);
    plat::SetDiscPrompt(&m_prompt);
}

GameSession::~GameSession()
{
    End();
    plat::SetMessageBoxPresenter(nullptr);
    plat::SetDiscPrompt(nullptr);
    plat::UnmapAllDrives();
    plat::UseSettingsFile("");
    plat::UseRealClock();
}

bool GameSession::Start(uint32_t seed, std::string* error)
{
    End();
    plat::ResetWindowsAndQueue();
    plat::SetIdleStepLimit(game_start::kGameIdleSteps);
    plat::ResetHostInput();
    plat::UseManualClock(kStartTick);
    m_pHost = std::make_unique<plat::HeadlessHost>();
    m_pApp = std::make_unique<TCEngineApp>();
    m_pApp->SetLockDirectory(m_temp.file("lock"));
    m_pApp->SetSoundOpener([](std::unique_ptr<plat::AudioDevice>& out, std::string*) {
        out = std::make_unique<plat::SilentAudioDevice>(sample::kSoundRate);
        return int32_t{plat::kSoundOk};
    });
    m_bTestMode = false;
    plat::Srand(seed);
    if (!m_pApp->InitInstance()) {
        if (error) *error = m_pApp->FailureReason();
        End();
        return false;
    }
    plat::RunUntilIdle();
    g_pRunning = this;
    return true;
}

void GameSession::End()
{
    if (g_pRunning == this) g_pRunning = nullptr;
    if (m_pApp == nullptr) return;
    m_pApp->ExitInstance();
    m_pApp.reset();
    m_pHost.reset();
    plat::ResetWindowsAndQueue();
    m_previousLogs += ReadWhole(m_publication + "/ENGINE.LOG");
}

void GameSession::Key(uint32_t virtualKey)
{
    game_start::PressKey(virtualKey);
}

void GameSession::Type(const std::string& text)
{
    // The open test mode reads every text typed as a word of its own, whatever it was typed for.
    if (g_pRunning != nullptr && g_pRunning->m_bTestMode)
        g_pRunning->m_testModeWords.push_back(text);
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            Key(kKeyEnter);
        } else if (c == '_') {
            Key(0xBD);
        } else {
            Key(static_cast<uint32_t>(plat::AsciiToUpper(c)));
        }
    }
}

void GameSession::MoveTo(plat::Point screen)
{
    // While rain or a movie runs the engine takes only every second move, as from a hand.
    plat::NoteCursorMoved(screen.x, screen.y);
    for (int i = 0; i < 2; ++i)
        plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0,
                          plat::MakePointParam(screen.x, screen.y));
    plat::RunUntilIdle();
}

void GameSession::ClickAt(plat::Point screen)
{
    MoveTo(screen);
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(screen.x, screen.y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0,
                      plat::MakePointParam(screen.x, screen.y));
    plat::RunUntilIdle();
}

void GameSession::Wait(uint32_t ms, int idleCalls)
{
    // The sound output plays on as the time passes, as a sound card would, so that a movie,
    // which keeps to its sound, plays to its end. What it played is dropped.
    auto* sound = static_cast<plat::SilentAudioDevice*>(g_pSoundDevice);
    for (uint32_t t = 0; t < ms; t += kWaitStep) {
        if (sound != nullptr) {
            sound->Advance(kWaitStep * sample::kSoundRate / 1000);
            sound->TakeOutput();
        }
        game_start::PassTime(kWaitStep, idleCalls);
    }
}

bool GameSession::SkipIntro(std::string* error)
{
    return game_start::SkipIntro(error);
}

void GameSession::OpenTestMode()
{
    if (m_bTestMode) return;
    Type(kAccessCode);
    m_bTestMode = true;
}

void GameSession::TypeTestModeWord(const std::string& word)
{
    Type(word);
}

void GameSession::Command(const std::string& word)
{
    TypeTestModeWord(word);
    Wait(500);
}

void GameSession::GoTo(const std::string& page)
{
    Command("GOTO" + page + "\r");
}

std::string GameSession::PageName()
{
    return game_start::MainPageName();
}

int32_t GameSession::FindHotspot(const std::string& name)
{
    TCPage* page = MainPage();
    return page != nullptr ? page->FindHotspot(name) : -1;
}

std::vector<std::string> GameSession::HotspotNames()
{
    std::vector<std::string> names;
    if (TCPage* page = MainPage())
        for (const HotspotRecord& h : page->Hotspots())
            names.emplace_back(h.szName, strnlen(h.szName, sizeof h.szName));
    return names;
}

bool GameSession::BringIntoView(const std::string& hotspot, plat::Point* screen)
{
    TCPage* page = MainPage();
    const int32_t index = FindHotspot(hotspot);
    if (page == nullptr || index < 0 || g_pMainWnd == nullptr) return false;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    plat::Point relative{};
    if (!FindInView(*page, index, area, &relative)) {
        uint32_t width = 0, height = 0;
        if (!page->GetSize(&width, &height)) return false;
        const HotspotRecord& h = page->Hotspots()[static_cast<size_t>(index)];
        const int32_t viewW = area.right - area.left;
        const int32_t viewH = area.bottom - area.top;
        const int32_t x = (h.left + h.right) / 2 - viewW / 2;
        const int32_t y = std::max(0, (h.top + h.bottom) / 2 - viewH / 2);
        g_pMainWnd->SetScrollPosition(x < 0 ? x + static_cast<int32_t>(width) : x, y);
        // Drawn and shown at once where nothing else redraws the view: on a still view the
        // window would otherwise go on showing where it stood before. While the rain falls its
        // own frames come on the tick; one more here would draw the rain a step further, and so
        // take numbers from the random sequence the game's own chances draw from, which a test
        // must leave as a player's poses leave it.
        if (g_ParticleOverlay.on == 0) {
            g_pMainWnd->ComposeFrame(nullptr);
            PresentFrame(true);
        }
        // As after a turn, the engine looks again at what lies under the view's centre: a
        // pointer held there then finds the hotspot without a move.
        g_pMainWnd->RecheckHoverAtCentre(true);
        plat::RunUntilIdle();
        if (!FindInView(*page, index, area, &relative)) return false;
    }
    *screen = {relative.x + area.left, relative.y + area.top};
    return true;
}

bool GameSession::HitTest(const std::string& hotspot)
{
    plat::Point at{};
    if (!BringIntoView(hotspot, &at)) return false;
    MoveTo(at);
    TCPage* page = MainPage();
    return page != nullptr && page->HotHotspot() == FindHotspot(hotspot);
}

bool GameSession::Click(const std::string& hotspot)
{
    plat::Point at{};
    if (!BringIntoView(hotspot, &at)) return false;
    ClickAt(at);
    return true;
}

uint32_t GameSession::LoopedSoundsPlaying()
{
    uint32_t playing = 0;
    for (uint32_t h = 0; h < kWaveSoundSlots; ++h) {
        const WaveSound* sound = g_aWaveSounds.Get(h);
        if (sound != nullptr && sound->IsLooped() && sound->IsPlaying()) ++playing;
    }
    return playing;
}

std::string GameSession::Log() const
{
    return m_previousLogs + (m_pApp ? ReadWhole(m_publication + "/ENGINE.LOG") : "");
}

std::string GameSession::StartFile(const std::string& name) const
{
    return m_temp.read("C/" + name);
}

void GameSession::WriteStartFile(const std::string& name, const std::string& bytes)
{
    m_temp.write("C/" + name, bytes);
}

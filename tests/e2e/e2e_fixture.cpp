/*
 * Builds the surroundings an engine needs to run inside a test process, and drives and observes it
 * from outside. Set-up replaces process-wide state (settings, drives, dialogs, clock, window
 * queue) before a test starts the engine, and tear-down puts it back afterwards, so the two have
 * to stay matched. The publication is written once per process and copied for each case. The mouse
 * helpers post to the main window's queue and run it dry where a result is wanted, so they need a
 * started engine; the screen is judged by reading the front buffer.
 */
#include "tests/e2e/e2e_fixture.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/engine_ui.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/session/saved_game_file.h"
#include "interface/event_table.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/host_input.h"
#include "platform/settings/settings.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tools/make_game/game_start.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_new_game.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/info_writer.h"

namespace {
constexpr int kGameIdleSteps = 5000;
}  // namespace

void SampleRunTest::StartNewGame()
{
    uint32_t result = 0;
    // A failed save leaves the function here, so the menu command is not sent without its file.
    ASSERT_TRUE(SaveGameFile("newgame.sav", &result)) << result;
    g_ControlProgram.OnMenuCommand(kMenuNewGame, 0);
    plat::RunUntilIdle();
}

void SampleRunTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(WriteOnceInTheProcess(sample::WriteSamplePublication, PublicationRoot(), &error))
        << error;
    ASSERT_TRUE(sample::WriteSampleSettings(SettingsFile(), PublicationRoot(), &error)) << error;
    temp.mkdir("C");
    temp.mkdir("lock");
    ::chmod(LockDirectory().c_str(), 0700);
    plat::UseSettingsFile(SettingsFile());
    plat::UnmapAllDrives();
    // The start directory ("C:\") is a scratch directory too: screenshots land there.
    plat::MapDrive('C', temp.file("C"));
    plat::SetMessageBoxPresenter(&boxes);
    plat::SetDiscPrompt(&prompt);
    // Drops windows and messages that an earlier case in the same process may have left.
    plat::ResetWindowsAndQueue();
    // A running game always wants another idle call, so every run of the loop goes to its
    // limit; on the manual clock a few thousand steps show all that more would.
    plat::SetIdleStepLimit(kGameIdleSteps);
    plat::ResetHostInput();
    plat::UseManualClock(1000);
    host = std::make_unique<plat::HeadlessHost>();
}

void SampleRunTest::TearDown()
{
    host.reset();
    plat::ResetWindowsAndQueue();
    // The presenter and the disc prompt are members of the fixture, which is destroyed after this;
    // pointers left in place would dangle into the next case.
    plat::SetMessageBoxPresenter(nullptr);
    plat::SetDiscPrompt(nullptr);
    plat::UnmapAllDrives();
    plat::UseSettingsFile("");
    plat::UseRealClock();
}

bool WriteOnceInTheProcess(PublicationWriter write, const std::string& root, std::string* error)
{
    namespace fs = std::filesystem;
    // Owns the scratch directory, so the master copy lasts as long as the static map, to the end
    // of the process.
    struct Written {
        vivtest::TempDir scratch;
        bool wrote = false;
        std::string error;
    };
    static std::map<PublicationWriter, Written> written;
    // The writer's address is the key: `first` is true only on the call that adds the entry, and
    // only that call writes. A failure is kept as well, so later calls return the same error
    // without trying again.
    auto [at, first] = written.try_emplace(write);
    Written& files = at->second;
    if (first)
        files.wrote = write(files.scratch.file("pub"), sample::DefaultFontFile(), &files.error);
    if (!files.wrote) {
        *error = files.error;
        return false;
    }
    std::error_code ec;
    // The root may already exist and hold files; those of the same name are replaced.
    fs::copy(files.scratch.file("pub"), root,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) *error = "cannot copy the publication's files to " + root + ": " + ec.message();
    return !ec;
}

const std::vector<pubwriter::Page>& TheConsolePages()
{
    static const std::vector<pubwriter::Page> pages =
        sample::console::ConsolePages(sample::DefaultFontFile());
    return pages;
}

std::string SampleRunTest::ReadLog() const
{
    // Binary mode keeps the line ends as the engine wrote them. A log that was never created reads
    // as an empty string.
    std::ifstream in(temp.file("pub/ENGINE.LOG"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void SampleRunTest::WriteNewGame()
{
    std::string error;
    ASSERT_TRUE(sample::SaveNewGame(LockDirectory(), &error)) << error;
}

double ShareOfPictureOnScreen(const std::vector<uint8_t>& picture, int32_t width, int32_t left,
                              int32_t top)
{
    plat::Display* display = GetDisplay();
    if (display == nullptr || width <= 0 || picture.empty()) return 0.0;
    plat::SurfaceLock lock;
    if (display->Primary().Lock(&lock) != plat::kGfxOk) return 0.0;
    // The height follows from the size: 256000 pixels at width 640 make 400 rows.
    const int32_t height = static_cast<int32_t>(picture.size() / static_cast<size_t>(width));
    uint64_t same = 0;
    for (int32_t y = 0; y < height && top + y < lock.height; ++y) {
        // Rows are found by the pitch, which can be larger than the visible width.
        const uint8_t* row =
            lock.pixels + static_cast<size_t>(top + y) * static_cast<size_t>(lock.pitch);
        for (int32_t x = 0; x < width && left + x < lock.width; ++x) {
            // Palette indices are compared, not colours, so a palette fade does not change the
            // share.
            if (row[left + x] == picture[static_cast<size_t>(y) * static_cast<size_t>(width) +
                                         static_cast<size_t>(x)])
                ++same;
        }
    }
    display->Primary().Unlock();
    // Divided by the whole picture, including what falls off the screen: a picture with its lower
    // half below the edge reaches 0.5 at best.
    return static_cast<double>(same) / static_cast<double>(picture.size());
}

void ProbeSampleRunTest::SetUp()
{
    SampleRunTest::SetUp();
    // The probe's idle ends; the engine's own idle work runs its course.
    plat::SetIdleStepLimit(0);
    app.SetLockDirectory(LockDirectory());
    pubwriter::InfoFile info = sample::SampleInfoFile();
    info.info.controlProgram = "PROBEGAME.DLL";
    // Overwrites the info file in this case's own copy, after the base has put it there and before
    // a test starts the engine.
    ASSERT_TRUE(pubwriter::WriteInfoFile(DataFile("KESTAINF.DAT"), info));
}

void ProbeSampleRunTest::TearDown()
{
    // A script left in the probe would act on the shut-down's events.
    if (ProbeState* probe = Probe()) probe->Reset();
    // The engine has to end while its host, windows and settings still exist; the base tear-down
    // takes them away.
    app.ExitInstance();
    SampleRunTest::TearDown();
}

ProbeState* ProbeSampleRunTest::Probe()
{
    // Looked up afresh on each call, so no pointer is kept beyond the library's life; null when
    // the export is not found.
    auto get = g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
    return get != nullptr ? get() : nullptr;
}

void MoveMouseTo(int32_t x, int32_t y)
{
    plat::NoteCursorMoved(x, y);
    for (int i = 0; i < 2; ++i)
        plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0, plat::MakePointParam(x, y));
}

void ClickAtScreen(int32_t x, int32_t y)
{
    MoveMouseTo(x, y);
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(x, y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, plat::MakePointParam(x, y));
    plat::RunUntilIdle();
}

// The result points into `pages`, so it is good only as long as that vector is neither changed nor
// destroyed.
const pubwriter::Hotspot* PanelUnitInView(const std::vector<pubwriter::Page>& pages,
                                          const std::string& page, const plat::Rect& window,
                                          plat::Point scroll)
{
    for (const pubwriter::Page& p : pages) {
        if (p.name != page) continue;
        for (const pubwriter::Hotspot& h : p.hotspots) {
            // From page to screen: a hotspot from 100 to 140 has its centre at 120; scrolled by 50
            // in a window starting at 20, it shows at 90.
            const int32_t x = (h.left + h.right) / 2 - scroll.x + window.left;
            const int32_t y = (h.top + h.bottom) / 2 - scroll.y + window.top;
            // A centre exactly on the window's edge does not count as inside.
            if (h.action.verb == 26 && x > window.left && x < window.right && y > window.top &&
                y < window.bottom)
                return &h;
        }
    }
    return nullptr;
}

// Uses the same sum as PanelUnitInView, so it needs the same window and scroll position that the
// hotspot was found with.
void ClickEmbedded(const pubwriter::Hotspot& h, const plat::Rect& window, plat::Point scroll)
{
    ClickAtScreen((h.left + h.right) / 2 - scroll.x + window.left,
                  (h.top + h.bottom) / 2 - scroll.y + window.top);
}

void PressKey(uint32_t virtualKey)
{
    game_start::PressKey(virtualKey);
}

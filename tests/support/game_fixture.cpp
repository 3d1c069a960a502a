/*
 * Runs game library tests against a recording engine window and reset globals. Recording objects
 * append their calls to one shared journal, while engine calls collect in the fake window, and the
 * helpers here filter either record. HandOutHandles and LentTopBar both script the fake by
 * assigning its single respond callback, so the later one replaces the earlier.
 */
#include "tests/support/game_fixture.h"

#include <cstdio>
#include <new>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/events/event_state.h"
#include "game/features/lift.h"
#include "game/features/water_sensors.h"
#include "game/simulation/biome.h"
#include "game/simulation/ocean.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/story/special_pages.h"
#include "game/world/page.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"

std::vector<std::string> g_journal;

std::vector<std::string> JournalOf(const std::string& prefix)
{
    std::vector<std::string> entries;
    for (const std::string& entry : g_journal) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test; an empty prefix selects the whole journal.
        if (entry.rfind(prefix, 0) == 0) entries.push_back(entry);
    }
    return entries;
}

std::vector<uint32_t> ClearsOfWindow(const FakeEngineWindow& engine, int32_t window)
{
    std::vector<uint32_t> out;
    for (const auto& c : engine.calls) {
        // The block is read only when the call carried one; calls without it cannot be matched to
        // a window.
        if ((c.code == kCfClearWindow || c.code == kCfGetEngineWindowDC) && c.hasBlock &&
            c.block.window == window) {
            out.push_back(c.code);
        }
    }
    return out;
}

void HandOutHandles(FakeEngineWindow& engine, uint32_t first)
{
    // The counter lives inside the callback, so it continues from call to call: with first = 1,
    // three opens get 1, 2 and 3. Other codes leave the block unchanged.
    engine.respond = [next = first](uint32_t code, ControlFunctionBlock* block) mutable {
        if (block && (code == kCfLoadWaveSound || code == kCfOpenSpriteAnimation ||
                      code == kCfOpenAVIMovie)) {
            block->handle = next++;
        }
    };
}

void ResetGameLibrary()
{
    ResetGameGlobals();
    // The journal is emptied last, so anything recorded while the globals are being torn down is
    // dropped too.
    g_journal.clear();
}

LentTopBar::LentTopBar(FakeEngineWindow& engine)
    : surface(plat::Surface::Create(640, 56)), dc(plat::CreateSurfaceDC(surface.get()))
{
    // The callback keeps a pointer to this object, so the object must stay alive while the engine
    // can still be asked for a device context.
    engine.respond = [this](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetEngineWindowDC && b) b->handle = dc;
    };
    g_bGameRunning = 1;
    g_Self.m_nTextWindow = kTextWindow;
    g_Self.m_bConscious = 1;
    g_Self.m_dwFlags &= ~kSelfHelpOn;
}

LentTopBar::~LentTopBar()
{
    // This runs before the surface member is destroyed, so the context never outlives the surface
    // it draws on.
    plat::DeleteDC(dc);
}

void GameTest::SetUp()
{
    plat::ResetWindowsAndQueue();
    plat::UseManualClock(100000);
    ResetGameLibrary();
    engine = std::make_unique<FakeEngineWindow>();
}

void GameTest::TearDown()
{
    engine.reset();
    ResetGameLibrary();
    plat::ResetWindowsAndQueue();
    plat::UseRealClock();
}

std::vector<std::string> GameTest::LogLines() const
{
    return engine->Texts(kCfEngineLog);
}

RecordingSite::RecordingSite(const char* name, CBiome* biome)
{
    CopyName(name, m_szName);
    m_pBiome = biome;
}

void RecordingSite::OnTimeOfDayChange(uint32_t bPlaySounds, uint32_t bPalettes, uint16_t state,
                                      uint32_t a3, uint32_t a4, double fraction)
{
    // Time changes go into the site's own list rather than the journal, keeping the arguments as
    // typed values.
    changes.push_back({bPlaySounds, bPalettes, state, a3, a4, fraction});
}

RecordingPage::RecordingPage(const char* name)
{
    CopyName(name, m_szName);
}

uint32_t RecordingPage::IsNamed(const char* name)
{
    return NameEquals(m_szName, name);
}

RecordingSpotFX::RecordingSpotFX(const char* name, uint16_t id, uint32_t on, uint32_t playing)
{
    std::snprintf(m_szFile, sizeof m_szFile, "%s", name);
    m_wOwnerId = id;
    m_bOn = on;
    m_bPlaying = playing;
}

uint32_t RecordingSpotFX::Stop()
{
    m_bPlaying = 0;
    // The entry starts with the file name, so an effect named "drip" records "drip Stop".
    g_journal.push_back(std::string(m_szFile) + " Stop");
    return 1;
}

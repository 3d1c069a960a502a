// The engine effects against the fake engine window: what each operation sends, the locks and
// the mute, the palette files, the blend and tint, the movie options, fonts, jiggles and the
// mouse-damping filter.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/story/game_progress.h"
#include "game/story/media_callbacks.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/ui/messages.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/pubwriter/palette_writer.h"

namespace {

using Codes = std::vector<uint32_t>;

// Drives the global g_EngineFX with scripted engine answers and checks both the control codes that
// go out and the state left behind: handles, lock owners, the working palette and the lookup name.
// A test calls an operation, then reads the recorded calls in the order they arrived. An answer of
// 2 makes the engine refuse a call, and a script that has run out counts as success. The palette
// fixture adds files on a mapped drive and runs Init again. Flat fills a palette with one grey and
// flags 7, so blends and tints can be worked out by hand and the flags seen to survive.
plat::Palette Flat(uint8_t value)
{
    plat::Palette p;
    for (plat::PaletteEntry& e : p) e = {value, value, value, 7};
    return p;
}

class EngineFXTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Handle 5 is what the tests expect back from a wave load and from opening an animation or
        // a movie.
        HandOutHandles(*engine, 5);
    }
    // Searches from the newest call backwards, so a code sent several times yields its latest
    // block. The result is a reference into the recorded calls: read it before sending or clearing
    // more. A miss adds a non-fatal failure and the test runs on.
    const FakeEngineWindow::Call& Last(uint32_t code) const
    {
        for (auto it = engine->calls.rbegin(); it != engine->calls.rend(); ++it) {
            if (it->code == code) return *it;
        }
        ADD_FAILURE() << "no call " << code;
        return engine->calls.front();
    }
};

// A data directory on a mapped drive, with palette files written into it.
class EngineFXPaletteTest : public EngineFXTest {
protected:
    void SetUp() override
    {
        EngineFXTest::SetUp();
        plat::MapDrive('T', dir.path());
        // The drive letter maps to the temporary directory, so this names the same DATA folder
        // that WritePalette fills.
        engine->dataDirectory = "T:\\DATA";
        // Init has to follow the new data directory to pick it up. Clearing afterwards drops what
        // Init itself sent, so a test can expect an empty call list.
        g_EngineFX.Init();
        engine->calls.clear();
    }
    void TearDown() override
    {
        // Runs while the temporary directory still exists, because the dir member is destroyed
        // only after TearDown.
        plat::UnmapAllDrives();
        EngineFXTest::TearDown();
    }
    void WritePalette(const std::string& name, const plat::Palette& p)
    {
        // The string is built from an iterator pair, not a C string, so the zero bytes in the
        // binary file are kept. Names passed here use forward slashes, while the code under test
        // is given backslashes.
        std::vector<uint8_t> bytes = pubwriter::BuildRiffPaletteFile(p);
        dir.write("DATA/" + name, std::string(bytes.begin(), bytes.end()));
    }
    vivtest::TempDir dir;
};

TEST_F(EngineFXTest, PlayWavLoadsOnceWithTheWaveCallbackThenPlaysFromTheStart)
{
    EXPECT_EQ(g_EngineFX.PlayWav("sounds\\a.wav", 0, -300), 1u);
    EXPECT_EQ(engine->Codes(), (Codes{kCfLoadWaveSound, kCfPlayWaveSound}));
    const ControlFunctionBlock& load = engine->calls[0].block;
    // Copied to a local so that EXPECT_EQ binds to the copy and not to the block's own field. The
    // unary plus on the other fields does the same.
    MediaEventCallback callback = load.callback;
    EXPECT_EQ(callback, &OnWaveEvent);
    EXPECT_EQ(+load.flag3, 0u);
    EXPECT_EQ(+load.volume, -300);
    EXPECT_EQ(+engine->calls[1].block.handle, 5u);
    // flag1 asks for playback from the start.
    EXPECT_EQ(+engine->calls[1].block.flag1, 1u);
}

TEST_F(EngineFXTest, NoWaveStartsWhileMutedForAnotherSoundOwnerOrWithoutAName)
{
    struct Case {
        const char* what;
        uint32_t muted;
        uint16_t lockOwner;
        const char* file;
    };
    for (const Case& c : {Case{"muted", 1, 0, "a.wav"}, Case{"other owner", 0, 3, "a.wav"},
                          Case{"empty name", 0, 0, ""}, Case{"no name", 0, 0, nullptr}}) {
        SCOPED_TRACE(c.what);
        engine->calls.clear();
        g_bMediaMuted = c.muted;
        g_EngineFX.m_wSoundLockOwner = c.lockOwner;
        // The no-handle value, so a refusal by PlayLoopedWav comes from the case being tested and
        // not from a handle already held.
        uint32_t handle = 0xFFFFFFFF;
        EXPECT_EQ(g_EngineFX.PlayWav(c.file, 2, 0), 0u);
        EXPECT_EQ(g_EngineFX.PlayLoopedWav(c.file, 0, &handle, nullptr, 2), 0u);
        EXPECT_EQ(g_EngineFX.PlayTrackedWav(c.file, &handle, 2, 0), 0u);
        EXPECT_TRUE(engine->calls.empty());
    }
    // The owner of the lock itself plays.
    g_bMediaMuted = 0;
    // The cases above play as owner 2 and are refused under lock owner 3. With the lock at 2 the
    // same owner gets through.
    g_EngineFX.m_wSoundLockOwner = 2;
    EXPECT_EQ(g_EngineFX.PlayWav("a.wav", 2, 0), 1u);
}

TEST_F(EngineFXTest, LoopedWavAtAHotspotIsPlacedThereBeforeItPlays)
{
    uint32_t handle = 0xFFFFFFFF;
    EXPECT_EQ(g_EngineFX.PlayLoopedWav("sounds\\rain.wav", -500, &handle, "yRain", 0), 1u);
    // The order matters: the sound is placed while it is loaded but still silent, so it does not
    // begin at the wrong position.
    EXPECT_EQ(engine->Codes(),
              (Codes{kCfLoadWaveSound, kCfPositionSoundAtHotspot, kCfPlayWaveSound}));
    EXPECT_EQ(handle, 5u);
    // flag3 marks the load as looped; PlayWav sends 0 here.
    EXPECT_EQ(+engine->calls[0].block.flag3, 1u);
    EXPECT_EQ(std::string(engine->calls[1].block.hotspot), "yRain");

    // A handle still held is not replaced.
    engine->calls.clear();
    // The handle still holds 5 from the first call, so this one returns 0 before anything is sent.
    EXPECT_EQ(g_EngineFX.PlayLoopedWav("sounds\\rain.wav", 0, &handle, nullptr, 0), 0u);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(EngineFXTest, ALoopedWavThatDoesNotLoadLeavesNoHandleAndSaysSo)
{
    // Refuses the load alone and would accept the rest, so the absence of a play call below shows
    // that PlayLoopedWav stopped by itself.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfLoadWaveSound ? 2u : 0u;
    };
    uint32_t handle = 0xFFFFFFFF;
    EXPECT_EQ(g_EngineFX.PlayLoopedWav("x.wav", 0, &handle, "yRain", 0), 0u);
    EXPECT_EQ(handle, 0xFFFFFFFFu);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"VivaGame.dll: PlayLoopedWav failed - x.wav"});
    EXPECT_EQ(engine->Count(kCfPlayWaveSound), 0u);
}

TEST_F(EngineFXTest, ClosingAWaveForgetsItsHandleOnlyWhenTheEngineReleasedIt)
{
    uint32_t handle = 9;
    // One refusal is scripted. The first close uses it up and keeps handle 9 for another try; the
    // second finds the script empty, succeeds and resets the handle to 0xFFFFFFFF.
    engine->answers = {2};
    EXPECT_EQ(g_EngineFX.CloseWav(&handle), 0u);
    EXPECT_EQ(handle, 9u);
    EXPECT_EQ(g_EngineFX.CloseWav(&handle), 1u);
    EXPECT_EQ(handle, 0xFFFFFFFFu);
    // Without a handle, volume and stop send nothing.
    engine->calls.clear();
    EXPECT_EQ(g_EngineFX.SetWavVolume(0xFFFFFFFF, 0), 0u);
    EXPECT_EQ(g_EngineFX.StopWav(0xFFFFFFFF), 0u);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(EngineFXTest, LocksAreTakenWhenFreeAndFreedOnlyByTheirOwner)
{
    EXPECT_EQ(g_EngineFX.LockPalette(10), 1u);
    // The lock does not nest: even its owner gets 0 when taking it again. Owner 0 means free, as
    // the check after the unlock shows.
    EXPECT_EQ(g_EngineFX.LockPalette(10), 0u);
    EXPECT_EQ(g_EngineFX.UnlockPalette(3), 0u);
    EXPECT_EQ(g_EngineFX.UnlockPalette(10), 1u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(g_EngineFX.LockSound(2), 1u);
    EXPECT_EQ(g_EngineFX.UnlockSound(9), 0u);
    EXPECT_EQ(g_EngineFX.UnlockSound(2), 1u);
}

TEST_F(EngineFXPaletteTest, PaletteFilesMustBeExactly1048BytesOfRiff)
{
    WritePalette("good.pal", Flat(40));
    std::vector<uint8_t> bytes = pubwriter::BuildRiffPaletteFile(Flat(40));
    std::string good(bytes.begin(), bytes.end());
    // Each bad file breaks one rule: 1047 bytes, 1049 bytes, or the right 1048 bytes with a wrong
    // signature.
    dir.write("DATA/short.pal", good.substr(0, 1047));
    dir.write("DATA/long.pal", good + "x");
    dir.write("DATA/notriff.pal", "RIFX" + good.substr(4));

    plat::PaletteEntry out[256] = {};
    for (const char* bad : {"short.pal", "long.pal", "notriff.pal", "missing.pal"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(g_EngineFX.LoadPaletteFile(bad, out), 0u);
        // The buffer started as zeros, so a zero entry shows that a rejected file wrote nothing
        // into it.
        EXPECT_EQ(out[100], plat::PaletteEntry{});
    }
    // The file was written as good.pal; the upper-case name must find it too.
    EXPECT_EQ(g_EngineFX.LoadPaletteFile("GOOD.PAL", out), 1u);
    EXPECT_EQ(out[100], (plat::PaletteEntry{40, 40, 40, 7}));
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(EngineFXPaletteTest, LoadPaletteTintsTheWorkingPaletteAndSendsItTimedOrFaded)
{
    WritePalette("palettes/day.pal", Flat(230));
    g_EngineFX.m_nTintRed = 40;
    // Three seconds, timed, for owner 10. The step count is 2 * 3 + 2 = 8.
    EXPECT_EQ(g_EngineFX.LoadPalette("palettes\\day.pal", "lookups\\day.xft", 3, 1, 10, 0), 1u);
    const FakeEngineWindow::Call& timed = Last(kCfChangePalette);
    EXPECT_EQ(+timed.block.value, 8u);   // 2n + 2 steps
    EXPECT_EQ(+timed.block.handle, 3u);  // over n seconds
    ASSERT_EQ(timed.palette.size(), 256u);
    EXPECT_EQ(timed.palette[61], (plat::PaletteEntry{230, 230, 230, 7}));
    // The tint starts at entry 62, and 230 + 40 = 270 is clamped to 255. Entry 61 just below keeps
    // its 230.
    EXPECT_EQ(timed.palette[62], (plat::PaletteEntry{255, 230, 230, 7}));
    EXPECT_EQ(std::string(g_EngineFX.m_szPaletteLookup), "lookups\\day.xft");
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 10u);

    // The same owner loads again, untimed: a fade to the palette.
    EXPECT_EQ(g_EngineFX.LoadPalette("palettes\\day.pal", nullptr, 2, 0, 10, 1), 1u);
    const FakeEngineWindow::Call& faded = Last(kCfFadePaletteToTarget);
    EXPECT_EQ(+faded.block.flag1, 1u);
    EXPECT_EQ(+faded.block.value, 2u);
    EXPECT_EQ(+faded.block.handle, 100u);
    EXPECT_EQ(std::string(g_EngineFX.m_szPaletteLookup), "lookups\\day.xft");

    // Another owner is refused while 10 holds the lock.
    engine->calls.clear();
    EXPECT_EQ(g_EngineFX.LoadPalette("palettes\\day.pal", nullptr, 0, 1, 3, 0), 0u);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(EngineFXPaletteTest, WhileTheConsoleIsOpenPalettesAreLeftAloneAndReportDone)
{
    WritePalette("night.pal", Flat(9));
    g_GameProgress.m_bConsoleOpen = 1;
    // Returns 1 although nothing is sent, so a caller can't tell a held-back palette from an
    // applied one. The working palette, the lock owner and the lookup name must all stay as they
    // were.
    EXPECT_EQ(g_EngineFX.LoadPalette("night.pal", "night.xft", 0, 1, 4, 0), 1u);
    plat::Palette day = Flat(50);
    EXPECT_EQ(g_EngineFX.SetDayNightPalette(day.data(), day.data(), 0.3, "a", "b", 0, 1, 0, 4), 1u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(g_EngineFX.m_WorkingPalette[100], plat::PaletteEntry{});
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(std::string(g_EngineFX.m_szPaletteLookup), "");
}

// A new game's saved state being loaded holds the palette loads back; the time of day's blend
// is held back only by the console.
TEST_F(EngineFXPaletteTest, ANewGameLoadHoldsBackOnlyThePaletteLoads)
{
    WritePalette("night.pal", Flat(9));
    // Holds back LoadPalette and SetPalette, which still report 1 and take no lock.
    g_bNewGameLoad = 1;
    plat::Palette day = Flat(50);
    EXPECT_EQ(g_EngineFX.LoadPalette("night.pal", "night.xft", 0, 1, 4, 0), 1u);
    EXPECT_EQ(g_EngineFX.SetPalette(day.data(), "day.xft", 0, 1, 4, 0), 1u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(g_EngineFX.m_WorkingPalette[100], plat::PaletteEntry{});
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);

    // The flag is still set here, yet the blend goes out and owner 4 takes the lock.
    EXPECT_EQ(g_EngineFX.SetDayNightPalette(day.data(), day.data(), 0.3, "a", "b", 0, 1, 0, 4), 1u);
    EXPECT_EQ(engine->Count(kCfChangePalette), 1u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 4u);
    // The flag is a global, so it is put back by hand for whatever runs next in this process.
    g_bNewGameLoad = 0;
}

TEST_F(EngineFXPaletteTest, ApplyFlagZeroOnlyChangesTheWorkingPalette)
{
    WritePalette("dusk.pal", Flat(80));
    // With the flag at 0 the load still succeeds and fills the working palette, but sends nothing.
    // JumpToPage relies on this flag to keep palettes from being sent during a jump.
    g_EngineFX.m_bApplyPalette = 0;
    EXPECT_EQ(g_EngineFX.LoadPalette("dusk.pal", nullptr, 0, 1, 5, 0), 1u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(g_EngineFX.m_WorkingPalette[200], (plat::PaletteEntry{80, 80, 80, 7}));
}

TEST_F(EngineFXTest, DayNightPaletteBlendsFromEntry62AndTakesTheLookupOfTheNearerHalf)
{
    plat::Palette night = Flat(10);
    plat::Palette dawn = Flat(20);
    EXPECT_EQ(g_EngineFX.SetDayNightPalette(night.data(), dawn.data(), 0.55, "night.xft",
                                            "dawn.xft", 4, 1, 0, 8),
              1u);
    const FakeEngineWindow::Call& change = Last(kCfChangePalette);
    // Given 4, this sends 2 * 4 = 8 steps, without the two extra steps of a timed LoadPalette.
    EXPECT_EQ(+change.block.value, 8u);  // 2n steps
    EXPECT_EQ(change.palette[61], (plat::PaletteEntry{10, 10, 10, 7}));
    // 10 + 0.55 * (20 - 10) = 15.5, which is cut to 15 and not rounded up. Entries below 62 come
    // unblended from the first palette.
    EXPECT_EQ(change.palette[62], (plat::PaletteEntry{15, 15, 15, 7}));
    EXPECT_EQ(std::string(g_EngineFX.m_szPaletteLookup), "dawn.xft");
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 8u);

    // Exactly 0.5 already counts as the second palette's half; 0.49 below still takes the first
    // one's lookup.
    g_EngineFX.SetDayNightPalette(night.data(), dawn.data(), 0.5, "night.xft", "dawn.xft", 0, 0, 0,
                                  8);
    EXPECT_EQ(std::string(g_EngineFX.m_szPaletteLookup), "dawn.xft");
    g_EngineFX.SetDayNightPalette(night.data(), dawn.data(), 0.49, "night.xft", "dawn.xft", 0, 0, 0,
                                  8);
    EXPECT_EQ(std::string(g_EngineFX.m_szPaletteLookup), "night.xft");
}

// At a feature whose page follows the day and night palettes (flag 0x20), outside the
// basements, the nearer palette is taken whole: no blend, no site tint, its system colours too.
TEST_F(EngineFXTest, AtADayNightFeatureTheNearerPaletteIsTakenWhole)
{
    plat::Palette night = Flat(10);
    plat::Palette dawn = Flat(20);
    // Different system colours in the two palettes let entry 3 show which one was used, since a
    // blend takes that entry from the first palette.
    night[3] = {1, 2, 3, 0};
    dawn[3] = {4, 5, 6, 0};
    // Static so that the lambda below can count without capturing anything. The separate
    // assignment resets it on each run of the test, because a static is initialised only once.
    static int tints;
    tints = 0;
    const auto savedTint = g_EngineFXHooks.tintSitePalette;
    g_EngineFXHooks.tintSitePalette = [](plat::PaletteEntry*) { ++tints; };
    CFeature panel("fpanel", 0x20, 0);
    CFeature plain("fplain", 0, 0);
    struct Row {
        CFeature* feature;
        const char* location;
        double ratio;
        plat::PaletteEntry entry3, entry100;
        int tints;
    };
    // Only the first two rows take a palette whole, giving 20 at ratio 0.5 and 10 at 0.49 with no
    // tint. Changing the location to BR, dropping the flag or having no feature each brings back
    // the blend: 10 + 0.5 * 10 = 15, entry 3 from the first palette and one call to the tint hook.
    const Row rows[] = {
        {&panel, "R4", 0.5, {4, 5, 6, 0}, {20, 20, 20, 7}, 0},
        {&panel, "R4", 0.49, {1, 2, 3, 0}, {10, 10, 10, 7}, 0},
        {&panel, "BR", 0.5, {1, 2, 3, 0}, {15, 15, 15, 7}, 1},
        {&plain, "R4", 0.5, {1, 2, 3, 0}, {15, 15, 15, 7}, 1},
        {nullptr, "R4", 0.5, {1, 2, 3, 0}, {15, 15, 15, 7}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.location);
        SCOPED_TRACE(row.ratio);
        tints = 0;
        g_Self.m_pFeature = row.feature;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", row.location);
        EXPECT_EQ(g_EngineFX.SetDayNightPalette(night.data(), dawn.data(), row.ratio, "n", "d", 0,
                                                1, 0, 8),
                  1u);
        const FakeEngineWindow::Call& change = Last(kCfChangePalette);
        EXPECT_EQ(change.palette[3], row.entry3);
        EXPECT_EQ(change.palette[100], row.entry100);
        EXPECT_EQ(tints, row.tints);
    }
    // The features are locals of this test, so the global pointer must be cleared before they go
    // out of scope. The hook is put back for the same reason: it outlives the test.
    g_Self.m_pFeature = nullptr;
    g_EngineFXHooks.tintSitePalette = savedTint;
}

TEST_F(EngineFXTest, AFailedDayNightChangeKeepsTheLookupAndTheOwner)
{
    plat::Palette p = Flat(10);
    // The engine refuses the change. Owner and lookup are recorded only after it accepts, so both
    // still hold their starting values.
    engine->answers = {2};
    EXPECT_EQ(g_EngineFX.SetDayNightPalette(p.data(), p.data(), 1.0, "a", "b", 0, 1, 0, 8), 0u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(std::string(g_EngineFX.m_szPaletteLookup), "");
}

TEST_F(EngineFXTest, BlendRatiosOutsideZeroToOneAreLoggedAndClamped)
{
    plat::Palette from = Flat(10);
    plat::Palette to = Flat(200);
    plat::Palette out{};
    // 1.5 is clamped to 1, so entries from 62 up equal the second palette. Entries below 62 are
    // copied from the first.
    g_EngineFX.MakeIntermediatePalette(from.data(), to.data(), out.data(), 1.5, 62);
    EXPECT_EQ(out[62], (plat::PaletteEntry{200, 200, 200, 7}));
    EXPECT_EQ(out[0], from[0]);
    // The palettes are swapped here, so -1 clamped to 0 must give the first argument, the one
    // filled with 200.
    g_EngineFX.MakeIntermediatePalette(to.data(), from.data(), out.data(), -1, 62);
    EXPECT_EQ(out[255], to[255]);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"vivagame.dll: dRatio > 1 in MakeIntermediatePalette",
                                        "vivagame.dll: dRatio < 0 in MakeIntermediatePalette"}));
}

TEST_F(EngineFXTest, TintClampsAndNeverTouchesTheSystemColours)
{
    plat::Palette p = Flat(230);
    g_EngineFX.m_nTintRed = 40;
    // 230 - 240 = -10 is clamped to 0, while red goes the other way to 255. Green has no tint set
    // and the flags byte stays 7.
    g_EngineFX.m_nTintBlue = -240;
    g_EngineFX.TintPalette(p.data());
    EXPECT_EQ(p[61], (plat::PaletteEntry{230, 230, 230, 7}));
    EXPECT_EQ(p[62], (plat::PaletteEntry{255, 230, 0, 7}));
    EXPECT_EQ(p[255], (plat::PaletteEntry{255, 230, 0, 7}));
}

// A one-off animation: play mode 1, not looped, every column, no tidy-up on stop, no loop limit
// or sound loops, the library's animation callback; then played from the start.
TEST_F(EngineFXTest, PlayAnimOpensAOneOffAnimationThenPlaysItFromTheStart)
{
    uint32_t handle = 0;
    g_EngineFX.PlayAnim("anims\\bird.tan", &handle, -1, 66, 12, 34, 1, 1, "sounds\\bird.wav");
    ASSERT_EQ(engine->Codes(), (Codes{kCfOpenSpriteAnimation, kCfPlaySpriteAnimation}));
    // One block layout serves different control codes, so a field's meaning depends on the code:
    // on open, handle carries the play mode, while on play it is the real handle 5.
    const ControlFunctionBlock& open = engine->calls[0].block;
    EXPECT_EQ(engine->calls[0].text, "anims\\bird.tan");
    EXPECT_EQ(engine->calls[0].secondPath, "sounds\\bird.wav");
    EXPECT_EQ(int32_t{open.window}, -1);
    EXPECT_EQ(int32_t{open.x}, 12);
    EXPECT_EQ(int32_t{open.y}, 34);
    EXPECT_EQ(uint32_t{open.handle}, 1u);          // play mode
    EXPECT_EQ(uint32_t{open.value}, 66u);          // frame delay
    EXPECT_EQ(uint32_t{open.flag2}, 0u);           // not looped
    EXPECT_EQ(uint32_t{open.flag1}, 1u);           // leave the last frame
    EXPECT_EQ(uint32_t{open.index}, 0u);           // no loop time limit
    EXPECT_EQ(uint32_t{open.flag3}, 0u);           // no sound loops
    EXPECT_EQ(int32_t{open.pan}, 1);               // on the page
    EXPECT_EQ(uint32_t{open.width}, 0xFFFFFFFFu);  // every column
    EXPECT_EQ(int32_t{open.volume}, 0);            // no tidy-up on stop
    const MediaEventCallback callback = open.callback;
    // Checks only that some callback is set, unlike the wave and movie tests, which compare with a
    // named function.
    EXPECT_NE(callback, nullptr);
    EXPECT_EQ(handle, 5u);
    const ControlFunctionBlock& play = engine->calls[1].block;
    EXPECT_EQ(uint32_t{play.handle}, 5u);
    EXPECT_EQ(uint32_t{play.flag1}, 1u);  // from the start
    EXPECT_EQ(uint32_t{play.flag2}, 0u);  // not in the foreground
}

TEST_F(EngineFXTest, PlayAviOpensWithItsOptionsInOrderThenPlaysWithTheRewindGiven)
{
    EXPECT_EQ(g_EngineFX.PlayAvi("movies\\a.avi", 10, 20, -400, 1, "R4", 1, 1, 1, 0), 1u);
    // The options go out between open and play, so the movie is fully set up before its first
    // frame shows.
    EXPECT_EQ(engine->Codes(),
              (Codes{kCfOpenAVIMovie, kCfSetAVIMovieTransparentColour, kCfSetAVIMovieVolume,
                     kCfSetAVIMovieOwnerPage, kCfEnableAVIMovieSaveUnder, kCfSetAVIMovieSynth,
                     kCfPlayAVIMovie}));
    const ControlFunctionBlock& open = engine->calls[0].block;
    MediaEventCallback callback = open.callback;
    EXPECT_EQ(callback, &OnMovieEvent);
    EXPECT_EQ(+open.window, -1);
    EXPECT_EQ(+open.flag2, 0u);  // not looped
    EXPECT_EQ(+open.flag1, 0u);  // with its sound
    EXPECT_EQ(+engine->calls[1].block.colour, 0x00FFFF00u);
    EXPECT_EQ(std::string(engine->calls[3].block.page), "R4");
    // The last argument of PlayAvi is passed on as the rewind flag: 0 here, 1 for the second
    // movie.
    EXPECT_EQ(+engine->calls[6].block.flag1, 0u);
    EXPECT_EQ(g_EngineFX.m_hAvi, 5u);

    // Bound to no page, at full volume, with no options: open and play only.
    engine->calls.clear();
    // Volume 0 and the page name NOWHERE each drop their own message, as do the options given as
    // 0.
    g_EngineFX.PlayAvi("movies\\b.avi", 0, 0, 0, 0, "NOWHERE", 1, 0, 0, 1);
    EXPECT_EQ(engine->Codes(), (Codes{kCfOpenAVIMovie, kCfPlayAVIMovie}));
    EXPECT_EQ(+engine->calls[1].block.flag1, 1u);
}

TEST_F(EngineFXTest, ALoopedMovieIsRememberedAndResumedOnlyAtItsPage)
{
    g_EngineFX.PlayLoopedAvi("movies\\loop.avi", 7, 8, -100, 0, "R4", 1, 0, 1);
    EXPECT_EQ(g_EngineFX.m_bLoopedAvi, 1u);
    EXPECT_EQ(std::string(g_EngineFX.m_szLoopedAviPath), "movies\\loop.avi");
    // Marks the movie as no longer open, so that the calls to ResumeLoopedAvi below have something
    // to resume.
    g_EngineFX.m_hAvi = 0xFFFFFFFF;  // the engine released it

    engine->calls.clear();
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "R5");
    g_EngineFX.ResumeLoopedAvi(1);
    EXPECT_TRUE(engine->calls.empty());
    // The page was remembered as R4. The lower-case name still matches, so the last resume goes
    // through, and the one given 0 is held back by its argument alone.
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "r4");
    g_EngineFX.ResumeLoopedAvi(0);
    EXPECT_TRUE(engine->calls.empty());
    g_EngineFX.ResumeLoopedAvi(1);
    // Resumed with the remembered arguments and without the creature's set-up.
    EXPECT_EQ(engine->Codes(), (Codes{kCfOpenAVIMovie, kCfSetAVIMovieVolume,
                                      kCfSetAVIMovieOwnerPage, kCfPlayAVIMovie}));
    EXPECT_EQ(+engine->calls[0].block.flag2, 1u);
    EXPECT_EQ(+engine->calls[0].block.x, 7);

    // A plain movie forgets the looped one.
    g_EngineFX.PlayAvi("movies\\b.avi", 0, 0, 0, 0, "nowhere", 0, 0, 0, 1);
    EXPECT_EQ(g_EngineFX.m_bLoopedAvi, 0u);
}

TEST_F(EngineFXTest, JumpToPageHoldsTheApplyFlagForTheJumpOnly)
{
    uint32_t applyDuringJump = 99;
    // Samples the flag while the jump is being handled. By the time JumpToPage returns it is back
    // at 1, so a check afterwards could not see the change. The starting 99 shows whether the
    // sample was taken at all.
    engine->respond = [&](uint32_t code, ControlFunctionBlock*) {
        if (code == kCfGotoPage) applyDuringJump = g_EngineFX.m_bApplyPalette;
    };
    EXPECT_EQ(g_EngineFX.JumpToPage("R4", 1290, 308, 0, 0), 1u);
    EXPECT_EQ(applyDuringJump, 0u);
    EXPECT_EQ(g_EngineFX.m_bApplyPalette, 1u);
    const ControlFunctionBlock& jump = Last(kCfGotoPage).block;
    EXPECT_EQ(std::string(jump.page), "R4");
    EXPECT_EQ(std::string(jump.transition), "none");
    EXPECT_EQ(+jump.flag2, 0u);  // no history
    EXPECT_EQ(+jump.flag3, 0u);  // with present
    EXPECT_EQ(+jump.x, 1290);
    EXPECT_EQ(+jump.y, 308);

    // The refused jump returns 0 and names the page in the log.
    engine->answers = {2};
    EXPECT_EQ(g_EngineFX.JumpToPage("R9", 0, 0, 1, 0), 0u);
    EXPECT_EQ(LogLines().back(), "VivaGame.dll: totally failed to jump to R9");
}

TEST_F(EngineFXTest, ALogicalFontGivesBackOnlyAContextTheEngineLent)
{
    std::string face;
    int32_t height = 0;
    engine->respond = [&](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetEngineWindowDC) b->handle = 77;
        if (code == kCfCreateDeleteLogicalFont) {
            // The font request is read here, during the call, and its values are copied out, so
            // that the test does not depend on the pointer afterwards.
            const auto* request = static_cast<const plat::LogFont*>(b->pointer);
            face = request->faceName;
            height = request->height;
            b->handle = 12;
        }
    };
    uint32_t font = 0;
    EXPECT_EQ(g_EngineFX.CreateLogicalFont("systemfont", 18, &font), 1u);
    EXPECT_EQ(engine->Codes(),
              (Codes{kCfGetEngineWindowDC, kCfCreateDeleteLogicalFont, kCfReleaseEngineWindowDC}));
    EXPECT_EQ(font, 12u);
    EXPECT_EQ(face, "systemfont");
    EXPECT_EQ(height, 18);
    EXPECT_EQ(+engine->calls[2].block.handle, 77u);

    engine->calls.clear();
    // The context is refused but the font is accepted. The font is still made, and no release is
    // sent because no context was lent.
    engine->answers = {2, 0};
    EXPECT_EQ(g_EngineFX.CreateLogicalFont("zum", 12, &font), 1u);
    EXPECT_EQ(engine->Codes(), (Codes{kCfGetEngineWindowDC, kCfCreateDeleteLogicalFont}));
}

TEST_F(EngineFXTest, AFontPathPastTheBufferFailsWithTheFontMessage)
{
    // With 250 characters taken by the directory, the joined font path no longer fits. The failure
    // is logged and no font message reaches the engine.
    engine->dataDirectory = std::string(250, 'D');
    g_EngineFX.Init();
    EXPECT_EQ(engine->Count(kCfAddRemoveFontResource), 0u);
    std::vector<std::string> log = LogLines();
    // Stops the test here if nothing was logged, since log[0] needs at least one line.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "VivaGame.dll - AddRemoveFontResource failed: zum.ttf");
}

TEST_F(EngineFXTest, TheEleventhJiggleIsDroppedAndApplyingEmptiesTheList)
{
    for (int i = 0; i < 11; ++i) g_EngineFX.AddJiggle(i, -i, 1, 1);
    EXPECT_EQ(g_EngineFX.m_dwJiggleCount, 10u);
    EXPECT_EQ(LogLines(),
              std::vector<std::string>{"VivaGame.dll: Add Jiggle() - too many jiggles"});
    // Even when the engine refuses the pan and ApplyJiggles returns 0, the list is emptied, so old
    // jiggles are not sent again with the next batch. The pan's handle field carries the count,
    // 10.
    engine->answers = {2};
    EXPECT_EQ(g_EngineFX.ApplyJiggles(3, 0, 9), 0u);
    const ControlFunctionBlock& pan = Last(kCfPanMainView).block;
    EXPECT_EQ(+pan.handle, 10u);
    EXPECT_EQ(+pan.value, 3u);
    EXPECT_EQ(g_EngineFX.m_dwJiggleCount, 0u);
}

// One damped step of a pan delta.
int32_t Damp(int32_t dx)
{
    // DampMouseMove rewrites both deltas in place. Only the horizontal one is followed here.
    int32_t dy = 0;
    g_EngineFX.DampMouseMove(&dx, &dy);
    return dx;
}

TEST_F(EngineFXTest, DampingSpreadsOneDeltaOverTheRingAndFollowsASteadyOne)
{
    std::vector<int32_t> single{Damp(30)};
    for (int i = 0; i < 21; ++i) single.push_back(Damp(0));
    // With a ring of 20, each step yields 30 / 20 = 1.5, cut to 1. The first result is 0 because a
    // delta does not count in its own step; twenty ones follow, then 0 once it has left the ring.
    std::vector<int32_t> expected(22, 1);
    expected.front() = 0;
    expected.back() = 0;
    EXPECT_EQ(single, expected);

    g_EngineFX.ResetDamping();
    std::vector<int32_t> steady;
    for (int i = 0; i < 25; ++i) steady.push_back(Damp(10));
    // After k earlier deltas of 10 the result is k * 10 / 20 cut to a whole number: 0, 0.5, 1,
    // 1.5, 2, 2.5. Step 19 gives 9.5, hence below 10, and from step 20 the ring is full.
    EXPECT_EQ(std::vector<int32_t>(steady.begin(), steady.begin() + 6),
              (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_LT(steady[19], 10);
    EXPECT_EQ(steady[20], 10);
    EXPECT_EQ(steady[24], 10);

    // A ring of 50 or more is refused.
    g_EngineFX.SetDamping(0.5, 1.0, 50);
    EXPECT_EQ(g_EngineFX.m_nDampingLength, 20);
    EXPECT_EQ(LogLines().back(), "m_lSpeed >= DAMPING_BUFFER_SIZE");
}

TEST_F(EngineFXTest, TheDrunkenCursorPostsMovesUntilTheFilterRunsDry)
{
    engine->respond = [](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetPanningState) b->flag1 = 0;
    };
    // The first call returns 0 and the second returns 1, which sets m_bMoving. That uses one of
    // the twenty ones, leaving nineteen for the cursor.
    Damp(30);
    Damp(0);  // the filter now moves
    ASSERT_EQ(g_EngineFX.m_bMoving, 1u);
    int steps = 0;
    // The cap of 100 ends the loop if the filter does not run dry.
    while (g_EngineFX.UpdateDrunkenCursor() && steps < 100) {
        // Not again within 34 ms.
        size_t before = engine->calls.size();
        // The clock is driven by hand, so this second call falls on the same tick and must send
        // nothing.
        g_EngineFX.UpdateDrunkenCursor();
        EXPECT_EQ(engine->calls.size(), before);
        plat::AdvanceManualTick(34);
        ++steps;
    }
    EXPECT_EQ(steps, 19);
    EXPECT_EQ(g_nDampedDx, 0);
    EXPECT_EQ(g_EngineFX.m_dwWriteIndex, 0u);  // reset once dry
    engine->CollectPosted();
    // Nineteen steps each post a move at 320 + 1 = 321. The call that ends the loop posts one more
    // with no offset, at 320, which makes twenty.
    ASSERT_EQ(engine->posted.size(), 20u);
    EXPECT_EQ(engine->posted.front().message, plat::WM_MOUSEMOVE);
    EXPECT_EQ(plat::PointParamX(engine->posted.front().lParam), 321);
    EXPECT_EQ(plat::PointParamY(engine->posted.front().lParam), 240);
    EXPECT_EQ(plat::PointParamX(engine->posted.back().lParam), 320);
    // The move the engine reports back is not damped again.
    EXPECT_EQ(g_bSkipNextDelta, 1u);
    // Passed through whole. The filter, just reset, would have returned 0 for a first delta.
    EXPECT_EQ(Damp(50), 50);
}

TEST_F(EngineFXTest, TheRecordKeepsThePaletteOwnerAndAShortOneChangesNothing)
{
    vivtest::TempDir dir;
    FILE* f = std::fopen(dir.file("fx.rec").c_str(), "w+b");
    ASSERT_NE(f, nullptr);
    g_EngineFX.m_wPaletteLockOwner = 0x1234;
    EXPECT_EQ(g_EngineFX.Save(f), 1u);
    // The record takes 16 bytes.
    EXPECT_EQ(std::ftell(f), 16);
    g_EngineFX.m_wPaletteLockOwner = 0;
    // Going from writing to reading on one stream needs a reposition in between. The owner was
    // zeroed first, so the value found afterwards must come from the file.
    std::rewind(f);
    EXPECT_EQ(g_EngineFX.Load(f), 1u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0x1234u);
    std::fclose(f);

    // One byte short of a record. If part of it were copied in before the size check, the owner
    // would no longer be 0x1234.
    dir.write("short.rec", std::string(15, '\x05'));
    f = std::fopen(dir.file("short.rec").c_str(), "rb");
    EXPECT_EQ(g_EngineFX.Load(f), 0u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0x1234u);
    EXPECT_EQ(LogLines().back(), "CEngineFX::Load() fread failed");
    std::fclose(f);
}

}  // namespace

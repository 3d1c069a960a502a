// Sites shown to the player against the fake engine window: display and entry with their
// sounds, state images and palettes, the first entry from black, the lights of a basement and
// the box site, from rows of the world's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/story/game_progress.h"
#include "game/story/media_callbacks.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/game_fixture.h"

namespace {

using SiteEntryTest = SiteRowsTest;

TEST_F(SiteEntryTest, R4AtNightThenR10KeepsTheSharedSoundsAndPalettes)
{
    // The clock takes seconds of the day, so this is two in the morning.
    ClockAt(2 * 3600);
    // Health 0.6 is above the 0.5 from which the dying ambience stays silent, and it makes healthy
    // the image to expect.
    rows.celR4->m_dPlantHealth = 0.6;
    Enter(rows.r4, "R4_L");

    // The three ambient records loaded looped, silent, and played.
    std::vector<std::string> looped;
    for (const auto& c : engine->calls)
        if (c.code == kCfLoadWaveSound && uint32_t{c.block.flag3} == 1) {
            EXPECT_EQ(int32_t{c.block.volume}, -10000);
            looped.push_back(c.text);
        }
    EXPECT_EQ(looped, (std::vector<std::string>{g_amb1.szFile, g_amb2.szFile, g_amb3.szFile}));
    // Handles are given out from 100 in loading order, so in the volume check 100 is the day
    // ambience, 101 the night one and 102 the dying one.
    EXPECT_EQ(g_amb1.hWav, 100u);
    EXPECT_EQ(g_amb2.hWav, 101u);
    EXPECT_EQ(g_amb3.hWav, 102u);
    EXPECT_EQ(g_pCurAmbient1, &g_amb1);
    EXPECT_EQ(g_pCurAmbient3, &g_amb3);

    // All five state images are put out, healthy among them, and then healthy alone is shown, so
    // nothing from an earlier state stays up.
    EXPECT_EQ(Images(0),
              (std::vector<std::string>{"dead", "dFlood", "unhealthy", "healthy", "hFlood"}));
    EXPECT_EQ(Images(1), (std::vector<std::string>{"healthy"}));
    EXPECT_EQ(rows.r4->m_wState, 2);
    EXPECT_TRUE(rows.r4->m_dwFlags & 0x80000000u);

    // The night palette with its lookup, set in timed steps.
    ASSERT_EQ(engine->Count(kCfChangePalette), 1u);
    // Entry 100 of each test palette holds a mark by which its file is recognised; MarkOf gives
    // the mark that belongs to a path.
    EXPECT_EQ(Last(kCfChangePalette)->palette.at(100).r, MarkOf("palettes\\rforest\\rf_night.pal"));
    EXPECT_STREQ(g_EngineFX.m_szPaletteLookup, "lookups\\rforest\\rf_night.xft");
    EXPECT_EQ(g_pLastPaletteSet, g_pal4);

    // Night: the day ambience silent, the night one full, no dying ambience at h >= 0.5.
    EXPECT_EQ(Volumes(),
              (std::vector<std::pair<uint32_t, int32_t>>{{100, -10000}, {101, 0}, {102, -10000}}));

    // The night set loaded once each, not looped, with the wave callback.
    std::vector<std::string> night;
    for (const auto& c : engine->calls)
        if (c.code == kCfLoadWaveSound && uint32_t{c.block.flag3} == 0) {
            // The callback is copied out of the block first, since EXPECT_EQ takes its arguments
            // by reference.
            MediaEventCallback callback = c.block.callback;
            EXPECT_EQ(callback, &OnWaveEvent);
            night.push_back(c.text);
        }
    // The count is asserted before the loop indexes the list. The loads run through entries 1 to 7
    // of the set in order; entry 0 is not among them.
    ASSERT_EQ(night.size(), 7u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(night[i], g_set4[i + 1].szFile);

    // R10 shares R4's records and palettes: nothing is loaded, released or sent again.
    engine->calls.clear();
    Enter(rows.r10, "R10_L");
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 0u);
    EXPECT_EQ(engine->Count(kCfChangePalette), 0u);
    EXPECT_EQ(g_amb1.hWav, 100u);
}

TEST_F(SiteEntryTest, StateImagesFollowHealthFloodAndTide)
{
    // A dead-biome site (shoots, no closed-in rule, "celights" while dead and the AEB circuit
    // is on) on cel R4.
    CSite shoots("DB3", 289, 0x5100, &g_DeadBiome, rows.celR4, 0, 0, nullptr, nullptr, nullptr,
                 nullptr, nullptr, nullptr, nullptr, nullptr);
    // One case: the health, soil water and tide to set, then the images and the state number
    // expected. In the table, 1 goes with dead images, 2 with healthy ones, and 5, 6 and 7 with
    // high, middle and low tide.
    struct Row {
        const char* what;
        CSite* site;
        double health;
        double soilWater;
        double tide;
        std::vector<std::string> shown;
        uint16_t state;
    };
    // Several rows sit close to a limit. The shoots site at health 0.2 still shows shoots but at
    // 0.21 is healthy. R4 at 0.1 passes for healthy while dry, yet shows dFlood once the soil
    // water is 50. For the tide site, health picks the d or h prefix and the water volume the
    // rest, so the state number follows the tide alone.
    const Row table[] = {
        {"R4 healthy", rows.r4, 0.5, 0.0, 11.5, {"healthy"}, 2},
        {"R4 closed in", rows.r4, 0.1, 0.0, 11.5, {"healthy"}, 2},
        {"R4 flooded", rows.r4, 0.5, 47.5, 11.5, {"hFlood"}, 2},
        {"R4 flooded, dead", rows.r4, 0.1, 50.0, 11.5, {"dFlood"}, 1},
        {"shoots at h = 0.2",
         &shoots,
         0.2,
         0.0,
         11.5,
         {"dead", "shoot_1", "shoot_2", "shoot_3", "celights"},
         1},
        {"no shoots at h = 0.01", &shoots, 0.01, 0.0, 11.5, {"dead", "celights"}, 1},
        {"shoots turn healthy", &shoots, 0.21, 0.0, 11.5, {"healthy"}, 2},
        {"tide low", rows.o1, 0.0, 0.0, 10.7, {"d_low"}, 7},
        {"tide mid", rows.o1, 0.0, 0.0, 11.0, {"d_mid"}, 6},
        {"tide high", rows.o1, 0.3, 0.0, 11.3, {"h_high"}, 5},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        // Images reads from the recorded calls, so those of the row before have to go first.
        engine->calls.clear();
        // All three inputs are written for every row, so no value carries over from one site to
        // the next.
        row.site->m_pCel->m_dPlantHealth = row.health;
        row.site->m_pCel->m_dSoilWater = row.soilWater;
        g_World.m_pOcean->m_dWaterVol = row.tide;
        Stand(row.site);
        row.site->DisplayState("X");
        EXPECT_EQ(Images(1), row.shown);
        EXPECT_EQ(row.site->m_wState, row.state);
    }
    // The last row was the high tide, and the tide state shown stays recorded after the display.
    EXPECT_EQ(g_wTideStateShown, kTideHigh);
}

TEST_F(SiteEntryTest, FirstEntryAfterTheGameStartsFadesInFromBlack)
{
    ClockAt(8 * 3600);
    g_bSiteRedraw = 1;
    // The pending value does two jobs: being non-zero it asks for the fade from black, and it also
    // gives the fade's length.
    g_dwFadeInPending = 2;
    rows.celR4->m_dPlantHealth = 0.6;
    Stand(rows.r4);
    rows.r4->OnEnter("R4_L");

    const std::vector<uint32_t> codes = engine->Codes();
    // Gives the position of the first call with this code, or the number of calls if there was
    // none.
    const auto at = [&codes](uint32_t code) {
        return std::find(codes.begin(), codes.end(), code) - codes.begin();
    };
    // Black at once, the page repainted, the empty text written, then the day fading in.
    ASSERT_EQ(engine->Count(kCfChangePalette), 2u);
    // The count asserted above guarantees that find_if has a call to return.
    const auto& black = *std::find_if(engine->calls.begin(), engine->calls.end(),
                                      [](const auto& c) { return c.code == kCfChangePalette; });
    EXPECT_EQ(black.palette.at(100).r, MarkOf("palettes\\misc\\black.pal"));
    EXPECT_LT(at(kCfChangePalette), at(kCfRepaintMainPage));
    EXPECT_LT(at(kCfRepaintMainPage), at(kCfGetEngineWindowDC));
    // With exactly two palette changes, the last one is the day palette that follows the black.
    const FakeEngineWindow::Call* day = Last(kCfChangePalette);
    EXPECT_EQ(day->palette.at(100).r, MarkOf("palettes\\rforest\\rf_day.pal"));
    // The day palette went out over a3 = 2 seconds.
    EXPECT_EQ(uint32_t{day->block.value}, 2u * 2 + 2);
    EXPECT_EQ(g_bFadingIn, 1u);
    // The request is used up by this entry, so the next one does not start from black.
    EXPECT_EQ(g_dwFadeInPending, 0u);
    // The hotspot captions wait out the fade.
    EXPECT_EQ(g_dwCaptionHold, 100000u + 6000);
}

// Page-ready drops any old hold before the site enters, so only this entry's fade counts.
TEST_F(SiteEntryTest, AHighlightCaptionWaitsOutTheFadeFromBlackOnly)
{
    // The pending fade, and how many milliseconds after the highlight the caption is still held
    // back.
    struct Case {
        uint32_t fadeInPending;
        uint32_t wait;
    };
    // With a fade pending the caption waits 6000 ms, and without one only 500.
    for (const Case& c : {Case{2, 6000}, Case{0, 500}}) {
        SCOPED_TRACE(c.fadeInPending);
        ClockAt(8 * 3600);
        // The starting tick is kept so that the due time can be reckoned from it and the clock put
        // back for the next case.
        const uint32_t t = plat::GetTickCount();
        g_bSiteRedraw = 1;
        g_dwFadeInPending = c.fadeInPending;
        g_dwCaptionHold = 0;
        Stand(rows.r4);
        std::strcpy(g_Self.m_szLocation, "R4_L");
        g_bSiteFoundOnLoad = 1;
        g_Self.OnPageReady("R4_L");
        OnHotspotHighlight("A_FERN", -1, 1);
        // The limit itself still counts as waiting: with a fade, the caption is due at t + 6000
        // and is written at t + 6001, when m_dwCaptionDue falls to 0.
        plat::SetManualTick(t + c.wait);
        g_Self.UpdateMessageLine();
        EXPECT_NE(g_Self.m_dwCaptionDue, 0u);
        plat::SetManualTick(t + c.wait + 1);
        g_Self.UpdateMessageLine();
        EXPECT_EQ(g_Self.m_dwCaptionDue, 0u);
        plat::SetManualTick(t);
    }
}

TEST_F(SiteEntryTest, LightsOffInTheBasementSwitchesToTheEmergencyPalette)
{
    ClockAt(12 * 3600);
    std::strcpy(g_Self.m_szLocation, "BR");
    g_World.m_dwPowerFlags = 0x77000000;
    Enter(rows.br, "BR_L");
    // With the power on, the basement uses its ordinary lighting, which gives the switch below
    // something to change.
    EXPECT_EQ(g_bLightsAlt, 0u);
    EXPECT_EQ(Last(kCfChangePalette)->palette.at(100).r, MarkOf("palettes\\basement\\b_day.pal"));

    engine->calls.clear();
    // The player is standing in the basement, so the change must come at once and not at the next
    // entry: the sound is loaded and played, and the emergency palette sent.
    g_World.LightsOff(kPowerRainforest | kPowerBasementLights);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\basement\\lightsof.wav"}));
    EXPECT_EQ(engine->Count(kCfPlayWaveSound), 1u);
    EXPECT_EQ(g_bLightsAlt, 1u);
    EXPECT_EQ(Last(kCfChangePalette)->palette.at(100).r,
              MarkOf("palettes\\basement\\emergncy.pal"));
    EXPECT_STREQ(g_EngineFX.m_szPaletteLookup, "lookups\\basement\\emergncy.xft");

    // The display of the basement keeps the switch by its circuit's power.
    g_World.m_dwPowerFlags &= ~kPowerRainforest;
    rows.br->DisplayState("BR_L");
    EXPECT_EQ(g_bLightsAlt, 1u);
}

TEST_F(SiteEntryTest, ARefusedPaletteFileLeavesThePalettesLoadedBefore)
{
    ClockAt(12 * 3600);
    Enter(rows.r4, "R4_L");
    const uint8_t day = MarkOf("palettes\\rforest\\rf_day.pal");
    // This confirms that R4's colours are in the day buffer before the bad file is tried;
    // otherwise the final check would prove nothing.
    ASSERT_EQ(g_pDayPal[100].r, day);
    // A damaged day palette of another set: the day buffer keeps R4's.
    dir.write("DATA/palettes/basement/b_day.pal", "RIFF short");
    // Forgetting the last set keeps the basement's palettes from being taken as already loaded.
    g_pLastPaletteSet = nullptr;
    std::strcpy(g_Self.m_szLocation, "BR");
    Enter(rows.br, "BR_L");
    EXPECT_EQ(g_pDayPal[100].r, day);
}

TEST_F(SiteEntryTest, TheBoxSiteTakesItsSoundsAndAlternatesItsPalettes)
{
    ClockAt(12 * 3600);
    Enter(rows.r4, "R4_L");
    RecordingFeature feature("fwhatever");
    // A current feature is planted so that the display can be seen to drop it.
    g_Self.m_pFeature = &feature;
    engine->calls.clear();

    Stand(rows.angel);
    rows.angel->DisplayState("EAngel1");
    EXPECT_EQ(g_Self.m_pFeature, nullptr);
    // The box site uses its first ambient record in both the first and the third place.
    EXPECT_EQ(g_pCurAmbient1, rows.angel->m_pAmbient1);
    EXPECT_EQ(g_pCurAmbient3, rows.angel->m_pAmbient1);
    // The value 0xFFFFFFFF means no handle: R4's ambience was let go when the box site brought its
    // own.
    EXPECT_EQ(g_amb1.hWav, 0xFFFFFFFFu);
    EXPECT_EQ(engine->Count(kCfSetPanReporting), 1u);

    // The palette sent by the display itself is dropped here, so the marks collected below come
    // from the four ticks alone.
    engine->calls.clear();
    for (int tick = 0; tick < 4; ++tick) rows.angel->OnTimeOfDayChange(1, 1, 20, 0, 1, 1.0);
    std::vector<uint8_t> marks;
    for (const auto& c : engine->calls)
        if (c.code == kCfChangePalette) marks.push_back(c.palette.at(100).r);
    const uint8_t night = MarkOf("palettes\\angel\\eangel1.pal");
    const uint8_t green = MarkOf("palettes\\angel\\green.pal");
    // The display's own daylight took the first turn.
    EXPECT_EQ(marks, (std::vector<uint8_t>{green, night, green, night}));
}

TEST_F(SiteEntryTest, LeavingAndReenteringAfterALoad)
{
    ClockAt(12 * 3600);
    RecordingSpotFX fx("sounds\\x.wav", 0, 1, 1);
    // The effect is a local, so it has to leave the site's list again before the test ends.
    rows.r4->m_FX.push_back(&fx);
    Enter(rows.r4, "R4_L");
    rows.r4->OnLeave();
    EXPECT_EQ(g_Self.m_pLastSite, rows.r4);
    // Leaving must stop the site's effects, which the recording effect notes in the journal.
    EXPECT_EQ(JournalOf("sounds"), (std::vector<std::string>{"sounds\\x.wav Stop"}));
    rows.r4->m_FX.clear();

    // After a load the engine has dropped every sound: the records start afresh.
    engine->calls.clear();
    rows.r4->Reenter();
    // All three ambient records are loaded again, though nothing had released them, because their
    // old handles mean nothing to the engine after a load.
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 3u);
    EXPECT_EQ(g_wPrevDiurnalState, 0);
    // While a game loads no ambient sound starts.
    g_GameProgress.m_bLoading = 1;
    engine->calls.clear();
    rows.r4->Reenter();
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
}

TEST_F(SiteEntryTest, ObjectImagesFollowWhereTheObjectLies)
{
    CSite ce3("CE3", 290, 0x80800, &g_ClubEdenBiome, rows.celR4, 0, 0, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr, nullptr);
    Stand(&ce3);
    // The object's drop zone 7 lies on "nce3dead"; zone 8 the engine refuses.
    uint32_t zone = 7;
    // Only zone 7 gets a good answer to the drop zone request; any other zone is answered with 1,
    // a refusal.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* b) -> uint32_t {
        return code == kCfGetDropZoneInfo && b->handle != 7 ? 1 : 0;
    };
    // The object reports its zone in slot 11 of its info, and the zone reports the hotspot it lies
    // on. Zone 7 leads to NCE3DEAD, which matches the site's image without regard to case, so
    // wifelet is shown. The zone is captured by reference, so changing it later moves the object.
    engine->respond = [&zone](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetGameObjectInfo) b->objectInfo[11] = zone;
        if (code == kCfGetDropZoneInfo) std::strcpy(b->page, "NCE3DEAD");
    };
    ce3.DisplayState("CE3");
    // Not yet regrown: "dead" as well.
    EXPECT_EQ(Images(1), (std::vector<std::string>{"dead", "wifelet"}));
    engine->calls.clear();
    zone = 8;
    ce3.DisplayState("CE3");
    // In zone 8 the lookup fails, so the object counts as lying elsewhere and its image is put
    // out.
    EXPECT_EQ(Images(0), (std::vector<std::string>{"wifelet"}));
}

TEST_F(SiteEntryTest, TheSiteFeatureBecomesCurrentAndHeldObjectsGoHome)
{
    ClockAt(12 * 3600);
    RecordingFeature old("fold");
    RecordingFeature own("fown");
    rows.r4->m_pFeature = &own;
    // The old feature is both the current one and one of the site's list, so it is expected twice
    // in the journal: once when left and once as seen from a distance.
    rows.r4->m_features.push_back(&old);
    g_Self.m_pFeature = &old;
    RecordingObject bottle("bottle", 0x2000000);
    g_Self.m_pObjHolding = &bottle;
    Enter(rows.r4, "R4_L");
    EXPECT_EQ(g_Self.m_pFeature, &own);
    // The order matters: the old feature is left before the new one is displayed and told its page
    // is ready, then the others are drawn in the distance, and the held object is let go last.
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"fold OnLeave", "fown DisplayPage", "fown OnPageReady",
                                        "fold DisplayInDistance", "bottle Deselect"}));
    const std::vector<uint32_t> codes = engine->Codes();
    const auto removed = std::find(codes.begin(), codes.end(), kCfRemoveGameObject);
    ASSERT_NE(removed, codes.end());
    // The return home must directly follow the removal, with no other call between them.
    EXPECT_EQ(*(removed + 1), uint32_t{kCfReturnGameObjectHome});
    // The list held the address of a local feature, so it is emptied before that goes away.
    rows.r4->m_features.clear();

    // In "ce7" the object stays in hand.
    g_journal.clear();
    CSite ce7("CE7", 290, 0x80c00, &g_ClubEdenBiome, rows.celR4, 0, 0, g_pal4, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr, nullptr);
    Enter(&ce7, "CE7_L");
    EXPECT_EQ(JournalOf("bottle"), std::vector<std::string>{});
    // The bottle is a local too, and the player must not go on holding it after the test.
    g_Self.m_pObjHolding = nullptr;
}

TEST_F(SiteEntryTest, RefreshReappliesDaylightAndAsksForRainAgain)
{
    ClockAt(12 * 3600);
    Enter(rows.r4, "R4_L");
    engine->calls.clear();
    rows.r4->RefreshEffects("R4_L");
    // With neither daylight nor rain waiting, a refresh sends the engine nothing at all.
    EXPECT_TRUE(engine->calls.empty());

    g_bDaylightRefreshPending = 1;
    g_bRainingHere = 1;
    rows.r4->RefreshEffects("R4_L");
    // The request is cleared once served, so the next refresh does not send the palette again
    // because of it.
    EXPECT_EQ(g_bDaylightRefreshPending, 0u);
    // The palette goes out although the set has not changed since the entry, which is what the
    // pending flag is for.
    EXPECT_EQ(engine->Count(kCfChangePalette), 1u);
    // Palettes only: no ambient volume set.
    EXPECT_EQ(engine->Count(kCfSetWaveSoundProperty), 0u);
    const FakeEngineWindow::Call* rain = Last(kCfStartParticleOverlay);
    ASSERT_NE(rain, nullptr);
}

TEST_F(SiteEntryTest, NightImagesAndClubLights)
{
    CSite ph1("PH1", 304, 0x10000, &g_HouseBiome, rows.celR4, 0, 0, nullptr, nullptr, nullptr,
              nullptr, nullptr, nullptr, nullptr, nullptr);
    CSite ce12("CE12", 290, 0x80400, &g_ClubEdenBiome, rows.celR4, 0, 0, nullptr, nullptr, nullptr,
               nullptr, nullptr, nullptr, nullptr, nullptr);
    // This ties the club's lights to one power circuit, which the last two rows then test.
    g_ClubEdenBiome.m_dwLightsMask = kPowerAeb;
    struct Row {
        const char* what;
        CSite* site;
        uint32_t timeOfDay;
        uint32_t power;
        std::vector<std::string> shown;
        // For the club the alternate lighting goes with the lights being on; in the basement it
        // comes with the lights going off.
        uint32_t lightsAlt;
    };
    // The two club rows differ only in power: 0x37000000 is 0x77000000 without the bit 0x40000000,
    // and losing that bit is enough to show lightsoff.
    const Row table[] = {
        {"house at night", &ph1, 2 * 3600, 0x77000000, {"night", "night_2"}, 0},
        {"house by day", &ph1, 12 * 3600, 0x77000000, {}, 0},
        {"club lights on", &ce12, 12 * 3600, 0x77000000, {"lightson"}, 1},
        {"club without world power", &ce12, 12 * 3600, 0x37000000, {"lightsoff"}, 0},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.what);
        engine->calls.clear();
        ClockAt(row.timeOfDay);
        // This runs after the clock is set and before the display, so that the house's images go
        // by this row's time.
        g_Timeline.UpdateDaylight(0, 0, 0, 1, 0);
        g_World.m_dwPowerFlags = row.power;
        Stand(row.site);
        row.site->DisplayState("X");
        EXPECT_EQ(Images(1), row.shown);
        EXPECT_EQ(g_bLightsAlt, row.lightsAlt);
    }
    // Read after the last row, this is the club's state while lightsoff is shown.
    EXPECT_EQ(ce12.m_wState, 9);
}

}  // namespace

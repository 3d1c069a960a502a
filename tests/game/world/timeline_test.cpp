// The game clock on the manual tick: advancing, days, daylight, time skips and its record.
#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "tests/support/game_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Fixture for the clock tests. They work on the global g_Timeline and move real time by hand with
// plat::AdvanceManualTick(), so a result depends on the milliseconds a test asks for and not on
// how fast it runs.
class TimelineTest : public GameTest {
protected:
    // A new game's clock at 08:00 on day 0, its real-time base now.
    void StartAt(uint32_t t)
    {
        g_Timeline.SetStartTime(t);
        // Starts the five-second wait of Tick() at the same moment as the clock, so that the 4999
        // and 5000 ms of a test are counted from here.
        g_dwLastTick = plat::GetTickCount();
    }
};

// A feature that notes the game time of each update and whether sound was muted then.
class TimedFeature : public RecordingFeature {
public:
    TimedFeature() : RecordingFeature("timed") {}
    void Update(uint32_t now) override
    {
        // The three lists grow together, so one index describes the same update in each of them.
        times.push_back(now);
        // The mute flag and the sound lock have to be read during the update: SkipTime() has put
        // both back to 0 by the time it returns.
        muted.push_back(g_bMediaMuted);
        soundOwners.push_back(g_EngineFX.m_wSoundLockOwner);
    }
    std::vector<uint16_t> soundOwners;
    std::vector<uint32_t> times;
    std::vector<uint32_t> muted;
};

TEST_F(TimelineTest, TicksAdvanceAtMostOncePerFiveSeconds)
{
    StartAt(kGameStartTime);
    plat::AdvanceManualTick(4999);
    g_Timeline.Tick();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime);
    plat::AdvanceManualTick(1);
    g_Timeline.Tick();
    // 5000 ms at 40 ms a game second.
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 125);
    EXPECT_EQ(g_Timeline.m_dwDay, 1u);
    // 08:00 plus 125 s is 08:02:05, and the text drops the seconds.
    EXPECT_STREQ(g_Timeline.m_szClock, "08:02");
    EXPECT_EQ(g_Timeline.m_wDiurnalState, kDiurnalDay);
    // Paused, no tick advances.
    g_Timeline.Pause(0);
    // 6000 ms is past the five-second wait, so it is the pause and not the wait that holds the
    // clock here.
    plat::AdvanceManualTick(6000);
    g_Timeline.Tick();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 125);
}

TEST_F(TimelineTest, AGapOfTenSecondsAddsNothingButMovesTheBase)
{
    StartAt(kGameStartTime);
    plat::AdvanceManualTick(10000);
    g_Timeline.Advance();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime);
    plat::AdvanceManualTick(9999);
    // Had the first gap left the base alone, this would be a gap of 19999 ms and again too long to
    // count. From the moved base it is 9999 ms, and 9999 / 40 = 249.975 is cut to 249.
    g_Timeline.Advance();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 249);
}

TEST_F(TimelineTest, AStoppedClockAddsNothing)
{
    StartAt(kGameStartTime);
    g_Timeline.SetTicksPerGameSec(kClockStopped);
    // 9000 ms is below the ten-second limit and would be 225 game seconds at 40 ms each, so only
    // the stopped rate explains the zero.
    plat::AdvanceManualTick(9000);
    g_Timeline.Advance();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime);
}

TEST_F(TimelineTest, ANewDayIsAnnouncedOnceAtTheFirstAdvanceAndAtMidnight)
{
    StartAt(kGameStartTime);
    EXPECT_EQ(g_Timeline.m_dwDay, 0u);
    // No real time has passed, yet the day goes from 0 to 1: days count from 1, and 0 means that
    // no advance has announced one so far.
    g_Timeline.Advance();
    EXPECT_EQ(g_Timeline.m_dwDay, 1u);
    // At 1 ms a game second the 20 ms give 86390 + 20 = 86410. That is one whole day and 10 s
    // over, hence day 2 and a time of day of 10.
    g_Timeline.m_dwTime = kSecondsPerDay - 10;
    g_Timeline.SetTicksPerGameSec(1);
    plat::AdvanceManualTick(20);
    g_Timeline.Advance();
    EXPECT_EQ(g_Timeline.m_dwTime, kSecondsPerDay + 10);
    EXPECT_EQ(g_Timeline.m_dwDay, 2u);
    EXPECT_EQ(g_Timeline.m_dwTimeOfDay, 10u);
    EXPECT_STREQ(g_Timeline.m_szClock, "00:00");
}

TEST_F(TimelineTest, AnInvalidStartTimeIsLoggedAndUsed)
{
    g_Timeline.SetStartTime(0);
    g_Timeline.SetStartTime(86401);
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"Invalid start time: 0", "Invalid start time: 86401"}));
    EXPECT_EQ(g_Timeline.m_dwTime, 86401u);
    // A full day, 86400, is still accepted without a log line; 86401 is the first value above the
    // range.
    g_Timeline.SetStartTime(86400);
    EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(TimelineTest, ANewClockTellsItsStartTimeBeforeTheFirstTick)
{
    g_Timeline.SetStartTime(28800);
    char text[16] = {};
    g_Timeline.FormatTimeText(text, sizeof text);
    EXPECT_STREQ(text, "08:00");
}

TEST_F(TimelineTest, DiurnalStatesAndFractionsReachTheCurrentSite)
{
    RecordingSite site("R4");
    g_Self.m_pSite = &site;
    struct Row {
        uint32_t timeOfDay;
        uint16_t state;
        double daylight;
        double fraction;
    };
    // Before dawn and evening last 10800 s each, dawn and dusk 7200 s. The fraction is the part of
    // the state gone by, and daylight moves by 0.5 over each of the four: at 16200, (16200 -
    // 10800) / 10800 = 0.5 and daylight is 0.25. Day and night have a fixed fraction of 1, and
    // night runs on past midnight to 10800.
    const Row rows[] = {
        {0, kDiurnalNight, 0.0, 1.0},          {10799, kDiurnalNight, 0.0, 1.0},
        {10800, kDiurnalBeforeDawn, 0.0, 0.0}, {16200, kDiurnalBeforeDawn, 0.25, 0.5},
        {21600, kDiurnalDawn, 0.5, 0.0},       {25200, kDiurnalDawn, 0.75, 0.5},
        {28800, kDiurnalDay, 1.0, 1.0},        {57599, kDiurnalDay, 1.0, 1.0},
        {57600, kDiurnalDusk, 1.0, 0.0},       {61200, kDiurnalDusk, 0.75, 0.5},
        {64800, kDiurnalEvening, 0.5, 0.0},    {70200, kDiurnalEvening, 0.25, 0.5},
        {75600, kDiurnalNight, 0.0, 1.0},
    };
    for (const Row& row : rows) {
        // UpdateDaylight() works from the time of day alone, so m_dwTime can stay where it is.
        g_Timeline.m_dwTimeOfDay = row.timeOfDay;
        g_Timeline.UpdateDaylight(1, 1, 5, 1, 0);
        EXPECT_EQ(g_Timeline.m_wDiurnalState, row.state) << row.timeOfDay;
        EXPECT_DOUBLE_EQ(g_Timeline.m_dDaylight, row.daylight) << row.timeOfDay;
        ASSERT_FALSE(site.changes.empty());
        const RecordingSite::TimeOfDay& change = site.changes.back();
        EXPECT_EQ(change.state, row.state);
        EXPECT_DOUBLE_EQ(change.fraction, row.fraction) << row.timeOfDay;
        EXPECT_EQ(change.bPlaySounds, 1u);
        // 5 differs from the other arguments, which shows that the third one reaches the site
        // unchanged.
        EXPECT_EQ(change.a3, 5u);
        EXPECT_EQ(change.a4, 1u);
    }
    EXPECT_EQ(site.changes.size(), std::size(rows));
    // The site lives on this test's stack, so the global pointer must be cleared before the test
    // ends.
    g_Self.m_pSite = nullptr;
    // With no current site the state changes all the same.
    g_Timeline.m_dwTimeOfDay = 28800;
    // The last row left the state at night, so finding day here proves a real change.
    g_Timeline.UpdateDaylight(1, 1, 5, 1, 0);
    EXPECT_EQ(g_Timeline.m_wDiurnalState, kDiurnalDay);
}

// At the first second of each state the set that is fading in has no weight and the one fading
// out all of it; within the day and the night one set has all of it. Over 200 changes a set of
// weight 1 plays about half the time (a 50 percent chance) and one of weight 0 never.
TEST_F(TimelineTest, TheOneShotSetsPlayByTheStateAndItsWeights)
{
    // The number in the second entry of a set comes back as the handle of the play call, which is
    // how the counts below tell the sets apart.
    AmbientSound dawn[2] = {{"", 1}, {"dawn", 10}};
    AmbientSound day[2] = {{"", 1}, {"day", 20}};
    AmbientSound dusk[2] = {{"", 1}, {"dusk", 32}};
    AmbientSound night[2] = {{"", 1}, {"night", 40}};
    RecordingSite site("R4");
    site.m_pDawnSet = dawn;
    site.m_pDaySet = day;
    site.m_pDuskSet = dusk;
    site.m_pNightSet = night;
    g_Self.m_pSite = &site;
    struct Row {
        uint32_t timeOfDay;
        uint32_t full;  // the set with weight 1
        uint32_t none;  // the set with weight 0, or 0 for one set alone
    };
    // 3600 and 40000 lie inside night and day, where one set has all the weight. The other four
    // are the first seconds of a change: at 10800 the night set (40) still has full weight and the
    // dawn set (10) has none.
    const Row rows[] = {{3600, 40, 0},  {10800, 40, 10}, {21600, 10, 20},
                        {40000, 20, 0}, {57600, 20, 32}, {64800, 32, 40}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.timeOfDay);
        engine->calls.clear();
        g_Timeline.m_dwTimeOfDay = row.timeOfDay;
        // Seeding again for each row makes its 200 draws repeatable and independent of the rows
        // before it.
        plat::Srand(12345);
        for (int i = 0; i < 200; ++i) g_Timeline.UpdateDaylight(1, 0, 0, 0, 0);
        // 41 counters make the highest handle, 40, a valid index; at() would throw on a larger
        // one.
        std::vector<uint32_t> plays(41, 0);
        for (const auto& c : engine->calls) {
            if (c.code == kCfPlayWaveSound) ++plays.at(c.block.handle);
        }
        // Half of 200 changes is about 100 plays; the bounds leave 40 to either side for chance.
        EXPECT_GT(plays[row.full], 60u);
        EXPECT_LT(plays[row.full], 140u);
        for (uint32_t set : {10u, 20u, 32u, 40u}) {
            if (set == row.full) continue;
            EXPECT_LE(plays[set], 2u) << set;
        }
    }
    // Without sounds asked for, none plays.
    engine->calls.clear();
    for (int i = 0; i < 20; ++i) g_Timeline.UpdateDaylight(0, 1, 0, 0, 0);
    EXPECT_EQ(engine->Count(kCfPlayWaveSound), 0u);
    g_Self.m_pSite = nullptr;
}

TEST_F(TimelineTest, SkippingNoTimeRunsTheWorldOnceAndLeavesTheClock)
{
    auto* feature = new TimedFeature;
    g_World.AddFeature(feature);
    StartAt(kGameStartTime);
    g_Timeline.SkipTime(0, 1);
    // Even a skip of no length takes its opening step, at the unchanged start time.
    EXPECT_EQ(feature->times, std::vector<uint32_t>{kGameStartTime});
    EXPECT_EQ(feature->muted, std::vector<uint32_t>{1});
    // The skip holds the sound for itself while it runs.
    EXPECT_EQ(feature->soundOwners, std::vector<uint16_t>{2});
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0u);
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime);
    EXPECT_EQ(g_bMediaMuted, 0u);
}

TEST_F(TimelineTest, SkippingAnHourRunsFortyOneStepsAndEndsAnHourLater)
{
    auto* feature = new TimedFeature;
    g_World.AddFeature(feature);
    StartAt(kGameStartTime);
    // These 3000 ms would be worth 75 game seconds. The skip drops them: its first step is at the
    // start time, it ends exactly 3600 s later, and the real-time base is moved to now so that no
    // later advance adds them.
    plat::AdvanceManualTick(3000);
    g_Timeline.SkipTime(3600, 0);
    ASSERT_EQ(feature->times.size(), 41u);
    // Steps are 90 s apart, so 3600 / 90 = 40 intervals and, with both ends included, 41 updates.
    for (size_t i = 0; i < feature->times.size(); ++i) {
        EXPECT_EQ(feature->times[i], kGameStartTime + 90 * i);
    }
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 3600);
    EXPECT_STREQ(g_Timeline.m_szClock, "09:00");
    EXPECT_EQ(g_Timeline.m_dwLastRealTime, plat::GetTickCount());
    // The day is left for the next advance.
    EXPECT_EQ(g_Timeline.m_dwDay, 0u);
}

TEST_F(TimelineTest, AStoppedClockSkipsNothing)
{
    auto* feature = new TimedFeature;
    g_World.AddFeature(feature);
    StartAt(kGameStartTime);
    g_Timeline.m_dwTicksPerGameSec = kClockStopped;
    g_Timeline.SkipTime(3600, 1);
    // Unlike a skip of zero seconds, this one does not even run the opening step.
    EXPECT_TRUE(feature->times.empty());
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime);
}

TEST_F(TimelineTest, DateAndClockTexts)
{
    struct Row {
        uint32_t time;
        const char* clock;
        const char* date;
    };
    // Time 0 is midnight of 27 December 2007. 460800 is 5 * 86400 + 28800, so five days later at
    // 08:00, across the year's end; the last row is two minutes before midnight, on the day
    // before.
    const Row rows[] = {
        {28800, "08:00", "Thu 27 Dec 2007"},
        {460800, "08:00", "Tue 1 Jan 2008"},
        {86400 * 5 - 120, "23:58", "Mon 31 Dec 2007"},
    };
    for (const Row& row : rows) {
        g_Timeline.m_dwTime = row.time;
        // The time was written straight into the member, so the clock and date are worked out
        // again by hand before they are read.
        g_Timeline.FormatClock();
        g_Timeline.UpdateDate();
        char text[32];
        g_Timeline.FormatTimeText(text, sizeof text);
        EXPECT_STREQ(text, row.clock);
        g_Timeline.FormatDateText(text, sizeof text);
        EXPECT_STREQ(text, row.date);
        EXPECT_STREQ(g_Timeline.m_szClock, row.clock);
    }
    char small[4];
    // Four bytes hold three characters and the terminator, so the date is cut short but still ends
    // properly.
    g_Timeline.FormatDateText(small, sizeof small);
    EXPECT_STREQ(small, "Mon");
}

TEST_F(TimelineTest, TheRecordRoundTripsAndAShortOneChangesNothing)
{
    // The values agree with each other: 460800 s is five whole days and 28800 s, which makes it
    // day 6 at 08:00.
    g_Timeline.m_dwTicksPerGameSec = 1000;
    g_Timeline.m_dwTime = 460800;
    g_Timeline.m_dwDay = 6;
    g_Timeline.m_dwTimeOfDay = 28800;
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(g_Timeline.Save(file), 1u);
    EXPECT_EQ(std::ftell(file), 16);

    // Rebuilding the global in place brings back a new clock's values, so what is checked after
    // Load() can only come from the file.
    g_Timeline.~CTimeline();
    new (&g_Timeline) CTimeline();
    std::rewind(file);
    ASSERT_EQ(g_Timeline.Load(file), 1u);
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 1000u);
    EXPECT_EQ(g_Timeline.m_dwTime, 460800u);
    EXPECT_EQ(g_Timeline.m_dwDay, 6u);
    char text[32];
    // UpdateDate() is not called here: Load() has to leave the date ready as well.
    g_Timeline.FormatDateText(text, sizeof text);
    EXPECT_STREQ(text, "Tue 1 Jan 2008");

    // Fifteen bytes: the read failure is logged and the clock stays as it was.
    std::rewind(file);
    // 5 is not the stored time, so a partly applied record would show.
    g_Timeline.m_dwTime = 5;
    ASSERT_EQ(std::fseek(file, 1, SEEK_SET), 0);
    EXPECT_EQ(g_Timeline.Load(file), 0u);
    EXPECT_EQ(g_Timeline.m_dwTime, 5u);
    EXPECT_EQ(LogLines().back(), "CTimeline::Load() fread failed");
    std::fclose(file);
}

TEST_F(TimelineTest, ARecordWithNoTimeForAGameSecondIsRefused)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const unsigned char record[16] = {0, 0, 0, 0, 1, 2, 0, 0, 7, 0, 0, 0, 1, 2, 0, 0};
    std::fwrite(record, 1, sizeof record, file);
    std::rewind(file);
    // The record has its full 16 bytes, so it is refused for its content and not for its length.
    EXPECT_EQ(g_Timeline.Load(file), 0u);
    // 40 and 1 are a new clock's rate and time: a refused record leaves both alone.
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);
    EXPECT_EQ(g_Timeline.m_dwTime, 1u);
    std::fclose(file);
    EXPECT_EQ(g_Timeline.Load(nullptr), 0u);
}

TEST_F(TimelineTest, PauseAdvancesFirstAndResumeRestartsTheBase)
{
    StartAt(kGameStartTime);
    plat::AdvanceManualTick(4000);
    g_Timeline.Pause(0);
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 100);
    EXPECT_EQ(g_Timeline.m_bPaused, 1u);
    plat::AdvanceManualTick(8000);
    g_Timeline.Pause(1);
    EXPECT_EQ(g_Timeline.m_bPaused, 0u);
    // Only these 400 ms count, giving 10 s. Without a new base at the resume it would be 8400 ms,
    // still under the ten-second limit, and the clock would gain 210 s.
    plat::AdvanceManualTick(400);
    g_Timeline.Advance();
    EXPECT_EQ(g_Timeline.m_dwTime, kGameStartTime + 110);
}

TEST_F(TimelineTest, DumpLogsFiveMembers)
{
    g_Timeline.Dump();
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "m_dDaylight \t\t0.000000", "m_dwTicksPerGameSec \t\t40",
                              "m_dwTime \t\t1", "m_dwTimeOfDay \t\t0", "m_wDiurnalState \t\t40"}));
}

}  // namespace

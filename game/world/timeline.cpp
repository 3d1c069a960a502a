/*
 * Turns elapsed real milliseconds into game seconds and derives the day, clock text, date and
 * daylight from them. Tick limits how often this happens, then calls Advance and UpdateDaylight;
 * SkipTime moves the clock itself while stepping the world. After m_dwTime changes, FormatClock
 * must run before UpdateDate, which uses the time of day it stores, and before UpdateDaylight,
 * which reads the same field. m_dwLastRealTime is the shared starting point for measuring real
 * time, so starting, resuming, loading and skipping all reset it to keep their own duration out of
 * the game clock.
 */
#include "game/world/timeline.h"

#include <cstring>

#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/ocean.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/reader.h"
#include "platform/base/tick.h"
#include "platform/base/writer.h"

CTimeline g_Timeline;
uint32_t g_dwLastTick = 0;

namespace {

constexpr uint32_t kTickInterval = 5000;  // ms between two advances by Tick
// Must stay above kTickInterval: ticks come at least 5000 ms apart, and a gap that reaches this
// limit adds nothing.
constexpr uint32_t kLongestGap = 10000;   // ms; a longer gap adds no game time
constexpr uint32_t kSkipStep = 90;        // game seconds of one step of a time skip
// The time skip holds the sound for itself while it runs the world forward.
constexpr uint16_t kSkipSoundOwner = 2;

// Days from 1 January 1970 to a date of the proleptic Gregorian calendar.
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The term (153 * month + 2) / 5 gives the days before a month counted from March: 0 for
    // March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days, and 719468 moves the origin from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct CivilDate {
    int64_t year;
    unsigned month;  // 1..12
    unsigned day;    // 1..31
};

// The inverse of DaysFromCivil. Day 0 becomes 719468, which is era 4, year 369 of the era, day 306
// from March and month index 10, hence 1 January 1970.
constexpr CivilDate CivilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days are taken out before dividing by 365; otherwise the last day of a leap cycle
    // would count as the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// The game's first second: 27 December 2007, 00:00:01.
constexpr int64_t kStartDate = DaysFromCivil(2007, 12, 27) * kSecondsPerDay + 1;

// Starts with Thursday because day 0, 1 January 1970, was one; FormatDateText indexes it with the
// day number modulo 7.
constexpr const char* kWeekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Rounds down where plain division rounds toward zero: -1 over 86400 gives -1, so a moment before
// 1970 falls in the day before.
int64_t FloorDiv(int64_t a, int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Two digits of a value below 100.
void PutTwoDigits(char* out, uint32_t value)
{
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

CTimeline::CTimeline() : m_tDate(kStartDate) {}

void CTimeline::SetStartTime(uint32_t t)
{
    if (t < 1 || t > kSecondsPerDay) LogLine("Invalid start time: %ld", static_cast<long>(t));
    m_dwDay = 0;
    m_dwTime = t;
    m_dwTimeOfDay = t;
    m_dwLastRealTime = plat::GetTickCount();
    // A game saved before the first tick is labelled with its start time, as it loads.
    UpdateDate();
}

void CTimeline::Tick()
{
    if (m_bPaused) return;
    uint32_t now = plat::GetTickCount();
    if (plat::TickDiff(now, g_dwLastTick) < kTickInterval) return;
    // This stamp only spaces the ticks. Advance measures from m_dwLastRealTime, so an advance made
    // by Pause or SetTicksPerGameSec does not delay the next tick.
    g_dwLastTick = now;
    Advance();
    UpdateDaylight(1, 1, 5, 1, 0);
}

// Adds whole game seconds: 5000 ms at 40 ms per second gives 125. With kClockStopped as the rate,
// the division gives 0 for every accepted gap, so the clock stands still without a special case.
void CTimeline::Advance()
{
    uint32_t now = plat::GetTickCount();
    uint32_t elapsed = plat::TickDiff(now, m_dwLastRealTime);
    // A rate of 0 would divide by zero; it adds nothing, like a stopped clock.
    if (elapsed < kLongestGap && m_dwTicksPerGameSec != 0)
        m_dwTime += elapsed / m_dwTicksPerGameSec;
    // Stamped even when the gap was too long to count, so that it is not measured again next time.
    m_dwLastRealTime = now;
    uint32_t day = m_dwTime / kSecondsPerDay + 1;
    // Days count from 1, so second 86400 opens day 2. SkipTime leaves m_dwDay alone, so a midnight
    // crossed in a skip is announced by the next advance, once, however many days went by.
    if (day != m_dwDay) {
        m_dwDay = day;
        g_World.OnNewDay();
        if (g_ProgressLinks.OnChaseNewDay) g_ProgressLinks.OnChaseNewDay();
    }
    FormatClock();
    UpdateDate();
}

// Also refreshes m_dwTimeOfDay, which the date and the daylight depend on. A time of 28800 gives
// "08:00"; seconds are dropped.
void CTimeline::FormatClock()
{
    m_dwTimeOfDay = m_dwTime % kSecondsPerDay;
    PutTwoDigits(m_szClock, m_dwTimeOfDay / 3600);
    m_szClock[2] = ':';
    PutTwoDigits(m_szClock + 3, m_dwTimeOfDay % 3600 / 60);
    m_szClock[5] = '\0';
}

void CTimeline::UpdateDate()
{
    // Whole days come from m_dwTime and the rest from m_dwTimeOfDay, so 28800 gives 27 December
    // 2007, 08:00:01. The sum is 64-bit because the start date plus a large game time exceeds 32
    // bits.
    m_tDate = kStartDate + int64_t{m_dwTime / kSecondsPerDay} * kSecondsPerDay + m_dwTimeOfDay;
}

void CTimeline::UpdateDaylight(uint32_t bPlaySounds, uint32_t bPalettes, uint32_t a3, uint32_t a4,
                               uint32_t)
{
    const double t = m_dwTimeOfDay;
    double fraction = 1.0;
    // Night wraps past midnight, hence the "or". The branches below test only their upper bound
    // and so depend on this order. Daylight joins up at each border: 0 at 03:00, 0.5 at 06:00, 1
    // from 08:00 to 16:00, 0.5 at 18:00 and 0 at 21:00. At 07:00 the fraction is 0.5 and the
    // daylight 0.75.
    if (m_dwTimeOfDay >= 75600 || m_dwTimeOfDay < 10800) {
        m_wDiurnalState = kDiurnalNight;
        m_dDaylight = 0.0;
    } else if (m_dwTimeOfDay < 21600) {
        m_wDiurnalState = kDiurnalBeforeDawn;
        fraction = (t - 10800) / 10800;
        m_dDaylight = fraction * 0.5;
    } else if (m_dwTimeOfDay < 28800) {
        m_wDiurnalState = kDiurnalDawn;
        fraction = (t - 21600) / 7200;
        m_dDaylight = 0.5 + fraction * 0.5;
    } else if (m_dwTimeOfDay < 57600) {
        m_wDiurnalState = kDiurnalDay;
        m_dDaylight = 1.0;
    } else if (m_dwTimeOfDay < 64800) {
        m_wDiurnalState = kDiurnalDusk;
        fraction = (t - 57600) / 7200;
        m_dDaylight = 1.0 - fraction * 0.5;
    } else {
        m_wDiurnalState = kDiurnalEvening;
        fraction = (t - 64800) / 10800;
        m_dDaylight = 0.5 - fraction * 0.5;
    }
    // Stored before the site is looked up, so the state and daylight are right even when there is
    // no current site.
    m_dDiurnalFraction = fraction;
    CSite* site = CurrentSite();
    if (!site) return;
    site->OnTimeOfDayChange(bPlaySounds, bPalettes, m_wDiurnalState, a3, a4, fraction);
    if (!bPlaySounds) return;
    // The one-shot sets heard in the state, weighted by how far into it the clock is.
    switch (m_wDiurnalState) {
        case kDiurnalNight:
            site->PlaySound(40, 1.0);
            break;
        case kDiurnalBeforeDawn:
            // In the changing states the incoming set gets the fraction and the outgoing one the
            // remainder, so the weights add up to 1 and one set fades into the other.
            site->PlaySound(10, fraction);
            site->PlaySound(40, 1.0 - fraction);
            break;
        case kDiurnalDawn:
            site->PlaySound(20, fraction);
            site->PlaySound(10, 1.0 - fraction);
            break;
        case kDiurnalDay:
            site->PlaySound(20, 1.0);
            break;
        case kDiurnalDusk:
            site->PlaySound(20, 1.0 - fraction);
            site->PlaySound(32, fraction);
            break;
        default:
            site->PlaySound(32, 1.0 - fraction);
            site->PlaySound(40, fraction);
            break;
    }
}

void CTimeline::SkipTime(uint32_t seconds, uint32_t bWithSelf)
{
    g_EngineFX.LockSound(kSkipSoundOwner);
    g_MediaMute.Hold();
    if (m_dwTicksPerGameSec != kClockStopped) {
        // Always rounds up past the target: 300 seconds take 4 steps, or 360, and 60 are taken
        // back below; 180 take 3 steps and give back 90. Even 0 seconds run one step. The sum is
        // 64-bit so that a huge skip cannot wrap.
        const uint64_t steps = (uint64_t{seconds} + kSkipStep) / kSkipStep;
        for (uint64_t i = 0; i < steps; ++i) {
            // The world is stepped before the clock moves, so the first step sees the time at
            // which the skip began.
            StepWholeWorld(bWithSelf);
            m_dwTime += kSkipStep;
            FormatClock();
            UpdateDate();
            UpdateDaylight(0, 0, 0, 1, 0);
        }
        m_dwTime -= static_cast<uint32_t>(steps * kSkipStep - seconds);
        // The clock has just moved back, so everything derived from it is worked out again.
        FormatClock();
        UpdateDate();
        UpdateDaylight(0, 0, 0, 1, 0);
    }
    m_dwLastRealTime = plat::GetTickCount();
    g_EngineFX.UnlockSound(kSkipSoundOwner);
    // Only the last hold ends the mute: a skip inside the menu (its save) leaves it muted. What
    // the world switched on meanwhile is heard at the end of the wait the skip belongs to.
    g_MediaMute.Release();
}

// Takes the time from g_Timeline and does not move it, so the caller must set the clock for each
// step. The ocean and the player hook may be absent and are then left out.
void StepWholeWorld(uint32_t bWithSelf)
{
    g_World.UpdateEnvironment();
    if (g_World.m_pOcean) g_World.m_pOcean->UpdateState(g_Timeline.m_dwTime);
    g_World.UpdateAirFlows();
    g_World.UpdateWaterFlows();
    g_World.UpdateAllGameObjects();
    g_World.UpdateAllFeatures();
    g_World.UpdateAllPlants();
    if (bWithSelf && g_PlayerLocationHooks.update) g_PlayerLocationHooks.update(0);
}

void CTimeline::Pause(uint32_t bResume)
{
    if (bResume) {
        m_bPaused = 0;
        // The paused stretch is left out by measuring from now on.
        m_dwLastRealTime = plat::GetTickCount();
        return;
    }
    // Advancing first counts the real time that ran up to the pause.
    Advance();
    m_bPaused = 1;
}

void CTimeline::SetTicksPerGameSec(uint32_t ms)
{
    // The time already elapsed is counted at the old rate before the new one applies: 4000 ms at
    // 40 still add 100 game seconds.
    Advance();
    m_dwTicksPerGameSec = ms;
}

// The four 32-bit fields fill the 16 bytes exactly, and LoadRecord reads them in this same order;
// a change to one needs the same change in the other.
void CTimeline::SaveRecord(uint8_t (&record)[kTimelineRecordSize]) const
{
    plat::ByteWriter w;
    w.WriteU32(m_dwTicksPerGameSec);
    w.WriteU32(m_dwTime);
    w.WriteU32(m_dwDay);
    w.WriteU32(m_dwTimeOfDay);
    std::memcpy(record, w.Bytes().data(), kTimelineRecordSize);
}

uint32_t CTimeline::Save(FILE* file)
{
    uint8_t record[kTimelineRecordSize];
    SaveRecord(record);
    if (!WriteRecord(file, std::vector<uint8_t>(record, record + sizeof record))) {
        LogLine("CTimeline::Save() fwrite failed");
        return 0;
    }
    return 1;
}

uint32_t CTimeline::LoadRecord(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < kTimelineRecordSize) {
        LogLine("CTimeline::Load() fread failed");
        return 0;
    }
    plat::ByteReader r(bytes, kTimelineRecordSize);
    // Read into locals first, so a refused record leaves the running clock as it was.
    uint32_t ticksPerGameSec = 0, time = 0, day = 0, timeOfDay = 0;
    r.ReadU32(ticksPerGameSec);
    r.ReadU32(time);
    r.ReadU32(day);
    r.ReadU32(timeOfDay);
    if (ticksPerGameSec == 0) {
        LogLine("CTimeline::Load() invalid record: 0 ms per game second");
        return 0;
    }
    m_dwTicksPerGameSec = ticksPerGameSec;
    m_dwTime = time;
    m_dwDay = day;
    m_dwTimeOfDay = timeOfDay;
    m_dwLastRealTime = plat::GetTickCount();
    // The date is not in the record, so it is rebuilt from the loaded time.
    UpdateDate();
    return 1;
}

uint32_t CTimeline::Load(FILE* file)
{
    uint8_t record[kTimelineRecordSize];
    if (!ReadRecord(file, record, sizeof record)) {
        LogLine("CTimeline::Load() fread failed");
        return 0;
    }
    return LoadRecord(record, sizeof record);
}

void CTimeline::Dump()
{
    LogLine("m_dDaylight \t\t%f", m_dDaylight);
    LogLine("m_dwTicksPerGameSec \t\t%d", static_cast<int>(m_dwTicksPerGameSec));
    LogLine("m_dwTime \t\t%d", static_cast<int>(m_dwTime));
    LogLine("m_dwTimeOfDay \t\t%d", static_cast<int>(m_dwTimeOfDay));
    LogLine("m_wDiurnalState \t\t%d", static_cast<int>(m_wDiurnalState));
}

// Works from m_tDate instead of m_szClock, because SetStartTime and LoadRecord refresh the date
// but not the clock text.
void CTimeline::FormatTimeText(char* out, size_t outSize) const
{
    if (!out || outSize == 0) return;
    int64_t secondOfDay = m_tDate - FloorDiv(m_tDate, kSecondsPerDay) * kSecondsPerDay;
    char text[6];
    PutTwoDigits(text, static_cast<uint32_t>(secondOfDay / 3600));
    text[2] = ':';
    PutTwoDigits(text + 3, static_cast<uint32_t>(secondOfDay % 3600 / 60));
    text[5] = '\0';
    std::snprintf(out, outSize, "%s", text);
}

void CTimeline::FormatDateText(char* out, size_t outSize) const
{
    if (!out || outSize == 0) return;
    int64_t days = FloorDiv(m_tDate, kSecondsPerDay);
    CivilDate date = CivilFromDays(days);
    int64_t weekday = days % 7;
    // The remainder of a negative day number is negative in C++; day -1 becomes 6, a Wednesday.
    // The game's first day is 13874, which leaves 0 and reads "Thu 27 Dec 2007".
    if (weekday < 0) weekday += 7;
    std::snprintf(out, outSize, "%s %u %s %lld", kWeekdays[weekday], date.day,
                  kMonths[date.month - 1], static_cast<long long>(date.year));
}

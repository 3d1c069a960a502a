// CTimeline: the game clock. One global object that turns real time into game time (u32 game
// seconds), keeps the day, the time of day, the clock text, the calendar date, the daylight
// and the diurnal state, tells the world when a new day begins, and can run the world forward
// through a stretch of game time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Real milliseconds per game second that stop the clock.
inline constexpr uint32_t kClockStopped = 0xFFFFFFFF;
// The game starts at 08:00.
inline constexpr uint32_t kGameStartTime = 28800;
inline constexpr uint32_t kSecondsPerDay = 86400;
// The size of the timeline record of a saved game.
inline constexpr size_t kTimelineRecordSize = 16;

// Diurnal states.
inline constexpr uint16_t kDiurnalNight = 40;      // 21:00-03:00
inline constexpr uint16_t kDiurnalBeforeDawn = 5;  // 03:00-06:00
inline constexpr uint16_t kDiurnalDawn = 15;       // 06:00-08:00
inline constexpr uint16_t kDiurnalDay = 20;        // 08:00-16:00
inline constexpr uint16_t kDiurnalDusk = 30;       // 16:00-18:00
inline constexpr uint16_t kDiurnalEvening = 35;    // 18:00-21:00

class CTimeline {
public:
    CTimeline();
    CTimeline(const CTimeline&) = delete;
    CTimeline& operator=(const CTimeline&) = delete;

    // A time outside 1..86400 is logged and used. Day 0 makes the first advance announce day 1.
    void SetStartTime(uint32_t t);
    // At most one advance per 5000 ms of real time, and none while paused.
    void Tick();
    // Game time by the real time since the last advance; a gap of 10000 ms or more adds none.
    void Advance();
    void FormatClock();
    void UpdateDate();
    // The diurnal state and daylight from the time of day, then the current site's palettes
    // and sounds. a5 is not used.
    void UpdateDaylight(uint32_t bPlaySounds, uint32_t bPalettes, uint32_t a3, uint32_t a4,
                        uint32_t a5);
    // Runs the world forward in steps of 90 game seconds at T, T+90, ..., T+(n-1)x90 with
    // n = (seconds + 90) / 90, and leaves the clock exactly `seconds` later, all sound muted.
    void SkipTime(uint32_t seconds, uint32_t bWithSelf);
    // 0 pauses (after a last advance), 1 resumes.
    void Pause(uint32_t bResume);
    void SetTicksPerGameSec(uint32_t ms);
    // The 16-byte timeline record.
    uint32_t Save(FILE* file);
    uint32_t Load(FILE* file);
    // The same 16-byte record in memory; LoadRecord refuses a short record or 0 ms per second.
    void SaveRecord(uint8_t (&record)[kTimelineRecordSize]) const;
    uint32_t LoadRecord(const uint8_t* bytes, size_t size);
    void Dump();

    // The date's time "%H:%M" and its day "%a %#d %b %Y" (day without a leading zero, English
    // names), cut to fit out and always terminated.
    void FormatTimeText(char* out, size_t outSize) const;
    void FormatDateText(char* out, size_t outSize) const;

    uint32_t m_dwTime = 1;
    uint32_t m_dwDay = 1;
    uint32_t m_dwTicksPerGameSec = 40;
    uint32_t m_dwTimeOfDay = 0;
    char m_szClock[8] = {};
    // The current game date and time: seconds since 1 January 1970 00:00:00 of the game's own
    // calendar, which knows no time zone and no daylight saving.
    int64_t m_tDate = 0;
    double m_dDaylight = 0.0;
    // How far the clock is into the diurnal state (1.0 in the day and the night).
    double m_dDiurnalFraction = 1.0;
    uint32_t m_dwLastRealTime = 0;
    uint16_t m_wDiurnalState = kDiurnalNight;
    uint32_t m_bPaused = 0;
};

extern CTimeline g_Timeline;

// One step of the whole world at the game time: the environment, the ocean, the flows, every
// object, feature and plant, and with bWithSelf the player's body. The time skip and a
// journey's arrival run it.
void StepWholeWorld(uint32_t bWithSelf);
// The tick count of the last advance made by Tick.
extern uint32_t g_dwLastTick;

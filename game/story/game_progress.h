// CGameProgress: the player's progress through the story and the state of the game as a
// whole. One global object.
#pragma once

#include <cstdint>
#include <cstdio>

class CGameProgress {
public:
    CGameProgress() = default;
    CGameProgress(const CGameProgress&) = delete;
    CGameProgress& operator=(const CGameProgress&) = delete;

    void Init();
    // ORs the bits into the milestone word and runs each new bit's effect once.
    void SetMilestone(uint32_t bits);
    void StartBenchmark(const char* text);
    void StopBenchmark();
    // The library's block of a saved game, appended to or read from the open file.
    uint32_t Save(FILE* file);
    uint32_t Load(FILE* file);

    uint32_t m_bGameEnd = 0;
    uint32_t m_bDeath = 0;
    uint32_t m_dwMilestones = 0;
    double m_dScore = 0.0;                  // percent
    double m_dAverageBiomeHealth = 0.0;     // percent
    uint32_t m_dwLastBenchmark = 0;         // ms
    uint32_t m_dwBenchmarkStart = 0;        // tick count
    uint32_t m_dwBenchmarkCalibration = 0;  // ms
    // 1 while the engine's console is open.
    uint32_t m_bConsoleOpen = 0;
    // 1 while the engine saves or loads a game for the library.
    uint32_t m_bLoading = 0;
};

extern CGameProgress g_GameProgress;

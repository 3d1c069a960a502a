// CGameProgress: the player's progress through the story and the state of the game as a
// whole. One global object.
#pragma once

#include <cstdint>
#include <cstdio>

class CBiome;

class CGameProgress {
public:
    CGameProgress() = default;
    CGameProgress(const CGameProgress&) = delete;
    CGameProgress& operator=(const CGameProgress&) = delete;

    // A new game or a load: the game has neither ended nor killed the player.
    void Reset();
    void Init();
    // ORs the bits into the milestone word and runs each new bit's effect once, lowest bit
    // first. A bit whose condition does not hold yet is taken out again.
    void SetMilestone(uint32_t bits);
    // Score and average biome health, both in percent.
    void ComputeScore();
    // The mean refreshed plant health of the biome's scored cels (the ocean's health counted
    // nine times for the ocean and undersea biomes); -1.0 when nothing counts. 0..1.
    double GetBiomeHealth(const CBiome* biome) const;
    // Logs the text and starts measuring.
    void StartBenchmark(const char* text);
    // Logs the milliseconds since the start, less the calibration.
    void StopBenchmark();
    // A pause of the game ends: its palette lock goes.
    void ReleasePausePaletteLock(uint32_t active);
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

private:
    // Whether the bit's effect may run now.
    bool MilestoneReady(uint32_t bit) const;
    void RunMilestone(uint32_t bit);
};

extern CGameProgress g_GameProgress;

// CGameProgress: the player's progress through the story and the state of the game as a
// whole. One global object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

class CBiome;

// The library's block of a saved game: its version, where the version and the description
// lie, and its whole size.
inline constexpr uint32_t kSavedGameVersion = 35;
inline constexpr size_t kSavedGameDescriptionOffset = 13;
inline constexpr size_t kSavedGameDescriptionSize = 100;
inline constexpr uint64_t kSavedGameVersionOffset = 113;
inline constexpr uint64_t kSavedGameBlockSize = 179017;

// "Saved Game: Day <day>, <clock>, <site>, <score>% completed", cut to 99 characters.
void FormatSavedGameDescription(char (&out)[kSavedGameDescriptionSize]);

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
    // The library's block of a saved game, appended to or read from the open file. Save
    // brings the world up to the present first and writes nothing unless every part was
    // written whole; Load is ReadBlock, then ApplyBlock kept.
    uint32_t Save(FILE* file);
    uint32_t Load(FILE* file);
    // Save's first step: every pass run up to the present and the score computed.
    void BringWorldUpToDate();
    // The block as it stands, appended to the buffer; 0 when a part could not be written whole.
    uint32_t WriteBlock(std::vector<uint8_t>& block);
    // Reads the block whole at the file's position: 0, with block empty, unless it is all
    // there with both texts and this version (the version refused with its log line).
    uint32_t ReadBlock(FILE* file, std::vector<uint8_t>& block);
    // Applies a block that ReadBlock took. A part that refuses its record puts the state back
    // as it was and gives 0; with keep false the state is put back even when it loaded.
    uint32_t ApplyBlock(const std::vector<uint8_t>& block, bool keep);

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
    // Every part of the block read into the live state, each regardless of the others.
    uint32_t ApplyParts(const std::vector<uint8_t>& block);
};

extern CGameProgress g_GameProgress;

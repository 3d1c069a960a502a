// CBiomeCel: one simulated volume of air over a patch of soil. The world owns every cel.
#pragma once

#include <cstdint>

class CBiome;
class CWaterTank;

// Cel flag bits the core uses.
inline constexpr uint32_t kCelRaining = 0x2;
inline constexpr uint32_t kCelFlooded = 0x10;
inline constexpr uint32_t kCelDeadBiome = 0x80000000;

class CBiomeCel {
public:
    // The name is cut to 11 characters.
    CBiomeCel(const char* name, CBiome* biome, CWaterTank* tank, uint32_t flags);
    CBiomeCel(const CBiomeCel&) = delete;
    CBiomeCel& operator=(const CBiomeCel&) = delete;

    // Whole name without regard to case; first character exactly.
    bool IsNamed(const char* name) const;
    bool IsLetter(char letter) const;

    void UpdateState(uint32_t elapsed);
    void UpdatePlantHealth();
    // The daily reset of the hot flag.
    void OnNewDay();
    void Dump();

    char m_szName[12] = {};
    CBiome* m_pBiome = nullptr;
    CWaterTank* m_pWaterTank = nullptr;
    double m_dOxygen = 0.0;
    double m_dCO2 = 0.0;
    double m_dSoilWater = 0.0;
    double m_dPollution = 0.0;
    double m_dPendingOxygen = 0.0;
    double m_dPendingCO2 = 0.0;
    double m_dPendingPollution = 0.0;
    // Mean health (0..1) of the cel's plants at the last plant-health update.
    double m_dPlantHealth = 0.0;
    uint32_t m_dwFlags = 0;
};

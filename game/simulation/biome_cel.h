// CBiomeCel: one simulated volume of air over a patch of soil. The world owns every cel; its
// behaviour lives with the simulation.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

class CBiome;
class CPlant;
class CWaterTank;

// Cel flag bits.
inline constexpr uint32_t kCelRaining = 0x2;
inline constexpr uint32_t kCelFloodWatch = 0x4;
inline constexpr uint32_t kCelHot = 0x8;
inline constexpr uint32_t kCelFlooded = 0x10;
inline constexpr uint32_t kCelHealthRising = 0x20;
inline constexpr uint32_t kCelHealthFalling = 0x40;
inline constexpr uint32_t kCelDeadBiome = 0x80000000;

// The size of a cel's record in the world section of a saved game.
inline constexpr uint64_t kBiomeCelRecordSize = 144;

// The initial state of a cel, in the order the world's tables give it.
struct BiomeCelState {
    double airTemp;
    double soilTemp;
    double humidity;
    double oxygen;
    double co2;
    double light;
    double lightLetThru;
    double soilpH;
    double soilWater;
    double soilNutrients;
    double pollution;
};

class CBiomeCel {
public:
    // The name is cut to 11 characters. The volume is both the nominal and the held air.
    CBiomeCel(const char* name, uint32_t flags, CBiome* biome, double volume,
              const BiomeCelState& state, CWaterTank* soilTank, CWaterTank* condenserTank,
              uint16_t flowId);
    // A cel with every value at zero (tests of the registry).
    CBiomeCel(const char* name, CBiome* biome, CWaterTank* tank, uint32_t flags);
    CBiomeCel(const CBiomeCel&) = delete;
    CBiomeCel& operator=(const CBiomeCel&) = delete;

    // Whole name without regard to case; first character exactly.
    bool IsNamed(const char* name) const;
    bool IsLetter(char letter) const;

    // The 144-byte record. Load refuses a short slot, a value that is no saved value (see
    // IsSavedValue; the plant-health extremes may also hold their infinite start values) or
    // volumes of no air, and then changes nothing.
    uint32_t Save(plat::ByteWriter& out) const;
    uint32_t Load(plat::ByteReader& slot);
    void Dump();
    uint32_t AddPlant(CPlant* plant);

    // The typed test commands: current and pending value at once.
    void SetAirTemp(double value);
    void SetSoilTemp(double value);
    void SetOxygen(double value);
    void SetCO2(double value);
    void SetHumidity(double value);
    void SetPollution(double value);

    // Advances the cel by the elapsed game seconds and makes its pending values current.
    void UpdateState(uint32_t elapsed);
    void UpdatePlantHealth();
    // The daily reset of the hot flag.
    void OnNewDay();

    char m_szName[12] = {};
    CBiome* m_pBiome = nullptr;
    CWaterTank* m_pWaterTank = nullptr;      // soil water
    CWaterTank* m_pCondenserTank = nullptr;  // enables the condensation switch
    uint16_t m_wFlowId = 0;
    int32_t m_bCondensing = 0;
    double m_dCelVolume = 0.0;
    double m_dAirVolume = 0.0;
    double m_dAirTemp = 0.0;
    double m_dSoilTemp = 0.0;
    double m_dHumidity = 0.0;
    double m_dOxygen = 0.0;
    double m_dCO2 = 0.0;
    double m_dLight = 0.0;
    double m_dSoilpH = 0.0;
    double m_dSoilWater = 0.0;
    uint32_t m_dwTimeLastRain = 0xFFFFFFFF;  // never
    double m_dWindSpeed = 0.0;
    double m_dLightLetThru = 0.0;
    double m_dSoilNutrients = 0.0;
    double m_dPollution = 0.0;
    double m_dPendingAirTemp = 0.0;
    double m_dPendingSoilTemp = 0.0;
    double m_dPendingHumidity = 0.0;
    double m_dPendingOxygen = 0.0;
    double m_dPendingCO2 = 0.0;
    double m_dPendingPollution = 0.0;
    std::vector<CPlant*> m_plants;  // not owned
    // Mean health (0..1) of the cel's plants at the last plant-health update.
    double m_dPlantHealth = 0.0;
    double m_dMinPlantHealth = std::numeric_limits<double>::infinity();
    double m_dMaxPlantHealth = -std::numeric_limits<double>::infinity();
    uint32_t m_dwFlags = 0;
};

// The air-temperature range report is made once per load of the library.
extern uint32_t g_bCelRangeReported;

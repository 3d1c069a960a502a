// COcean: the ocean, the one tank with a life of its own: heat traded with its cel, pH,
// oxygen, algae, health, problems and the tide.
#pragma once

#include <cstdint>

#include "game/simulation/water_tank.h"

class CBiomeCel;

inline constexpr uint64_t kOceanRecordSize = 76;

// Bits of m_wProblems.
inline constexpr uint16_t kOceanTooWarm = 0x1;
inline constexpr uint16_t kOceanTooCold = 0x2;
inline constexpr uint16_t kOceanLowOxygen = 0x20;
inline constexpr uint16_t kOceanLowSalinity = 0x40;
inline constexpr uint16_t kOceanHighSalinity = 0x80;
inline constexpr uint16_t kOceanAlgae = 0x100;

// Tide states.
inline constexpr uint16_t kTideHigh = 1;
inline constexpr uint16_t kTideMiddle = 2;
inline constexpr uint16_t kTideLow = 3;

class COcean : public CWaterTank {
public:
    // Unbounded; the water held is given directly. The pH argument becomes current at the
    // first ApplyPendingState; until then the pH follows the cel's carbon dioxide.
    COcean(const char* name, const char* celName, double capacity, double waterVol, double oxygen,
           double pH, double salinity, double temp);

    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& slot) override;
    void Dump() override;

    // Temperature, pH, oxygen, algae, health, problems and the tide, up to the game time now.
    void UpdateState(uint32_t now);

    uint32_t m_dwTimeLastUpdate = 28800;
    CBiomeCel* m_pBiomeCel = nullptr;
    int32_t m_bWaveMachineOn = 1;
    uint16_t m_wTideState = 0;
    double m_dHealth = 1.0;  // 0 dead .. 1
    uint16_t m_wProblems = 0;
    double m_dAlgae = 0.0;
};

// The tide state last drawn on a tide site, 0 before any.
extern uint16_t g_wTideStateShown;

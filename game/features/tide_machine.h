// CTideMachine: the tide machine of the ocean basement. While it runs, the tide flows between
// the TIDE tank and the ocean go out for 5 h 45 min, then come in until the tank is empty, and
// so on; its panel shows both fills and the phase.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaterTank;

// The tide flows, their spot effects and the machine's id.
inline constexpr uint16_t kTideFlows = 3101;

class CTideMachine : public CFeature {
public:
    // The feature gets flags | 0x602 and mask | 0x100; it starts on, going out.
    CTideMachine(const char* name, uint32_t flags, uint32_t powerMask);

    uint32_t GetSize() override;
    // Ids 43 (the TIDE tank's fill in percent) and 150 (m_bTideIn), then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record, m_dwTideTime at 40 and m_bTideIn at 44.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // Its on and off button.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "tide machine"; }
    // Any button switches it.
    uint32_t OnButton(const char* hotspot) override;
    // No window or countdown: counts the going-out time and turns the tide.
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;
    // Where its panel writes its readings, cleared before each writing.
    void DeclareReadouts(PageReadouts& out) const override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    void Start() override;
    void Stop() override;

    CWaterTank* m_pTank = nullptr;  // "TIDE", not owned
    uint32_t m_dwTideTime = 0;      // game seconds counted going out
    int32_t m_bTideIn = 0;          // 0 going out, 1 coming in

private:
    void Switch(uint32_t on);
};

// CWaterPump: an emergency pump that drives one water flow from a source biome's tank into the
// destination biome's tank the console chooses; the water purifiers are pumps too.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CWaterFlow;
class CWaterTank;

class CWaterPump : public CFeature {
public:
    // The feature gets mask | 0x40 and m_wId the flow id; the pump starts on, with the source
    // and destination codes (21..24, the biomes' main tanks) applied as ids 19 and 20 apply them.
    CWaterPump(const char* name, uint32_t flags, uint32_t powerMask, uint16_t flowId,
               uint32_t sourceCode, uint32_t destinationCode, CWaterFlow* flow);

    uint32_t GetSize() override;
    // Ids 19 (source) and 20 (destination): codes 21..24 pick a tank, others are kept in
    // m_dwCode and refused.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    // Id 20 (m_dwCode) and 43 (the destination's fill in percent), then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record, the code at 40 and the destination's code at 44 (0 for none of the four
    // main tanks). Load takes the code whatever the destination, points the flow at a
    // destination 21..24 and switches nothing; a destination 0 leaves the destination alone.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // Its switch, on its page; a purifier's too.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "water pump"; }
    // Only the buttons it declares.
    uint32_t OnButton(const char* hotspot) override;
    // No daily window or countdown: a running pump stops when its source is dry or its
    // destination full.
    void Update(uint32_t now) override;
    void Start() override;
    void Stop() override;

    CWaterTank* m_pSourceTank = nullptr;  // not owned
    CWaterTank* m_pDestTank = nullptr;    // not owned
    uint32_t m_dwCode = 0;
    CWaterFlow* m_pFlow = nullptr;  // not owned; none for a purifier

protected:
    // For a purifier, which fills the fields itself.
    CWaterPump() = default;
};

// CLungControl: the control of a biome's lung, a flexible air store that draws air from its
// biome, pushes it into another biome's lung or releases it; its lung flows do the moving, and
// it shows the lung's readings as a sensor.
#pragma once

#include <cstdint>

#include "game/simulation/sensor.h"

class CBiomeCel;

// Destination words of m_dwMode: draw from the biome, push to the lung of biome 21..24
// ("TRF", "TS", "TDB", "TO"), release.
inline constexpr uint32_t kLungDrawFromBiome = 17;
inline constexpr uint32_t kLungRelease = 26;
// Where the control keeps its mode in its record, past the bytes of a sensor's record.
inline constexpr uint64_t kLungModeOffset = kSensorRecordSize;

class CLungControl : public CSensor {
public:
    const char* Words() const override { return "lung control"; }
    // The feature gets flags | 0x3 and mask | 0x400; the source code names the lung cel it
    // reads, the destination code the mode (and, for 21..24, that biome's lung cel).
    CLungControl(const char* name, uint32_t flags, uint32_t powerMask, uint16_t flowId,
                 uint16_t flowId2, uint32_t sourceCode, uint32_t destinationCode,
                 const SensorLimitTable* limits);

    uint32_t GetSize() override;
    // Ids 17 (draw from the biome), 19 (the lung cel, 21..24; another code goes as 20) and 20
    // (the mode: 17, 21..24 or 26; another is kept, refused and leaves the control stopped).
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    // Ids 17, 20, 27 and 28, then the sensor's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The feature's base record and the mode at 212 (the sensor's readings are not kept). Load
    // points the destination and its flows at a lung 21..24 and switches nothing; a mode of 0
    // (a record written before it was kept) leaves the mode alone.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // While active, powered and moving air, the lung's size follows the mode (a full lung in
    // 3 game hours) until it is full, empty or cannot go on; then the sensor's readings.
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;
    // Where its panel writes its readings, cleared before each writing.
    void DeclareReadouts(PageReadouts& out) const override;
    void Start() override;
    void Stop() override;

    // The flows carrying air to another biome's lung are the feature's own id (m_wId).
    uint16_t m_wFlowId2 = 0;  // the flows between the lung and its own biome
    CBiomeCel* m_pDestCel = nullptr;
    uint32_t m_dwMode = 0;
    // Set on every start; the lung flow clears it when nothing more can move.
    int32_t m_bAirMoving = 1;

private:
    // Stops a running control and sets the mode; an accepted mode starts it again when it
    // still wants to run and could, a refused one leaves it stopped.
    uint32_t SetMode(uint32_t mode, bool accepted);
};

// CAirFlow: air, and with it heat, humidity, CO2, oxygen and pollution, moved between two
// biome cels. The world owns every flow, runs them in list order in the air-flow phase and
// switches them by group id; the behaviour lives with the simulation.
#pragma once

#include <cstdint>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

class CBiomeCel;
class CVent;

// The size of a flow's record in the world section of a saved game.
inline constexpr uint64_t kAirFlowRecordSize = 16;

class CAirFlow {
public:
    // Finds both cels by name. A cel not found logs the line and gives none: the world build
    // registers nothing for it. A flow made on adds its wind and vent share at once.
    static CAirFlow* Create(const char* from, const char* to, uint16_t id, double rate,
                            uint32_t twoWay, uint32_t on, double windSpeed, CVent* vent,
                            double ventShare, CAirFlow* master);
    virtual ~CAirFlow() = default;
    CAirFlow(const CAirFlow&) = delete;
    CAirFlow& operator=(const CAirFlow&) = delete;

    // The 16-byte record. Load refuses a short slot or a wind that is no saved value (see
    // IsSavedValue) and then changes nothing; it leaves
    // the cels and the vent as they are (they carry their own records).
    virtual uint32_t Save(plat::ByteWriter& out) const;
    virtual uint32_t Load(plat::ByteReader& slot);
    virtual void Dump();
    virtual void Update(uint32_t elapsed);
    virtual void SetOn(uint32_t on);
    virtual void SetReversed(uint32_t reversed);

    CBiomeCel* m_pFrom = nullptr;
    CBiomeCel* m_pTo = nullptr;
    CAirFlow* m_pMasterFlow = nullptr;  // drives a one-way flow
    double m_dAmount = 0.0;             // air moved by the last update of a circuit's master
    CVent* m_pVent = nullptr;
    double m_dVentShare = 0.0;
    uint16_t m_wId = 0;  // group id, 0 none
    int32_t m_bOn = 0;
    int32_t m_bReversed = 0;
    int32_t m_bTwoWay = 0;
    double m_dRate = 0.0;
    double m_dWindSpeed = 0.0;  // negated while reversed

protected:
    CAirFlow(CBiomeCel* from, CBiomeCel* to, uint16_t id, double rate, uint32_t twoWay,
             double windSpeed, CVent* vent, double ventShare, CAirFlow* master);

    // Finds a cel for a constructor; none found: logs "<who> constructor - can't find cel <name>".
    static CBiomeCel* FindCel(const char* who, const char* name);
    // Adds (sign 1) or takes back (sign -1) the wind and vent share of a flow that is on.
    void Contribute(double sign);
};

// CWaterFlow: water moved between two tanks, mixing what it carries into the destination. The
// world owns every flow, runs them in list order in the water phase and switches them by group
// id; the behaviour lives with the simulation.
#pragma once

#include <cstdint>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

class CWaterTank;

// The size of a flow's record in the world section of a saved game.
inline constexpr uint64_t kWaterFlowRecordSize = 24;

class CWaterFlow {
public:
    // Finds both tanks by name. A tank not found logs the line and gives none: the world build
    // registers nothing for it.
    static CWaterFlow* Create(const char* from, const char* to, uint16_t id, double magnitude,
                              uint32_t on, double clogRate, double purity, uint32_t proportional);
    virtual ~CWaterFlow() = default;
    CWaterFlow(const CWaterFlow&) = delete;
    CWaterFlow& operator=(const CWaterFlow&) = delete;

    // The 24-byte record. Load refuses a short slot or a value that is no saved value (see
    // IsSavedValue) and then changes nothing.
    virtual uint32_t Save(plat::ByteWriter& out) const;
    virtual uint32_t Load(plat::ByteReader& slot);
    virtual void Dump();
    virtual void SetOn(uint32_t on);
    virtual void Update(uint32_t elapsed);

    CWaterTank* m_pFrom = nullptr;
    CWaterTank* m_pTo = nullptr;
    uint16_t m_wId = 0;  // group id, 0 none
    int32_t m_bOn = 0;
    int32_t m_bReversed = 0;  // source and destination exchange roles
    int32_t m_bProportional = 0;
    double m_dMag = 0.0;       // water per game hour at full free flow
    double m_dClogRate = 0.0;  // free flow lost per game second of flowing; 0 never clogs
    double m_dFreeFlow = 1.0;
    // Purity of the delivered water; negative delivers the source's own.
    double m_dPurity = 0.0;

protected:
    CWaterFlow(CWaterTank* from, CWaterTank* to, uint16_t id, double magnitude, uint32_t on,
               double clogRate, double purity, uint32_t proportional);
    // Finds a tank for a constructor; none found: logs "<who> constructor - can't find tank
    // <name>".
    static CWaterTank* FindTank(const char* who, const char* name);
};

// The water flows tied to the air of a cel: evaporation from a tank into its condenser, at a
// rate the cel's humidity sets, and rain from the clean tank onto a cel's soil tank.
#pragma once

#include "game/simulation/water_flow.h"

class CBiomeCel;

class CEvaporation : public CWaterFlow {
public:
    // On, delivering purity 0.7, never clogging.
    static CEvaporation* Create(const char* tank, const char* condenser, const char* cel,
                                uint16_t id, double rate);
    void Update(uint32_t elapsed) override;

    CBiomeCel* m_pCel = nullptr;

private:
    using CWaterFlow::CWaterFlow;
};

class CRain : public CWaterFlow {
public:
    // Off, delivering the clean tank's own purity, never clogging.
    static CRain* Create(const char* cleanTank, const char* soilTank, const char* cel, uint16_t id,
                         double rate, double humidityRate);
    void Update(uint32_t elapsed) override;

    CBiomeCel* m_pCel = nullptr;
    double m_dHumidityRate = 0.0;  // humidity added to the cel per game second of rain

private:
    using CWaterFlow::CWaterFlow;
};

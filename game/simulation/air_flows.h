// The air flows with an update of their own: the soil-bed flow that masters a fan circuit, the
// lung flow that moves air while a lung control pumps, and the bubble flow through the ocean.
#pragma once

#include "game/simulation/air_flow.h"
#include "game/simulation/biome_cel.h"

class CLungControl;

// A quantity the air carries, current and pending.
struct CarriedQuantity {
    double CBiomeCel::*current;
    double CBiomeCel::*pending;
};
// Air temperature, humidity, CO2, oxygen and pollution, in the order flows mix them.
inline constexpr CarriedQuantity kCarriedQuantities[] = {
    {&CBiomeCel::m_dAirTemp, &CBiomeCel::m_dPendingAirTemp},
    {&CBiomeCel::m_dHumidity, &CBiomeCel::m_dPendingHumidity},
    {&CBiomeCel::m_dCO2, &CBiomeCel::m_dPendingCO2},
    {&CBiomeCel::m_dOxygen, &CBiomeCel::m_dPendingOxygen},
    {&CBiomeCel::m_dPollution, &CBiomeCel::m_dPendingPollution},
};

class CSoilBedFlow : public CAirFlow {
public:
    // One way, no vent, no master; its wind is added only when it is later switched on.
    static CSoilBedFlow* Create(const char* from, const char* to, uint16_t id, double rate,
                                uint32_t on, double windSpeed);
    void Update(uint32_t elapsed) override;

private:
    using CAirFlow::CAirFlow;
};

class CLungAirFlow : public CAirFlow {
public:
    // The lung control is found by name among the features; starts off.
    static CLungAirFlow* Create(const char* from, const char* to, uint16_t id,
                                const char* lungControl, double rate, double windSpeed, CVent* vent,
                                double ventShare);
    void Update(uint32_t elapsed) override;

    CLungControl* m_pLungControl = nullptr;

private:
    using CAirFlow::CAirFlow;
    // Moves amount from s into r, mixing what it carries; nothing when s holds no more.
    void Transfer(CBiomeCel& s, CBiomeCel& r, double amount);
};

class CBubbleFlow : public CAirFlow {
public:
    // Rate 1.0, no wind, off.
    static CBubbleFlow* Create(const char* from, const char* to, uint16_t id);
    void Update(uint32_t elapsed) override;

private:
    using CAirFlow::CAirFlow;
};

// The form of a water-tank row, shared by the cel tanks and the water-system tanks.
#pragma once

#include <cstdint>
#include <new>

#include "game/simulation/water_tank.h"

struct TankRow {
    const char* name;
    uint32_t bounded;
    double capacity;
    double fillPercent;
    double oxygen;
    double pH;
    double salinity;
    double temp;
    double purity;
};

// A tank sensor row; its tank is the tank of the row it follows.
struct TankSensorRow {
    const char* name;
    uint32_t flags;
    uint32_t powerMask;
    uint16_t alarmId;
};

// Constructs the tank of a row and registers it with the world; none when allocation failed.
CWaterTank* AddTank(const TankRow& row);
// Constructs the sensor on the tank and registers it as a feature.
void AddTankSensor(const TankSensorRow& row, CWaterTank* tank);

/*
 * Turns table rows into objects of the world: the tank pointer AddTank returns is what
 * AddTankSensor needs for the sensor row that follows.
 */
#include "game/content/tank_rows.h"

#include "game/features/water_sensors.h"
#include "game/world/world.h"

CWaterTank* AddTank(const TankRow& row)
{
    auto* tank =
        new (std::nothrow) CWaterTank(row.name, row.bounded, row.capacity, row.fillPercent,
                                      row.oxygen, row.pH, row.salinity, row.temp, row.purity);
    // Null also when the world refuses the tank.
    return g_World.AddWaterTank(tank) ? tank : nullptr;
}

void AddTankSensor(const TankSensorRow& row, CWaterTank* tank)
{
    g_World.AddFeature(new (std::nothrow)
                           CTankSensor(row.name, row.flags, row.powerMask, tank, row.alarmId));
}

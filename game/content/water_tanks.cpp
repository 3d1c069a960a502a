// Each biome's water system behind the cels: main, pure and clean tanks, the deep tanks and
// their subs, the ocean's tide tank and the house's pure water, each sensor right after the
// tank it watches.
#include <cstddef>
#include <iterator>
#include <new>

#include "game/content/tank_rows.h"
#include "game/content/world_build.h"
#include "game/world/world.h"

namespace {

// A tank and, where it has a name, the sensor that watches it.
struct SystemTankRow {
    TankRow tank;
    // Left as {} where there is no sensor. That makes the name null, which is what InitWaterTanks
    // tests.
    TankSensorRow sensor;
};

// clang-format off
constexpr SystemTankRow kSystemTanks[] = {
    {{"RFTANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fbr3tank", 0x0u, 0x1000000u, 2500}},
    {{"RFPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0}, {}},
    {{"RFCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7}, {"frfclean", 0x0u, 0x1000000u, 2501}},
    {{"RFDEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"RFSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"frfsub1", 0x0u, 0x1000000u, 2502}},
    {{"RFDEEP2", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"RFSUB2", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"frfsub2", 0x0u, 0x1000000u, 2503}},
    {{"RFDEEP3", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"RFSUB3", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"frfsub3", 0x0u, 0x1000000u, 2504}},
    {{"STANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fbs3tank", 0x0u, 0x2000000u, 2550}},
    {{"SPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0}, {}},
    {{"SCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7}, {"fsclean", 0x0u, 0x2000000u, 2551}},
    {{"SDEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"SSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fssub1", 0x0u, 0x2000000u, 2552}},
    {{"SDEEP2", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"SSUB2", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fssub2", 0x0u, 0x2000000u, 2553}},
    {{"SDEEP3", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"SSUB3", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fssub3", 0x0u, 0x2000000u, 2554}},
    {{"OTANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fbo2tank", 0x0u, 0x4000000u, 2600}},
    {{"ODEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"OSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"OPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0}, {}},
    {{"TIDE", 1, 1.0, 0.0, 4.3, 8.38, 3.7, 25.0, 0.2}, {"fotide", 0x0u, 0x4000000u, 2606}},
    {{"OCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7}, {"foclean", 0x0u, 0x4000000u, 2601}},
    {{"DBTANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fbd3tank", 0x0u, 0x8000000u, 2700}},
    {{"DBPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0}, {}},
    {{"DBCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7}, {"fDBclean", 0x0u, 0x8000000u, 2701}},
    {{"DBDEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"DBSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fDBsub1", 0x0u, 0x8000000u, 2702}},
    {{"DBDEEP2", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"DBSUB2", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fDBsub2", 0x0u, 0x8000000u, 2703}},
    {{"DBDEEP3", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {}},
    {{"DBSUB3", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2}, {"fDBsub3", 0x0u, 0x8000000u, 2704}},
    {{"PHPURE", 1, 0.1, 100.0, 10.0, 8.0, 0.0, 16.0, 1.0}, {}},
};
// clang-format on

}  // namespace

// Registers the tanks and, in the same pass, their sensors, so that a sensor can be given the
// pointer of the tank just made. Table order becomes the order of both lists, and with it the
// order of the records in a saved game. It must run before InitWaterFlows, which finds these tanks
// by name.
void InitWaterTanks()
{
    const size_t tanksBefore = g_World.m_waterTanks.size();
    const size_t featuresBefore = g_World.m_features.size();
    // Counts the sensor rows met, since the table has more tanks than sensors: 34 tanks against 18
    // sensors.
    size_t sensors = 0;
    for (const SystemTankRow& row : kSystemTanks) {
        // Null when the tank could not be made or registered. The sensor is still built in that
        // case, so the later features keep their positions.
        CWaterTank* tank = AddTank(row.tank);
        if (row.sensor.name) {
            AddTankSensor(row.sensor, tank);
            // Counts the attempt, whether or not the sensor was registered, because the check
            // below needs the number expected.
            ++sensors;
        }
    }
    // A tank that failed shows up here as a shortfall and marks the world incomplete.
    CheckListGrowth("water tanks", tanksBefore, g_World.m_waterTanks.size(),
                    std::size(kSystemTanks));
    // The expected growth is the counted sensors and not the table size, as rows without a sensor
    // add no feature.
    CheckListGrowth("features", featuresBefore, g_World.m_features.size(), sensors);
}

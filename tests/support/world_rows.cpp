/*
 * Builds tanks, cels, fuse boxes and a probe with fixed values and registers each in the global
 * world. A cel's constructor takes its tank pointers, so the tanks are made first, and the cel is
 * then linked into both its biome and the world. Nothing here frees the objects or checks for an
 * earlier row of the same name.
 */
#include "tests/support/world_rows.h"

#include "game/simulation/biome.h"
#include "game/simulation/sensor.h"
#include "game/world/feature.h"
#include "game/world/world.h"

CWaterTank* AddTankRow(const char* name, uint32_t bounded, double fillPercent, double purity)
{
    auto* tank = new CWaterTank(name, bounded, 1.0, fillPercent, 10.0, 8.0, 0.0, 26.0, purity);
    g_World.AddWaterTank(tank);
    return tank;
}

namespace {

CBiomeCel* AddCel(const char* name, uint32_t flags, CBiome& biome, double volume,
                  const BiomeCelState& state, CWaterTank* tank, CWaterTank* condenser)
{
    // Written to the shared biome on each call, so a gain that a test set earlier is overwritten
    // when it adds another cel.
    biome.m_dSolarGain = 10.0;
    auto* cel = new CBiomeCel(name, flags, &biome, volume, state, tank, condenser, 0);
    biome.AddCel(cel);
    g_World.AddBiomeCel(cel);
    return cel;
}

}  // namespace

CBiomeCel* AddRainforestR1(double tankFillPercent)
{
    // Each call makes its own condenser, so calling this twice registers two tanks of this name.
    CWaterTank* condenser = AddTankRow("RFCOND", 1, 30.0, 0.7);
    CWaterTank* tank = AddTankRow("R1TANK", 0, tankFillPercent, 0.2);
    return AddCel("R1", 0x0, g_RainforestBiome, 1.0,
                  {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0}, tank, condenser);
}

CBiomeCel* AddDeadBiomeDB1(double tankFillPercent)
{
    CWaterTank* condenser = AddTankRow("DBCOND", 1, 30.0, 0.7);
    CWaterTank* tank = AddTankRow("DB1TANK", 0, tankFillPercent, 0.2);
    return AddCel("DB1", 0x80000000, g_DeadBiome, 1.0,
                  {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, tank, condenser);
}

CBiomeCel* AddSavannahS1(double tankFillPercent)
{
    CWaterTank* condenser = AddTankRow("SCOND", 1, 30.0, 0.7);
    CWaterTank* tank = AddTankRow("S1TANK", 0, tankFillPercent, 0.2);
    return AddCel("S1", 0x4, g_SavannahBiome, 1.0,
                  {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, tank, condenser);
}

COcean* AddOceanO1()
{
    CWaterTank* tank = AddTankRow("O1TANK", 0, 10.0, 0.2);
    AddCel("O1", 0x0, g_OceanBiome, 9.0,
           {25.0, 25.0, 70.0, 21.0, 0.03, 1.0, 1.0, 7.0, 2.0, 6.0, 0.0}, tank, nullptr);
    // Made after the cel whose name it is given, and registered through the same call as the plain
    // tanks.
    auto* ocean = new COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0);
    g_World.AddWaterTank(ocean);
    return ocean;
}

void AddFuseBoxes()
{
    const struct {
        const char* name;
        uint32_t mask;
        FuseBox box;
    } boxes[] = {
        {"fbrfuse", 0xC1FFFFFF, kFuseBoxRainforest}, {"fbsfuse", 0xC2FFFFFF, kFuseBoxSavannah},
        {"fbofuse", 0xC4FFFFFF, kFuseBoxOcean},      {"fbdfuse", 0x801C000, kFuseBoxDeadBiome},
        {"fbpfuse", 0xD0FFBFFF, kFuseBoxHouse},
    };
    for (const auto& b : boxes) {
        auto* box = new CFeature(b.name, 0, b.mask);
        g_World.AddFeature(box);
        // The slot comes from the row's enum value, so the order of the rows matters only for the
        // order of the features.
        g_World.m_apFuseBox[b.box] = box;
    }
}

const SensorLimitTable kRainforestSensorLimits = {
    {22.0, 35.0}, {22.0, 35.0}, {60.0, 100.0}, {20.0, 47.5}};

CSensor* AddProbeFr1(CBiomeCel* r1)
{
    // The probe gets the address of the limits table, which has static storage and therefore
    // outlives it.
    auto* probe = new CSensor("fr1probe", 0x0, 0x1000000, r1, 2000, "r1.sen",
                              &kRainforestSensorLimits, 28800.0);
    g_World.AddFeature(probe);
    g_World.AddSensor(probe);
    g_RainforestBiome.AddSensor(probe);
    return probe;
}

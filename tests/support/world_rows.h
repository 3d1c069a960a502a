// Rows of the world's cel and tank tables, built into the world as the world build does, for
// the simulation's tests.
#pragma once

#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"

// A tank row: bounded, capacity 1.0, the fill given, oxygen 10, pH 8, salinity 0, 26 degrees,
// purity 0.7 for a condenser and 0.2 otherwise.
CWaterTank* AddTankRow(const char* name, uint32_t bounded, double fillPercent, double purity);
// The condenser and R1 with its tank (rainforest, solar gain 10).
CBiomeCel* AddRainforestR1(double tankFillPercent);
// DBCOND and DB1 with its tank (dead biome, solar gain 10).
CBiomeCel* AddDeadBiomeDB1(double tankFillPercent);
// SCOND and S1 with its tank (savannah, solar gain 10).
CBiomeCel* AddSavannahS1(double tankFillPercent);
// O1 with its tank (ocean biome, solar gain 10), then the ocean as the world build makes it.
COcean* AddOceanO1();

class CFeature;
class CSensor;
struct SensorLimitTable;

// The rainforest's sensor limits.
extern const SensorLimitTable kRainforestSensorLimits;
// fr1probe on the cel (R1), alarm id 2000, panel r1.sen, initial rainfall 28800: registered as
// a feature, a sensor and one of the rainforest's sensors.
CSensor* AddProbeFr1(CBiomeCel* r1);
// The five fuse boxes of the game with the power masks they start with, registered as
// features and as the world's boxes.
void AddFuseBoxes();

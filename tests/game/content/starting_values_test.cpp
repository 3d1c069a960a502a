// The world's starting values as its tables give them, row by row: every tank's capacity, fill
// and chemistry, every cel's air, soil and tanks, the tanks each rain machine and mister draws
// from and the cels each air mixer stirs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/features/air_mixer.h"
#include "game/features/mister.h"
#include "game/features/rain_machine.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/water_tank.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

using StartingValuesTest = BuiltWorldTest;

// Each test holds a table of expected rows, finds the matching object in g_World by name and
// compares it field by field, changing nothing in the world. The NameOf overloads turn a tank or
// cel pointer into a string, "-" for null, so links between objects are compared and printed as
// names instead of addresses. SCOPED_TRACE puts the row's name on every failure inside its round.
// A missing object is a fatal failure that ends the test at that row, while a wrong value is
// reported and the remaining fields and rows are still checked.
std::string NameOf(const CWaterTank* tank)
{
    return tank ? tank->m_szName : "-";
}

// Chosen over the tank version by the pointer's type, so a bare nullptr would be ambiguous and
// must first be given a type. Both use the same "-" for null.
std::string NameOf(const CBiomeCel* cel)
{
    return cel ? cel->m_szName : "-";
}

// The loop runs from the table to the world, so a tank is checked here through its row; one added
// to the world needs a row of its own. The order of rows doesn't matter, because each tank is
// found by name.
TEST_F(StartingValuesTest, EveryTankStartsAsItsRowSays)
{
    // Rows are filled by position, and everything after bounded is a double, so two swapped
    // columns still compile. Keep the order of the fields and of the numbers in step.
    struct Row {
        const char* name;
        // Zero stands just on tanks that the cel table below names as soil tanks. CETANK is the
        // one soil tank there that is bounded.
        int32_t bounded;
        // The fill is a percentage of the capacity, while the tank itself keeps a volume; the loop
        // converts it.
        double capacity, fillPercent, oxygen, pH, salinity, temperature, purity;
    };
    // Rows that look alike are not always alike. OCOND has purity 0.2 where the other three
    // condenser tanks have 0.7, PHPURE starts full where the other PURE tanks start half full, and
    // TIDE has oxygen, pH, salinity and temperature of its own. Check the single row before
    // copying a neighbour.
    const Row rows[] = {
        {"RFCOND", 1, 1.0, 30.0, 10.0, 8.0, 0.0, 26.0, 0.7},
        {"R1TANK", 0, 1.0, 80.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R2TANK", 0, 1.0, 100.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R3TANK", 0, 1.0, 60.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R4TANK", 0, 1.0, 100.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R5TANK", 0, 1.0, 60.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R6TANK", 0, 1.0, 60.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R7TANK", 0, 1.0, 60.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R8TANK", 0, 1.0, 60.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"R9TANK", 0, 1.0, 60.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"SCOND", 1, 1.0, 30.0, 10.0, 8.0, 0.0, 26.0, 0.7},
        {"S1TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S2TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S3TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S4TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S5TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S6TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S7TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S8TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"S9TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"OCOND", 1, 1.0, 30.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"O1TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DBCOND", 1, 1.0, 30.0, 10.0, 8.0, 0.0, 26.0, 0.7},
        {"DB1TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DB3TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DB4TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DB5TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DB6TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DB7TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DB9TANK", 0, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"CETANK", 1, 1.0, 10.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"RFTANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"RFPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0},
        {"RFCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7},
        {"RFDEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"RFSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"RFDEEP2", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"RFSUB2", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"RFDEEP3", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"RFSUB3", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"STANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"SPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0},
        {"SCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7},
        {"SDEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"SSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"SDEEP2", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"SSUB2", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"SDEEP3", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"SSUB3", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"OTANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"ODEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"OSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"OPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0},
        {"TIDE", 1, 1.0, 0.0, 4.3, 8.38, 3.7, 25.0, 0.2},
        {"OCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7},
        {"DBTANK", 1, 90.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DBPURE", 1, 0.1, 50.0, 10.0, 8.0, 0.0, 16.0, 1.0},
        {"DBCLEAN", 1, 10.0, 50.0, 10.0, 8.0, 0.0, 16.0, 0.7},
        {"DBDEEP1", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DBSUB1", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DBDEEP2", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DBSUB2", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DBDEEP3", 1, 3.0, 50.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"DBSUB3", 1, 3.0, 0.0, 10.0, 8.0, 0.0, 26.0, 0.2},
        {"PHPURE", 1, 0.1, 100.0, 10.0, 8.0, 0.0, 16.0, 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CWaterTank* tank = g_World.FindWaterTank(row.name);
        // Fatal because every check below reads through the pointer. The rows after a missing tank
        // are then not looked at in that run.
        ASSERT_NE(tank, nullptr);
        EXPECT_EQ(tank->m_bBounded, row.bounded);
        // Two fields are easily confused: m_dVolume is what the tank can hold, and m_dWaterVol is
        // what is in it now.
        EXPECT_DOUBLE_EQ(tank->m_dVolume, row.capacity);
        // RFTANK gives 50 * 0.01 * 90 = 45, and RFPURE gives 50 * 0.01 * 0.1 = 0.05. Since 0.01
        // has no exact binary form, the product may be off in its last bits, which
        // EXPECT_DOUBLE_EQ allows for and EXPECT_EQ would not.
        EXPECT_DOUBLE_EQ(tank->m_dWaterVol, row.fillPercent * 0.01 * row.capacity);
        EXPECT_DOUBLE_EQ(tank->m_dOxygen, row.oxygen);
        EXPECT_DOUBLE_EQ(tank->m_dPH, row.pH);
        EXPECT_DOUBLE_EQ(tank->m_dSalinity, row.salinity);
        EXPECT_DOUBLE_EQ(tank->m_dTemp, row.temperature);
        EXPECT_DOUBLE_EQ(tank->m_dPurity, row.purity);
    }
}

// Works like the tank test, with two additions: the links to the soil and condenser tanks, and
// whether the cel's biome counts it among its own cels.
TEST_F(StartingValuesTest, EveryCelStartsAsItsRowSays)
{
    struct Row {
        const char* name;
        uint32_t flags;
        double volume;
        // The eleven inner numbers are filled in the order BiomeCelState declares its fields. The
        // checks below read them by name, so changing that declaration would silently shift every
        // row here.
        BiomeCelState state;
        // Null means that the cel has no such tank, which the loop turns into "-" before
        // comparing.
        const char* soilTank;
        const char* condenserTank;
        // Whether the cel is expected in its biome's m_cels. It is false for four cels, TR10DB1,
        // TDB1R10, TS6O2 and TO2S6, which must be findable by name and yet absent from that list.
        bool listed;
    };
    // A few rows break the pattern around them. CE has the state of the DB cels but no flag and
    // twice the volume. O1 has a soil tank but no condenser tank. PH has no tanks but real soil
    // values, where the other cels without tanks hold -1.0 for soil pH, water and nutrients.
    // TDB1R10 starts with pollution 45.0 and cooler soil than the three other unlisted cels.
    const Row rows[] = {
        {"R1",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0},
         "R1TANK",
         "RFCOND",
         true},
        {"R2",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0},
         "R2TANK",
         "RFCOND",
         true},
        {"R3",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0},
         "R3TANK",
         "RFCOND",
         true},
        {"R4",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0},
         "R4TANK",
         "RFCOND",
         true},
        {"R5",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0},
         "R5TANK",
         "RFCOND",
         true},
        {"R6",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0},
         "R6TANK",
         "RFCOND",
         true},
        {"R7",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0},
         "R7TANK",
         "RFCOND",
         true},
        {"R8",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0},
         "R8TANK",
         "RFCOND",
         true},
        {"R9",
         0x0,
         1.0,
         {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0},
         "R9TANK",
         "RFCOND",
         true},
        {"S1",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S1TANK",
         "SCOND",
         true},
        {"S2",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S2TANK",
         "SCOND",
         true},
        {"S3",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S3TANK",
         "SCOND",
         true},
        {"S4",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S4TANK",
         "SCOND",
         true},
        {"S5",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S5TANK",
         "SCOND",
         true},
        {"S6",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S6TANK",
         "SCOND",
         true},
        {"S7",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S7TANK",
         "SCOND",
         true},
        {"S8",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S8TANK",
         "SCOND",
         true},
        {"S9",
         0x4,
         1.0,
         {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0},
         "S9TANK",
         "SCOND",
         true},
        {"O1",
         0x0,
         9.0,
         {25.0, 25.0, 70.0, 21.0, 0.03, 1.0, 1.0, 7.0, 2.0, 6.0, 0.0},
         "O1TANK",
         nullptr,
         true},
        {"DB1",
         0x80000000,
         1.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "DB1TANK",
         "DBCOND",
         true},
        {"DB3",
         0x80000000,
         1.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "DB3TANK",
         "DBCOND",
         true},
        {"DB4",
         0x80000000,
         1.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "DB4TANK",
         "DBCOND",
         true},
        {"DB5",
         0x80000000,
         1.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "DB5TANK",
         "DBCOND",
         true},
        {"DB6",
         0x80000000,
         1.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "DB6TANK",
         "DBCOND",
         true},
        {"DB7",
         0x80000000,
         1.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "DB7TANK",
         "DBCOND",
         true},
        {"DB9",
         0x80000000,
         1.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "DB9TANK",
         "DBCOND",
         true},
        {"CE",
         0x0,
         2.0,
         {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0},
         "CETANK",
         "DBCOND",
         true},
        {"PH",
         0x0,
         1.0,
         {22.0, 20.0, 65.0, 21.0, 0.03, 0.5, 1.0, 7.0, 50.0, 20.0, 0.0},
         nullptr,
         nullptr,
         true},
        {"TRF",
         0x0,
         0.4,
         {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         true},
        {"TS",
         0x0,
         0.8,
         {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         true},
        {"TO",
         0x0,
         0.2,
         {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         true},
        {"TDB",
         0x0,
         0.1,
         {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         true},
        {"BASEMENTS",
         0x0,
         1.0,
         {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         true},
        {"BD",
         0x8000,
         1.0,
         {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         true},
        {"TR10DB1",
         0x0,
         0.1,
         {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         false},
        {"TDB1R10",
         0x0,
         0.1,
         {18.0, 10.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 45.0},
         nullptr,
         nullptr,
         false},
        {"TS6O2",
         0x0,
         0.1,
         {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         false},
        {"TO2S6",
         0x0,
         0.1,
         {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0},
         nullptr,
         nullptr,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CBiomeCel* cel = g_World.FindBiomeCel(row.name);
        ASSERT_NE(cel, nullptr);
        // Compared as a whole word: 0x4 on the nine S cels, 0x80000000 on the seven DB cels,
        // 0x8000 on BD and zero on the others.
        EXPECT_EQ(cel->m_dwFlags, row.flags);
        EXPECT_DOUBLE_EQ(cel->m_dCelVolume, row.volume);
        // The same number is expected twice because a cel starts with air filling its whole
        // volume: for O1 both fields are 9.0.
        EXPECT_DOUBLE_EQ(cel->m_dAirVolume, row.volume);
        EXPECT_DOUBLE_EQ(cel->m_dAirTemp, row.state.airTemp);
        EXPECT_DOUBLE_EQ(cel->m_dSoilTemp, row.state.soilTemp);
        EXPECT_DOUBLE_EQ(cel->m_dHumidity, row.state.humidity);
        EXPECT_DOUBLE_EQ(cel->m_dOxygen, row.state.oxygen);
        EXPECT_DOUBLE_EQ(cel->m_dCO2, row.state.co2);
        EXPECT_DOUBLE_EQ(cel->m_dLight, row.state.light);
        EXPECT_DOUBLE_EQ(cel->m_dLightLetThru, row.state.lightLetThru);
        EXPECT_DOUBLE_EQ(cel->m_dSoilpH, row.state.soilpH);
        EXPECT_DOUBLE_EQ(cel->m_dSoilWater, row.state.soilWater);
        EXPECT_DOUBLE_EQ(cel->m_dSoilNutrients, row.state.soilNutrients);
        EXPECT_DOUBLE_EQ(cel->m_dPollution, row.state.pollution);
        // Both sides become "-" when there is no tank, so a tank that should be absent fails with
        // its name in the message. The row's pointer has to be replaced first, as a null C string
        // can't be compared with a std::string.
        EXPECT_EQ(NameOf(cel->m_pWaterTank), row.soilTank ? row.soilTank : "-");
        EXPECT_EQ(NameOf(cel->m_pCondenserTank), row.condenserTank ? row.condenserTank : "-");
        // A cel without a biome has no list to search, so its listed value goes unchecked. The
        // continue leaves the whole round, so a check meant for every cel belongs above this line.
        if (!cel->m_pBiome) continue;
        bool inList = false;
        // Looks for this very cel by address, so another cel of the same name would not count.
        // Once set, inList stays true through the remaining members.
        for (const CBiomeCel* member : cel->m_pBiome->m_cels) inList = inList || member == cel;
        EXPECT_EQ(inList, row.listed);
    }
}

// Covers two unrelated-looking classes in one table, because both hold a clean tank, a condensate
// tank and a pointer to the one in use.
TEST_F(StartingValuesTest, RainMachinesAndMistersDrawFromTheirBiomesTanks)
{
    struct Row {
        const char* feature;
        const char* clean;
        const char* condensate;
    };
    // Ten rain machines come first, then three misters, which are found in the R cels' group
    // alone. The row for fo1rain names OCOND although the cel O1 has no condenser tank, so a
    // machine's tanks can't be worked out from its cel.
    const Row rows[] = {
        {"fr1rain", "RFCLEAN", "RFCOND"},  {"fr6rain", "RFCLEAN", "RFCOND"},
        {"fr9rain", "RFCLEAN", "RFCOND"},  {"fs2rain", "SCLEAN", "SCOND"},
        {"fs5rain", "SCLEAN", "SCOND"},    {"fs8rain", "SCLEAN", "SCOND"},
        {"fo1rain", "OCLEAN", "OCOND"},    {"fdbrain1", "DBCLEAN", "DBCOND"},
        {"fdbrain2", "DBCLEAN", "DBCOND"}, {"fdbrain3", "DBCLEAN", "DBCOND"},
        {"fr1mist", "RFCLEAN", "RFCOND"},  {"fr5mist", "RFCLEAN", "RFCOND"},
        {"fr9mist", "RFCLEAN", "RFCOND"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.feature);
        CFeature* feature = g_World.FindFeature(row.feature);
        ASSERT_NE(feature, nullptr);
        // Filled by whichever branch below matches. They start as null so that a tank left unset
        // shows up as "-" against the expected name.
        const CWaterTank *clean = nullptr, *condensate = nullptr, *source = nullptr;
        // FindFeature answers with the base class, and the three tank pointers are read through
        // the derived ones, so the class has to be found out first. A feature that fails this cast
        // is tried as a mister next.
        if (auto* rain = dynamic_cast<CRainMachine*>(feature)) {
            clean = rain->m_pOsmTank;
            condensate = rain->m_pCondTank;
            source = rain->m_pSource;
        } else if (auto* mister = dynamic_cast<CMister*>(feature)) {
            clean = mister->m_pOsmTank;
            condensate = mister->m_pCondTank;
            source = mister->m_pSource;
        } else {
            // FAIL is fatal and returns from the test, so the comparisons below run just for
            // features that one of the casts has recognised.
            FAIL() << "neither a rain machine nor a mister";
        }
        EXPECT_EQ(NameOf(clean), row.clean);
        EXPECT_EQ(NameOf(condensate), row.condensate);
        // They start drawing from the clean tank.
        EXPECT_EQ(NameOf(source), row.clean);
    }
}

// Compares the cels of each mixer in order, so the same cels in another sequence fail.
TEST_F(StartingValuesTest, EveryAirMixerStirsTheCelsOfItsRow)
{
    struct Row {
        const char* mixer;
        std::vector<std::string> cels;
    };
    // Each R, S and DB cel of the table above, with O1 and CE, stands under exactly one mixer, 27
    // in all. The order is not always numeric: fs9mixer has S8, S9, S2. An empty list still
    // requires the mixer to exist, as with fomixer2 and fomixer3.
    const Row rows[] = {
        {"fr2mixer", {"R1", "R2", "R4"}},
        {"fr5mixer", {"R3", "R5", "R6"}},
        {"fr9mixer", {"R7", "R8", "R9"}},
        {"fs3mixer", {"S3", "S4", "S5"}},
        {"fs7mixer", {"S1", "S6", "S7"}},
        {"fs9mixer", {"S8", "S9", "S2"}},
        {"fomixer1", {"O1"}},
        {"fomixer2", {}},
        {"fomixer3", {}},
        {"fdbmixer1", {"DB4", "DB5", "DB6"}},
        {"fdbmixer2", {"DB1", "DB3", "DB9"}},
        {"fdbmixer3", {"CE", "DB7"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mixer);
        // A cast from null gives null, so a feature that isn't there and one of another class both
        // stop at the assertion below.
        auto* mixer = dynamic_cast<CAirMixer*>(g_World.FindFeature(row.mixer));
        ASSERT_NE(mixer, nullptr);
        std::vector<std::string> cels;
        // Empty slots are skipped, so fdbmixer3 yields just CE and DB7. A gap between two cels
        // would close up in the same way: the test fixes their order, not the slot each one sits
        // in.
        for (const CBiomeCel* cel : mixer->m_pCels)
            if (cel) cels.push_back(NameOf(cel));
        // Comparing whole vectors checks the number of cels too, so a mixer with one cel too many
        // fails even when the first ones match.
        EXPECT_EQ(cels, row.cels);
    }
}

}  // namespace

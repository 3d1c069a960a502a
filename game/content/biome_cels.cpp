// The cels of the biomes with the tanks under them and the biomes' condensers with their
// sensors, built biome by biome: a condenser and its sensor, then each cel after its tank and
// the sites on the cel after it.
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>

#include "game/content/site_rows.h"
#include "game/content/tank_rows.h"
#include "game/content/world_build.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/world.h"

namespace {

// A condenser sensor; its tank is a condenser row.
struct CondenserSensorRow {
    // Holds no tank pointer, because the tank object exists only once the loop in InitSites has
    // made it; AddTankSensor gets the two side by side.
    TankSensorRow sensor;
    // A CelTank value, compared with the loop counter in InitSites. The rows have to ascend by it,
    // since only the next unused row is looked at.
    int tank;
};

// A cel: its soil tank and condenser tank are cel-tank rows (or none); the four passage cels
// belong to no biome's list.
struct CelRow {
    // More than a label: AddCel passes it to AddSitesOnCel to pick the sites, and compares it with
    // "R9" to place the box sites.
    const char* name;
    uint32_t flags;
    // Set even for the passage cels: the constructor receives it whether or not inBiomeList lets
    // the cel into the biome's own list.
    CBiome* biome;
    double volume;
    BiomeCelState state;
    // Decides when the cel is built as well as what it is given: InitSites adds the cel right
    // after the tank with this index, and a cel with kNoTank waits until the tanks are finished.
    int soilTank;
    // May be shared, as R1 to R9 share kRFCOND. It needs a lower index than the row's soil tank,
    // or its slot is still null when the cel is constructed.
    int condenserTank;
    bool inBiomeList;
};

// clang-format off
enum CelTank : int {
    // Starts at 0. The values index both kCelTanks and the tank pointers in InitSites, and they
    // are the build order too, so a condenser stands before the soil tanks of the cels that use
    // it.
    kRFCOND,
    kR1TANK,
    kR2TANK,
    kR3TANK,
    kR4TANK,
    kR5TANK,
    kR6TANK,
    kR7TANK,
    kR8TANK,
    kR9TANK,
    kSCOND,
    kS1TANK,
    kS2TANK,
    kS3TANK,
    kS4TANK,
    kS5TANK,
    kS6TANK,
    kS7TANK,
    kS8TANK,
    kS9TANK,
    kOCOND,
    kO1TANK,
    kDBCOND,
    kDB1TANK,
    kDB3TANK,
    kDB4TANK,
    kDB5TANK,
    kDB6TANK,
    kDB7TANK,
    kDB9TANK,
    kCETANK,
    // Comes to 31, as CETANK is 30. A tank added above it enlarges both arrays and the expected
    // growth of the world's tank list without further edits.
    kCelTankCount,
    // Given by hand so that it lies outside the array: -1 can match no loop counter, and AddCel
    // has to test for it before indexing.
    kNoTank = -1,
};

// Matched to CelTank by position alone: entry 10 has to be SCOND because kSCOND is 10. A forgotten
// row still compiles and leaves a zeroed entry at the end, while one too many does not compile.
constexpr TankRow kCelTanks[kCelTankCount] = {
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
};

// In ascending tank order: 0, 10, 20, 22. A row placed after one with a higher tank would find its
// turn already past, and would hold back the rows behind it as well.
constexpr CondenserSensorRow kCondenserSensors[] = {
    {{"fbr3cond", 0x0u, 0x1000000u, 2505}, kRFCOND},
    {{"fbs4cond", 0x0u, 0x2000000u, 2555}, kSCOND},
    {{"fbo3cond", 0x0u, 0x4000000u, 2605}, kOCOND},
    {{"fbd3cond", 0x0u, 0x8000000u, 2505}, kDBCOND},
};

// The 27 cels with soil tanks come first, in CelTank order, then the 11 without. A soil-tank row
// out of order would stall the cursor: it and its followers would be added only after the last
// tank, which changes the order of the world's lists while the counts still agree.
const CelRow kCels[] = {
    {"R1", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0}, kR1TANK, kRFCOND, true},
    {"R2", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0}, kR2TANK, kRFCOND, true},
    {"R3", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0}, kR3TANK, kRFCOND, true},
    {"R4", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 47.5, 20.0, 0.0}, kR4TANK, kRFCOND, true},
    {"R5", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0}, kR5TANK, kRFCOND, true},
    {"R6", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0}, kR6TANK, kRFCOND, true},
    {"R7", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0}, kR7TANK, kRFCOND, true},
    {"R8", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0}, kR8TANK, kRFCOND, true},
    {"R9", 0x0u, &g_RainforestBiome, 1.0, {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 50.0, 20.0, 0.0}, kR9TANK, kRFCOND, true},
    {"S1", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS1TANK, kSCOND, true},
    {"S2", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS2TANK, kSCOND, true},
    {"S3", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS3TANK, kSCOND, true},
    {"S4", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS4TANK, kSCOND, true},
    {"S5", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS5TANK, kSCOND, true},
    {"S6", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS6TANK, kSCOND, true},
    {"S7", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS7TANK, kSCOND, true},
    {"S8", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS8TANK, kSCOND, true},
    {"S9", 0x4u, &g_SavannahBiome, 1.0, {32.0, 28.0, 10.0, 21.0, 0.03, 1.0, 1.0, 7.0, 20.0, 60.0, 0.0}, kS9TANK, kSCOND, true},
    {"O1", 0x0u, &g_OceanBiome, 9.0, {25.0, 25.0, 70.0, 21.0, 0.03, 1.0, 1.0, 7.0, 2.0, 6.0, 0.0}, kO1TANK, kNoTank, true},
    {"DB1", 0x80000000u, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kDB1TANK, kDBCOND, true},
    {"DB3", 0x80000000u, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kDB3TANK, kDBCOND, true},
    {"DB4", 0x80000000u, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kDB4TANK, kDBCOND, true},
    {"DB5", 0x80000000u, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kDB5TANK, kDBCOND, true},
    {"DB6", 0x80000000u, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kDB6TANK, kDBCOND, true},
    {"DB7", 0x80000000u, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kDB7TANK, kDBCOND, true},
    {"DB9", 0x80000000u, &g_DeadBiome, 1.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kDB9TANK, kDBCOND, true},
    {"CE", 0x0u, &g_ClubEdenBiome, 2.0, {10.0, 10.0, 10.0, 17.0, 4.0, 0.1, 0.1, 7.0, 50.0, 20.0, 90.0}, kCETANK, kDBCOND, true},
    {"PH", 0x0u, &g_HouseBiome, 1.0, {22.0, 20.0, 65.0, 21.0, 0.03, 0.5, 1.0, 7.0, 50.0, 20.0, 0.0}, kNoTank, kNoTank, true},
    {"TRF", 0x0u, &g_TunnelsBiome, 0.4, {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, true},
    {"TS", 0x0u, &g_TunnelsBiome, 0.8, {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, true},
    {"TO", 0x0u, &g_TunnelsBiome, 0.2, {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, true},
    {"TDB", 0x0u, &g_TunnelsBiome, 0.1, {15.0, 15.0, 50.0, 21.0, 0.03, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, true},
    {"BASEMENTS", 0x0u, &g_BasementsBiome, 1.0, {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, true},
    {"BD", 0x8000u, &g_BasementsBiome, 1.0, {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, true},
    {"TR10DB1", 0x0u, &g_TunnelsBiome, 0.1, {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, false},
    {"TDB1R10", 0x0u, &g_TunnelsBiome, 0.1, {18.0, 10.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 45.0}, kNoTank, kNoTank, false},
    {"TS6O2", 0x0u, &g_TunnelsBiome, 0.1, {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, false},
    {"TO2S6", 0x0u, &g_TunnelsBiome, 0.1, {18.0, 16.0, 50.0, 20.0, 0.05, 0.0, 0.0, -1.0, -1.0, -1.0, 0.0}, kNoTank, kNoTank, false},
};
// clang-format on

// The cel, then the sites standing on it; the box sites follow the last rainforest cel.
void AddCel(const CelRow& row, CWaterTank* const (&tanks)[kCelTankCount], SiteCursor& sites)
{
    // Turns a row's index into a pointer; without the test, kNoTank would read in front of the
    // array.
    auto tankOf = [&tanks](int index) { return index == kNoTank ? nullptr : tanks[index]; };
    auto* cel = new (std::nothrow) CBiomeCel(row.name, row.flags, row.biome, row.volume, row.state,
                                             tankOf(row.soilTank), tankOf(row.condenserTank), 0);
    // A cel the world did not take counts as none from here on, so neither the biome nor the sites
    // are handed a pointer to it.
    if (!g_World.AddBiomeCel(cel)) cel = nullptr;
    if (cel && row.inBiomeList) row.biome->AddCel(cel);
    // Called even when cel is null, so the row's sites get their turn and the shared cursor is
    // passed along in table order.
    AddSitesOnCel(row.name, cel, sites);
    if (std::strcmp(row.name, "R9") == 0) AddBoxSites(sites);
}

}  // namespace

// Walks the tanks once with two cursors, one on the sensors and one on the cels. At t = 0 it makes
// RFCOND and its sensor, and no cel, since R1 wants tank 1; at t = 1 it makes R1TANK, then R1 and
// its sites. The features look up their sites by name in the world, so this has to run before
// InitFeatures.
void InitSites()
{
    // The sizes are taken before anything is added, so that the checks at the end compare growth
    // and do not depend on what the lists already held.
    const size_t tanksBefore = g_World.m_waterTanks.size();
    const size_t featuresBefore = g_World.m_features.size();
    const size_t celsBefore = g_World.m_biomeCels.size();
    const size_t sitesBefore = g_World.m_sites.size();
    const size_t effectsBefore = g_World.m_FX.size();
    // Zeroed, so a slot whose tank has not been made yet reads as null and not as garbage.
    CWaterTank* tanks[kCelTankCount] = {};
    // One cursor for the whole run, passed by reference through each AddCel, so its position
    // carries over from cel to cel.
    SiteCursor sites;
    size_t nextSensor = 0;
    size_t nextCel = 0;
    // Each tank is followed by the sensor that watches it and the cel that stands on it.
    for (int t = 0; t < kCelTankCount; ++t) {
        tanks[t] = AddTank(kCelTanks[t]);
        // The bound is tested first: after the fourth sensor the cursor is one past the end and
        // must not be read.
        if (nextSensor < std::size(kCondenserSensors) && kCondenserSensors[nextSensor].tank == t) {
            AddTankSensor(kCondenserSensors[nextSensor++].sensor, tanks[t]);
        }
        // Takes at most one cel per tank, so two rows naming the same soil tank would leave the
        // second waiting for the loop below.
        if (nextCel < std::size(kCels) && kCels[nextCel].soilTank == t) {
            AddCel(kCels[nextCel++], tanks, sites);
        }
    }
    // The cels without soil tanks: the house, the tunnels, the basements and the passages.
    while (nextCel < std::size(kCels)) AddCel(kCels[nextCel++], tanks, sites);
    SetFeltTemperatureOffsets();
    CheckListGrowth("water tanks", tanksBefore, g_World.m_waterTanks.size(), kCelTankCount);
    // The sensors added in the tank loop are features too, so they count here beside the cave
    // fires.
    CheckListGrowth("features", featuresBefore, g_World.m_features.size(),
                    std::size(kCondenserSensors) + kCaveFireRowCount);
    CheckListGrowth("biome cels", celsBefore, g_World.m_biomeCels.size(), std::size(kCels));
    CheckListGrowth("sites", sitesBefore, g_World.m_sites.size(), kSiteRowCount + kBoxSiteRowCount);
    CheckListGrowth("effects", effectsBefore, g_World.m_FX.size(), kSiteSoundRowCount);
}

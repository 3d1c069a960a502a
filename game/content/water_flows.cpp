// The water flows between the tanks, evaporation into the condensers, rain from the clean tanks,
// and the drain and scrubber on each deep-to-sub-soil flow.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>

#include "game/content/world_build.h"
#include "game/features/drain.h"
#include "game/features/scrubbers.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_flows.h"
#include "game/world/world.h"

namespace {

// Picks the factory MakeFlow calls and, with it, the columns of a row that are read. A flow takes
// no cel and no humidity rate; an evaporation takes its two ends, cel, id and magnitude; a rain
// takes those and the humidity rate. The other columns of a row are filler that keeps the table
// rectangular.
enum class WaterKind : uint8_t { kFlow, kEvaporation, kRain };

// From and to are tanks ("OCEAN" is the ocean); an evaporation runs from its tank into the
// condenser, a rain from the clean tank into the soil tank of the cel it falls on. Magnitude is
// a flow's water per game hour, else the rate. Evaporation starts on and rain off on its own;
// clog rate, purity and proportional are a flow's, the humidity rate a rain's.
struct WaterFlowRow {
    WaterKind kind;
    // Both ends are looked up by name when the flow is created, so the tanks must be registered by
    // then. InitWaterTanks, which makes RFDEEP1 and its like, therefore comes before
    // InitWaterFlows in kWorldBuildSteps.
    const char* from;
    const char* to;
    // Null in the flow rows. It can't be derived from the tank name: R1 goes with R1TANK, but the
    // evaporation under O1 draws from OCEAN, and one of the two rains under O1 falls into OCEAN.
    const char* cel;
    // Not a key. The fifteen rows from R1TANK down to RFTANK share 100, and rain 101 covers R1, R2
    // and R4, while the evaporations run from 6000 to 6026 with one id apiece. Don't use it to
    // find a single row.
    uint16_t id;
    // Written as a fraction with a floating numerator, since 1 / 120 in integers would be 0. At
    // face value the feeds of a deep tank add up to its outflow in most groups: R1, R2 and R4
    // bring 3 * 1/120 = 1/40 into RFDEEP1, which passes on 1/40. DBDEEP2 has two feeds, hence its
    // 1/60. ODEEP1 is the exception, with one feed of 1/120 and an outflow of 1/40.
    double magnitude;
    // Reaches the created object for a flow alone. Evaporation rows hold 1 and rain rows 0 to
    // agree with how those start, but MakeFlow doesn't pass the value on, so changing it there has
    // no effect.
    uint32_t on;
    // Nonzero in the nine deep-to-sub flows that have a drain and a scrubber in kDrains. The
    // ocean's ODEEP1 to OSUB1 has neither and stays at 0.
    double clogRate;
    // The flow from OCEAN to TIDE is the one row with a negative value. The 0.0 in evaporation and
    // rain rows is filler, not a purity of zero.
    double purity;  // negative: the source's own
    // Set on the chains that run from the soil tanks through deep and sub to the main tank, clear
    // on the transfers into the clean and pure tanks and on the tide.
    uint32_t proportional;
    // Two rains fall under cel O1. The one into O1TANK carries 1/144 and the one into OCEAN
    // carries 0.
    double humidityRate;
};

// A drain or scrubber over the flow of a row, built right after it.
struct DrainRow {
    const char* name;
    // Chooses the class in MakeDrain: CScrubber when true, CDrain when false. Both are constructed
    // from the same four arguments.
    bool scrubber;
    uint32_t flags;
    // One bit, the same for all drains and scrubbers of a biome and equal to the mask of that
    // biome's tank sensors in kSystemTanks, such as 0x1000000 for the tanks whose names begin with
    // RF.
    uint32_t powerMask;
    // The number in the trailing comments of kWaterFlows, not an array index. Row 8 is
    // kWaterFlows[3], because numbering starts at kFirstRow. A row inserted or removed above a
    // drained flow shifts this number for the drains after it.
    size_t flowRow;
};

// The rows continue the world's list after the pumps' four flows.
constexpr size_t kFirstRow = 5;

// clang-format off
constexpr WaterFlowRow kWaterFlows[] = {
    {WaterKind::kFlow, "R1TANK", "RFDEEP1", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 5
    {WaterKind::kFlow, "R2TANK", "RFDEEP1", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 6
    {WaterKind::kFlow, "R4TANK", "RFDEEP1", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 7
    {WaterKind::kFlow, "RFDEEP1", "RFSUB1", nullptr, 100, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 8
    {WaterKind::kFlow, "RFSUB1", "RFTANK", nullptr, 100, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 9
    {WaterKind::kFlow, "R3TANK", "RFDEEP2", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 10
    {WaterKind::kFlow, "R5TANK", "RFDEEP2", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 11
    {WaterKind::kFlow, "R6TANK", "RFDEEP2", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 12
    {WaterKind::kFlow, "RFDEEP2", "RFSUB2", nullptr, 100, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 13
    {WaterKind::kFlow, "RFSUB2", "RFTANK", nullptr, 100, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 14
    {WaterKind::kFlow, "R7TANK", "RFDEEP3", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 15
    {WaterKind::kFlow, "R8TANK", "RFDEEP3", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 16
    {WaterKind::kFlow, "R9TANK", "RFDEEP3", nullptr, 100, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 17
    {WaterKind::kFlow, "RFDEEP3", "RFSUB3", nullptr, 100, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 18
    {WaterKind::kFlow, "RFSUB3", "RFTANK", nullptr, 100, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 19
    {WaterKind::kEvaporation, "R1TANK", "RFCOND", "R1", 6000, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 20
    {WaterKind::kEvaporation, "R2TANK", "RFCOND", "R2", 6001, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 21
    {WaterKind::kEvaporation, "R3TANK", "RFCOND", "R3", 6002, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 22
    {WaterKind::kEvaporation, "R4TANK", "RFCOND", "R4", 6003, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 23
    {WaterKind::kEvaporation, "R5TANK", "RFCOND", "R5", 6004, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 24
    {WaterKind::kEvaporation, "R6TANK", "RFCOND", "R6", 6005, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 25
    {WaterKind::kEvaporation, "R7TANK", "RFCOND", "R7", 6006, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 26
    {WaterKind::kEvaporation, "R8TANK", "RFCOND", "R8", 6007, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 27
    {WaterKind::kEvaporation, "R9TANK", "RFCOND", "R9", 6008, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 28
    {WaterKind::kRain, "RFCLEAN", "R1TANK", "R1", 101, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 29
    {WaterKind::kRain, "RFCLEAN", "R2TANK", "R2", 101, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 30
    {WaterKind::kRain, "RFCLEAN", "R4TANK", "R4", 101, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 31
    {WaterKind::kRain, "RFCLEAN", "R3TANK", "R3", 102, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 32
    {WaterKind::kRain, "RFCLEAN", "R5TANK", "R5", 102, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 33
    {WaterKind::kRain, "RFCLEAN", "R6TANK", "R6", 102, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 34
    {WaterKind::kRain, "RFCLEAN", "R7TANK", "R7", 103, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 35
    {WaterKind::kRain, "RFCLEAN", "R8TANK", "R8", 103, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 36
    {WaterKind::kRain, "RFCLEAN", "R9TANK", "R9", 103, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 37
    {WaterKind::kRain, "RFCLEAN", "R1TANK", "R1", 104, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 38
    {WaterKind::kRain, "RFCLEAN", "R2TANK", "R2", 104, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 39
    {WaterKind::kRain, "RFCLEAN", "R4TANK", "R4", 104, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 40
    {WaterKind::kRain, "RFCLEAN", "R3TANK", "R3", 105, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 41
    {WaterKind::kRain, "RFCLEAN", "R5TANK", "R5", 105, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 42
    {WaterKind::kRain, "RFCLEAN", "R6TANK", "R6", 105, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 43
    {WaterKind::kRain, "RFCLEAN", "R7TANK", "R7", 106, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 44
    {WaterKind::kRain, "RFCLEAN", "R8TANK", "R8", 106, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 45
    {WaterKind::kRain, "RFCLEAN", "R9TANK", "R9", 106, 1.0 / 2400, 0u, 0.0, 0.0, 0u, 1.0 / 36},  // 46
    {WaterKind::kFlow, "RFTANK", "RFCLEAN", nullptr, 3200, 1.0 / 16, 0u, 0.0, 0.7, 0u, 0.0},  // 47
    {WaterKind::kFlow, "RFCOND", "RFPURE", nullptr, 3201, 1.0 / 240, 0u, 0.0, 1.0, 0u, 0.0},  // 48
    {WaterKind::kFlow, "S1TANK", "SDEEP1", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 49
    {WaterKind::kFlow, "S2TANK", "SDEEP1", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 50
    {WaterKind::kFlow, "S3TANK", "SDEEP1", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 51
    {WaterKind::kFlow, "SDEEP1", "SSUB1", nullptr, 150, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 52
    {WaterKind::kFlow, "SSUB1", "STANK", nullptr, 150, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 53
    {WaterKind::kFlow, "S7TANK", "SDEEP2", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 54
    {WaterKind::kFlow, "S8TANK", "SDEEP2", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 55
    {WaterKind::kFlow, "S9TANK", "SDEEP2", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 56
    {WaterKind::kFlow, "SDEEP2", "SSUB2", nullptr, 150, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 57
    {WaterKind::kFlow, "SSUB2", "STANK", nullptr, 150, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 58
    {WaterKind::kFlow, "S4TANK", "SDEEP3", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 59
    {WaterKind::kFlow, "S5TANK", "SDEEP3", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 60
    {WaterKind::kFlow, "S6TANK", "SDEEP3", nullptr, 150, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 61
    {WaterKind::kFlow, "SDEEP3", "SSUB3", nullptr, 150, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 62
    {WaterKind::kFlow, "SSUB3", "STANK", nullptr, 150, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 63
    {WaterKind::kEvaporation, "S1TANK", "SCOND", "S1", 6009, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 64
    {WaterKind::kEvaporation, "S2TANK", "SCOND", "S2", 6010, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 65
    {WaterKind::kEvaporation, "S3TANK", "SCOND", "S3", 6011, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 66
    {WaterKind::kEvaporation, "S4TANK", "SCOND", "S4", 6012, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 67
    {WaterKind::kEvaporation, "S5TANK", "SCOND", "S5", 6013, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 68
    {WaterKind::kEvaporation, "S6TANK", "SCOND", "S6", 6014, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 69
    {WaterKind::kEvaporation, "S7TANK", "SCOND", "S7", 6015, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 70
    {WaterKind::kEvaporation, "S8TANK", "SCOND", "S8", 6016, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 71
    {WaterKind::kEvaporation, "S9TANK", "SCOND", "S9", 6017, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 72
    {WaterKind::kRain, "SCLEAN", "S1TANK", "S1", 151, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 73
    {WaterKind::kRain, "SCLEAN", "S2TANK", "S2", 151, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 74
    {WaterKind::kRain, "SCLEAN", "S4TANK", "S4", 151, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 75
    {WaterKind::kRain, "SCLEAN", "S3TANK", "S3", 152, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 76
    {WaterKind::kRain, "SCLEAN", "S5TANK", "S5", 152, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 77
    {WaterKind::kRain, "SCLEAN", "S6TANK", "S6", 152, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 78
    {WaterKind::kRain, "SCLEAN", "S7TANK", "S7", 153, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 79
    {WaterKind::kRain, "SCLEAN", "S8TANK", "S8", 153, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 80
    {WaterKind::kRain, "SCLEAN", "S9TANK", "S9", 153, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 720},  // 81
    {WaterKind::kFlow, "STANK", "SCLEAN", nullptr, 3202, 1.0 / 16, 0u, 0.0, 0.7, 0u, 0.0},  // 82
    {WaterKind::kFlow, "SCOND", "SPURE", nullptr, 3203, 1.0 / 240, 0u, 0.0, 1.0, 0u, 0.0},  // 83
    {WaterKind::kFlow, "O1TANK", "ODEEP1", nullptr, 200, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 84
    {WaterKind::kFlow, "ODEEP1", "OSUB1", nullptr, 200, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 85
    {WaterKind::kFlow, "OSUB1", "OTANK", nullptr, 200, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 86
    {WaterKind::kEvaporation, "OCEAN", "OCOND", "O1", 6018, 1.0 / 2400, 1u, 0.0, 0.0, 0u, 0.0},  // 87
    {WaterKind::kRain, "OCLEAN", "O1TANK", "O1", 201, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 88
    {WaterKind::kRain, "OCLEAN", "OCEAN", "O1", 201, 1.0 / 400, 0u, 0.0, 0.0, 0u, 0.0},  // 89
    {WaterKind::kFlow, "OCEAN", "TIDE", nullptr, 3101, 4.0 / 23, 1u, 0.0, -1.0, 0u, 0.0},  // 90
    {WaterKind::kFlow, "OTANK", "OCLEAN", nullptr, 3204, 1.0 / 16, 0u, 0.0, 0.7, 0u, 0.0},  // 91
    {WaterKind::kFlow, "OCOND", "OPURE", nullptr, 3205, 1.0 / 240, 0u, 0.0, 1.0, 0u, 0.0},  // 92
    {WaterKind::kFlow, "OCOND", "PHPURE", nullptr, 3208, 1.0 / 240, 0u, 0.0, 1.0, 0u, 0.0},  // 93
    {WaterKind::kFlow, "DB4TANK", "DBDEEP1", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 94
    {WaterKind::kFlow, "DB5TANK", "DBDEEP1", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 95
    {WaterKind::kFlow, "DB6TANK", "DBDEEP1", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 96
    {WaterKind::kFlow, "DBDEEP1", "DBSUB1", nullptr, 250, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 97
    {WaterKind::kFlow, "DBSUB1", "DBTANK", nullptr, 250, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 98
    {WaterKind::kFlow, "DB3TANK", "DBDEEP2", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 99
    {WaterKind::kFlow, "DB7TANK", "DBDEEP2", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 100
    {WaterKind::kFlow, "DBDEEP2", "DBSUB2", nullptr, 250, 1.0 / 60, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 101
    {WaterKind::kFlow, "DBSUB2", "DBTANK", nullptr, 250, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 102
    {WaterKind::kFlow, "CETANK", "DBDEEP3", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 103
    {WaterKind::kFlow, "DB1TANK", "DBDEEP3", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 104
    {WaterKind::kFlow, "DB9TANK", "DBDEEP3", nullptr, 250, 1.0 / 120, 1u, 0.0, 0.2, 1u, 0.0},  // 105
    {WaterKind::kFlow, "DBDEEP3", "DBSUB3", nullptr, 250, 1.0 / 40, 1u, 1.0 / 864000, 0.2, 1u, 0.0},  // 106
    {WaterKind::kFlow, "DBSUB3", "DBTANK", nullptr, 250, 1.0 / 40, 1u, 0.0, 0.2, 1u, 0.0},  // 107
    {WaterKind::kEvaporation, "DB1TANK", "DBCOND", "DB1", 6019, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 108
    {WaterKind::kEvaporation, "DB3TANK", "DBCOND", "DB3", 6020, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 109
    {WaterKind::kEvaporation, "DB4TANK", "DBCOND", "DB4", 6021, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 110
    {WaterKind::kEvaporation, "DB5TANK", "DBCOND", "DB5", 6022, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 111
    {WaterKind::kEvaporation, "DB6TANK", "DBCOND", "DB6", 6023, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 112
    {WaterKind::kEvaporation, "DB7TANK", "DBCOND", "DB7", 6024, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 113
    {WaterKind::kEvaporation, "DB9TANK", "DBCOND", "DB9", 6025, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 114
    {WaterKind::kEvaporation, "CETANK", "DBCOND", "CE", 6026, 1.0 / 24000, 1u, 0.0, 0.0, 0u, 0.0},  // 115
    {WaterKind::kRain, "DBCLEAN", "DB4TANK", "DB4", 251, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 116
    {WaterKind::kRain, "DBCLEAN", "DB6TANK", "DB6", 251, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 117
    {WaterKind::kRain, "DBCLEAN", "DB7TANK", "DB7", 251, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 118
    {WaterKind::kRain, "DBCLEAN", "DB1TANK", "DB1", 252, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 119
    {WaterKind::kRain, "DBCLEAN", "DB3TANK", "DB3", 252, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 120
    {WaterKind::kRain, "DBCLEAN", "DB9TANK", "DB9", 252, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 121
    {WaterKind::kRain, "DBCLEAN", "DB5TANK", "DB5", 253, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 122
    {WaterKind::kRain, "DBCLEAN", "CETANK", "CE", 253, 1.0 / 24, 0u, 0.0, 0.0, 0u, 1.0 / 144},  // 123
    {WaterKind::kFlow, "DBTANK", "DBCLEAN", nullptr, 3206, 1.0 / 16, 0u, 0.0, 0.7, 0u, 0.0},  // 124
    {WaterKind::kFlow, "DBCOND", "DBPURE", nullptr, 3207, 1.0 / 240, 0u, 0.0, 1.0, 0u, 0.0},  // 125
};

// Must stay sorted by flowRow, because InitWaterFlows walks it once with a cursor that doesn't go
// back. Rows with the same number are built in table order, here the drain and then its scrubber.
// That order is also the order of the features in the world's list and so of their records in a
// saved game; a new row in the middle moves the records behind it.
constexpr DrainRow kDrains[] = {
    {"fbrdrain3", false, 0x0u, 0x1000000u, 8},  // feature 193
    {"fbr1scrub", true, 0x0u, 0x1000000u, 8},  // feature 194
    {"fbrdrain2", false, 0x0u, 0x1000000u, 13},  // feature 195
    {"fbr2scrub", true, 0x0u, 0x1000000u, 13},  // feature 196
    {"fbrdrain1", false, 0x0u, 0x1000000u, 18},  // feature 197
    {"fbr5scrub", true, 0x0u, 0x1000000u, 18},  // feature 198
    {"fbsdrain1", false, 0x0u, 0x2000000u, 52},  // feature 199
    {"fbs5scrub", true, 0x0u, 0x2000000u, 52},  // feature 200
    {"fbsdrain2", false, 0x0u, 0x2000000u, 57},  // feature 201
    {"fbs3scrub", true, 0x0u, 0x2000000u, 57},  // feature 202
    {"fbsdrain3", false, 0x0u, 0x2000000u, 62},  // feature 203
    {"fbs2scrub", true, 0x0u, 0x2000000u, 62},  // feature 204
    {"fbddrain1", false, 0x0u, 0x8000000u, 97},  // feature 205
    {"fbd1scrub", true, 0x0u, 0x8000000u, 97},  // feature 206
    {"fbddrain2", false, 0x0u, 0x8000000u, 101},  // feature 207
    {"fbd4scrub", true, 0x0u, 0x8000000u, 101},  // feature 208
    {"fbddrain3", false, 0x0u, 0x8000000u, 106},  // feature 209
    {"fbd5scrub", true, 0x0u, 0x8000000u, 106},  // feature 210
};
// clang-format on

CWaterFlow* MakeFlow(const WaterFlowRow& row)
{
    // The three factories yield the same pointer type for the caller, so one list holds the three
    // kinds. There is no default case, which lets a compiler that checks enum switches point out a
    // kind added without a case.
    switch (row.kind) {
        case WaterKind::kFlow:
            // The one call that receives the starting state, clog rate, purity and proportional
            // mark from the row.
            return CWaterFlow::Create(row.from, row.to, row.id, row.magnitude, row.on, row.clogRate,
                                      row.purity, row.proportional);
        case WaterKind::kEvaporation:
            // The rate goes in the place where a flow has its amount of water per hour.
            return CEvaporation::Create(row.from, row.to, row.cel, row.id, row.magnitude);
        case WaterKind::kRain:
            // Same leading arguments as an evaporation, with the humidity rate added at the end.
            return CRain::Create(row.from, row.to, row.cel, row.id, row.magnitude,
                                 row.humidityRate);
    }
    // Reached just for a value outside the enum. The caller treats it like a flow that could not
    // be created.
    return nullptr;
}

// The flow may be null when its row could not be created. The feature is constructed all the same,
// so that the features after it keep their places in the list. The result is null when the
// allocation fails.
CFeature* MakeDrain(const DrainRow& row, CWaterFlow* flow)
{
    if (row.scrubber) {
        return new (std::nothrow) CScrubber(row.name, row.flags, row.powerMask, flow);
    }
    return new (std::nothrow) CDrain(row.name, row.flags, row.powerMask, flow);
}

}  // namespace

// Creates the flows in table order and, right after a flow, the drains and scrubbers that sit on
// it, since their constructors need its pointer. The two lists grow side by side and are checked
// separately at the end. A failure doesn't stop the loop: the remaining rows are still built, and
// CheckListGrowth marks the world incomplete, which makes saving and loading refuse.
void InitWaterFlows()
{
    // Both lists already have entries from earlier steps, such as the sensors InitWaterTanks
    // registered, so the checks at the end compare growth and not total size.
    const size_t flowsBefore = g_World.m_waterflows.size();
    const size_t featuresBefore = g_World.m_features.size();
    // Index of the next drain row still to be built; it moves forward through kDrains alongside
    // the flows.
    size_t nextDrain = 0;
    for (size_t i = 0; i < std::size(kWaterFlows); ++i) {
        // Counted from the table position and not from the size of the world's list, so a flow
        // that failed doesn't shift the drains behind it onto the wrong rows.
        const size_t rowNumber = kFirstRow + i;
        // A flow that could not find its tanks or cel has logged why; a drain over it reads
        // nothing.
        CWaterFlow* flow = MakeFlow(kWaterFlows[i]);
        // A null flow is left out, and the list then comes up one short in the check below.
        if (flow) g_World.AddWaterFlow(flow);
        // Builds the drains whose flowRow equals this row. At i = 3 the row number is 8, so
        // entries 0 and 1 are built and the cursor stops at entry 2, which waits for row 13 at i =
        // 8. An entry whose number is lower than the current row would hold the cursor for good
        // and keep the entries after it from being built; the feature check would then report the
        // shortfall.
        for (; nextDrain < std::size(kDrains) && kDrains[nextDrain].flowRow == rowNumber;
             ++nextDrain) {
            // The flow made in this turn of the loop is handed over directly. A lookup by id would
            // be ambiguous, as 100 stands for fifteen flows.
            g_World.AddFeature(MakeDrain(kDrains[nextDrain], flow));
        }
    }
    // The table has 121 rows, numbered 5 to 125.
    CheckListGrowth("water flows", flowsBefore, g_World.m_waterflows.size(),
                    std::size(kWaterFlows));
    // The eighteen drain and scrubber rows are the features this step adds.
    CheckListGrowth("features", featuresBefore, g_World.m_features.size(), std::size(kDrains));
}

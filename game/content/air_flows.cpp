// The air flows between the cels, and the vents that show the air passing through the tunnel
// walls.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

#include "game/content/world_build.h"
#include "game/features/vent.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/air_flows.h"
#include "game/world/world.h"

namespace {

// Builds the air flows and the seven vents that some of them name from two constant tables, and
// adds them to the world. InitAirFlows walks the flow rows from first to last: it creates the
// vents due at a row, finds the row's vent by name and its master by row number, and lets MakeFlow
// choose the class to create. Results are kept by row, because later rows look back at earlier
// ones for their master. Row order is therefore part of the data: inserting or removing a row
// shifts the numbers held in master and beforeRow.
enum class AirKind : uint8_t { kAir, kSoilBed, kLung, kBubble };

// A vent share counts only with a vent; master is the row number of the flow whose moved amount
// drives this one, 0 none. A soil-bed flow takes no two-way flag, a lung flow only its lung
// control, rate, wind and vent, a bubble flow nothing but its cels and id.
struct AirFlowRow {
    // Chooses the Create call in MakeFlow, and with it which of the fields below are passed on. A
    // value in a field that the kind does not pass on has no effect.
    AirKind kind;
    // Both ends are given by cel name, and the pair need not be unique: R4 to R5 appears in row 7
    // with id 41 and again in row 47 with id 5.
    const char* from;
    const char* to;
    // Set on the lung rows and null on the others. Rows may share one control, as 63, 64 and 65
    // share "fbr2lung".
    const char* lungControl;
    // Not a key: several rows carry the same id, such as 41 on rows 1 to 16. That is why master
    // refers to a row number and not to an id.
    uint16_t id;
    // Handed to the flow for every kind but the bubble, so the 1.0 in row 100 reaches nothing.
    double rate;
    // 1 on rows 1 to 45 and 102 to 107, 0 on the rows between them.
    uint32_t twoWay;
    // Passed on for air and soil-bed rows only. It is 1 on rows 1 to 44 and on row 104, and 0
    // elsewhere.
    uint32_t on;
    double wind;
    // Must match a name in kVents letter for letter, or the flow is built without a vent. Null
    // means that the row has none.
    const char* vent;
    // Rows 68 and 70 name a vent yet give it a share of 0.0, so a zero here does not mean that the
    // vent field is empty.
    double ventShare;
    // Counted from 1, so that 0 is free to mean none. The row named must stand earlier in the
    // table: a later one has not been built when this row is reached, and would read as null.
    size_t master;
};

// One vent and the moment to build it. The table order is also the order in which the vents are
// handed to AddFeature, which the feature numbers beside the entries follow.
struct VentRow {
    // The key that VentIndex searches for; if two entries had the same name, the first would be
    // found for every row.
    const char* name;
    uint32_t flags;
    // Counted from 1 like master. It must be no later than the first row that names the vent:
    // "fr7vent" is due at row 46 and first used by row 51.
    size_t beforeRow;  // the flow row the vent is built before
};

// clang-format off
constexpr AirFlowRow kAirFlows[] = {
    {AirKind::kAir, "R1", "R7", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 1
    {AirKind::kAir, "R1", "R3", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 2
    {AirKind::kAir, "R1", "R4", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 3
    {AirKind::kAir, "R1", "R2", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 4
    {AirKind::kAir, "R2", "R4", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 5
    {AirKind::kAir, "R4", "R3", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 6
    {AirKind::kAir, "R4", "R5", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 7
    {AirKind::kAir, "R5", "R3", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 8
    {AirKind::kAir, "R5", "R6", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 9
    {AirKind::kAir, "R6", "R3", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 10
    {AirKind::kAir, "R6", "R8", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 11
    {AirKind::kAir, "R8", "R3", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 12
    {AirKind::kAir, "R8", "R7", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 13
    {AirKind::kAir, "R8", "R9", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 14
    {AirKind::kAir, "R9", "R7", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 15
    {AirKind::kAir, "R7", "R3", nullptr, 41, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 16
    {AirKind::kAir, "S1", "S2", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 17
    {AirKind::kAir, "S1", "S3", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 18
    {AirKind::kAir, "S1", "S5", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 19
    {AirKind::kAir, "S1", "S6", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 20
    {AirKind::kAir, "S1", "S7", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 21
    {AirKind::kAir, "S1", "S8", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 22
    {AirKind::kAir, "S1", "S9", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 23
    {AirKind::kAir, "S5", "S3", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 24
    {AirKind::kAir, "S4", "S3", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 25
    {AirKind::kAir, "S3", "S2", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 26
    {AirKind::kAir, "S2", "S9", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 27
    {AirKind::kAir, "S9", "S8", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 28
    {AirKind::kAir, "S8", "S7", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 29
    {AirKind::kAir, "S7", "S6", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 30
    {AirKind::kAir, "S6", "S5", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 31
    {AirKind::kAir, "S5", "S4", nullptr, 42, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 32
    {AirKind::kAir, "DB1", "DB3", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 33
    {AirKind::kAir, "DB1", "DB9", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 34
    {AirKind::kAir, "DB3", "CE", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 35
    {AirKind::kAir, "DB9", "CE", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 36
    {AirKind::kAir, "CE", "DB5", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 37
    {AirKind::kAir, "CE", "DB7", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 38
    {AirKind::kAir, "DB7", "DB5", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 39
    {AirKind::kAir, "DB7", "DB6", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 40
    {AirKind::kAir, "DB7", "DB3", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 41
    {AirKind::kAir, "DB3", "DB4", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 42
    {AirKind::kAir, "DB4", "DB6", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 43
    {AirKind::kAir, "DB6", "DB5", nullptr, 44, 0.3, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 44
    {AirKind::kAir, "CE", "BD", nullptr, 70, 1.0, 1u, 0u, 0.0, nullptr, 0.0, 0},  // 45
    {AirKind::kSoilBed, "TRF", "R4", nullptr, 5, 1.0, 0u, 0u, 3.3, nullptr, 0.0, 0},  // 46
    {AirKind::kAir, "R4", "R5", nullptr, 5, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 46},  // 47
    {AirKind::kAir, "R5", "R6", nullptr, 5, 0.5, 0u, 0u, 1.6, nullptr, 0.0, 46},  // 48
    {AirKind::kAir, "R4", "R1", nullptr, 5, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 46},  // 49
    {AirKind::kAir, "R1", "R7", nullptr, 5, 0.5, 0u, 0u, 1.6, nullptr, 0.0, 46},  // 50
    {AirKind::kAir, "R7", "TRF", nullptr, 5, 0.5, 0u, 0u, 0.0, "fr7vent", 1.0, 46},  // 51
    {AirKind::kAir, "R6", "TRF", nullptr, 5, 0.5, 0u, 0u, 0.0, "fr6vent", 1.0, 46},  // 52
    {AirKind::kSoilBed, "TRF", "R3", nullptr, 6, 1.0, 0u, 0u, 3.2, nullptr, 0.0, 0},  // 53
    {AirKind::kAir, "R3", "R6", nullptr, 6, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 53},  // 54
    {AirKind::kAir, "R3", "R7", nullptr, 6, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 53},  // 55
    {AirKind::kAir, "R7", "TRF", nullptr, 6, 0.5, 0u, 0u, 0.0, "fr7vent", 1.0, 53},  // 56
    {AirKind::kAir, "R6", "TRF", nullptr, 6, 0.5, 0u, 0u, 0.0, "fr6vent", 1.0, 53},  // 57
    {AirKind::kSoilBed, "TRF", "R8", nullptr, 7, 1.0, 0u, 0u, 3.2, nullptr, 0.0, 0},  // 58
    {AirKind::kAir, "R7", "TRF", nullptr, 7, 0.5, 0u, 0u, 0.0, "fr7vent", 1.0, 58},  // 59
    {AirKind::kAir, "R6", "TRF", nullptr, 7, 0.5, 0u, 0u, 0.0, "fr6vent", 1.0, 58},  // 60
    {AirKind::kAir, "R8", "R6", nullptr, 7, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 58},  // 61
    {AirKind::kAir, "R8", "R7", nullptr, 7, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 58},  // 62
    {AirKind::kLung, "TRF", "TDB", "fbr2lung", 2100, 1.0, 0u, 0u, 0.0, nullptr, 0.0, 0},  // 63
    {AirKind::kLung, "TRF", "R7", "fbr2lung", 2101, 0.5, 0u, 0u, 0.0, "fr7vent", 4.0, 0},  // 64
    {AirKind::kLung, "TRF", "R6", "fbr2lung", 2101, 0.5, 0u, 0u, 0.0, "fr6vent", 4.0, 0},  // 65
    {AirKind::kSoilBed, "TS", "S1", nullptr, 11, 1.0, 0u, 0u, 3.2, nullptr, 0.0, 0},  // 66
    {AirKind::kAir, "S1", "S8", nullptr, 11, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 66},  // 67
    {AirKind::kAir, "S8", "TS", nullptr, 11, 0.5, 0u, 0u, 2.0, "fs8vent", 0.0, 66},  // 68
    {AirKind::kAir, "S1", "S5", nullptr, 11, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 66},  // 69
    {AirKind::kAir, "S5", "TS", nullptr, 11, 0.5, 0u, 0u, 2.0, "fs5vent", 0.0, 66},  // 70
    {AirKind::kSoilBed, "TS", "S4", nullptr, 12, 1.0, 0u, 0u, 3.2, nullptr, 0.0, 0},  // 71
    {AirKind::kAir, "S4", "S5", nullptr, 12, 1.0, 0u, 0u, 2.0, nullptr, 0.0, 71},  // 72
    {AirKind::kAir, "S5", "TS", nullptr, 12, 1.0, 0u, 0u, 2.0, "fs8vent", 1.0, 71},  // 73
    {AirKind::kSoilBed, "TS", "S7", nullptr, 13, 1.0, 0u, 0u, 3.2, nullptr, 0.0, 0},  // 74
    {AirKind::kAir, "S7", "S8", nullptr, 13, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 74},  // 75
    {AirKind::kAir, "S8", "TS", nullptr, 13, 0.5, 0u, 0u, 2.0, "fs8vent", 1.0, 74},  // 76
    {AirKind::kAir, "S7", "S6", nullptr, 13, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 74},  // 77
    {AirKind::kAir, "S6", "S5", nullptr, 13, 0.5, 0u, 0u, 1.6, nullptr, 0.0, 74},  // 78
    {AirKind::kAir, "S5", "TS", nullptr, 13, 0.5, 0u, 0u, 2.0, "fs5vent", 1.0, 74},  // 79
    {AirKind::kLung, "TS", "TDB", "fbs2lung", 2102, 1.0, 0u, 0u, 0.0, nullptr, 0.0, 0},  // 80
    {AirKind::kLung, "TS", "S5", "fbs2lung", 2103, 0.5, 0u, 0u, 0.0, "fs5vent", 4.0, 0},  // 81
    {AirKind::kLung, "TS", "S8", "fbs2lung", 2103, 0.5, 0u, 0u, 0.0, "fs8vent", 4.0, 0},  // 82
    {AirKind::kSoilBed, "TDB", "DB3", nullptr, 8, 1.0, 0u, 0u, 3.2, nullptr, 0.0, 0},  // 83
    {AirKind::kAir, "DB3", "DB1", nullptr, 8, 1.0, 0u, 0u, 2.0, nullptr, 0.0, 83},  // 84
    {AirKind::kAir, "DB1", "TDB", nullptr, 8, 1.0, 0u, 0u, 2.0, "fdbvent1", 1.0, 83},  // 85
    {AirKind::kSoilBed, "TDB", "DB6", nullptr, 9, 1.0, 0u, 0u, 3.2, nullptr, 0.0, 0},  // 86
    {AirKind::kAir, "DB6", "DB5", nullptr, 9, 1.0, 0u, 0u, 2.0, nullptr, 0.0, 86},  // 87
    {AirKind::kAir, "DB5", "TDB", nullptr, 9, 1.0, 0u, 0u, 2.0, "fdbvent2", 1.0, 86},  // 88
    {AirKind::kSoilBed, "TDB", "CE", nullptr, 10, 1.0, 0u, 0u, 3.3, nullptr, 0.0, 0},  // 89
    {AirKind::kAir, "CE", "DB5", nullptr, 10, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 89},  // 90
    {AirKind::kAir, "DB5", "TDB", nullptr, 10, 0.5, 0u, 0u, 2.0, "fdbvent2", 1.0, 89},  // 91
    {AirKind::kAir, "CE", "DB9", nullptr, 10, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 89},  // 92
    {AirKind::kAir, "DB9", "DB1", nullptr, 10, 0.5, 0u, 0u, 2.0, nullptr, 0.0, 89},  // 93
    {AirKind::kAir, "DB1", "TDB", nullptr, 10, 0.5, 0u, 0u, 2.0, "fdbvent1", 1.0, 89},  // 94
    {AirKind::kLung, "TDB", "TRF", "fbd5lung", 2106, 1.0, 0u, 0u, 0.0, nullptr, 0.0, 0},  // 95
    {AirKind::kLung, "TDB", "DB5", "fbd5lung", 2107, 0.5, 0u, 0u, 0.0, "fdbvent2", 4.0, 0},  // 96
    {AirKind::kLung, "TDB", "DB1", "fbd5lung", 2107, 0.5, 0u, 0u, 0.0, "fdbvent1", 4.0, 0},  // 97
    {AirKind::kLung, "TO", "TDB", "fbo1lung", 2104, 1.0, 0u, 0u, 0.0, nullptr, 0.0, 0},  // 98
    {AirKind::kLung, "TO", "O1", "fbo1lung", 2105, 1.0, 0u, 0u, 0.0, "fovent", 4.0, 0},  // 99
    {AirKind::kBubble, "TO", "O1", nullptr, 3103, 1.0, 0u, 0u, 0.0, nullptr, 0.0, 0},  // 100
    {AirKind::kAir, "O1", "TO", nullptr, 3103, 1.0, 0u, 0u, 2.0, nullptr, 0.0, 100},  // 101
    {AirKind::kAir, "R4", "TR10DB1", nullptr, 50, 1.0, 1u, 0u, 0.0, nullptr, 0.0, 0},  // 102
    {AirKind::kAir, "TR10DB1", "TDB1R10", nullptr, 51, 1.0, 1u, 0u, 0.0, nullptr, 0.0, 0},  // 103
    {AirKind::kAir, "TDB1R10", "DB1", nullptr, 52, 1.0, 1u, 1u, 0.0, nullptr, 0.0, 0},  // 104
    {AirKind::kAir, "S6", "TS6O2", nullptr, 60, 1.0, 1u, 0u, 0.0, nullptr, 0.0, 0},  // 105
    {AirKind::kAir, "TS6O2", "TO2S6", nullptr, 61, 1.0, 1u, 0u, 0.0, nullptr, 0.0, 0},  // 106
    {AirKind::kAir, "TO2S6", "O1", nullptr, 55, 1.0, 1u, 0u, 0.0, nullptr, 0.0, 0},  // 107
};

// Keep beforeRow from falling as the table goes on. InitAirFlows steps through it with one index
// that never goes back, so an entry due at a row already passed would hold up itself and the
// entries after it.
constexpr VentRow kVents[] = {
    {"fr7vent", 0x0u, 46},  // feature 186
    {"fr6vent", 0x0u, 46},  // feature 187
    {"fs8vent", 0x0u, 66},  // feature 188
    {"fs5vent", 0x0u, 66},  // feature 189
    {"fdbvent1", 0x0u, 83},  // feature 190
    {"fdbvent2", 0x0u, 83},  // feature 191
    {"fovent", 0x0u, 98},  // feature 192
};
// clang-format on

constexpr size_t kNoVent = std::size(kVents);

// Turns a vent name into its position in kVents, which is also its position in the vents array of
// InitAirFlows. "fs8vent" gives 2; no match gives kNoVent, one past the last position.
size_t VentIndex(const char* name)
{
    // Most rows have no vent, and strcmp must not be given a null pointer.
    if (!name) return kNoVent;
    for (size_t i = 0; i < std::size(kVents); ++i) {
        if (std::strcmp(kVents[i].name, name) == 0) return i;
    }
    // An unknown name ends up here too, with the same result as no name and without any message,
    // so a misspelt vent in a row goes unnoticed at this point.
    return kNoVent;
}

// Creates the flow for one row, with the vent and master already resolved by the caller; either
// may be null. The result is null when Create gives none, and the caller must then leave it out of
// the world.
CAirFlow* MakeFlow(const AirFlowRow& row, CVent* vent, CAirFlow* master)
{
    switch (row.kind) {
        case AirKind::kAir:
            // The only kind that is given a master, so the master column matters on air rows
            // alone.
            return CAirFlow::Create(row.from, row.to, row.id, row.rate, row.twoWay, row.on,
                                    row.wind, vent, row.ventShare, master);
        case AirKind::kSoilBed:
            // Vent and master are dropped here. Soil-bed rows act as masters themselves: row 46
            // drives rows 47 to 52.
            return CSoilBedFlow::Create(row.from, row.to, row.id, row.rate, row.on, row.wind);
        case AirKind::kLung:
            // The on flag is not passed, so the 0 in the lung rows does not set a starting state.
            return CLungAirFlow::Create(row.from, row.to, row.id, row.lungControl, row.rate,
                                        row.wind, vent, row.ventShare);
        case AirKind::kBubble:
            return CBubbleFlow::Create(row.from, row.to, row.id);
    }
    // Each kind returns above; this is reached only by a value outside the enum, and satisfies the
    // return type.
    return nullptr;
}

}  // namespace

// Fills the world's air flow list, and its feature list with the vents, in one pass over
// kAirFlows. Nothing here clears either list or checks for an earlier run, so a second call would
// build and hand over a second set.
void InitAirFlows()
{
    // The sizes are taken first because the lists may already hold entries, and only what this
    // pass adds is to be compared with the tables.
    const size_t flowsBefore = g_World.m_airflows.size();
    const size_t featuresBefore = g_World.m_features.size();
    // By row: a master is named by its row, and a flow that discarded itself drives nothing.
    CAirFlow* built[std::size(kAirFlows)] = {};
    // Same positions as kVents. An entry is null until the loop reaches the vent's beforeRow.
    CVent* vents[std::size(kVents)] = {};
    size_t nextVent = 0;
    for (size_t i = 0; i < std::size(kAirFlows); ++i) {
        const size_t rowNumber = i + 1;
        // A loop and not a single test, since several vents can be due at one row: at row 46 it
        // builds "fr7vent" and "fr6vent", then stops at "fs8vent", which waits for row 66.
        for (; nextVent < std::size(kVents) && kVents[nextVent].beforeRow == rowNumber;
             ++nextVent) {
            vents[nextVent] =
                new (std::nothrow) CVent(kVents[nextVent].name, kVents[nextVent].flags);
            g_World.AddFeature(vents[nextVent]);
        }
        const AirFlowRow& row = kAirFlows[i];
        const size_t vent = VentIndex(row.vent);
        // Row 47 has master 46 and so reads built[45], filled one step before. If that flow was
        // not created the entry is null, and this row is built just as if its master were 0.
        CAirFlow* master = row.master ? built[row.master - 1] : nullptr;
        // The test against kNoVent keeps a row without a vent from reading vents[7], one past the
        // end of the array.
        built[i] = MakeFlow(row, vent < kNoVent ? vents[vent] : nullptr, master);
        // A flow that could not find its cels or lung control has logged why.
        if (built[i]) g_World.AddAirFlow(built[i]);
    }
    // With every flow created the list grows by 107, one for each row; a flow left out above makes
    // the growth smaller than the count given here.
    CheckListGrowth("air flows", flowsBefore, g_World.m_airflows.size(), std::size(kAirFlows));
    CheckListGrowth("features", featuresBefore, g_World.m_features.size(), std::size(kVents));
}

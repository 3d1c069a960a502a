// The plants of the built world, their fruits and pairs, the world's start state of both, and
// the build without one of the plants' sites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/content/world_build.h"
#include "game/objects/fruit.h"
#include "game/simulation/plant.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "tests/game/content/built_world.h"

namespace {

using PlantsTest = BuiltWorldTest;

// Takes its argument by value and changes that copy. The cast to unsigned char is needed because
// std::tolower is undefined for negative values, which a plain char may hold.
std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The plant table as the world's text gives it, in order.
struct PlantText {
    // The letters after the A are not a reliable guide to the site: AR4YA stands on R10 and AR1MA
    // on R11. Use the site column.
    const char* name;
    // "XX" has a meaning in the tests: such a plant is dead from the start, with every health
    // value at 0.
    const char* species;
    // Not unique. Plants of one kind share it, as AR1PA and AR2PA share 4, and several rows have
    // 0.
    uint32_t nameStringId;
    // Compared with the plant's flags as a whole, with nothing masked out, unlike the flags of the
    // fruits.
    uint32_t flags;
    // Must name a site of the world. The order of the rows matters as well: when a site is
    // missing, the plants before its first row are the ones that get built.
    const char* site;
    // Seven doubles in a row, filled by position from the table. Two swapped values would still
    // compile, so keep this order in step with the rows.
    double psCapacity, optimumTemp, coldLimit, hotLimit, dryLimit, wetLimit, hardiness;
    // For AR1PA the -999 means 23, its cold limit. AS1AG gives its own 24, beside a cold limit of
    // 15.
    double dayColdLimit;  // -999: the cold limit
};
// clang-format off
const PlantText kPlantText[] = {
    {"AR1PA", "PA", 4, 0x20901u, "R1", 8.333333333e-06, 25, 23, 35, 2, 47.5, 0.8, -999},
    {"AR2PA", "PA", 4, 0x20901u, "R2", 8.333333333e-06, 25, 23, 35, 2, 47.5, 0.8, -999},
    {"AR2BA", "BA", 7, 0x101801u, "R2", 1.25e-05, 25, 22, 35, 2, 47.5, 1, -999},
    {"AR2OR", "OR", 8, 0x801u, "R2", 1.666666667e-05, 25, 20, 35, 2, 47.5, 1, -999},
    {"AR3AV", "AV", 3, 0x121901u, "R3", 8.333333333e-06, 25, 23, 35, 2, 47.5, 1, -999},
    {"AR3YA", "YA", 9, 0x20501u, "R3", 2.5e-06, 25, 20, 35, 2, 47.5, 2, -999},
    {"AR3BR", "BR", 10, 0x220174u, "R3", 8.333333333e-07, 25, 18, 35, 2, 47.5, 1, -999},
    {"AR3EG", "EG", 0, 0x21508u, "R3", 0, 25, 15, 35, 2, 30, 1, -999},
    {"AR4LI", "LI", 6, 0x2220b1u, "R4", 8.333333333e-07, 25, 17, 35, 2, 47.5, 2, -999},
    {"AR4BR", "BR", 10, 0x220174u, "R4", 8.333333333e-07, 25, 18, 35, 2, 47.5, 1, -999},
    {"AR4NV", "NV", 11, 0x21901u, "R4", 8.333333333e-06, 25, 15, 35, 2, 47.5, 1, -999},
    {"AR5AV", "AV", 3, 0x1801u, "R5", 8.333333333e-06, 25, 23, 35, 2, 47.5, 1, -999},
    {"AR5CI", "CI", 12, 0x201001u, "R5", 8.333333333e-06, 25, 19, 35, 2, 47.5, 2, -999},
    {"AR5GU", "GU", 13, 0x1901u, "R5", 8.333333333e-07, 25, 20, 35, 2, 47.5, 1, -999},
    {"AR5BZ", "BZ", 14, 0x901u, "R5", 1.666666667e-05, 25, 21, 35, 2, 47.5, 1, -999},
    {"AR6LI", "LI", 6, 0x2220b1u, "R6", 8.333333333e-07, 25, 17, 35, 2, 47.5, 2, -999},
    {"AR6BA", "BA", 7, 0x120b01u, "R6", 1.25e-05, 25, 22, 35, 2, 47.5, 1, -999},
    {"AR6AN", "AN", 15, 0x21901u, "R6", 8.333333333e-06, 25, 20, 35, 2, 47.5, 2, -999},
    {"AR6HG", "HG", 16, 0x20101u, "R6", 5.833333333e-06, 25, 15, 35, 2, 47.5, 5, -999},
    {"AR7OR", "OR", 8, 0x21b01u, "R7", 1.666666667e-05, 25, 20, 35, 2, 47.5, 1, -999},
    {"AR7AG", "AG", 17, 0x10a1801u, "R7", 4.166666667e-06, 25, 20, 35, 2, 47.5, 0.5, -999},
    {"AR7AV", "AV", 3, 0x120801u, "R7", 8.333333333e-06, 25, 23, 35, 2, 47.5, 1, -999},
    {"AR8DA", "DA", 18, 0x21801u, "R8", 8.333333333e-06, 25, 18, 35, 2, 47.5, 2, -999},
    {"AR8BA", "BA", 7, 0x121801u, "R8", 1.25e-05, 25, 22, 35, 2, 47.5, 1, -999},
    {"AR8CO", "CO", 19, 0x1020a01u, "R8", 8.333333333e-06, 25, 17, 35, 2, 47.5, 1, -999},
    {"AR9BF", "BF", 20, 0x120801u, "R9", 8.333333333e-06, 25, 22, 35, 2, 47.5, 1, -999},
    {"AR9MA", "MA", 5, 0x20001u, "R9", 8.333333333e-06, 25, 19, 35, 2, 47.5, 2, -999},
    {"AR9BA", "BA", 7, 0x121901u, "R9", 1.25e-05, 25, 22, 35, 2, 47.5, 1, -999},
    {"AR9LO", "LO", 21, 0x220111u, "R9", 8.333333333e-06, 25, 19, 35, 2, 47.5, 2, -999},
    {"AR9PA", "PA", 4, 0x20901u, "R9", 8.333333333e-06, 25, 23, 35, 2, 47.5, 0.8, -999},
    {"AR4YA", "YA", 9, 0x20701u, "R10", 2.5e-06, 25, 20, 35, 2, 47.5, 2, -999},
    {"AR4BF", "BF", 20, 0x20901u, "R10", 8.333333333e-06, 25, 22, 35, 2, 47.5, 1, -999},
    {"AR1MA", "MA", 5, 0x20101u, "R11", 8.333333333e-06, 25, 19, 35, 2, 47.5, 2, -999},
    {"AR1LO", "LO", 21, 0x220311u, "R11", 8.333333333e-06, 25, 19, 35, 2, 47.5, 2, -999},
    {"AS1AG", "AG", 22, 0x501904u, "S1", 4.166666667e-06, 25, 15, 37, 3, 30, 3, 24},
    {"AS2FG1", "F1", 24, 0x1501u, "S2", 8.333333333e-06, 25, 11, 37, 3, 30, 4, 20},
    {"AS2FG2", "F2", 24, 0x1501u, "S2", 8.333333333e-06, 25, 11, 37, 3, 30, 4, 20},
    {"AS2EP", "EP", 25, 0x303801u, "S2", 1.666666667e-06, 25, 16, 37, 4, 30, 2, 25},
    {"AS3AL", "AL", 26, 0x401701u, "S3", 8.333333333e-06, 25, 13, 37, 6, 30, 1, 21},
    {"AS3OK", "OK", 27, 0x401901u, "S3", 1e-05, 25, 15, 37, 7, 30, 0.8, 23},
    {"AS4BB", "BA", 28, 0x1u, "S4", 8.333333333e-06, 25, 14, 37, 3, 30, 1, 22},
    {"AS5OK", "OK", 27, 0x401901u, "S5", 1e-05, 25, 15, 37, 7, 30, 0.8, 23},
    {"AS5WM", "WM", 29, 0x400b01u, "S5", 8.333333333e-06, 25, 13, 35, 7, 30, 0.7, 24},
    {"AS6FG", "FG", 24, 0x5501u, "S6", 8.333333333e-06, 25, 11, 37, 3, 30, 4, 20},
    {"AS6PP", "PP", 23, 0x900904u, "S6", 1.666666667e-06, 25, 14, 38, 1, 20, 1, 27},
    {"AS6EG", "EG", 0, 0x1808u, "S6", 0, 25, 15, 35, 2, 30, 1, -999},
    {"AS7SQ", "SQ", 31, 0x501901u, "S7", 8.333333333e-06, 25, 12, 37, 4, 30, 1, 21},
    {"AS7BL1", "B1", 32, 0x202014u, "S7", 1.666666667e-06, 25, 15, 38, 0.5, 20, 2, 26},
    {"AS7BL2", "B2", 32, 0x202014u, "S7", 1.666666667e-06, 25, 15, 38, 0.5, 20, 2, 26},
    {"AS7BL3", "B3", 32, 0x202014u, "S7", 1.666666667e-06, 25, 15, 38, 0.5, 20, 2, 26},
    {"AS7BL4", "B4", 32, 0x202014u, "S7", 1.666666667e-06, 25, 15, 38, 0.5, 20, 2, 26},
    {"AS7EG", "EG", 0, 0x1008u, "S7", 0, 25, 15, 35, 2, 30, 1, -999},
    {"AS8SG", "SG", 33, 0x800804u, "S8", 2.5e-06, 25, 15, 38, 1, 20, 1, 28},
    {"AS8HE1", "H1", 34, 0x20a014u, "S8", 8.333333333e-07, 25, 14, 38, 0, 20, 3, 27},
    {"AS8HE2", "H2", 34, 0x20a014u, "S8", 8.333333333e-07, 25, 14, 38, 0, 20, 3, 27},
    {"AS9PE", "PE", 35, 0x1203804u, "S9", 8.333333333e-07, 25, 15, 38, 0.5, 20, 1, 29},
    {"AS9AV", "AV", 36, 0x103804u, "S9", 4.166666667e-06, 25, 14, 37, 3, 30, 1, 24},
    {"AS9BL1", "B1", 32, 0x202014u, "S9", 1.666666667e-06, 25, 15, 38, 0.5, 20, 2, 26},
    {"AS9BL2", "B2", 32, 0x202014u, "S9", 1.666666667e-06, 25, 15, 38, 0.5, 20, 2, 26},
    {"AO2CC", "CC", 37, 0x801u, "O2", 8.333333333e-06, 25, 15, 35, 5, 30, 2, -999},
    {"ADB1XX", "XX", 0, 0x801u, "DB1", 3.333333333e-05, 25, 15, 35, 10, 47.5, 1, -999},
    {"ADB3XX", "XX", 0, 0x801u, "DB3", 3.333333333e-05, 25, 15, 35, 10, 47.5, 1, -999},
    {"ADB4XX", "XX", 0, 0x1u, "DB4", 3.333333333e-05, 25, 15, 35, 10, 47.5, 1, -999},
    {"ADB5XX", "XX", 0, 0x1u, "DB5", 3.333333333e-05, 25, 15, 35, 10, 47.5, 1, -999},
    {"ADB6XX", "XX", 0, 0x1u, "DB6", 3.333333333e-05, 25, 15, 35, 10, 47.5, 1, -999},
    {"ADB7XX", "XX", 0, 0x1u, "DB7", 3.333333333e-05, 25, 15, 35, 10, 47.5, 1, -999},
    {"ADB9XX", "XX", 0, 0x1u, "DB9", 3.333333333e-05, 25, 15, 35, 10, 47.5, 1, -999},
};

// The fruit table as the world's text gives it, in order; times of -1 are "never".
struct FruitText {
    // Made from the plant's name without its first letter, in lower case, then an underscore and
    // the index: AR1PA with index 1 gives r1pa_1.
    const char* name;
    // Leaves out bits that the test deals with itself: the edible and perishable bits, which are
    // masked off the fruit, and the extra bit of r7ag_2, which is added to its row.
    uint32_t flags;
    // May differ from the plant's own: the fruits of AR3EG have 280 where the plant has 0, and
    // those of AS8HE1 have 281 where the plant has 34.
    uint32_t nameStringId;
    const char* plant;
    // Counts from 1 within the plant, so a fruit's place in the plant's bit mask is index - 1.
    uint32_t index;
    // Four doubles filled by position, so their order here must match the rows.
    double nutrition, protein, weight, hydration;
    // Signed and 64 bits wide so that a row can say -1. The test casts to uint32_t, which turns -1
    // into 0xFFFFFFFF. The values are seconds: 86400 is one day, 345600 four.
    int64_t time1, time2, regrow;
    // Belongs to the single fruit, not to the plant: s7eg_1 to s7eg_6 have 350, s7eg_7 and s7eg_8
    // have 1.
    uint16_t kind;
    // True for the six fruits of AS8HE1 and the four of AS8HE2, which stand in the thorn list as
    // well as in the fruit list.
    bool thorn;
};
// Row i is compared with fruit i of the world, so the order is part of what is tested: plants in
// the order of kPlantText, and each plant's fruits by rising index.
const FruitText kFruitText[] = {
    {"r1pa_1", 0x0u, 4, "AR1PA", 1, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1, false},
    {"r2pa_1", 0x0u, 4, "AR2PA", 1, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1, false},
    {"r2pa_2", 0x0u, 4, "AR2PA", 2, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1, false},
    {"r2pa_3", 0x0u, 4, "AR2PA", 3, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1, false},
    {"r2pa_4", 0x0u, 4, "AR2PA", 4, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1, false},
    {"r2ba_1", 0x0u, 7, "AR2BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r2ba_2", 0x0u, 7, "AR2BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r2ba_3", 0x0u, 7, "AR2BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r2or_1", 0x0u, 8, "AR2OR", 1, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r2or_2", 0x0u, 8, "AR2OR", 2, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r2or_3", 0x0u, 8, "AR2OR", 3, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r2or_4", 0x0u, 8, "AR2OR", 4, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r2or_5", 0x0u, 8, "AR2OR", 5, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r2or_6", 0x0u, 8, "AR2OR", 6, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r3av_1", 0x0u, 3, "AR3AV", 1, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r3av_2", 0x0u, 3, "AR3AV", 2, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r3av_3", 0x0u, 3, "AR3AV", 3, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r3av_4", 0x0u, 3, "AR3AV", 4, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r3ya_1", 0x1u, 9, "AR3YA", 1, 48.46153846, 0.2191780822, 3, 1, 86400, 172800, 259200, 20, false},
    {"r3eg_1", 0x1u, 280, "AR3EG", 1, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"r3eg_2", 0x1u, 280, "AR3EG", 2, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"r3eg_3", 0x1u, 280, "AR3EG", 3, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"r3eg_4", 0x1u, 280, "AR3EG", 4, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"r3eg_5", 0x1u, 280, "AR3EG", 5, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"r3eg_6", 0x1u, 280, "AR3EG", 6, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"r4nv_1", 0x8000u, 11, "AR4NV", 1, 0, 0, 0, 0, 86400, 129600, 172800, 280, false},
    {"r4nv_2", 0x8000u, 11, "AR4NV", 2, 0, 0, 0, 0, 86400, 129600, 172800, 280, false},
    {"r4nv_3", 0x8000u, 11, "AR4NV", 3, 0, 0, 0, 0, 86400, 129600, 172800, 280, false},
    {"r5av_1", 0x0u, 3, "AR5AV", 1, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r5av_2", 0x0u, 3, "AR5AV", 2, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r5av_3", 0x0u, 3, "AR5AV", 3, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r5av_4", 0x0u, 3, "AR5AV", 4, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r5av_5", 0x0u, 3, "AR5AV", 5, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r5av_6", 0x0u, 3, "AR5AV", 6, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r5ci_1", 0x0u, 12, "AR5CI", 1, 0, 0, 1, 0, 86400, 172800, 259200, 150, false},
    {"r5ci_2", 0x0u, 12, "AR5CI", 2, 0, 0, 1, 0, 86400, 172800, 259200, 150, false},
    {"r5gu_1", 0x0u, 13, "AR5GU", 1, 0, 0, 1, 0, 86400, 172800, 388800, 50, false},
    {"r5gu_2", 0x0u, 13, "AR5GU", 2, 0, 0, 1, 0, 86400, 172800, 388800, 50, false},
    {"r5gu_3", 0x0u, 13, "AR5GU", 3, 0, 0, 1, 0, 86400, 172800, 388800, 50, false},
    {"r5gu_4", 0x0u, 13, "AR5GU", 4, 0, 0, 1, 0, 86400, 172800, 388800, 50, false},
    {"r5bz_1", 0x0u, 14, "AR5BZ", 1, 23.07692308, 1.095890411, 3, 0, 86400, 172800, 518400, 1, false},
    {"r5bz_2", 0x0u, 14, "AR5BZ", 2, 23.07692308, 1.095890411, 3, 0, 86400, 172800, 518400, 1, false},
    {"r5bz_3", 0x0u, 14, "AR5BZ", 3, 23.07692308, 1.095890411, 3, 0, 86400, 172800, 518400, 1, false},
    {"r5bz_4", 0x0u, 14, "AR5BZ", 4, 23.07692308, 1.095890411, 3, 0, 86400, 172800, 518400, 1, false},
    {"r5bz_5", 0x0u, 14, "AR5BZ", 5, 23.07692308, 1.095890411, 3, 0, 86400, 172800, 518400, 1, false},
    {"r6ba_1", 0x0u, 7, "AR6BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r6ba_2", 0x0u, 7, "AR6BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r6ba_3", 0x0u, 7, "AR6BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r6an_1", 0x0u, 15, "AR6AN", 1, 0, 0, 1, 0, 86400, 172800, 259200, 140, false},
    {"r6an_2", 0x0u, 15, "AR6AN", 2, 0, 0, 1, 0, 86400, 172800, 259200, 140, false},
    {"r6an_3", 0x0u, 15, "AR6AN", 3, 0, 0, 1, 0, 86400, 172800, 259200, 140, false},
    {"r6an_4", 0x0u, 15, "AR6AN", 4, 0, 0, 1, 0, 86400, 172800, 259200, 140, false},
    {"r6an_5", 0x0u, 15, "AR6AN", 5, 0, 0, 1, 0, 86400, 172800, 259200, 140, false},
    {"r7or_1", 0x0u, 8, "AR7OR", 1, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r7or_2", 0x0u, 8, "AR7OR", 2, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r7or_3", 0x0u, 8, "AR7OR", 3, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r7or_4", 0x0u, 8, "AR7OR", 4, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r7or_5", 0x0u, 8, "AR7OR", 5, 36.34615385, 0.1293150685, 3, 10, 86400, 172800, 432000, 1, false},
    {"r7ag_1", 0x0u, 17, "AR7AG", 1, 0, 0, 0, 0, 86400, 129600, 172800, 180, false},
    {"r7ag_2", 0x0u, 17, "AR7AG", 2, 0, 0, 0, 0, 86400, 129600, 172800, 180, false},
    {"r7av_1", 0x0u, 3, "AR7AV", 1, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r7av_2", 0x0u, 3, "AR7AV", 2, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r7av_3", 0x0u, 3, "AR7AV", 3, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r7av_4", 0x0u, 3, "AR7AV", 4, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r7av_5", 0x0u, 3, "AR7AV", 5, 40.38461538, 0.4383561644, 3, 2, 86400, 172800, 345600, 1, false},
    {"r8da_1", 0x0u, 18, "AR8DA", 1, 11.53846154, 0, 2, 0, 86400, 172800, 259200, 160, false},
    {"r8da_2", 0x0u, 18, "AR8DA", 2, 11.53846154, 0, 2, 0, 86400, 172800, 259200, 160, false},
    {"r8da_3", 0x0u, 18, "AR8DA", 3, 11.53846154, 0, 2, 0, 86400, 172800, 259200, 160, false},
    {"r8da_4", 0x0u, 18, "AR8DA", 4, 11.53846154, 0, 2, 0, 86400, 172800, 259200, 160, false},
    {"r8da_5", 0x0u, 18, "AR8DA", 5, 11.53846154, 0, 2, 0, 86400, 172800, 259200, 160, false},
    {"r8ba_1", 0x0u, 7, "AR8BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r8ba_2", 0x0u, 7, "AR8BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r8ba_3", 0x0u, 7, "AR8BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r8ba_4", 0x0u, 7, "AR8BA", 4, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r8ba_5", 0x0u, 7, "AR8BA", 5, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r8co_1", 0x0u, 19, "AR8CO", 1, 20, 0, 1, 0, 86400, 172800, 345600, 40, false},
    {"r8co_2", 0x0u, 19, "AR8CO", 2, 20, 0, 1, 0, 86400, 172800, 345600, 40, false},
    {"r8co_3", 0x0u, 19, "AR8CO", 3, 20, 0, 1, 0, 86400, 172800, 345600, 40, false},
    {"r8co_4", 0x0u, 19, "AR8CO", 4, 20, 0, 1, 0, 86400, 172800, 345600, 40, false},
    {"r9bf_1", 0x0u, 20, "AR9BF", 1, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r9bf_2", 0x0u, 20, "AR9BF", 2, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r9bf_3", 0x0u, 20, "AR9BF", 3, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r9bf_4", 0x0u, 20, "AR9BF", 4, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r9bf_5", 0x0u, 20, "AR9BF", 5, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r9bf_6", 0x0u, 20, "AR9BF", 6, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r9ma_1", 0x1u, 5, "AR9MA", 1, 39.23076923, 0.3287671233, 3, 0, 86400, 172800, 432000, 10, false},
    {"r9ba_1", 0x0u, 7, "AR9BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r9ba_2", 0x0u, 7, "AR9BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r9ba_3", 0x0u, 7, "AR9BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400, 172800, 302400, 1, false},
    {"r9pa_1", 0x0u, 4, "AR9PA", 1, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1, false},
    {"r9pa_2", 0x0u, 4, "AR9PA", 2, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1, false},
    {"r4ya_1", 0x1u, 9, "AR4YA", 1, 48.46153846, 0.2191780822, 3, 1, 86400, 172800, 259200, 20, false},
    {"r4bf_1", 0x0u, 20, "AR4BF", 1, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r4bf_2", 0x0u, 20, "AR4BF", 2, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r4bf_3", 0x0u, 20, "AR4BF", 3, 55.38461538, 0.2191780822, 10, 0, 86400, 172800, 518400, 1, false},
    {"r1ma_1", 0x1u, 5, "AR1MA", 1, 39.23076923, 0.3287671233, 3, 0, 86400, 172800, 432000, 10, false},
    {"s1ag_1", 0xc000u, 22, "AS1AG", 1, 11.53846154, 0.1095890411, 2, 2, 86400, 172800, 345600, 1, false},
    {"s1ag_2", 0xc000u, 22, "AS1AG", 2, 11.53846154, 0.1095890411, 2, 2, 86400, 172800, 345600, 1, false},
    {"s1ag_3", 0xc000u, 22, "AS1AG", 3, 11.53846154, 0.1095890411, 2, 2, 86400, 172800, 345600, 1, false},
    {"s2fg1_1", 0x0u, 24, "AS2FG1", 1, 13.84615385, 0, 2, 2, 86400, 172800, 259200, 1, false},
    {"s2fg1_2", 0x0u, 24, "AS2FG1", 2, 13.84615385, 0, 2, 2, 86400, 172800, 259200, 1, false},
    {"s2fg2_1", 0x0u, 24, "AS2FG2", 1, 13.84615385, 0, 2, 2, 86400, 172800, 259200, 1, false},
    {"s2fg2_2", 0x0u, 24, "AS2FG2", 2, 13.84615385, 0, 2, 2, 86400, 172800, 259200, 1, false},
    {"s2ep_1", 0x1u, 25, "AS2EP", 1, 0.1153846154, 0, 1, 0, 86400, 172800, 259200, 261, false},
    {"s2ep_2", 0x1u, 25, "AS2EP", 2, 0.1153846154, 0, 1, 0, 86400, 172800, 259200, 261, false},
    {"s2ep_3", 0x1u, 25, "AS2EP", 3, 0.1153846154, 0, 1, 0, 86400, 172800, 259200, 261, false},
    {"s3al_1", 0xc000u, 26, "AS3AL", 1, 13.84615385, 1.095890411, 2, 0, 86400, 172800, 432000, 1, false},
    {"s3al_2", 0xc000u, 26, "AS3AL", 2, 13.84615385, 1.095890411, 2, 0, 86400, 172800, 432000, 1, false},
    {"s3al_3", 0xc000u, 26, "AS3AL", 3, 13.84615385, 1.095890411, 2, 0, 86400, 172800, 432000, 1, false},
    {"s3ok_1", 0xc000u, 27, "AS3OK", 1, 13.84615385, 0, 2, 2, 86400, 172800, 345600, 1, false},
    {"s3ok_2", 0xc000u, 27, "AS3OK", 2, 13.84615385, 0, 2, 2, 86400, 172800, 345600, 1, false},
    {"s5ok_1", 0xc000u, 27, "AS5OK", 1, 13.84615385, 0, 2, 2, 86400, 172800, 345600, 1, false},
    {"s5ok_2", 0xc000u, 27, "AS5OK", 2, 13.84615385, 0, 2, 2, 86400, 172800, 345600, 1, false},
    {"s5ok_3", 0xc000u, 27, "AS5OK", 3, 13.84615385, 0, 2, 2, 86400, 172800, 345600, 1, false},
    {"s5wm_1", 0xa000u, 29, "AS5WM", 1, 46.15384615, 0, 10, 60, 86400, 172800, 518400, 1, false},
    {"s5wm_2", 0xa000u, 29, "AS5WM", 2, 46.15384615, 0, 10, 60, 86400, 172800, 518400, 1, false},
    {"s5wm_3", 0xa000u, 29, "AS5WM", 3, 46.15384615, 0, 10, 60, 86400, 172800, 518400, 1, false},
    {"s5wm_4", 0xa000u, 29, "AS5WM", 4, 46.15384615, 0, 10, 60, 86400, 172800, 518400, 1, false},
    {"s6fg_1", 0x0u, 24, "AS6FG", 1, 13.84615385, 0, 2, 2, 86400, 172800, 259200, 1, false},
    {"s6fg_2", 0x0u, 24, "AS6FG", 2, 13.84615385, 0, 2, 2, 86400, 172800, 259200, 1, false},
    {"s6fg_3", 0x0u, 24, "AS6FG", 3, 13.84615385, 0, 2, 2, 86400, 172800, 259200, 1, false},
    {"s6pp_1", 0x2000u, 23, "AS6PP", 1, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s6pp_2", 0x2000u, 23, "AS6PP", 2, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s6pp_3", 0x2000u, 23, "AS6PP", 3, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s6pp_4", 0x2000u, 23, "AS6PP", 4, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s6eg_1", 0x1u, 280, "AS6EG", 1, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s6eg_2", 0x1u, 280, "AS6EG", 2, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s6eg_3", 0x1u, 280, "AS6EG", 3, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s6eg_4", 0x1u, 280, "AS6EG", 4, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s6eg_5", 0x1u, 280, "AS6EG", 5, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s7sq_1", 0xc000u, 31, "AS7SQ", 1, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s7sq_2", 0xc000u, 31, "AS7SQ", 2, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s7sq_3", 0xc000u, 31, "AS7SQ", 3, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s7sq_4", 0xc000u, 31, "AS7SQ", 4, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s7eg_1", 0x1u, 280, "AS7EG", 1, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s7eg_2", 0x1u, 280, "AS7EG", 2, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s7eg_3", 0x1u, 280, "AS7EG", 3, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s7eg_4", 0x1u, 280, "AS7EG", 4, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s7eg_5", 0x1u, 280, "AS7EG", 5, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s7eg_6", 0x1u, 280, "AS7EG", 6, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350, false},
    {"s7eg_7", 0x1u, 280, "AS7EG", 7, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 1, false},
    {"s7eg_8", 0x1u, 280, "AS7EG", 8, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 1, false},
    {"s8sg_1", 0x2000u, 33, "AS8SG", 1, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s8sg_2", 0x2000u, 33, "AS8SG", 2, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s8sg_3", 0x2000u, 33, "AS8SG", 3, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s8sg_4", 0x2000u, 33, "AS8SG", 4, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s8sg_5", 0x2000u, 33, "AS8SG", 5, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s8sg_6", 0x2000u, 33, "AS8SG", 6, 13.84615385, 0, 2, 2, 86400, 172800, 432000, 1, false},
    {"s8he1_1", 0x200000u, 281, "AS8HE1", 1, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he1_2", 0x200000u, 281, "AS8HE1", 2, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he1_3", 0x200000u, 281, "AS8HE1", 3, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he1_4", 0x200000u, 281, "AS8HE1", 4, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he1_5", 0x200000u, 281, "AS8HE1", 5, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he1_6", 0x200000u, 281, "AS8HE1", 6, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he2_1", 0x200000u, 281, "AS8HE2", 1, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he2_2", 0x200000u, 281, "AS8HE2", 2, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he2_3", 0x200000u, 281, "AS8HE2", 3, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s8he2_4", 0x200000u, 281, "AS8HE2", 4, 0, 0, 1, 0, -1, -1, 1, 1, true},
    {"s9pe_1", 0x2000u, 35, "AS9PE", 1, 0, 0, 2, 0, 86400, 172800, 518400, 230, false},
    {"s9pe_2", 0x2000u, 35, "AS9PE", 2, 0, 0, 2, 0, 86400, 172800, 518400, 230, false},
    {"s9av_1", 0x0u, 36, "AS9AV", 1, 0, 0, 2, 0, 86400, 172800, 345600, 290, false},
    {"s9av_2", 0x0u, 36, "AS9AV", 2, 0, 0, 2, 0, 86400, 172800, 345600, 290, false},
    {"s9av_3", 0x0u, 36, "AS9AV", 3, 0, 0, 2, 0, 86400, 172800, 345600, 290, false},
    {"s9av_4", 0x0u, 36, "AS9AV", 4, 0, 0, 2, 0, 86400, 172800, 345600, 290, false},
    {"s9av_5", 0x0u, 36, "AS9AV", 5, 0, 0, 2, 0, 86400, 172800, 345600, 290, false},
    {"s9av_6", 0x0u, 36, "AS9AV", 6, 0, 0, 2, 0, 86400, 172800, 345600, 290, false},
    {"o2cc_1", 0x0u, 37, "AO2CC", 1, 103.8461538, 0.3068493151, 15, 15, 86400, 172800, 432000, 1, false},
    {"o2cc_2", 0x0u, 37, "AO2CC", 2, 103.8461538, 0.3068493151, 15, 15, 86400, 172800, 432000, 1, false},
    {"o2cc_3", 0x0u, 37, "AO2CC", 3, 103.8461538, 0.3068493151, 15, 15, 86400, 172800, 432000, 1, false},
    {"o2cc_4", 0x0u, 37, "AO2CC", 4, 103.8461538, 0.3068493151, 15, 15, 86400, 172800, 432000, 1, false},
    {"o2cc_5", 0x0u, 37, "AO2CC", 5, 103.8461538, 0.3068493151, 15, 15, 86400, 172800, 432000, 1, false},
    {"db1xx_1", 0x8000u, 282, "ADB1XX", 1, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
    {"db1xx_2", 0x8000u, 282, "ADB1XX", 2, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
    {"db1xx_3", 0x8000u, 282, "ADB1XX", 3, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
    {"db1xx_4", 0x8000u, 282, "ADB1XX", 4, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
    {"db1xx_5", 0x8000u, 282, "ADB1XX", 5, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
    {"db3xx_1", 0x8000u, 282, "ADB3XX", 1, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
    {"db3xx_2", 0x8000u, 282, "ADB3XX", 2, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
    {"db3xx_3", 0x8000u, 282, "ADB3XX", 3, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1, false},
};
// clang-format on

// Whose fruits start gone: they grow once their plant is healthy enough.
const std::set<std::string> kGoneFruitPlants = {"AR4NV", "AS3AL", "AS1AG",  "AS3OK", "AS5OK",
                                                "AS5WM", "AS7SQ", "ADB1XX", "ADB3XX"};

// Tests how the lists of the world fit together: plants with sites, fruits with plants, fruits
// with the other game objects and the thorns. The values of the single rows are left to the tests
// that follow.
TEST_F(PlantsTest, PlantsInTableOrderOnTheirSitesWithTheirFruitsAfterThem)
{
    // Comes first, as a site or plant that was not found shows up in the log and would explain the
    // failures after it.
    EXPECT_TRUE(LogLines().empty()) << "every site and plant a row names is found";
    EXPECT_EQ(g_bWorldIncomplete, 0u);

    // The loop below uses one index for both the table and the world, so unequal sizes have to end
    // the test here.
    ASSERT_EQ(g_World.m_plants.size(), std::size(kPlantText));
    // Pins the number itself, so that a row dropped from both the world and the table is still
    // noticed. The shortfall message further down counts against the same 67.
    EXPECT_EQ(g_World.m_plants.size(), 67u);
    EXPECT_LE(g_World.m_plants.size(), 128u);
    std::set<std::string> plantNames;
    for (size_t i = 0; i < std::size(kPlantText); ++i) {
        const PlantText& row = kPlantText[i];
        const CPlant* plant = g_World.m_plants[i];
        EXPECT_STREQ(plant->m_szName, row.name) << i;
        // insert returns false in second when the name is already there. Lowering it first makes
        // two names that differ only in case count as duplicates.
        EXPECT_TRUE(plantNames.insert(Lower(plant->m_szName)).second) << row.name;
        // The next lines go through the plant's site pointer, so a wrong one stops the test.
        ASSERT_EQ(plant->m_pSite, g_World.FindSite(row.site)) << row.name;
        EXPECT_EQ(plant->m_pCel, plant->m_pSite->m_pCel) << row.name;
        const auto& onSite = plant->m_pSite->m_plants;
        // Exactly one entry is wanted: 0 would mean that the site does not know its plant, 2 that
        // the plant was added twice.
        EXPECT_EQ(std::count(onSite.begin(), onSite.end(), plant), 1) << row.name;
        // Species XX marks the dead plants, ADB1XX to ADB9XX. All four of their health values
        // start at 0, those of every other plant at 1.
        const bool dead = std::strcmp(row.species, "XX") == 0;
        // The previous health is included, so a plant does not begin with a difference between its
        // last and its present health.
        for (double health : {plant->m_dShortTermHealth, plant->m_dLongTermHealth, plant->m_dHealth,
                              plant->m_dPreviousHealth}) {
            EXPECT_EQ(health, dead ? 0.0 : 1.0) << row.name;
        }
    }
    // A row's arguments as given, and a day cold limit of -999 standing for the cold limit.
    const CPlant* papaya = g_World.m_plants[0];
    // The first row is written out by hand here, as a check that does not depend on the columns of
    // kPlantText being in the right order.
    EXPECT_STREQ(papaya->m_szSpecies, "PA");
    EXPECT_EQ(papaya->m_nNameStringID, 4u);
    EXPECT_EQ(papaya->m_dwFlags, 0x20901u);
    EXPECT_EQ(papaya->m_dPSCapacity, 8.333333333e-06);
    EXPECT_EQ(papaya->m_dColdLimit, 23.0);
    // The row gives -999 for this, so the cold limit of 23 must have been taken over.
    EXPECT_EQ(papaya->m_dDayColdLimit, 23.0);
    EXPECT_EQ(papaya->m_dHardiness, 0.8);
    // The opposite case: the row gives 24, which must not be replaced by the cold limit of 15.
    EXPECT_EQ(g_World.FindPlant("AS1AG")->m_dDayColdLimit, 24.0);
    // The last plant, and one without fruit, must still have reached its site.
    EXPECT_EQ(g_World.FindPlant("ADB9XX")->m_pSite, g_World.FindSite("DB9"));

    // The fruits are the tail of the game objects, each named by its plant's stem and index,
    // following its plant; spines are fruits and thorns.
    const auto& fruits = g_World.m_fruitObjects;
    // The total is the number of rows in kFruitText. It must hold before the front and the back of
    // the list are read further down.
    ASSERT_EQ(fruits.size(), 179u);
    // Without this, stepping back from the end of the objects in the next check could pass their
    // beginning.
    ASSERT_GE(g_World.m_objects.size(), fruits.size());
    // Compares pointers, not contents: the last 179 game objects must be the very fruits of the
    // fruit list, in the same order.
    EXPECT_TRUE(std::equal(fruits.begin(), fruits.end(),
                           g_World.m_objects.end() - static_cast<long>(fruits.size())));
    EXPECT_LE(g_World.m_objects.size(), 512u);
    // Covers all game objects, so a fruit may not share a name with an ordinary object either,
    // whatever the case of the letters.
    std::set<std::string> objectNames;
    for (const CGameObj* object : g_World.m_objects) {
        EXPECT_TRUE(objectNames.insert(Lower(object->m_szName)).second) << object->m_szName;
    }
    // Filled while the fruits are walked and read in the last loop, where each plant's own count
    // is checked against it.
    std::map<const CPlant*, std::vector<const CFruit*>> byPlant;
    // plantAt holds the position of the previous fruit's plant in the plant list. It may stay the
    // same or rise but not fall, which is what keeps the fruits in the order of the plants.
    size_t plantAt = 0, gone = 0;
    for (const CFruit* fruit : fruits) {
        // The plant's name is read on the next line, so a fruit without a plant ends the test.
        ASSERT_NE(fruit->m_pPlant, nullptr) << fruit->m_szName;
        const std::string plant = fruit->m_pPlant->m_szName;
        // For AR2BA and index 3, substr(1) gives "R2BA", Lower gives "r2ba", and the whole is
        // "r2ba_3".
        EXPECT_EQ(fruit->m_szName, Lower(plant.substr(1)) + "_" + std::to_string(fruit->m_dwIndex));
        const auto at =
            std::find(g_World.m_plants.begin(), g_World.m_plants.end(), fruit->m_pPlant);
        // Equal positions are allowed because the fruits of one plant follow each other.
        EXPECT_GE(static_cast<size_t>(at - g_World.m_plants.begin()), plantAt) << fruit->m_szName;
        plantAt = static_cast<size_t>(at - g_World.m_plants.begin());
        byPlant[fruit->m_pPlant].push_back(fruit);

        // The list of plants is the expectation; the fruit's state and its flag must each agree
        // with it, so neither can be changed alone.
        const bool startsGone = kGoneFruitPlants.count(plant) != 0;
        // Adds 1 for each fruit that starts gone; the sum is checked after the loop.
        gone += startsGone;
        EXPECT_EQ(fruit->m_byState, startsGone ? kFruitGone : kFruitHanging) << fruit->m_szName;
        EXPECT_EQ((fruit->m_dwFlags & kFruitStartsGone) != 0, startsGone) << fruit->m_szName;
        // The spines are recognised by their plant, not by a flag, so the thorn list is checked
        // against something independent of the fruit's own data.
        const bool spine = plant == "AS8HE1" || plant == "AS8HE2";
        // A spine must be in the thorn list once and another fruit not at all.
        EXPECT_EQ(std::count(g_World.m_thornObjects.begin(), g_World.m_thornObjects.end(), fruit),
                  spine ? 1 : 0)
            << fruit->m_szName;
        // Both sides are truth values, so this fails if r7ag_2 lacks the bit and also if any other
        // fruit has it.
        EXPECT_EQ((fruit->m_dwFlags & kFruitSpotEffect) != 0, fruit->IsNamed("r7ag_2"))
            << fruit->m_szName;
    }
    // By plant: 3 for AR4NV, 3 for AS1AG, 3 for AS3AL, 2 for AS3OK, 3 for AS5OK, 4 for AS5WM, 4
    // for AS7SQ, 5 for ADB1XX and 3 for ADB3XX.
    EXPECT_EQ(gone, 30u);
    // Six spines of AS8HE1 and four of AS8HE2. As each was found once in the loop, this also shows
    // that the list holds nothing else.
    EXPECT_EQ(g_World.m_thornObjects.size(), 10u);
    EXPECT_STREQ(fruits.front()->m_szName, "r1pa_1");
    EXPECT_STREQ(fruits.back()->m_szName, "db3xx_3");

    // A plant counts and marks exactly its hanging fruits, at their places.
    for (const CPlant* plant : g_World.m_plants) {
        // Both are worked out anew from the fruits, to be compared with what the plant keeps about
        // itself.
        uint32_t count = 0;
        uint16_t bits = 0;
        // A plant without fruit gets an empty list from the map, so its count and its bits are
        // both expected to be 0.
        for (const CFruit* fruit : byPlant[plant]) {
            // A gone fruit keeps its index but leaves its bit clear. AR4NV has three fruits, all
            // gone, so its count and its mask are 0.
            if (fruit->m_byState != kFruitHanging) continue;
            ++count;
            // Index 1 is bit 0. The four fruits of AR3AV give 0xF, the eight of AS7EG 0xFF. The
            // mask has 16 bits, so an index must lie between 1 and 16.
            bits |= static_cast<uint16_t>(1u << (fruit->m_dwIndex - 1));
        }
        EXPECT_EQ(plant->m_dwFruitCount, count) << plant->m_szName;
        // The count and the mask say the same thing in two ways. Code that picks or regrows a
        // fruit has to keep both in step.
        EXPECT_EQ(plant->m_wFruitBits, bits) << plant->m_szName;
    }
}

// Holds every plant and every fruit against its row in the two tables, field by field. Rows are
// matched by position, so a row moved in one place only fails at once on its name.
TEST_F(PlantsTest, EveryPlantAndFruitStartsAsItsRowSays)
{
    ASSERT_EQ(g_World.m_plants.size(), std::size(kPlantText));
    for (size_t i = 0; i < std::size(kPlantText); ++i) {
        const PlantText& row = kPlantText[i];
        // Names the row in each failure message, as the checks below give only the values.
        SCOPED_TRACE(row.name);
        const CPlant* plant = g_World.m_plants[i];
        EXPECT_STREQ(plant->m_szName, row.name);
        EXPECT_STREQ(plant->m_szSpecies, row.species);
        EXPECT_EQ(plant->m_nNameStringID, row.nameStringId);
        EXPECT_EQ(plant->m_dwFlags, row.flags);
        EXPECT_EQ(plant->m_pSite, g_World.FindSite(row.site));
        // The doubles are compared to within a few units in the last place, so a value reached by
        // a slightly different calculation still passes.
        EXPECT_DOUBLE_EQ(plant->m_dPSCapacity, row.psCapacity);
        EXPECT_DOUBLE_EQ(plant->m_dOptimumTemp, row.optimumTemp);
        EXPECT_DOUBLE_EQ(plant->m_dColdLimit, row.coldLimit);
        EXPECT_DOUBLE_EQ(plant->m_dHotLimit, row.hotLimit);
        EXPECT_DOUBLE_EQ(plant->m_dDryLimit, row.dryLimit);
        EXPECT_DOUBLE_EQ(plant->m_dWetLimit, row.wetLimit);
        EXPECT_DOUBLE_EQ(plant->m_dHardiness, row.hardiness);
        // The sentinel is resolved here in the same way as the build must do it: -999 gives 23 for
        // AR1PA, while the 20 of AS2FG1 stands as it is.
        EXPECT_DOUBLE_EQ(plant->m_dDayColdLimit,
                         row.dayColdLimit == -999 ? row.coldLimit : row.dayColdLimit);
    }
    // Sizes first, since fruit i and row i are read together below.
    ASSERT_EQ(g_World.m_fruitObjects.size(), std::size(kFruitText));
    for (size_t i = 0; i < std::size(kFruitText); ++i) {
        const FruitText& row = kFruitText[i];
        SCOPED_TRACE(row.name);
        const CFruit* fruit = g_World.m_fruitObjects[i];
        EXPECT_STREQ(fruit->m_szName, row.name);
        // Beside the edible and perishable bits every fruit gets; r7ag_2 brings the prey back.
        const uint32_t prey = std::strcmp(row.name, "r7ag_2") == 0 ? 0x4000000u : 0u;
        // The two common bits are cleared from the fruit before the comparison, so a row lists
        // just what sets its fruit apart. For r7ag_2 the right side is 0 | 0x4000000.
        EXPECT_EQ(fruit->m_dwFlags & ~(kObjEdible | kObjPerishable), row.flags | prey);
        EXPECT_EQ(fruit->m_nNameStringID, row.nameStringId);
        // Stops before the plant's name is read through the pointer.
        ASSERT_NE(fruit->m_pPlant, nullptr);
        EXPECT_STREQ(fruit->m_pPlant->m_szName, row.plant);
        EXPECT_EQ(fruit->m_dwIndex, row.index);
        EXPECT_DOUBLE_EQ(fruit->m_dNutrition, row.nutrition);
        EXPECT_DOUBLE_EQ(fruit->m_dProtein, row.protein);
        EXPECT_DOUBLE_EQ(fruit->m_dWeight, row.weight);
        EXPECT_DOUBLE_EQ(fruit->m_dHydration, row.hydration);
        // The cast makes a "never" of -1 into 0xFFFFFFFF, the largest time a fruit can hold;
        // ordinary times such as 86400 pass through unchanged.
        EXPECT_EQ(fruit->m_dwTime1, static_cast<uint32_t>(row.time1));
        EXPECT_EQ(fruit->m_dwTime2, static_cast<uint32_t>(row.time2));
        // The spines have 1 here although their two other times are "never", so this column is not
        // a sign of a fruit that does not spoil.
        EXPECT_EQ(fruit->m_dwRegrowTime, static_cast<uint32_t>(row.regrow));
        EXPECT_EQ(fruit->m_wKind, row.kind);
        const auto& thorns = g_World.m_thornObjects;
        // Ties the thorn list to single rows, where the first test went by the name of the plant.
        EXPECT_EQ(std::count(thorns.begin(), thorns.end(), fruit), row.thorn ? 1 : 0);
    }
}

// Takes a handful of fruits by name with their values written out a second time. It does not
// depend on kFruitText or on the order of the fruits, so an error made in both the table and its
// comparison would still show.
TEST_F(PlantsTest, FruitsCarryTheirRowsValues)
{
    const struct {
        const char* name;
        uint32_t flags;  // beside the edible and perishable bits every fruit gets
        uint32_t nameStringId;
        double nutrition, protein, weight, hydration;
        // Unsigned as in the fruit itself, so "never" is written as 0xFFFFFFFF here and not as the
        // -1 of the table.
        uint32_t time1, time2, regrow;
        // s7eg_6 and s7eg_7 are both listed because this is the one value in which they differ:
        // 350 and 1.
        uint16_t kind;
    } cases[] = {
        {"r1pa_1", 0x0, 4, 13.84615385, 0.1095890411, 3, 6, 86400, 172800, 345600, 1},
        {"r3eg_1", 0x1, 280, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350},
        {"r4nv_3", 0x8000, 11, 0, 0, 0, 0, 86400, 129600, 172800, 280},
        {"r7ag_2", 0x4000000, 17, 0, 0, 0, 0, 86400, 129600, 172800, 180},
        {"s5wm_4", 0xa000, 29, 46.15384615, 0, 10, 60, 86400, 172800, 518400, 1},
        {"s7eg_6", 0x1, 280, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 350},
        {"s7eg_7", 0x1, 280, 75, 2.191780822, 1, 2, 86400, 172800, 432000, 1},
        {"s8he2_4", 0x200000, 281, 0, 0, 1, 0, 0xFFFFFFFF, 0xFFFFFFFF, 1, 1},
        {"o2cc_5", 0x0, 37, 103.8461538, 0.3068493151, 15, 15, 86400, 172800, 432000, 1},
        {"db3xx_3", 0x8000, 282, 23.07692308, 0.1095890411, 2, 5, 86400, 172800, 259200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast gives null for an object that is not a fruit, and a null pointer stays null, so
        // the next line covers both a missing name and a wrong type.
        const auto* fruit = dynamic_cast<const CFruit*>(g_World.FindGameObject(c.name));
        ASSERT_NE(fruit, nullptr);
        // The bit of r7ag_2 is written into its case here, so nothing has to be added to it as in
        // the table test.
        EXPECT_EQ(fruit->m_dwFlags & ~(kObjEdible | kObjPerishable), c.flags);
        EXPECT_EQ(fruit->m_nNameStringID, c.nameStringId);
        // Compared exactly, which works because the literals here have the same digits as the
        // values expected in the fruit.
        EXPECT_EQ(fruit->m_dNutrition, c.nutrition);
        EXPECT_EQ(fruit->m_dProtein, c.protein);
        EXPECT_EQ(fruit->m_dWeight, c.weight);
        EXPECT_EQ(fruit->m_dHydration, c.hydration);
        EXPECT_EQ(fruit->m_dwTime1, c.time1);
        EXPECT_EQ(fruit->m_dwTime2, c.time2);
        EXPECT_EQ(fruit->m_dwRegrowTime, c.regrow);
        EXPECT_EQ(fruit->m_wKind, c.kind);
    }
}

// Gone at 08:00 (picked then, or gone from the start), a fruit grows back once its regrowth
// time has passed, but not on a dead plant nor where the player stands (R4); only r7ag_2
// brings the prey of R7 back with it.
TEST_F(PlantsTest, FruitsGrowBackOnLivingPlantsAndOneBringsThePreyBack)
{
    const struct {
        const char* name;
        // Seconds from the time of picking. It repeats the fruit's regrowth time from its row,
        // such as 172800, two days, for r7ag_1.
        uint32_t regrow;
        // r4nv_1 stands on R4 and db1xx_1 on a dead plant, so grows is false for both, each for
        // its own reason.
        bool grows, prey;
    } cases[] = {{"r7ag_1", 172800, true, false},
                 {"r7ag_2", 172800, true, true},
                 {"s5wm_1", 518400, true, false},
                 {"r4nv_1", 172800, false, false},
                 {"db1xx_1", 259200, false, false}};
    // Filled from the effects of the whole world, picked by their owner id, since the fruit is not
    // asked which effect it switches.
    std::vector<CSpotFX*> prey;
    for (CSpotFX* fx : g_World.m_FX) {
        if (fx->m_wOwnerId == kFruitSpotEffectId) prey.push_back(fx);
    }
    // The cases below use prey[0], and a second such effect would leave it open which one the
    // fruit turns on.
    ASSERT_EQ(prey.size(), 1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not const, unlike in the other tests, because the fruit is destroyed and updated here.
        auto* fruit = dynamic_cast<CFruit*>(g_World.FindGameObject(c.name));
        ASSERT_NE(fruit, nullptr);
        // The two r7ag fruits hang at the start and have to be picked first. The other three are
        // gone from the start and keep the pick time the build gave them, which for s5wm_1 must be
        // 08:00 as well, or its two checks below would miss the moment.
        if (fruit->m_byState == kFruitHanging) {
            ASSERT_TRUE(fruit->Destroy());
            // Set after Destroy, so that the regrowth is counted from 28800 whatever time Destroy
            // may have left there.
            fruit->m_dwTimePicked = 28800;
        }
        // Switched off anew for each case. Otherwise the effect that r7ag_2 turns on would still
        // be on when s5wm_1 is checked.
        prey[0]->m_bOn = 0;
        // The moment itself is too early: r7ag_1, picked at 28800 with 172800 to wait, does not
        // grow at 201600 but does one second later, at 201601.
        EXPECT_FALSE(fruit->Update(28800 + c.regrow));
        EXPECT_EQ(fruit->Update(28800 + c.regrow + 1), c.grows ? 1u : 0u);
        // A fruit that may not grow must also stay gone, so a refused update leaves the state
        // alone.
        EXPECT_EQ(fruit->m_byState, c.grows ? kFruitHanging : kFruitGone);
        // r7ag_1 hangs on the same plant as r7ag_2 and grows back too, yet the effect must stay
        // off for it.
        EXPECT_EQ(prey[0]->m_bOn, c.prey ? 1u : 0u);
    }
}

// Collects the pairs from all the sites into a map of text and compares it in one go, so a pair on
// a site that should have none fails as well.
TEST_F(PlantsTest, PairsStandOnTheSiteOfTheirPlants)
{
    // Each entry holds the first plant, the second plant and the pair's flags as a decimal number:
    // 512 is 0x200 and 131072 is 0x20000. The order of the two plants counts.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"R2", {"AR2BA", "AR2OR", "0"}},
        {"R5", {"AR5AV", "AR5CI", "512"}},
        {"R7", {"AR7AG", "AR7AV", "131072"}},
        {"R8", {"AR8DA", "AR8BA", "0"}},
        {"R9", {"AR9MA", "AR9BF", "512"}}};
    std::map<std::string, std::vector<std::string>> pairs;
    for (const CSite* site : g_World.m_sites) {
        for (const CPlantPair* pair : site->m_plantPairs) {
            // Both plants are read below, so a pair with one missing ends the test here.
            ASSERT_TRUE(pair->m_pPlant1 && pair->m_pPlant2) << site->m_szName;
            // Both plants must stand on the site that holds the pair; the names in the map alone
            // would not show this.
            EXPECT_EQ(pair->m_pPlant1->m_pSite, site);
            EXPECT_EQ(pair->m_pPlant2->m_pSite, site);
            // Has to come before the assignment, which would quietly replace the first pair of the
            // site and hide that there were two.
            EXPECT_FALSE(pairs.count(site->m_szName)) << "one pair a site";
            pairs[site->m_szName] = {pair->m_pPlant1->m_szName, pair->m_pPlant2->m_szName,
                                     std::to_string(pair->m_dwFlags)};
        }
    }
    EXPECT_EQ(pairs, expected);
}

// A plant's site loses its name right before the plants are built.
struct MissingSite {
    // Must appear in the site column of kPlantText, spelled the same, since the test works out the
    // expected number of plants from it.
    const char* site;
    size_t fruits;  // built before the site was looked for
};

// Runs one test body for several missing sites. As the body runs the build steps itself, the
// fixture has the task of destroying the world.
class PlantsWithoutASiteTest : public WorldDataTest,
                               public ::testing::WithParamInterface<MissingSite> {
protected:
    // Also called when an ASSERT ends the body early, so no world is left over for the next
    // parameter.
    void TearDown() override
    {
        // The world is destroyed before the base fixture is taken down.
        DestroyWorld();
        WorldDataTest::TearDown();
    }
};

// The build of the plants must stop at the first row whose site is missing, keep what it has made
// so far and let the later steps go on.
TEST_P(PlantsWithoutASiteTest, AMissingSiteStopsThePlantsAndMarksTheWorld)
{
    // Kept as a std::string so that the comparison with the table's site column further down
    // compares text and not pointers.
    const std::string missing = GetParam().site;
    for (void (*step)() : kWorldBuildSteps) {
        // The renaming comes just before the step is called, so all the earlier steps still find
        // the site by its real name.
        if (step == InitPlants) {
            CSite* site = g_World.FindSite(missing.c_str());
            ASSERT_NE(site, nullptr);
            // The new name is one letter longer, so the site's name field needs room for it and
            // for the closing zero. DB9 becomes DB9X.
            std::strcpy(site->m_szName, (missing + "X").c_str());
            // Forgets the calls made so far, so the log read below begins with InitPlants.
            engine->calls.clear();
        }
        // Stands after the check, the reverse of a change made after a step: here the step itself
        // must already meet the changed name.
        step();
    }
    // The rows before the first plant of that site are all built, none after.
    size_t plants = 0;
    while (plants < std::size(kPlantText) && kPlantText[plants].site != missing) ++plants;
    // For DB9 this is 66, all but the last plant. For S8 it is 52, as AS8SG is the 53rd row.
    ASSERT_EQ(g_World.m_plants.size(), plants);
    // The number alone would also be right if a row had been skipped and a later one built, so the
    // names are checked too.
    for (size_t i = 0; i < plants; ++i) {
        EXPECT_STREQ(g_World.m_plants[i]->m_szName, kPlantText[i].name);
    }
    // The fruits are made along with their plants. For S8 the 142 end with s7eg_8, the last fruit
    // before the plants of that site.
    ASSERT_EQ(g_World.m_fruitObjects.size(), GetParam().fruits);
    // No fruit may point to a plant that did not get into the world's list.
    for (const CFruit* fruit : g_World.m_fruitObjects) {
        ASSERT_NE(std::find(g_World.m_plants.begin(), g_World.m_plants.end(), fruit->m_pPlant),
                  g_World.m_plants.end())
            << fruit->m_szName;
    }

    // The log is not compared as a whole here. Two neighbouring lines are looked for, and other
    // messages may stand around them.
    const std::vector<std::string> lines = LogLines();
    // Gives "World build: plants has 66 of 67" for DB9 and 52 of 67 for S8.
    const std::string shortfall = "World build: plants has " + std::to_string(plants) + " of 67";
    const auto at = std::find(lines.begin(), lines.end(), "get site ptr failed in InitPlants()");
    // Together with the next check this makes sure that there is a line after the one found before
    // at[1] is read.
    ASSERT_NE(at, lines.end());
    ASSERT_NE(at + 1, lines.end());
    EXPECT_EQ(at[1], shortfall);
    // S8 has three plants, yet the message may come once: the build gives up at the first of them
    // and does not try the others.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), *at), 1);
    // The flag is 0 after a full build, as the first test of the plants checks, so it is the
    // shortfall that sets it.
    EXPECT_EQ(g_bWorldIncomplete, 1u);
    // Every later operation ran.
    EXPECT_EQ(g_Timeline.m_dwTime, 28800u);
    // The player's start site is neither of the two that are renamed, so it must be found as
    // usual.
    EXPECT_EQ(g_Self.m_pSite, g_World.FindSite("R4"));
}

// DB9 holds the last plant, which has no fruit; S8's are the spines, the only thorns.
INSTANTIATE_TEST_SUITE_P(Sites, PlantsWithoutASiteTest,
                         ::testing::Values(MissingSite{"DB9", 179}, MissingSite{"S8", 142}));

}  // namespace

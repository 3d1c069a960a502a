// The plants of the sites, each followed by the fruits that grow on it, and the pairs of plants
// drawn together on their site.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <string_view>

#include "game/content/plant_rows.h"
#include "game/content/world_build.h"
#include "game/core/log_text.h"
#include "game/objects/fruit.h"
#include "game/simulation/plant.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace {

// A fruit's constructor arguments; it grows on the plant of the row it follows.
struct FruitRow {
    // Matches the plant's name and the index: the second fruit of AR7AG is r7ag_2. AddFruit
    // compares this text with kPreyFruit to find the one fruit with the extra flag, so renaming
    // that row means changing the constant too.
    const char* name;  // the plant's name without its first letter, in lower case, '_', index
    // Handed to the constructor unchanged. kFruitSpotEffect is not written in the table; AddFruit
    // adds it to the finished object.
    uint32_t flags;
    // The same id as the plant's own in most rows. The EG, H1, H2 and XX plants differ: their
    // fruits use 280, 281 and 282 while the plants have 0, 34 and 0.
    uint32_t nameStringId;
    // The key that ties the fruit to its plant, compared as text. It must be spelled exactly as a
    // name in kPlantRows, and the rows must keep the order of that table; RowsFollowTheirPlants
    // turns a slip in either into a compile error.
    const char* plant;
    // Counts up from 1 without gaps within each plant's rows and agrees with the number at the end
    // of the name. The compile-time check looks at the plant names alone, so keep the two in step
    // by hand when adding a row.
    uint32_t index;  // its place on the plant, 1 to 8
    // Where this is zero, protein and hydration are zero as well, and such a fruit differs from
    // the others by its kind or by being a thorn. The weight may still be above zero, as in the
    // r5ci rows.
    double nutrition;
    double protein;
    double weight;
    double hydration;
    // Smaller than time2 in each row but the thorns', where both are kNever.
    uint32_t time1;
    uint32_t time2;
    // With 86400 seconds to a day, 259200 is three days and 518400 is six. The thorns have 1, so
    // they are due back after a single game second.
    uint32_t regrowTime;  // game seconds after it is gone
    // Not tied to the species: s7eg_1 to s7eg_6 have 350 while s7eg_7 and s7eg_8, from the same
    // plant, have 1. Set it for each row rather than copying it from a neighbour without a look.
    uint16_t kind;        // what the body is told it ate
    // Read by AddFruit and not passed to the constructor. It is true for the fruits of AS8HE1 and
    // AS8HE2 only.
    bool thorn;           // also one of the world's thorns
};

// A time that never comes.
constexpr uint32_t kNever = 0xFFFFFFFFu;

// clang-format off
constexpr FruitRow kFruits[] = {
    {"r1pa_1", 0x0u, 4, "AR1PA", 1, 13.84615385, 0.1095890411, 3, 6, 86400u, 172800u, 345600u, 1, false},
    {"r2pa_1", 0x0u, 4, "AR2PA", 1, 13.84615385, 0.1095890411, 3, 6, 86400u, 172800u, 345600u, 1, false},
    {"r2pa_2", 0x0u, 4, "AR2PA", 2, 13.84615385, 0.1095890411, 3, 6, 86400u, 172800u, 345600u, 1, false},
    {"r2pa_3", 0x0u, 4, "AR2PA", 3, 13.84615385, 0.1095890411, 3, 6, 86400u, 172800u, 345600u, 1, false},
    {"r2pa_4", 0x0u, 4, "AR2PA", 4, 13.84615385, 0.1095890411, 3, 6, 86400u, 172800u, 345600u, 1, false},
    {"r2ba_1", 0x0u, 7, "AR2BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r2ba_2", 0x0u, 7, "AR2BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r2ba_3", 0x0u, 7, "AR2BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r2or_1", 0x0u, 8, "AR2OR", 1, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r2or_2", 0x0u, 8, "AR2OR", 2, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r2or_3", 0x0u, 8, "AR2OR", 3, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r2or_4", 0x0u, 8, "AR2OR", 4, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r2or_5", 0x0u, 8, "AR2OR", 5, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r2or_6", 0x0u, 8, "AR2OR", 6, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r3av_1", 0x0u, 3, "AR3AV", 1, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r3av_2", 0x0u, 3, "AR3AV", 2, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r3av_3", 0x0u, 3, "AR3AV", 3, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r3av_4", 0x0u, 3, "AR3AV", 4, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r3ya_1", 0x1u, 9, "AR3YA", 1, 48.46153846, 0.2191780822, 3, 1, 86400u, 172800u, 259200u, 20, false},
    {"r3eg_1", 0x1u, 280, "AR3EG", 1, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"r3eg_2", 0x1u, 280, "AR3EG", 2, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"r3eg_3", 0x1u, 280, "AR3EG", 3, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"r3eg_4", 0x1u, 280, "AR3EG", 4, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"r3eg_5", 0x1u, 280, "AR3EG", 5, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"r3eg_6", 0x1u, 280, "AR3EG", 6, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"r4nv_1", 0x8000u, 11, "AR4NV", 1, 0, 0, 0, 0, 86400u, 129600u, 172800u, 280, false},
    {"r4nv_2", 0x8000u, 11, "AR4NV", 2, 0, 0, 0, 0, 86400u, 129600u, 172800u, 280, false},
    {"r4nv_3", 0x8000u, 11, "AR4NV", 3, 0, 0, 0, 0, 86400u, 129600u, 172800u, 280, false},
    {"r5av_1", 0x0u, 3, "AR5AV", 1, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r5av_2", 0x0u, 3, "AR5AV", 2, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r5av_3", 0x0u, 3, "AR5AV", 3, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r5av_4", 0x0u, 3, "AR5AV", 4, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r5av_5", 0x0u, 3, "AR5AV", 5, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r5av_6", 0x0u, 3, "AR5AV", 6, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r5ci_1", 0x0u, 12, "AR5CI", 1, 0, 0, 1, 0, 86400u, 172800u, 259200u, 150, false},
    {"r5ci_2", 0x0u, 12, "AR5CI", 2, 0, 0, 1, 0, 86400u, 172800u, 259200u, 150, false},
    {"r5gu_1", 0x0u, 13, "AR5GU", 1, 0, 0, 1, 0, 86400u, 172800u, 388800u, 50, false},
    {"r5gu_2", 0x0u, 13, "AR5GU", 2, 0, 0, 1, 0, 86400u, 172800u, 388800u, 50, false},
    {"r5gu_3", 0x0u, 13, "AR5GU", 3, 0, 0, 1, 0, 86400u, 172800u, 388800u, 50, false},
    {"r5gu_4", 0x0u, 13, "AR5GU", 4, 0, 0, 1, 0, 86400u, 172800u, 388800u, 50, false},
    {"r5bz_1", 0x0u, 14, "AR5BZ", 1, 23.07692308, 1.095890411, 3, 0, 86400u, 172800u, 518400u, 1, false},
    {"r5bz_2", 0x0u, 14, "AR5BZ", 2, 23.07692308, 1.095890411, 3, 0, 86400u, 172800u, 518400u, 1, false},
    {"r5bz_3", 0x0u, 14, "AR5BZ", 3, 23.07692308, 1.095890411, 3, 0, 86400u, 172800u, 518400u, 1, false},
    {"r5bz_4", 0x0u, 14, "AR5BZ", 4, 23.07692308, 1.095890411, 3, 0, 86400u, 172800u, 518400u, 1, false},
    {"r5bz_5", 0x0u, 14, "AR5BZ", 5, 23.07692308, 1.095890411, 3, 0, 86400u, 172800u, 518400u, 1, false},
    {"r6ba_1", 0x0u, 7, "AR6BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r6ba_2", 0x0u, 7, "AR6BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r6ba_3", 0x0u, 7, "AR6BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r6an_1", 0x0u, 15, "AR6AN", 1, 0, 0, 1, 0, 86400u, 172800u, 259200u, 140, false},
    {"r6an_2", 0x0u, 15, "AR6AN", 2, 0, 0, 1, 0, 86400u, 172800u, 259200u, 140, false},
    {"r6an_3", 0x0u, 15, "AR6AN", 3, 0, 0, 1, 0, 86400u, 172800u, 259200u, 140, false},
    {"r6an_4", 0x0u, 15, "AR6AN", 4, 0, 0, 1, 0, 86400u, 172800u, 259200u, 140, false},
    {"r6an_5", 0x0u, 15, "AR6AN", 5, 0, 0, 1, 0, 86400u, 172800u, 259200u, 140, false},
    {"r7or_1", 0x0u, 8, "AR7OR", 1, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r7or_2", 0x0u, 8, "AR7OR", 2, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r7or_3", 0x0u, 8, "AR7OR", 3, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r7or_4", 0x0u, 8, "AR7OR", 4, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r7or_5", 0x0u, 8, "AR7OR", 5, 36.34615385, 0.1293150685, 3, 10, 86400u, 172800u, 432000u, 1, false},
    {"r7ag_1", 0x0u, 17, "AR7AG", 1, 0, 0, 0, 0, 86400u, 129600u, 172800u, 180, false},
    {"r7ag_2", 0x0u, 17, "AR7AG", 2, 0, 0, 0, 0, 86400u, 129600u, 172800u, 180, false},
    {"r7av_1", 0x0u, 3, "AR7AV", 1, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r7av_2", 0x0u, 3, "AR7AV", 2, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r7av_3", 0x0u, 3, "AR7AV", 3, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r7av_4", 0x0u, 3, "AR7AV", 4, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r7av_5", 0x0u, 3, "AR7AV", 5, 40.38461538, 0.4383561644, 3, 2, 86400u, 172800u, 345600u, 1, false},
    {"r8da_1", 0x0u, 18, "AR8DA", 1, 11.53846154, 0, 2, 0, 86400u, 172800u, 259200u, 160, false},
    {"r8da_2", 0x0u, 18, "AR8DA", 2, 11.53846154, 0, 2, 0, 86400u, 172800u, 259200u, 160, false},
    {"r8da_3", 0x0u, 18, "AR8DA", 3, 11.53846154, 0, 2, 0, 86400u, 172800u, 259200u, 160, false},
    {"r8da_4", 0x0u, 18, "AR8DA", 4, 11.53846154, 0, 2, 0, 86400u, 172800u, 259200u, 160, false},
    {"r8da_5", 0x0u, 18, "AR8DA", 5, 11.53846154, 0, 2, 0, 86400u, 172800u, 259200u, 160, false},
    {"r8ba_1", 0x0u, 7, "AR8BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r8ba_2", 0x0u, 7, "AR8BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r8ba_3", 0x0u, 7, "AR8BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r8ba_4", 0x0u, 7, "AR8BA", 4, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r8ba_5", 0x0u, 7, "AR8BA", 5, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r8co_1", 0x0u, 19, "AR8CO", 1, 20, 0, 1, 0, 86400u, 172800u, 345600u, 40, false},
    {"r8co_2", 0x0u, 19, "AR8CO", 2, 20, 0, 1, 0, 86400u, 172800u, 345600u, 40, false},
    {"r8co_3", 0x0u, 19, "AR8CO", 3, 20, 0, 1, 0, 86400u, 172800u, 345600u, 40, false},
    {"r8co_4", 0x0u, 19, "AR8CO", 4, 20, 0, 1, 0, 86400u, 172800u, 345600u, 40, false},
    {"r9bf_1", 0x0u, 20, "AR9BF", 1, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r9bf_2", 0x0u, 20, "AR9BF", 2, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r9bf_3", 0x0u, 20, "AR9BF", 3, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r9bf_4", 0x0u, 20, "AR9BF", 4, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r9bf_5", 0x0u, 20, "AR9BF", 5, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r9bf_6", 0x0u, 20, "AR9BF", 6, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r9ma_1", 0x1u, 5, "AR9MA", 1, 39.23076923, 0.3287671233, 3, 0, 86400u, 172800u, 432000u, 10, false},
    {"r9ba_1", 0x0u, 7, "AR9BA", 1, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r9ba_2", 0x0u, 7, "AR9BA", 2, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r9ba_3", 0x0u, 7, "AR9BA", 3, 36.34615385, 0.1293150685, 3, 2, 86400u, 172800u, 302400u, 1, false},
    {"r9pa_1", 0x0u, 4, "AR9PA", 1, 13.84615385, 0.1095890411, 3, 6, 86400u, 172800u, 345600u, 1, false},
    {"r9pa_2", 0x0u, 4, "AR9PA", 2, 13.84615385, 0.1095890411, 3, 6, 86400u, 172800u, 345600u, 1, false},
    {"r4ya_1", 0x1u, 9, "AR4YA", 1, 48.46153846, 0.2191780822, 3, 1, 86400u, 172800u, 259200u, 20, false},
    {"r4bf_1", 0x0u, 20, "AR4BF", 1, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r4bf_2", 0x0u, 20, "AR4BF", 2, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r4bf_3", 0x0u, 20, "AR4BF", 3, 55.38461538, 0.2191780822, 10, 0, 86400u, 172800u, 518400u, 1, false},
    {"r1ma_1", 0x1u, 5, "AR1MA", 1, 39.23076923, 0.3287671233, 3, 0, 86400u, 172800u, 432000u, 10, false},
    {"s1ag_1", 0xc000u, 22, "AS1AG", 1, 11.53846154, 0.1095890411, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s1ag_2", 0xc000u, 22, "AS1AG", 2, 11.53846154, 0.1095890411, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s1ag_3", 0xc000u, 22, "AS1AG", 3, 11.53846154, 0.1095890411, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s2fg1_1", 0x0u, 24, "AS2FG1", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 259200u, 1, false},
    {"s2fg1_2", 0x0u, 24, "AS2FG1", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 259200u, 1, false},
    {"s2fg2_1", 0x0u, 24, "AS2FG2", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 259200u, 1, false},
    {"s2fg2_2", 0x0u, 24, "AS2FG2", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 259200u, 1, false},
    {"s2ep_1", 0x1u, 25, "AS2EP", 1, 0.1153846154, 0, 1, 0, 86400u, 172800u, 259200u, 261, false},
    {"s2ep_2", 0x1u, 25, "AS2EP", 2, 0.1153846154, 0, 1, 0, 86400u, 172800u, 259200u, 261, false},
    {"s2ep_3", 0x1u, 25, "AS2EP", 3, 0.1153846154, 0, 1, 0, 86400u, 172800u, 259200u, 261, false},
    {"s3al_1", 0xc000u, 26, "AS3AL", 1, 13.84615385, 1.095890411, 2, 0, 86400u, 172800u, 432000u, 1, false},
    {"s3al_2", 0xc000u, 26, "AS3AL", 2, 13.84615385, 1.095890411, 2, 0, 86400u, 172800u, 432000u, 1, false},
    {"s3al_3", 0xc000u, 26, "AS3AL", 3, 13.84615385, 1.095890411, 2, 0, 86400u, 172800u, 432000u, 1, false},
    {"s3ok_1", 0xc000u, 27, "AS3OK", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s3ok_2", 0xc000u, 27, "AS3OK", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s5ok_1", 0xc000u, 27, "AS5OK", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s5ok_2", 0xc000u, 27, "AS5OK", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s5ok_3", 0xc000u, 27, "AS5OK", 3, 13.84615385, 0, 2, 2, 86400u, 172800u, 345600u, 1, false},
    {"s5wm_1", 0xa000u, 29, "AS5WM", 1, 46.15384615, 0, 10, 60, 86400u, 172800u, 518400u, 1, false},
    {"s5wm_2", 0xa000u, 29, "AS5WM", 2, 46.15384615, 0, 10, 60, 86400u, 172800u, 518400u, 1, false},
    {"s5wm_3", 0xa000u, 29, "AS5WM", 3, 46.15384615, 0, 10, 60, 86400u, 172800u, 518400u, 1, false},
    {"s5wm_4", 0xa000u, 29, "AS5WM", 4, 46.15384615, 0, 10, 60, 86400u, 172800u, 518400u, 1, false},
    {"s6fg_1", 0x0u, 24, "AS6FG", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 259200u, 1, false},
    {"s6fg_2", 0x0u, 24, "AS6FG", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 259200u, 1, false},
    {"s6fg_3", 0x0u, 24, "AS6FG", 3, 13.84615385, 0, 2, 2, 86400u, 172800u, 259200u, 1, false},
    {"s6pp_1", 0x2000u, 23, "AS6PP", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s6pp_2", 0x2000u, 23, "AS6PP", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s6pp_3", 0x2000u, 23, "AS6PP", 3, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s6pp_4", 0x2000u, 23, "AS6PP", 4, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s6eg_1", 0x1u, 280, "AS6EG", 1, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s6eg_2", 0x1u, 280, "AS6EG", 2, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s6eg_3", 0x1u, 280, "AS6EG", 3, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s6eg_4", 0x1u, 280, "AS6EG", 4, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s6eg_5", 0x1u, 280, "AS6EG", 5, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s7sq_1", 0xc000u, 31, "AS7SQ", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s7sq_2", 0xc000u, 31, "AS7SQ", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s7sq_3", 0xc000u, 31, "AS7SQ", 3, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s7sq_4", 0xc000u, 31, "AS7SQ", 4, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s7eg_1", 0x1u, 280, "AS7EG", 1, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s7eg_2", 0x1u, 280, "AS7EG", 2, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s7eg_3", 0x1u, 280, "AS7EG", 3, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s7eg_4", 0x1u, 280, "AS7EG", 4, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s7eg_5", 0x1u, 280, "AS7EG", 5, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    {"s7eg_6", 0x1u, 280, "AS7EG", 6, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 350, false},
    // The last two eggs of S7 are eaten as plain fruit.
    {"s7eg_7", 0x1u, 280, "AS7EG", 7, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 1, false},
    {"s7eg_8", 0x1u, 280, "AS7EG", 8, 75, 2.191780822, 1, 2, 86400u, 172800u, 432000u, 1, false},
    {"s8sg_1", 0x2000u, 33, "AS8SG", 1, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s8sg_2", 0x2000u, 33, "AS8SG", 2, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s8sg_3", 0x2000u, 33, "AS8SG", 3, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s8sg_4", 0x2000u, 33, "AS8SG", 4, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s8sg_5", 0x2000u, 33, "AS8SG", 5, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s8sg_6", 0x2000u, 33, "AS8SG", 6, 13.84615385, 0, 2, 2, 86400u, 172800u, 432000u, 1, false},
    {"s8he1_1", 0x200000u, 281, "AS8HE1", 1, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he1_2", 0x200000u, 281, "AS8HE1", 2, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he1_3", 0x200000u, 281, "AS8HE1", 3, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he1_4", 0x200000u, 281, "AS8HE1", 4, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he1_5", 0x200000u, 281, "AS8HE1", 5, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he1_6", 0x200000u, 281, "AS8HE1", 6, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he2_1", 0x200000u, 281, "AS8HE2", 1, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he2_2", 0x200000u, 281, "AS8HE2", 2, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he2_3", 0x200000u, 281, "AS8HE2", 3, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s8he2_4", 0x200000u, 281, "AS8HE2", 4, 0, 0, 1, 0, kNever, kNever, 1u, 1, true},
    {"s9pe_1", 0x2000u, 35, "AS9PE", 1, 0, 0, 2, 0, 86400u, 172800u, 518400u, 230, false},
    {"s9pe_2", 0x2000u, 35, "AS9PE", 2, 0, 0, 2, 0, 86400u, 172800u, 518400u, 230, false},
    {"s9av_1", 0x0u, 36, "AS9AV", 1, 0, 0, 2, 0, 86400u, 172800u, 345600u, 290, false},
    {"s9av_2", 0x0u, 36, "AS9AV", 2, 0, 0, 2, 0, 86400u, 172800u, 345600u, 290, false},
    {"s9av_3", 0x0u, 36, "AS9AV", 3, 0, 0, 2, 0, 86400u, 172800u, 345600u, 290, false},
    {"s9av_4", 0x0u, 36, "AS9AV", 4, 0, 0, 2, 0, 86400u, 172800u, 345600u, 290, false},
    {"s9av_5", 0x0u, 36, "AS9AV", 5, 0, 0, 2, 0, 86400u, 172800u, 345600u, 290, false},
    {"s9av_6", 0x0u, 36, "AS9AV", 6, 0, 0, 2, 0, 86400u, 172800u, 345600u, 290, false},
    {"o2cc_1", 0x0u, 37, "AO2CC", 1, 103.8461538, 0.3068493151, 15, 15, 86400u, 172800u, 432000u, 1, false},
    {"o2cc_2", 0x0u, 37, "AO2CC", 2, 103.8461538, 0.3068493151, 15, 15, 86400u, 172800u, 432000u, 1, false},
    {"o2cc_3", 0x0u, 37, "AO2CC", 3, 103.8461538, 0.3068493151, 15, 15, 86400u, 172800u, 432000u, 1, false},
    {"o2cc_4", 0x0u, 37, "AO2CC", 4, 103.8461538, 0.3068493151, 15, 15, 86400u, 172800u, 432000u, 1, false},
    {"o2cc_5", 0x0u, 37, "AO2CC", 5, 103.8461538, 0.3068493151, 15, 15, 86400u, 172800u, 432000u, 1, false},
    {"db1xx_1", 0x8000u, 282, "ADB1XX", 1, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
    {"db1xx_2", 0x8000u, 282, "ADB1XX", 2, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
    {"db1xx_3", 0x8000u, 282, "ADB1XX", 3, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
    {"db1xx_4", 0x8000u, 282, "ADB1XX", 4, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
    {"db1xx_5", 0x8000u, 282, "ADB1XX", 5, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
    {"db3xx_1", 0x8000u, 282, "ADB3XX", 1, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
    {"db3xx_2", 0x8000u, 282, "ADB3XX", 2, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
    {"db3xx_3", 0x8000u, 282, "ADB3XX", 3, 23.07692308, 0.1095890411, 2, 5, 86400u, 172800u, 259200u, 1, false},
};
// clang-format on

// Two plants of one site drawn in one distant image; built once both plants exist.
struct PlantPairRow {
    // The pair's first plant as the constructor receives it, which need not be the earlier one in
    // kPlantRows: AR9MA is named first here although AR9BF stands before it there.
    const char* plant1;
    // May stand before or after plant1 in kPlantRows, because AddPlantRow works out which of the
    // two is built last.
    const char* plant2;
    uint32_t flags;
    // The same site that both plants have in their own rows. The compile-time check does not
    // compare them, so a plant moved to another site needs its pair row changed by hand.
    const char* site;
};

// clang-format off
constexpr PlantPairRow kPlantPairs[] = {
    {"AR2BA", "AR2OR", 0x0u, "R2"},
    {"AR5AV", "AR5CI", 0x200u, "R5"},
    {"AR7AG", "AR7AV", 0x20000u, "R7"},
    {"AR8DA", "AR8BA", 0x0u, "R8"},
    {"AR9MA", "AR9BF", 0x200u, "R9"},
};
// clang-format on

// The fruit that switches on the prey of R7 when it grows back.
constexpr const char* kPreyFruit = "r7ag_2";

// The position of a plant's row by a linear search, counted from 0: AR1PA gives 0 and AR2BA gives
// 2. It takes a string_view because comparing one works in a constant expression, where
// std::strcmp does not, and the static_assert below needs that. AddPlantRow uses the same function
// at run time for the pairs.
constexpr size_t PlantIndex(std::string_view name)
{
    for (size_t i = 0; i < std::size(kPlantRows); ++i) {
        // Compares the characters, not the pointers, so equal names from different tables match.
        // If a name stood twice in the table, the first row would win.
        if (name == kPlantRows[i].name) return i;
    }
    // One past the last row stands for a name that was not found. It can't be mistaken for a real
    // row, but it must not be used as an index; callers compare it with the table's size.
    return std::size(kPlantRows);
}

// The fruits follow their plants in the plants' order, so that one pass over both tables
// builds every fruit right after its plant; each pair names two plants of the table.
constexpr bool RowsFollowTheirPlants()
{
    // The row of the latest fruit's plant, which the next fruit may equal or pass but not go
    // behind.
    size_t plant = 0;
    // Equal positions are fine, since a plant has several fruits, and so are gaps: the fruits of
    // AR3YA are at row 5 and those of AR3EG at row 7, because AR3BR at row 6 bears none.
    for (const FruitRow& fruit : kFruits) {
        const size_t at = PlantIndex(fruit.plant);
        // The first test catches a fruit listed too late, the second an unknown plant, whose
        // position is the table's size and so passes the first test. Either kind of row would halt
        // the cursor in AddPlantRow, and neither it nor the fruits after it would be built.
        if (at < plant || at == std::size(kPlantRows)) return false;
        plant = at;
    }
    // Pairs are checked for known names only. Their order is free, both among the pairs and within
    // one, as each row of plants looks through the whole pair table.
    for (const PlantPairRow& pair : kPlantPairs) {
        // An unknown plant would get the table's size as its position, which no row index reaches,
        // so AddPlantRow would pass over the pair without a word. Refusing it here makes the
        // mistake visible.
        if (PlantIndex(pair.plant1) == std::size(kPlantRows) ||
            PlantIndex(pair.plant2) == std::size(kPlantRows)) {
            return false;
        }
    }
    return true;
}
// Runs the check while compiling, so a misplaced or misspelled row stops the build and InitPlants
// needs no such test of its own.
static_assert(RowsFollowTheirPlants());

// The site of a row; a missing one is logged, and the operation stops there.
CSite* FindPlantSite(const char* name)
{
    // The lookup is by name in the world, so the sites have to be in place before InitPlants runs.
    CSite* site = g_World.FindSite(name);
    // Logs only; the null goes back to the caller, and AddPlantRow turns it into false, which ends
    // the loop in InitPlants. The message is the same for a plant's site and a pair's site.
    if (!site) LogLine("get site ptr failed in InitPlants()");
    return site;
}

// Builds one fruit on a plant that has just been made and enters it in the world. The steps go
// from constructor to extra flag to lists, so the fruit is complete before the world gets it.
void AddFruit(const FruitRow& row, CPlant* plant)
{
    // The nothrow form gives null instead of an exception when memory runs out, which is why the
    // flag below is set behind a test.
    CFruit* fruit = new (std::nothrow)
        CFruit(row.name, row.flags, row.nameStringId, plant, row.index, row.nutrition, row.protein,
               row.weight, row.hydration, row.time1, row.time2, row.regrowTime, row.kind);
    // The row of r7ag_2 has flags 0, so this is the only place where the fruit gets the bit. It is
    // or-ed in, which keeps whatever flags the constructor left.
    if (fruit && std::strcmp(row.name, kPreyFruit) == 0) fruit->m_dwFlags |= kFruitSpotEffect;
    g_World.AddFruitObject(fruit);
    // A thorn is not a second object: the same pointer goes to the fruits and to the thorns.
    if (row.thorn) g_World.AddThornObject(fruit);
}

// Plant row i with its fruits (from the fruit row `fruit` on) and the pairs it completes; false
// when a site is missing.
bool AddPlantRow(size_t i, CPlant* (&plants)[std::size(kPlantRows)], size_t& fruit)
{
    const PlantRow& row = kPlantRows[i];
    // Looked up before anything is made, so a missing site leaves this row with no plant and no
    // fruits, and the fruit cursor where it was.
    CSite* site = FindPlantSite(row.site);
    if (!site) return false;
    // Kept by row index so that a later row can find this plant again when it completes a pair.
    plants[i] = PlantOnSite(row, site);
    // The cursor is the caller's and carries on from row to row. Row 0 takes r1pa_1 and leaves it
    // at 1, row 1 takes the four fruits of AR2PA and leaves it at 5. A plant without fruits, such
    // as AR3BR, fails the name test at once and leaves it unmoved. The bounds test comes first
    // because the cursor is past the end for the rows after ADB3XX.
    for (; fruit < std::size(kFruits) && std::strcmp(kFruits[fruit].plant, row.name) == 0;
         ++fruit) {
        AddFruit(kFruits[fruit], plants[i]);
    }
    // Comes after the plant is stored, since a pair built now has this plant as one of its two.
    for (const PlantPairRow& pair : kPlantPairs) {
        // Positions in kPlantRows, which are also the indexes into plants; the compile-time check
        // has made sure that both names are found.
        const size_t first = PlantIndex(pair.plant1), second = PlantIndex(pair.plant2);
        // Builds the pair at the later of its two plants, when both entries of plants have been
        // filled. For AR9MA at row 26 and AR9BF at row 25 that is i = 26. The larger index equals
        // i just once in the pass, so a pair is not built twice.
        if ((first > second ? first : second) != i) continue;
        CSite* pairSite = FindPlantSite(pair.site);
        // By now the plant and its fruits of this row are already in the world and stay there; the
        // false only keeps the following pairs and rows from being built.
        if (!pairSite) return false;
        // The plants go in as the pair row names them, not in table order, so AR9MA comes before
        // AR9BF although it was built after it.
        pairSite->AddPlantPair(new (std::nothrow)
                                   CPlantPair(plants[first], plants[second], pair.flags));
    }
    // Also the result for a row with no fruits and no pair. Only a missing site gives false; a
    // failed allocation does not end the pass.
    return true;
}

}  // namespace

// Builds the plants, fruits and pairs in one pass over kPlantRows, then checks how far the world's
// lists have grown. The pass must go in table order: the plants' records in a saved game follow
// it, and the fruit cursor depends on it.
void InitPlants()
{
    // The sizes are taken before the first plant, so the checks at the end count what this call
    // added, whatever the lists held already.
    const size_t plantsBefore = g_World.m_plants.size();
    const size_t objectsBefore = g_World.m_objects.size();
    // One entry a row, null until its row is built. The array lasts for this call only and serves
    // to hand the plants to their pairs.
    CPlant* plants[std::size(kPlantRows)] = {};
    // The next fruit to build, moved on by AddPlantRow through a reference. It must not be set
    // back between rows, or the fruits of later plants would not be reached.
    size_t fruit = 0;
    for (size_t i = 0; i < std::size(kPlantRows); ++i) {
        // Stops at the first missing site and takes nothing back: what earlier rows built remains.
        // The checks below still run, and after a stop at row 10 they would be given ten new
        // plants against the full table.
        if (!AddPlantRow(i, plants, fruit)) break;
    }
    CheckListGrowth("plants", plantsBefore, g_World.m_plants.size(), std::size(kPlantRows));
    // Expects one object for each fruit row. A thorn counts once, as it is a single object, and
    // the plant pairs are not part of the number. A new fruit row raises the expected number by
    // itself.
    CheckListGrowth("game objects", objectsBefore, g_World.m_objects.size(), std::size(kFruits));
}

// The world's plant table, one row a plant in the order of the world's plant list (and so of
// the plants' records in a saved game), and the plant of a row as the world build plants it.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>

#include "game/simulation/plant.h"
#include "game/world/site.h"

// The plant's constructor arguments; the site is found by name.
struct PlantRow {
    const char* name;  // its fruits are named after it without its first letter
    const char* species;
    uint32_t nameStringId;
    uint32_t flags;
    const char* site;
    double psCapacity;  // per game second
    double optimumTemp;
    double coldLimit;
    double hotLimit;
    double dryLimit;
    double wetLimit;
    double hardiness;
    double dayColdLimit;  // -999: the cold limit by day too
};

// The weird plants of the dead biome start dead.
inline constexpr const char* kDeadBiomeSpecies = "XX";

// clang-format off
inline constexpr PlantRow kPlantRows[] = {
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
// clang-format on

// The row of a plant by its whole name; none when the table has no such plant.
inline const PlantRow* FindPlantRow(const char* name)
{
    for (const PlantRow& row : kPlantRows) {
        if (std::strcmp(row.name, name) == 0) return &row;
    }
    return nullptr;
}

// The plant of a row on the site under the row's name or another; none when allocation failed.
inline CPlant* NewPlant(const PlantRow& row, CSite* site, const char* name = nullptr)
{
    return new (std::nothrow)
        CPlant(name ? name : row.name, row.species, row.nameStringId, row.flags, site,
               row.psCapacity, row.optimumTemp, row.coldLimit, row.hotLimit, row.dryLimit,
               row.wetLimit, row.hardiness, row.dayColdLimit);
}

// The plant of a row added to its site (and so to the world), a dead-biome plant with every
// health at nothing; none when allocation failed.
inline CPlant* PlantOnSite(const PlantRow& row, CSite* site)
{
    CPlant* plant = NewPlant(row, site);
    site->AddPlant(plant);
    if (plant && std::strcmp(row.species, kDeadBiomeSpecies) == 0) {
        plant->m_dShortTermHealth = plant->m_dLongTermHealth = 0.0;
        plant->m_dHealth = plant->m_dPreviousHealth = 0.0;
    }
    return plant;
}

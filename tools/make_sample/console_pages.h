// The console's page families, each appended to the book by a file of its own, and the unit
// rows that tie the units on the zoom pages to their panel pages.
#pragma once

#include <string>
#include <vector>

#include "tools/make_sample/console_book.h"

namespace sample::console {

// One unit a panel page shows: the unit's hotspot and image name (the unit name the console
// selects the panel's group by), that group, and the highlight the main page shows for it.
struct UnitRow {
    std::string panel;
    std::string unit;
    uint32_t group = 0;
    std::string highlight;  // empty: none
    char biome = 's';       // s savannah, o ocean, e dead biome, r rainforest, h house
};

const std::vector<UnitRow>& GroupPanelUnits();

// A main page: white, a title clear of the clock, the exit button and, unless it is a page
// the player must pass first, a button back to the main menu.
Draft MainPage(const Book& book, const std::string& name, const std::string& title,
               bool menuButton = true);

void AppendAccessPages(Book& book);  // initial, emailpw, synthpw, email1, synth1, emailin
void AppendStatusPages(Book& book);  // menuscreen, health, pod, species
void AppendTechPages(Book& book);    // tech, the parent pages, their Z pages and zoom pages
void AppendSensorPages(Book& book);  // the sensor readout, alarm and light pages
void AppendPanelPages(Book& book);   // group, single, survey, utility and health panels
void AppendListPages(Book& book);    // detail pages, power terminals, alarm and fault lists

}  // namespace sample::console

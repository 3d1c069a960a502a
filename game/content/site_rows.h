// The sites of the world, built in the cels' pass: each site right after its cel and each of
// the site's own sounds right after the site.
#pragma once

#include <cstddef>

class CBiomeCel;
class CSite;

// How far the pass has come through the site and site-sound rows.
struct SiteCursor {
    size_t site = 0;
    size_t sound = 0;
};

inline constexpr size_t kSiteRowCount = 88;
inline constexpr size_t kBoxSiteRowCount = 5;
inline constexpr size_t kSiteSoundRowCount = 46;
// The fires built out in the cave (DB6Cave), right after its site.
inline constexpr size_t kCaveFireRowCount = 3;

// Builds and registers the sites standing on the cel just built (none when the next site row
// names another cel).
void AddSitesOnCel(const char* celName, CBiomeCel* cel, SiteCursor& cursor);
// The special places of visions, death and the game's end; after the rainforest.
void AddBoxSites(SiteCursor& cursor);
// The sounds of the site of the given row name; none are built when the site is missing.
void AddSiteSounds(const char* siteName, CSite* site, SiteCursor& cursor);
// The felt-temperature offsets of the few sites that are warmer or cooler than their cel.
void SetFeltTemperatureOffsets();

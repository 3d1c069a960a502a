// The looped and switched wave sounds that belong to sites, each added right after its site;
// they follow the page effects in the world's effect list.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

#include "game/content/site_rows.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"

namespace {

// Volume in hundredths of a decibel; flags 0x80 loop, 0x20 the volume follows the wind.
struct SiteSoundRow {
    // Matched exactly, case included, against the name of the site being built. Rows of one site
    // must be adjacent, and the sites must keep the order in which the site rows are built.
    const char* site;
    const char* file;
    // By that scale -200 is 2 dB quieter than 0.
    int32_t volume;
    // Not unique: 3102 stands in the rows of W1, W2 and W3. Every row with id 0 has on set to 1.
    uint16_t id;
    // Every row loops; PH9's 0xa0 is 0x80 plus 0x20, the only one that also follows the wind.
    uint32_t flags;
    uint32_t on;
};

// clang-format off
const SiteSoundRow kSiteSounds[] = {
    {"R2", "sounds\\rforest\\lakelap1.wav", 0, 0, 0x80u, 1},
    {"R2", "sounds\\features\\cfan.wav", 0, 20, 0x80u, 0},
    {"R5", "sounds\\features\\cfan.wav", 0, 21, 0x80u, 0},
    {"R9", "sounds\\features\\cfan.wav", 0, 22, 0x80u, 0},
    {"S3", "sounds\\features\\cfan.wav", 0, 23, 0x80u, 0},
    {"S5", "sounds\\savannah\\s5swarm.WAV", 0, 0, 0x80u, 1},
    {"S7", "sounds\\features\\cfan.wav", 0, 24, 0x80u, 0},
    {"S9", "sounds\\features\\cfan.wav", 0, 25, 0x80u, 0},
    {"O1", "sounds\\features\\cfan.wav", -200, 26, 0x80u, 0},
    {"O2", "sounds\\features\\cfan.wav", 0, 26, 0x80u, 0},
    {"W1", "sounds\\undersea\\bubble.wav", 0, 3102, 0x80u, 0},
    {"W1", "sounds\\undersea\\waves.wav", 0, 3100, 0x80u, 0},
    {"W2", "sounds\\undersea\\bubble.wav", 0, 3102, 0x80u, 0},
    {"W2", "sounds\\undersea\\waves.wav", 0, 3100, 0x80u, 0},
    {"W3", "sounds\\undersea\\bubble.wav", 0, 3102, 0x80u, 0},
    {"W3", "sounds\\undersea\\waves.wav", 0, 3100, 0x80u, 0},
    {"DB6Cave", "sounds\\synth\\syncave\\cave.wav", 0, 0, 0x80u, 1},
    {"DB6Cave", "sounds\\synth\\syncave\\repel.wav", 0, 40004, 0x80u, 0},
    {"DB6Cave", "sounds\\deadbiom\\windwin.wav", 0, 40010, 0x80u, 0},
    {"DB9", "sounds\\clubeden\\pwrcrkl1.wav", 0, 10130, 0x80u, 1},
    {"CE3", "sounds\\clubeden\\fountbub.wav", 0, 4002, 0x80u, 0},
    {"CE4", "sounds\\clubeden\\fountsml.wav", 0, 4003, 0x80u, 0},
    {"CE5", "sounds\\clubeden\\pwrcrkl1.wav", 0, 10130, 0x80u, 1},
    {"CE7", "sounds\\deadbiom\\fire.wav", 0, 10100, 0x80u, 1},
    {"CE7A", "sounds\\clubeden\\pwrhum1.wav", 0, 10130, 0x80u, 1},
    {"CE15", "sounds\\clubeden\\fountbub.wav", 0, 4004, 0x80u, 0},
    {"PH3", "sounds\\features\\brewing.wav", 0, 4050, 0x80u, 1},
    {"PH9", "sounds\\house\\windwin.wav", 0, 0, 0xa0u, 1},
    {"PH13", "sounds\\features\\pwrhum2.wav", -200, 0, 0x80u, 1},
    {"PH15", "sounds\\features\\pwrhum2.wav", -200, 0, 0x80u, 1},
    {"BR", "sounds\\features\\pwrhum2.wav", 0, 4110, 0x80u, 0},
    {"BS", "sounds\\features\\pwrhum2.wav", 0, 4110, 0x80u, 0},
    {"BO", "sounds\\features\\pwrhum2.wav", 0, 4110, 0x80u, 0},
    {"BO", "sounds\\objects\\oxyhiss.WAV", 0, 3302, 0x80u, 0},
    {"BO", "sounds\\features\\airsphn1.WAV", -200, 3301, 0x80u, 0},
    {"BO", "sounds\\features\\fltscrb1.WAV", 0, 3350, 0x80u, 0},
    {"BP", "sounds\\features\\pwrhum2.wav", 0, 4110, 0x80u, 0},
    {"BD", "sounds\\features\\pwrhum2.wav", 0, 4110, 0x80u, 0},
    {"BD", "sounds\\deadbiom\\fire.wav", 0, 10125, 0x80u, 0},
    {"BD", "sounds\\basement\\arc.wav", 0, 10130, 0x80u, 1},
    {"BROCK", "sounds\\clubeden\\pwrhum1.wav", 0, 10130, 0x80u, 1},
    {"BROCK", "sounds\\clubeden\\wtrdrip1.wav", 0, 0, 0x80u, 1},
    {"T2", "sounds\\pipes\\tunfan.wav", 0, 0, 0x80u, 1},
    {"T5", "sounds\\pipes\\tunfan.wav", 0, 0, 0x80u, 1},
    {"T8", "sounds\\pipes\\tunfan.wav", 0, 0, 0x80u, 1},
    {"T11", "sounds\\pipes\\tunfan.wav", 0, 0, 0x80u, 1},
};
// clang-format on

static_assert(std::size(kSiteSounds) == kSiteSoundRowCount);

}  // namespace

// Adds the run of rows at the cursor that bear siteName, one CSpotWav each. The cursor only moves
// forward, so sites must be passed in table order: a name that is not next adds nothing, and a row
// that no call matches holds back all the rows behind it.
void AddSiteSounds(const char* siteName, CSite* site, SiteCursor& cursor)
{
    // The bound is tested first, so the row past the end is never read. At cursor 0, R1 matches
    // nothing; R2 then takes rows 0 and 1 and stops at R5 with the cursor at 2.
    while (cursor.sound < std::size(kSiteSounds) &&
           std::strcmp(kSiteSounds[cursor.sound].site, siteName) == 0) {
        const SiteSoundRow& row = kSiteSounds[cursor.sound++];
        // The row is already consumed here, so a missing site's sounds are dropped without
        // blocking those of the next site.
        if (!site) continue;
        site->AddFX(new (std::nothrow) CSpotWav(row.file, row.volume, row.id, row.flags, row.on));
    }
}

// The looped sounds bound to places: the sensor probes' alarms, the fans' hum, the waterfall of
// R1, the rain at the sites each rain machine waters and the misters' hiss. They follow the two
// sounds of objects in the world's local-sound list (the order of their saved records).
#include <cstdint>
#include <new>

#include "game/content/world_build.h"
#include "game/simulation/local_fx.h"
#include "game/world/world.h"

namespace {

// One for each Wav and Rain call in InitLocalFX. Adding or dropping a row there means changing
// this number as well, or the closing check compares against the wrong growth.
constexpr size_t kSoundRows = 82;

// Adds one sound at the end of the sequence, so the order of the calls is the order of the list.
// In the rows below, mode is 2 exactly where the owner is "nowhere" and 1 elsewhere.
void Wav(const char* wave, const char* owner, const char* site, uint16_t id, uint16_t mode,
         int32_t pageVolume, int32_t siteVolume, const char* hotspot, int32_t on)
{
    // The result is not looked at, so one failed row does not stop the rest; the count at the end
    // of InitLocalFX is what can show it.
    g_World.AddLocalFX(new (std::nothrow) CLocalWav(wave, owner, site, id, mode, pageVolume,
                                                    siteVolume, hotspot, on));
}

// Rain has no owner page or hotspot and starts off.
void Rain(const char* wave, const char* site, uint16_t id, int32_t siteVolume)
{
    g_World.AddLocalFX(new (std::nothrow) CRainFX(wave, site, id, siteVolume));
}

}  // namespace

// Builds the list row by row. Since the saved records follow this order, inserting, removing or
// swapping a row moves the records of the sounds behind it. It has to run before StartRainAndTide,
// which switches machines on.
void InitLocalFX()
{
    // The objects' two sounds are already in the list, so only growth can be compared: from 2
    // entries, the rows below should lead to 84.
    const size_t before = g_World.m_localFX.size();
    Wav("sounds\\features\\alarm.wav", "fr1probe", "R1", 2001, 1, 0, -600, "fr1probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr2probe", "R2", 2005, 1, 0, -600, "fr2probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr3probe", "R3", 2007, 1, 0, -600, "fr3probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr4probe", "R4", 2009, 1, 0, -600, "fr4probe", 0);
    // Shares id 2009 and the hotspot with the fr4probe row above, but is bound to R10 and has no
    // owner page. An id may therefore stand in several rows and cannot serve as a unique key.
    Wav("sounds\\features\\alarm.wav", "nowhere", "R10", 2009, 2, 0, -600, "fr4probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr5probe", "R5", 2011, 1, 0, -600, "fr5probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr6probe", "R6", 2013, 1, 0, -600, "fr6probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr7probe", "R7", 2015, 1, 0, -600, "fr7probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr8probe", "R8", 2017, 1, 0, -600, "fr8probe", 0);
    Wav("sounds\\features\\alarm.wav", "fr9probe", "R9", 2019, 1, 0, -600, "fr9probe", 0);
    Wav("sounds\\features\\hum_loud.wav", "FR10FAN", "R10", 5, 1, 0, -500, "FR10FAN", 0);
    Wav("sounds\\features\\hum_loud.wav", "FR3FAN", "R3", 6, 1, 0, -500, "FR3FAN", 0);
    Wav("sounds\\features\\hum_loud.wav", "FR8FAN", "R8", 7, 1, 0, -500, "FR8FAN", 0);
    // The only row that starts switched on; the last argument is 0 in the other Wav rows.
    Wav("sounds\\rforest\\waterfal.wav", "R1", "R1", 1000, 1, 0, -100, "yWorms", 1);
    // The id ties together the sites of one group: 101 covers six sites, 102 the three from R3 on,
    // and 103 the last four, RHUT among them.
    Rain("sounds\\rforest\\rain.wav", "R1", 101, -800);
    Rain("sounds\\rforest\\rain.wav", "R11", 101, -800);
    Rain("sounds\\rforest\\rain.wav", "R2", 101, -800);
    Rain("sounds\\rforest\\rain.wav", "R4", 101, -800);
    Rain("sounds\\rforest\\rain.wav", "R10", 101, -800);
    Rain("sounds\\rforest\\rain.wav", "T1", 101, -800);
    Rain("sounds\\rforest\\rain.wav", "R3", 102, -800);
    Rain("sounds\\rforest\\rain.wav", "R5", 102, -800);
    Rain("sounds\\rforest\\rain.wav", "R6", 102, -800);
    Rain("sounds\\rforest\\rain.wav", "R7", 103, -800);
    // Goes through Wav because Rain takes no mode; it keeps id 103 and so belongs with R7, R8 and
    // R9, but with a site volume of 0 where they have -800.
    Wav("sounds\\rforest\\rain.wav", "nowhere", "RHUT", 103, 2, 0, 0, nullptr, 0);
    Rain("sounds\\rforest\\rain.wav", "R8", 103, -800);
    Rain("sounds\\rforest\\rain.wav", "R9", 103, -800);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R1", 104, 2, 0, 0, nullptr, 0);
    // Identical to the row before. Both hold a place in the list and both are counted in
    // kSoundRows.
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R1", 104, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R2", 104, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R4", 104, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R3", 105, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R5", 105, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R6", 105, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R7", 106, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R8", 106, 2, 0, 0, nullptr, 0);
    Wav("sounds\\rforest\\mist.wav", "nowhere", "R9", 106, 2, 0, 0, nullptr, 0);
    Wav("sounds\\features\\alarm.wav", "fs1probe", "S1", 2021, 1, 0, -600, "fs1probe", 0);
    Wav("sounds\\features\\alarm.wav", "fs2probe", "S2", 2023, 1, 0, -600, "fs2probe", 0);
    Wav("sounds\\features\\alarm.wav", "fs3probe", "S3", 2025, 1, 0, -600, "fs3probe", 0);
    Wav("sounds\\features\\alarm.wav", "fs4probe", "S4", 2027, 1, 0, -600, "fs4probe", 0);
    // A second place for the fs4probe alarm, with the same owner and id 2027 but its own hotspot.
    // It is the only row with a page volume other than 0.
    Wav("sounds\\features\\alarm.wav", "fs4probe", "S4BAOBAB", 2027, 1, -200, -600, "js_s4", 0);
    Wav("sounds\\features\\alarm.wav", "fs5probe", "S5", 2029, 1, 0, -600, "fs5probe", 0);
    Wav("sounds\\features\\alarm.wav", "fs6probe", "S6", 2031, 1, 0, -600, "fs6probe", 0);
    Wav("sounds\\features\\alarm.wav", "fs7probe", "S7", 2033, 1, 0, -600, "fs7probe", 0);
    Wav("sounds\\features\\alarm.wav", "fs8probe", "S8", 2035, 1, 0, -600, "fs8probe", 0);
    Wav("sounds\\features\\alarm.wav", "fs9probe", "S9", 2037, 1, 0, -600, "fs9probe", 0);
    Wav("sounds\\features\\hum_loud.wav", "FS1FAN", "S1", 11, 1, 0, -500, "FS1FAN", 0);
    Wav("sounds\\features\\hum_loud.wav", "FS4FAN", "S4", 12, 1, 0, -500, "FS4FAN", 0);
    Wav("sounds\\features\\hum_loud.wav", "FS7FAN", "S7", 13, 1, 0, -500, "FS7FAN", 0);
    Rain("sounds\\savannah\\rain.wav", "S1", 151, -800);
    Rain("sounds\\savannah\\rain.wav", "S2", 151, -800);
    Rain("sounds\\savannah\\rain.wav", "S6", 151, -800);
    Rain("sounds\\savannah\\rain.wav", "T7", 151, -800);
    Rain("sounds\\savannah\\rain.wav", "S3", 152, -800);
    Rain("sounds\\savannah\\rain.wav", "S4", 152, -800);
    // Belongs to the group of id 152 although it is a plain Wav, and so stands between the S4 and
    // S5 rain rows.
    Wav("sounds\\savannah\\rain.wav", "nowhere", "S4BAOBAB", 152, 2, 0, -10, nullptr, 0);
    Rain("sounds\\savannah\\rain.wav", "S5", 152, -800);
    Rain("sounds\\savannah\\rain.wav", "S7", 153, -800);
    Rain("sounds\\savannah\\rain.wav", "S8", 153, -800);
    Rain("sounds\\savannah\\rain.wav", "S9", 153, -800);
    Rain("sounds\\ocean\\rainocn2.wav", "O1", 201, 0);
    Rain("sounds\\ocean\\rainocn2.wav", "O2", 201, 0);
    Rain("sounds\\ocean\\rainocn2.wav", "T12", 201, 0);
    // Ids do not rise through the list: this 2043 comes before 2039 and 2041 further down. Sorting
    // the rows by id would break the saved order.
    Wav("sounds\\features\\alarm.wav", "fo2probe", "O2", 2043, 1, 0, -600, "fo2probe", 0);
    Rain("sounds\\deadbiom\\rainlak3.wav", "DB4", 251, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "DB7", 251, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "DB6", 251, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "DB1", 252, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "DB3", 252, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "DB9", 252, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "T6", 252, -800);
    // Group 253 joins the five CE sites with DB5, so the groups follow the ids and not the site
    // names.
    Rain("sounds\\deadbiom\\rainlak3.wav", "CE3", 253, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "CE5", 253, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "CE6", 253, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "CE7", 253, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "CE11", 253, -800);
    Rain("sounds\\deadbiom\\rainlak3.wav", "DB5", 253, -800);
    // Owner and hotspot differ here, unlike in most probe rows, so the one cannot be derived from
    // the other.
    Wav("sounds\\features\\alarm.wav", "fdb3prob", "DB3", 2039, 1, 0, -600, "js_fdb3pro", 0);
    Wav("sounds\\features\\alarm.wav", "fdb6prob", "DB6", 2041, 1, 0, -600, "fdb6prob", 0);
    Wav("sounds\\features\\hum_loud.wav", "FDB3FAN", "DB3", 8, 1, 0, -500, "FDB3FAN", 0);
    Wav("sounds\\features\\hum_loud.wav", "FDB6FAN", "DB6", 9, 1, 0, -500, "FDB6FAN", 0);
    CheckListGrowth("local sounds", before, g_World.m_localFX.size(), kSoundRows);
}

// The ambient sounds the sites loop and the one-shot sets they pick from now and then. A record
// is shared by every site that names it, so its handle is the one playing copy of that sound.
#include <cstdint>
#include <iterator>

#include "game/content/site_records.h"

namespace {

// Holds the wave paths and handles of the ambient sounds in fixed tables, and gives them out by
// number. AmbientRecord returns one single sound and AmbientSet one list of sounds; both count
// from 1 and return pointers into the tables, so a handle stored through such a pointer is seen by
// everyone who asks for the same number. This value marks an entry without a handle. The entries
// start with it, and ResetAmbientSounds puts it back in all of them while leaving the counts of
// the sets alone.
constexpr uint32_t kNoWave = 0xFFFFFFFFu;

// clang-format off
AmbientSound g_records[] = {
    {"sounds\\rforest\\day\\muzak.wav", kNoWave},
    {"sounds\\rforest\\night\\rfnight.wav", kNoWave},
    {"sounds\\rforest\\dead\\rfdying.wav", kNoWave},
    {"sounds\\savannah\\day\\sav<w>.wav", kNoWave},
    {"sounds\\savannah\\night\\savnite.wav", kNoWave},
    {"sounds\\savannah\\dead\\savdead.wav", kNoWave},
    {"sounds\\desert\\day\\des<w>.wav", kNoWave},
    {"sounds\\desert\\night\\desnite.wav", kNoWave},
    {"sounds\\desert\\dead\\desdead.wav", kNoWave},
    {"sounds\\ocean\\ocnwav.wav", kNoWave},
    {"sounds\\ocean\\ocndead.wav", kNoWave},
    {"sounds\\undersea\\healthy.wav", kNoWave},
    {"sounds\\undersea\\dead.wav", kNoWave},
    {"sounds\\deadbiom\\h_day.wav", kNoWave},
    {"sounds\\deadbiom\\h_night.wav", kNoWave},
    {"sounds\\deadbiom\\deadamb.wav", kNoWave},
    {"sounds\\clubeden\\edenamb.wav", kNoWave},
    {"sounds\\house\\phdnambi.wav", kNoWave},
    {"sounds\\house\\phupambi.wav", kNoWave},
    {"sounds\\house\\ccambi.wav", kNoWave},
    {"sounds\\basement\\servamb.wav", kNoWave},
    {"sounds\\pipes\\windtnl.wav", kNoWave},
    {"sounds\\basement\\servamb.wav", kNoWave},
    {"sounds\\angel\\muzak.wav", kNoWave},
    {"sounds\\peyote\\muzak.wav", kNoWave},
    {"sounds\\death\\muzak.wav", kNoWave},
};

// Entry 0 counts the waves that follow.
AmbientSoundSet g_set1[] = {{"count", 7u},
    {"sounds\\rforest\\day\\rfdrxot1.wav", kNoWave},
    {"sounds\\rforest\\day\\rfdrxot2.wav", kNoWave},
    {"sounds\\rforest\\day\\rfdrxot3.wav", kNoWave},
    {"sounds\\rforest\\day\\rfdrxot4.wav", kNoWave},
    {"sounds\\rforest\\day\\rfdrxot5.wav", kNoWave},
    {"sounds\\rforest\\day\\rfwtcran.wav", kNoWave},
    {"sounds\\rforest\\day\\rfwtmonk.wav", kNoWave}};
// The first two waves are also in set 1. Each entry has its own handle, so the same path in two
// sets is tracked twice.
AmbientSoundSet g_set2[] = {{"count", 3u},
    {"sounds\\rforest\\day\\rfwtcran.wav", kNoWave},
    {"sounds\\rforest\\day\\rfwtmonk.wav", kNoWave},
    {"sounds\\rforest\\day\\rfwtmozy.wav", kNoWave}};
AmbientSoundSet g_set3[] = {{"count", 7u},
    {"sounds\\rforest\\dusk\\rfdrgurg.wav", kNoWave},
    {"sounds\\rforest\\dusk\\rfdrkook.wav", kNoWave},
    {"sounds\\rforest\\dusk\\rfdrnord.wav", kNoWave},
    {"sounds\\rforest\\dusk\\rfdrsfox.wav", kNoWave},
    {"sounds\\rforest\\dusk\\rfwtindr.wav", kNoWave},
    {"sounds\\rforest\\dusk\\rfwtpar2.wav", kNoWave},
    {"sounds\\rforest\\dusk\\rfwtpar3.wav", kNoWave}};
AmbientSoundSet g_set4[] = {{"count", 7u},
    {"sounds\\rforest\\night\\rfntcics.wav", kNoWave},
    {"sounds\\rforest\\night\\rfntfrg1.wav", kNoWave},
    {"sounds\\rforest\\night\\rfntfrg2.wav", kNoWave},
    {"sounds\\rforest\\night\\rfntjp81.wav", kNoWave},
    {"sounds\\rforest\\night\\rfntjp82.wav", kNoWave},
    {"sounds\\rforest\\night\\rfntnjar.wav", kNoWave},
    {"sounds\\rforest\\night\\rfntnord.wav", kNoWave}};
AmbientSoundSet g_set5[] = {{"count", 6u},
    {"sounds\\rforest\\dawn\\rfwtjng1.wav", kNoWave},
    {"sounds\\rforest\\dawn\\rfwtjng2.wav", kNoWave},
    {"sounds\\rforest\\dawn\\rfwtjng3.wav", kNoWave},
    {"sounds\\rforest\\dawn\\rfwtjng4.wav", kNoWave},
    {"sounds\\rforest\\dawn\\rfwtjng5.wav", kNoWave},
    {"sounds\\rforest\\dawn\\rfwtpar1.wav", kNoWave}};
// The gaps in the file numbers are not lost entries: svwtfin3 and svwtfin5 are in set 9, and
// svwtafr2 and svwtafr3 in set 7.
AmbientSoundSet g_set6[] = {{"count", 6u},
    {"sounds\\savannah\\day\\svdrpipr.wav", kNoWave},
    {"sounds\\savannah\\day\\svdrspar.wav", kNoWave},
    {"sounds\\savannah\\day\\svwtafr1.wav", kNoWave},
    {"sounds\\savannah\\day\\svwtfin1.wav", kNoWave},
    {"sounds\\savannah\\day\\svwtfin2.wav", kNoWave},
    {"sounds\\savannah\\day\\svwtfin4.wav", kNoWave}};
AmbientSoundSet g_set7[] = {{"count", 8u},
    {"sounds\\savannah\\dusk\\svdrlark.wav", kNoWave},
    {"sounds\\savannah\\dusk\\svdrnatc.wav", kNoWave},
    {"sounds\\savannah\\dusk\\svdrtowh.wav", kNoWave},
    {"sounds\\savannah\\dusk\\svwtafr2.wav", kNoWave},
    {"sounds\\savannah\\dusk\\svwtafr3.wav", kNoWave},
    {"sounds\\savannah\\dusk\\svwtfrg1.wav", kNoWave},
    {"sounds\\savannah\\dusk\\svwtfrg2.wav", kNoWave},
    {"sounds\\savannah\\dusk\\svwtfrg3.wav", kNoWave}};
AmbientSoundSet g_set8[] = {{"count", 6u},
    {"sounds\\savannah\\night\\svntbell.wav", kNoWave},
    {"sounds\\savannah\\night\\svnthyen.wav", kNoWave},
    {"sounds\\savannah\\night\\svntjack.wav", kNoWave},
    {"sounds\\savannah\\night\\svntowl.wav", kNoWave},
    {"sounds\\savannah\\night\\svntowlt.wav", kNoWave},
    {"sounds\\savannah\\night\\svntwolf.wav", kNoWave}};
AmbientSoundSet g_set9[] = {{"count", 7u},
    {"sounds\\savannah\\dawn\\SvDrBrd1.wav", kNoWave},
    {"sounds\\savannah\\dawn\\SvDrBrd2.wav", kNoWave},
    {"sounds\\savannah\\dawn\\SvDrBrd3.wav", kNoWave},
    {"sounds\\savannah\\dawn\\SvDrBrd4.wav", kNoWave},
    {"sounds\\savannah\\dawn\\SvDrBrd5.wav", kNoWave},
    {"sounds\\savannah\\dawn\\SvWtFin3.wav", kNoWave},
    {"sounds\\savannah\\dawn\\SvWtFin5.wav", kNoWave}};
// The numbered files run on across sets here too: dswtbrd2 is in set 11, and dswtrav1 and dswtrav2
// are in set 13.
AmbientSoundSet g_set10[] = {{"count", 7u},
    {"sounds\\desert\\day\\dsdrfly1.wav", kNoWave},
    {"sounds\\desert\\day\\dsdrfly2.wav", kNoWave},
    {"sounds\\desert\\day\\dsdrrtl1.wav", kNoWave},
    {"sounds\\desert\\day\\dsdrrtl2.wav", kNoWave},
    {"sounds\\desert\\day\\dsdrvult.wav", kNoWave},
    {"sounds\\desert\\day\\dswtbrd1.wav", kNoWave},
    {"sounds\\desert\\day\\dswtrav3.wav", kNoWave}};
AmbientSoundSet g_set11[] = {{"count", 4u},
    {"sounds\\desert\\dusk\\dswtbrd2.wav", kNoWave},
    {"sounds\\desert\\dusk\\dswtcac2.wav", kNoWave},
    {"sounds\\desert\\dusk\\dswtcac3.wav", kNoWave},
    {"sounds\\desert\\dusk\\dswtcact.wav", kNoWave}};
AmbientSoundSet g_set12[] = {{"count", 4u},
    {"sounds\\desert\\night\\dsntjar.wav", kNoWave},
    {"sounds\\desert\\night\\dsntnord.wav", kNoWave},
    {"sounds\\desert\\night\\dsntowl.wav", kNoWave},
    {"sounds\\desert\\night\\dsnttawn.wav", kNoWave}};
AmbientSoundSet g_set13[] = {{"count", 2u},
    {"sounds\\desert\\dawn\\dswtrav1.wav", kNoWave},
    {"sounds\\desert\\dawn\\dswtrav2.wav", kNoWave}};
AmbientSoundSet g_set14[] = {{"count", 3u},
    {"sounds\\ocean\\gull.wav", kNoWave},
    {"sounds\\ocean\\gull2.wav", kNoWave},
    {"sounds\\ocean\\gull3.wav", kNoWave}};
AmbientSoundSet g_set15[] = {{"count", 3u},
    {"sounds\\undersea\\swoosh1.wav", kNoWave},
    {"sounds\\undersea\\swoosh2.wav", kNoWave},
    {"sounds\\undersea\\swoosh3.wav", kNoWave}};
// Sets 16 to 25 hold a count of 0 and no waves. They keep their places so that the sets after them
// keep their numbers: without these ten, set 26 would be reached as 16.
AmbientSoundSet g_set16[] = {{"count", 0u}};
AmbientSoundSet g_set17[] = {{"count", 0u}};
AmbientSoundSet g_set18[] = {{"count", 0u}};
AmbientSoundSet g_set19[] = {{"count", 0u}};
AmbientSoundSet g_set20[] = {{"count", 0u}};
AmbientSoundSet g_set21[] = {{"count", 0u}};
AmbientSoundSet g_set22[] = {{"count", 0u}};
AmbientSoundSet g_set23[] = {{"count", 0u}};
AmbientSoundSet g_set24[] = {{"count", 0u}};
AmbientSoundSet g_set25[] = {{"count", 0u}};
// When adding or removing a wave, change the count in entry 0 as well. A count too high makes
// ResetAmbientSounds write past the array; one too low leaves the last handles as they were.
AmbientSoundSet g_set26[] = {{"count", 4u},
    {"sounds\\house\\ccspot1.wav", kNoWave},
    {"sounds\\house\\ccspot2.wav", kNoWave},
    {"sounds\\house\\ccspot3.wav", kNoWave},
    {"sounds\\house\\ccspot4.wav", kNoWave}};
AmbientSoundSet g_set27[] = {{"count", 1u},
    {"sounds\\house\\phboom.wav", kNoWave}};
// Set 27 with one more wave; phboom.wav has a separate handle in each of the two.
AmbientSoundSet g_set28[] = {{"count", 2u},
    {"sounds\\house\\phboom.wav", kNoWave},
    {"sounds\\house\\proftap.wav", kNoWave}};
AmbientSoundSet g_set29[] = {{"count", 5u},
    {"sounds\\basement\\sbmetal1.wav", kNoWave},
    {"sounds\\basement\\sbmetal2.wav", kNoWave},
    {"sounds\\basement\\sbmetal3.wav", kNoWave},
    {"sounds\\basement\\sbmetal4.wav", kNoWave},
    {"sounds\\basement\\sbmetal5.wav", kNoWave}};
AmbientSoundSet g_set30[] = {{"count", 1u},
    {"sounds\\tunnels\\wtrdrip1.wav", kNoWave}};
// The longest set, with nine waves. Its two laugh waves are also the last two of set 32.
AmbientSoundSet g_set31[] = {{"count", 9u},
    {"sounds\\angel\\inci01.wav", kNoWave},
    {"sounds\\angel\\inci02.wav", kNoWave},
    {"sounds\\angel\\inci03.wav", kNoWave},
    {"sounds\\angel\\inci04.wav", kNoWave},
    {"sounds\\angel\\inci05.wav", kNoWave},
    {"sounds\\angel\\inci06.wav", kNoWave},
    {"sounds\\angel\\inci07.wav", kNoWave},
    {"sounds\\corvath\\laughs\\laugh1.wav", kNoWave},
    {"sounds\\corvath\\laughs\\laugh2.wav", kNoWave}};
AmbientSoundSet g_set32[] = {{"count", 8u},
    {"sounds\\peyote\\artscrc2.wav", kNoWave},
    {"sounds\\peyote\\artscrch.wav", kNoWave},
    {"sounds\\peyote\\phcrackl.wav", kNoWave},
    {"sounds\\peyote\\phindust.wav", kNoWave},
    {"sounds\\peyote\\phboomer.wav", kNoWave},
    {"sounds\\peyote\\phfx3.wav", kNoWave},
    {"sounds\\corvath\\laughs\\laugh1.wav", kNoWave},
    {"sounds\\corvath\\laughs\\laugh2.wav", kNoWave}};
// Sets 33 and 34 are empty as well, but still valid numbers: AmbientSet returns them, not null.
AmbientSoundSet g_set33[] = {{"count", 0u}};
AmbientSoundSet g_set34[] = {{"count", 0u}};

// The position here gives a set its number: g_set1 at index 0 is set 1, and g_set34 at index 33 is
// set 34. The table holds pointers because the arrays differ in length. The pointers are constant,
// but the entries they lead to can be written.
AmbientSoundSet* const kSets[] = {g_set1, g_set2, g_set3, g_set4, g_set5, g_set6, g_set7, g_set8, g_set9, g_set10, g_set11, g_set12, g_set13, g_set14, g_set15, g_set16, g_set17, g_set18, g_set19, g_set20, g_set21, g_set22, g_set23, g_set24, g_set25, g_set26, g_set27, g_set28, g_set29, g_set30, g_set31, g_set32, g_set33, g_set34};
// clang-format on

}  // namespace

// Returns the table's own record, not a copy, so a handle written by one caller replaces the one
// that the others see. Records go by number and not by path: 21 and 23 name the same file, yet
// each has its own handle.
AmbientSound* AmbientRecord(int n)
{
    // Valid numbers are 1 to 26. The first test is what stops 0, which would pass the second and
    // then index one before the table. Callers must expect null for the rest.
    if (n < 1 || static_cast<size_t>(n) > std::size(g_records)) return nullptr;
    return &g_records[n - 1];
}

// Returns a pointer to entry 0, the count, so the waves start at index 1. Null means that there is
// no such number, while an existing set may still have no waves: 16 gives a set with count 0, and
// 35 gives null.
AmbientSoundSet* AmbientSet(int n)
{
    // The limit follows the length of kSets, so a new set can be reached once it is listed there.
    if (n < 1 || static_cast<size_t>(n) > std::size(kSets)) return nullptr;
    return kSets[n - 1];
}

// Marks every sound as having no handle. It only overwrites the stored values and makes no call to
// stop or free a wave, so a handle still needed for that must be used before this runs.
void ResetAmbientSounds()
{
    for (AmbientSound& record : g_records) record.hWav = kNoWave;
    for (AmbientSoundSet* set : kSets) {
        // Starts at 1 because entry 0 holds the count, which the loop itself depends on. For set
        // 27, with count 1, only entry 1 is reset; for an empty set the condition 1 <= 0 fails at
        // once and nothing is touched.
        for (uint32_t i = 1; i <= SoundSetCount(set); ++i) set[i].hWav = kNoWave;
    }
}

// The game pages and the effects that play on them, in the order of the world's page and
// effect lists: each page, then its effects, each added to its list of the page at once.
#include <cstddef>
#include <new>

#include "game/content/world_build.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"

namespace {

// The number of AddPage rows in InitPages, handed to CheckListGrowth at its end, so adding or
// removing a page row means changing this too. The three story pages built through g_StoryMakers
// are part of the 75. The page added by InitMachinePageFX is not, as that function passes its own
// count.
constexpr size_t kPageRows = 75;
// The number of AddPageFX rows in InitPages, whichever list they name. An effect whose page was
// not registered still counts, because AddPageFX then hands it to g_World directly. The four
// effects of InitMachinePageFX are counted there instead.
constexpr size_t kPageFXRows = 178;

// Picks which of a page's three add methods takes an effect. The value is used just for the switch
// in AddPageFX and is not stored by this code, so the numeric order of the names carries no
// meaning here. A new value needs a case in that switch.
enum PageList { kFxList, kOccList, kOccLoopedList };

// Builds a page through a function pointer, so this code needs no knowledge of the page's real
// class. The result goes straight into AddPage, which registers it like a plain CPage.
CPage* MakeStoryPage(CPage* (*maker)(const char*), const char* name)
{
    // An unset maker gives null instead of a call through a null pointer. AddPage then receives
    // that null just as it would receive the null of a failed nothrow new, so both cases take the
    // same path.
    return maker ? maker(name) : nullptr;
}

// Registers the page; the milestone bits that entering it sets.
CPage* AddPage(CPage* page, uint32_t milestoneMask = 0)
{
    // A refused page comes back as null, and the caller's effect rows then take the world-only
    // path in AddPageFX. The mask is written through the pointer just below, so this relies on
    // g_World.AddPage returning false when it is given a null page.
    if (!g_World.AddPage(page)) return nullptr;
    // This assigns and does not OR, so any mask that the page's constructor or story maker had set
    // is replaced, by 0 where the row names no mask. A page that needs milestone bits must
    // therefore get them from its row.
    page->m_dwMilestoneMask = milestoneMask;
    return page;
}

// Hands one effect to one list of its page. The effect is created by the caller before the call,
// so it exists even if the page does not. A nothrow new that fails gives a null fx, which is
// passed on as it is.
void AddPageFX(CPage* page, PageList list, CSpotFX* fx)
{
    // Without its page the effect still takes its slot in the world's effect list.
    if (!page) {
        // The list argument is ignored on this path, since there is no page whose lists could hold
        // the effect. Keeping the slot matters for order: if R1 were refused, its seven effects
        // would still come before R2's alarm in g_World.m_FX, and later effects would keep their
        // positions.
        g_World.AddFX(fx);
        return;
    }
    // There is no default case, so a PageList value without a case would leave its effect in no
    // list at all. The effect count checked at the end of InitPages takes in effects added through
    // these three calls, so each of them is expected to extend the world's list as well.
    switch (list) {
        case kFxList:
            page->AddFX(fx);
            break;
        case kOccList:
            page->AddOccFX(fx);
            break;
        case kOccLoopedList:
            page->AddOccLoopedFX(fx);
            break;
    }
}

}  // namespace

// Builds the pages and effects as one long table in which row order is data. Each page row
// overwrites the local page pointer, and the effect rows below it attach to that page until the
// next page row. Moving an effect row past a page row therefore changes its owner, and moving
// whole groups changes the order in which the world receives them. g_StoryMakers has to be filled
// in before this runs, because its three makers are called near the end.
void InitPages()
{
    // The sizes are taken before the first row so that the final checks can work from growth and
    // not from totals. If one page and four effects were already present, 75 and 178 new rows
    // would end at 76 and 182, and the growth would still match.
    const size_t pagesBefore = g_World.m_pages.size();
    const size_t fxBefore = g_World.m_FX.size();
    // Holds the page that the following effect rows belong to. It is null after a refused page and
    // stays so until the next page row succeeds, so one failure does not spill effects onto the
    // page before it.
    CPage* page = nullptr;
    // clang-format off
    page = AddPage(new (std::nothrow) CPage("R1"));
    // Each alarm.tan row from the sensor folder has its own number after the position. They go up
    // by two from 2000 here to 2042 on O2, with 2002 not used in this table, so a new sensor alarm
    // should not copy the number of an existing row. Paths are raw strings because an ordinary
    // literal would need each backslash doubled.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 722, 460, 2000, 0x80u, 0, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootA.tan)", 66, 1371, 121, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootB.tan)", 66, 1448, 149, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootC.tan)", 66, 1625, 7, 0, 0x1000u, 1, nullptr));
    // Same position and flags as shootA above, with a different animation file. Both are separate
    // entries in the page's list, so moving one does not move the other.
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootE.tan)", 66, 1371, 121, 0, 0x1000u, 1, nullptr));
    // A CSpotAvi row has no counterpart to the number that follows the path in a CSpotAnim row.
    // Here the position starts right after the file name, as 852, 0, while the alarm above has 125
    // before its 722, 460. Take care when turning a row of one type into the other, as the columns
    // shift by one.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\rforest\r1_mist.avi)", 852, 0, 104, 0x4010080u, 0, nullptr));
    // CSynthAnim ends in a floating-point value where CSpotAnim takes a sound path or null, so the
    // two row types cannot be swapped by changing the class name alone.
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r1a1.tan)", 66, 1832, 137, 40000, 0x12080u, 0, 10.0));
    page = AddPage(new (std::nothrow) CPage("R2"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 268, 448, 2004, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("R3"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 1380, 395, 2006, 0x80u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\r3p_1.tan)", 83, 848, 445, 30000, 0x12010u, 1, R"(sounds\prey\toucan.wav)"));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\r3p_2.tan)", 83, 2390, 243, 30000, 0x12010u, 1, R"(sounds\prey\toucan.wav)"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\rforest\firefly.avi)", 842, 334, 0, 0x14001080u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\fans\r3fan.tan)", 66, 1559, 519, 6, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("R4"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 1805, 345, 2008, 0x80u, 0, nullptr));
    // The flags combine several bits: 0x80012090 is 0x80000000 + 0x10000 + 0x2000 + 0x80 + 0x10.
    // The unsigned constant keeps the top bit as an ordinary bit and not as a sign, so copy the
    // value whole when adding a similar row.
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\r4p_1.tan)", 66, 6, 189, 30000, 0x80012090u, 1, R"(sounds\prey\toucan.wav)"));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\r4p_2.tan)", 66, 1062, 76, 30000, 0x80012090u, 1, R"(sounds\prey\parrot.wav)"));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r4a.tan)", 66, 353, 371, 40000, 0x12080u, 0, 6.0));
    // Pairs with the r4a.tan row above, with the same position, number and closing value. Apart
    // from the file they differ in one part of the flags: 0x12080 holds 0x10000 where 0x22080
    // holds 0x20000, and both hold 0x2000 and 0x80. Keep each file with its own flags if the rows
    // are reordered.
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r4d.tan)", 66, 353, 371, 40000, 0x22080u, 0, 6.0));
    // A sound has no position, so a CSpotWav row goes from the path and one further number
    // straight to 1001 and the flags. It sits in the page's lists like the visual effects and
    // counts as one of the 178.
    AddPageFX(page, kOccList, new (std::nothrow) CSpotWav(R"(sounds\rforest\mozzie.wav)", 0, 1001, 0x0u, 1));
    page = AddPage(new (std::nothrow) CPage("AR4LI"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\rforest\r4drop.tan)", 83, 329, 168, 21000, 0x10080u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("R5"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 1993, 446, 2010, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\rforest\r5_mist.avi)", 973, 0, 105, 0x4000080u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("R6"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 2261, 423, 2012, 0x80u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\r6p_1.tan)", 66, 1265, 82, 30000, 0x80012090u, 1, R"(sounds\prey\parrot.wav)"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\prey\r6p_2.tan)", 66, 1276, 24, 30000, 0x80012090u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\prey\r6p_3.tan)", 66, 1311, 28, 30000, 0x80012090u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r6a.tan)", 66, 2083, 79, 40000, 0x12080u, 0, 7.0));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r6d.tan)", 66, 2083, 79, 40000, 0x22080u, 0, 7.0));
    page = AddPage(new (std::nothrow) CPage("AR6LI"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\rforest\r6drop.tan)", 83, 351, 168, 21000, 0x10080u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("R7"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 1208, 409, 2014, 0x80u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\r7p_1.tan)", 33, 1657, 393, 1004, 0x12010u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("R8"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 957, 318, 2016, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\fans\r8fan.tan)", 66, 16, 496, 7, 0x80u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r8a.tan)", 66, 2150, 60, 40000, 0x12080u, 0, 6.0));
    // Unlike the pairs on R4 and R6, the two synth rows of R8 stand at different positions, 2150,
    // 60 and 1979, 114. Changing one position should not be carried over to the other by habit.
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r8d.tan)", 66, 1979, 114, 40000, 0x22080u, 0, 6.0));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\r8p_1.tan)", 66, 467, 275, 30000, 0x80012090u, 1, nullptr));
    // One of the seven page rows that give a milestone mask. Each of the seven is a single bit and
    // no two are the same, so a new milestone page needs a bit that is not used by R9, O1,
    // NDB4DEAD, CE3, nph13dead, br or bp.
    page = AddPage(new (std::nothrow) CPage("R9"), 0x10000u);
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 1397, 439, 2018, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\rforest\r9_mist.avi)", 638, 0, 106, 0x14000080u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("R10"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\prey\r10p_1.tan)", 66, 2322, 140, 30000, 0x80012090u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\prey\r10p_2.tan)", 66, 2354, 145, 30000, 0x80012090u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\prey\r10p_3.tan)", 66, 2344, 78, 30000, 0x80012090u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\r10a.tan)", 66, 2390, 50, 40000, 0x12080u, 0, 6.0));
    page = AddPage(new (std::nothrow) CPage("S1"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 937, 343, 2020, 0x80u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\s1p_1.tan)", 66, 145, 662, 30000, 0x40010u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\s1p_2.tan)", 83, 908, 118, 30000, 0x80042090u, 1, R"(sounds\prey\eagle.wav)"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootA.tan)", 66, 366, 51, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootB.tan)", 66, 904, 11, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootC.tan)", 66, 1, 9, 0, 0x1000u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("S2"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 235, 452, 2022, 0x80u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\s2p_1.tan)", 83, 1163, 573, 30000, 0x94040090u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootA.tan)", 66, 645, 167, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootB.tan)", 66, 1502, 36, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootC.tan)", 66, 1689, 93, 0, 0x1000u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("S3"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 305, 421, 2024, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("S4"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 316, 342, 2026, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\fans\s4fan.tan)", 66, 1914, 515, 12, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("S5"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 2470, 375, 2028, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\savannah\s5Swarm.avi)", 753, 125, 0, 0x10000080u, 1, nullptr));
    // The three honey rows share the position 880, 696 and the number 1003. They differ in the
    // file and in one flag bit: 0x20000 here, 0x40000 for honey_u.tan and 0x10000 for honey_h.tan,
    // each with 0x80 added. A change of place has to be made in all three to keep them together.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\insects\honey_d.tan)", 66, 880, 696, 1003, 0x20080u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\insects\honey_u.tan)", 66, 880, 696, 1003, 0x40080u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\insects\honey_h.tan)", 66, 880, 696, 1003, 0x10080u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("S6"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 168, 451, 2030, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("S7"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 2055, 380, 2032, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("S8"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 217, 435, 2034, 0x80u, 0, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\savannah\mirage.avi)", 837, 494, 10000, 0x4000000u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\prey\s8p_1.tan)", 66, 2217, 161, 30000, 0x80040090u, 1, R"(sounds\prey\eagle.wav)"));
    page = AddPage(new (std::nothrow) CPage("S9"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 579, 429, 2036, 0x80u, 0, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\s9p_1.tan)", 83, 1153, 446, 30000, 0x10040010u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\s9p_2.tan)", 83, 2226, 483, 30000, 0x10040010u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("O1"), 0x2000u);
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\o1p_1.tan)", 66, 1067, 507, 30000, 0x400010u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\o1p_2.tan)", 66, 125, 546, 30000, 0x80400090u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\o1p_3.tan)", 66, 1243, 644, 30000, 0x200010u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\o1p_4.tan)", 66, 1011, 574, 30000, 0x200010u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\o1p_5.tan)", 66, 2297, 673, 30000, 0x200010u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootA.tan)", 66, 1040, 76, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootB.tan)", 66, 1704, 42, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootC.tan)", 66, 1919, 11, 0, 0x1000u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("O2"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 167, 482, 2042, 0x80u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\prey\o2p_1.tan)", 66, 614, 295, 30000, 0x80010090u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\o2p_2.tan)", 66, 1257, 780, 30000, 0x10010u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\o2p_3.tan)", 66, 2217, 720, 30000, 0x10010u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootA.tan)", 66, 2299, 50, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootB.tan)", 66, 1374, 116, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootC.tan)", 66, 1910, 0, 0, 0x1000u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("W1"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\undersea\redfish.avi)", 597, 435, 0, 0x14080000u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\ocean\bubblesA.tan)", 66, 1568, 0, 3102, 0x80080u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\ocean\anemone.tan)", 125, 1360, 411, 3100, 0x80080u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\ocean\green.tan)", 125, 2086, 428, 3100, 0x80080u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\ocean\smfishd.tan)", 125, 2202, 407, 0, 0x80080u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("W2"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\undersea\bigfishb.avi)", 1196, 324, 0, 0x14080000u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\ocean\bubblesB.tan)", 66, 1813, 385, 3102, 0x80080u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\ocean\smfisha.tan)", 125, 697, 746, 0, 0x80080u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\ocean\smfishb.tan)", 125, 545, 685, 0, 0x80080u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\ocean\smfishc.tan)", 66, 1362, 542, 0, 0x80080u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\ocean\smfishe.tan)", 125, 1020, 479, 0, 0x80080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("W3"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\undersea\bigfishc.avi)", 321, 392, 0, 0x14080000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\undersea\bigfishd.avi)", 1064, 430, 0, 0x14080000u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\ocean\bubblesC.tan)", 66, 837, 298, 3102, 0x80080u, 0, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSpotAnim(R"(anims\ocean\smfishh.tan)", 125, 483, 793, 0, 0x80080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("DB1"));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\db1.tan)", 66, 1182, 223, 40000, 0x12080u, 0, 10.0));
    page = AddPage(new (std::nothrow) CPage("DB3"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 2481, 463, 2038, 0x80u, 0, nullptr));
    // The two fans of DB3 share the number 8 but not quite the position: this one is at 474, 511
    // and db3fan.tan at 478, 503. The offset of 4 and 8 belongs to the rows, so do not level them
    // when editing.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\fans\hb3fan.tan)", 66, 474, 511, 8, 0x10080u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\fans\db3fan.tan)", 66, 478, 503, 8, 0x20080u, 0, nullptr));
    // This page has no effect rows. It is here to be registered with its mask, and the next row
    // replaces the page pointer at once. An effect row added for it must go directly below, before
    // DB5.
    page = AddPage(new (std::nothrow) CPage("NDB4DEAD"), 0x10u);
    page = AddPage(new (std::nothrow) CPage("DB5"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\deadBiom\flies.avi)", 1564, 649, 0, 0x14020080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("DB6"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\sensor\alarm.tan)", 125, 1218, 436, 2040, 0x80u, 0, nullptr));
    // The fans of DB6 come in the opposite order to those of DB3, yet the flags follow the file:
    // the db file carries 0x20000 and the hb file 0x10000 on both pages. Reordering by flag or by
    // name must keep that pairing.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\fans\db6fan.tan)", 66, 2107, 506, 9, 0x10020080u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\fans\hb6fan.tan)", 66, 2107, 506, 9, 0x10010080u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("DB6CAVE"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\synth\cavesyn3.tan)", 125, 1260, 411, 40002, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\synth\cavesyn4.tan)", 66, 157, 367, 40002, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\synth\cavesyn5.tan)", 66, 701, 99, 40002, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\deadbiom\snow.avi)", 544, 343, 40010, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\synth\synf1.tan)", 66, 202, 432, 10140, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\synth\synf2.tan)", 66, 1212, 452, 10141, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\synth\synf3.tan)", 66, 712, 185, 10142, 0x80u, 0, nullptr));
    // The three cave sounds share the number 40003 and differ just in the file. The number is thus
    // no unique key for an effect on this page, and the same holds for 40002 on the three cavesyn
    // rows above.
    AddPageFX(page, kOccList, new (std::nothrow) CSpotWav(R"(sounds\synth\syncave\synatak4.wav)", 0, 40003, 0x0u, 1));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotWav(R"(sounds\synth\syncave\synslth1.wav)", 0, 40003, 0x0u, 1));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotWav(R"(sounds\synth\syncave\syntndr3.wav)", 0, 40003, 0x0u, 1));
    page = AddPage(new (std::nothrow) CPage("DB9"));
    // The number 10130 is used by five rows on different pages: DB9, CE5, CE6, bd and fbdfuse_x.
    // Before changing it on one row, check the other four, since effects of the same number can be
    // switched together.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\db9ne.tan)", 66, 1948, 48, 10130, 0x80u, 1, nullptr));
    AddPageFX(page, kOccLoopedList, new (std::nothrow) CSynthAnim(R"(anims\synth\db9.tan)", 66, 2194, 145, 40000, 0x12080u, 0, 10.0));
    page = AddPage(new (std::nothrow) CPage("CE3"), 0x20000u);
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\clubeden\ce3font.avi)", 1482, 398, 4002, 0x10000080u, 0, nullptr));
    // The number 10100 appears again on fce7fire.avi of CE7, so a change to it here parts the two
    // rows.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\smoke.tan)", 66, 1901, 329, 10100, 0x8000080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("CE4"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\clubeden\ce4font.avi)", 1264, 461, 4003, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("CE5"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\ce5ne.tan)", 66, 1762, 270, 10130, 0x80u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\clubeden\shadow.avi)", 2160, 471, 0, 0x4040u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("CE6"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\ce6ne.tan)", 66, 2198, 406, 10130, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("CE7"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\clubeden\fce7fire.avi)", 851, 586, 10100, 0x14000080u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\fire1.tan)", 66, 1209, 298, 10101, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\fire2.tan)", 66, 1198, 358, 10102, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\fire3.tan)", 66, 2085, 608, 10103, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("CE12"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\ce12font.tan)", 83, 1926, 562, 4003, 0x80u, 0, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\clubeden\ce12ghst.avi)", 223, 345, 0, 0x4040u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("CE15"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\clubeden\ce15font.tan)", 83, 997, 291, 4004, 0x10000080u, 0, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\clubeden\ce15ghst.avi)", 147, 463, 0, 0x4040u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("FPH1MASK"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\house\mescal\mask.avi)", 154, 0, 50000, 0x10000000u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("fPH6Mir"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\house\mirror.tan)", 333, 163, 67, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("fBRTanks_S"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotWav(R"(sounds\house\shower.wav)", 0, 4060, 0x80u, 0));
    page = AddPage(new (std::nothrow) CPage("ph7"));
    // The number 4000 is shared by ph7, ph8 and fph8vidpho, although the positions and one of the
    // files differ. The three rows should be changed together if they are to stay on the same
    // number.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\house\red.tan)", 250, 999, 519, 4000, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("FPH7ARTEFA"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\house\mescal\artefact.avi)", 176, 0, 50000, 0x10000000u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("ph8"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\house\alarm.tan)", 250, 983, 543, 4000, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("fph8vidpho"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\house\alarm.tan)", 250, 240, 32, 4000, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("ph9"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\house\windmill.tan)", 66, 1313, 550, 3500, 0xa0u, 0, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootD.tan)", 66, 1422, 388, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootB.tan)", 66, 1247, 417, 0, 0x1000u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\stars\shootE.tan)", 66, 1109, 435, 0, 0x1000u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("ph10"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\ph10p_1.tan)", 83, 800, 600, 30000, 0x0u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\ph10p_2.tan)", 83, 805, 637, 30000, 0x0u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("nph13dead"), 0x40000u);
    page = AddPage(new (std::nothrow) CPage("ph15"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\ph15p_1.tan)", 83, 1490, 696, 30000, 0x0u, 1, nullptr));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\ph15p_2.tan)", 83, 1500, 696, 30000, 0x0u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("PH17"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\house\controlA.tan)", 66, 514, 433, 0, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\house\controlB.tan)", 66, 663, 447, 0, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\house\controlC.tan)", 66, 2375, 408, 0, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\house\screen.tan)", 125, 15, 514, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("NPH17VIVA4"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\house\ph_scr.tan)", 125, 209, 56, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("T2"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\tunnels\fan.avi)", 1794, 440, 0, 0x10000080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("T5"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\tunnels\fan2.avi)", 525, 428, 0, 0x10000080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("T8"));
    // Repeats the effect row of T2 argument for argument, but as an object of its own, since each
    // page's rows create their effects separately. An adjustment to fan.avi has to be made on both
    // pages if they are to keep matching.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\tunnels\fan.avi)", 1794, 440, 0, 0x10000080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("T11"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\tunnels\fan3.avi)", 524, 440, 0, 0x10000080u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("br"), 0x40u);
    page = AddPage(new (std::nothrow) CPage("NBRVIVA4"));
    // NBRVIVA4, NBSVIVA4, NBOVIVA4 and NBDVIVA4 have identical effect rows, each creating a
    // separate object. The BS page between them uses another file and position, so it should be
    // left out of a change meant for these four.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\basement\b_scr.tan)", 125, 210, 21, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("BS"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\basement\bs_scr.tan)", 125, 1811, 454, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("NBSVIVA4"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\basement\b_scr.tan)", 125, 210, 21, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("NBOVIVA4"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\basement\b_scr.tan)", 125, 210, 21, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("NBDVIVA4"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\basement\b_scr.tan)", 125, 210, 21, 0, 0x80u, 1, nullptr));
    // This name differs from the earlier BS just in letter case. The two are separate rows with
    // different effects and each counts towards the 75, so keep the spelling as it is.
    page = AddPage(new (std::nothrow) CPage("bs"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\bsp_1.tan)", 83, 94, 535, 30000, 0x10u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("bo"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\basement\scrubber.tan)", 66, 806, 530, 3350, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("bd"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\basement\elecA.avi)", 1186, 658, 10130, 0x80u, 1, nullptr));
    // An avi row can name a sound as well, in the same last place as in a CSpotAnim row. The
    // number 10129 is one below the 10130 of elecA.avi above and keeps the two effects apart.
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAvi(R"(movies\basement\spark.avi)", 889, 492, 10129, 0x4000000u, 0, R"(sounds\basement\fuseblow.wav)"));
    // The fires of bd use 10120 to 10123 in the order a to d. InitMachinePageFX uses the same four
    // numbers for the same four files, which is what ties each fire here to its counterpart on
    // fbdfuse. Renumbering one side alone would break that link.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_a.tan)", 66, 959, 614, 10120, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_b.tan)", 66, 1176, 666, 10121, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_c.tan)", 66, 1091, 534, 10122, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_d.tan)", 66, 1105, 387, 10123, 0x80u, 0, nullptr));
    page = AddPage(new (std::nothrow) CPage("fbdfuse_x"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\basement\elecB.avi)", 406, 158, 10130, 0x80u, 1, nullptr));
    // The 0x80 here is the page's milestone mask, not an effect flag. Many effect rows also carry
    // 0x80, but that value goes to the effect's constructor, so the two are unrelated.
    page = AddPage(new (std::nothrow) CPage("bp"), 0x80u);
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\prey\bpp_1.tan)", 83, 210, 612, 30000, 0x10u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("brock"));
    AddPageFX(page, kOccList, new (std::nothrow) CSpotAnim(R"(anims\basement\tunnel.tan)", 66, 2510, 474, 0, 0x80u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\basement\tunnel2.avi)", 1168, 404, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("EAngel1"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\angel\fishtrip.avi)", 105, 465, 0, 0x10000080u, 1, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(anims\angel\apple.tan)", 66, 2100, 581, 50010, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("EAngel2"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\angel\fantrip.avi)", 2113, 503, 0, 0x80u, 1, nullptr));
    page = AddPage(new (std::nothrow) CPage("EPeyote1"));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAvi(R"(movies\peyote\vine.avi)", 1717, 285, 0, 0x80u, 1, nullptr));
    // The three story pages are built by makers and not by new, and they take part in the page
    // count like the others. A maker left unset yields null, and a page that is then not added
    // leaves the growth short of kPageRows. They have no effect rows here.
    page = AddPage(MakeStoryPage(g_StoryMakers.deathPage, "EDeath"));
    page = AddPage(MakeStoryPage(g_StoryMakers.gameEndPage, "EGameEnd"));
    page = AddPage(MakeStoryPage(g_StoryMakers.introPage, "EIntro"));
    // clang-format on
    CheckListGrowth("pages", pagesBefore, g_World.m_pages.size(), kPageRows);
    // Pages and effects are checked separately because they can fail separately. A refused page
    // lowers the page growth by one, while its effects still reach the world's list and leave this
    // count intact.
    CheckListGrowth("effects", fxBefore, g_World.m_FX.size(), kPageFXRows);
}

// Adds one more page with its effects, outside the table in InitPages. It takes its own starting
// sizes, so its checks hold whichever of the two functions runs first. The order of the calls
// still decides where this page and its effects stand in the world's lists.
void InitMachinePageFX()
{
    // Without a fresh reading here, rows added by an InitPages call before this one would be
    // counted as growth of this function and the expected 1 and 4 could not match.
    const size_t pagesBefore = g_World.m_pages.size();
    const size_t fxBefore = g_World.m_FX.size();
    // The dead biome's fuse box: each part of its fire burns in the strip beside the page's
    // name, switched with the basement's view's part of the same id.
    CPage* page = AddPage(new (std::nothrow) CPage("fbdfuse"));
    // clang-format off
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_a.tan)", 66, 200, 0, 10120, 0x80u, 0, nullptr));
    // The four fires stand side by side at the top, 70 apart: 200, 270, 340 and 410, all with 0 as
    // the second coordinate. The files, the numbers 10120 to 10123 and the flags are those of the
    // rows on bd, so just the position sets the two groups apart.
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_b.tan)", 66, 270, 0, 10121, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_c.tan)", 66, 340, 0, 10122, 0x80u, 0, nullptr));
    AddPageFX(page, kFxList, new (std::nothrow) CSpotAnim(R"(\anims\basement\fire_d.tan)", 66, 410, 0, 10123, 0x80u, 0, nullptr));
    // clang-format on
    CheckListGrowth("pages", pagesBefore, g_World.m_pages.size(), 1);
    // The literal 4 is the number of effect rows in this function and has to follow them when one
    // is added or removed. It stays 4 even if fbdfuse is refused, because the effects then go to
    // g_World directly.
    CheckListGrowth("effects", fxBefore, g_World.m_FX.size(), 4);
}

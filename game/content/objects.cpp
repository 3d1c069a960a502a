// The game objects, where they lie when a game begins: the weird plants, drink and medicine,
// free food, tools, tapes, papers, keys, the alarm clock, champagne and the fuses, in the order
// of the world's object list (the order of their records in a saved game). The two local
// sounds that objects hold come first in the local-sound list.
#include <cstdint>
#include <new>

#include "game/content/world_build.h"
#include "game/objects/alarm_clock.h"
#include "game/objects/baby.h"
#include "game/objects/blowpipe.h"
#include "game/objects/compass.h"
#include "game/objects/consumable.h"
#include "game/objects/container.h"
#include "game/objects/dat_tape.h"
#include "game/objects/extinguisher.h"
#include "game/objects/fishing_rod.h"
#include "game/objects/fruit.h"
#include "game/objects/fruit_picker.h"
#include "game/objects/fuse.h"
#include "game/objects/goggles.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/oxygen_mask.h"
#include "game/objects/paper.h"
#include "game/objects/poncho.h"
#include "game/objects/sleeping_bag.h"
#include "game/objects/torch.h"
#include "game/objects/tracker.h"
#include "game/objects/video_tape.h"
#include "game/simulation/local_fx.h"
#include "game/world/game_object.h"
#include "game/world/world.h"

namespace {

// The number of Add and AddFuse rows in InitObjects, counting the second apple: 183 objects up to
// the champagne and 61 fuses make 244. Change it with each row added or removed, since the growth
// check at the end compares against it.
constexpr size_t kObjectRows = 244;
// Counts the AddSound calls, one for the cylinder's hiss and one for the clock's tick.
constexpr size_t kObjectSounds = 2;

// Corned beef keeps and does not grow back: its times never come.
constexpr uint32_t kNever = 0xFFFFFFFFu;

// Registers a row's object with the milestone its first pick-up reaches (0 none). A failed
// allocation reaches the registrar as none, which logs it; the row's later steps are skipped.
template <typename T>
T* Add(T* object, uint32_t milestone = 0)
{
    // The object is touched only after the registrar has accepted it. Null comes back on failure,
    // so a caller that sets more fields must test the result, as the rows for the laboratory baby,
    // the grubs and two of the tapes do.
    if (!g_World.AddGameObject(object)) return nullptr;
    // The milestone is written for every registered object, so a row without the second argument
    // gets 0 whatever its constructor left there. The non-zero values used below are single bits,
    // such as 0x2 or 0x1000.
    object->m_dwMilestone = milestone;
    return object;
}

// Puts a fuse in two lists: the world's objects, like any other row, and the separate fuse list.
// Use it for fuses in place of Add, or the fuse would be missing from the second list.
void AddFuse(CFuse* fuse)
{
    // The fuse list is reached only if the object list took the fuse, so it cannot hold a fuse
    // that has no object record. Its order follows the order of the calls.
    if (Add(fuse)) g_World.AddFuseObject(fuse);
}

// Registers a sound and hands back the pointer for the object that will hold it, or null if the
// list refused it. The object is still built then, and its constructor receives null.
CLocalWav* AddSound(CLocalWav* sound)
{
    return g_World.AddLocalFX(sound) ? sound : nullptr;
}

}  // namespace

// Fills the world's object list from start to end in one fixed order. Saved games keep their
// records in that order, so inserting, moving or dropping a row shifts every record after it; a
// new row also changes kObjectRows. Single failures do not stop the run. They show up as missing
// growth in the two checks at the end, for example 243 objects instead of 244.
void InitObjects()
{
    // Both sizes are taken before the first row, so the checks measure what this run adds, and
    // entries already in the lists do not disturb them.
    const size_t objectsBefore = g_World.m_objects.size();
    const size_t soundsBefore = g_World.m_localFX.size();
    // The plain new could throw, but the nothrow form gives null when memory runs out, and the
    // constructor is then not run. Add turns that null into a skipped row.
    Add(new (std::nothrow) CBaby("baby1", 218));
    Add(new (std::nothrow) CBaby("baby2", 218));
    Add(new (std::nothrow) CBaby("baby3", 218));
    Add(new (std::nothrow) CBaby("baby4", 218));
    Add(new (std::nothrow) CBaby("baby5", 218));
    Add(new (std::nothrow) CBaby("baby6", 218));
    Add(new (std::nothrow) CBaby("baby7", 218));
    // The dbaby rows are built exactly like the baby rows above, with the same number 218; only
    // the names differ, and no life state is set here.
    Add(new (std::nothrow) CBaby("dbaby1", 218));
    Add(new (std::nothrow) CBaby("dbaby2", 218));
    Add(new (std::nothrow) CBaby("dbaby3", 218));
    Add(new (std::nothrow) CBaby("dbaby4", 218));
    Add(new (std::nothrow) CBaby("dbaby5", 218));
    Add(new (std::nothrow) CBaby("dbaby6", 218));
    // The laboratory's specimen is dead from the start.
    if (CBaby* baby = Add(new (std::nothrow) CBaby("babylab", 218))) baby->m_wLifeState = kBabyDead;
    // Containers take a number, flags, two whole numbers and two decimals after the name. Items of
    // one kind repeat the same values under different names, so a change to one kind has to be
    // made in each of its rows.
    Add(new (std::nothrow) CContainer("canteen", 219, 0x1006, 210, 5, 2.0, 1.0));
    // The flags are the canteen's 0x1006 with 0x40000000 added.
    Add(new (std::nothrow) CContainer("latex", 220, 0x40001006, 1, 1, 4.0, 0.4));
    Add(new (std::nothrow) CContainer("mescal1", 221, 0x210, 320, 10, 1.0, 1.0));
    // The five inhalers are equal apart from their names. They and the adrenaline rows have 0x10
    // as flags, while the sleep, chlor and vit rows add 0x8 to make 0x18.
    Add(new (std::nothrow) CContainer("inhal1", 222, 0x10, 70, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("inhal2", 222, 0x10, 70, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("inhal3", 222, 0x10, 70, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("inhal4", 222, 0x10, 70, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("inhal5", 222, 0x10, 70, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("sleep1", 223, 0x18, 110, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("sleep2", 223, 0x18, 110, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("sleep3", 223, 0x18, 110, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("sleep4", 223, 0x18, 110, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("sleep5", 223, 0x18, 110, 5, 0.2, 0.0));
    // These hold 1 in the place where the neighbouring medicines have 5, and 30 in the place
    // before it.
    Add(new (std::nothrow) CContainer("adren1", 224, 0x10, 30, 1, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("adren2", 224, 0x10, 30, 1, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("adren3", 224, 0x10, 30, 1, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("adren4", 224, 0x10, 30, 1, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("adren5", 224, 0x10, 30, 1, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("chlor1", 225, 0x18, 80, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("chlor2", 225, 0x18, 80, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("chlor3", 225, 0x18, 80, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("chlor4", 225, 0x18, 80, 5, 0.2, 0.0));
    Add(new (std::nothrow) CContainer("chlor5", 225, 0x18, 80, 5, 0.2, 0.0));
    // Unlike the medicines above, which have 0.2, both decimals here are 0.0.
    Add(new (std::nothrow) CContainer("vit1", 226, 0x18, 120, 5, 0.0, 0.0));
    Add(new (std::nothrow) CContainer("vit2", 226, 0x18, 120, 5, 0.0, 0.0));
    Add(new (std::nothrow) CContainer("vit3", 226, 0x18, 120, 5, 0.0, 0.0));
    Add(new (std::nothrow) CContainer("vit4", 226, 0x18, 120, 5, 0.0, 0.0));
    Add(new (std::nothrow) CContainer("vit5", 226, 0x18, 120, 5, 0.0, 0.0));
    Add(new (std::nothrow) CFishingRod("fishrod", 227));
    Add(new (std::nothrow) CBlowpipe("sb_blow", 228));
    // A fruit row has three times near its end, the places where the corned beef passes kNever.
    // Here they are 172800, 190080 and 43200; against a game day of 86400 that makes 2, 2.2 and
    // 0.5 days. The ten termite rows are equal apart from their names.
    Add(new (std::nothrow) CFruit("term_1", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_2", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_3", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_4", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_5", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_6", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_7", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_8", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_9", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    Add(new (std::nothrow) CFruit("term_10", 0x0, 229, nullptr, 0, 2.307692308, 0.2191780822, 0.0,
                                  1.0, 172800, 190080, 43200, 1));
    // Grubs are bait for the fishing rod.
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_1", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    // The bait bit is added with an or, so flags already set by the constructor stay. It goes on
    // after registration, because the pointer is known to be good only then; each grub needs its
    // own step, as the flag is not among the constructor's arguments.
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_2", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_3", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_4", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_5", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_6", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_7", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_8", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_9", 0x0, 230, nullptr, 0, 2.307692308, 0.2191780822,
                                          0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    // The grubs' numbers are the termites' with 230 in place of 229, so the bait bit is what sets
    // them apart in use as well as in name.
    if (CFruit* grub =
            Add(new (std::nothrow) CFruit("grub_10", 0x0, 230, nullptr, 0, 2.307692308,
                                          0.2191780822, 0.0, 1.0, 172800, 190080, 43200, 1)))
        grub->m_dwFlags |= kFruitBait;
    Add(new (std::nothrow)
            CFruit("honey", 0x0, 231, nullptr, 0, 75.0, 0.0, 1.0, 0.0, 172800, 259200, 345600, 1));
    // The cylinder's hiss and the clock's tick are the first two local sounds.
    CLocalWav* const hiss = AddSound(new (std::nothrow) CLocalWav(
        "sounds\\objects\\oxyhiss.wav", "ce7", "ce7", 5001, 1, 0, -600, nullptr, 0));
    // The cylinder receives the registered sound, so the sound's row has to stand before it. If
    // the sound was refused, hiss is null and the cylinder is built with that.
    Add(new (std::nothrow) COxygenCylinder("oxy_cyl", 232, hiss));
    Add(new (std::nothrow) CTorch("torch", 233));
    if (CVideoTape* tape =
            Add(new (std::nothrow) CVideoTape("video1", 234, "movies\\house\\fph1vid\\tamsk.avi")))
        tape->m_dwPlayMilestone = 0x100;
    // This tape has no play milestone of its own. The field set for video1 and video3 is separate
    // from the pick-up milestone that Add writes, which is 0 for all six tapes.
    Add(new (std::nothrow) CVideoTape("video2", 235, "movies\\house\\fph1vid\\quel.avi"));
    // The play milestones are single bits too, 0x100 for video1 and 0x400 here, and neither is
    // used by a pick-up row below.
    if (CVideoTape* tape = Add(
            new (std::nothrow) CVideoTape("video3", 236, "movies\\house\\fph1vid\\haskow1.avi")))
        tape->m_dwPlayMilestone = 0x400;
    Add(new (std::nothrow) CVideoTape("video4", 237, "movies\\house\\fph1vid\\haskow2.avi"));
    Add(new (std::nothrow) CVideoTape("video5", 238, "movies\\house\\fph1vid\\corvath.avi"));
    Add(new (std::nothrow) CVideoTape("video6", 239, "movies\\house\\fph1vid\\dorvik.avi"));
    // Each tape carries the path of its own recording; the numbers run on from the video tapes',
    // 240 to 243.
    Add(new (std::nothrow) CDatTape("dat1", 240, "sounds\\objects\\dats\\datoxy.wav"));
    Add(new (std::nothrow) CDatTape("dat2", 241, "sounds\\objects\\dats\\datsyn1.wav"));
    Add(new (std::nothrow) CDatTape("dat3", 242, "sounds\\objects\\dats\\datsyn2.wav"));
    Add(new (std::nothrow) CDatTape("dat4", 243, "sounds\\objects\\dats\\datsyn3.wav"));
    // Objects without a class of their own are plain CGameObj rows with a number, flags and one
    // decimal.
    Add(new (std::nothrow) CGameObj("flop1", 244, 0x0, 0.0));
    Add(new (std::nothrow) CGameObj("forekey", 245, 0x0, 0.0));
    // The second argument of Add makes picking this key up reach milestone 0x1000. The two rows
    // before it leave the argument out and so reach none.
    Add(new (std::nothrow) CGameObj("corvkey", 246, 0x0, 0.0), 0x1000);
    // Both apples carry number 247, the same flags and the same milestone, 0x8000.
    Add(new (std::nothrow) CGameObj("apple", 247, 0x80000000, 2.0), 0x8000);
    // A second metal apple, out of play from the start: only its record is kept.
    if (CGameObj* copy = Add(new (std::nothrow) CGameObj("apple2", 247, 0x80000000, 2.0), 0x8000))
        copy->Destroy();
    // Of the plain objects, the corvkey, the apples, the wand, the kukri and the statue have a
    // pick-up milestone, and apart from the two apples no value is used twice.
    Add(new (std::nothrow) CGameObj("wand", 248, 0x0, 1.0), 0x2);
    Add(new (std::nothrow) CGameObj("kukri", 249, 0x0, 5.0), 0x4000);
    Add(new (std::nothrow) CGameObj("medipass", 250, 0x0, 0.0));
    // The number 309 is out of step with its neighbours, 250 and 252. The place in the list comes
    // from the order of the rows and not from this number, so the rows must not be sorted by it.
    Add(new (std::nothrow) CGameObj("statue", 309, 0x0, 5.0), 0x200);
    Add(new (std::nothrow) CGameObj("crowbar", 252, 0x0, 5.0));
    // From here each tool has its own class, so its constructor needs little more than a name and
    // a number; the compass with 256 stands before the goggles with 253, again in list order.
    Add(new (std::nothrow) CCompass("compass", 256));
    Add(new (std::nothrow) CGoggles("goggles", 253));
    Add(new (std::nothrow) CSleepingBag("survibag", 254));
    Add(new (std::nothrow) CPoncho("poncho", 255));
    Add(new (std::nothrow) COxygenMask("oxy_mask", 257));
    Add(new (std::nothrow) CTracker("tracker", 258));
    // The names start at fireCO22, so there are four of this kind, 22 to 25, and all share number
    // 260.
    Add(new (std::nothrow) CExtinguisher("fireCO22", 260, kExtinguisherCO2));
    Add(new (std::nothrow) CExtinguisher("fireCO23", 260, kExtinguisherCO2));
    Add(new (std::nothrow) CExtinguisher("fireCO24", 260, kExtinguisherCO2));
    Add(new (std::nothrow) CExtinguisher("fireCO25", 260, kExtinguisherCO2));
    // The three water extinguishers differ from the four before them in the number, 261, and in
    // the kind passed last.
    Add(new (std::nothrow) CExtinguisher("fireH2O1", 261, kExtinguisherWater));
    Add(new (std::nothrow) CExtinguisher("fireH2O2", 261, kExtinguisherWater));
    Add(new (std::nothrow) CExtinguisher("fireH2O3", 261, kExtinguisherWater));
    Add(new (std::nothrow) CFruitPicker("sb_pick", 305));
    // A paper has a second text beside its name: the name with an x in front, so file1 goes with
    // xfile1. The pamphlet is the exception, with xpamph.
    Add(new (std::nothrow) CPaper("file1", 262, 0x0, "xfile1", 1.0));
    Add(new (std::nothrow) CPaper("file2", 263, 0x0, "xfile2", 1.0));
    Add(new (std::nothrow) CPaper("file3", 264, 0x0, "xfile3", 1.0));
    // The two maps each have a flag of their own, 0x8000000 here and 0x10000000 for the
    // savannah's, where most papers have 0x0.
    Add(new (std::nothrow) CPaper("rfmap", 265, 0x8000000, "xrfmap", 1.0));
    Add(new (std::nothrow) CPaper("savmap", 266, 0x10000000, "xsavmap", 1.0));
    Add(new (std::nothrow) CPaper("ceblue", 267, 0x0, "xceblue", 1.0));
    Add(new (std::nothrow) CPaper("tblue", 268, 0x0, "xtblue", 1.0));
    Add(new (std::nothrow) CPaper("pamphlet", 269, 0x0, "xpamph", 1.0));
    Add(new (std::nothrow) CPaper("friendlet", 270, 0x0, "xfriendlet", 1.0));
    // Flag 0x200 is shared by this letter and corvmemo below. It is a constructor flag and has
    // nothing to do with the statue's milestone of the same value, which goes to Add.
    Add(new (std::nothrow) CPaper("wifelet", 271, 0x200, "xwifelet", 1.0));
    Add(new (std::nothrow) CPaper("haskowlet", 306, 0x0, "xhaskowlet", 1.0));
    // Three papers have a pick-up milestone: this memo with 0x8, poem1 with 0x800 and poem2 with
    // 0x80000. Note that it stands outside the constructor's brackets, as the argument of Add.
    Add(new (std::nothrow) CPaper("corvmemo", 307, 0x200, "xcorvmemo", 1.0), 0x8);
    Add(new (std::nothrow) CPaper("pelkmemo", 308, 0x0, "xpelkmemo", 1.0));
    Add(new (std::nothrow) CPaper("poem1", 272, 0x0, "xpoem1", 1.0), 0x800);
    Add(new (std::nothrow) CPaper("poem2", 273, 0x0, "xpoem2", 1.0), 0x80000);
    // This is the second entry in the local-sound list although its number, 5000, is lower than
    // the hiss's 5001; the order of the calls decides. It must stand before the clock, which takes
    // the pointer.
    CLocalWav* const tick = AddSound(new (std::nothrow) CLocalWav(
        "sounds\\objects\\clock.wav", "fph5bed", "PH5", 5000, 1, 0, -600, nullptr, 0));
    // The clock is the one object besides the cylinder that holds a local sound, and tick may be
    // null here if the sound was not registered. Its second text is xclock, not made from its name
    // as the papers' are.
    Add(new (std::nothrow) CAlarmClock("alarm", 274, "xclock", tick));
    // The fruit rows from here to o2p_3 have flag 0x1, which the termites, grubs and honey lack.
    // Most have the times 86400, 172800 and 345600, which are 1, 2 and 4 game days of 86400, and
    // end in 340 where the insects end in 1.
    Add(new (std::nothrow) CFruit("r3p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r3p_2", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r4p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r4p_2", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r6p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    // The same site's fruits can have different numbers: r6p_1 has 324, this one and r6p_3 have
    // 329. The remaining values are the same for both.
    Add(new (std::nothrow) CFruit("r6p_2", 0x1, 329, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r6p_3", 0x1, 329, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r7p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r8p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r10p_1", 0x1, 329, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r10p_2", 0x1, 329, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("r10p_3", 0x1, 329, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    // The savannah rows use 324 and 327, again with the same remaining values as the rainforest's,
    // so the number is the only thing that differs apart from the name.
    Add(new (std::nothrow) CFruit("s1p_1", 0x1, 327, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("s1p_2", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("s2p_1", 0x1, 327, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("s4p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("s8p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("s9p_1", 0x1, 327, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("s9p_2", 0x1, 327, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("o1p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("o1p_2", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    // The rows with number 326 have shorter first times, 43200 and 69120, that is 0.5 and 0.8 of a
    // game day, and keep 345600 as the third. They are o1p_3 to o1p_5, o2p_2 and o2p_3.
    Add(new (std::nothrow) CFruit("o1p_3", 0x1, 326, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 345600, 340));
    Add(new (std::nothrow) CFruit("o1p_4", 0x1, 326, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 345600, 340));
    Add(new (std::nothrow) CFruit("o1p_5", 0x1, 326, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 345600, 340));
    Add(new (std::nothrow) CFruit("o2p_1", 0x1, 324, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 86400, 172800, 345600, 340));
    Add(new (std::nothrow) CFruit("o2p_2", 0x1, 326, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 345600, 340));
    Add(new (std::nothrow) CFruit("o2p_3", 0x1, 326, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 345600, 340));
    // The fish are fruit objects as well, with flag 0x80 added to the plants' 0x1 to give 0x81.
    // Their third time is 259200, 3 game days against the plants' 4, and the first two equal those
    // of the 326 rows.
    Add(new (std::nothrow) CFruit("r7fish_1", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    // The only fish with number 336; the other twelve have 325. Its remaining values are the same
    // as theirs.
    Add(new (std::nothrow) CFruit("r7fish_2", 0x81, 336, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("r7fish_3", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("r7fish_4", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("r2fish_1", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("r2fish_2", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("r2fish_3", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("o1fish_1", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("o1fish_2", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("o1fish_3", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("o1fish_4", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("o1fish_5", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    Add(new (std::nothrow) CFruit("o1fish_6", 0x81, 325, nullptr, 0, 34.61538462, 0.5479452055, 2.0,
                                  2.0, 43200, 69120, 259200, 340));
    // The three places that hold times in the other fruit rows all get kNever, the largest 32-bit
    // value. At 86400 to a game day that is about 49,710 days, far beyond a played game. The other
    // values are equal in all nineteen tins.
    Add(new (std::nothrow)
            CFruit("beef1", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef2", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef3", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef4", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef5", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef6", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef7", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef8", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow)
            CFruit("beef9", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever, kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef10", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef11", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef12", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef13", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef14", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef15", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef16", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef17", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef18", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    Add(new (std::nothrow) CFruit("beef19", 0x0, 276, nullptr, 0, 20.0, 0.5, 4.0, 1.0, kNever,
                                  kNever, kNever, 90));
    // The seven champagne bottles are consumables and not containers, built from a number, a whole
    // number and one decimal, with the same values in each. With them the list reaches 183
    // objects.
    Add(new (std::nothrow) CConsumable("champ1", 277, 60, 5.0));
    Add(new (std::nothrow) CConsumable("champ2", 277, 60, 5.0));
    Add(new (std::nothrow) CConsumable("champ3", 277, 60, 5.0));
    Add(new (std::nothrow) CConsumable("champ4", 277, 60, 5.0));
    Add(new (std::nothrow) CConsumable("champ5", 277, 60, 5.0));
    Add(new (std::nothrow) CConsumable("champ6", 277, 60, 5.0));
    Add(new (std::nothrow) CConsumable("champ7", 277, 60, 5.0));
    // Fuses go through AddFuse from here on, which puts each into the object list and the fuse
    // list in the same order. All have number 278 and 0x1000000 as their third argument; the last
    // argument is what differs.
    AddFuse(new (std::nothrow) CFuse("fuse1", 278, 0x1000000, 0x0));
    // Four fuses, fuse2 to fuse5, have a last argument that is not 0: 0x1000000 joined with one
    // low bit each, 0x2, 0x4, 0x8 and 0x10. No two share a bit.
    AddFuse(new (std::nothrow) CFuse("fuse2", 278, 0x1000000, 0x1000002));
    AddFuse(new (std::nothrow) CFuse("fuse3", 278, 0x1000000, 0x1000004));
    AddFuse(new (std::nothrow) CFuse("fuse4", 278, 0x1000000, 0x1000008));
    AddFuse(new (std::nothrow) CFuse("fuse5", 278, 0x1000000, 0x1000010));
    // From here to fuse61 the last argument is 0x0 again, as for fuse1, so 57 of the 61 fuses have
    // none of those bits.
    AddFuse(new (std::nothrow) CFuse("fuse6", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse7", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse8", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse9", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse10", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse11", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse12", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse13", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse14", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse15", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse16", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse17", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse18", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse19", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse20", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse21", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse22", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse23", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse24", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse25", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse26", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse27", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse28", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse29", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse30", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse31", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse32", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse33", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse34", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse35", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse36", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse37", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse38", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse39", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse40", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse41", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse42", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse43", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse44", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse45", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse46", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse47", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse48", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse49", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse50", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse51", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse52", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse53", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse54", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse55", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse56", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse57", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse58", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse59", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse60", 278, 0x1000000, 0x0));
    AddFuse(new (std::nothrow) CFuse("fuse61", 278, 0x1000000, 0x0));
    // Runs after the last row, so the whole growth is in view. The later size less objectsBefore
    // should equal kObjectRows; the destroyed apple2 belongs to that count, because it was
    // registered before Destroy was called.
    CheckListGrowth("game objects", objectsBefore, g_World.m_objects.size(), kObjectRows);
    // The same test for the sounds: a refused hiss or tick leaves a growth below 2, even though
    // the cylinder and the clock were still built.
    CheckListGrowth("local sounds", soundsBefore, g_World.m_localFX.size(), kObjectSounds);
}

// The game-object base against the fake engine window: picking up, dropping, the keys, use on
// a target, destruction, descriptions and the saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/simulation/plant.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/support/object_fixture.h"

namespace {

// A feature that records the objects applied to it and the ones handed to it.
class ApplyFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    // Stores the object's name and the target as one string, so a test can check who was applied,
    // in what order, and in which letter case the target arrived.
    void OnApply(CGameObj* object, const char* target) override
    {
        applied.push_back(std::string(object->m_szName) + "->" + target);
    }
    // Keeps a bare pointer to the last object handed over. It stays null until then, and a later
    // object replaces an earlier one.
    void ReceiveObject(CGameObj* object) override { content = object; }
    std::vector<std::string> applied;
    CGameObj* content = nullptr;
};

using GameObjectTest = ObjectTest;

TEST_F(GameObjectTest, ABurntObjectPickedUpIsRemovedWithoutItsWeight)
{
    CGameObj fuse("fuse1", 278, kObjBurntGoes, 1.5);
    ASSERT_TRUE(fuse.SetVariant("Burnt", -2));
    // SetVariant has already sent a call of its own, so the list is emptied to leave only what
    // OnPickUp sends.
    engine->calls.clear();
    EXPECT_EQ(fuse.OnPickUp(), 1u);
    // The whole list is compared: the removal is the one engine call the pick-up makes.
    EXPECT_EQ(engine->Codes(), (std::vector<uint32_t>{kCfRemoveGameObject}));
    EXPECT_EQ(fuse.m_bExists, 0);
    EXPECT_EQ(fuse.m_bCarrying, 0);
    EXPECT_EQ(g_Self.m_dWeightCarried, 0.0);

    // Without the flag a burnt object is carried like any other.
    CGameObj plain("fuse2", 278, 0, 1.5);
    // Six bytes are the five letters and the closing zero. Writing the field directly leaves the
    // engine out of it.
    std::memcpy(plain.m_szVariant, "burnt", 6);
    plain.OnPickUp();
    EXPECT_EQ(plain.m_bCarrying, 1);
    EXPECT_EQ(g_Self.m_dWeightCarried, 1.5);
}

TEST_F(GameObjectTest, DestroyLowersTheCarriedWeightOnceAndARefusalChangesNothing)
{
    CGameObj kukri("kukri", 249, 0, 5.0);
    // OnBeforePickUp puts the object in the hand and OnPickUp adds its weight, so both are needed
    // before Destroy has something to undo in each place.
    kukri.OnBeforePickUp();
    kukri.OnPickUp();
    ASSERT_EQ(g_Self.m_dWeightCarried, 5.0);
    ASSERT_EQ(g_Self.m_pObjHolding, &kukri);

    EXPECT_EQ(kukri.Destroy(), 1u);
    EXPECT_EQ(g_Self.m_dWeightCarried, 0.0);
    EXPECT_EQ(kukri.m_bExists, 0);
    EXPECT_EQ(kukri.m_bCarrying, 0);
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);

    // The engine refuses the second removal: the object keeps its state.
    kukri.m_bCarrying = 1;
    kukri.m_bExists = 1;
    g_Self.m_pObjHolding = &kukri;
    // Scripted answers are used up one per engine call, and once they run out the engine accepts
    // again. This one refuses the next removal, and the weight must stay at the 0.0 left by the
    // first.
    engine->answers = {kCfResultFailed};
    EXPECT_EQ(kukri.Destroy(), 0u);
    EXPECT_EQ(g_Self.m_dWeightCarried, 0.0);
    EXPECT_EQ(kukri.m_bExists, 1);
    EXPECT_EQ(kukri.m_bCarrying, 1);
    EXPECT_EQ(g_Self.m_pObjHolding, &kukri);
}

TEST_F(GameObjectTest, VariantsTheEngineRefusesOrThatDoNotFitKeepTheOldOne)
{
    CGameObj lamp("lamp", 0, 0, 0.0);
    ASSERT_TRUE(lamp.SetVariant("lit", -2));
    EXPECT_STREQ(lamp.m_szVariant, "lit");
    EXPECT_EQ(engine->calls.back().code, kCfChangeGameObjectVariation);
    // The handle field is unsigned 32-bit, so -2 arrives as 4294967294, which is 0xFFFFFFFE.
    EXPECT_EQ(uint32_t{engine->calls.back().block.handle}, 0xFFFFFFFEu);
    engine->calls.clear();

    // Eleven letters need twelve bytes with the closing zero, while the variant field holds
    // eleven. Both setters must refuse before asking the engine, hence the two zero counts below.
    EXPECT_FALSE(lamp.SetVariant("elevenchars", -2));
    EXPECT_FALSE(lamp.SafeSetVariant("elevenchars", -2));
    EXPECT_EQ(engine->Count(kCfChangeGameObjectVariation), 0u);
    EXPECT_EQ(engine->Count(kCfChangeGameObjectVariation1), 0u);
    EXPECT_STREQ(lamp.m_szVariant, "lit");

    // One refusal for each setter. The text may change only after the engine has accepted, so
    // "lit" has to survive both, and SafeSetVariant also logs the engine's result code.
    engine->answers = {kCfResultFailed, kCfResultFailed};
    EXPECT_FALSE(lamp.SetVariant("dark", -2));
    EXPECT_FALSE(lamp.SafeSetVariant("dark", -2));
    EXPECT_STREQ(lamp.m_szVariant, "lit");
    EXPECT_EQ(LogLines().back(), "CGameObj::SafeSetVariant, szVariant: dark, error: " +
                                     std::to_string(kCfResultFailed));

    // The scripted refusals are used up, so the same text is accepted now. SafeSetVariant sends a
    // different control code from SetVariant.
    EXPECT_TRUE(lamp.SafeSetVariant("dark", -2));
    EXPECT_EQ(engine->calls.back().code, kCfChangeGameObjectVariation1);
    EXPECT_STREQ(lamp.m_szVariant, "dark");
}

TEST_F(GameObjectTest, TheKeysAreAllowedOrRefusedByFlagsNutritionAndConsciousness)
{
    struct Row {
        const char* what;
        uint32_t flags;
        uint32_t key;
        double nutrition;
        uint32_t conscious;
        uint32_t allowed;
        uint32_t message;
    };
    // The refusing flags act only on their own key: 'X' passes with both of them set. The limit
    // for eating lies at 100.0, so 99.9 still passes. An unconscious player is refused even 'X',
    // and without a message.
    const Row rows[] = {
        {"plain use", 0, kObjKeyUse, 50.0, 1, 1, 0},
        {"use refused", kObjNoUseKey, kObjKeyUse, 50.0, 1, 0, 0},
        {"edible when full", kObjEdible, kObjKeyUse, 100.0, 1, 0, kMsgCantEatMore},
        {"edible almost full", kObjEdible, kObjKeyUse, 99.9, 1, 1, 0},
        {"bulky stash", kObjTooBulky, kObjKeyStash, 50.0, 1, 0, kMsgTooBulky},
        {"plain stash", 0, kObjKeyStash, 50.0, 1, 1, 0},
        {"plain drop", 0, kObjKeyDrop, 50.0, 1, 1, 0},
        {"other key", kObjTooBulky | kObjNoUseKey, 'X', 50.0, 1, 1, 0},
        {"asleep", 0, 'X', 50.0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Cleared for each row, so a messageId of 0 means that this row's key drew nothing.
        g_TopBarLastDrawn = {};
        g_Self.m_dNutrition = row.nutrition;
        g_Self.m_bConscious = row.conscious;
        CGameObj object("thing", 0, row.flags, 1.0);
        uint32_t allowed = 1;
        // The return value is 0 whether the key is allowed or refused; the verdict comes back
        // through the pointer. It starts at 1, so a refusal has to be written by OnKey.
        EXPECT_EQ(object.OnKey(row.key, &allowed), 0u);
        EXPECT_EQ(allowed, row.allowed);
        EXPECT_EQ(g_TopBarLastDrawn.messageId, row.message);
    }
}

TEST_F(GameObjectTest, TheDropKeyAtFeaturesAndIntoTheDropZone)
{
    auto* thermos = new ApplyFeature("fph16Therm", kFeatureTakesDrops);
    auto* bench = new ApplyFeature("fbench", 0x40);
    g_World.AddFeature(thermos);
    g_World.AddFeature(bench);
    struct Row {
        const char* what;
        CFeature* feature;
        const char* page;
        uint32_t flags;
        uint32_t allowed;
        // The number of drop calls OnKey itself must send to the engine, as opposed to letting the
        // key go on.
        size_t drops;
    };
    // The bench refuses even an object flagged for handing over while the page bears its name,
    // letter case aside. From R1 it is still the current feature but no longer matters. In the
    // last row the key is refused although one drop was sent.
    const Row rows[] = {
        {"at the thermos, not for it", thermos, "FPH16", 0, 0, 0},
        {"at the thermos, for it", thermos, "FPH16", kObjHandOver, 1, 0},
        {"on a feature page that refuses drops", bench, "FBENCH", kObjHandOver, 0, 0},
        {"the same feature seen from elsewhere", bench, "R1", 0, 1, 0},
        {"into the drop zone", nullptr, "R1", kObjDropsIntoZone, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine->calls.clear();
        g_Self.m_pFeature = row.feature;
        At(row.page);
        CGameObj object("thing", 0, row.flags, 1.0);
        uint32_t allowed = 1;
        object.OnKey(kObjKeyDrop, &allowed);
        EXPECT_EQ(allowed, row.allowed);
        ASSERT_EQ(engine->Count(kCfDropHeldGameObject), row.drops);
        // The last call is read only where a drop is expected; the ASSERT above has then made sure
        // that the list is not empty.
        if (row.drops) {
            EXPECT_STREQ(engine->calls.back().block.hotspot, "dropzone1");
        }
        EXPECT_EQ(object.m_bExists, 1);
    }
}

TEST_F(GameObjectTest, AnEdiblePerishableRotsWhenDroppedExceptIntoTheThermos)
{
    auto* thermos = new ApplyFeature("fph16Therm", kFeatureTakesDrops);
    g_World.AddFeature(thermos);
    CGameObj egg("egg", 280, kObjEdible | kObjPerishable | kObjHandOver, 1.0);

    // At the thermos the drop goes on; the engine's drop then hands the egg over.
    g_Self.m_pFeature = thermos;
    At("FPH16");
    uint32_t allowed = 1;
    egg.OnKey(kObjKeyDrop, &allowed);
    EXPECT_EQ(allowed, 1u);
    EXPECT_EQ(egg.m_bExists, 1);
    // The fake engine does not carry the drop through, so the test makes the calls itself. OnDrop
    // then finds the current feature and hands the egg to it.
    egg.OnPickUp();
    egg.OnDrop("DROPZONE1");
    EXPECT_EQ(thermos->content, &egg);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\house\\thermdnk.wav"}));

    // Elsewhere it rots away, and the next description is suppressed once.
    g_Self.m_pFeature = nullptr;
    At("R1");
    allowed = 1;
    egg.OnKey(kObjKeyDrop, &allowed);
    // The key is refused because the egg has been removed and nothing is left to drop.
    EXPECT_EQ(allowed, 0u);
    EXPECT_EQ(egg.m_bExists, 0);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, kMsgRotsAway);
    g_TopBarLastDrawn = {};
    CGameObj key("corvkey", 244, 0, 0.1);
    // The first Select uses up the suppression and draws nothing; the second shows the name, 244.
    // This keeps the rotting message from being overwritten at once.
    key.Select();
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 0u);
    key.Select();
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 244u);

    // A perishable that is not edible goes without a word.
    g_TopBarLastDrawn = {};
    CGameObj flower("flower", 0, kObjPerishable, 0.1);
    allowed = 1;
    flower.OnKey(kObjKeyDrop, &allowed);
    EXPECT_EQ(flower.m_bExists, 0);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 0u);
}

// Gone (eaten, used up), an object is no longer named on the top bar; a refused removal keeps
// its name, and another message stays whatever goes.
TEST_F(GameObjectTest, AnObjectGoneIsNoLongerNamedOnTheTopBar)
{
    CGameObj beef("beef1", 276, 0, 0.0);
    beef.OnBeforePickUp();
    ASSERT_EQ(g_Self.m_nMessageID, 276u);
    // Refuses the first Destroy only. The second finds no scripted answer, succeeds, and takes the
    // name off the bar.
    engine->answers = {kCfResultFailed};
    EXPECT_EQ(beef.Destroy(), 0u);
    EXPECT_EQ(g_Self.m_nMessageID, 276u);
    EXPECT_EQ(beef.Destroy(), 1u);
    EXPECT_NE(g_Self.m_nMessageID, 276u);

    CGameObj torch("torch", 233, 0, 0.0);
    torch.OnBeforePickUp();
    // Message 50 replaces the torch's name, so Destroy must compare the message shown with its own
    // before clearing it.
    g_Self.DisplayTopBar(1, 50, kTopBarBlank, 0);
    EXPECT_EQ(torch.Destroy(), 1u);
    EXPECT_EQ(g_Self.m_nMessageID, 50u);
}

TEST_F(GameObjectTest, DescriptionsShowTheDisplayNameUnlessSuppressedOrNone)
{
    CGameObj nameless("thing", 0, 0, 0.0);
    // A display name of 0 means there is nothing to show, yet the object still goes into the hand.
    nameless.OnBeforePickUp();
    EXPECT_EQ(g_Self.m_pObjHolding, &nameless);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 0u);

    CGameObj torch("torch", 233, 0, 0.0);
    // Taking an object out of the stash fills the hand without a description; the pick-up below
    // does show one.
    torch.OnBeforeUnstash();
    EXPECT_EQ(g_Self.m_pObjHolding, &torch);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 0u);
    torch.OnBeforePickUp();
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 233u);

    // Stashing and wearing put it out of the hand; wearing another leaves the hand alone.
    torch.OnStash();
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);
    torch.Select();
    nameless.OnWear();
    EXPECT_EQ(g_Self.m_pObjHolding, &torch);
    torch.OnWear();
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);
}

TEST_F(GameObjectTest, PickingUpReachesTheMilestoneAndEndsTheFirstTrip)
{
    CGameObj kukri("kukri", 249, 0, 5.0);
    kukri.m_dwMilestone = 0x4000;
    kukri.OnPickUp();
    EXPECT_EQ(g_GameProgress.m_dwMilestones & 0x4000, 0x4000u);
    EXPECT_EQ(g_Self.m_bEndTripRequest, 0u);

    CGameObj apple("apple", 247, kObjEndsFirstTrip, 2.0);
    apple.OnPickUp();
    EXPECT_EQ(g_Self.m_bEndTripRequest, 0u);  // no trip runs
    g_Self.m_bWhiteAngelTripOn = 1;
    apple.OnPickUp();
    EXPECT_EQ(g_Self.m_bEndTripRequest, 1u);
    // The apple was picked up twice and its weight counted each time: 5.0 + 2.0 + 2.0 = 9.0.
    // OnPickUp does not check whether the object is already carried.
    EXPECT_EQ(g_Self.m_dWeightCarried, 9.0);
}

TEST_F(GameObjectTest, SomeObjectsChangeTheHeldPageOnBedAndPlantPages)
{
    struct Row {
        const char* page;
        uint32_t afterPickUp;
        uint32_t afterDrop;
    };
    // A bed page changes on pick-up and on drop, a plant page on pick-up only, and the feature
    // page on neither. The lower-case "nbed" shows that letter case does not count.
    for (const Row& row :
         {Row{"NBED", 1, 1}, Row{"AR1PA", 1, 0}, Row{"FPH16", 0, 0}, Row{"nbed", 1, 1}}) {
        SCOPED_TRACE(row.page);
        At(row.page);
        CGameObj bag("sleepbag", 0, kObjChangesHeldPage, 3.0);
        g_bPageChanged = 0;
        bag.OnPickUp();
        EXPECT_EQ(g_bPageChanged, row.afterPickUp);
        g_bPageChanged = 0;
        bag.OnDrop("DROPZONE1");
        EXPECT_EQ(g_bPageChanged, row.afterDrop);
        EXPECT_EQ(bag.m_bCarrying, 0);
    }
    // Each row's bag adds 3.0 and takes it off again, so nothing may be left over after the four
    // rows.
    EXPECT_EQ(g_Self.m_dWeightCarried, 0.0);
}

TEST_F(GameObjectTest, UseOnGoesToTheFeatureThePathOrTheFeatureNamedForTheWay)
{
    auto* r4 = new RecordingSite("R4");
    g_World.AddSite(r4);
    g_World.AddSite(new RecordingSite("R5"));
    // The top bit of the display flags, 0x80000000, marks the path as closed; the use at the site
    // has to clear it.
    auto* path = new CPath(r4, "R5", 100, "L_R4R5", 0, 0x80000000, 10.0);
    r4->AddPath(path);
    auto* vine = new ApplyFeature("FGATE");
    auto* panel = new ApplyFeature("fpanel");
    g_World.AddFeature(vine);
    g_World.AddFeature(panel);
    CGameObj kukri("kukri", 249, 0, 5.0);

    // A current feature takes every use, the target upper case.
    g_Self.m_pFeature = panel;
    kukri.UseOn("y_r4r5");
    EXPECT_EQ(panel->applied, (std::vector<std::string>{"kukri->Y_R4R5"}));
    g_Self.m_pFeature = nullptr;

    // A current plant takes it: nothing reaches the paths or the features.
    CPlant plant("AR1PA", 0);
    g_Self.m_pPlant = &plant;
    kukri.UseOn("YGATE");
    EXPECT_TRUE(vine->applied.empty());
    // The plant is a local object, so the global pointer is reset before the later uses, which
    // must get past the plant.
    g_Self.m_pPlant = nullptr;

    // With no site there is no path to search: the feature of the way's name.
    kukri.UseOn("YGATE");
    // The way's first letter is swapped for F to find the feature: YGATE leads to FGATE.
    EXPECT_EQ(vine->applied, (std::vector<std::string>{"kukri->YGATE"}));

    // At the site: the path of that name opens; a way without a path is a feature's.
    g_Self.m_pSite = r4;
    kukri.UseOn("Y_R4R5");
    EXPECT_EQ(path->m_dwDisplayFlags & 0x80000000, 0u);
    kukri.UseOn("YGATE");
    EXPECT_EQ(vine->applied.size(), 2u);
    // Only a target beginning with Y names a way, so XGATE reaches nobody and the count stays at
    // 2.
    kukri.UseOn("XGATE");
    EXPECT_EQ(vine->applied.size(), 2u);
    EXPECT_EQ(kukri.m_bExists, 1);

    // An object used up on its target goes afterwards.
    CGameObj fuse("fuse1", 278, kObjUsedUpOnTarget, 0.5);
    // The feature is served first and the fuse removed after it, so the use is recorded even
    // though the object is gone.
    fuse.UseOn("YGATE");
    EXPECT_EQ(vine->applied.size(), 3u);
    EXPECT_EQ(fuse.m_bExists, 0);
}

TEST_F(GameObjectTest, TheCompassHeadingReachesTheHeldObject)
{
    RecordingObject compass("compass");
    // With an empty hand the heading has no object to reach, so the journal stays empty.
    g_Self.SetCompassHeading(7);
    EXPECT_TRUE(g_journal.empty());
    g_Self.m_pObjHolding = &compass;
    g_Self.SetCompassHeading(3);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"compass OnViewDirection(3)"}));
    EXPECT_EQ(g_Self.m_ulCompassHeading, 3u);
}

TEST_F(GameObjectTest, TheRecordIsWrittenByteForByteAndReadBack)
{
    CGameObj kukri("kukri", 249, 0, 5.0);
    ASSERT_TRUE(kukri.SetVariant("bloody", -2));
    kukri.m_bCarrying = 1;
    kukri.m_dwTimeLastUpdate = 0x01020304;
    const std::vector<uint8_t> bytes = Record(kukri);
    std::vector<uint8_t> expected = {'b', 'l', 'o', 'o', 'd', 'y', 0, 0, 0, 0, 0,  // variant
                                     1,   0,   0,   0,                             // exists
                                     1,   0,   0,   0};                            // carrying
    // 5.0 as a double is 0x4014000000000000. Stored low byte first, it is six zeros, then 0x14 and
    // 0x40.
    for (int i = 0; i < 8; ++i) expected.push_back(i == 6 ? 0x14 : i == 7 ? 0x40 : 0);
    for (uint8_t b : {4, 3, 2, 1}) expected.push_back(b);
    EXPECT_EQ(bytes, expected);
    // The record is 11 + 4 + 4 + 8 + 4 = 31 bytes long, so GetSize is not its length.
    EXPECT_EQ(kukri.GetSize(), 64u);

    // Starts with a weight of 0.0, so the 5.0 can only come from the record. Writing it out again
    // compares all the saved fields at once.
    CGameObj fresh("kukri", 249, 0, 0.0);
    plat::ByteReader in(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(Record(fresh), bytes);
}

TEST_F(GameObjectTest, ABadRecordIsRefusedWholeAndOddFieldsAreBounded)
{
    CGameObj kukri("kukri", 249, 0, 5.0);
    const std::vector<uint8_t> good = Record(kukri);
    auto withWeight = [&](double weight) {
        std::vector<uint8_t> bytes = good;
        // The weight begins at byte 19, after 11 bytes of variant and two 4-byte booleans. That
        // offset is not aligned for a double, so the bytes are copied.
        std::memcpy(bytes.data() + 19, &weight, sizeof weight);
        return bytes;
    };
    const std::vector<std::vector<uint8_t>> bad = {
        std::vector<uint8_t>(good.begin(), good.end() - 1),
        withWeight(std::nan("")),
        withWeight(std::numeric_limits<double>::infinity()),
        withWeight(-std::numeric_limits<double>::infinity()),
    };
    for (const auto& bytes : bad) {
        CGameObj object("kukri", 249, 0, 5.0);
        // The records say 0 here. Setting 1 first reveals a Load that changes some fields before
        // it refuses the rest.
        object.m_bCarrying = 1;
        plat::ByteReader in(bytes.data(), bytes.size());
        EXPECT_EQ(object.Load(in), 0u);
        EXPECT_EQ(object.m_dWeight, 5.0);
        EXPECT_EQ(object.m_bCarrying, 1);
    }

    // An unterminated variant keeps 10 characters; booleans other than 0 read as 1.
    std::vector<uint8_t> odd = good;
    // Eleven letters fill the whole field and leave no room for a closing zero, so Load has to cut
    // the last one.
    std::memcpy(odd.data(), "abcdefghijk", 11);
    odd[11] = 7;
    // Byte 17 is the third byte of the carrying field, which begins at 15. The low byte stays 0,
    // so the field reads as 1 only if all four bytes are looked at.
    odd[17] = 0x80;
    CGameObj object("kukri", 249, 0, 5.0);
    plat::ByteReader in(odd.data(), odd.size());
    ASSERT_EQ(object.Load(in), 1u);
    EXPECT_STREQ(object.m_szVariant, "abcdefghij");
    EXPECT_EQ(object.m_bExists, 1);
    EXPECT_EQ(object.m_bCarrying, 1);
}

TEST_F(GameObjectTest, TheDumpNamesTheBaseFields)
{
    CGameObj kukri("kukri", 249, 0, 5.0);
    kukri.Dump();
    // The log begins with an empty line. The last value was not set by this test; the object has
    // had it since its construction.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"", "kukri", "m_bExists \t\tTRUE", "m_bCarrying \t\tFALSE",
                                        "m_dWeight \t\t5.000000", "m_dwTimeLastUpdate \t\t28800"}));
}

}  // namespace

// Fruit and food: picking, eating, growing back on the plant, descriptions and the record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/objects/fruit.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// Takes fruit through picking, eating, regrowth, saving and dumping against a fake engine, and
// checks both the object's own fields and the control calls the engine recorded. The fixture puts
// a papaya plant on one site and the player on another, so regrowth is not held back by the player
// being there unless a test moves him. Fruit is made either on that plant or free of any plant,
// and is added to the shared g_World. Time moves only when a test sets g_Timeline or passes a time
// to Update. Recorded calls pile up, so tests clear them before a step whose calls they count.
class FruitTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        cel = new CBiomeCel("R1", 0, &g_RainforestBiome, 1.0, {}, nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        r1 = new RecordingSite("R1");
        r1->m_pCel = cel;
        g_World.AddSite(r1);
        r2 = new RecordingSite("R2");
        g_World.AddSite(r2);
        papaya = new CPlant("AR1PA", 0x20901);
        // The plant is put on r1 and also pointed back at its site and cel by hand. The regrowth
        // rows rely on both, as they move the player to r1 and change the flags of this cel.
        r1->AddPlant(papaya);
        papaya->m_pSite = r1;
        papaya->m_pCel = cel;
        // The player starts away from the plant, because a fruit does not come back while he is at
        // the plant's site.
        g_Self.m_pSite = r2;
    }

    // The papaya of the plant's first position.
    CFruit* AddPapaya(uint32_t flags = 0)
    {
        // Position 1 on the plant, weight 3.0 and hydration 6.0. The 345600 is the regrowth time
        // in seconds (four days): picked at 30000, the fruit is due after 375600.
        auto* fruit = new CFruit("r1pa_1", flags, 4, papaya, 1, 13.84615385, 0.1095890411, 3.0, 6.0,
                                 86400, 172800, 345600, 1);
        g_World.AddFruitObject(fruit);
        return fruit;
    }
    static CFruit* AddFree(const char* name, uint32_t flags, uint32_t stringId, double nutrition,
                           double protein, uint16_t kind)
    {
        // Free food has no plant and position 0. It weighs 1.0 and gives 2.0 of hydration whatever
        // the caller passes, so tests vary only the name, flags, string, nutrition, protein and
        // kind.
        auto* fruit = new CFruit(name, flags, stringId, nullptr, 0, nutrition, protein, 1.0, 2.0,
                                 86400, 172800, 432000, kind);
        g_World.AddFruitObject(fruit);
        return fruit;
    }
    // Picked at the time and eaten (used up).
    void PickAndEat(CFruit* fruit, uint32_t time)
    {
        // The clock is set before the pick because OnPickUp stamps m_dwTimePicked from it, and
        // regrowth is counted from that stamp.
        g_Timeline.m_dwTime = time;
        fruit->OnPickUp();
        fruit->Eaten();
        // A failed ASSERT leaves only this helper, not the calling test, and the calls below are
        // then not cleared.
        ASSERT_EQ(fruit->m_bExists, 0);
        // Drops the calls made by picking and eating, so that the caller sees only what a later
        // Update sends.
        engine->calls.clear();
    }

    // The images hidden through code 11.
    std::vector<std::string> Hidden() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls) {
            // A zero flag1 hides the image and other values are skipped. Names are kept in the
            // order sent, which the plant page check relies on.
            if (c.code == kCfSetImageVisibility && c.block.flag1 == 0) out.push_back(c.block.image);
        }
        return out;
    }

    CBiomeCel* cel = nullptr;
    RecordingSite* r1 = nullptr;
    RecordingSite* r2 = nullptr;
    CPlant* papaya = nullptr;
};

TEST_F(FruitTest, ConstructionMakesFoodEdibleAndPerishableExceptCornedBeef)
{
    CFruit* honey = AddFree("honey", 0, 231, 75.0, 0.0, 1);
    // The caller passed no flags, so both bits come from the constructor.
    EXPECT_EQ(honey->m_dwFlags, kObjEdible | kObjPerishable);
    EXPECT_EQ(honey->m_byState, kFruitHanging);
    EXPECT_EQ(honey->m_bExists, 1);
    CFruit* beef = AddFree("cbeef", 0, 276, 50.0, 5.0, 1);
    EXPECT_EQ(beef->m_dwFlags, kObjEdible);
    EXPECT_TRUE(engine->calls.empty());

    // A fruit that starts gone is taken out of play at once.
    CFruit* late = AddFree("late_1", kFruitStartsGone, 8, 10.0, 0.1, 1);
    // The removal is sent from the constructor itself, since nothing else has been called on the
    // fruit yet.
    EXPECT_EQ(engine->Codes(), (std::vector<uint32_t>{kCfRemoveGameObject}));
    EXPECT_EQ(late->m_bExists, 0);
    EXPECT_EQ(late->m_byState, kFruitGone);
    EXPECT_EQ(late->m_dwTimePicked, 28800u);
    EXPECT_EQ(late->GetSize(), 128u);
}

TEST_F(FruitTest, RawFoodGivesAFifthOfItsNutritionAndProteinUntilCooked)
{
    CFruit* bird = AddFree("r3p_1", kFruitRaw, 324, 34.61538462, 0.5479452055, 340);
    CFruit::Meal meal = bird->MealValues();
    // A fifth of 34.61538462 is 6.923076924, and a fifth of 0.5479452055 is 0.1095890411. The
    // comparison is near rather than exact because the scaling may round.
    EXPECT_NEAR(meal.nutrition, 6.923076924, 1e-9);
    EXPECT_NEAR(meal.protein, 0.1095890411, 1e-10);
    EXPECT_EQ(bird->m_dHydration, 2.0);
    // Only the state changes here, and the full values come back. The reduction is therefore
    // worked out on each call and the stored nutrition and protein stay whole.
    bird->m_byState = kFruitCooked;
    meal = bird->MealValues();
    EXPECT_EQ(meal.nutrition, 34.61538462);
    EXPECT_EQ(meal.protein, 0.5479452055);
}

TEST_F(FruitTest, EatingGoesThroughTheBodyAndAFullPlayerLeavesTheFruit)
{
    CFruit* bird = AddFree("r3p_1", kFruitRaw, 324, 34.61538462, 0.5479452055, 340);
    // At 99.5 the player already counts as full: OnUse returns 0, shows message 177 and leaves the
    // bird in play.
    g_Self.m_dNutrition = 99.5;
    EXPECT_EQ(bird->OnUse(), 0u);
    EXPECT_EQ(bird->m_bExists, 1);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 177u);

    // Both body values get a known start, so that the rises checked below can only come from this
    // meal.
    g_Self.m_dNutrition = 50.0;
    g_Self.m_dHydration = 50.0;
    EXPECT_EQ(bird->OnUse(), 1u);
    EXPECT_EQ(bird->m_bExists, 0);
    EXPECT_GT(g_Self.m_dNutrition, 50.0);
    EXPECT_GT(g_Self.m_dHydration, 50.0);
}

TEST_F(FruitTest, UsingItWhileMaskedOrWhenInedibleDoesNothing)
{
    CFruit* honey = AddFree("honey", 0, 231, 75.0, 0.0, 1);
    CFruit* stone = AddFree("stone", kFruitInedible, 0, 0.0, 0.0, 1);
    // A return of 1 does not mean that something was eaten. The inedible stone and the masked
    // player both get 1 with the object left in play, while a full player gets 0.
    EXPECT_EQ(stone->OnUse(), 1u);
    EXPECT_EQ(stone->m_bExists, 1);

    CGameObj mask("oxy_mask", 0, 0, 1.0);
    g_Self.m_pAirMask = &mask;
    EXPECT_EQ(honey->OnUse(), 1u);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 357u);
    EXPECT_EQ(honey->m_bExists, 1);
    EXPECT_EQ(engine->Count(kCfRemoveGameObject), 0u);
}

TEST_F(FruitTest, AMealTakenUsesTheFruitUpAndACookedEggSobersThePlayerUp)
{
    CFruit* papayaFruit = AddPapaya();
    // Eaten is called directly, without OnUse, so the player's fullness and mask play no part
    // here.
    papayaFruit->Eaten();
    EXPECT_EQ(g_Self.m_pLastFruitPlant, papaya);
    EXPECT_EQ(papayaFruit->m_bExists, 0);
    EXPECT_EQ(papayaFruit->m_byState, kFruitGone);

    // One state of the egg and of the player before the meal, and what must be left afterwards.
    struct Row {
        const char* what;
        uint8_t state;
        uint32_t champagne, mescal, symptoms;
        uint32_t symptomsAfter, curedAfter;
        bool sobered;
    };
    // Sobering up needs a cooked egg and some drink in the body. The two symptoms end differently:
    // drunkenness is cleared at once and not marked as cured, while a hangover stays set and is
    // added to the cured symptoms.
    const Row rows[] = {
        {"cooked, drunk on champagne", kFruitCooked, 1200, 0, kSymptomDrunk, 0, 0, true},
        {"cooked, hungover on mescal", kFruitCooked, 0, 5000, kSymptomHungover, kSymptomHungover,
         kSymptomHungover, true},
        {"cooked, sober", kFruitCooked, 0, 0, 0, 0, 0, false},
        {"raw, drunk", kFruitPicked, 1200, 0, kSymptomDrunk, kSymptomDrunk, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine->calls.clear();
        g_Self.m_dwChampagne = row.champagne;
        g_Self.m_dwMescal = row.mescal;
        g_Self.m_dwSymptoms = row.symptoms;
        g_Self.m_dwSymptomsCured = 0;
        CFruit* egg = AddFree("r3eg_1", kFruitRaw, 280, 75.0, 2.191780822, 350);
        // Overrides the raw state given by the flag, so that one kind of egg serves all rows.
        egg->m_byState = row.state;
        egg->Eaten();
        EXPECT_EQ(egg->m_bExists, 0);
        // The papaya was left here by the first meal. Food without a plant must overwrite it with
        // null, not leave the old plant in place.
        EXPECT_EQ(g_Self.m_pLastFruitPlant, nullptr);
        EXPECT_EQ(g_Self.m_dwSymptoms, row.symptomsAfter);
        EXPECT_EQ(g_Self.m_dwSymptomsCured, row.curedAfter);
        EXPECT_EQ(g_Self.m_dwChampagne, row.sobered ? 0u : row.champagne);
        EXPECT_EQ(g_Self.m_dwMescal, row.sobered ? 0u : row.mescal);
        const std::vector<std::string> sounds = engine->Texts(kCfLoadWaveSound);
        // This has to be an ASSERT, since sounds[0] is read below and would be out of range if the
        // list were empty.
        ASSERT_EQ(sounds.size(), row.sobered ? 1u : 0u);
        if (row.sobered) {
            // Finding the prefix at position 0 means the name starts with it. The rest of the name
            // is left open.
            EXPECT_EQ(sounds[0].rfind("sounds\\corvath\\sighs\\sigh", 0), 0u) << sounds[0];
            ASSERT_EQ(engine->Count(kCfSetPanReporting), 1u);
            EXPECT_EQ(engine->calls.back().code, kCfSetPanReporting);
            EXPECT_EQ(uint32_t{engine->calls.back().block.flag1}, 0u);
        }
    }
}

TEST_F(FruitTest, PickingFromTheSiteViewOrThePlantPage)
{
    // The flag ties the fruit to the spot effect with the id kFruitSpotEffectId, which is off once
    // the fruit is picked and on again when it has grown back.
    CFruit* fruit = AddPapaya(kFruitSpotEffect);
    auto* prey = new RecordingSpotFX("prey", kFruitSpotEffectId, 1, 0);
    g_World.AddFX(prey);
    g_Timeline.m_dwTime = 30000;
    EXPECT_EQ(fruit->OnPickUp(), 1u);
    EXPECT_EQ(fruit->m_byState, kFruitPicked);
    EXPECT_EQ(fruit->m_dwTimePicked, 30000u);
    EXPECT_EQ(fruit->m_bCarrying, 1);
    EXPECT_EQ(g_Self.m_dWeightCarried, 3.0);
    EXPECT_EQ(prey->m_bOn, 0);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\objects\\pickuse.wav"}));
    // Away from the plant's page the image is hidden under the fruit's own name; on the page it
    // goes by position, as "fruit2" below.
    EXPECT_EQ(Hidden(), (std::vector<std::string>{"r1pa_1"}));
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 4u);
    // A fruit is never the held object.
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);

    // On the plant's own page its position's image goes; a quiet fruit is not described.
    engine->calls.clear();
    // Reset so that a messageId of 0 at the end proves that nothing was described, rather than
    // showing the first fruit's message.
    g_TopBarLastDrawn = {};
    CFruit* second =
        new CFruit("r1pa_2", kFruitQuietPickUp, 4, papaya, 2, 13.8, 0.1, 3.0, 6.0, 0, 0, 0, 1);
    g_World.AddFruitObject(second);
    // Setting the player's plant is what stands for its page being open.
    g_Self.m_pPlant = papaya;
    second->OnPickUp();
    // Its image goes first; then the plant's page is drawn again without it.
    ASSERT_GT(Hidden().size(), 1u);
    EXPECT_EQ(Hidden().front(), "fruit2");
    // Position n has bit n - 1, so position 2 is 1 << 1 = 0x2.
    EXPECT_EQ(papaya->m_wFruitBits & 0x2, 0);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 0u);

    // Picked again after a drop: no longer hanging, only carried.
    engine->calls.clear();
    fruit->OnDrop("DROPZONE1");
    fruit->OnPickUp();
    EXPECT_EQ(fruit->m_dwTimePicked, 30000u);
    EXPECT_EQ(engine->Count(kCfSetImageVisibility), 0u);
}

// Food the engine takes into the hand is the held object, so that the hand's object is asked
// before Space eats it; food the engine puts straight on the bar (a bait) never is, and what the
// hand held stays held through the pick-up's events (10, 1, 11, 2).
TEST_F(FruitTest, FoodTakenIntoTheHandIsTheHeldObjectAndFoodForTheBarIsNot)
{
    CFruit* beef = AddFree("beef1", 0, 276, 20.0, 0.5, 90);
    CFruit* grub = AddFree("grub1", kFruitBait, 290, 2.0, 0.1, 1);
    RecordingObject rod("rod");
    // The capture copies the old responder before the new one replaces it, so the fixture's
    // answers still work. Calling engine->respond from inside the lambda would call itself without
    // end.
    engine->respond = [lent = engine->respond](uint32_t code, ControlFunctionBlock* b) {
        if (lent) lent(code, b);
        // Only grub1 is reported as consumable, which is the answer that separates food for the
        // bar from food for the hand.
        if (code == kCfGetGameObjectInfo && b)
            b->objectInfo[kGameObjectInfoConsumable] = std::strcmp(b->object, "grub1") == 0;
    };
    g_Self.m_pObjHolding = &rod;
    grub->OnBeforePickUp();
    grub->OnPickUp();
    grub->OnStash();
    EXPECT_EQ(g_Self.m_pObjHolding, &rod) << "the rod left the hand as the grub went on the bar";

    beef->OnBeforePickUp();
    beef->OnPickUp();
    EXPECT_EQ(g_Self.m_pObjHolding, beef) << "the beef in the hand is not the held object";
    // Stashing empties the hand only when the stashed object is the held one: the grub's stash
    // above left the rod alone.
    beef->OnStash();
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);
}

TEST_F(FruitTest, ACrabSqueaksAndFreeFoodLeavesNoPlantBehind)
{
    CFruit* crab = AddFree("crab_1", 0, 326, 20.0, 3.0, 1);
    crab->OnPickUp();
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\objects\\termite.wav"}));
    EXPECT_EQ(crab->m_byState, kFruitPicked);
    // Without a plant there is no hanging image to take away, so nothing is hidden.
    EXPECT_EQ(engine->Count(kCfSetImageVisibility), 0u);
}

TEST_F(FruitTest, DescriptionsCarryTheRawOrCookedSuffix)
{
    CFruit* bird = AddFree("r3p_1", kFruitRaw, 324, 34.6, 0.5, 340);
    bird->Describe();
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 324u);
    // The suffix is a second string beside the name: 339 for raw and 279 for cooked.
    EXPECT_EQ(g_TopBarLastDrawn.secondId, 339u);
    bird->m_byState = kFruitCooked;
    bird->Describe();
    EXPECT_EQ(g_TopBarLastDrawn.secondId, 279u);
    g_TopBarLastDrawn = {};
    // The flag works once: Describe draws nothing and clears it, so the next description appears
    // again.
    g_bSuppressDescription = 1;
    bird->Describe();
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 0u);
    EXPECT_EQ(g_bSuppressDescription, 0u);
}

TEST_F(FruitTest, AFruitGrowsBackAfterItsRegrowthTimeAtTheFirstUpdateAfter)
{
    CFruit* fruit = AddPapaya();
    PickAndEat(fruit, 30000);
    // Picked at 30000 with 345600 to wait, the fruit is due at 375600. The time must be passed,
    // not just reached, so it returns one second later.
    EXPECT_EQ(fruit->Update(375600), 0u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(fruit->Update(375601), 1u);
    EXPECT_EQ(engine->Codes(),
              (std::vector<uint32_t>{kCfRestoreFruitGameObject, kCfChangeGameObjectVariation}));
    EXPECT_STREQ(fruit->m_szVariant, "fresh");
    EXPECT_EQ(fruit->m_bExists, 1);
    EXPECT_EQ(fruit->m_byState, kFruitHanging);
    // Hanging, nothing more happens.
    engine->calls.clear();
    EXPECT_EQ(fruit->Update(900000), 0u);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(FruitTest, RegrowthWaitsForAHealthyPlantOutOfSightAndTheRightWeather)
{
    struct Row {
        const char* what;
        uint32_t flags;
        double health;
        bool atPlant;
        bool flooded;
        bool back;
    };
    // Health must be above 0.4, as exactly 0.4 still holds the fruit back. Each failing row has
    // one thing against it, so it shows which condition stopped the return.
    const Row rows[] = {
        {"health 0.4", 0, 0.4, false, false, false},
        {"health 0.41", 0, 0.41, false, false, true},
        {"player at the plant's site", 0, 1.0, true, false, false},
        {"not when flooded, flooded", kFruitNotWhenFlooded, 1.0, false, true, false},
        {"not when flooded, dry", kFruitNotWhenFlooded, 1.0, false, false, true},
        {"only when flooded, dry", kFruitOnlyWhenFlooded, 1.0, false, false, false},
        {"only when flooded, flooded", kFruitOnlyWhenFlooded, 1.0, false, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CFruit* fruit = AddPapaya(row.flags);
        PickAndEat(fruit, 30000);
        papaya->m_dHealth = row.health;
        g_Self.m_pSite = row.atPlant ? static_cast<CSite*>(r1) : r2;
        cel->m_dwFlags = row.flooded ? kCelFlooded : 0;
        // 400000 is well past the due time of 375600, so time is never what holds a row back.
        fruit->Update(400000);
        EXPECT_EQ(fruit->m_bExists, row.back ? 1 : 0);
        EXPECT_EQ(engine->Count(kCfRestoreFruitGameObject), row.back ? 1u : 0u);
    }
}

TEST_F(FruitTest, ARefusedReturnOrRemovalChangesNothing)
{
    CFruit* fruit = AddPapaya(kFruitSpotEffect);
    auto* prey = new RecordingSpotFX("prey", kFruitSpotEffectId, 0, 0);
    g_World.AddFX(prey);
    PickAndEat(fruit, 30000);
    // The refusal is used up by the first update. The fruit stays gone with its effect off, and
    // the next update tries again and succeeds.
    engine->answers = {kCfResultRefused};
    EXPECT_EQ(fruit->Update(400000), 0u);
    EXPECT_EQ(fruit->m_bExists, 0);
    EXPECT_EQ(fruit->m_byState, kFruitGone);
    EXPECT_EQ(prey->m_bOn, 0);
    EXPECT_EQ(fruit->Update(400001), 1u);
    EXPECT_EQ(prey->m_bOn, 1);

    // Here the removal is refused, so the fruit must keep both its existence and its hanging
    // state.
    engine->answers = {kCfResultNoGameObject};
    EXPECT_EQ(fruit->Destroy(), 0u);
    EXPECT_EQ(fruit->m_bExists, 1);
    EXPECT_EQ(fruit->m_byState, kFruitHanging);
}

TEST_F(FruitTest, TheRecordFollowsTheBaseAndRefusesAStateOutOfRange)
{
    CFruit* fruit = AddPapaya();
    // Three different nonzero bytes make the byte order visible: the record holds C0 B0 A0 00,
    // lowest byte first.
    g_Timeline.m_dwTime = 0x00A0B0C0;
    fruit->OnPickUp();
    std::vector<uint8_t> bytes = Record(*fruit);
    ASSERT_EQ(bytes.size(), 38u);
    EXPECT_EQ(bytes[31], kFruitPicked);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.end()),
              (std::vector<uint8_t>{0xC0, 0xB0, 0xA0, 0x00, 1, 0}));

    // Starts hanging and never picked, so its record can only match the saved one if Load restored
    // the values.
    CFruit* fresh = AddFree("r1pa_1", 0, 4, 0.0, 0.0, 7);
    plat::ByteReader in(bytes.data(), bytes.size());
    ASSERT_EQ(fresh->Load(in), 1u);
    EXPECT_EQ(Record(*fresh), bytes);

    for (uint8_t state : {uint8_t{0}, uint8_t{6}}) {
        std::vector<uint8_t> bad = bytes;
        bad[31] = state;
        CFruit* other = AddFree("r1pa_2", 0, 4, 0.0, 0.0, 7);
        plat::ByteReader badIn(bad.data(), bad.size());
        // A refused record must leave the object as it was. The saved fruit was picked and
        // carried, yet this one stays hanging and not carried.
        EXPECT_EQ(other->Load(badIn), 0u);
        EXPECT_EQ(other->m_byState, kFruitHanging);
        EXPECT_EQ(other->m_bCarrying, 0);
        EXPECT_EQ(other->m_wKind, 7u);
    }
}

TEST_F(FruitTest, TheDumpAddsTheStateTheTimeAndThePlantsHealth)
{
    CFruit* fruit = AddPapaya();
    CFruit* honey = AddFree("honey", 0, 231, 75.0, 0.0, 1);
    fruit->Dump();
    honey->Dump();
    const std::vector<std::string> lines = LogLines();
    // Two dumps of nine lines each: the fruit's own three come last, at 6 to 8 for the papaya and
    // 15 to 17 for the honey.
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[6], "m_byState \t\t2");
    EXPECT_EQ(lines[7], "m_dwTimePicked \t\t0");
    EXPECT_EQ(lines[8], "m_pPlant->m_dHealth \t\t1.000000");
    // Honey has no plant, so the dump writes NULL instead of reading a health through a null
    // pointer.
    EXPECT_EQ(lines[17], "m_pPlant->m_dHealth \t\tNULL");
}

}  // namespace

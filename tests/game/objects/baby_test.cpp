// Weird plants: killed, rotting, going home, escaping from the hand, and their record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/objects/baby.h"
#include "game/story/game_progress.h"
#include "game/world/path.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// Makes plants in the world and ages them by passing chosen times to Update, so hours and days
// pass without a running clock. The outcome is read from the plant's life state, its variant and
// the exact list of engine calls.
class BabyTest : public ObjectTest {
protected:
    CBaby* AddBaby(const char* name)
    {
        auto* baby = new CBaby(name, 218);
        g_World.AddGameObject(baby);
        return baby;
    }
    // Killed by use at the time.
    CBaby* KilledAt(const char* name, uint32_t time)
    {
        // The time is set before the use because the death is stamped with it. The calls of the
        // killing are then dropped, so a test sees only what follows.
        CBaby* baby = AddBaby(name);
        g_Timeline.m_dwTime = time;
        EXPECT_EQ(baby->OnUse(), 1u);
        engine->calls.clear();
        return baby;
    }
};

TEST_F(BabyTest, AWeirdPlantIsPerishableAndBlocksDropZonesWhileHeld)
{
    CBaby* baby = AddBaby("baby1");
    EXPECT_EQ(baby->m_dwFlags, kObjPerishable | kObjBlocksDropZones);
    EXPECT_EQ(baby->m_wLifeState, kBabyAlive);
    EXPECT_EQ(baby->GetSize(), 72u);
}

TEST_F(BabyTest, KilledItRotsAfterAnHourAndGoesHomeAfterADay)
{
    const uint32_t t = 50000;
    CBaby* baby = KilledAt("baby2", t);
    EXPECT_EQ(baby->m_wLifeState, kBabyDead);
    EXPECT_EQ(baby->m_dwTimeOfDeath, t);
    EXPECT_STREQ(baby->m_szVariant, "dead");

    // Both limits are strict: at exactly 3600 seconds it is still only dead, and one second more
    // makes it rotten.
    baby->Update(t + 3600);
    EXPECT_EQ(baby->m_wLifeState, kBabyDead);
    EXPECT_TRUE(engine->calls.empty());
    baby->Update(t + 3601);
    EXPECT_EQ(baby->m_wLifeState, kBabyRotten);
    EXPECT_EQ(engine->Codes(), (std::vector<uint32_t>{kCfChangeGameObjectVariation}));
    EXPECT_STREQ(baby->m_szVariant, "rotten");

    // A day after death: taken out, sent home, alive with an ordinary picture.
    engine->calls.clear();
    // At exactly 86400 seconds nothing happens yet. Age counts from the death, not from when it
    // became rotten.
    baby->Update(t + 86400);
    EXPECT_TRUE(engine->calls.empty());
    // Answers are taken in call order: the removal succeeds, the return home fails.
    engine->answers = {kCfResultSuccess, kCfResultFailed};
    baby->Update(t + 86401);
    EXPECT_EQ(engine->Codes(),
              (std::vector<uint32_t>{kCfRemoveGameObject, kCfReturnGameObjectHome}));
    // Between removal and a successful return the plant is out of the world but still rotten. It
    // comes back to life only once it has a place.
    EXPECT_EQ(baby->m_wLifeState, kBabyRotten);  // its home place was taken
    EXPECT_EQ(baby->m_bExists, 0);
    // The next update tries the return again, and this time it is not refused.
    baby->Update(t + 86402);
    EXPECT_EQ(baby->m_wLifeState, kBabyAlive);
    EXPECT_EQ(baby->m_bExists, 1);
    EXPECT_STREQ(baby->m_szVariant, "");
}

TEST_F(BabyTest, TheLaboratorysSpecimenStartsDeadRotsAfterAnHourOfPlayAndStays)
{
    CBaby* lab = AddBaby("babylab");
    // Setting the state directly leaves the time of death at its initial 28800, which is why the
    // hour is counted from there.
    lab->m_wLifeState = kBabyDead;
    lab->Update(28800 + 3600);
    EXPECT_EQ(lab->m_wLifeState, kBabyDead);
    lab->Update(28800 + 3601);
    EXPECT_EQ(lab->m_wLifeState, kBabyRotten);
    engine->calls.clear();
    // Far beyond 28800 + 86400 = 115200, when another plant would have been taken out and sent
    // home.
    lab->Update(10000000);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(lab->m_bExists, 1);
}

TEST_F(BabyTest, EatingADeadOneDestroysItWhateverTheBodySays)
{
    CBaby* baby = KilledAt("baby3", 40000);
    // Nearly full, so the body has a reason to refuse the food.
    g_Self.m_dNutrition = 99.5;
    // The first use, in KilledAt, killed it; this second one eats it.
    EXPECT_EQ(baby->OnUse(), 1u);
    // The full player is told so, and it is gone all the same.
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 177u);
    EXPECT_EQ(engine->Codes().back(), kCfRemoveGameObject);
    EXPECT_EQ(baby->m_bExists, 0);
    // Eaten, it leaves the world but keeps its state: being gone and being dead are held in
    // separate fields.
    EXPECT_EQ(baby->m_wLifeState, kBabyDead);
}

TEST_F(BabyTest, DropOrStashMakesALiveOneRunAndOnlyTheHeldOneIsAnimated)
{
    CBaby* held = AddBaby("baby1");
    // Both calls are made, as for a real pick-up, so the plant is in the hand and its weight is
    // counted; the escape must undo both.
    held->OnBeforePickUp();
    held->OnPickUp();
    engine->calls.clear();
    uint32_t allowed = 1;
    held->OnKey(kObjKeyDrop, &allowed);
    // The key is refused because the plant has already gone, so there is nothing left to drop.
    EXPECT_EQ(allowed, 0u);
    // Gone, it is no longer named: the top bar that named it is drawn again without it.
    ASSERT_EQ(engine->Codes(),
              (std::vector<uint32_t>{kCfPlayHeldGameObjectAnimation, kCfRemoveGameObject,
                                     kCfGetEngineWindowDC, kCfReleaseEngineWindowDC}));
    const auto& anim = engine->calls[0];
    EXPECT_EQ(anim.text, "anims\\obj_use\\synthrun.tan");
    // The key path gives the bare file name, while the escape in Update gives the sound with its
    // folder.
    EXPECT_EQ(anim.secondPath, "squeal.wav");
    EXPECT_EQ(held->m_bExists, 0);
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);
    EXPECT_EQ(g_Self.m_dWeightCarried, 0.0);

    // Stashed by the engine while another object is picked up: the key on the bar's plant
    // must not take the held object out of play.
    engine->calls.clear();
    CBaby* stashed = AddBaby("baby2");
    stashed->OnPickUp();
    CGameObj kukri("kukri", 249, 0, 5.0);
    // Selecting the knife puts it in the hand, so the plant is carried but not held.
    kukri.Select();
    engine->calls.clear();
    allowed = 1;
    stashed->OnKey(kObjKeyStash, &allowed);
    EXPECT_EQ(allowed, 0u);
    // No animation and no redrawing of the top bar: both belong to the held object, which is still
    // the knife.
    EXPECT_EQ(engine->Codes(), (std::vector<uint32_t>{kCfRemoveGameObject}));
    EXPECT_EQ(stashed->m_bExists, 0);
    EXPECT_EQ(g_Self.m_pObjHolding, &kukri);
}

TEST_F(BabyTest, KeysOnADeadOneOrOthersPassAndNoneWhileUnconscious)
{
    CBaby* dead = KilledAt("baby4", 40000);
    CBaby* alive = AddBaby("baby5");
    // A dead plant cannot run, so even drop and stash are left to their ordinary handling.
    for (uint32_t key : {kObjKeyDrop, kObjKeyStash, kObjKeyUse}) {
        uint32_t allowed = 1;
        dead->OnKey(key, &allowed);
        EXPECT_EQ(allowed, 1u);
    }
    uint32_t allowed = 1;
    // Use is not an escape key, so a live plant lets it through too.
    alive->OnKey(kObjKeyUse, &allowed);
    EXPECT_EQ(allowed, 1u);
    EXPECT_TRUE(engine->calls.empty());

    g_Self.m_bConscious = 0;
    for (CBaby* baby : {dead, alive}) {
        allowed = 1;
        // While unconscious any key is refused, even one that means nothing to a plant and
        // whatever its life state.
        baby->OnKey('X', &allowed);
        EXPECT_EQ(allowed, 0u);
    }
    allowed = 1;
    // Drop would make a conscious player's live plant run. Here the key is refused first, so the
    // plant stays in the world.
    alive->OnKey(kObjKeyDrop, &allowed);
    EXPECT_EQ(allowed, 0u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(alive->m_bExists, 1);
}

TEST_F(BabyTest, ACarriedLiveOneEscapesAtTheFirstUpdateAfterAJourney)
{
    CBaby* baby = AddBaby("baby6");
    baby->OnBeforePickUp();
    baby->OnPickUp();
    engine->calls.clear();
    CPath walking;
    // A path that is set means a journey is under way, and the escape waits for its end. The
    // pointer is to a local, so it must be cleared before the test returns.
    g_Self.m_pJourneyPath = &walking;
    baby->Update(60000);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(baby->m_bExists, 1);
    g_Self.m_pJourneyPath = nullptr;
    // One second later and with no key pressed: the end of the journey alone sets it off.
    baby->Update(60001);
    // Gone, it is no longer named: the top bar that named it is drawn again without it.
    ASSERT_EQ(engine->Codes(),
              (std::vector<uint32_t>{kCfPlayHeldGameObjectAnimation, kCfRemoveGameObject,
                                     kCfGetEngineWindowDC, kCfReleaseEngineWindowDC}));
    EXPECT_EQ(engine->calls[0].secondPath, "sounds\\objects\\squeal.wav");
    EXPECT_EQ(baby->m_bExists, 0);

    // One lying about stays.
    engine->calls.clear();
    // Never picked up, so although it is alive and no journey is under way, an update leaves it
    // alone.
    CBaby* lying = AddBaby("baby7");
    lying->Update(60002);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(BabyTest, TheMilestoneBringsTheBabiesBackToLife)
{
    CBaby* baby = KilledAt("baby1", 40000);
    CBaby* dbaby = KilledAt("dbaby1", 40000);
    // Each milestone revives its own plants by name: 0x800 reaches baby1 but not dbaby1, which
    // waits for 0x10000000. No update is needed in between.
    g_GameProgress.SetMilestone(0x800);
    EXPECT_EQ(baby->m_wLifeState, kBabyAlive);
    EXPECT_EQ(dbaby->m_wLifeState, kBabyDead);
    g_GameProgress.SetMilestone(0x10000000);
    EXPECT_EQ(dbaby->m_wLifeState, kBabyAlive);
}

TEST_F(BabyTest, TheRecordFollowsTheBaseAndRefusesALifeStateOutOfRange)
{
    // Four different bytes, so a wrong byte order in the record would show.
    CBaby* baby = KilledAt("baby1", 0x11223344);
    std::vector<uint8_t> bytes = Record(*baby);
    // 31 bytes of base, four for the time of death and two for the life state. Both are low byte
    // first, so dead, 2, is written as 2, 0.
    ASSERT_EQ(bytes.size(), 37u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 31, bytes.end()),
              (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 2, 0}));

    CBaby* fresh = AddBaby("baby1");
    plat::ByteReader in(bytes.data(), bytes.size());
    ASSERT_EQ(fresh->Load(in), 1u);
    EXPECT_EQ(Record(*fresh), bytes);

    // The values just below and just above the accepted 1 to 3.
    for (uint8_t state : {uint8_t{0}, uint8_t{4}}) {
        std::vector<uint8_t> bad = bytes;
        // The low byte of the state; the high byte is already 0.
        bad[35] = state;
        CBaby* other = AddBaby("baby2");
        plat::ByteReader badIn(bad.data(), bad.size());
        EXPECT_EQ(other->Load(badIn), 0u);
        EXPECT_EQ(other->m_wLifeState, kBabyAlive);
        // The time stands before the state in the record, so it has been passed by the time the
        // state is refused. It must still not reach the plant, which keeps its initial 28800.
        EXPECT_EQ(other->m_dwTimeOfDeath, 28800u);
        EXPECT_STREQ(other->m_szVariant, "");
    }
}

}  // namespace

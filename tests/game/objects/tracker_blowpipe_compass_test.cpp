// The motion tracker, the blowpipe and the compass against the fake engine's panorama.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/objects/blowpipe.h"
#include "game/objects/compass.h"
#include "game/objects/fruit.h"
#include "game/objects/tracker.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "tests/support/object_fixture.h"

namespace {

// Gives view-dependent tools a panorama and a creature whose values a test can set. The fake
// engine answers a view query from width, origin and centre, while the global progress links are
// pointed at the fixture's own state, bearing and distance. A test changes these members, calls
// the tool and reads the result from the engine's calls. The links are global and would outlive
// the fixture, so TearDown puts the saved ones back.
class ViewToolTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        saved = g_ProgressLinks;
        g_ProgressLinks.pwSynthState = &synthState;
        g_ProgressLinks.pnSynthBearing = &synthBearing;
        g_ProgressLinks.pdSynthDistance = &synthDistance;
        // This lambda captures nothing, so the counter it raises has to be static, and it is reset
        // here because a static keeps its value from one test to the next.
        g_ProgressLinks.SynthAttack = [] { ++attacks; };
        attacks = 0;
        auto lend = engine->respond;
        // Captures this, not the numbers, so a change to width, origin or centre takes effect at
        // the next query.
        engine->respond = [this, lend](uint32_t code, ControlFunctionBlock* b) {
            if (lend) lend(code, b);
            if (code == kCfGetViewDirection && b) {
                b->value = width;
                b->handle = origin;
                b->index = centre;
            }
        };
    }
    void TearDown() override
    {
        g_ProgressLinks = saved;
        ObjectTest::TearDown();
    }
    // The positions of the animations opened, as "x,y".
    std::vector<std::string> Blips() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfOpenSpriteAnimation)
                out.push_back(std::to_string(int32_t{c.block.x}) + "," +
                              std::to_string(int32_t{c.block.y}));
        return out;
    }
    std::vector<uint32_t> Groups() const
    {
        std::vector<uint32_t> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfChangeGameObjectHoldingImagesGroup)
                out.push_back(uint32_t{c.block.handle});
        return out;
    }

    ProgressLinks saved{};
    uint16_t synthState = 4;
    int32_t synthBearing = 0;
    double synthDistance = 10.0;
    uint32_t width = 2560, origin = 1000, centre = 1000;
    static inline int attacks = 0;
};

TEST_F(ViewToolTest, TheTrackerBlipsAtTheStalkingCreaturesBearingWithinRange)
{
    CTracker tracker("tracker", 258);
    synthBearing = int32_t(centre) + 640;  // a quarter turn right
    tracker.UpdateDisplay(0);
    EXPECT_EQ(Blips(), (std::vector<std::string>{"467,280"}));

    struct Case {
        uint16_t state;
        double distance;
        uint32_t width;
        bool blips;
    };
    for (const Case& c : {Case{4, 20.0, 2560, true}, Case{4, 20.01, 2560, false},
                          Case{1, 1.0, 2560, false}, Case{4, 5.0, 0, false}}) {
        engine->calls.clear();
        synthState = c.state;
        synthDistance = c.distance;
        width = c.width;
        tracker.UpdateDisplay(0);
        EXPECT_EQ(Blips().size(), c.blips ? 1u : 0u)
            << c.state << " " << c.distance << " " << c.width;
    }
}

// A handle is good only in the engine session that gave it out. After a load the tracker must
// forget its old sweep, or putting it away would stop or release whatever sound now has that
// number.
TEST_F(ViewToolTest, AfterALoadPuttingTheTrackerAwayTouchesNoSoundOfTheLoadedGame)
{
    HandOutHandles(*engine, 7);
    CTracker tracker("tracker", 258);
    tracker.Select();
    ASSERT_EQ(tracker.m_dwSweep, 7u);
    const std::vector<uint8_t> record = Record(tracker);
    // The engine freed every sound with the load; handle 7 now plays another sound.
    plat::ByteReader in(record.data(), record.size());
    ASSERT_EQ(tracker.Load(in), 1u);
    tracker.StartLoadedGame();
    engine->calls.clear();
    tracker.Deselect();
    // Stopping or releasing other handles is allowed; only the stale 7 is forbidden.
    for (const auto& c : engine->calls) {
        if (c.code == kCfStopWaveSound || c.code == kCfReleaseWaveSound) {
            EXPECT_NE(uint32_t{c.block.handle}, 7u) << c.code;
        }
    }
    // Held again, it sweeps again.
    tracker.Select();
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 1u);
    EXPECT_NE(tracker.m_dwSweep, 0xFFFFFFFFu);
}

// The needle has eight image groups, each 2560 / 8 = 320 wide and centred on its direction. The
// offset is centre minus origin, wrapped into one turn and rounded to the nearest sector. For 1000
// and 5000 it is -4000, which wraps to 1120; that is 3.5 sectors, rounded up to 4, so group 5. For
// 9000 and 1000, 8000 wraps to 320 and gives group 2.
TEST_F(ViewToolTest, TheCompassNeedleFollowsTheViewInEightSectorsOnSitePagesOnly)
{
    CCompass compass("compass", 256);
    struct Case {
        uint32_t centre, origin;
        uint32_t group;
    };
    for (const Case& c : {Case{1000, 1000, 1}, Case{1320, 1000, 2}, Case{800, 1000, 8},
                          Case{1000, 5000, 5}, Case{9000, 1000, 2}}) {
        engine->calls.clear();
        centre = c.centre;
        origin = c.origin;
        compass.OnEnterPage("R1");
        EXPECT_EQ(Groups(), (std::vector<uint32_t>{c.group})) << c.centre << " " << c.origin;
    }
    // The list is cleared once for both calls below, so the empty result covers the X1 page as
    // well as the view of width 0.
    engine->calls.clear();
    compass.OnEnterPage("X1");
    width = 0;
    compass.OnEnterPage("R1");
    EXPECT_TRUE(Groups().empty());
}

// Adds a blowpipe and its ammunition to the panorama fixture. The pipe is a member and not in the
// world, while spines and birds are added to the world.
class BlowpipeTest : public ViewToolTest {
protected:
    // A cactus spine in the world's thorn list, carried or not.
    CFruit* Spine(const char* name, bool carried)
    {
        auto* spine = new CFruit(name, kFruitRaw, 1, nullptr, 1, 0.0, 0.0, 0.1, 0.0, 86400, 172800,
                                 259200, 0);
        g_World.AddFruitObject(spine);
        g_World.m_thornObjects.push_back(spine);
        spine->m_bCarrying = carried ? 1 : 0;
        return spine;
    }
    std::vector<std::string> Removed() const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfRemoveGameObject) out.emplace_back(c.block.object);
        return out;
    }
    // Raises the pipe by writing its variant, so a test can shoot without going through OnUse
    // first.
    void AtMouth() { std::strcpy(pipe.m_szVariant, "mouth"); }
    CBlowpipe pipe{"sb_blow", 228};
};

// Use does two things depending on the variant: it raises a lowered pipe, and fires one already at
// the mouth. A mask being worn prevents the raising. A spine that exists but is not carried gives
// message 95 and leaves the pipe raised.
TEST_F(BlowpipeTest, ItIsRaisedOnlyWithoutTheMaskAndFiresOnlyACarriedSpine)
{
    CGameObj mask("airmask", 1, 0, 1.0);
    g_Self.m_pAirMask = &mask;
    pipe.OnUse();
    EXPECT_STRNE(pipe.m_szVariant, "mouth");
    g_Self.m_pAirMask = nullptr;
    pipe.OnUse();
    EXPECT_STREQ(pipe.m_szVariant, "mouth");

    Spine("s8he1_1", false);
    engine->calls.clear();
    pipe.OnUse();
    EXPECT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 0u);
    EXPECT_STREQ(pipe.m_szVariant, "mouth");
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 95u);

    Spine("s8he1_2", true);
    engine->calls.clear();
    pipe.OnUse();
    ASSERT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 1u);
    // The spine used up is the carried one, though the uncarried one was added first.
    EXPECT_EQ(Removed(), (std::vector<std::string>{"s8he1_2"}));
}

// A target is Y followed by the bird's name, whatever the case. The bird weighs 2.0 and the player
// already carries 10.0, so an energy of 12.0 is just enough to be handed it; at 11.0 it is removed
// from the game. SYNTH_A sets off the creature's attack instead, and a name that matches no bird
// costs just the spine.
TEST_F(BlowpipeTest, AShotBirdIsHandedOverWhenItCanBeCarriedElseLost)
{
    auto* bird = new CGameObj("r3p_1", 1, 0, 2.0);
    g_World.AddGameObject(bird);
    g_Self.m_dWeightCarried = 10.0;
    struct Case {
        const char* target;
        double energy;
        std::vector<std::string> removed;  // after the spine
        uint32_t handedOver;
        int attacks;
    };
    for (const Case& c : {Case{"SYNTH_A", 20.0, {}, 0, 1}, Case{"YNOBIRD", 20.0, {}, 0, 0},
                          Case{"Y", 20.0, {}, 0, 0}, Case{"YR3P_1", 12.0, {}, 1, 0},
                          Case{"YR3P_1", 11.0, {"r3p_1"}, 0, 0}}) {
        AtMouth();
        // A shot uses up its spine whatever it hits, so each case needs a new one.
        Spine("s8he1_1", true);
        g_Self.m_dEnergy = c.energy;
        attacks = 0;
        engine->calls.clear();
        pipe.UseOn(c.target);
        std::vector<std::string> removed = Removed();
        ASSERT_FALSE(removed.empty()) << c.target;
        // The spine is removed first, before anything happens to the target; what remains is the
        // fate of the bird.
        removed.erase(removed.begin());
        EXPECT_EQ(removed, c.removed) << c.target;
        EXPECT_EQ(engine->Count(kCfDoHotspotAction), c.handedOver) << c.target;
        EXPECT_EQ(attacks, c.attacks) << c.target;
    }
    // Left by the last case, in which the bird was too heavy and was lost.
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 53u);
}

}  // namespace

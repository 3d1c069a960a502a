// The video recorder: only one video tape goes in, its movie plays round on the house's screen and
// reaches its milestone, Play plays it again once the engine let it go, and the record finds the
// tape again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/core/engine_fx.h"
#include "game/features/video_player.h"
#include "game/objects/video_tape.h"
#include "game/story/media_callbacks.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/media_event.h"
#include "tests/game/features/device_test.h"
#include "tests/game/features/machine_test.h"

namespace {

using Texts = std::vector<std::string>;

// Puts tapes into a video recorder, plays and ejects them, and checks its slot, the engine's movie
// calls and its record. The three tapes and the apple live in g_World, where a loaded record looks
// its tape up by name; the players are locals of the tests and never added there. OnApply fills
// the slot, OnButton plays or ejects, and the open movie's handle is kept in the global
// g_EngineFX, so the end of a movie comes back through OnMovieEvent rather than through the
// player.
class VideoPlayerTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        for (const char* name : {"video1", "video2", "video3"}) {
            auto* tape = new CVideoTape(name, 0, "movies\\house\\tapes\\tape.avi");
            g_World.AddGameObject(tape);
            tapes.push_back(tape);
        }
        // The third tape alone has a milestone, so tests that use it can see playing reach it.
        tapes[2]->m_dwPlayMilestone = 0x400;
        apple = new CGameObj("apple", 0, 0, 0.2);
        g_World.AddGameObject(apple);
        At("FPH1VID");
        engine->calls.clear();
    }
    std::vector<CVideoTape*> tapes;
    CGameObj* apple = nullptr;
};

TEST_F(VideoPlayerTest, OnlyOneVideoTapeGoesIn)
{
    CVideoPlayer player("fph1vid", 0, kPowerAlways);
    player.OnApply(apple, "YSLOT");
    EXPECT_EQ(player.m_pTape, nullptr);
    player.OnApply(tapes[2], "YSLOT");
    EXPECT_EQ(player.m_pTape, tapes[2]);
    EXPECT_STREQ(player.m_szTape, "video3");
    // The slot is taken, so the second tape is turned away with the same sound as the apple and
    // the first stays in.
    player.OnApply(tapes[0], "YSLOT");
    EXPECT_EQ(player.m_pTape, tapes[2]);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (Texts{"sounds\\features\\vid_doh.wav", "sounds\\features\\vid.wav",
                     "sounds\\features\\vid_doh.wav"}));
    // The hand is emptied once, for the accepted tape; a refused object stays held.
    EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 1u);
    EXPECT_EQ(Images(), (Texts{"InUse=1"}));
}

TEST_F(VideoPlayerTest, ATapePlaysOnTheScreenAgainAfterItEndsAndEjectingGivesItBack)
{
    CVideoPlayer player("fph1vid", 0, kPowerAlways);
    player.OnApply(tapes[2], "YSLOT");
    engine->calls.clear();
    player.OnButton("bPlay");
    ASSERT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    // Dereferencing the result is sound because the assertion above ended the test if no movie was
    // opened.
    const auto& open = *std::find_if(engine->calls.begin(), engine->calls.end(),
                                     [](const auto& c) { return c.code == kCfOpenAVIMovie; });
    EXPECT_EQ(open.text, "movies\\house\\tapes\\tape.avi");
    EXPECT_EQ(int32_t{open.block.x}, 2330);
    EXPECT_EQ(int32_t{open.block.y}, 411);
    // Opened looped: the tape plays round until it is stopped.
    EXPECT_EQ(uint32_t{open.block.flag2}, 1u);
    for (const auto& c : engine->calls) {
        if (c.code == kCfSetAVIMovieOwnerPage) {
            EXPECT_STREQ(c.block.page, "ph1");
        }
    }
    EXPECT_EQ(engine->Count(kCfSetAVIMovieOwnerPage), 1u);
    EXPECT_EQ(engine->Count(kCfPlayAVIMovie), 1u);
    EXPECT_NE(g_EngineFX.m_hAvi, 0xFFFFFFFFu);
    ASSERT_NE(g_ProgressLinks.pdwMilestones, nullptr);
    EXPECT_TRUE(*g_ProgressLinks.pdwMilestones & 0x400u);

    // The engine lets the tape go (its end notice, the library closing the movie and the
    // engine's release, all through the library's movie callback): the player stops, and Play
    // plays the tape again.
    const uint32_t movie = g_EngineFX.m_hAvi;
    // The player is not in g_World, so it has to be made the current feature for the movie's
    // events to reach it.
    MakeCurrent(&player);
    OnMovieEvent(movie, kMediaEventStopped, 0);
    // The stop notice makes the library close the movie; the handle and the player's state are
    // checked after the deleted notice that follows.
    EXPECT_EQ(engine->Count(kCfCloseAVIMovie), 1u);
    OnMovieEvent(movie, kMediaEventDeleted, 0);
    EXPECT_EQ(g_EngineFX.m_hAvi, 0xFFFFFFFFu);
    EXPECT_EQ(player.m_bRunning, 0);
    EXPECT_EQ(player.m_bActive, 0);
    engine->calls.clear();
    player.OnButton("bPlay");
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    EXPECT_EQ(engine->Count(kCfPlayAVIMovie), 1u);
    EXPECT_EQ(player.m_bRunning, 1);
    // The player is a local, so the global must not keep pointing at it.
    MakeCurrent(nullptr);

    engine->calls.clear();
    // The tape is playing again at this point, so ejecting has to end the playing as well as empty
    // the slot.
    player.OnButton("bEject");
    EXPECT_EQ(player.m_pTape, nullptr);
    EXPECT_STREQ(player.m_szTape, "none");
    EXPECT_EQ(player.m_bActive, 0);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (Texts{"sounds\\features\\click.wav", "sounds\\features\\eject.wav"}));
    EXPECT_EQ(engine->Count(kCfDoHotspotAction), 1u);
}

TEST_F(VideoPlayerTest, AwayFromItsPanelTheScreenShowsNoiseUnlessAMovieRuns)
{
    CVideoPlayer player("fph1vid", 0, kPowerAlways);
    // The fixture starts on the player's own page; on the room's page the same DisplayPanel call
    // opens the noise movie, with no tape in.
    At("PH1");
    player.DisplayPanel(1);
    ASSERT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    EXPECT_EQ(engine->calls.front().text, "movies\\house\\fph1vid\\noise.avi");
    engine->calls.clear();
    // Clearing the recorded calls did not close the noise movie, so the page jump finds one
    // running and must not open another.
    player.OnPageJump();
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);
}

TEST_F(VideoPlayerTest, ItsRecordNamesTheTapeAndALoadFindsOnlyAVideoTape)
{
    CVideoPlayer player("fph1vid", 0, kPowerAlways);
    player.OnApply(tapes[2], "YSLOT");
    const std::vector<uint8_t> record = SaveOf(player);
    // The tape is stored by name in an 11-byte field after the 40 common bytes; the pointer is
    // found again on load.
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 11);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data()) + 40), "video3");

    CVideoPlayer fresh("fph1vid", 0, kPowerAlways);
    EXPECT_EQ(LoadInto(fresh, Slot(record)), 1u);
    EXPECT_EQ(fresh.m_pTape, tapes[2]);
    EXPECT_EQ(SaveOf(fresh), record);

    std::vector<uint8_t> slot = Slot(record);
    // The whole field is zeroed first: copying the five letters over "video3" without an end mark
    // would leave "apple3".
    std::memset(slot.data() + 40, 0, 11);
    std::memcpy(slot.data() + 40, "apple", 5);
    // The apple exists in the world but is no video tape, so the load succeeds with an empty slot
    // and the name "none".
    EXPECT_EQ(LoadInto(fresh, slot), 1u);
    EXPECT_EQ(fresh.m_pTape, nullptr);
    EXPECT_STREQ(fresh.m_szTape, "none");

    // Another tape than the record's "video3", so a refused load that still changed the slot would
    // show.
    fresh.m_pTape = tapes[0];
    EXPECT_EQ(LoadInto(fresh, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(fresh.m_pTape, tapes[0]);
}

}  // namespace

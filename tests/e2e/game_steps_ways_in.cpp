#include "tests/e2e/game_steps_ways_in.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "tests/e2e/game_steps.h"

namespace {

constexpr uint32_t kSettle = 1000;
// The seal's door opens with a movie of a few seconds.
constexpr uint32_t kSealMost = 30000;
// Long enough in the tunnel's fumes for the lungs to suffer, looked at often enough to hear a
// cough of a second or so.
constexpr uint32_t kCoughMost = 600000;
constexpr uint32_t kCoughStep = 250;

// The hotspot clicked on the page shown, and the page it zooms into shown.
void ZoomInBy(const std::string& hotspot)
{
    ASSERT_TRUE(ClickHotspot(hotspot))
        << "no " << hotspot << " on '" << GameSession::PageName() << "'";
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows(hotspot)) << hotspot << " led to '" << GameSession::PageName() << "'";
}

}  // namespace

void OpenAPlantsPageFromTheView(GameSession&)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Shows("R4"));
    ASSERT_NO_FATAL_FAILURE(ZoomInBy("AR4BR"));
    EXPECT_TRUE(PictureShown("healthy"));
    ZoomOut();
    PassAtWalkingPace(kSettle);
    EXPECT_TRUE(Shows("R4")) << "back on '" << GameSession::PageName() << "'";
}

namespace {

// The tunnels begin beyond R10's hatch, opened on its page.
void OpenTheHatchIntoTheTunnels(GameSession& game)
{
    ASSERT_TRUE(WalkTo(game, "R10"));
    ASSERT_NO_FATAL_FAILURE(ZoomInBy("fr10htch"));
    ASSERT_TRUE(GameSession::Click("b_open"));
    PassAtWalkingPace(kSettle);
    if (!Shows("R10")) ZoomOut();
    PassAtWalkingPace(kSettle);
}

// The cough stems ("l_cough", "m_cough", "h_cough") of the sounds playing now.
void CoughsPlaying(std::set<std::string>& heard)
{
    for (uint32_t h = 0; h < kWaveSoundSlots; ++h) {
        const WaveSound* sound = g_aWaveSounds.Get(h);
        if (!sound) continue;
        const std::string path = sound->Path();
        const size_t at = path.find("_cough");
        if (at != std::string::npos && at > 0) heard.insert(path.substr(at - 1, 7));
    }
}

}  // namespace

void CoughInTheTunnelsFumes(GameSession& game)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(OpenTheHatchIntoTheTunnels(game));
    ASSERT_TRUE(WalkTo(game, "T1"));
    // The fumes sink in: first a light cough, then, after an hour of them, a medium one.
    std::set<std::string> heard;
    for (uint32_t waited = 0; waited < kCoughMost && heard.size() < 2; waited += kCoughStep) {
        PassAtWalkingPace(kCoughStep);
        CoughsPlaying(heard);
    }
    EXPECT_TRUE(heard.count("l_cough")) << "no light cough in the tunnel";
    EXPECT_TRUE(heard.count("m_cough")) << "no medium cough after an hour in the tunnel";
}

void TakeTheMemoFromTheBodyAtDB4(GameSession& game)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(OpenTheHatchIntoTheTunnels(game));
    // The seal along them opens to a held object used on its door.
    ASSERT_TRUE(WalkTo(game, "T3"));
    // Whatever lies there taken up and used on it.
    ASSERT_GE(PickUpAnObjectHere(), 0) << "nothing to take at '" << GameSession::PageName() << "'";
    ASSERT_TRUE(UseHeldObjectOn("yDoor"));
    for (uint32_t waited = 0; waited < kSealMost && !Enabled("L_T3T5"); waited += kSettle)
        PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("L_T3T5")) << "the seal did not open";
    ASSERT_TRUE(WalkTo(game, "DB4"))
        << "no way on foot to DB4 from '" << GameSession::PageName() << "'";
    EXPECT_TRUE(PictureShown("corvmemo")) << "the memo by the body does not show on the view";
    ASSERT_NO_FATAL_FAILURE(ZoomInBy("ndb4dead"));
    const int32_t memo = ObjectNamed("corvmemo");
    ASSERT_GE(memo, 0);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(memo))->dropZone);
    ASSERT_TRUE(Shows(zone.page)) << "the memo lies on " << zone.page;
    ASSERT_TRUE(ClickHotspot(zone.hotspot));
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), memo) << "the memo did not come into the hand";
    ZoomOut();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("DB4")) << "back on '" << GameSession::PageName() << "'";
    EXPECT_FALSE(PictureShown("corvmemo")) << "the view still shows the memo by the body";
}

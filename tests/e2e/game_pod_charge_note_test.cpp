// The pod with too little charge for a trip, read from the presented window: Go stays lit, and
// a click on it says why the pod does not go, over Go itself, where the player looks.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using GamePodChargeTest = GameStepsTest;

// A new game's pod holds the charge of two trips: to the savannah and back leaves it none. The
// savannah chosen again (its word known now), Go is lit; a click there starts no trip, and the
// place of Go shows the note instead.
TEST_F(GamePodChargeTest, GoWithoutATripsChargeSaysWhyOverGo)
{
    const char* const kWords = "No trip: too little charge";
    ASSERT_NO_FATAL_FAILURE(IntoThePodAtTheRainforest(game));
    ASSERT_TRUE(SetOffForTheSavannah());
    ASSERT_TRUE(WaitOutThePodsTrip());
    ASSERT_TRUE(ClickHotspot("b_br"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(ClickHotspot("b_Go") && MoviesPlayingFrom("pod.avi") > 0);
    ASSERT_TRUE(WaitOutThePodsTrip());

    ASSERT_TRUE(ClickHotspot("b_bs"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("b_Go")) << "Go is switched off for want of charge";
    PointerAside();
    PassAtWalkingPace(kSettle);
    EXPECT_FALSE(readme::SomePlateReads(kWords)) << "said before the click";
    const std::vector<uint32_t> go = HotspotAsPresented("b_Go");
    ASSERT_FALSE(go.empty()) << "Go is not in the window";
    ASSERT_TRUE(ClickHotspot("b_Go"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(MoviesPlayingFrom("pod.avi"), 0u) << "the pod set off without its charge";
    EXPECT_TRUE(PictureSeen("low_power")) << "nothing says why the pod does not go";
    EXPECT_TRUE(readme::SomePlateReads(kWords)) << "Go does not say why";
    EXPECT_GT(ShareChanged(go, HotspotAsPresented("b_Go")), 0.3)
        << "Go's place shows nothing new: the note lies elsewhere";
}

}  // namespace

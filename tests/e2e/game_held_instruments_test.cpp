// The instruments a player carries, read from the presented window: the compass in the hand
// shows the way the view faces and follows it as the view turns; the worn goggles show their
// charge, which runs down as game time passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace {

// Where the game's objects are drawn in the hand and worn, from the view's top left.
constexpr int32_t kHeldX = 480, kHeldY = 260;
constexpr int32_t kWornX = 8, kWornY = 8;
// Where the goggles' charge shows in their worn picture.
constexpr int32_t kChargeX = 440, kChargeY = 236;
constexpr uint32_t kHeadings = 8;
constexpr uint32_t kChargeSteps = 5;
constexpr uint32_t kKeySpace = 0x20;
// Long enough for a turned view to come to rest.
constexpr uint32_t kRest = 1000;

// Of pictures alike but in a detail, the number (from `first` to `last`) of the one that shows
// at (x, y) of the view, the best match of them; -1 when none of them shows.
template <typename Draw>
int32_t BestShown(uint32_t first, uint32_t last, int32_t x, int32_t y, Draw draw)
{
    int32_t best = -1;
    double bestShare = 0.0;
    for (uint32_t n = first; n <= last; ++n) {
        const sample::Canvas picture = draw(n);
        const double share = ShareOfPictureInView(picture, x, y);
        if (share >= 0.9 && share > bestShare) {
            best = static_cast<int32_t>(n);
            bestShare = share;
        }
    }
    return best;
}

// The heading (1 to 8) the compass in the hand shows; -1 when it shows none of them.
int32_t HeadingShown()
{
    return BestShown(1, kHeadings, kHeldX, kHeldY, [](uint32_t heading) {
        return gamepub::DrawHeading({gamepub::ObjectKind::kTool, "compass"}, heading, kHeadings,
                                    gamepub::kHeldPictureSide, sample::DefaultFontFile());
    });
}

// The step of the charge (0 to 5) the worn goggles show; -1 when they show none.
int32_t ChargeShown()
{
    return BestShown(0, kChargeSteps, kWornX + kChargeX, kWornY + kChargeY, [](uint32_t step) {
        return gamepub::DrawNamedPicture("power" + std::to_string(step), kChargeSteps,
                                         sample::DefaultFontFile());
    });
}

class HeldInstrumentsTest : public GameStepsTest {};

TEST_F(HeldInstrumentsTest, CompassInTheHandFollowsTheViewRound)
{
    const int32_t compass = ObjectNamed("compass");
    ASSERT_GE(compass, 0);
    ASSERT_TRUE(TakeUp(game, compass)) << "not taken up; at " << GameSession::PageName();
    // A first turn, the view let come to rest: what the pick-up's pan left gliding is over.
    GameSession::MoveTo(ViewCentre());
    TurnBy(gamepub::kPanoramaWidth / static_cast<int32_t>(kHeadings));
    GameSession::Wait(kRest);
    int32_t shown = HeadingShown();
    ASSERT_GT(shown, 0) << "the compass in the hand shows no heading";
    // An eighth of the way round at a time, once round: each turn moves the needle on by a
    // heading or, where the turn ran on a little, two, never back.
    for (uint32_t turn = 1; turn <= kHeadings; ++turn) {
        SCOPED_TRACE("turn " + std::to_string(turn));
        TurnBy(gamepub::kPanoramaWidth / static_cast<int32_t>(kHeadings));
        GameSession::Wait(kRest);
        const int32_t now = HeadingShown();
        ASSERT_GT(now, 0) << "the compass shows no heading after the view turned";
        const int32_t headings = static_cast<int32_t>(kHeadings);
        const int32_t moved = (now + headings - shown) % headings;
        EXPECT_TRUE(moved == 1 || moved == 2)
            << "from heading " << shown << " to " << now << " for an eighth of a turn";
        shown = now;
    }
    EXPECT_EQ(game.Log().find("failed for compass"), std::string::npos);
}

TEST_F(HeldInstrumentsTest, WornGogglesShowTheirChargeRunningDown)
{
    const int32_t goggles = ObjectNamed("goggles");
    ASSERT_GE(goggles, 0);
    ASSERT_TRUE(TakeUp(game, goggles)) << "not taken up; at " << GameSession::PageName();
    GameSession::MoveTo(ViewCentre());
    GameSession::Key(kKeySpace);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(goggles))->state, kObjectWorn);
    GameSession::Wait(kControlSettle);
    // A full charge: every step lit.
    EXPECT_EQ(ChargeShown(), static_cast<int32_t>(kChargeSteps));
    // An hour and more of a charge that lasts five: a step gone.
    RestAnHour();
    RestAnHour();
    GameSession::MoveTo(ViewCentre());
    GameSession::Wait(kControlSettle);
    const int32_t after = ChargeShown();
    EXPECT_GE(after, 0) << "the worn goggles show no charge";
    EXPECT_LT(after, static_cast<int32_t>(kChargeSteps)) << "the charge did not run down";
}

}  // namespace

// What the README promises a new player of the cold, a switched-off control on a dark page and
// the smoke's damage, read from the presented window after a player's own moves: a night in a
// basement turns COLD grey, then red; a lift car's way out that does not lead out now is framed
// in a grey that reads on the car's dark ground; the smoke's damaged lungs read cured once an
// inhaler is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using namespace readme;
using GameReadmeMoreTest = GameStepsTest;

// The temperature's place on the top bar, up to the health's.
constexpr int32_t kTempLeft = 414, kTempRight = 538;

// What the temperature's place shows: nothing, COLD in its colour, or something else.
std::string TemperatureWord()
{
    if (TopBarWordReads(kTempLeft, kTempRight, "")) return "";
    if (TopBarWordReads(kTempLeft, kTempRight, "COLD"))
        return "COLD " + ColourName(BodyWordColour(kTempLeft, kTempRight));
    return "something else";
}

// At BR, a basement, the player waits for the evening, then out the night an hour at a
// time: as the air falls toward the night's frost the top bar reads COLD in grey, and before
// dawn COLD in red.
TEST_F(GameReadmeMoreTest, ANightInABasementTurnsColdGreyThenRed)
{
    // A night at most; the body's update, every five seconds of the clock, redraws the top
    // bar after each hour.
    constexpr int kMostHours = 16;
    constexpr uint32_t kBodyRedraw = 6000;
    constexpr long kHour = 3600, kDay = 24 * kHour, kEvening = 18;
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "BR")) << GameSession::PageName();
    // The day waited out in one go, to the evening, by the body's clock.
    GameSession::Command("DUMPSELF");
    const long arrived = DumpedTime(game.Log(), "m_dwTimeLastUpdate") % kDay / kHour;
    const std::string untilEvening = std::to_string((kEvening + 24 - arrived) % 24 + 100);
    GameSession::Command("SKIP" + untilEvening.substr(1));
    std::vector<std::string> shown;
    for (int hour = 0; hour < kMostHours && (shown.empty() || shown.back() != "COLD red"); ++hour) {
        GameSession::Command("SKIP01");
        PassAtWalkingPace(kBodyRedraw);
        const std::string word = TemperatureWord();
        if (shown.empty() || shown.back() != word) shown.push_back(word);
    }
    ASSERT_FALSE(shown.empty());
    std::string read;
    for (const std::string& word : shown) read += "'" + word + "' ";
    SCOPED_TRACE("read in turn: " + read);
    EXPECT_EQ(shown.back(), "COLD red") << "no red COLD within a night";
    const auto red = std::find(shown.begin(), shown.end(), "COLD red");
    EXPECT_TRUE(red != shown.begin() && red != shown.end() && *(red - 1) == "COLD grey")
        << "COLD was not grey before it turned red";
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), "something else") == shown.end())
        << "the temperature's place read something other than COLD";
}

// The least contrast the eye reads a frame and its words by.
constexpr double kReadable = 3.0;

double ContrastOf(uint32_t a, uint32_t b)
{
    const double la = LightnessOf(a), lb = LightnessOf(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Called from R3, the lift's car stands at R3's stop on its dark ground: its way out to BR
// leads nowhere now and is framed grey, lighter than the dark grey of a light page, and the
// frame and its words stand out from the car's ground.
TEST_F(GameReadmeMoreTest, ASwitchedOffWayOutReadsOnTheLiftCarsDarkGround)
{
    constexpr const char* kWayOut = "L_LIFTBR";
    // The dark grey a switched-off control takes on a light page.
    constexpr uint32_t kDarkGrey = 0x404040;
    // The frame's own line and a pixel's margin inside it, left out of the words' box.
    constexpr int32_t kInside = 3;
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "R3")) << GameSession::PageName();
    ASSERT_TRUE(HitSteadily("frlift") && GameSession::Click("frlift"));
    ASSERT_TRUE(WaitForPage("frlift_002")) << GameSession::PageName();
    ASSERT_TRUE(GameSession::Click("b_Call"));
    ASSERT_TRUE(WaitForPage("BRLIFT_i")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    PointerAside();
    PassAtWalkingPace(kLook);
    EXPECT_FALSE(Enabled(kWayOut)) << "the way out to BR leads out at R3's stop";

    uint32_t frame = 0, ground = 0;
    ASSERT_TRUE(FrameAndPageAbove(kWayOut, &frame, &ground)) << "not in view";
    EXPECT_LT(LightnessOf(ground), LightnessOf(kDarkGrey)) << "the car's ground is not dark";
    EXPECT_EQ(ColourName(frame), "grey") << std::hex << frame;
    EXPECT_GT(LightnessOf(frame), LightnessOf(kDarkGrey))
        << "not lighter than dark grey: " << std::hex << frame;
    EXPECT_GE(ContrastOf(frame, ground), kReadable)
        << "lost on the car's ground: " << std::hex << frame << " on " << ground;

    // The words: pixels of the frame's ink inside it, on a ground they stand out from.
    const TCPage& page = g_pMainWnd->GetPage();
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(page.FindHotspot(kWayOut))];
    // The ground the words lie on: the commonest colour of the rows they take.
    long ink = 0;
    std::vector<uint32_t> beside;
    for (int32_t y = h.top + kInside; y < h.bottom - kInside; ++y) {
        const std::vector<uint32_t> row =
            PanelPixelsIn({h.left + kInside, y, h.right - kInside, y + 1});
        const auto inked = std::count(row.begin(), row.end(), frame);
        if (inked == 0) continue;
        ink += inked;
        for (const uint32_t rgb : row)
            if (rgb != frame) beside.push_back(rgb);
    }
    const uint32_t within = Commonest(beside);
    // A word of a few letters.
    constexpr long kSomeLetters = 40;
    EXPECT_GE(ink, kSomeLetters) << "no words in the frame's grey";
    EXPECT_GE(ContrastOf(frame, within), kReadable)
        << "the words are lost on the ground: " << std::hex << frame << " on " << within;

    // The car has a way out at two of its three stops: at the third's place nothing is drawn,
    // neither a frame nor its inner name.
    const int32_t none = page.FindHotspot("js_3");
    ASSERT_GE(none, 0);
    const HotspotRecord& n = page.Hotspots()[static_cast<size_t>(none)];
    const std::vector<uint32_t> there = PanelPixelsIn({n.left, n.top, n.right, n.bottom});
    EXPECT_EQ(std::count_if(there.begin(), there.end(),
                            [](uint32_t rgb) {
                                const std::string c = ColourName(rgb);
                                return c == "grey" || c == "yellow";
                            }),
              0)
        << "a way out at a stop the lift does not have is drawn";
}

// Where the status panel writes its first symptom.
constexpr plat::Point kFirstSymptom{407, 133};

// The status panel held open with its key reads the words as its first symptom.
bool FirstSymptomReads(const std::string& words)
{
    KeyState(kKeyTab, true);
    GameSession::Wait(kLook);
    const bool read = PanelWordsRead(words, kFirstSymptom);
    KeyState(kKeyTab, false);
    GameSession::Wait(kLook);
    return read;
}

// Game time passing until the status panel lists the symptom first, for at most a few of the
// body's updates.
bool ComesToBeListed(const std::string& words)
{
    constexpr uint32_t kBodyUpdatesMost = 20000;
    for (uint32_t waited = 0; waited < kBodyUpdatesMost; waited += kSettle) {
        if (FirstSymptomReads(words)) return true;
        PassAtWalkingPace(kSettle);
    }
    return FirstSymptomReads(words);
}

// An inhaler carried into the dead biome's smoke at T6: there the status panel lists "breathing
// difficulty"; walked out by the tunnels to T2's clean air, "smoke damaged lungs"; the inhaler
// taken with Space, "smoke damaged lungs (cured)".
TEST_F(GameReadmeMoreTest, AnInhalerCuresTheSmokesDamagedLungs)
{
    constexpr uint32_t kKeySpace = 0x20;
    const WalkPacing pacing;
    game.OpenTestMode();
    // An inhaler lying where a player finds it.
    int32_t inhaler = -1;
    for (const char* name : {"inhal1", "inhal2", "inhal3", "inhal4", "inhal5"}) {
        const int32_t n = ObjectNamed(name);
        if (n >= 0 && g_GameObjects.StateOf(static_cast<uint32_t>(n))->state == kObjectInDropZone &&
            !ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(n))->dropZone).page.empty())
            inhaler = n;
    }
    ASSERT_GE(inhaler, 0) << "no inhaler lies anywhere";
    ASSERT_TRUE(TakeUp(game, inhaler)) << GameSession::PageName();
    ASSERT_TRUE(Reach(game, "T6")) << GameSession::PageName();
    EXPECT_TRUE(ComesToBeListed("breathing difficulty")) << "no smoke at T6";
    // Out by the tunnels' own ways, T5 and T4 (where the dead biome's air still reaches), to T2.
    for (const auto& [link, site] :
         {std::pair{"L_T6T5", "T5"}, {"L_T5T4", "T4"}, {"L_T4T2", "T2"}}) {
        ASSERT_TRUE(WalkAlong(link) && WaitForPage(site)) << link << " " << GameSession::PageName();
    }
    ASSERT_TRUE(ComesToBeListed("smoke damaged lungs")) << "no damaged lungs in clean air";
    // Taken up, it went onto the objects bar; back into the hand from there.
    if (g_GameObjects.HeldObject() != inhaler) {
        ASSERT_TRUE(Unstash(inhaler));
    }
    WaitForAQuietMessageLine();
    GameSession::MoveTo(kPointerLow);
    GameSession::Key(kKeySpace);
    GameSession::Wait(kAfterALetter);
    EXPECT_TRUE(ComesToBeListed("smoke damaged lungs (cured)")) << "not cured";
}

}  // namespace

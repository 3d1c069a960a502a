// What the README promises a new player who plays without sound of the pictures, frames and
// pointer, read from the presented window after a player's own moves: the pod's Go saying why
// it does not go, the pointer's shapes, a grey frame readable on its page, frames' words and
// colours, the status panel's dial, and F7's screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/cursors.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/game_names.h"

namespace {

using namespace readme;
using GameReadmeScreenTest = GameStepsTest;

// At the first site the pointer at the view's centre tells what lies there: a leaf on a plant,
// a bag where an object lies; at R10 a no-entry sign on the way the shut hatch closes. On the
// plant's page, away from its fruit and its ways, a plain cross: nothing there can be clicked.
TEST_F(GameReadmeScreenTest, ThePointerTellsWhatLiesUnderIt)
{
    struct Pointing {
        const char* site;
        const char* hotspot;  // null: a place where an object lies
        int32_t image;
        const char* what;
    };
    const Pointing pointings[] = {
        {"R4", "AR4LI", CursorImageOfKind(gamepub::kCursorPlant), "a leaf"},
        {"R4", nullptr, CursorImageOfKind(gamepub::kCursorObject), "a bag"},
        {"R10", "Y_R10T1", CursorImageOfKind(gamepub::kCursorBlocked), "a no-entry sign"},
    };
    const WalkPacing pacing;
    for (const Pointing& pointing : pointings) {
        ASSERT_TRUE(Reach(game, pointing.site)) << GameSession::PageName();
        PassAtWalkingPace(kSettle);
        const std::string hotspot = pointing.hotspot ? pointing.hotspot : AnObjectsPlaceHere();
        SCOPED_TRACE(hotspot);
        ASSERT_TRUE(HitSteadily(hotspot));
        EXPECT_TRUE(CursorAt(ViewCentre(), static_cast<uint32_t>(pointing.image)))
            << "no " << pointing.what << " at the view's centre";
    }

    ASSERT_TRUE(ZoomInto(game, "R4", "AR4LI")) << GameSession::PageName();
    // The page's top left corner: the plant's page has nothing to click there.
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point corner{area.left + 20, area.top + 20};
    GameSession::MoveTo(corner);
    PassAtWalkingPace(kLook);
    ASSERT_LT(g_pMainWnd->GetPage().HotHotspot(), 0) << "a hotspot lies at the corner";
    EXPECT_TRUE(CursorAt(corner, kArrowCursorImage)) << "no plain cross where nothing is";
}

// The least contrast the eye reads a frame by.
constexpr double kReadable = 3.0;

// A control that does nothing now is drawn grey, and still reads against its page: the hatch's
// Open on its page once the hatch is open, and the closed hatch's frame on R10's view, over
// the sky, then, beside the open hatch's frame, which says so. Closed again, the hatch's Open
// is no longer grey.
TEST_F(GameReadmeScreenTest, AGreyFrameReadsOnItsPage)
{
    const WalkPacing pacing;
    const auto expectGreyAndReadable = [](const char* hotspot) {
        SCOPED_TRACE(hotspot);
        ASSERT_TRUE(TurnToPlaceOf(hotspot));
        PassAtWalkingPace(kLook);
        EXPECT_FALSE(Enabled(hotspot)) << "clickable";
        uint32_t frame = 0, above = 0;
        ASSERT_TRUE(FrameAndPageAbove(hotspot, &frame, &above)) << "not in view";
        const uint32_t r = frame >> 16 & 0xFF, g = frame >> 8 & 0xFF, b = frame & 0xFF;
        EXPECT_TRUE(r == g && g == b) << "not grey: " << std::hex << frame;
        const double lf = LightnessOf(frame), la = LightnessOf(above);
        EXPECT_GE((std::max(lf, la) + 0.05) / (std::min(lf, la) + 0.05), kReadable)
            << "lost on its page: " << std::hex << frame << " on " << above;
    };
    ASSERT_TRUE(Reach(game, "fr10htch")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("b_open"));
    PassAtWalkingPace(kSettle);
    expectGreyAndReadable("b_open");
    BackToTheView();
    ASSERT_TRUE(WaitForPage("R10"));
    PassAtWalkingPace(kSettle);
    expectGreyAndReadable("fr10htch_c");
    ASSERT_TRUE(TurnToPlaceOf("fr10htch_o"));
    PassAtWalkingPace(kLook);
    EXPECT_GE(WordsReadInFrame("fr10htch_o", {"Hatch open"}), kWordsRead)
        << "the open hatch's frame does not say so";
    ASSERT_TRUE(ClickHotspot("fr10htch_o") && WaitForPage("fr10htch"));
    ASSERT_TRUE(ClickHotspot("b_close"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    EXPECT_TRUE(Enabled("b_open")) << "Open is not clickable again once the hatch is closed";
    uint32_t frame = 0, above = 0;
    ASSERT_TRUE(FrameAndPageAbove("b_open", &frame, &above));
    EXPECT_FALSE((frame >> 16 & 0xFF) == (frame & 0xFF) && (frame >> 8 & 0xFF) == (frame & 0xFF))
        << "Open stays grey once the hatch is closed: " << std::hex << frame;
}

// Every frame is labelled, as a player reads it in the window: the hatch at R10 on its view,
// closed, in the light grey of a link to its page; the water tanks at BR in a machine's yellow,
// on a view that nothing moving draws afresh once the player has turned to them, and once the
// pointer is laid on them from the pod's side of the view, where they lie out of it; a target for a
// held object, in orange, with the objects that fit it as the top bar names them: the
// dispenser's pass reader takes any object.
TEST_F(GameReadmeScreenTest, FramesReadTheirWords)
{
    struct Frame {
        const char* site;
        const char* page;  // a machine's page opened from the site, or null
        const char* hotspot;
        std::vector<std::string> words;
        std::string colour;
        // Where the view is turned first, the frame out of it, to lay the pointer on the frame
        // from there; null: the view turned to the frame.
        const char* pointedFrom = nullptr;
    };
    const Frame frames[] = {
        {"R10", nullptr, "fr10htch_c", {"Hatch closed"}, "light grey"},
        {"BR", nullptr, "fbrtanks", {"Water tanks", "fbrtanks"}, "yellow"},
        {"BR", nullptr, "fbrtanks", {"Water tanks", "fbrtanks"}, "yellow", "frpod"},
        {"PH12", "fph12medbo", "yMediPass", {"Pass", "use any object"}, "orange"},
    };
    const WalkPacing pacing;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.hotspot);
        if (frame.page) {
            ASSERT_TRUE(ZoomInto(game, frame.site, frame.page)) << GameSession::PageName();
            PointerAside();
        } else {
            ASSERT_TRUE(Reach(game, frame.site)) << GameSession::PageName();
            if (frame.pointedFrom) {
                ASSERT_TRUE(TurnToPlaceOf(frame.pointedFrom));
                int32_t x = 0, y = 0, turnedX = 0, turnedY = 0;
                g_pMainWnd->GetScrollPosition(&turnedX, &turnedY);
                ASSERT_TRUE(GameSession::HitTest(frame.hotspot));
                g_pMainWnd->GetScrollPosition(&x, &y);
                ASSERT_TRUE(x != turnedX || y != turnedY) << "the frame lay in view already";
            } else {
                ASSERT_TRUE(TurnToPlaceOf(frame.hotspot));
            }
        }
        PassAtWalkingPace(kSettle);
        EXPECT_GE(WordsReadInFrame(frame.hotspot, frame.words), kWordsRead);
        uint32_t colour = 0, above = 0;
        ASSERT_TRUE(FrameAndPageAbove(frame.hotspot, &colour, &above));
        EXPECT_EQ(ColourName(colour), frame.colour) << std::hex << colour;
    }
}

// The ways into the pod as a player meets them: the door's Enter at BR, where the pod stands in
// a new game, framed as a way (yellow, "Enter"), not grey, and leading in; ridden to BS, the
// view's way back in there framed as where it leads ("Into the pod"), lit while it walks, not as
// the blocked way it becomes while the pod is away, and leading in.
TEST_F(GameReadmeScreenTest, TheWaysIntoThePodReadAsWaysAndLeadIn)
{
    const WalkPacing pacing;
    const auto expectLitWay = [](const std::string& hotspot,
                                 const std::vector<std::string>& words) {
        uint32_t colour = 0, above = 0;
        ASSERT_TRUE(FrameAndPageAbove(hotspot, &colour, &above));
        EXPECT_EQ(ColourName(colour), "yellow") << std::hex << colour;
        EXPECT_GE(WordsReadInFrame(hotspot, words), kWordsRead);
        EXPECT_LT(WordsReadInFrame(hotspot, {"Blocked way", "use any object"}), kWordsRead);
    };
    ASSERT_TRUE(Reach(game, "BR")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("frpod"));
    PassAtWalkingPace(kSettle);
    PointerAside();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows("frpod_O")) << GameSession::PageName();
    expectLitWay("b_Enter", {"Enter"});
    ASSERT_TRUE(ClickHotspot("b_Enter"));
    EXPECT_TRUE(WaitForPage("BPOD")) << GameSession::PageName();

    ASSERT_TRUE(SetOffForTheSavannah());
    ASSERT_TRUE(WaitOutThePodsTrip());
    ASSERT_TRUE(WalkAlong("L_BPODBS"));
    ASSERT_TRUE(WaitForPage("BS")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(TurnToPlaceOf("L_BSBPOD"));
    PassAtWalkingPace(kLook);
    expectLitWay("L_BSBPOD", {"Into the pod", "L_BSBPOD"});
    ASSERT_TRUE(WalkAlong("L_BSBPOD"));
    EXPECT_TRUE(WaitForPage("BPOD")) << GameSession::PageName();
}

// F7 in play writes the screen as the player sees it into a screenshot file beside the saved
// games; a second F7 writes the next file.
TEST_F(GameReadmeScreenTest, F7WritesWhatTheScreenShows)
{
    constexpr int32_t kWidth = 640, kHeight = 480;
    // The file's header and palette before its rows, which run bottom up.
    constexpr size_t kRowsAt = 14 + 40 + 1024;
    PointerAside();
    PassAtWalkingPace(kSettle);
    GameSession::Key(plat::VK_F7);
    GameSession::Wait(kLook);
    const std::string shot = game.StartFile("scrn0000.bmp");
    ASSERT_EQ(shot.size(), kRowsAt + size_t{kWidth} * kHeight) << "no screenshot written";
    const plat::HeadlessHost* host = Host();
    ASSERT_NE(host, nullptr);
    size_t same = 0;
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            const auto index = static_cast<uint8_t>(
                shot[kRowsAt + static_cast<size_t>(kHeight - 1 - y) * kWidth + x]);
            const size_t quad = 14 + 40 + size_t{index} * 4;
            const uint32_t rgb = uint32_t{static_cast<uint8_t>(shot[quad + 2])} << 16 |
                                 uint32_t{static_cast<uint8_t>(shot[quad + 1])} << 8 |
                                 static_cast<uint8_t>(shot[quad]);
            same += rgb == (host->PixelAt(x, y) & 0xFFFFFF);
        }
    }
    // The pointer aside and the view at rest: nearly every pixel as the screen shows it.
    EXPECT_GE(same * 100, size_t{kWidth} * kHeight * 95) << same << " pixels as shown";
    GameSession::Key(plat::VK_F7);
    GameSession::Wait(kLook);
    EXPECT_FALSE(game.StartFile("scrn0001.bmp").empty()) << "a second F7 wrote no new file";
}

// Which of the dial's four words the status panel lights: the one with the most bright pixels.
std::string LitPartOfTheDay()
{
    struct Word {
        const char* part;
        plat::Rect box;
    };
    // Where the panel writes them round its dial (dawn ends at the window's right edge).
    const Word words[] = {{"night", {560, 0, 620, 18}},
                          {"dawn", {598, 31, 640, 49}},
                          {"day", {565, 61, 610, 79}},
                          {"dusk", {521, 31, 562, 49}}};
    std::string lit;
    size_t most = 0;
    for (const Word& word : words) {
        size_t bright = 0;
        for (const uint32_t rgb : PanelPixelsIn(word.box)) bright += LightnessOf(rgb) > 0.3;
        if (bright > most) most = bright, lit = word.part;
    }
    return lit;
}

// Where the dial's slice points from its centre: "up", "right", "down" or "left", by the
// middle of its pixels, those of the colour nearest the slice's own.
std::string WhereTheDialPoints()
{
    constexpr int32_t kCentreX = 580, kCentreY = 40, kRadius = 17;
    const plat::Rect box{kCentreX - kRadius, kCentreY - kRadius, kCentreX + kRadius + 1,
                         kCentreY + kRadius + 1};
    const std::vector<uint32_t> pixels = PanelPixelsIn(box);
    // The slice's colour (78, 87, 70) as the palette in force shows it.
    const auto distance = [](uint32_t rgb) {
        const int32_t r = static_cast<int32_t>(rgb >> 16 & 0xFF) - 78;
        const int32_t g = static_cast<int32_t>(rgb >> 8 & 0xFF) - 87;
        const int32_t b = static_cast<int32_t>(rgb & 0xFF) - 70;
        return r * r + g * g + b * b;
    };
    const uint32_t slice =
        *std::min_element(pixels.begin(), pixels.end(),
                          [&](uint32_t a, uint32_t b) { return distance(a) < distance(b); });
    long sumX = 0, sumY = 0, count = 0;
    const int32_t width = box.right - box.left;
    for (size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] != slice) continue;
        sumX += static_cast<long>(i % width) + box.left - kCentreX;
        sumY += static_cast<long>(i / width) + box.top - kCentreY;
        ++count;
    }
    if (count == 0) return "";
    const double x = double(sumX) / count, y = double(sumY) / count;
    if (std::abs(x) > std::abs(y)) return x > 0 ? "right" : "left";
    return y > 0 ? "down" : "up";
}

// The status panel's dial, the game's clock, read at midnight, six in the morning, noon and six
// in the evening: its slice points up, right, down and left, and the part of the day it is
// (night, dawn, day, dusk) is lit.
TEST_F(GameReadmeScreenTest, TheDialTellsTheTimeOfDay)
{
    struct Time {
        long hour;
        const char* points;
        const char* part;
    };
    const Time times[] = {
        {0, "up", "night"}, {6, "right", "dawn"}, {12, "down", "day"}, {18, "left", "dusk"}};
    game.OpenTestMode();
    for (const Time& time : times) {
        SCOPED_TRACE(time.part);
        GameSession::Command("DUMPSELF");
        const long now = DumpedTime(game.Log(), "m_dwTimeLastUpdate");
        const long hour = (now % 86400) / 3600;
        const long skip = (time.hour + 24 - hour) % 24;
        if (skip > 0) {
            GameSession::Command("SKIP" + std::to_string(skip / 10) + std::to_string(skip % 10));
        }
        KeyState(kKeyTab, true);
        GameSession::Wait(kLook);
        EXPECT_EQ(WhereTheDialPoints(), time.points);
        EXPECT_EQ(LitPartOfTheDay(), time.part);
        KeyState(kKeyTab, false);
        GameSession::Wait(kLook);
    }
}

// In the pod at BR, the savannah chosen and another stop's word typed: the pod's screen reads
// "NOT ACCEPTED" in red at its right end, and it stays while the next word is typed at once.
TEST_F(GameReadmeScreenTest, AWrongWordAtThePodReadsNotAcceptedInRed)
{
    // The pod's screen's right end and its top line, where the refusal stands.
    static constexpr plat::Point kScreenEnd{407, 276};
    const auto refusalReads = [](uint32_t* colour) {
        // Its last letter a few pixels in from the screen's edge.
        for (int32_t end = kScreenEnd.x - 4; end <= kScreenEnd.x; ++end)
            if (WordsEndingAtRead("NOT ACCEPTED", {end, kScreenEnd.y}, colour)) return true;
        return false;
    };
    ASSERT_NO_FATAL_FAILURE(IntoThePodAtTheRainforest(game));
    ASSERT_TRUE(ClickHotspot("b_bs"));
    GameSession::MoveTo(kPointerLow);
    GameSession::Wait(kSettle);
    EXPECT_FALSE(refusalReads(nullptr)) << "refused before a word";
    GameSession::Type("GOMBRA\r");
    GameSession::Wait(kSettle);
    uint32_t colour = 0;
    EXPECT_TRUE(refusalReads(&colour)) << "the refusal does not read";
    EXPECT_EQ(ColourName(colour), "red") << std::hex << colour;
    GameSession::Type("PRAX");
    GameSession::Wait(kLook);
    EXPECT_TRUE(refusalReads(nullptr)) << "the next word covers the refusal";
    GameSession::Type("LET\r");
    GameSession::Wait(kSettle);
    EXPECT_TRUE(Enabled("b_Go")) << "the right word after a wrong one was not taken";
}

}  // namespace

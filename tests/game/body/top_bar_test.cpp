// The top text bar: the state words and their colours, the message line with its expiry and
// queue, captions and hints, drawn into a 640 x 56 surface the fake engine lends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"
#include "tests/game/body/top_bar_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

using namespace topbartest;

using Colour = std::vector<uint8_t>;

TEST_F(TopBarTest, StateWordsTakeTheirSeverityColours)
{
    // The rows sit on both sides of each limit: 19.9 is still red while 20.0 is grey, and 45.4 is
    // still grey while 45.5 shows no word.
    const struct {
        double nutrition;
        Colour hungry;
    } hunger[] = {{19.9, {kRed}}, {20.0, {kGrey}}, {45.4, {kGrey}}, {45.5, {}}};
    for (const auto& row : hunger) {
        g_Self.m_dNutrition = row.nutrition;
        g_Self.DisplayTopBar(0, 0, 0, 0);
        EXPECT_EQ(Colours(34, 18, 150, 36), row.hungry) << row.nutrition;
    }
    // The last row left nutrition at 45.5, so state 3 goes with no word being shown, as it does
    // for temperature below.
    EXPECT_EQ(g_Self.m_wNutritionState, 3u);

    // The scale has a word at both ends: states 1 and 5 are red, 2 and 4 grey, and 3 has none.
    // 73.0 is still grey and 73.1 is red. The last row returns to 50.0 straight after a red word,
    // so it also proves that the word is wiped when none replaces it.
    const struct {
        double temperature;
        uint16_t state;
        Colour word;
    } heat[] = {{26.9, 1, {kRed}},  {39.9, 2, {kGrey}}, {65.0, 3, {}},
                {73.0, 4, {kGrey}}, {73.1, 5, {kRed}},  {50.0, 3, {}}};
    for (const auto& row : heat) {
        g_Self.m_dTemperature = row.temperature;
        g_Self.DisplayTopBar(0, 0, 0, 0);
        EXPECT_EQ(g_Self.m_wTempState, row.state) << row.temperature;
        EXPECT_EQ(Colours(414, 18, 464, 36), row.word) << row.temperature;
    }
    g_Self.m_dHealth = 9.0;
    g_Self.DisplayTopBar(0, 0, 0, 0);
    EXPECT_EQ(Colours(538, 18, 638, 36), Colour{kRed});
    // Going from 9.0 to 90.0 must remove the red word, not merely stop drawing it.
    g_Self.m_dHealth = 90.0;
    g_Self.DisplayTopBar(0, 0, 0, 0);
    EXPECT_EQ(Colours(538, 18, 638, 36), Colour{});
    // Each window context taken from the engine during the draws above must have been given back,
    // so the two counts agree.
    EXPECT_EQ(engine->Count(kCfReleaseEngineWindowDC), engine->Count(kCfGetEngineWindowDC));
}

TEST_F(TopBarTest, AMessageLastsThreeSecondsThenTheQueuedOneThenABlank)
{
    // The message goes up at tick t, which starts its three seconds. All later times in this test
    // are offsets from that same tick.
    g_Self.DisplayTopBar(1, 51, kTopBarBlank, 0);
    EXPECT_EQ(g_Self.m_nMessageID, 51u);
    EXPECT_EQ(Colours(0, 36, 640, 56), Colour{kCream});
    At(1000);
    // Message 51 still holds the line, so the hint goes into the queue and leaves the shown id
    // alone.
    g_Self.ShowHint(377);
    EXPECT_EQ(g_Self.m_nQueuedID, 377u);
    EXPECT_EQ(g_Self.m_nMessageID, 51u);
    // The limit is strict: at exactly 3000 ms the message is still up, and it takes 3001 to end
    // it.
    At(3000);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 51u);
    At(3001);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 377u);
    EXPECT_EQ(g_Self.m_nQueuedID, 0u);
    // The queued hint gets a full three seconds from the moment it was shown, not from when it was
    // queued: 3001 + 3000 = 6001 is its last tick, and 6002 brings the blank.
    At(6001);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 377u);
    At(6002);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, kTopBarBlank);
    EXPECT_EQ(Colours(0, 36, 640, 56), Colour{});
    // The blank line stays as it is: nothing is drawn again, however long it stays up.
    EXPECT_EQ(g_dwMessageExpiry, 0u);
    // Earlier calls are dropped so that any call left in the list was made by the blank line.
    engine->calls.clear();
    // The first two steps are each 3001 ms after the one before (6002, 9003, 12004), so a blank
    // that was timed like a message would be caught drawing again. The loop's t hides the
    // fixture's only here; At still adds the fixture's own.
    for (uint32_t t : {9003u, 12004u, 60000u}) {
        At(t);
        g_Self.UpdateMessageLine();
    }
    EXPECT_TRUE(engine->calls.empty());

    // A hint with no message shown goes up at once.
    g_Self.m_nMessageID = 0;
    g_Self.ShowHint(372);
    EXPECT_EQ(g_Self.m_nMessageID, 372u);
}

TEST_F(TopBarTest, OnlyANewPairBlanksTheLineFirst)
{
    g_Self.DisplayTopBar(1, 51, kTopBarBlank, 0);
    // A marker on the message line works as a probe: it survives text drawn over the line and
    // disappears only when the line is blanked first.
    Pixel(1, 40) = kMarker;
    g_Self.DisplayTopBar(1, 51, kTopBarBlank, 0);
    EXPECT_EQ(Pixel(1, 40), kMarker) << "the same pair is drawn over itself";
    // The first id is unchanged, but 52 as the second part makes a new pair, so the line is
    // blanked.
    g_Self.DisplayTopBar(1, 51, 52, 0);
    EXPECT_EQ(g_Self.m_nSecondID, 52u);
    EXPECT_EQ(Pixel(1, 40), kBlack);
    // Second 0 keeps the second part; 0xFFFF drops it.
    Pixel(1, 40) = kMarker;
    g_Self.DisplayTopBar(1, 51, 0, 0);
    EXPECT_EQ(Pixel(1, 40), kMarker);
    g_Self.DisplayTopBar(1, 51, kTopBarBlank, 0);
    EXPECT_EQ(g_Self.m_nSecondID, 0u);
    EXPECT_EQ(Pixel(1, 40), kBlack);
    // The message line keeps its own pair.
    Pixel(1, 40) = kMarker;
    g_Self.DisplayMessageLine(51, kTopBarBlank);
    EXPECT_EQ(Pixel(1, 40), kBlack);
}

TEST_F(TopBarTest, NothingIsDrawnOrChangedWhereTheBarIsNotShown)
{
    CFeature ownWindow("fpanel", 0, 0);
    ownWindow.m_bOwnsWindow = 1;
    // Each row sets up one condition that must keep the bar from drawing. The lambdas capture
    // nothing so that they convert to plain function pointers, which is why the feature comes in
    // as an argument.
    const struct {
        const char* why;
        void (*set)(CFeature*);
    } rows[] = {
        {"game not running", [](CFeature*) { g_bGameRunning = 0; }},
        {"window unknown", [](CFeature*) { g_Self.m_nTextWindow = kTextWindowUnknown; }},
        {"panel shown", [](CFeature*) { g_Self.m_bPanelShown = 1; }},
        {"feature's own window", [](CFeature* f) { g_Self.m_pFeature = f; }},
        {"E page", [](CFeature*) { std::snprintf(g_Self.m_szLocation, 12, "eDeath"); }},
        {"asleep", [](CFeature*) { g_Self.m_bConscious = 0; }},
    };
    for (const auto& row : rows) {
        row.set(&ownWindow);
        engine->calls.clear();
        // The ids passed are not zero, so one stored in spite of the condition would show up
        // against the zeros expected below.
        g_Self.DisplayTopBar(1, 51, kTopBarBlank, 9);
        EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 0u) << row.why;
        EXPECT_EQ(g_Self.m_nMessageID, 0u) << row.why;
        EXPECT_EQ(g_Self.m_nQueuedID, 0u) << row.why;
        // All the conditions are put back after each row, whichever was set, so the next row is
        // stopped by its own condition alone.
        g_bGameRunning = 1;
        g_Self.m_nTextWindow = kTextWindow;
        g_Self.m_bPanelShown = 0;
        g_Self.m_pFeature = nullptr;
        std::snprintf(g_Self.m_szLocation, 12, "R4");
        g_Self.m_bConscious = 1;
    }
    // No context lent: nothing changes either.
    engine->respond = nullptr;
    engine->answers = {2};
    g_Self.DisplayTopBar(1, 51, kTopBarBlank, 9);
    EXPECT_EQ(g_Self.m_nMessageID, 0u);
    EXPECT_EQ(g_Self.m_nQueuedID, 0u);
    EXPECT_EQ(g_dwMessageExpiry, 0u);
}

TEST_F(TopBarTest, ClearsFillTheirRectanglesAndTheWindow)
{
    // The whole surface is marked first, so each pixel read later shows whether a clear reached
    // it.
    for (int32_t y = 0; y < 56; ++y)
        for (int32_t x = 0; x < 640; ++x) Pixel(x, y) = kMarker;
    // The caption line starts at row 36, so row 35 must keep its marker.
    g_Self.ClearCaptionLine();
    EXPECT_EQ(Pixel(0, 36), kBlack);
    EXPECT_EQ(Pixel(0, 35), kMarker);
    g_Self.ClearTopBar();
    // The fill reaches column 638 and row 54 but leaves the last column, 639, and the last row,
    // 55, as they were.
    EXPECT_EQ(Pixel(638, 54), kBlack);
    EXPECT_EQ(Pixel(639, 0), kMarker);
    EXPECT_EQ(Pixel(0, 55), kMarker);
    g_Self.ClearTextWindow();
    ASSERT_EQ(engine->Count(kCfClearWindow), 1u);
    // The unary plus makes a temporary copy of the field, so the macro binds its reference to the
    // copy and not to the field itself.
    EXPECT_EQ(+engine->calls.back().block.window, kTextWindow);
}

// The caption step: the hotspot rests under the cursor until its due tick has passed.
class CaptionTest : public TopBarTest {
protected:
    // The id shown for the hotspot, or 0.
    uint32_t CaptionFor(const char* hotspot)
    {
        // A message still on its time would make the caption wait, so the line is emptied and its
        // expiry dropped before each try. This also lets one test ask for many hotspots in a row.
        g_Self.m_nMessageID = 0;
        g_dwMessageExpiry = 0;
        std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "%s", hotspot);
        // A caption comes only once its due tick has passed, so the clock moves one tick beyond
        // the 500 ms set here.
        g_Self.m_dwCaptionDue = plat::GetTickCount() + 500;
        plat::AdvanceManualTick(501);
        g_Self.UpdateMessageLine();
        return g_Self.m_bCaptionShown ? g_Self.m_nMessageID : 0;
    }
    void SetUp() override
    {
        // The base class must run first, as it prepares the game and the bar that the sites are
        // added to.
        TopBarTest::SetUp();
        site = new RecordingSite("R1");
        last = new RecordingSite("R2");
        g_World.AddSite(site);
        g_World.AddSite(last);
        // The player stands at the first site and came from the second, so a path leading to the
        // second counts as the way back.
        g_Self.m_pSite = site;
        g_Self.m_pLastSite = last;
    }
    // Adds a path that starts at the current site. The image name is what a hotspot's name is
    // matched against, and the flags and destination decide which caption it gets.
    CPath* AddPath(const char* image, uint32_t flags, CSite* destination)
    {
        auto* path = new CPath();
        std::snprintf(path->m_szImage, sizeof path->m_szImage, "%s", image);
        path->m_dwDisplayFlags = flags;
        path->m_pSite = site;
        path->m_pDestination = destination;
        site->AddPath(path);
        return path;
    }
    CSite* site = nullptr;
    CSite* last = nullptr;
};

TEST_F(CaptionTest, FuseHotspotsOfAFuseBoxNameTheirCircuit)
{
    CFeature box("fbrfuse", kFeatureMessagesWithoutPower, 0);
    g_Self.m_pFeature = &box;
    g_Self.m_dwFlags |= kSelfHelpOn;
    // The caption id is 378 plus the number after the underscore: 12 gives 390, 1 gives 379 and 19
    // gives 397. Letters after the number are ignored, as in BFUSE_19X.
    EXPECT_EQ(CaptionFor("BFUSE_12"), 390u);
    EXPECT_EQ(CaptionFor("BFUSE_1"), 379u);
    EXPECT_EQ(CaptionFor("BFUSE_19X"), 397u);
    // Only 1 to 19 name a circuit, so 20 and 0 give nothing, and neither does a name without an
    // underscore and a number directly after it.
    for (const char* none :
         {"BFUSE_20", "BFUSE_0", "BFUSE", "BFUSE_", "BFUSE_X1", "BFUSEA123456"}) {
        EXPECT_EQ(CaptionFor(none), 0u) << none;
    }
    // The same hotspot on a feature that is no fuse box has no caption, so the name alone is not
    // enough.
    CFeature plain("fbr3watpmp", 0, 0);
    g_Self.m_pFeature = &plain;
    EXPECT_EQ(CaptionFor("BFUSE_12"), 0u);
}

TEST_F(CaptionTest, PathsTellWhyTheyAreBlocked)
{
    // The blocked paths mostly lead to the last site too, yet each must give its own reason rather
    // than 41: being blocked outranks being the way back. The tree and river rows differ only in
    // the 0x100 bit, which turns 122 into 356.
    AddPath("L_BACK", 0, last);
    AddPath("L_ON", 0, site);
    AddPath("L_FLOOD", 0x80001000, last);
    AddPath("L_WEEDS", 0x80002000, last);
    AddPath("L_TREE", 0x80008100, last);
    AddPath("L_RIVER", 0x80008000, last);
    AddPath("L_LOCK", 0x80010000, last);
    AddPath("L_CLIFF", 0x80020000, last);
    // This has the cliff's 0x00020000 bit without the top bit, and gets no caption: the reason
    // counts only when the top bit is set as well.
    AddPath("L_OPEN", 0x00020000, site);
    CBiomeCel cel("R1", nullptr, nullptr, 0);
    g_Self.m_pCel = &cel;
    // Y_BACK finds the path added as L_BACK, so the two names need not share their first letter.
    const struct {
        const char* hotspot;
        uint32_t id;
    } rows[] = {{"L_BACK", 41},  {"L_ON", 0},      {"L_FLOOD", 1},  {"L_WEEDS", 40},
                {"L_TREE", 356}, {"L_RIVER", 122}, {"L_LOCK", 121}, {"L_CLIFF", 173},
                {"L_OPEN", 0},   {"Y_BACK", 41}};
    for (const auto& row : rows) EXPECT_EQ(CaptionFor(row.hotspot), row.id) << row.hotspot;
    // Of all the captions asked for, one alone loads a sound, and it does so once.
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              std::vector<std::string>{"sounds\\house\\padlock.wav"});
    // The flooded path has not changed, but rain in the cel turns its caption from 1 into 39.
    cel.m_dwFlags |= kCelRaining;
    EXPECT_EQ(CaptionFor("L_FLOOD"), 39u);
}

TEST_F(CaptionTest, HelpHintsByTheHotspotsFirstLetter)
{
    // These two hotspots do have hints, as the rows below show, so 0 here comes from the help flag
    // being off.
    EXPECT_EQ(CaptionFor("YWATER1"), 0u) << "help off";
    EXPECT_EQ(CaptionFor("A_FERN"), 0u) << "help off";
    g_Self.m_dwFlags |= kSelfHelpOn;
    // The engine finds a drop-zone for every place; an object lies only in the one numbered 1.
    const auto respond = engine->respond;
    // The earlier responder is kept by copy and called first, so the bar still gets its surface;
    // only the drop-zone answers are then overwritten. The comparison yields handle 1 for D_1 and
    // FUSE_1 and 0 for other places.
    engine->respond = [respond](uint32_t code, ControlFunctionBlock* b) {
        if (respond) respond(code, b);
        if (b && code == kCfGetHotspotDropZone)
            b->handle =
                std::strcmp(b->hotspot, "D_1") == 0 || std::strcmp(b->hotspot, "FUSE_1") == 0;
        if (b && code == kCfGetDropZoneInfo && b->handle == 1)
            std::snprintf(b->object, sizeof b->object, "fuse3");
    };
    // The feature is put into the world so that a hotspot bearing its name is recognised as a
    // machine, giving 362.
    g_World.AddFeature(new CFeature("FBR3WATPMP", 0, 0));
    // The first letter is not always enough: YWATER1 and YPOOLWORMS get 368 while YPOND gets
    // nothing. R_FRUIT gives 0 here because no plant has been set yet.
    const struct {
        const char* hotspot;
        uint32_t id;
    } rows[] = {{"YWATER1", 368}, {"YPOOLWORMS", 368}, {"YPOND", 0},        {"A_FERN", 363},
                {"D_1", 365},     {"D_2", 0},          {"FBR3WATPMP", 362}, {"FUSE_1", 365},
                {"FUSE_2", 0},    {"L_R1R9", 364},     {"O_FRUIT", 367},    {"R_FRUIT", 0},
                {"B_X", 0}};
    // An empty place offers nothing to pick up; a machine's own place (a fuse box's holder)
    // is no machine to look into.
    for (const auto& row : rows) EXPECT_EQ(CaptionFor(row.hotspot), row.id) << row.hotspot;

    // The two plants differ in flag 0x8, and that alone decides whether the fruit hint 366 is
    // offered.
    CPlant reachable("p1", 0), high("p2", 0x8);
    g_Self.m_pPlant = &reachable;
    EXPECT_EQ(CaptionFor("R_FRUIT"), 366u);
    g_Self.m_pPlant = &high;
    EXPECT_EQ(CaptionFor("R_FRUIT"), 0u);
}

TEST_F(CaptionTest, CaptionsWaitForTheirDueTickAndTheSitesHold)
{
    g_Self.m_dwFlags |= kSelfHelpOn;
    std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "A_FERN");
    // Two waits overlap: the caption is due after 500 ms, but the hold lasts until 6000. At 500
    // neither has passed, at 5000 only the first has, and at 6001 both have.
    g_Self.m_dwCaptionDue = t + 500;
    g_dwCaptionHold = t + 6000;
    At(500);
    g_Self.UpdateMessageLine();
    At(5000);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_bCaptionShown, 0u);
    // The due tick must survive the hold; if it were cleared here, the caption would be lost
    // instead of late.
    EXPECT_EQ(g_Self.m_dwCaptionDue, t + 500);
    At(6001);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 363u);
    EXPECT_EQ(g_Self.m_bCaptionShown, 1u);
    EXPECT_EQ(g_Self.m_dwCaptionDue, 0u);
    // A new message takes the caption's place.
    g_Self.DisplayTopBar(1, 51, kTopBarBlank, 0);
    EXPECT_EQ(g_Self.m_bCaptionShown, 0u);
}

// A message keeps the line for its three seconds: the caption of the hotspot under the cursor
// (the way back, clicked and refused as it lit) waits for it, then follows; a caption already
// shown gives way at once to the next hotspot's.
TEST_F(CaptionTest, ACaptionDueWhileAMessageShowsWaitsForIt)
{
    AddPath("L_BACK", 0, last);
    AddPath("L_CLIFF", 0x80020000, site);
    constexpr uint32_t kCarryingTooMuch = 52;
    std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "L_BACK");
    g_Self.m_dwCaptionDue = t + 500;
    At(100);
    // Shown at 100, the message lasts through 3100. The caption falls due at 500, so the updates
    // from 501 on all find it waiting.
    g_Self.DisplayTopBar(1, kCarryingTooMuch, kTopBarBlank, 0);
    for (uint32_t ms : {501u, 1500u, 3100u}) {
        At(ms);
        g_Self.UpdateMessageLine();
        EXPECT_EQ(g_Self.m_nMessageID, kCarryingTooMuch) << "at " << ms << " ms";
    }
    At(3101);
    g_Self.UpdateMessageLine();
    // A second update follows the one that ends the message, so the caption need not appear in the
    // same step.
    At(3102);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 41u) << "the caption did not follow the message";
    EXPECT_EQ(g_Self.m_bCaptionShown, 1u);

    std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "L_CLIFF");
    // The first caption went up at about 3100, so at 3601 it has had some 500 ms. A message would
    // still hold the line then, but a caption must not.
    g_Self.m_dwCaptionDue = t + 3600;
    At(3601);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 173u) << "a caption held back the next one";

    // A hint (what to do with an object just taken) gives way as a caption does.
    constexpr uint32_t kHintStashOrDrop = 370;
    // With the id at 0 the line counts as free, so the hint is shown at once and not queued.
    g_Self.m_nMessageID = 0;
    g_Self.ShowHint(kHintStashOrDrop);
    ASSERT_EQ(g_Self.m_nMessageID, kHintStashOrDrop);
    std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "L_BACK");
    g_Self.m_dwCaptionDue = t + 4000;
    At(4001);
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 41u) << "a hint held back the caption";
}

TEST_F(TopBarTest, FeaturesShowTheirMessagesOnTheBar)
{
    g_World.m_dwPowerFlags = 0;
    CFeature pump("fbr3watpmp", 0, 0x01000002);
    pump.DisplayPage("FBR3WATPMP");
    EXPECT_EQ(g_Self.m_nMessageID, 190u);
    std::snprintf(g_Self.m_szLocation, 12, "FBR3WATPMP");
    g_Self.m_dwFlags |= kSelfHelpOn;
    // Message 190 would otherwise still hold the line and send the page's hint to the queue.
    g_Self.m_nMessageID = 0;
    pump.OnEnterPage("FBR3WATPMP");
    EXPECT_EQ(g_Self.m_nMessageID, 369u);
}

}  // namespace

// A hint given at the pointer (what to do with an object just taken) stays while the pointer
// rests, shown or queued behind a message; it goes once the cursor moves, the view pans under
// the pointer or a hotspot lights, and the message it waited behind keeps its time.
TEST_F(TopBarTest, AHintAtThePointerGoesOnceThePointerMovesOn)
{
    constexpr uint32_t kHint = 370;
    constexpr uint32_t kMessage = 51;
    uint32_t viewCentre = 700;
    const auto respond = engine->respond;
    // The view's direction is read from a local variable held by reference, so a row can pan the
    // view simply by changing it.
    engine->respond = [respond, &viewCentre](uint32_t code, ControlFunctionBlock* b) {
        if (respond) respond(code, b);
        if (b && code == kCfGetViewDirection) b->index = viewCentre;
    };
    const struct {
        const char* move;
        void (*act)(uint32_t& view);
        bool stays;
    } rows[] = {
        {"nothing", [](uint32_t&) {}, true},
        {"the cursor", [](uint32_t&) { plat::SetCursorPos(321, 240); }, false},
        {"the view", [](uint32_t& view) { view += 30; }, false},
        {"a hotspot lit", [](uint32_t&) { g_Self.NoteHotspotLit(); }, false},
    };
    for (const auto& row : rows) {
        // Each move is tried on a hint already shown and on one queued behind a message.
        for (const bool behindAMessage : {false, true}) {
            SCOPED_TRACE(std::string(row.move) + (behindAMessage ? ", queued" : ", shown"));
            // The cursor, view, ids and clock go back to the same start before the hint is given,
            // since the hint is judged by whether the pointer has moved since then.
            plat::SetCursorPos(320, 240);
            viewCentre = 700;
            g_Self.m_nMessageID = g_Self.m_nQueuedID = 0;
            g_dwMessageExpiry = 0;
            At(0);
            if (behindAMessage) g_Self.DisplayTopBar(1, kMessage, kTopBarBlank, 0);
            g_Self.ShowHintAtPointer(kHint);
            // One update runs before the move, so the hint has to get through an update at rest
            // first.
            g_Self.UpdateMessageLine();
            row.act(viewCentre);
            At(100);
            g_Self.UpdateMessageLine();
            // A shown hint that is dropped leaves the blank at once, at 100 ms, long before three
            // seconds are up.
            if (!behindAMessage) {
                EXPECT_EQ(g_Self.m_nMessageID, row.stays ? kHint : kTopBarBlank);
                continue;
            }
            // The move takes away only the queued hint. The message stays until 3001, when either
            // the hint follows it or, with the queue empty, the blank does.
            EXPECT_EQ(g_Self.m_nMessageID, kMessage);
            EXPECT_EQ(g_Self.m_nQueuedID, row.stays ? kHint : 0u);
            At(3001);
            g_Self.UpdateMessageLine();
            EXPECT_EQ(g_Self.m_nMessageID, row.stays ? kHint : kTopBarBlank);
        }
    }

    // A hint that is not the pointer's (the body's condition) stays as the pointer moves.
    g_Self.m_nMessageID = 0;
    // Given through ShowHint, the hint is not tied to the pointer, so neither the cursor's move
    // nor a lit hotspot removes it.
    g_Self.ShowHint(377);
    plat::SetCursorPos(10, 10);
    g_Self.NoteHotspotLit();
    g_Self.UpdateMessageLine();
    EXPECT_EQ(g_Self.m_nMessageID, 377u);
}

// Game pages against the fake engine window: the display's numbered hotspots and switches,
// the occasional effects, the routing of media notices, leaving and showing a page again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "tests/support/game_fixture.h"

namespace {

using Codes = std::vector<uint32_t>;

// Each test builds a page by hand, drives it with direct calls and reads the outcome from the
// calls the fake engine recorded, so the codes sent, their order and the handles in them are what
// is checked.
class PageTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the handles, the answers and the night state set here
        // are laid over it.
        GameTest::SetUp();
        HandOutHandles(*engine, 3);
        // No page here has numbered hotspots.
        engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
            // An answer of 2 refuses a hotspot and 0 accepts the request. With every number
            // refused, Display gives up its scan at number 1.
            return code == kCfSetHotspotState ? 2u : 0u;
        };
        // Night is the starting state because the stars of MakeR1 open only then; a test that
        // wants day sets it before Display.
        g_Timeline.m_wDiurnalState = kDiurnalNight;
    }
    CPage* AddPage(const char* name)
    {
        auto* page = new CPage(name);
        g_World.AddPage(page);
        // The new page also becomes the player's current one. A test about arriving from elsewhere
        // has to clear this pointer again.
        g_Self.m_pPage = page;
        return page;
    }
    // R1's alarm and its four shooting stars, which only show at night.
    CPage* MakeR1()
    {
        CPage* page = AddPage("R1");
        // The alarm goes into the plain list and the stars into the occasional one, so only the
        // stars take part in UpdateOccFX.
        page->AddFX(
            new CSpotAnim("anims\\sensor\\alarm.tan", 125, 722, 460, 2000, 0x80, 0, nullptr));
        // All four stars carry 0x1000, which the alarm lacks; with it set, Display opens them at
        // night and leaves them closed by day.
        page->AddOccFX(
            new CSpotAnim("anims\\stars\\shootA.tan", 66, 1371, 121, 0, 0x1000, 1, nullptr));
        page->AddOccFX(
            new CSpotAnim("anims\\stars\\shootB.tan", 66, 1448, 149, 0, 0x1000, 1, nullptr));
        page->AddOccFX(
            new CSpotAnim("anims\\stars\\shootC.tan", 66, 1625, 7, 0, 0x1000, 1, nullptr));
        page->AddOccFX(
            new CSpotAnim("anims\\stars\\shootE.tan", 66, 1371, 121, 0, 0x1000, 1, nullptr));
        return page;
    }
    // The handles the engine was asked to play with this code, in order.
    std::vector<uint32_t> Played(uint32_t code) const
    {
        std::vector<uint32_t> handles;
        for (const auto& c : engine->calls) {
            // The unary plus makes a temporary value of the block's field, so push_back binds to
            // that and not to the field itself.
            if (c.code == code) handles.push_back(+c.block.handle);
        }
        return handles;
    }
};

TEST_F(PageTest, DisplaySwitchesOffTheNumberedHotspotsUpToTheFirstMissingNumber)
{
    CPage* page = AddPage("R1_a");
    // At number 1 the Y name is accepted, so the P name is not tried. At 2 the Y name is refused
    // and the P name taken. At 3 both are refused, which ends the scan.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* b) {
        if (code != kCfSetHotspotState) return 0u;
        std::string name = b->hotspot;
        return name == "YR1_aP_1" || name == "PR1_aP_2" ? 0u : 2u;
    };
    page->Display();
    std::vector<std::string> tried;
    for (const auto& c : engine->calls) {
        if (c.code != kCfSetHotspotState) continue;
        tried.push_back(c.block.hotspot);
        // Each attempt asks for state 0, off, whether or not the engine knows the hotspot.
        EXPECT_EQ(+c.block.flag1, 0u);
        EXPECT_EQ(+c.block.window, -1);
    }
    EXPECT_EQ(tried, (std::vector<std::string>{"YR1_aP_1", "YR1_aP_2", "PR1_aP_2", "YR1_aP_3",
                                               "PR1_aP_3"}));
    // Display leaves the page busy, which holds occasional effects back until OnEnterPage clears
    // it.
    EXPECT_EQ(page->m_bOccBusy, 1u);
}

TEST_F(PageTest, DisplaySwitchesEffectsByTheirPageFlagsAndOpensTheOccasionalOnes)
{
    CPage* page = MakeR1();
    // The last arguments, 0 and 1, are the reverse of the m_bOn values expected after Display,
    // which follow the page flags instead.
    auto* on = new CSpotWav("on.wav", 0, 0, kFxOnWithPage, 0);
    auto* off = new CSpotWav("off.wav", 0, 0, kFxOffWithPage, 1);
    page->AddFX(on);
    page->AddFX(off);
    page->Display();
    EXPECT_EQ(on->m_bOn, 1u);
    EXPECT_EQ(off->m_bOn, 0u);
    // The four are the stars. The alarm, in the plain list, is not opened by Display.
    EXPECT_EQ(engine->Count(kCfOpenSpriteAnimation), 4u);
    // No effect counts as the last one played yet, so the first pick after a display is not barred
    // by the rule against repeats.
    EXPECT_EQ(g_pLastOccFX, nullptr);

    // By day the shooting stars stay closed.
    engine->calls.clear();
    g_Timeline.m_wDiurnalState = kDiurnalDay;
    MakeR1()->Display();
    EXPECT_EQ(engine->Count(kCfOpenSpriteAnimation), 0u);
}

TEST_F(PageTest, AnOccasionalEffectNeverPlaysTwiceInARow)
{
    // A fixed seed makes the picks repeatable, and with them the number of plays that the check
    // after the loop relies on.
    plat::Srand(7);
    CPage* page = MakeR1();
    page->Display();
    // Without this the page would stay busy from Display and UpdateOccFX would start nothing.
    page->OnEnterPage();
    EXPECT_EQ(page->m_bOccBusy, 0u);
    std::vector<uint32_t> plays;
    // Ten minutes pass on the manual tick alone, one second a turn plus five more whenever an
    // effect plays.
    for (int second = 0; second < 600; ++second) {
        plat::AdvanceManualTick(1000);
        // Comparing the number of plays before and after the update tells whether this second
        // started an effect; at most one may start.
        size_t before = Played(kCfPlaySpriteAnimation).size();
        page->UpdateOccFX();
        std::vector<uint32_t> now = Played(kCfPlaySpriteAnimation);
        if (now.size() == before) continue;
        ASSERT_EQ(now.size(), before + 1);
        EXPECT_EQ(page->m_bOccBusy, 1u);
        // Nothing else starts until this one has ended.
        plat::AdvanceManualTick(5000);
        page->UpdateOccFX();
        EXPECT_EQ(Played(kCfPlaySpriteAnimation).size(), now.size());
        // The second argument is 2 for an animation and 4 for a wave in these tests. The end
        // notice must be claimed, as that is what frees the list for the next pick.
        EXPECT_EQ(page->OnMediaEnded(now.back(), 2), 1u);
        EXPECT_EQ(page->m_bOccBusy, 0u);
        plays.push_back(now.back());
    }
    // With fewer than two plays the loop below would compare nothing, so a fair number is demanded
    // first.
    ASSERT_GE(plays.size(), 5u);
    for (size_t i = 1; i < plays.size(); ++i) EXPECT_NE(plays[i], plays[i - 1]);
}

TEST_F(PageTest, ALoneOccasionalEffectPlaysOncePerDisplay)
{
    plat::Srand(3);
    CPage* page = AddPage("R4");
    // As the only effect in the list, it is also the last one played after its first turn, and the
    // rule against repeats leaves nothing else to pick.
    page->AddOccFX(new CSpotWav("sounds\\rforest\\mozzie.wav", 0, 1001, 0x0, 1));
    page->Display();
    page->OnEnterPage();
    for (int second = 0; second < 300; ++second) {
        plat::AdvanceManualTick(1000);
        page->UpdateOccFX();
        // Every wave played so far is reported as ended each second, so a busy page cannot be what
        // keeps a second play from starting.
        for (uint32_t handle : Played(kCfPlayWaveSound)) page->OnMediaEnded(handle, 4);
    }
    EXPECT_EQ(Played(kCfPlayWaveSound).size(), 1u);
}

TEST_F(PageTest, OnlyTheOccasionalListAnswersEndsAndItsClaimClearsBusy)
{
    CPage* page = AddPage("R2");
    auto* plain = new CSpotWav("plain.wav", 0, 0, 0u, 1);
    auto* occasional = new CSpotWav("occ.wav", 0, 0, 0u, 1);
    page->AddFX(plain);
    page->AddOccFX(occasional);
    // Both are opened by hand to get handles, since notices are matched to effects by handle and
    // neither Display nor StartFX runs here.
    plain->Open();
    occasional->Open();
    page->m_bOccBusy = 1;
    // The end of a plain wave goes unclaimed, unlike that of a plain prey animation in the next
    // test, and the busy state stays as it was.
    EXPECT_EQ(page->OnMediaEnded(plain->m_hMedia, 4), 0u);
    EXPECT_EQ(page->m_bOccBusy, 1u);
    // A release is claimed by the plain list too, but only a release from the occasional list
    // clears busy, as the last lines show.
    EXPECT_EQ(page->OnMediaReleased(plain->m_hMedia, 4), 1u);
    EXPECT_EQ(page->m_bOccBusy, 1u);
    EXPECT_EQ(page->OnMediaStarted(occasional->m_hMedia, 4), 1u);
    EXPECT_EQ(page->OnMediaReleased(occasional->m_hMedia, 4), 1u);
    EXPECT_EQ(page->m_bOccBusy, 0u);
    // No effect on the page holds handle 99, so the notice returns 0.
    EXPECT_EQ(page->OnMediaStarted(99, 4), 0u);
}

// A prey animal's effect that plays once, from the occasional looped list or the plain one:
// when its animation ends its button goes out and the effect is closed, whichever list holds
// it. Only an occasional effect's end clears that list's busy state.
TEST_F(PageTest, AnObjectEffectThatEndsPutsItsButtonOutInEveryList)
{
    // The list it is added to, and whether its end clears the occasional list's busy state.
    struct List {
        uint32_t (CPage::*add)(CSpotFX*);
        uint32_t busyAfter;
    };
    // The pointers to members let the same steps run against each list. Busy is set to 1 before
    // the end notice, so an expected 1 means untouched and 0 means cleared.
    const List lists[] = {{&CPage::AddOccLoopedFX, 1}, {&CPage::AddFX, 1}, {&CPage::AddOccFX, 0}};
    for (const List& list : lists) {
        CPage* page = AddPage("S1");
        auto* prey =
            new CSpotAnim("anims\\prey\\s1p_1.tan", 66, 145, 662, 30000, 0x40010, 1, nullptr);
        (page->*list.add)(prey);
        ASSERT_EQ(prey->Open(), 1u);
        ASSERT_EQ(prey->Play(), 1u);
        // The handle is kept in a local because closing an effect resets its m_hMedia.
        const uint32_t handle = prey->m_hMedia;
        ASSERT_EQ(page->OnMediaStarted(handle, 2), 1u);
        page->m_bOccBusy = 1;
        engine->calls.clear();
        EXPECT_EQ(page->OnMediaEnded(handle, 2), 1u);
        ASSERT_FALSE(engine->calls.empty());
        // The button must go out before the animation is closed, so its call is the first one. Its
        // name, YS1P_1, is the stem of s1p_1.tan in capitals after a Y.
        EXPECT_EQ(engine->calls[0].code, kCfSetHotspotState);
        EXPECT_EQ(std::string(engine->calls[0].block.hotspot), "YS1P_1");
        EXPECT_EQ(+engine->calls[0].block.flag1, 0u);
        EXPECT_EQ(engine->Count(kCfCloseSpriteAnimation), 1u);
        EXPECT_EQ(prey->m_bPlaying, 0u);
        EXPECT_EQ(page->m_bOccBusy, list.busyAfter);
    }
}

TEST_F(PageTest, LeavingStopsTheWavesResetsTheEffectsAndClosesTheOccasionalOnes)
{
    CPage* page = AddPage("R5");
    auto* wave = new CSpotWav("w.wav", 0, 0, 0u, 1);
    auto* anim = new CSpotAnim("a.tan", 66, 0, 0, 0, 0u, 1, nullptr);
    auto* occasional = new CSpotAnim("o.tan", 66, 0, 0, 0, 0u, 1, nullptr);
    page->AddFX(wave);
    page->AddFX(anim);
    page->AddOccFX(occasional);
    page->StartFX();
    // StartFX covers the plain list only, so the occasional effect is opened here to give
    // OnLeavePage something to close.
    occasional->Open();
    engine->calls.clear();
    page->OnLeavePage();
    // Two calls serve three effects: the wave is stopped and the occasional animation closed. The
    // plain animation merely loses its handle and playing state, without a call of its own.
    EXPECT_EQ(engine->Codes(), (Codes{kCfStopWaveSound, kCfCloseSpriteAnimation}));
    EXPECT_EQ(anim->m_hMedia, 0xFFFFFFFFu);
    EXPECT_EQ(anim->m_bPlaying, 0u);
    EXPECT_EQ(occasional->m_hMedia, 0xFFFFFFFFu);
}

TEST_F(PageTest, ShownAgainFromElsewhereThePageForgetsItsHandlesAndStartsAfresh)
{
    CPage* page = AddPage("R6");
    auto* anim = new CSpotAnim("a.tan", 66, 0, 0, 0, kFxLooped, 1, nullptr);
    page->AddFX(anim);
    page->StartFX();
    const uint32_t old = anim->m_hMedia;
    anim->m_bPlaying = 0;
    // With no current page, Show takes this as an arrival from elsewhere and not as a redraw of
    // the page already on view.
    g_Self.m_pPage = nullptr;
    engine->calls.clear();
    page->Show();
    // A different handle proves the animation was opened again and not played through the old one.
    EXPECT_NE(anim->m_hMedia, old);
    EXPECT_EQ(engine->Count(kCfOpenSpriteAnimation), 1u);
    EXPECT_EQ(engine->Count(kCfPlaySpriteAnimation), 1u);
}

TEST_F(PageTest, AddingNoEffectIsLoggedAndRefused)
{
    CPage* page = AddPage("R7");
    EXPECT_EQ(page->AddFX(nullptr), 0u);
    EXPECT_EQ(page->AddOccFX(nullptr), 0u);
    EXPECT_EQ(page->AddOccLoopedFX(nullptr), 0u);
    // Each refusal logs one line that names the adding method and the page, in the order of the
    // calls.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{"CPage::AddFX: FX pointer = NULL for page R7",
                                        "CPage::AddOccFX: FX pointer = NULL for page R7",
                                        "CPage::AddOccLoopedFX: FX pointer = NULL for page R7"}));
    // A refused effect must not reach the world's own list either.
    EXPECT_TRUE(g_World.m_FX.empty());
}

}  // namespace

// The body's page hooks against recording sites, features, pages and objects: what each page
// kind tells them, in the engine's order of events.
#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/plant.h"
#include "game/story/game_progress.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/support/game_fixture.h"

namespace {

using Journal = std::vector<std::string>;

// Appends one entry made of the object's name, a space and the hook, so "R1" and "OnLeave" give
// "R1 OnLeave". The doubles below all write to the one journal, which is why a test can compare
// the order of calls across different objects.
void Record(const char* name, const std::string& what)
{
    g_journal.push_back(std::string(name) + " " + what);
}

// Writes its hooks to the journal in place of acting on them. The page argument is dropped, so a
// test that cares which page was passed can't learn it from a site's entry.
class HookSite : public RecordingSite {
public:
    using RecordingSite::RecordingSite;
    void DisplayState(const char*) override { Record(m_szName, "DisplayState"); }
    void OnEnter(const char*) override { Record(m_szName, "OnEnter"); }
    void OnLeave() override { Record(m_szName, "OnLeave"); }
    void RefreshEffects(const char*) override { Record(m_szName, "RefreshEffects"); }
};

class HookPage : public RecordingPage {
public:
    using RecordingPage::RecordingPage;
    void Display() override { Record(m_szName, "Display"); }
    void StartAllFX() override { Record(m_szName, "StartAllFX"); }
    void OnEnterPage() override { Record(m_szName, "OnEnterPage"); }
    void OnLeavePage() override { Record(m_szName, "OnLeavePage"); }
};

// The one double that keeps the page name in its entry, because the body changes the name before
// passing it on and a test checks the result. OnLeave is not overridden here, so the "fr1probe
// OnLeave" entries that tests expect come from the base class.
class HookFeature : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    void OnEnterPage(const char* page) override
    {
        Record(m_szName, std::string("OnEnterPage(") + page + ")");
    }
    void OnPageJump() override { Record(m_szName, "OnPageJump"); }
    void ClosePage() override { Record(m_szName, "ClosePage"); }
};

class HookObject : public RecordingObject {
public:
    using RecordingObject::RecordingObject;
    void OnPageLoaded(const char*) override { Record(m_szName, "OnPageLoaded"); }
    void OnPageReady(const char*) override { Record(m_szName, "OnPageReady"); }
    void OnEnterPage(const char*) override { Record(m_szName, "OnEnterPage"); }
};

class PageHooksTest : public GameTest {
protected:
    // The Add helpers create the object with new, register it with g_World and return the pointer
    // for later checks. The tests never delete it themselves.
    HookSite* AddSite(const char* name)
    {
        auto* site = new HookSite(name);
        g_World.AddSite(site);
        return site;
    }
    HookPage* AddPage(const char* name)
    {
        auto* page = new HookPage(name);
        g_World.AddPage(page);
        return page;
    }
    // The window flag is set before the feature is registered. By default the feature does not own
    // its window.
    HookFeature* AddFeature(const char* name, int32_t ownsWindow = 0)
    {
        auto* feature = new HookFeature(name);
        feature->m_bOwnsWindow = ownsWindow;
        g_World.AddFeature(feature);
        return feature;
    }
    // Clears the journal first, so afterwards it holds what this one load caused. It leaves
    // engine->calls alone: a test that counts engine requests must clear those itself.
    void Load(const char* page)
    {
        g_journal.clear();
        g_Self.OnPageLoaded(page);
    }
};

TEST_F(PageHooksTest, ASiteLoadLeavesTheOldSiteOnceAndIsEnteredWhenReady)
{
    HookSite* r1 = AddSite("R1");
    HookSite* r2 = AddSite("R2");
    auto* cel = new CBiomeCel("R2", nullptr, nullptr, 0);
    g_World.AddBiomeCel(cel);
    r2->m_pCel = cel;

    Load("R1");
    EXPECT_EQ(g_Self.m_pSite, r1);
    // The name goes in as lower case and comes out as "R2" in m_szLocation, so the lookup does not
    // depend on the case the caller used.
    Load("r2");
    EXPECT_STREQ(g_Self.m_szLocation, "R2");
    EXPECT_EQ(g_journal, (Journal{"R1 OnLeave", "R2 DisplayState"}));
    EXPECT_EQ(g_Self.m_pSite, r2);
    EXPECT_EQ(g_Self.m_pCel, cel);
    // Loading the site that is already current shows it again without an OnLeave, since the player
    // has not gone anywhere.
    Load("R2");
    EXPECT_EQ(g_journal, (Journal{"R2 DisplayState"}));
    // OnPageReady is called directly and not through Load, so the entry left by the load has to be
    // cleared by hand.
    g_journal.clear();
    g_Self.OnPageReady("R2");
    EXPECT_EQ(JournalOf("R2"), (Journal{"R2 OnEnter"}));
}

// The death page has a site letter and names no site: the old site is left and stays the
// record of where the player is, but is not entered again over the death page.
TEST_F(PageHooksTest, APageWithASiteLetterButNoSiteLeavesTheOldSiteAndEntersNothing)
{
    HookSite* r4 = AddSite("R4");
    Load("R4");
    // Load empties the journal, so the single OnLeave expected below belongs to this page. An
    // OnEnter from the ready call would show up as a second entry.
    Load("eDeath");
    g_Self.OnPageReady("eDeath");
    EXPECT_EQ(JournalOf("R4"), (Journal{"R4 OnLeave"}));
    EXPECT_EQ(g_Self.m_pSite, r4);
    EXPECT_EQ(LogLines().back(), "VivaGame.dll: Unrecognised site - EDEATH");
}

TEST_F(PageHooksTest, APlantPageLetsTheFeatureGoASitePageKeepsIt)
{
    AddSite("R1");
    HookFeature* feature = AddFeature("fr1probe");
    // The feature is made current by hand, so that what is tested is how the two kinds of page
    // treat a feature already held.
    g_Self.m_pFeature = feature;
    Load("R1");
    EXPECT_EQ(g_Self.m_pFeature, feature);
    Load("A_R1_fern");
    EXPECT_EQ(g_journal, (Journal{"fr1probe OnLeave"}));
    EXPECT_EQ(g_Self.m_pFeature, nullptr);
    // No plant was added to the world, so the name finds none and the plant pointer stays null.
    // The feature is let go all the same.
    EXPECT_EQ(g_Self.m_pPlant, nullptr);
}

TEST_F(PageHooksTest, AFeatureOwningItsWindowTakesThePageFromTheObjects)
{
    for (int32_t owns : {0, 1}) {
        SCOPED_TRACE(owns);
        // Both rounds add a page, a feature and an object under the same names, so each starts
        // from a reset library.
        ResetGameLibrary();
        AddPage("FR1PROBE");
        AddFeature("fr1probe", owns);
        auto* held = new HookObject("knife");
        g_World.AddGameObject(held);
        g_Self.m_pObjHolding = held;
        Load("fr1probe");
        // Without its own window the feature leaves the page current and the held object hears of
        // the load. With one, the page pointer is null, the object hears nothing, and the engine
        // gets one kCfShowGameObjects request instead.
        EXPECT_EQ(g_Self.m_pPage != nullptr, owns == 0);
        EXPECT_EQ(JournalOf("knife"), owns ? Journal{} : Journal{"knife OnPageLoaded"});
        EXPECT_EQ(engine->Count(kCfShowGameObjects), owns ? 1u : 0u);
    }
}

TEST_F(PageHooksTest, ADrinkInItsFirstHourTurnsPanReportingOn)
{
    // Each counter works on its own and counts from above 0 up to 3599. So 3599 sends one request,
    // 3600 sends none, champagne at 3600 with mescal at 3599 still sends one, and two zeros,
    // meaning no drink, send none.
    struct Case {
        uint32_t champagne, mescal;
        size_t sent;
    } cases[] = {{3599, 0, 1}, {3600, 0, 0}, {3600, 3599, 1}, {0, 0, 0}};
    AddSite("R1");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.champagne << " " << c.mescal);
        engine->calls.clear();
        g_Self.m_dwChampagne = c.champagne;
        g_Self.m_dwMescal = c.mescal;
        Load("R1");
        EXPECT_EQ(engine->Count(kCfSetPanReporting), c.sent);
        // Cleared again so that the jump is counted apart from the load: both ways of reaching a
        // page must make the request.
        engine->calls.clear();
        g_Self.OnPageJump("R1");
        EXPECT_EQ(engine->Count(kCfSetPanReporting), c.sent);
    }
}

TEST_F(PageHooksTest, ACloseViewShowsTheImageOfTheFirstSiteFlagThatApplies)
{
    // The flags are tried in the order 0x1000, 0x400, 0x800. With 0x1000 the plant health decides,
    // and 0.2 is still "dead" while 0.21 is "healthy". With 0x1000 and 0x400 together health wins
    // over the lights, so the second row is not "lightson". With 0x400 and 0x800 the lights win
    // over the milestone, so the fourth row is "lightsoff" and not "healthy".
    struct Case {
        uint32_t flags;
        double health;
        uint32_t lights, milestones;
        const char* image;
    } cases[] = {
        {0x1000, 0.2, 0, 0, "dead"},
        {0x1000 | 0x400, 0.21, 1, 0, "healthy"},
        {0x400, 0.0, 1, 0, "lightson"},
        {0x400 | 0x800, 0.0, 0, 0x10000000, "lightsoff"},
        {0x800, 0.0, 0, 0x10000000, "healthy"},
        {0x800, 0.0, 0, 0, "dead"},
    };
    HookSite* db1 = AddSite("DB1");
    auto* cel = new CBiomeCel("DB1", nullptr, nullptr, 0);
    g_World.AddBiomeCel(cel);
    db1->m_pCel = cel;
    // Makes DB1 the current site once. The cases below then change the state of the site, its cel
    // and the game, and load the close view again.
    Load("DB1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        engine->calls.clear();
        db1->m_dwFlags = c.flags;
        cel->m_dPlantHealth = c.health;
        g_bLightsAlt = c.lights;
        g_GameProgress.m_dwMilestones = c.milestones;
        Load("NDB1_a");
        Journal shown;
        for (const auto& call : engine->calls) {
            // Requests with another flag1 value are passed over, so that just the images being
            // turned on are collected. The name is read with a length limit because it may fill
            // its field without a terminator.
            if (call.code == kCfSetImageVisibility && uint32_t{call.block.flag1} == 1)
                shown.emplace_back(call.block.image, strnlen(call.block.image, kCfNameSize));
        }
        // Comparing the whole list also catches a second image being shown along with the right
        // one.
        EXPECT_EQ(shown, (Journal{c.image}));
    }
}

TEST_F(PageHooksTest, EnteringAfterTheGameEndedTellsOnlyThePage)
{
    AddPage("R1");
    HookFeature* feature = AddFeature("fr1probe");
    Load("R1");
    // Set after the load, so that a feature is there to be told. The second half of the test shows
    // that it does get told once the game is running again.
    g_Self.m_pFeature = feature;
    g_GameProgress.m_bGameEnd = 1;
    g_journal.clear();
    engine->calls.clear();
    g_Self.OnEnterPage("R1");
    EXPECT_EQ(g_journal, (Journal{"R1 OnEnterPage"}));
    EXPECT_TRUE(engine->calls.empty());
    // The same call with the flag lowered reaches the feature, which proves that the silence above
    // came from the flag and not from the setup.
    g_GameProgress.m_bGameEnd = 0;
    g_journal.clear();
    g_Self.OnEnterPage("R1");
    EXPECT_EQ(g_journal, (Journal{"R1 OnEnterPage", "fr1probe OnEnterPage(R1)"}));
}

TEST_F(PageHooksTest, LeavingALinkPageEndsTheJourneyAndKeepsThePage)
{
    HookSite* r1 = AddSite("R1");
    HookSite* r2 = AddSite("R2");
    HookPage* page = AddPage("R1");
    CPath path(r1, "R2", 0, "L_R1R2", 0, 0, 100.0);
    // The path is given its far end by name and looks it up in the world, so R2 has to be
    // registered before the path is built.
    ASSERT_EQ(path.m_pDestination, r2);
    Load("R1");
    ASSERT_EQ(g_Self.m_pPage, page);
    g_Self.m_pJourneyPath = &path;
    // The location is written directly, without a load, so that the player is on the link while
    // m_pPage still points to the page of R1.
    std::strcpy(g_Self.m_szLocation, "L_R1R2");
    g_journal.clear();
    g_Self.OnLeavePage();
    EXPECT_EQ(g_Self.m_pPage, page);
    // On a link the held page is not told that it is being left, and the body keeps its pointer.
    // What changes is the time of the last journey, which is no longer 0.
    EXPECT_TRUE(JournalOf("R1").empty());
    EXPECT_NE(g_Self.m_dwTimeLastJourney, 0u);
    // The path is a local of this test, so the global body must not keep pointing to it after the
    // test returns.
    g_Self.m_pJourneyPath = nullptr;
}

TEST_F(PageHooksTest, AJumpBackToTheHeldSiteMakesTheSiteFeatureCurrent)
{
    HookSite* r1 = AddSite("R1");
    HookFeature* siteFeature = AddFeature("fr1site");
    HookFeature* closeUp = AddFeature("fr1probe");
    r1->m_pFeature = siteFeature;
    Load("R1");
    Load("fr1probe");
    EXPECT_EQ(g_Self.m_pFeature, closeUp);
    g_journal.clear();
    // The close-up's feature hears of the jump and is then left, before the site's own feature
    // takes its place and hears of the same jump. The site refreshes its effects last. No
    // DisplayState or OnEnter follows, because R1 was held all along.
    g_Self.OnPageJump("r1");
    EXPECT_STREQ(g_Self.m_szLocation, "R1");
    EXPECT_EQ(g_journal, (Journal{"fr1probe OnPageJump", "fr1probe OnLeave", "fr1site OnPageJump",
                                  "R1 RefreshEffects"}));
    EXPECT_EQ(g_Self.m_pFeature, siteFeature);
}

// One jump from the site to its papaya's close-up and back, in the engine's order of events.
TEST_F(PageHooksTest, AJumpToAPlantAndBackShowsAndPutsAwayItsFruit)
{
    LentTopBar bar(*engine);
    // The engine hands out a save-under slot for every image drawn with one.
    engine->respond = [lend = engine->respond](uint32_t code, ControlFunctionBlock* b) {
        // The responder installed before this one answers first, so the lent top bar keeps
        // working. Then a draw request that brings a pointer gets slot 7 written through it, and a
        // request without one is left as it is.
        lend(code, b);
        if (code == kCfDisplayImage && b && b->pointer) *static_cast<uint32_t*>(b->pointer) = 7;
    };
    auto* cel = new CBiomeCel("R1", nullptr, nullptr, 0);
    g_World.AddBiomeCel(cel);
    HookSite* r1 = AddSite("R1");
    r1->m_pCel = cel;
    AddPage("R1");
    auto* papaya =
        new CPlant("AR1PA", "PA", 4, 0x20901, r1, 8.333333333e-06, 25, 23, 35, 2, 47.5, 0.8, -999);
    g_World.AddPlant(papaya);
    // Bit 0 stands for the first fruit, whose image handle is m_hFruitImages[0].
    papaya->m_wFruitBits = 0x1;
    // R1 goes through load, ready and enter in full, so that the leave below starts from a page
    // that was really entered.
    Load("R1");
    g_Self.OnPageReady("R1");
    g_Self.OnEnterPage("R1");

    g_journal.clear();
    g_Self.OnLeavePage();
    EXPECT_EQ(g_journal, (Journal{"R1 OnLeavePage"}));
    // From here the engine calls are cleared before each step, so that every count belongs to a
    // single event.
    engine->calls.clear();
    g_Self.OnPageLoaded("AR1PA");
    EXPECT_EQ(g_Self.m_pPlant, papaya);
    // The close-up's health images, the plant's name on the bar.
    EXPECT_GE(engine->Count(kCfSetImageVisibility), 13u);
    EXPECT_EQ(g_Self.m_nMessageID, 4u);
    engine->calls.clear();
    g_Self.OnPageReady("AR1PA");
    // The fruit drawn on the panorama, so the jump back can restore what lies under it.
    EXPECT_EQ(engine->Count(kCfDisplayImage), 1u);
    // 0xFFFFFFFF marks a fruit with no image drawn. Any other value is the slot needed later to
    // put the background back.
    EXPECT_NE(papaya->m_hFruitImages[0], 0xFFFFFFFFu);
    engine->calls.clear();
    g_Self.OnEnterPage("AR1PA");
    EXPECT_GE(engine->Count(kCfGetEngineWindowDC), 1u);

    // The fruit is picked, then the right button jumps back.
    papaya->m_wFruitBits = 0;
    engine->calls.clear();
    g_journal.clear();
    g_Self.OnPageJump("R1");
    // The fruit's bit is already 0 here, yet its background is restored once. The clean-up must
    // therefore go by the held image handle: going by the bit would leave a picked fruit painted
    // on the panorama.
    EXPECT_EQ(engine->Count(kCfRestoreImageBackground), 1u);
    EXPECT_EQ(papaya->m_hFruitImages[0], 0xFFFFFFFFu);
    EXPECT_EQ(g_Self.m_pPlant, nullptr);
    // The jump sends no load, so the site refreshes its effects and the held page is drawn and its
    // effects started again.
    EXPECT_EQ(g_journal, (Journal{"R1 RefreshEffects", "R1 Display", "R1 StartAllFX"}));
}

TEST_F(PageHooksTest, TheSleepPageMakesThePlayerUnconsciousAndReadyToSleep)
{
    AddSite("R1");
    Load("R1");
    Load("zLandOfNod");
    EXPECT_EQ(g_Self.m_bConscious, 0u);
    EXPECT_EQ(g_Self.m_pPage, nullptr);
    engine->calls.clear();
    g_Self.OnPageReady("zLandOfNod");
    // The request to sleep is checked after the ready event, while consciousness is already lost
    // at the load.
    EXPECT_EQ(g_Self.m_bSleepNow, 1u);
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    EXPECT_EQ(engine->Count(kCfShowPageCursor), 1u);
    engine->calls.clear();
    g_journal.clear();
    // Entering the sleep page must do nothing at all: no engine request and no hook.
    g_Self.OnEnterPage("ZLANDOFNOD");
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_TRUE(g_journal.empty());
}

// The message line draws only for a conscious player, so the choice of line is seen with the
// sleep page made current without its load.
TEST_F(PageHooksTest, TheSleepPageSaysUnconsciousRightAfterTheAttack)
{
    for (uint32_t attack : {0u, 1u, 2u}) {
        SCOPED_TRACE(attack);
        ResetGameLibrary();
        LentTopBar bar(*engine);
        std::strcpy(g_Self.m_szLocation, "ZLANDOFNOD");
        g_Self.m_dwSynthAttack = attack;
        g_Self.OnPageReady("zLandOfNod");
        EXPECT_EQ(g_MessageLineLastDrawn.messageId, attack == 1 ? 355u : 338u);
    }
}

// In the engine's order the load has already put the player to sleep when the page is ready,
// and the line still has to show.
TEST_F(PageHooksTest, TheSleepLineDrawsAfterTheLoadMadeThePlayerUnconscious)
{
    LentTopBar bar(*engine);
    AddSite("R1");
    Load("R1");
    g_Self.m_dwSynthAttack = 1;
    // Forgets what the load of R1 may have drawn, so that the id checked below comes from the
    // sleep page.
    g_MessageLineLastDrawn = {};
    Load("zLandOfNod");
    ASSERT_EQ(g_Self.m_bConscious, 0u);
    g_Self.OnPageReady("zLandOfNod");
    EXPECT_EQ(g_MessageLineLastDrawn.messageId, 355u);
    // Other lines still keep away from an unconscious player.
    g_MessageLineLastDrawn = {};
    // The id stays 0, so the exception made for the sleep line does not open the message line to
    // other callers.
    g_Self.DisplayMessageLine(51, kTopBarBlank);
    EXPECT_EQ(g_MessageLineLastDrawn.messageId, 0u);
}

TEST_F(PageHooksTest, APageBreakingTheConventionIsLoggedAndStillShown)
{
    HookPage* page = AddPage("GX1");
    Load("GX1");
    // The odd name is reported in the log, but the page still becomes current and is displayed.
    EXPECT_EQ(LogLines().back(),
              "A site (GX1) is FLOUTING the Naming Convention. This is really bad");
    EXPECT_EQ(g_Self.m_pPage, page);
    EXPECT_EQ(g_journal, (Journal{"GX1 Display"}));
    Load("");
    EXPECT_EQ(LogLines().back(), "A site () is FLOUTING the Naming Convention. This is really bad");
}

TEST_F(PageHooksTest, PageReadyClearsTheRainAndTheCaptionHoldAndEnteringAsksForTheOverlay)
{
    AddSite("R1");
    HookFeature* feature = AddFeature("fr1probe");
    Load("R1");
    g_bRainingHere = 1;
    g_dwCaptionHold = 1234;
    g_Self.OnPageReady("R1");
    EXPECT_EQ(g_bRainingHere, 0u);
    EXPECT_EQ(g_dwCaptionHold, 0u);

    for (int32_t owns : {0, 1}) {
        SCOPED_TRACE(owns);
        feature->m_bOwnsWindow = owns;
        g_Self.m_pFeature = feature;
        // Raised again in each round because the overlay is asked for only while it rains. A
        // feature with its own window suppresses the request even then.
        g_bRainingHere = 1;
        engine->calls.clear();
        g_Self.OnEnterPage("R1");
        EXPECT_EQ(engine->Count(kCfStartParticleOverlay), owns ? 0u : 1u);
    }
}

// The probe's alarm is loud on its own page and quieter elsewhere at its site: a page change
// between the two starts it again at the volume of the page the player reaches.
class LocalSoundHooksTest : public PageHooksTest {
protected:
    void SetUp() override
    {
        PageHooksTest::SetUp();
        // Set before the tests go through the global event functions, as they do here in place of
        // calling the body directly.
        g_bGameRunning = 1;
        HandOutHandles(*engine);
        CSite* r1 = AddSite("R1");
        AddPage("R1");
        AddFeature("fr1probe");
        // The wave is heard at volume 0 on fr1probe and at -600 elsewhere at R1, as the volumes
        // expected below show.
        g_World.AddLocalFX(new CLocalWav("sounds\\features\\alarm.wav", "fr1probe", "R1", 2001, 1,
                                         0, -600, "fr1probe", 1));
        g_Self.m_pSite = r1;
    }
    // A page change as the engine reports it, by loads.
    static void LoadPage(const char* page)
    {
        ::OnLeavePage(nullptr);
        ::OnPageLoaded(page, -1);
        ::OnPageReady(page, -1);
    }
    // The volumes of the waves loaded since the calls were last cleared.
    std::vector<int32_t> LoadedVolumes() const
    {
        // A sound that starts again appears as a new load request with its volume, while one that
        // simply plays on adds nothing.
        std::vector<int32_t> volumes;
        for (const auto& call : engine->calls)
            if (call.code == kCfLoadWaveSound) volumes.push_back(int32_t{call.block.volume});
        return volumes;
    }
};

TEST_F(LocalSoundHooksTest, ALocalSoundFollowsThePageItIsHeardOn)
{
    std::vector<int32_t> volumes;
    for (const char* page : {"R1", "fr1probe", "R1"}) {
        engine->calls.clear();
        LoadPage(page);
        for (int32_t volume : LoadedVolumes()) volumes.push_back(volume);
    }
    // One load per page change, in order: quiet on the panorama, loud on the close-up, quiet again
    // on the way back. A sound started twice would lengthen the list.
    EXPECT_EQ(volumes, (std::vector<int32_t>{-600, 0, -600}));
}

// The right button back to the held panorama sends no page load: the alarm loud on the probe's
// close-up starts again at the panorama's volume all the same.
TEST_F(LocalSoundHooksTest, TheReturnToTheHeldPanoramaPlaysALocalSoundAtItsVolume)
{
    LoadPage("R1");
    LoadPage("fr1probe");
    engine->calls.clear();
    ::OnLeavePage(nullptr);
    ::OnPageJump("R1");
    ::OnEnterPage("R1", nullptr);
    EXPECT_EQ(LoadedVolumes(), (std::vector<int32_t>{-600}));
    // The loud wave is released once as the quieter one starts, so the two do not play over each
    // other.
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
}

TEST_F(PageHooksTest, TheEventFunctionsPassTheEngineOrderToTheBody)
{
    AddSite("R1");
    AddPage("R1");
    HookFeature* feature = AddFeature("fr1probe");
    g_bGameRunning = 1;
    g_journal.clear();
    OnPageLoaded("R1", 0);
    g_Self.m_pFeature = feature;
    OnPageReady("R1", 0);
    ::OnEnterPage("r1_longer_name", nullptr);
    OnLeavePage(nullptr);
    // The site shows itself before the page, and is entered before the page starts its effects.
    // The long name reaches the feature in upper case and cut to its first ten characters,
    // "R1_LONGER_". On leaving, the page is told before the feature closes.
    EXPECT_EQ(g_journal, (Journal{"R1 DisplayState", "R1 Display", "R1 OnEnter", "R1 StartAllFX",
                                  "R1 OnEnterPage", "fr1probe OnEnterPage(R1_LONGER_)",
                                  "R1 OnLeavePage", "fr1probe ClosePage"}));
}

}  // namespace

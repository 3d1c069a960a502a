// Keys and the typed word with the fake engine window and the manual clock, on the rows of R4.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/events/key_events.h"
#include "game/features/pod.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_flow.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/tick.h"
#include "platform/settings/settings.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_rows.h"

namespace {

// Handed to Type as the flags of a press, it marks the key as one held down and repeating rather
// than newly struck.
constexpr uint32_t kRepeat = 0x4000;

// Stands in for the intro page: it journals each key offered to it and gives back the answer fixed
// at construction, so a test can choose whether the page claims the key.
class KeyPage : public RecordingPage {
public:
    explicit KeyPage(uint32_t answer) : RecordingPage("eIntro"), answer_(answer) {}
    uint32_t OnKey(uint32_t key) override
    {
        g_journal.push_back("OnKey(" + std::to_string(key) + ")");
        return answer_;
    }

private:
    uint32_t answer_;
};

// The fixture stands the player in R4 with a fake engine that answers from the members below, so a
// test changes an answer by changing a member. Its public part is there for the code outside the
// class that reads it: FirstClear and the check functions of the command table.
class KeyTest : public SiteRowsTest {
protected:
    void SetUp() override
    {
        SiteRowsTest::SetUp();
        // The member initialisers run once per fixture object, but several cases call TearDown and
        // SetUp again between their rows, so the switches are put back here too.
        refuseMenu = false;
        viewX = 100;
        bar = std::make_unique<LentTopBar>(*engine);
        // Fills in the block for calls that return data through it. It reads bar and viewX at the
        // time of the call, so later changes to them count; a call without a block has nothing to
        // fill.
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfGetEngineWindowDC) b->handle = bar->dc;
            if (code == kCfGetViewDirection) {
                b->index = viewX;
                b->handle = 77;
            }
        };
        // Gives the result code, apart from the data that respond fills in. Every call succeeds
        // except the menu's, and that one fails only while refuseMenu is set.
        engine->answerFor = [this](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
            return refuseMenu && code == kCfEnterMenuMode ? kCfResultRefused : kCfResultSuccess;
        };
        Stand(rows.r4);
        // The clock moves only when a test advances it, so the pauses between keys are exact
        // whatever the speed of the machine.
        plat::SetManualTick(10000);
        // Points the settings at a file in the temporary directory, so an access code stored by a
        // test stays out of any other settings.
        plat::UseSettingsFile(settings.file("settings"));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the bar was built on the engine of the base fixture, so it goes
        // before the base is torn down.
        bar.reset();
        plat::UseSettingsFile("");
        SiteRowsTest::TearDown();
    }
    // Presses and releases each key, 100 ms apart; '_' is the minus key, '\r' Enter.
    uint32_t Type(const std::string& keys, uint32_t flags = 0)
    {
        // Set once for the whole string, not for each key, so the result is what stands after the
        // last one; a 0 written for an earlier key stays unless a later key writes over it.
        uint32_t passOn = 1;
        for (char c : keys) {
            // Characters serve as virtual key codes, so letters must be typed in upper case: 'p'
            // is 0x70, which is F1. The cast keeps a character above 0x7F from turning negative
            // and widening into a huge key code.
            uint32_t key = c == '_' ? 0xBD : static_cast<unsigned char>(c);
            // The clock moves before the key, so a pause that a test adds ahead of Type grows by
            // 100 ms before the first key lands.
            plat::AdvanceManualTick(100);
            OnKeyDown(key, 1, flags, &passOn);
        }
        return passOn;
    }
    // Sets the mode's bit directly, sparing the command tests the typing of the access code, and
    // leaves the other cheat bits as they are.
    void OpenMode() { CheatFlags |= kCheatMode; }

public:
    using GameTest::engine;
    using GameTest::LogLines;
    using SiteRowsTest::Last;
    using SiteRowsTest::rows;
    std::unique_ptr<LentTopBar> bar;
    bool refuseMenu = false;
    uint32_t viewX = 100;
    vivtest::TempDir settings;
};

TEST_F(KeyTest, KeysThatAreIgnored)
{
    struct Row {
        const char* what;
        std::function<void()> setup;
    };
    const Row rows[] = {
        {"a trip", [] { g_Self.m_bPeyoteTripOn = 1; }},
        {"the creature attacking", [] { g_Synth.m_wState = kKillingSequence; }},
        {"the chase shooting", [] { g_SubTechHandler.m_wState = kKillingSequence; }},
        {"a walk page", [] { std::snprintf(g_Self.m_szLocation, 12, "U1"); }},
        {"a close-up", [] { std::snprintf(g_Self.m_szLocation, 12, "XSPEAR"); }},
    };
    for (const Row& r : rows) {
        // The first row runs on the fixture that gtest has just set up; the later ones rebuild it,
        // so one row's state cannot be the reason that the next row's keys are ignored.
        if (&r != rows) {
            TearDown();
            SetUp();
        }
        r.setup();
        // The last key is Escape, so a result of 1 shows that even the menu's key was left to the
        // engine.
        EXPECT_EQ(Type("AB\x1B"), 1u) << r.what;
        EXPECT_EQ(g_TypedWord.text, "") << r.what;
        EXPECT_EQ(engine->Count(kCfEnterMenuMode), 0u) << r.what;
    }
}

TEST_F(KeyTest, RepeatsAndBackspace)
{
    Type("AB");
    // A held letter is typed once, so the word stays AB, while the held backspace further down
    // erases at every repeat: two of them take AB to nothing.
    Type("B", kRepeat);
    EXPECT_EQ(g_TypedWord.text, "AB");
    Type("\b\b", kRepeat);
    EXPECT_EQ(g_TypedWord.text, "");
}

TEST_F(KeyTest, BeforeTheGameTheIntroPageHasTheKeyFirst)
{
    g_bGameRunning = 0;
    // The answer of 1 claims the key, which is why the A reaches the page's journal but not the
    // typed word.
    auto* page = new KeyPage(1);
    g_Self.m_pPage = page;
    g_World.AddPage(page);
    Type("A");
    EXPECT_EQ(g_journal, std::vector<std::string>{"OnKey(65)"});
    EXPECT_EQ(g_TypedWord.text, "");
}

// Before a game the publication's other pages are the engine's: the body's panels, help and
// the typed word wait for a game, pressed or released, and only the menu's keys still open it.
TEST_F(KeyTest, BeforeAGameOffTheIntroOnlyTheMenuKeysAct)
{
    g_bGameRunning = 0;
    // Loading this page leaves the player with no page object, so no OnKey can take the keys
    // first; the ASSERT below confirms that before the keys are tried.
    OnPageLoaded("home", -1);
    ASSERT_EQ(g_Self.m_pPage, nullptr);
    // Drops the calls made by the page load, so that the check for no calls at all speaks for the
    // keys alone.
    engine->calls.clear();
    // Tab, Caps Lock, F1, Shift and a letter, each pressed and released.
    for (uint32_t key : {0x09u, 0x14u, 0x70u, 0x10u, static_cast<uint32_t>('A')}) {
        uint32_t passOn = 1;
        OnKeyDown(key, 1, 0, &passOn);
        OnKeyUp(key, 1, 0xC0000001, &passOn);
        EXPECT_EQ(passOn, 1u) << key;
    }
    // The message is evaluated only when the check fails, and then the list has a first entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(engine->calls.empty()) << engine->calls.front().text;
    EXPECT_EQ(g_TypedWord.text, "");
    EXPECT_EQ(g_Self.m_bPanelShown, 0u);
    EXPECT_EQ(g_Self.m_dwFlags & kSelfHelpOn, 0u);

    uint32_t passOn = 1;
    OnKeyDown(0x1B, 1, 0, &passOn);
    EXPECT_EQ(engine->Count(kCfEnterMenuMode), 1u);
    EXPECT_EQ(passOn, 0u);
}

TEST_F(KeyTest, AsleepAKeyStopsTheDream)
{
    g_Self.m_bConscious = 0;
    Type("A");
    // Compares the whole list of calls, so the key may do nothing at the engine beyond stopping
    // the movie.
    EXPECT_EQ(engine->Codes(), std::vector<uint32_t>{kCfStopAVIMovie});
    EXPECT_EQ(g_TypedWord.text, "");
}

TEST_F(KeyTest, TheMenuKeysStopTheClockAndGiveItBackWhenTheMenuIsRefused)
{
    struct Row {
        uint32_t key;
        const char* page;  // "" for none
    };
    // Escape opens the menu at its top, F5 at the save page and F6 at the load page.
    const Row rows[] = {{0x1B, ""}, {0x74, "savegame"}, {0x75, "loadgame"}};
    for (const Row& r : rows) {
        // Two different rates show that a refused menu restores the rate that was running, not
        // some fixed default.
        for (uint32_t rate : {40u, 1000u}) {
            g_Timeline.m_dwTicksPerGameSec = rate;
            engine->calls.clear();
            refuseMenu = false;
            uint32_t passOn = 1;
            OnKeyDown(r.key, 1, 0, &passOn);
            EXPECT_EQ(passOn, 0u);
            EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, kClockStopped);
            ASSERT_EQ(engine->Texts(kCfEnterMenuMode), std::vector<std::string>{r.page});
            // EXPECT_EQ takes its arguments by reference; the unary plus hands it a promoted copy
            // instead of the block's own field. The flag is 0 while a save is on offer and 1 once
            // the game has ended.
            EXPECT_EQ(+Last(kCfEnterMenuMode)->block.flag1, 0u);

            // The menu that opened just above left the clock stopped, so the rate must be set
            // again before the refusal can show that it is kept.
            g_Timeline.m_dwTicksPerGameSec = rate;
            refuseMenu = true;
            OnKeyDown(r.key, 1, 0, &passOn);
            EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, rate) << r.key;
        }
    }
}

// Past the final movie the ending's last page lets the keys through: the menu opens with its
// save greyed, and the save key opens its top page, where that shows.
TEST_F(KeyTest, AfterTheEndingTheMenuOpensWithItsSaveGreyed)
{
    // The game stays ended only as long as this case, however it ends: each menu it opens
    // holds the world's mute, and a failed ASSERT must leave neither to the cases after it.
    struct Ended {
        Ended() { g_GameProgress.m_bGameEnd = 1; }
        ~Ended()
        {
            g_GameProgress.m_bGameEnd = 0;
            OnMenuCommand(kMenuResume, 0);
        }
    } ended;
    struct Row {
        uint32_t key;
        const char* page;
    };
    // F5 asks for the save page during a game but gets the top page here, as Escape does; F6 still
    // reaches the load page.
    for (const Row& r : {Row{0x1B, ""}, Row{0x74, ""}, Row{0x75, "loadgame"}}) {
        engine->calls.clear();
        uint32_t passOn = 1;
        OnKeyDown(r.key, 1, 0, &passOn);
        ASSERT_EQ(engine->Texts(kCfEnterMenuMode), std::vector<std::string>{r.page}) << r.key;
        EXPECT_EQ(+Last(kCfEnterMenuMode)->block.flag1, 1u) << "the menu offers a save";
    }
}

TEST_F(KeyTest, EscapeAboardATravellingPodLeavesTheMenuClosed)
{
    CPod pod("fPod");
    g_Self.m_pFeature = &pod;
    for (uint16_t state : {kPodTravelling, kPodIdle}) {
        pod.m_wPodState = state;
        engine->calls.clear();
        // Set for each state, since the idle pod lets the menu open and that stops the clock.
        // Travelling, the rate must still be 40 afterwards and the key is passed on.
        g_Timeline.m_dwTicksPerGameSec = 40;
        uint32_t passOn = 1;
        OnKeyDown(0x1B, 1, 0, &passOn);
        const bool travelling = state == kPodTravelling;
        EXPECT_EQ(engine->Count(kCfEnterMenuMode), travelling ? 0u : 1u) << state;
        EXPECT_EQ(passOn, travelling ? 1u : 0u) << state;
        EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, travelling ? 40u : kClockStopped) << state;
    }
    // The pod is a local of this test, so the player must let go of it before it is destroyed.
    g_Self.m_pFeature = nullptr;
}

TEST_F(KeyTest, TabShiftAndF1)
{
    // The key clears the window, then the status panel clears its text window as it opens.
    Type("\t");
    EXPECT_EQ(engine->Count(kCfClearWindow), 2u);
    uint32_t up = 1;
    OnKeyUp(0x09, 1, 0, &up);
    // With the creature arrived, Tab must not even clear the window, so the count goes from two to
    // none.
    g_Synth.m_wState = kStalkerArrived;
    engine->calls.clear();
    Type("\t");
    EXPECT_EQ(engine->Count(kCfClearWindow), 0u);

    g_Self.m_dwObjectsStashed = 3;
    g_Self.m_nMessageID = 198;
    uint32_t passOn = 1;
    OnKeyUp(0x10, 1, 0, &passOn);
    EXPECT_EQ(g_Self.m_dwObjectsStashed, 0u);
    EXPECT_EQ(g_Self.m_nMessageID, kTopBarBlank);

    // Cleared first, so that 360 can come only from the F1 press that turns help on; the second
    // press turns it off with 361.
    g_Self.m_nMessageID = 0;
    Type("\x70");
    EXPECT_TRUE(g_Self.IsHelpOn());
    EXPECT_EQ(g_Self.m_nMessageID, 360u);
    Type("\x70");
    EXPECT_FALSE(g_Self.IsHelpOn());
    EXPECT_EQ(g_Self.m_nMessageID, 361u);
    // Each F1 press also leaves a P in the word, 0x70 being the code of the letter p, while Tab
    // and Shift leave nothing.
    EXPECT_EQ(g_TypedWord.text, "PP");
}

TEST_F(KeyTest, AKeyReleaseGoesToTheObjectUnderTheCursorOnlyWhenTheWorldKnowsIt)
{
    std::string name = "ghost";
    // Replaces the fixture's respond altogether, so during this test the engine no longer fills in
    // the window's device context or the view direction.
    engine->respond = [&name](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetGameObjectUnderCursor && b) {
            b->flag1 = 1;
            std::snprintf(b->object, sizeof b->object, "%s", name.c_str());
        }
    };
    uint32_t passOn = 1;
    OnKeyUp('D', 1, 0, &passOn);
    ASSERT_EQ(LogLines().size(), 1u);
    // A search backwards from position 0 can match only at the start of the line, so this tests
    // for a prefix.
    EXPECT_EQ(LogLines()[0].rfind("VivaGame.dll: Unrecognised", 0), 0u);
}

// With the cursor off the objects bar, a key's release goes to the object in the hand, which
// may refuse the engine its own use of the key.
TEST_F(KeyTest, AKeyReleaseOffTheBarGoesToTheHeldObject)
{
    // Writes 0 through allowed, which is how the test sees the object's refusal arrive in passOn.
    // The pointer may be null, so it is checked first.
    struct HeldTool : RecordingObject {
        HeldTool() : RecordingObject("torch") {}
        uint32_t OnKey(uint32_t key, uint32_t* allowed) override
        {
            g_journal.push_back("torch OnKey(" + std::to_string(key) + ")");
            if (allowed) *allowed = 0;
            return 1;
        }
    };
    auto* held = new HeldTool;
    g_World.AddGameObject(held);
    engine->respond = [](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetGameObjectUnderCursor && b) b->flag1 = 0;
    };
    uint32_t passOn = 1;
    OnKeyUp('D', 1, 0, &passOn);
    EXPECT_EQ(passOn, 1u);  // nothing held: nobody to ask
    EXPECT_TRUE(g_journal.empty());
    g_Self.m_pObjHolding = held;
    OnKeyUp('D', 1, 0, &passOn);
    EXPECT_EQ(g_journal, std::vector<std::string>{"torch OnKey(68)"});
    EXPECT_EQ(passOn, 0u);
}

// On the objects bar the icon under its centre answers for the keys that act on it, but 'S'
// puts the held object there (and the engine asks it before an icon taken into the hand does):
// the held object answers for 'S'.
TEST_F(KeyTest, OnTheBarTheHeldObjectAnswersForTheStashKey)
{
    // Journals its own name with the key, so that one entry tells which of the two objects was
    // asked.
    struct Asked : RecordingObject {
        explicit Asked(const char* name) : RecordingObject(name) {}
        uint32_t OnKey(uint32_t key, uint32_t*) override
        {
            g_journal.push_back(std::string(m_szName) + " " + std::to_string(key));
            return 1;
        }
    };
    auto* held = new Asked("oxy_cyl");
    auto* icon = new Asked("shell");
    g_World.AddGameObject(held);
    g_World.AddGameObject(icon);
    engine->respond = [](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetGameObjectUnderCursor && b) {
            b->flag1 = 1;
            std::snprintf(b->object, sizeof b->object, "shell");
        }
    };
    struct Case {
        uint32_t key;
        bool holding;
        const char* asked;
    };
    // Only 'S' depends on the hand: 83 goes to the held object, or to the icon when the hand is
    // empty. 'D' (68) and space (32) go to the icon even with the hand full. Exactly one object is
    // asked each time.
    for (const Case& c : {Case{'S', true, "oxy_cyl 83"}, Case{'S', false, "shell 83"},
                          Case{'D', true, "shell 68"}, Case{' ', true, "shell 32"}}) {
        SCOPED_TRACE(c.asked);
        g_journal.clear();
        g_Self.m_pObjHolding = c.holding ? held : nullptr;
        uint32_t passOn = 1;
        OnKeyUp(c.key, 1, 0, &passOn);
        EXPECT_EQ(g_journal, std::vector<std::string>{c.asked});
    }
    g_Self.m_pObjHolding = nullptr;
}

TEST_F(KeyTest, TheAccessCodeOpensTheModeUnlessTheTypingPauses)
{
    // SHIFT between the letters adds nothing.
    for (char c : std::string(kDefaultAccessCode)) {
        // Letter and Shift each advance the clock by 100 ms, so the letters arrive 200 ms apart,
        // well within the pause that breaks a word.
        Type(std::string(1, c));
        Type("\x10");
    }
    EXPECT_TRUE(CheatFlags & kCheatMode);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              std::vector<std::string>{"sounds\\misc\\mileston.wav"});
    EXPECT_EQ(g_TypedWord.text, "");

    CheatFlags = 0;
    Type("COPPER");
    // With the 100 ms that Type adds, the two parts lie 2101 ms apart, and the mode must stay
    // closed.
    plat::AdvanceManualTick(2001);
    Type("THISTLE");
    EXPECT_FALSE(CheatFlags & kCheatMode);

    // A code in the settings replaces the shipped one; one that is no code does not.
    plat::ProcessSettings().CreateKey(kAccessCodeKey);
    plat::ProcessSettings().SetValue(kAccessCodeKey, kAccessCodeValue,
                                     plat::SettingValue::FromString("QUIETMEADOWSX"));
    // A long pause starts a new word, so letters left from the attempt before cannot run into the
    // next one.
    plat::AdvanceManualTick(3000);
    Type(kDefaultAccessCode);
    EXPECT_FALSE(CheatFlags & kCheatMode);
    plat::AdvanceManualTick(3000);
    Type("QUIETMEADOWSX");
    EXPECT_TRUE(CheatFlags & kCheatMode);

    CheatFlags = 0;
    // The same letters in lower case do not count as a code, so the shipped one works again. This
    // also shows that a changed setting takes effect without a restart.
    plat::ProcessSettings().SetValue(kAccessCodeKey, kAccessCodeValue,
                                     plat::SettingValue::FromString("quietmeadowsx"));
    plat::AdvanceManualTick(3000);
    Type(kDefaultAccessCode);
    EXPECT_TRUE(CheatFlags & kCheatMode);
    // Neither a code that worked nor one that was turned down may appear in the log.
    for (const std::string& line : LogLines()) {
        EXPECT_EQ(line.find("QUIETMEADOWSX"), std::string::npos) << line;
        EXPECT_EQ(line.find("quietmeadowsx"), std::string::npos) << line;
        EXPECT_EQ(line.find(kDefaultAccessCode), std::string::npos) << line;
    }
}

// The colour of the first window clear: the main window's.
uint32_t FirstClear(const KeyTest& t)
{
    // Calls are kept in order, so the first match is the earliest clear. Without any clear the
    // result is 0, which fails a comparison with a real colour such as 255.
    for (const auto& c : t.engine->calls)
        if (c.code == kCfClearWindow) return c.block.handle;
    return 0;
}

// Each value a typed command sets, by the word: the right field, at the command's own scale.
TEST_F(KeyTest, TypedValuesSetTheirOwnFieldAtTheirOwnScale)
{
    CBiomeCel* cel = rows.celR4;
    auto* plant = new CPlant("AR4PA", 0);
    g_World.AddPlant(plant);
    struct Row {
        const char* word;
        // Returns a double whatever the field's own type, so signed tints, times and fractions can
        // share one table and one comparison.
        std::function<double()> field;
        double value;
    };
    // Digits are scaled by command: CO21234 is CO2 with 1234 ten-thousandths, 0.1234; CLOUD30
    // leaves 1 - 0.30 = 0.7 of blue sky; LESSRED012 gives -12. Paired rows such as AIRTEMP105 and
    // AIRTEMP007 check the current and then the pending field. PLANTHEALTH45 ends in HEALTH45 yet
    // must reach the plant.
    const std::vector<Row> table = {
        {"CO21234", [cel] { return cel->m_dCO2; }, 0.1234},
        {"CO20003", [cel] { return cel->m_dPendingCO2; }, 0.0003},
        {"AIRTEMP105", [cel] { return cel->m_dAirTemp; }, 105},
        {"AIRTEMP007", [cel] { return cel->m_dPendingAirTemp; }, 7},
        {"SOILTEMP042", [cel] { return cel->m_dSoilTemp; }, 42},
        {"HUMIDITY55", [cel] { return cel->m_dHumidity; }, 55},
        {"OXYGEN17", [cel] { return cel->m_dOxygen; }, 17},
        {"SMELL33", [cel] { return cel->m_dPollution; }, 33},
        {"CLOUD30", [] { return g_World.m_dBlueSky; }, 0.7},
        {"POWER64", [] { return g_World.m_dPower; }, 64},
        {"PLANTHEALTH45", [plant] { return plant->m_dShortTermHealth; }, 0.45},
        {"PLANTHEALTH46", [plant] { return plant->m_dLongTermHealth; }, 0.46},
        {"HEALTH12", [] { return g_Self.m_dHealth; }, 12},
        {"ENERGY13", [] { return g_Self.m_dEnergy; }, 13},
        {"NUTRITION14", [] { return g_Self.m_dNutrition; }, 14},
        {"HYDRATION15", [] { return g_Self.m_dHydration; }, 15},
        {"TEMP16", [] { return g_Self.m_dTemperature; }, 16},
        {"MORERED012", [] { return g_EngineFX.m_nTintRed; }, 12},
        {"LESSRED012", [] { return g_EngineFX.m_nTintRed; }, -12},
        {"MOREGREEN034", [] { return g_EngineFX.m_nTintGreen; }, 34},
        {"LESSBLUE056", [] { return g_EngineFX.m_nTintBlue; }, -56},
        {"DAMPA25", [] { return g_EngineFX.m_dDampingFactor; }, 0.25},
        {"DAMPB07", [] { return g_EngineFX.m_dDampingWeight; }, -7},
        {"FF", [] { return g_Timeline.m_dwTime - 28800.0; }, 3600},
        {"ZZ", [] { return g_Timeline.m_dwTime - 28800.0; }, 43200},
        {"SKIP02", [] { return g_Timeline.m_dwTime - 28800.0; }, 7200},
    };
    for (const Row& r : table) {
        SCOPED_TRACE(r.word);
        // The time rows measure their gain from 28800, so each row starts there: SKIP02 ends at
        // 36000 and yields 7200. Without the reset the gains of FF, ZZ and SKIP02 would add up.
        g_Timeline.m_dwTime = 28800;
        g_Self.m_pPlant = plant;
        // Runs the word directly, without the keys, the typed word or the open mode that the next
        // test goes through.
        ASSERT_TRUE(RunTypedCommand(r.word));
        // The tolerance covers rounding in values worked out from decimals, such as 1 - 0.30.
        EXPECT_NEAR(r.field(), r.value, 1e-12);
    }

    // The mixers' and the drains' flows by their ids, and no other.
    for (uint16_t id : {41, 42, 43, 44}) g_World.AddAirFlow(new RecordingAirFlow("air", id));
    for (uint16_t id : {42, 100, 101}) g_World.AddWaterFlow(new RecordingWaterFlow("water", id));
    const struct {
        const char* word;
        std::vector<std::string> journal;
    } switches[] = {
        {"MIXON", {"air SetOn(1)", "air SetOn(1)", "air SetOn(1)"}},
        {"MIXOFF", {"air SetOn(0)", "air SetOn(0)", "air SetOn(0)"}},
        {"DRAINON", {"water SetOn(1)", "water SetOn(1)"}},
    };
    for (const auto& s : switches) {
        g_journal.clear();
        ASSERT_TRUE(RunTypedCommand(s.word));
        EXPECT_EQ(g_journal, s.journal) << s.word;
    }

    // The dumps write the state they name.
    engine->calls.clear();
    ASSERT_TRUE(RunTypedCommand("DUMPSELF"));
    const std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("m_dHydration", 0), 0u) << lines.front();
}

// Here the commands go in key by key with the mode open, so the table also covers when a word is
// complete and whether it is then cleared.
TEST_F(KeyTest, TypedCommands)
{
    g_World.m_pOcean = AddOceanO1();
    struct Row {
        const char* word;
        std::function<void()> setup;
        // Takes the fixture as an argument because the check functions in the table capture
        // nothing.
        std::function<bool(KeyTest&)> check;
        bool emptied;
    };
    // A command with a fixed number of digits acts on the last of them: HEALTH5 waits and leaves
    // 90, HEALTH50 sets 50 with no Enter. Page names differ in length, so GOTO waits for Enter. A
    // number out of range can still use up the word: DAMPS50 gives 20 and MS32 sets no milestone,
    // yet both empty it.
    const Row rows[] = {
        {"HEALTH5", nullptr, [](KeyTest&) { return g_Self.m_dHealth == 90.0; }, false},
        {"HEALTH50", nullptr, [](KeyTest&) { return g_Self.m_dHealth == 50.0; }, true},
        {"HEALTHAB", nullptr, [](KeyTest&) { return g_Self.m_dHealth == 90.0; }, false},
        {"SKIP03", [] { g_Timeline.m_dwTime = 28800; },
         [](KeyTest&) { return g_Timeline.m_dwTime == 28800 + 10800; }, true},
        {"GOTOR4", nullptr, [](KeyTest& t) { return t.engine->Count(kCfGotoPage) == 0; }, false},
        {"GOTOR4\r", nullptr,
         [](KeyTest& t) {
             // Last may find no jump, so the pointer is tested before its block is read, and the
             // row then fails instead of crashing.
             auto* jump = t.Last(kCfGotoPage);
             return jump && Field(jump->block.page) == "R4" && jump->block.y == 328 &&
                    t.engine->Texts(kCfLoadWaveSound)[0] == "sounds\\misc\\teleport.wav" &&
                    FirstClear(t) == 255 && t.engine->Count(kCfFadePaletteToColour) == 1;
         },
         true},
        {"GOTOL_R4R10\r", nullptr,
         [](KeyTest& t) {
             auto* jump = t.Last(kCfGotoPage);
             return jump && Field(jump->block.page) == "L_R4R10";
         },
         true},
        {"MS31", nullptr,
         [](KeyTest& t) {
             // Milestone n is bit n of a 32-bit word: 31 gives 0x80000000, the top bit, and 32 has
             // no bit left to set.
             return (g_GameProgress.m_dwMilestones & 0x80000000) &&
                    t.LogLines()[0] == "Milestone 80000000";
         },
         true},
        {"MS32", nullptr,
         [](KeyTest& t) { return g_GameProgress.m_dwMilestones == 0 && t.LogLines().empty(); },
         true},
        {"OCEANOK", [] { g_World.m_pOcean->m_dHealth = 0.2; },
         [](KeyTest&) { return g_World.m_pOcean->m_dHealth == 1.0; }, true},
        {"DAMPS49", nullptr, [](KeyTest&) { return g_EngineFX.m_nDampingLength == 49; }, true},
        {"DAMPS50", nullptr, [](KeyTest&) { return g_EngineFX.m_nDampingLength == 20; }, true},
        {"X", nullptr,
         [](KeyTest& t) {
             // The view is at 100, and 100 - 320 = -220 is reported as 2340, which is 2560 higher,
             // so the figure wraps round instead of going negative. 77 is the north that the
             // fixture's respond supplies.
             auto* trace = t.Last(kCfDebugTrace);
             return trace && trace->text == "x: 100, x - 320: 2340 north: 77";
         },
         true},
        {"DRY", nullptr, [](KeyTest& t) { return t.rows.celR4->m_dSoilWater == 1.0; }, true},
        {"WET", nullptr, [](KeyTest& t) { return t.rows.celR4->m_dSoilWater == 47.5; }, true},
        {"HUNKYDORY",
         [] {
             // Health, ocean and power are spoiled first, so that the good values checked
             // afterwards can come only from the command.
             g_Self.m_dHealth = 20;
             g_World.m_pOcean->m_dHealth = 0.1;
             g_World.m_dwPowerFlags = kPowerAeb;
         },
         [](KeyTest& t) {
             return g_Self.m_dHealth == 100.0 && g_World.m_pOcean->m_dHealth == 1.0 &&
                    (g_World.m_dwPowerFlags & kPowerDeadBiome) &&
                    !(g_World.m_dwPowerFlags & kPowerAeb) && t.rows.celR4->m_dOxygen == 21.0;
         },
         true},
        {"NOCHEAT", [] { CheatFlags |= kCheatImmortal; }, [](KeyTest&) { return CheatFlags == 0; },
         true},
        {"LOGDLLMEM", nullptr,
         [](KeyTest& t) {
             auto lines = t.LogLines();
             // The dump must run to more than ten lines without printing a single hexadecimal
             // value.
             for (const auto& l : lines)
                 if (l.find("0x") != std::string::npos) return false;
             return lines.size() > 10;
         },
         true},
    };
    for (const Row& r : rows) {
        if (&r != rows) {
            TearDown();
            SetUp();
            // The rebuilt fixture comes without the ocean that several rows read, so it is added
            // again, as at the top of the test for the first row.
            g_World.m_pOcean = AddOceanO1();
        }
        // Opened before the row's setup, which may add flags of its own: NOCHEAT starts with two
        // bits set and must clear both.
        OpenMode();
        if (r.setup) r.setup();
        // Comes after the setup, so that counts, texts and the first clear refer only to what the
        // typed word caused.
        engine->calls.clear();
        Type(r.word);
        EXPECT_TRUE(r.check(*this)) << r.word;
        EXPECT_EQ(g_TypedWord.text.empty(), r.emptied) << r.word;
    }
}

}  // namespace

// The dead biome's cave: the charges, the creature held off by the open oxygen cylinder or
// attacking, the alarm's end inside or outside, the air exchange, objects handed on, the
// record, and the exit path's arrival.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/features/db6_cave.h"
#include "game/features/fire.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/simulation/biome_cel.h"
#include "game/world/path.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "tests/game/features/device_test.h"
#include "tests/game/features/machine_test.h"

namespace {

using Texts = std::vector<std::string>;

class HandedTo : public RecordingFeature {
public:
    using RecordingFeature::RecordingFeature;
    void OnApply(CGameObj* object, const char* target) override
    {
        g_journal.push_back(std::string(m_szName) + " " + object->m_szName + " " + target);
    }
};

class CaveTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ASSERT_NE(g_ProgressLinks.pwSynthState, nullptr);
        *g_ProgressLinks.pwSynthState = 1;
        cel = new CBiomeCel("DB6", nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        site = new RecordingSite("DB6CAVE");
        g_World.AddSite(site);
        exitSite = new RecordingSite("DB6");
        g_World.AddSite(exitSite);
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "fcavefire" + std::to_string(i);
            g_World.AddFeature(new CFire(name.c_str(), 0, "db6cave", 10140 + i - 1, 3.0));
        }
        for (uint16_t id : {40002, 40003, 40004, 40010}) {
            auto* fx = new CSpotFX();
            fx->m_wOwnerId = id;
            fx->m_bOn = id != 40010;
            g_World.AddFX(fx);
            effects.push_back(fx);
        }
        cylinder = new COxygenCylinder("oxy_cyl", 0, nullptr);
        g_World.AddGameObject(cylinder);
        cave = new CDb6Cave("fdb6exit", 0, kPowerAlways);
        g_World.AddFeature(cave);
        At("DB6CAVE");
        plat::SetManualTick(kTick);
        engine->calls.clear();
    }
    void Enter()
    {
        cave->DisplayPage("DB6CAVE");
        engine->calls.clear();
    }
    // The engine sends a movie's end notice at its last frame only when the movie was not
    // opened looped; a looped one starts again. Reads the last movie opened.
    bool EndsAtItsLastFrame() const
    {
        bool ends = false;
        for (const auto& c : engine->calls)
            if (c.code == kCfOpenAVIMovie) ends = c.block.flag2 == 0;
        return ends;
    }
    void PressAll()
    {
        for (const char* name : {"BON1", "BON2", "BON3", "BON4"}) cave->OnButton(name);
    }
    static constexpr uint32_t kTick = 500000;
    CBiomeCel* cel = nullptr;
    RecordingSite* site = nullptr;
    RecordingSite* exitSite = nullptr;
    std::vector<CSpotFX*> effects;
    COxygenCylinder* cylinder = nullptr;
    CDb6Cave* cave = nullptr;
};

TEST_F(CaveTest, WithTheCylinderOpenAllFourChargesArmItWithoutAnAttack)
{
    cylinder->m_bCarrying = 1;
    cylinder->m_bValveOpen = 1;
    Enter();
    EXPECT_EQ(*g_ProgressLinks.pwSynthState, 5u);
    PressAll();
    EXPECT_EQ(cave->m_wCharges, 0xFu);
    EXPECT_EQ(cave->m_bArmed, 1);
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);
    const Texts sounds = engine->Texts(kCfLoadWaveSound);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds\\features\\switch1.wav"), 4);
    EXPECT_EQ(sounds.back(), "sounds\\features\\bioalrm2.wav");
    EXPECT_NE(g_hCaveAlarm, 0xFFFFFFFFu);
    const Texts images = Images();
    EXPECT_NE(std::find(images.begin(), images.end(), "lights=1"), images.end());
    EXPECT_NE(std::find(images.begin(), images.end(), "charge4=1"), images.end());

    // Armed, the switches stay off and the way out opens.
    engine->calls.clear();
    cave->DisplayPanel(1);
    EXPECT_EQ(Hotspots(), (Texts{"eGameEnd_1=1", "bon1=0", "bon2=0", "bon3=0", "bon4=0"}));
}

// The cave's page carries the four switches, which pressed in turn arm it, and the way out
// that leads to the game's end once it is open.
TEST_F(CaveTest, ItsPageCarriesTheSwitchesThatArmItAndTheWayOutToTheEnd)
{
    cylinder->m_bCarrying = 1;
    cylinder->m_bValveOpen = 1;
    Enter();
    PageControls controls;
    cave->DeclareControls(controls);
    Texts buttons;
    for (const PageControl& c : controls) {
        EXPECT_TRUE(plat::EqualsNoCase(c.page.c_str(), "db6cave")) << c.page;
        if (c.kind != ControlKind::kButton) continue;
        buttons.push_back(c.hotspot);
        cave->OnButton(c.hotspot.c_str());
    }
    EXPECT_EQ(buttons, (Texts{"bon1", "bon2", "bon3", "bon4"}));
    EXPECT_EQ(cave->m_bArmed, 1);
    const PageControl* exit = FindControl(controls, "DB6CAVE", "eGameEnd_1");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->kind, ControlKind::kPageLink);
    EXPECT_EQ(exit->target, "eGameEnd_0");
}

TEST_F(CaveTest, OnlyTheFourChargeSwitchesPlaceACharge)
{
    *g_ProgressLinks.pwSynthState = 5;
    Enter();
    struct Case {
        const char* name;
        uint16_t charges;
    };
    for (const Case& c : {Case{"BON9", 0}, Case{"BON0", 0}, Case{"BON20", 0}, Case{"bon3", 0x4},
                          Case{"BON1", 0x1}, Case{"bSynthX", 0}}) {
        SCOPED_TRACE(c.name);
        cave->m_wCharges = 0;
        cave->m_dwPresses = 0;
        engine->calls.clear();
        EXPECT_EQ(cave->OnButton(c.name), 1u);
        EXPECT_EQ(cave->m_wCharges, c.charges);
        // A name the cave's page does not carry is no switch: it sounds and counts nothing.
        const bool pressed = c.charges != 0;
        EXPECT_EQ(cave->m_dwPresses, pressed ? 1u : 0u);
        EXPECT_EQ(engine->Count(kCfRedrawMainWindow), pressed ? 1u : 0u);
    }
}

TEST_F(CaveTest, TheSecondPressBringsTheCreatureWhichKillsWhenItsMovieEnds)
{
    RecordingObject held("kukri");
    g_Self.m_pObjHolding = &held;
    Enter();
    cave->OnButton("BON1");
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);
    cave->OnButton("BON2");
    const std::vector<uint32_t> codes = engine->Codes();
    std::vector<uint32_t> movie;
    for (uint32_t code : codes)
        if (code == kCfOpenAVIMovie || code == kCfSetAVIMovieSynth || code == kCfPlayAVIMovie)
            movie.push_back(code);
    EXPECT_EQ(movie,
              (std::vector<uint32_t>{kCfOpenAVIMovie, kCfSetAVIMovieSynth, kCfPlayAVIMovie}));
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie), (Texts{"movies\\synth\\deadbiom\\attack.avi"}));
    ASSERT_EQ(engine->keyUps.size(), 2u);
    EXPECT_EQ(engine->keyUps[0].key, uint32_t{'D'});
    EXPECT_EQ(engine->keyUps[1].key, uint32_t{'S'});
    EXPECT_EQ(static_cast<uint32_t>(engine->keyUps[0].keyData), 0xC0000001u);
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    g_Self.m_pObjHolding = nullptr;

    const uint32_t attack = g_hCaveAttack;
    ASSERT_NE(attack, 0xFFFFFFFFu);
    EXPECT_EQ(cave->OnMediaEnded(attack + 1, 1), 0u);
    EXPECT_EQ(g_Self.m_bDeathPending, 0u);
    ASSERT_TRUE(EndsAtItsLastFrame());
    EXPECT_EQ(cave->OnMediaEnded(attack, 1), 1u);
    EXPECT_EQ(g_Self.m_bDeathPending, 1u);
    EXPECT_EQ(g_Self.m_wDeathCause, 8);
    EXPECT_EQ(g_hCaveAttack, 0xFFFFFFFFu);
}

// Forty seconds from the entry; or, where the open cylinder held it off, from when the cylinder
// is spent, not at once: the creature comes as to a player who came in without it.
TEST_F(CaveTest, WaitingInTheCaveBringsTheCreatureAfterFortySeconds)
{
    for (const uint32_t spentAfter : {0u, 100000u}) {
        SCOPED_TRACE(spentAfter ? "the cylinder spent in the cave" : "come in without it");
        plat::SetManualTick(kTick);
        g_hCaveAttack = 0xFFFFFFFFu;
        *g_ProgressLinks.pwSynthState = spentAfter ? 5 : 1;
        Enter();
        const uint32_t from = kTick + spentAfter;
        if (spentAfter) {
            plat::SetManualTick(from);
            cave->OnIdle();
            EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);
            // The hiss stops: the creature is idle again.
            *g_ProgressLinks.pwSynthState = 1;
            cave->OnIdle();
        }
        plat::SetManualTick(from + 40000);
        cave->OnIdle();
        EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);
        plat::SetManualTick(from + 40001);
        cave->OnIdle();
        EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
        // Not twice while it runs.
        cave->OnIdle();
        EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    }
}

TEST_F(CaveTest, TheAttackRunsToItsLastFrameAndKillsTheWaitingPlayer)
{
    Enter();
    plat::SetManualTick(kTick + 40001);
    cave->OnIdle();
    ASSERT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    // Played from its start, but it must reach an end.
    ASSERT_EQ(engine->Count(kCfPlayAVIMovie), 1u);
    ASSERT_TRUE(EndsAtItsLastFrame());
    cave->OnMediaEnded(g_hCaveAttack, 1);
    EXPECT_EQ(g_Self.m_bDeathPending, 1u);
    EXPECT_EQ(g_Self.m_wDeathCause, 8);
}

TEST_F(CaveTest, ALoadOrTheEnginesReleaseForgetsTheAlarmAndTheAttack)
{
    const std::vector<uint8_t> unarmed = Slot(SaveOf(*cave));

    // An attack running when a game is loaded: the loaded game's cave attacks again.
    Enter();
    plat::SetManualTick(kTick + 40001);
    cave->OnIdle();
    ASSERT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    ASSERT_EQ(LoadInto(*cave, unarmed), 1u);
    cave->StartLoadedGame();
    cave->DisplayPage("DB6CAVE");
    plat::SetManualTick(kTick + 80002);
    cave->OnIdle();
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 2u);

    // The alarm playing when a game is loaded: a later sound given its handle number ends
    // harmlessly in the loaded game.
    *g_ProgressLinks.pwSynthState = 5;
    Enter();
    PressAll();
    const uint32_t alarm = g_hCaveAlarm;
    ASSERT_NE(alarm, 0xFFFFFFFFu);
    ASSERT_EQ(LoadInto(*cave, unarmed), 1u);
    cave->StartLoadedGame();
    EXPECT_EQ(cave->OnMediaEnded(alarm, 4), 0u);
    EXPECT_EQ(g_Self.m_bDeathPending, 0u);
    EXPECT_EQ(cylinder->m_bExists, 1);

    // The engine's release of either handle forgets it too.
    PressAll();
    const uint32_t released = g_hCaveAlarm;
    ASSERT_NE(released, 0xFFFFFFFFu);
    EXPECT_EQ(cave->OnMediaReleased(released, 1), 0u);
    EXPECT_EQ(cave->OnMediaReleased(released, 4), 1u);
    EXPECT_EQ(cave->OnMediaEnded(released, 4), 0u);
    EXPECT_EQ(g_Self.m_bDeathPending, 0u);
    *g_ProgressLinks.pwSynthState = 1;
    cave->m_bArmed = 0;
    Enter();
    plat::SetManualTick(kTick + 120003);
    cave->OnIdle();
    const uint32_t attack = g_hCaveAttack;
    ASSERT_NE(attack, 0xFFFFFFFFu);
    EXPECT_EQ(cave->OnMediaReleased(attack, 1), 1u);
    EXPECT_EQ(g_hCaveAttack, 0xFFFFFFFFu);
}

TEST_F(CaveTest, TheAlarmsEndBlowsTheCaveOpenBehindThePlayerOrKillsThePlayerInside)
{
    *g_ProgressLinks.pwSynthState = 5;
    Enter();
    PressAll();
    const uint32_t alarm = g_hCaveAlarm;
    ASSERT_NE(alarm, 0xFFFFFFFFu);

    At("DB6");
    EXPECT_EQ(cave->OnMediaEnded(alarm, 4), 0u);
    EXPECT_EQ(g_Self.m_bDeathPending, 0u);
    for (const CSpotFX* fx : effects) EXPECT_EQ(fx->m_bOn, fx->m_wOwnerId == 40010 ? 1u : 0u);
    EXPECT_DOUBLE_EQ(site->m_dDayLevel, 9.0);
    EXPECT_DOUBLE_EQ(site->m_dNightLevel, 9.0);
    EXPECT_DOUBLE_EQ(cel->m_dWindSpeed, 6.4);
    EXPECT_EQ(cylinder->m_bExists, 0);
    EXPECT_EQ(g_hCaveAlarm, 0xFFFFFFFFu);

    // Inside when it ends: the blast.
    g_hCaveAlarm = alarm;
    At("DB6CAVE");
    EXPECT_EQ(cave->OnMediaEnded(alarm, 4), 0u);
    EXPECT_EQ(g_Self.m_bDeathPending, 1u);
    EXPECT_EQ(g_Self.m_wDeathCause, 21);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound).back(), "sounds\\features\\Explsion.WAV");
}

// A game saved while the alarm sounds keeps its alarm: the loaded game's next update sounds it
// again, its whole time, so a player saved inside has the time to walk out, whatever game ran
// before the load (another alarm sounding, or none); its end then blows the cave behind the
// player or kills one still inside. So does one an earlier version saved then, which wrote armed
// as 1 (the blast had not lit the cave's fires yet). An alarm that cannot sound again (media
// muted, as while the world's time skips) has run out: the blast at once. A game saved after the
// blast does not blow the cave again, whether its fires still burn or the player has been in
// since and put them out.
TEST_F(CaveTest, AGameSavedWhileTheAlarmSoundsSoundsItAgainAfterItsLoad)
{
    *g_ProgressLinks.pwSynthState = 5;
    Enter();
    PressAll();
    ASSERT_NE(g_hCaveAlarm, 0xFFFFFFFFu);
    const std::vector<uint8_t> sounding = SaveOf(*cave);
    EXPECT_EQ(RecordValueAt<int32_t>(sounding, 40), 2);
    At("DB6");
    cave->OnMediaEnded(g_hCaveAlarm, 4);
    ASSERT_EQ(cylinder->m_bExists, 0);
    const std::vector<uint8_t> blown = SaveOf(*cave);
    EXPECT_EQ(RecordValueAt<int32_t>(blown, 40), 1);
    std::vector<uint8_t> earlier = sounding;
    const int32_t armedAsBefore = 1;
    std::memcpy(earlier.data() + 40, &armedAsBefore, sizeof armedAsBefore);
    cave->m_bExploded = 1;
    const std::vector<uint8_t> entered = SaveOf(*cave);
    cave->m_bExploded = 0;

    enum class Ends { kNever, kWithTheAlarm, kAtOnce };
    struct Case {
        const char* what;
        const char* where;
        const std::vector<uint8_t>* record;
        bool otherAlarm, muted, firesBurn;
        Ends blast;
    };
    for (const Case& c :
         {Case{"sounding", "DB6", &sounding, false, false, false, Ends::kWithTheAlarm},
          Case{"sounding", "DB6CAVE", &sounding, false, false, false, Ends::kWithTheAlarm},
          Case{"sounding, after a game whose alarm sounded", "DB6CAVE", &sounding, true, false,
               false, Ends::kWithTheAlarm},
          Case{"sounding, after a game whose alarm sounded", "DB6", &sounding, true, false, false,
               Ends::kWithTheAlarm},
          Case{"sounding, an earlier version", "DB6", &earlier, false, false, false,
               Ends::kWithTheAlarm},
          Case{"sounding, an earlier version", "DB6CAVE", &earlier, true, false, false,
               Ends::kWithTheAlarm},
          Case{"sounding, muted", "DB6", &sounding, false, true, false, Ends::kAtOnce},
          Case{"sounding, muted", "DB6CAVE", &sounding, false, true, false, Ends::kAtOnce},
          Case{"after the blast", "DB6", &blown, true, false, true, Ends::kNever},
          Case{"after the blast, its fires put out", "DB6", &entered, false, false, false,
               Ends::kNever}}) {
        SCOPED_TRACE(std::string(c.what) + " at " + c.where);
        for (CFeature* f : g_World.m_features) {
            if (!dynamic_cast<CFire*>(f)) continue;
            if (c.firesBurn)
                f->Activate();
            else
                f->Deactivate();
        }
        for (CSpotFX* fx : effects) fx->m_bOn = fx->m_wOwnerId != 40010;
        cel->m_dWindSpeed = 0.0;
        cylinder->m_bExists = 1;
        g_Self.m_bDeathPending = 0;
        g_hCaveAlarm = 0xFFFFFFFFu;
        // The game played before the load: its own alarm set going, or none.
        if (c.otherAlarm) {
            *g_ProgressLinks.pwSynthState = 5;
            At("DB6CAVE");
            cave->m_bArmed = 0;
            Enter();
            PressAll();
            ASSERT_NE(g_hCaveAlarm, 0xFFFFFFFFu);
        }
        const uint32_t otherAlarm = g_hCaveAlarm;
        At(c.where);
        ASSERT_EQ(LoadInto(*cave, Slot(*c.record)), 1u);
        EXPECT_EQ(cave->m_bArmed, 1);
        cave->StartLoadedGame();
        // Saved again before it sounds, it still sounds.
        EXPECT_EQ(SaveOf(*cave), c.record == &earlier ? sounding : *c.record);
        // The old game's alarm, freed by the engine, ends nothing.
        if (otherAlarm != 0xFFFFFFFFu) {
            EXPECT_EQ(cave->OnMediaEnded(otherAlarm, 4), 0u);
        }
        EXPECT_EQ(cylinder->m_bExists, 1);
        EXPECT_EQ(g_Self.m_bDeathPending, 0u);

        engine->calls.clear();
        g_bMediaMuted = c.muted ? 1 : 0;
        cave->Update(cave->m_dwTimeLastUpdate + 1);
        g_bMediaMuted = 0;
        const Texts sounds = engine->Texts(kCfLoadWaveSound);
        const bool alarm = c.blast == Ends::kWithTheAlarm;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds\\features\\bioalrm2.wav"),
                  alarm ? 1 : 0);
        EXPECT_EQ(g_hCaveAlarm != 0xFFFFFFFFu, alarm);
        // Once is all: the next update leaves the world as it is.
        cave->Update(cave->m_dwTimeLastUpdate + 1);
        EXPECT_EQ(engine->Count(kCfLoadWaveSound), sounds.size());
        if (alarm) {
            // It sounds on: saved again, it sounds; nothing blown yet. Its end is the blast.
            EXPECT_EQ(RecordValueAt<int32_t>(SaveOf(*cave), 40), 2);
            EXPECT_EQ(cylinder->m_bExists, 1);
            EXPECT_EQ(g_Self.m_bDeathPending, 0u);
            EXPECT_EQ(cave->OnMediaEnded(g_hCaveAlarm, 4), 0u);
        }
        const bool blast = c.blast != Ends::kNever;
        const bool inside = std::string(c.where) == "DB6CAVE";
        const bool blownOpen = blast && !inside;
        EXPECT_EQ(cylinder->m_bExists, blownOpen ? 0 : 1);
        EXPECT_DOUBLE_EQ(cel->m_dWindSpeed, blownOpen ? 6.4 : 0.0);
        for (const CSpotFX* fx : effects)
            EXPECT_EQ(fx->m_bOn, (fx->m_wOwnerId == 40010) == blownOpen ? 1u : 0u)
                << fx->m_wOwnerId;
        // Each fire burning warms the cave.
        EXPECT_DOUBLE_EQ(site->m_dDayLevel, blownOpen || c.firesBurn ? 9.0 : 0.0);
        EXPECT_EQ(g_Self.m_bDeathPending, blast && inside ? 1u : 0u);
        if (blast && inside) {
            EXPECT_EQ(g_Self.m_wDeathCause, 21);
        }
        cylinder->m_bExists = 1;
        cave->Update(cave->m_dwTimeLastUpdate + 1);
        EXPECT_EQ(cylinder->m_bExists, 1);
        EXPECT_EQ(RecordValueAt<int32_t>(SaveOf(*cave), 40), 1);
    }
}

// Armed, the charge switches are off on the cave's page however the player comes in (walked in
// during the alarm or after the blast, or a game loaded there), and a click that reaches one
// anyway sets nothing, sounds nothing and brings no creature.
TEST_F(CaveTest, ArmedItsSwitchesAreOffAndSetNothing)
{
    struct Case {
        const char* how;
        int32_t exploded;
        bool loaded;
    };
    for (const Case& c :
         {Case{"walked in during the alarm", 0, false}, Case{"walked in after the blast", 1, false},
          Case{"loaded there after the blast", 1, true}}) {
        SCOPED_TRACE(c.how);
        cave->m_bArmed = 1;
        cave->m_bExploded = c.exploded;
        if (c.loaded) {
            const std::vector<uint8_t> record = SaveOf(*cave);
            cave->m_bArmed = cave->m_bExploded = 0;
            ASSERT_EQ(LoadInto(*cave, Slot(record)), 1u);
            cave->StartLoadedGame();
        }
        engine->calls.clear();
        cave->DisplayPage("DB6CAVE");
        EXPECT_EQ(Hotspots(), (Texts{"bon1=0", "bon2=0", "bon3=0", "bon4=0"}));
        engine->calls.clear();
        for (const char* name : {"BON1", "BON1", "BON2"}) EXPECT_EQ(cave->OnButton(name), 1u);
        EXPECT_EQ(cave->m_wCharges, 0u);
        EXPECT_EQ(cave->m_dwPresses, 0u);
        EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u) << "the creature attacks";
        EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
        EXPECT_EQ(g_hCaveAttack, 0xFFFFFFFFu);
    }
}

// Until its alarm ends the cave is not blown: a player who walks in while it sounds, or loads a
// game saved then, finds it whole with its lamps lit, and no burst plays; stepping in after
// the alarm's end shows it blown open and plays the blast's burst once.
TEST_F(CaveTest, WhileTheAlarmSoundsTheCaveStandsWholeWithItsLampsLit)
{
    *g_ProgressLinks.pwSynthState = 5;
    Enter();
    PressAll();
    ASSERT_NE(g_hCaveAlarm, 0xFFFFFFFFu);
    const std::vector<uint8_t> sounding = SaveOf(*cave);
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "a game saved while it sounds, loaded there" : "walked in");
        if (loaded) {
            ASSERT_EQ(LoadInto(*cave, Slot(sounding)), 1u);
            cave->StartLoadedGame();
        }
        engine->calls.clear();
        cave->DisplayPage("DB6CAVE");
        EXPECT_EQ(Images(), (Texts{"normal=1", "lights=1"}));
        cave->OnPageReady("DB6CAVE");
        EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u) << "the burst plays before the blast";
        EXPECT_EQ(cave->m_bExploded, 0);
    }
    // Loaded, it sounds again; out of the cave at its end, the cave blows.
    cave->Update(cave->m_dwTimeLastUpdate + 1);
    ASSERT_NE(g_hCaveAlarm, 0xFFFFFFFFu);
    At("DB6");
    cave->OnMediaEnded(g_hCaveAlarm, 4);
    At("DB6CAVE");
    for (const char* burst : {"movies\\deadbiom\\explode.avi", ""}) {
        engine->calls.clear();
        cave->DisplayPage("DB6CAVE");
        EXPECT_EQ(Images(), (Texts{"blown=1"}));
        cave->OnPageReady("DB6CAVE");
        EXPECT_EQ(engine->Texts(kCfOpenAVIMovie), burst[0] ? Texts{burst} : Texts{});
        EXPECT_EQ(cave->m_bExploded, 1);
    }
}

// The status panel's hour of rest outlasts the alarm's 20 seconds, whether the alarm sounds
// already or, just loaded, is yet to: the blast comes during the rest, killing a player who
// rests in the cave and blowing the cave open behind one who rests outside. The alarm is
// stopped, not heard again after the rest.
TEST_F(CaveTest, AnHoursRestOutlastsTheAlarm)
{
    *g_ProgressLinks.pwSynthState = 5;
    Enter();
    PressAll();
    ASSERT_NE(g_hCaveAlarm, 0xFFFFFFFFu);
    const std::vector<uint8_t> sounding = SaveOf(*cave);
    struct Case {
        const char* where;
        bool loaded;
    };
    for (const Case& c :
         {Case{"DB6CAVE", false}, Case{"DB6CAVE", true}, Case{"DB6", false}, Case{"DB6", true}}) {
        SCOPED_TRACE(std::string(c.where) + (c.loaded ? ", the rest taken as the game loads"
                                                      : ", the rest taken while it sounds"));
        cylinder->m_bExists = 1;
        g_Self.m_bDeathPending = 0;
        g_Self.m_wDeathCause = 0;
        At(c.where);
        ASSERT_EQ(LoadInto(*cave, Slot(sounding)), 1u);
        cave->StartLoadedGame();
        if (!c.loaded) {
            cave->Update(cave->m_dwTimeLastUpdate + 1);
            ASSERT_NE(g_hCaveAlarm, 0xFFFFFFFFu);
        }
        engine->calls.clear();
        // The rest's hour runs the world on with the sounds held off.
        g_Self.m_bResting = 1;
        g_bMediaMuted = 1;
        cave->Update(cave->m_dwTimeLastUpdate + 90);
        g_bMediaMuted = 0;
        g_Self.m_bResting = 0;
        EXPECT_EQ(g_hCaveAlarm, 0xFFFFFFFFu);
        EXPECT_EQ(engine->Count(kCfReleaseWaveSound), c.loaded ? 0u : 1u);
        const bool inside = std::string(c.where) == "DB6CAVE";
        EXPECT_EQ(g_Self.m_bDeathPending, inside ? 1u : 0u);
        if (inside) {
            EXPECT_EQ(g_Self.m_wDeathCause, 21);
        }
        EXPECT_EQ(cylinder->m_bExists, inside ? 1 : 0);
        // Nothing sounds after the rest.
        cave->Update(cave->m_dwTimeLastUpdate + 1);
        const Texts sounds = engine->Texts(kCfLoadWaveSound);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sounds\\features\\bioalrm2.wav"), 0);
        EXPECT_EQ(g_hCaveAlarm, 0xFFFFFFFFu);
    }
}

TEST_F(CaveTest, ArmedItsAirBecomesOutsideAir)
{
    cave->m_bArmed = 1;
    cel->m_dAirVolume = 1.0;
    cel->m_dAirTemp = cel->m_dPendingAirTemp = 40.0;
    cel->m_dHumidity = cel->m_dPendingHumidity = 80.0;
    g_World.m_dExtTemp = 20.0;
    cave->m_dwTimeLastUpdate = 10000;
    cave->Update(10720);
    EXPECT_DOUBLE_EQ(cel->m_dPendingAirTemp, 38.0);
    EXPECT_DOUBLE_EQ(cel->m_dPendingHumidity, 74.0);
    EXPECT_EQ(cave->m_dwTimeLastUpdate, 10720u);
    // Unarmed, the cave keeps its air.
    cave->m_bArmed = 0;
    cave->Update(11440);
    EXPECT_DOUBLE_EQ(cel->m_dPendingAirTemp, 38.0);
}

TEST_F(CaveTest, ObjectsUsedOnItsHotspotsGoToTheFeatureOfThatName)
{
    g_World.AddFeature(new HandedTo("FCAVEBOX"));
    RecordingObject rope("rope");
    for (const char* target : {"YCAVEBOX", "", "YNOWHERE", "YDB6EXIT"}) {
        SCOPED_TRACE(target);
        cave->OnApply(&rope, target);
    }
    cave->OnApply(&rope, nullptr);
    EXPECT_EQ(g_journal, (Texts{"FCAVEBOX rope YCAVEBOX"}));
}

TEST_F(CaveTest, ItsRecordKeepsArmedAndExplodedButNoCharges)
{
    cave->m_bArmed = 1;
    cave->m_bExploded = 1;
    const std::vector<uint8_t> record = SaveOf(*cave);
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 8);
    EXPECT_EQ(RecordValueAt<int32_t>(record, 40), 1);
    EXPECT_EQ(RecordValueAt<int32_t>(record, 44), 1);

    for (const char* location : {"DB6CAVE", "R1"}) {
        SCOPED_TRACE(location);
        At(location);
        CDb6Cave fresh("fdb6exit", 0, kPowerAlways);
        fresh.m_wCharges = 0x7;
        fresh.m_dwPresses = 3;
        EXPECT_EQ(LoadInto(fresh, Slot(record)), 1u);
        EXPECT_EQ(fresh.m_wCharges, 0x7u);  // the record does not touch them
        fresh.StartLoadedGame();
        EXPECT_EQ(fresh.m_wCharges, 0u);
        EXPECT_EQ(fresh.m_dwPresses, 0u);
        EXPECT_EQ(fresh.m_dwTickEntered, kTick);
        EXPECT_EQ(SaveOf(fresh), record);
    }
    CDb6Cave other("fdb6exit", 0, kPowerAlways);
    EXPECT_EQ(LoadInto(other, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(other.m_bArmed, 0);

    // Loaded armed, the alarm over, entering shows the blown cave.
    At("DB6CAVE");
    cave->m_bExploded = 0;
    engine->calls.clear();
    cave->DisplayPage("DB6CAVE");
    EXPECT_EQ(Images(), (Texts{"blown=1"}));
    cave->OnPageReady("DB6CAVE");
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie), (Texts{"movies\\deadbiom\\explode.avi"}));
    EXPECT_EQ(cave->m_bExploded, 1);
}

TEST_F(CaveTest, TheExitPathJumpsStraightInWhileTheCaveIsArmedAndNotBlown)
{
    CPath exitPath(site, "DB6", 1600, "L_CAVEDB6", 0x1000001, 0x1000000, 5.0);
    g_Self.m_dEnergy = 100.0;
    struct Case {
        int32_t armed, exploded;
        int32_t x, y;
        uint32_t zoom;
    };
    for (const Case& c :
         {Case{1, 0, 140, 0, 0}, Case{1, 1, 1600, 328, 1}, Case{0, 0, 1600, 328, 1}}) {
        SCOPED_TRACE(c.armed * 2 + c.exploded);
        cave->m_bArmed = c.armed;
        cave->m_bExploded = c.exploded;
        engine->calls.clear();
        EXPECT_EQ(exitPath.Arrive(), 1u);
        const auto jump = std::find_if(engine->calls.begin(), engine->calls.end(),
                                       [](const auto& call) { return call.code == kCfGotoPage; });
        ASSERT_NE(jump, engine->calls.end());
        EXPECT_STREQ(jump->block.page, "DB6");
        EXPECT_EQ(int32_t{jump->block.x}, c.x);
        EXPECT_EQ(int32_t{jump->block.y}, c.y);
        EXPECT_EQ(uint32_t{jump->block.flag1}, c.zoom);
    }
}

}  // namespace

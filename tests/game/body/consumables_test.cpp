// What the player eats, drinks and takes: refusals, the drinks, the stimulants, the spirits,
// the cures, the injuries, vomiting and the start of the hallucinations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/world/feature.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/body/body_fixture.h"

namespace {

// rfind from position 0 can match only at the start, so this tests a prefix without searching the
// rest. It suits sounds whose variant number varies.
bool StartsWith(const std::string& text, const std::string& stem)
{
    return text.rfind(stem, 0) == 0;
}

using ConsumablesTest = BodyMediaTest;

TEST_F(ConsumablesTest, EatingIsRefusedOnlyWhenFullAndTheFoodFeeds)
{
    // The first row is refused at 99.5 because it would feed. The second is accepted at 100 since
    // its nutrition is 0, and only adds water: 40 + 20 = 60. The third would reach 103 and 110,
    // and both stop at 100.
    struct Case {
        double nutritionBefore;
        double nutrition, protein, hydration;
        uint32_t result;
        uint32_t message;
        double nutritionAfter, hydrationAfter;
    } cases[] = {
        {99.5, 5, 0, 0, 0, 177, 99.5, 40},
        {100, 0, 0, 20, 1, 0, 100, 60},
        {98, 5, 0, 70, 1, 0, 100, 100},  // both clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nutritionBefore);
        g_Self.m_dNutrition = c.nutritionBefore;
        g_Self.m_dHydration = 40;
        g_Self.m_nMessageID = 0;
        // A marker for the time of the last meal: a refused meal must leave the 1 in place, an
        // accepted one writes the timeline's time over it.
        g_Self.m_dwLastAte = 1;
        engine->calls.clear();
        EXPECT_EQ(g_Self.Eat(c.nutrition, c.protein, c.hydration, 1), c.result);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(g_Self.m_dNutrition, c.nutritionAfter);
        EXPECT_EQ(g_Self.m_dHydration, c.hydrationAfter);
        EXPECT_EQ(g_Self.m_dwLastAte, c.result ? g_Timeline.m_dwTime : 1u);
        EXPECT_EQ(Sounds().size(), c.result ? 1u : 0u);
    }
}

TEST_F(ConsumablesTest, EatingSoundsByKindAndTheHintWithHelpOn)
{
    // The stem for kind 1 is a full file name, while the disgust sounds end in a variant number
    // and are matched by prefix only.
    struct Case {
        uint16_t kind;
        const char* sound;  // a stem; none for a silent kind
    } cases[] = {
        {1, "sounds\\corvath\\eating.wav"},
        {340, "sounds\\corvath\\disgust\\eatyuk"},
        {350, "sounds\\corvath\\disgust\\eatyuk"},
        {290, nullptr},
    };
    g_Self.m_dwFlags |= kSelfHelpOn;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine->calls.clear();
        g_Self.m_nMessageID = 0;
        EXPECT_EQ(g_Self.Eat(1, 0, 0, c.kind), 1u);
        const std::vector<std::string> sounds = Sounds();
        // An assertion and not an expectation, because the next lines read sounds[0].
        ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
        if (c.sound) {
            EXPECT_TRUE(StartsWith(sounds[0], c.sound)) << sounds[0];
        }
        // The hint does not depend on the sound, so the silent kind brings it too.
        EXPECT_EQ(Message(), 377u);
    }
    // Ties the number 377 used in these tests to its text, so a shift in the string table shows up
    // here.
    EXPECT_STREQ(FindGameString(377), "hold down <tab> to check your personal condition");
}

// The hint to hold the status key comes with a meal and a drink until the player has held the
// panel open in this game; after that it would only keep the bar busy. A loaded game asks again.
TEST_F(ConsumablesTest, TheStatusKeysHintComesUntilThePanelWasHeldOpen)
{
    g_Self.m_dwFlags |= kSelfHelpOn;
    const struct {
        const char* what;
        uint32_t seen;
        uint32_t hint;
    } cases[] = {{"the panel never held open", 0, 377}, {"the panel held open", 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_Self.m_bStatusPanelSeen = c.seen;
        g_Self.m_nMessageID = 0;
        // Half full, so the meal is accepted; a refusal would put its own message in place of the
        // hint. The hydration below is set for the same reason.
        g_Self.m_dNutrition = 50;
        EXPECT_EQ(g_Self.Eat(1, 0, 0, 1), 1u);
        EXPECT_EQ(Message(), c.hint) << "after a meal";
        g_Self.m_nMessageID = 0;
        g_Self.m_dHydration = 50;
        EXPECT_EQ(g_Self.Drink(190), 1u);
        EXPECT_EQ(Message(), c.hint) << "after a drink";
    }
    // The last case left the flag at 1, so the 0 checked next can come only from loading.
    g_Self.StartLoadedGame();
    EXPECT_EQ(g_Self.m_bStatusPanelSeen, 0u) << "a loaded game takes the last game's look";
}

TEST_F(ConsumablesTest, WaterIsRefusedWhenFullOrThroughAMask)
{
    // Water is still taken at exactly 99 and refused just above it. Through a mask it is refused
    // even at 50, with a different message.
    RecordingObject mask("mask");
    struct Case {
        double hydration;
        bool masked;
        uint32_t result, message;
    } cases[] = {
        {99.0, false, 1, 0},
        {99.1, false, 0, 193},
        {50, true, 0, 357},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hydration);
        g_Self.m_dHydration = c.hydration;
        g_Self.m_pAirMask = c.masked ? &mask : nullptr;
        g_Self.m_nMessageID = 0;
        // Kind 1 is a marker that a refused drink must leave alone; only an accepted one records
        // 190.
        g_Self.m_wLastDrinkKind = 1;
        EXPECT_EQ(g_Self.Drink(190), c.result);
        EXPECT_EQ(Message(), c.message);
        // Accepted water adds 20, so 99 would become 119 and is held at 100.
        EXPECT_EQ(g_Self.m_dHydration, c.result ? 100 : c.hydration);
        EXPECT_EQ(g_Self.m_wLastDrinkKind, c.result ? 190 : 1);
    }
}

TEST_F(ConsumablesTest, WaterCoolsAHotBodyAndImpureWaterBringsWorms)
{
    // Water takes 10 off a hot body, as 58 becomes 48, but leaves 45 and 50 as they are. From 90
    // the cooling gives 80, which is still too hot and is cut to 73.
    struct Case {
        uint16_t kind;
        double temperature, after;
        uint32_t wormsBefore, wormsAfter;
        size_t sounds;
    } cases[] = {
        {190, 45, 45, 0, 0, 0}, {190, 58, 48, 0, 0, 0},
        {195, 90, 73, 0, 0, 1},                              // cooled, then held at the ceiling
        {200, 50, 50, 0, 1, 0}, {200, 50, 50, 500, 500, 0},  // running worms go on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine->calls.clear();
        g_Self.m_dHydration = 10;  // no sweat: the ceiling holds only by the drink's own rule
        g_Self.m_dTemperature = c.temperature;
        g_Self.m_dwWorms = c.wormsBefore;
        EXPECT_EQ(g_Self.Drink(c.kind), 1u);
        EXPECT_EQ(g_Self.m_dTemperature, c.after);
        // Impure water starts the worms at 1 only when none run. A timer already at 500 keeps its
        // place, so another drink does not set the illness back.
        EXPECT_EQ(g_Self.m_dwWorms, c.wormsAfter);
        EXPECT_EQ(g_Self.m_dHydration, 30);
        EXPECT_EQ(Sounds().size(), c.sounds);
    }
}

TEST_F(ConsumablesTest, CoffeePastItsDosesIsOnlyWater)
{
    // Three doses taken already, so this cup gives 10 of water and nothing else: no energy, no
    // timer, no further dose and no sound. The result is 0 although the hydration changed.
    g_Self.m_byDosesCoffee = 3;
    g_Self.m_dHydration = 50;
    g_Self.m_dEnergy = 40;
    EXPECT_EQ(g_Self.Consume(210), 0u);
    EXPECT_EQ(g_Self.m_dHydration, 60);
    EXPECT_EQ(g_Self.m_byDosesCoffee, 3);
    EXPECT_EQ(g_Self.m_dEnergy, 40);
    EXPECT_EQ(g_Self.m_dwCoffee, 0u);
    EXPECT_TRUE(Sounds().empty());

    // With the doses back at 0 the same drink works in full: 10 more warmth, 10 more energy and an
    // audible heart.
    g_Self.m_byDosesCoffee = 0;
    g_Self.m_dTemperature = 40;
    EXPECT_EQ(g_Self.Drink(210), 1u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sounds\\corvath\\stimus\\caffeine.wav"});
    EXPECT_EQ(g_Self.m_byDosesCoffee, 1);
    EXPECT_EQ(g_Self.m_dTemperature, 50);
    EXPECT_EQ(g_Self.m_dEnergy, 50);
    // The energy given is also kept apart from the total, in a gain belonging to coffee alone;
    // coca and guarana have their own.
    EXPECT_EQ(g_Self.m_dEnergyGainCoffee, 10);
    EXPECT_EQ(g_Self.m_dwCoffee, 1u);
    EXPECT_EQ(g_Self.m_lHeartBeatVol, -2000);
}

TEST_F(ConsumablesTest, CoffeeSobersUpOrCuresTheHangover)
{
    // While drunk, the symptom is removed outright. With a hangover it stays set and is marked as
    // cured instead. The heart is raised to -2000 only if it was quieter, so the -1500 of the
    // second row stands.
    struct Case {
        uint32_t champagne, mescal, symptoms;
        uint32_t symptomsAfter, cured;
        int32_t heartBefore, heartAfter;
    } cases[] = {
        {1200, 0, kSymptomDrunk, 0, 0, kHeartSilent, -2000},
        {4000, 0, kSymptomHungover, kSymptomHungover, kSymptomHungover, -1500, -1500},
        {0, 1200, kSymptomDrunk, 0, 0, kHeartSilent, -2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.champagne);
        engine->calls.clear();
        g_Self.m_dwChampagne = c.champagne;
        g_Self.m_dwMescal = c.mescal;
        g_Self.m_dwSymptoms = c.symptoms;
        g_Self.m_dwSymptomsCured = 0;
        g_Self.m_lHeartBeatVol = c.heartBefore;
        // The body is shared by all cases, so the doses start again at 0; otherwise a later cup
        // could count as one past the limit.
        g_Self.m_byDosesCoffee = 0;
        EXPECT_EQ(g_Self.Drink(210), 1u);
        EXPECT_EQ(g_Self.m_dwChampagne, 0u);
        EXPECT_EQ(g_Self.m_dwMescal, 0u);
        EXPECT_EQ(g_Self.m_dwSymptoms, c.symptomsAfter);
        EXPECT_EQ(g_Self.m_dwSymptomsCured, c.cured);
        EXPECT_EQ(g_Self.m_lHeartBeatVol, c.heartAfter);
        const std::vector<std::string> sounds = Sounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_TRUE(StartsWith(sounds[0], "sounds\\corvath\\sighs\\sigh")) << sounds[0];
        // Sobering up sends a single 0 for the pan reporting, the reverse of the 1 sent when the
        // champagne takes hold.
        EXPECT_EQ(PanReporting(), std::vector<uint32_t>{0});
    }
}

TEST_F(ConsumablesTest, ASecondAdrenalineWhileTheFirstWorksStopsTheHeart)
{
    g_Self.m_dEnergy = 20;
    EXPECT_EQ(g_Self.Consume(30), 1u);
    EXPECT_EQ(g_Self.m_lHeartBeatVol, -30);
    EXPECT_EQ(g_Self.m_dEnergy, 100);
    EXPECT_EQ(g_Self.m_dStimulant, 60);
    EXPECT_EQ(Flashes(), std::vector<std::string>{"255,255,255 1 20 back"});
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds\\corvath\\stimus\\adrenal.wav",
                                                  "sounds\\corvath\\stimus\\heart1.wav"}));
    // Time passes with one dose at work and no page jump follows, so a single dose is survived.
    Step(3000);
    EXPECT_TRUE(Jumps().empty());

    EXPECT_EQ(g_Self.Consume(30), 1u);
    EXPECT_EQ(g_Self.m_lHeartBeatVol, 0);
    // Another 60 on top of what remains of the first dose would pass 100, where the level is held.
    EXPECT_EQ(g_Self.m_dStimulant, 100);
    EXPECT_EQ(g_Self.m_dwAdrenaline, 1u);
    // Taking the second dose only prepares the death. The jump to the death page comes with the
    // next update, which is why the body must be stepped before the cause is checked.
    Step(90);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"eDeath"});
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathStimulants);
}

TEST_F(ConsumablesTest, CocaAndGuaranaAreRefusedAfterTwoDoses)
{
    // The pointers let one loop check both drugs, each with its own dose count, timer and energy
    // gain.
    struct Case {
        uint16_t kind;
        uint8_t* doses;
        uint32_t* timer;
        double* gain;
        double energyPerDose;
        int32_t heart;
    } cases[] = {
        {40, &g_Self.m_byDosesCoca, &g_Self.m_dwCoca, &g_Self.m_dEnergyGainCoca, 50, -1000},
        {50, &g_Self.m_byDosesGuarana, &g_Self.m_dwGuarana, &g_Self.m_dEnergyGainGuarana, 20,
         -1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The first drug leaves the energy at 100 and the heart raised, so these are put back
        // before the second is tried.
        g_Self.m_dEnergy = 0;
        g_Self.m_dStimulant = 0;
        g_Self.m_lHeartBeatVol = kHeartSilent;
        for (int dose = 1; dose <= 2; ++dose) EXPECT_EQ(g_Self.Consume(c.kind), 1u);
        EXPECT_EQ(*c.doses, 2);
        // Two doses add up: 2 x 50 = 100 for coca and 2 x 20 = 40 for guarana.
        EXPECT_EQ(*c.gain, 2 * c.energyPerDose);
        EXPECT_EQ(g_Self.m_dEnergy, 2 * c.energyPerDose);
        EXPECT_EQ(g_Self.m_lHeartBeatVol, c.heart);
        *c.timer = 500;
        // Kept to show that a refused third dose adds no stimulant. The timer was set to 500 for
        // the same purpose: a restart would show as a small number.
        const double stimulant = g_Self.m_dStimulant;
        engine->calls.clear();
        EXPECT_EQ(g_Self.Consume(c.kind), 0u);
        EXPECT_EQ(*c.doses, 2);
        EXPECT_EQ(*c.timer, 500u);
        EXPECT_EQ(g_Self.m_dStimulant, stimulant);
        EXPECT_EQ(g_Self.m_dEnergy, 2 * c.energyPerDose);
        EXPECT_TRUE(engine->calls.empty());
    }
}

TEST_F(ConsumablesTest, ASleepingPillEndsARunningAdrenaline)
{
    g_Self.m_dwAdrenaline = 300;
    EXPECT_EQ(g_Self.Consume(110), 1u);
    // The running adrenaline is not cleared but moved ahead from 300 to 7201.
    EXPECT_EQ(g_Self.m_dwAdrenaline, 7201u);
    EXPECT_EQ(g_Self.m_dSedative, 30);
    EXPECT_EQ(g_Self.m_dwSleepingPill, 2u);
    EXPECT_EQ(g_Self.m_wSleepingPillsPopped, 1);

    // With no adrenaline running the pill must not start any, so the timer stays at 0. The
    // sedative still adds up, 30 for each pill.
    g_Self.m_dwAdrenaline = 0;
    EXPECT_EQ(g_Self.Consume(110), 1u);
    EXPECT_EQ(g_Self.m_dwAdrenaline, 0u);
    EXPECT_EQ(g_Self.m_dSedative, 60);
}

TEST_F(ConsumablesTest, ChampagneSingsUntilTheSongStillPlaysOrTheSixthGlass)
{
    // Screen movement and a ring offset are put in place first, so that the zeros expected after
    // the glass prove a reset.
    g_EngineFX.m_bMoving = 1;
    g_EngineFX.m_aRingX[0] = 7;
    EXPECT_EQ(g_Self.Consume(60), 1u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sounds\\corvath\\drunk\\cdrunk1.wav"});
    // The handle of the song is kept, and this is what the next glass looks at to tell whether the
    // song still plays.
    EXPECT_NE(g_Self.m_hCharacterSound, kSelfNoHandle);
    EXPECT_EQ(g_Self.m_dwSymptoms & kSymptomDrunk, kSymptomDrunk);
    EXPECT_EQ(g_EngineFX.m_bMoving, 0u);
    EXPECT_EQ(g_EngineFX.m_aRingX[0], 0);
    EXPECT_EQ(PanReporting(), std::vector<uint32_t>{1});
    EXPECT_TRUE(Flashes().empty());

    // A glass while the song still plays comes up again.
    g_Self.m_dNutrition = 50;
    engine->calls.clear();
    EXPECT_EQ(g_Self.Consume(60), 1u);
    // The glass that comes up again still counts as a dose.
    EXPECT_EQ(g_Self.m_byDosesChampagne, 2);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\retching\\vomit")) << Sounds()[0];
    EXPECT_EQ(g_Self.m_dNutrition, 40);

    // The sixth glass is never sung.
    g_Self.m_hCharacterSound = kSelfNoHandle;
    g_Self.m_byDosesChampagne = 5;
    engine->calls.clear();
    EXPECT_EQ(g_Self.Consume(60), 1u);
    ASSERT_EQ(Sounds().size(), 1u);
    // Only the folder is compared: either a vomit or a dry retch fits, depending on whether
    // anything was eaten since the last time.
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\retching\\")) << Sounds()[0];
}

TEST_F(ConsumablesTest, MescalSwitchesItsEffectsOnAndOffAgainWhenThePlayerPassesOut)
{
    // The effect is handed to g_World with AddFX, and fx is kept only to read whether it was
    // switched on or off.
    auto* fx = new RecordingSpotFX("mescal", 50000, 0, 0);
    g_World.AddFX(fx);
    // Champagne is already at work here. Mescal takes its place: the champagne timer goes to 0
    // while the mescal timer starts at 1.
    g_Self.m_dwChampagne = 900;
    EXPECT_EQ(g_Self.Consume(320), 1u);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"sounds\\corvath\\drunk\\mdrunk1.wav"});
    EXPECT_EQ(g_Self.m_dwChampagne, 0u);
    EXPECT_EQ(g_Self.m_dwMescal, 1u);
    EXPECT_EQ(fx->m_bOn, 1u);

    g_Self.m_hCharacterSound = kSelfNoHandle;
    // Four doses taken and no song playing, so the fifth mescal is the one that comes up again and
    // switches the effect off.
    g_Self.m_byDosesMescal = 4;
    engine->calls.clear();
    EXPECT_EQ(g_Self.Consume(320), 1u);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\retching\\")) << Sounds()[0];
    EXPECT_EQ(fx->m_bOn, 0u);
}

TEST_F(ConsumablesTest, CuresWorkOnlyOnWhatRuns)
{
    CSelf& s = g_Self;
    // Each row names a drug, the timer it stops and the symptoms it then marks as cured. Kind 260
    // has two rows because it works on the fumes and on the synth attack alike.
    struct Case {
        uint16_t kind;
        uint32_t* timer;
        uint32_t cured;
    } cases[] = {
        {70, &s.m_dwFumes, kSymptomBreathingDifficulty | kSymptomSmokeDamage},
        {130, &s.m_dwWorms, kSymptomQueasy},
        {140, &s.m_dwPrussic, kSymptomStomachCramps},
        {160, &s.m_dwSpiderVenom, kSymptomSpiderBite},
        {260, &s.m_dwFumes, kSymptomBreathingDifficulty | kSymptomSmokeDamage},
        {260, &s.m_dwSynthAttack, kSymptomLungsHurt},
        {290, &s.m_dwHogweedBurn, kSymptomBlisteredHand},
    };
    for (const Case& c : cases) {
        // Each drug is tried both ways. It is accepted even with nothing to cure, but then marks
        // no symptom and brings no sigh.
        for (uint32_t running : {0u, 4000u}) {
            SCOPED_TRACE(std::to_string(c.kind) + (running ? " running" : " idle"));
            engine->calls.clear();
            s.m_dwSymptomsCured = 0;
            s.m_nMessageID = 0;
            s.m_dHealth = 50;
            s.m_dPrussicHealthLoss = 12;
            *c.timer = running;
            EXPECT_EQ(s.Consume(c.kind), 1u);
            EXPECT_EQ(*c.timer, 0u);
            EXPECT_EQ(s.m_dwSymptomsCured, running ? c.cured : 0u);
            const std::vector<std::string> sounds = Sounds();
            // Only the first sound is looked at, since kind 260 also plays its stimulant sounds,
            // and these come first when there is nothing to cure.
            const bool sighed =
                !sounds.empty() && StartsWith(sounds[0], "sounds\\corvath\\sighs\\sigh");
            EXPECT_EQ(sighed, running != 0);
            // The antidote gives back the health this poison took: 50 + 12 = 62, and the recorded
            // loss goes to 0 so that it cannot be returned twice. When idle, both values stay.
            if (c.kind == 140) {
                EXPECT_EQ(s.m_dHealth, running ? 62 : 50);
                EXPECT_EQ(s.m_dPrussicHealthLoss, running ? 0 : 12);
            }
            if (c.kind == 290) {
                EXPECT_EQ(Message(), running ? 176u : 0u);
            }
        }
    }
}

TEST_F(ConsumablesTest, MalariaDrugsProtectAndRelieveChills)
{
    for (uint16_t kind : {80, 150}) {
        // The value serves both as the symptoms before and as the cure expected after. With 0 the
        // drug still starts its protecting timer, but there is nothing to relieve and no sound.
        for (uint32_t chills : {0u, kSymptomChills}) {
            SCOPED_TRACE(kind);
            engine->calls.clear();
            g_Self.m_dwChloroquine = g_Self.m_dwCinchona = 0;
            g_Self.m_dwSymptoms = chills;
            g_Self.m_dwSymptomsCured = 0;
            EXPECT_EQ(g_Self.Consume(kind), 1u);
            EXPECT_EQ(kind == 80 ? g_Self.m_dwChloroquine : g_Self.m_dwCinchona, 1u);
            EXPECT_EQ(g_Self.m_dwSymptomsCured, chills);
            EXPECT_EQ(Sounds().size(), chills ? 1u : 0u);
        }
    }
}

TEST_F(ConsumablesTest, EphedraRacesTheHeart)
{
    g_Self.m_dEnergy = 10;
    // Already louder than the -30 this drug brings, so it must be left as it is.
    g_Self.m_lHeartBeatVol = -5;
    EXPECT_EQ(g_Self.Consume(260), 1u);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"sounds\\corvath\\stimus\\adrenal.wav",
                                                  "sounds\\corvath\\stimus\\heart1.wav"}));
    EXPECT_EQ(Flashes(), std::vector<std::string>{"255,255,255 1 20 back"});
    EXPECT_EQ(g_Self.m_dEnergy, 40);
    EXPECT_EQ(g_Self.m_dStimulant, 20);
    EXPECT_EQ(g_Self.m_lHeartBeatVol, -5);  // never calmer
    EXPECT_EQ(g_Self.m_dwHeartRace, 1u);

    // From a quieter heart the same drug does raise the volume, to exactly -30.
    g_Self.m_lHeartBeatVol = -3000;
    EXPECT_EQ(g_Self.Consume(260), 1u);
    EXPECT_EQ(g_Self.m_lHeartBeatVol, -30);
}

TEST_F(ConsumablesTest, SmallEffectsStartTheirTimersOrChangeOneValue)
{
    CSelf& s = g_Self;
    // A poison already running keeps its time when taken again; a restart would put the timer back
    // to 1.
    s.m_dwPrussic = 700;
    EXPECT_EQ(s.Consume(10), 1u);
    EXPECT_EQ(s.m_dwPrussic, 700u);
    EXPECT_EQ(s.Consume(20), 1u);
    EXPECT_EQ(s.m_dwDioscorin, 1u);
    EXPECT_EQ(s.Consume(250), 1u);
    EXPECT_EQ(s.m_dwIndigestion, 1u);
    // Near the top, so that the gain runs into the limit of 100. The protein below has room and
    // shows its full gain of 15.
    s.m_dSalt = 95;
    EXPECT_EQ(s.Consume(90), 1u);
    EXPECT_EQ(s.m_dSalt, 100);
    s.m_dProtein = 50;
    EXPECT_EQ(s.Consume(120), 1u);
    EXPECT_EQ(s.m_dProtein, 65);
    engine->calls.clear();
    EXPECT_EQ(s.Consume(270), 1u);
    EXPECT_EQ(s.m_dwDistaste, 1u);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\disgust\\drinkyk")) << Sounds()[0];
    // These kinds are accepted without a single engine call. The sounds that kinds 1, 340 and 350
    // make when eaten come from Eat, not from Consume.
    for (uint16_t kind : {1, 261, 340, 350}) {
        engine->calls.clear();
        EXPECT_EQ(s.Consume(kind), 1u) << kind;
        EXPECT_TRUE(engine->calls.empty()) << kind;
    }
}

TEST_F(ConsumablesTest, InjuriesPlayTheHeldObjectsAnimationAndHurt)
{
    struct Case {
        uint16_t kind;
        const char* anim;
        const char* sound;  // a prefix
        int32_t x, y;
        uint32_t mode;
        uint32_t* timer;
        double healthLoss;
    } cases[] = {
        {300, "anims\\obj_use\\burnt.tan", "sounds\\corvath\\pain\\pain", 200, 69, 3,
         &g_Self.m_dwHogweedBurn, 0},
        {310, "anims\\obj_use\\spider.tan", "\\sounds\\misc\\spider.wav", 170, 136, 1,
         &g_Self.m_dwSpiderVenom, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        engine->calls.clear();
        g_Self.m_dHealth = 50;
        // Cleared for each case, so the cause of death checked after the loop can come only from
        // the spider in the last row.
        g_Self.m_wDeathCause = 0;
        g_Self.m_dLargestLoss = 0;
        EXPECT_EQ(g_Self.Consume(c.kind), 1u);
        ASSERT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 1u);
        // The animation must be the first call sent. It carries the sound as its second path, so
        // no separate load is expected for it.
        const auto& call = engine->calls.front();
        EXPECT_EQ(call.text, c.anim);
        EXPECT_TRUE(StartsWith(call.secondPath, c.sound)) << call.secondPath;
        const int32_t x = call.block.x, y = call.block.y, group = call.block.index;
        const uint32_t conceal = call.block.flag1, remove = call.block.flag2;
        const uint32_t mode = call.block.handle, delay = call.block.value;
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(delay, 66u);
        EXPECT_EQ(conceal, 1u);
        EXPECT_EQ(remove, 0u);
        EXPECT_EQ(group, -2);
        EXPECT_EQ(*c.timer, 1u);
        EXPECT_EQ(g_Self.m_dHealth, 50 - c.healthLoss);
    }
    // The burn takes no health, while the bite takes 10 and leaves its name as the cause of death.
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathSpider);
}

TEST_F(ConsumablesTest, NuxVomicaEmptiesTheStomachAndHurts)
{
    g_Self.m_dHealth = 50;
    g_Self.m_dNutrition = 50;
    EXPECT_EQ(g_Self.Eat(1, 0, 0, 280), 1u);
    // The meal is credited first and then brought up: 50 + 1 - 10 = 41. Having just eaten also
    // makes it a real vomit and not a dry retch, and no eating sound is played besides.
    EXPECT_EQ(g_Self.m_dNutrition, 41);
    EXPECT_EQ(g_Self.m_dHealth, 40);
    EXPECT_EQ(g_Self.m_wDeathCause, kDeathKind280);
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\retching\\vomit")) << Sounds()[0];
}

TEST_F(ConsumablesTest, KindsOutsideTheTableAreLoggedAndRefused)
{
    // The lowest and highest values of the type and one in between, none of which has an entry.
    for (uint16_t kind : {0, 999, 65535}) {
        engine->calls.clear();
        const double health = g_Self.m_dHealth, nutrition = g_Self.m_dNutrition;
        EXPECT_EQ(g_Self.Consume(kind), 0u) << kind;
        EXPECT_EQ(LogLines(), std::vector<std::string>{"VivaGame.dll: Dodgy consumable: " +
                                                       std::to_string(kind)});
        // The log line is itself an engine call, so one call in all means that nothing else was
        // sent.
        EXPECT_EQ(engine->calls.size(), 1u);
        EXPECT_EQ(g_Self.m_dHealth, health);
        EXPECT_EQ(g_Self.m_dNutrition, nutrition);
    }
}

TEST_F(ConsumablesTest, VomitBringsUpOnlyWhatWasEatenSinceTheLastTime)
{
    g_Self.m_dNutrition = 50;
    g_Self.m_dHydration = 50;
    // A meal that feeds nothing but still sets the time last eaten, which is what the vomiting
    // goes by.
    EXPECT_EQ(g_Self.Eat(0, 0, 0, 1), 1u);
    const double nutrition = g_Self.m_dNutrition, hydration = g_Self.m_dHydration;
    // Time moves on so that the vomiting falls clearly after the meal, and its recorded time
    // differs from the time last eaten.
    g_Timeline.m_dwTime += 10;
    engine->calls.clear();
    g_Self.Vomit();
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\retching\\vomit")) << Sounds()[0];
    EXPECT_EQ(Flashes(), std::vector<std::string>{"0,255,0 1 20 back"});
    EXPECT_EQ(g_Self.m_dNutrition, nutrition - 10);
    EXPECT_EQ(g_Self.m_dHydration, hydration - 5);
    EXPECT_EQ(g_Self.m_dwLastBarfed, g_Timeline.m_dwTime);

    // Nothing was eaten since, so this time it is a retch with a weaker flash, and the totals must
    // stay where the first vomit left them.
    g_Timeline.m_dwTime += 10;
    engine->calls.clear();
    g_Self.Vomit();
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\retching\\retch")) << Sounds()[0];
    EXPECT_EQ(Flashes(), std::vector<std::string>{"0,255,0 2 10 back"});
    EXPECT_EQ(g_Self.m_dNutrition, nutrition - 10);
    EXPECT_EQ(g_Self.m_dHydration, hydration - 5);
}

// Places the player at a registered site, which the jump into a trip needs: without one the trip
// only waits. The tests choose the page with At.
class TripTest : public BodyMediaTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the site is added to the world and the body that it
        // prepares.
        BodyMediaTest::SetUp();
        site = new RecordingSite("R4");
        g_World.AddSite(site);
        g_Self.m_pSite = site;
    }
    // Writes at most 11 characters and the closing zero; a longer page name would be cut short
    // without notice.
    void At(const char* location) { std::snprintf(g_Self.m_szLocation, 12, "%s", location); }

    RecordingSite* site = nullptr;
};

TEST_F(TripTest, TheWhiteAngelsTrumpetJumpsIntoTheTripAwayFromTheTripPages)
{
    At("R4");
    EXPECT_EQ(g_Self.Consume(180), 1u);
    ASSERT_EQ(Jumps(), std::vector<std::string>{"EAngel2"});
    // Picks the page jump out of all calls recorded, as the trip also sends a flash and a sound.
    // The test name of the page is already checked above.
    for (const auto& call : engine->calls) {
        if (call.code != kCfGotoPage) continue;
        const int32_t x = call.block.x, y = call.block.y;
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 328);
    }
    EXPECT_EQ(g_Self.m_bWhiteAngelTripOn, 1u);
    EXPECT_EQ(g_Self.m_bPeyoteTripOn, 0u);
    EXPECT_EQ(g_Self.m_bTopBarShown, 0u);
    // The page left behind is stored, so the trip has somewhere to return to.
    EXPECT_STREQ(g_Self.m_szReturnPage, "R4");
    EXPECT_EQ(Flashes(), std::vector<std::string>{"255,255,255 3 100"});
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\moans\\moan")) << Sounds()[0];

    // On a trip page only the timer is set.
    engine->calls.clear();
    // Cleared so that the 0 expected below proves no second trip was begun from inside one.
    g_Self.m_bWhiteAngelTripOn = 0;
    At("EANGEL1");
    EXPECT_EQ(g_Self.Consume(180), 1u);
    EXPECT_EQ(g_Self.m_dwWhiteAngelTrip, 2u);
    EXPECT_EQ(g_Self.m_bWhiteAngelTripOn, 0u);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(TripTest, WithoutASiteTheTripWaitsForTheNextSoundRefresh)
{
    At("R4");
    // No site means no jump yet. The drug still takes effect in the timers, and the peyote trip
    // that was running is ended at once.
    g_Self.m_pSite = nullptr;
    g_Self.m_dwPeyoteTrip = 9;
    EXPECT_EQ(g_Self.Consume(180), 1u);
    EXPECT_TRUE(Jumps().empty());
    EXPECT_EQ(g_Self.m_dwPeyoteTrip, 0u);
    g_Self.m_pSite = site;
    // The refresh sees a trip timer running with no trip begun, and makes the jump now that a site
    // is set.
    g_Self.RefreshSounds();
    EXPECT_EQ(Jumps(), std::vector<std::string>{"EAngel2"});
}

TEST_F(TripTest, PeyoteTakesTheObjectsBarAwayBeforeTheFadeIn)
{
    At("R4");
    // A white angel trip in progress, which the peyote must end: only one of the two timers runs
    // at a time.
    g_Self.m_dwWhiteAngelTrip = 5000;
    EXPECT_EQ(g_Self.Consume(230), 1u);
    EXPECT_EQ(Jumps(), std::vector<std::string>{"EPeyote1"});
    EXPECT_EQ(g_Self.m_bPeyoteTripOn, 1u);
    EXPECT_EQ(g_Self.m_dwWhiteAngelTrip, 0u);
    // Keeps just the three calls whose order matters, so other calls between them do not disturb
    // the comparison. The objects bar has to change after the page jump but before the fade shows
    // the page.
    std::vector<uint32_t> order;
    for (uint32_t code : engine->Codes())
        if (code == kCfShowGameObjects || code == kCfFadePaletteToTarget || code == kCfGotoPage)
            order.push_back(code);
    EXPECT_EQ(order,
              (std::vector<uint32_t>{kCfGotoPage, kCfShowGameObjects, kCfFadePaletteToTarget}));
    ASSERT_FALSE(Sounds().empty());
    EXPECT_TRUE(StartsWith(Sounds()[0], "sounds\\corvath\\disgust\\eatyuk")) << Sounds()[0];
}

TEST_F(TripTest, AfterTheTripTheCharacterGibbersUntilTheAfterEffectEnds)
{
    At("R4");
    // Both trips share the end of the after-effect but differ in length. For peyote, 719 still
    // starts the trip, 720 to 32400 sets the gibbering cue, and 32401 puts the timer back to 0.
    struct Case {
        uint32_t* timer;
        uint32_t length;
    } cases[] = {{&g_Self.m_dwWhiteAngelTrip, 1080}, {&g_Self.m_dwPeyoteTrip, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        struct Step {
            uint32_t timer, after;
            uint32_t cue;
        } steps[] = {{c.length - 1, c.length - 1, 0},  // starts the trip
                     {c.length, c.length, 1},
                     {32400, 32400, 1},
                     {32401, 0, 0}};
        for (const Step& step : steps) {
            g_Self.m_Cues = {};
            // Neither trip counts as begun, so each step is judged by its timer alone, without
            // what the step before it left behind.
            g_Self.m_bWhiteAngelTripOn = g_Self.m_bPeyoteTripOn = 0;
            *c.timer = step.timer;
            engine->calls.clear();
            g_Self.RefreshSounds();
            EXPECT_EQ(*c.timer, step.after) << step.timer;
            EXPECT_EQ(g_Self.m_Cues.bTripOver, step.cue) << step.timer;
            EXPECT_EQ(Jumps().size(), step.timer < c.length ? 1u : 0u) << step.timer;
        }
        *c.timer = 0;
    }
}

}  // namespace

// The body's 600-byte record: its layout, a round trip of every saved field, and the records
// a saved game may bring that are refused or read with care.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/names.h"
#include "game/simulation/plant.h"
#include "game/world/world.h"
#include "tests/game/body/body_fixture.h"

namespace {

using Record = std::vector<uint8_t>;

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. The
// buffer starts uninitialised, so comparing two saves byte by byte relies on SaveRecord writing
// the whole record, unused bytes included.
Record SaveOf(const CSelf& self)
{
    uint8_t bytes[kSelfRecordSize];
    EXPECT_EQ(self.SaveRecord(bytes), 1u);
    return Record(bytes, bytes + kSelfRecordSize);
}

// Copies the bytes out, because fields in the record are packed without regard to alignment: the
// first double sits at offset 4, and reading it through a cast pointer would be undefined.
double F64At(const Record& r, size_t at)
{
    double v;
    std::memcpy(&v, &r[at], sizeof v);
    return v;
}

// Fills the world with one object for each kind of reference the body can hold. The record stores
// names and not pointers, so a load can restore a reference only if the world knows an object of
// that name.
class SelfRecordTest : public BodyTest {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        site = new RecordingSite("R1");
        site->m_pCel = cel;
        g_World.AddSite(site);
        lastSite = new RecordingSite("R2");
        g_World.AddSite(lastSite);
        // The name equals the location that Scramble sets, which is how a load finds the current
        // page again.
        page = new RecordingPage("R1_N");
        g_World.AddPage(page);
        plant = new CPlant("A1", 0);
        g_World.AddPlant(plant);
        feature = new RecordingFeature("F1");
        g_World.AddFeature(feature);
        // The order matters: Scramble uses index 0 as the held object, 1 as the air mask and 2 as
        // the goggles.
        for (const char* name : {"held", "mask", "goggles"}) {
            auto* object = new RecordingObject(name);
            g_World.AddGameObject(object);
            objects.push_back(object);
        }
    }

    // Every saved field away from its start value.
    void Scramble(CSelf& s)
    {
        // The value is raised before each store, so the fields get 2.75, 4.0, 5.25 and so on. All
        // differ, so two swapped fields are noticed, and all are exact in binary, so they can be
        // compared with plain equality.
        double d = 1.5;
        for (double* v : {&s.m_dHydration,
                          &s.m_dHydrationSeen,
                          &s.m_dNutrition,
                          &s.m_dNutritionSeen,
                          &s.m_dProtein,
                          &s.m_dTemperature,
                          &s.m_dTemperatureSeen,
                          &s.m_dIdealTemp,
                          &s.m_dMaxTemp,
                          &s.m_dHealth,
                          &s.m_dHealthSeen,
                          &s.m_dEnergy,
                          &s.m_dEnergySeen,
                          &s.m_dStimulant,
                          &s.m_dSedative,
                          &s.m_dSalt,
                          &s.m_dWeightCarried,
                          &s.m_dLastPathLength,
                          &s.m_dLastWalkEnergy,
                          &s.m_dMalariaHealthLoss,
                          &s.m_dSynthHealthLoss,
                          &s.m_dWormsHealthLoss,
                          &s.m_dDioscorinHealthLoss,
                          &s.m_dSynthAttackHealthLoss,
                          &s.m_dPrussicHealthLoss,
                          &s.m_dEnergyGainCoffee,
                          &s.m_dEnergyGainGuarana,
                          &s.m_dEnergyGainCoca,
                          &s.m_dEnergyGainAdrenaline})
            *v = d += 1.25;
        // The fields run from 101 to 109. They stay below 256, which lets a test check the
        // hydration state by its low byte alone.
        uint16_t w = 100;
        for (uint16_t* v : {&s.m_wHydrationState, &s.m_wNutritionState, &s.m_wTempState,
                            &s.m_wHealthState, &s.m_wEnergyState, &s.m_wBreathing, &s.m_wWakeReason,
                            &s.m_wLastDrinkKind, &s.m_wSleepingPillsPopped})
            *v = ++w;
        // Starts above 65535, so a field cut to 16 bits on its way through the record would come
        // back changed.
        uint32_t u = 70000;
        for (uint32_t* v : {&s.m_ulCompassHeading, &s.m_dwLastWalkTime,   &s.m_dwTimeLastJourney,
                            &s.m_dwLastFellAsleep, &s.m_dwLastWokeUp,     &s.m_dwDreamSubjects,
                            &s.m_dwFlags,          &s.m_dwNextDream,      &s.m_dwLastAte,
                            &s.m_dwLastBarfed,     &s.m_dwLastDrank,      &s.m_dwSymptoms,
                            &s.m_dwSymptomsCured,  &s.m_dwSpiderVenom,    &s.m_dwHogweedBurn,
                            &s.m_dwFumes,          &s.m_dwMalaria,        &s.m_dwChloroquine,
                            &s.m_dwCinchona,       &s.m_dwIndigestion,    &s.m_dwDistaste,
                            &s.m_dwHeartRace,      &s.m_dwWorms,          &s.m_dwDioscorin,
                            &s.m_dwSynthAttack,    &s.m_dwPrussic,        &s.m_dwChampagne,
                            &s.m_dwMescal,         &s.m_dwWhiteAngelTrip, &s.m_dwCoffee,
                            &s.m_dwGuarana,        &s.m_dwCoca,           &s.m_dwAdrenaline,
                            &s.m_dwSleepingPill,   &s.m_dwTimeLastUpdate})
            *v = ++u;
        // A boolean loads as 0 or 1, so 1 is the one value away from the start that also survives
        // a round trip.
        for (uint32_t* v :
             {&s.m_bAbleToSleep, &s.m_bWearingPoncho, &s.m_bHasSleepingBag, &s.m_bImmuneToMalaria,
              &s.m_bDrunkVisuals, &s.m_bTripAurals, &s.m_bTripVisuals, &s.m_bMalariaVisuals,
              &s.m_bDrunkenCursor, &s.m_bWhiteAngelTripOn, &s.m_bPeyoteTripOn})
            *v = 1;
        uint8_t b = 3;
        for (uint8_t* v : {&s.m_byDosesChampagne, &s.m_byDosesMescal, &s.m_byDosesCoffee,
                           &s.m_byDosesGuarana, &s.m_byDosesCoca})
            *v = ++b;
        // A negative value, to show that the sign is kept.
        s.m_lHeartBeatVol = -2600;
        CopyName("R1_N", s.m_szLocation);
        CopyName("L_R4R10", s.m_szLastPath);
        CopyName("RHUT", s.m_szReturnPage);
        s.m_pSite = site;
        s.m_pLastSite = lastSite;
        s.m_pPlant = plant;
        s.m_pLastFruitPlant = plant;
        s.m_pFeature = feature;
        s.m_pObjHolding = objects[0];
        s.m_pAirMask = objects[1];
        s.m_pGoggles = objects[2];
    }

    RecordingSite* site = nullptr;
    RecordingSite* lastSite = nullptr;
    RecordingPage* page = nullptr;
    CPlant* plant = nullptr;
    RecordingFeature* feature = nullptr;
    std::vector<CGameObj*> objects;
};

TEST_F(SelfRecordTest, EveryFieldAtItsPlaceAndBackAgain)
{
    Scramble(g_Self);
    const Record saved = SaveOf(g_Self);
    ASSERT_EQ(saved.size(), kSelfRecordSize);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 4), "SELF");
    // The doubles begin right after the four bytes of the "SELF" marker.
    EXPECT_EQ(F64At(saved, 4), g_Self.m_dHydration);
    EXPECT_EQ(saved[140], g_Self.m_wHydrationState);
    // Reading up to the first zero byte gives the text of the name field. The site is recorded by
    // its name, R1.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved[152])), "R1");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved[218])), "R1_N");
    int32_t heartbeat;
    std::memcpy(&heartbeat, &saved[541], sizeof heartbeat);
    EXPECT_EQ(heartbeat, -2600);
    // The spare word keeps the end of the last journey.
    uint32_t journeyEnded;
    std::memcpy(&journeyEnded, &saved[275], sizeof journeyEnded);
    EXPECT_EQ(journeyEnded, g_Self.m_dwTimeLastJourney);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&saved[557])), "RHUT");
    // The last 32 bytes, 568 to 599, hold no field and are written as zeros.
    EXPECT_EQ(Record(saved.begin() + 568, saved.end()), Record(32, 0));

    auto fresh = std::make_unique<CSelf>();
    // These fields are not in the record. They get values other than those StartLoadedGame leaves,
    // so the checks below can tell whether the load or the start of the game changed them.
    fresh->m_hHeartSound = 5;
    fresh->m_nMessageID = 51;
    fresh->m_bSleepNow = 1;
    fresh->m_dwPeyoteTrip = 77;  // not saved: left as it was
    ASSERT_EQ(fresh->LoadRecord(saved.data(), saved.size()), 1u);
    // Saving the loaded body again covers the saved fields without naming each one. The pointers
    // are checked separately, since the bytes show just their names.
    EXPECT_EQ(SaveOf(*fresh), saved);
    EXPECT_EQ(fresh->m_pSite, site);
    EXPECT_EQ(fresh->m_pCel, cel);
    EXPECT_EQ(fresh->m_pPage, page);
    EXPECT_EQ(fresh->m_pAirMask, objects[1]);
    // The record holds no sound or request: they stay until the loaded game starts, which
    // forgets them with the old game's sounds.
    EXPECT_EQ(fresh->m_hHeartSound, 5u);
    EXPECT_EQ(fresh->m_dwPeyoteTrip, 77u);
    EXPECT_EQ(LogLines().back(), "CSelf::Load() m_pPage->m_szName: R1_N");
    fresh->m_bConscious = 0;
    fresh->StartLoadedGame();
    EXPECT_EQ(fresh->m_hHeartSound, kSelfNoHandle);
    EXPECT_EQ(fresh->m_nMessageID, 0u);
    EXPECT_EQ(fresh->m_bSleepNow, 0u);
    EXPECT_EQ(fresh->m_bConscious, 1u);
    // Starting the loaded game resets sounds, message and sleep request but must not disturb
    // anything that is saved.
    EXPECT_EQ(SaveOf(*fresh), saved);
}

TEST_F(SelfRecordTest, ABodyWithoutReferencesLoadsWithNone)
{
    CopyName("ZLANDOFNOD", g_Self.m_szLocation);
    const Record saved = SaveOf(g_Self);
    // The bytes from 152 up to the location at 218 are zero when the body holds no references.
    EXPECT_EQ(Record(saved.begin() + 152, saved.begin() + 218), Record(66, 0));
    // Gives the body references first, so that the null pointers below are the work of the load
    // and not left from the start.
    Scramble(g_Self);
    ASSERT_EQ(g_Self.LoadRecord(saved.data(), saved.size()), 1u);
    EXPECT_EQ(g_Self.m_pSite, nullptr);
    EXPECT_EQ(g_Self.m_pCel, nullptr);
    EXPECT_EQ(g_Self.m_pObjHolding, nullptr);
    EXPECT_EQ(g_Self.m_pPage, nullptr);
    // No page named ZLANDOFNOD was added, so the location is kept while the page pointer is null
    // and the log says "none".
    EXPECT_EQ(LogLines().back(), "CSelf::Load() m_pPage->m_szName: none");
}

TEST_F(SelfRecordTest, BadRecordsAreRefusedAndChangeNothing)
{
    Scramble(g_Self);
    const Record good = SaveOf(g_Self);
    Record noMarker = good;
    noMarker[0] = 's';
    Record nan = good;
    const double bad = std::numeric_limits<double>::quiet_NaN();
    // The bad value lies far behind the start of the record. A loader that stored fields as it
    // read them would already have changed most of the body by then, so the values must be checked
    // before anything is kept.
    std::memcpy(&nan[507], &bad, sizeof bad);  // the adrenaline's gain
    struct Case {
        Record bytes;
        const char* line;
    } cases[] = {
        {Record(good.begin(), good.end() - 1), "CSelf::Load() fread failed"},
        {noMarker, "CSelf::Load() didn't find object start marker"},
        {nan, "CSelf::Load() bad value in the record"},
    };
    auto body = std::make_unique<CSelf>();
    // The fresh body differs from the scrambled record, so even a partly applied load would show
    // in the comparison.
    const Record before = SaveOf(*body);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(c.bytes.data(), 1, c.bytes.size(), file);
        // The writing left the position at the end of the file, and the load reads from the
        // current position.
        std::rewind(file);
        EXPECT_EQ(body->Load(file), 0u);
        std::fclose(file);
        EXPECT_EQ(LogLines().back(), c.line);
        EXPECT_EQ(SaveOf(*body), before);
    }
}

TEST_F(SelfRecordTest, NamesAreBoundedUnknownNamesGiveNoneAndBooleansAreOneOrZero)
{
    Record r = SaveOf(g_Self);
    // All 11 bytes are letters, with no terminator in the record. The loader has to end the text
    // itself, or the name would run on into the bytes behind it.
    std::memcpy(&r[218], "ABCDEFGHIJK", 11);  // a location that fills its field
    // The 8 bytes include the terminator. An unknown name gives a null pointer and does not make
    // the load fail.
    std::memcpy(&r[152], "NOWHERE", 8);       // a site the world does not know
    r[279] = 7;                               // m_bAbleToSleep
    // The value has its low byte at 0, so testing that byte alone would read it as false. Any set
    // bit counts, and the result is stored as 1, just as the 7 above is.
    r[554] = 1;                               // m_bPeyoteTripOn, a high byte
    ASSERT_EQ(g_Self.LoadRecord(r.data(), r.size()), 1u);
    EXPECT_EQ(std::string(g_Self.m_szLocation), "ABCDEFGHIJK");
    EXPECT_EQ(g_Self.m_pSite, nullptr);
    EXPECT_EQ(g_Self.m_bAbleToSleep, 1u);
    EXPECT_EQ(g_Self.m_bPeyoteTripOn, 1u);
}

TEST_F(SelfRecordTest, SaveAndLoadThroughAFile)
{
    Scramble(g_Self);
    const Record saved = SaveOf(g_Self);
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(g_Self.Save(file), 1u);
    // The position after saving shows that exactly one record was written, with nothing before or
    // after it.
    EXPECT_EQ(std::ftell(file), static_cast<long>(kSelfRecordSize));
    std::rewind(file);
    auto fresh = std::make_unique<CSelf>();
    EXPECT_EQ(fresh->Load(file), 1u);
    std::fclose(file);
    EXPECT_EQ(SaveOf(*fresh), saved);
    // Without a file the save returns 0 and logs the same line as a failed write.
    EXPECT_EQ(g_Self.Save(nullptr), 0u);
    EXPECT_EQ(LogLines().back(), "CSelf::Save() fwrite failed");
}

// A text that replaced a longer one (the first site after the intro's page) keeps the old
// text's tail behind its terminator: the record holds the text only, so that the same body
// saves the same bytes however it got there.
TEST_F(SelfRecordTest, ATextSavesNothingBehindItsEnd)
{
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", "EINTRO");
    std::snprintf(g_Self.m_szLastPath, sizeof g_Self.m_szLastPath, "%s", "R4P_1");
    std::snprintf(g_Self.m_szReturnPage, sizeof g_Self.m_szReturnPage, "%s", "PH12");
    SaveOf(g_Self);
    // Copying "R4" over "EINTRO" writes three bytes, the last a zero, and leaves "TRO" behind them
    // in memory.
    std::strcpy(g_Self.m_szLocation, "R4");
    std::strcpy(g_Self.m_szLastPath, "");
    std::strcpy(g_Self.m_szReturnPage, "PH");
    const Record record = SaveOf(g_Self);
    // The length is given so that the comparison covers all 11 bytes of the field. Reading up to
    // the first zero would stop after "R4" and miss a tail behind it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[218]), 11),
              std::string("R4") + std::string(9, '\0'));
    ASSERT_EQ(g_Self.LoadRecord(record.data(), record.size()), 1u);
    EXPECT_EQ(SaveOf(g_Self), record);
}

TEST_F(SelfRecordTest, DumpWritesEveryMemberInItsOrder)
{
    g_Self.m_pSite = site;
    g_Self.Dump();
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 70u);
    EXPECT_EQ(lines[0], "m_dHydration \t\t40.000000");
    EXPECT_EQ(lines[9], "m_wHydrationState \t\t3");
    EXPECT_EQ(lines[15], "m_pPlant->m_szName \t\tNULL");
    // The location still has its start value R4 although the site is R1: setting the pointer by
    // hand does not move the player.
    EXPECT_EQ(lines[20], "m_szLocation \t\tR4");
    EXPECT_EQ(lines[21], "m_pSite->m_szName, \t\tR1");
    EXPECT_EQ(lines[22], "m_pPage->m_szName, \t\t<none>");
    EXPECT_EQ(lines[24], "m_bAbleToSleep \t\tFALSE");
    EXPECT_EQ(lines[26], "m_dwLastWokeUp \t\t28800");
    EXPECT_EQ(lines[68], "m_lHeartBeatVol \t\t-10000");
    EXPECT_EQ(lines[69], "m_bDrunkenCursor \t\tFALSE");
}

}  // namespace

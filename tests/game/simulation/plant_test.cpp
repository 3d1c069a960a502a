// Plants in their cels: the update over game time, the response tables, regrowth, the record,
// the close-up and distant images, and what the player does with a plant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/content/plant_rows.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/simulation/sim_test_util.h"
#include "tests/support/world_rows.h"

namespace {

// Runs plants through their life in small worlds: a cel with chosen values, a site on it, and a
// plant from the content table or built by hand. An update moves a plant to a given game time,
// reading the cel's air, light and soil and writing oxygen, carbon dioxide and humidity back to
// it. Tests then compare the plant's fields, its saved record, or the image and hotspot calls the
// engine recorded. The day state and the cel's values have to be set before the update that is to
// use them. Tests that run several cases in one body often reset the game library between them.
class PlantTest : public SimTest {
protected:
    // A cel of the given values with the oxygen at 21 and no tanks.
    CBiomeCel* Cel(const char* name, double air, double humidity, double light, double co2,
                   double soilWater)
    {
        // Air and light each fill two neighbouring values of the cel's state, so a test sets both
        // with one number.
        auto* cel =
            new CBiomeCel(name, 0, &g_RainforestBiome, 1.0,
                          {air, air, humidity, 21.0, co2, light, light, 7.0, soilWater, 20.0, 0.0},
                          nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        return cel;
    }
    CSite* Site(const char* name, CBiomeCel* cel, uint16_t state = 2)
    {
        // The default state 2 gives the site letter H in image names; other states give other
        // letters, and state 1 hides the distant images.
        auto* site = new RecordingSite(name);
        site->m_pCel = cel;
        site->m_wState = state;
        g_World.AddSite(site);
        return site;
    }
    // The plant of the world's table on the site, added as the world build adds it.
    CPlant* Plant(const char* row, CSite* site) { return PlantOnSite(*FindPlantRow(row), site); }
    // Image calls in order: "+name" shown, "-name" hidden, "draw name" drawn.
    std::vector<std::string> Images() const
    {
        std::vector<std::string> out;
        for (const auto& call : engine->calls) {
            // The length is bounded because a name that fills its field has no zero at the end.
            const std::string name(call.block.image, strnlen(call.block.image, kCfNameSize));
            // Only these two codes count as image calls; others, such as restoring a background,
            // are looked up by the tests that need them.
            if (call.code == kCfSetImageVisibility)
                out.push_back((call.block.flag1 ? "+" : "-") + name);
            else if (call.code == kCfDisplayImage)
                out.push_back("draw " + name);
        }
        return out;
    }
    std::vector<std::string> Hotspots() const
    {
        std::vector<std::string> out;
        for (const auto& call : engine->calls) {
            // Written as the images are: "+" for a hotspot turned on and "-" for one turned off,
            // in the order of the calls.
            if (call.code != kCfSetHotspotState) continue;
            out.push_back(
                (call.block.flag1 ? "+" : "-") +
                std::string(call.block.hotspot, strnlen(call.block.hotspot, kCfNameSize)));
        }
        return out;
    }
};

// New plants carry this as their last update time, so kStart + 720 is an update over 720 s.
constexpr uint32_t kStart = kGameStartTime;

// One update of 720 s from the start values: the cases worked out from the formulas by hand.
TEST_F(PlantTest, OneUpdateFromTheStartValues)
{
    struct Case {
        const char* row;
        double air, humidity, light, co2, soilWater, wind;
        uint16_t diurnal;
        double aperture, shortTerm, longTerm, psRate, oxygen;
        uint32_t state;
    };
    // The oxygen column can be checked by hand: breathing takes 0.0015 in 720 s and photosynthesis
    // gives back 720 times its rate. For the first case that is 21 - 0.0015 + 720 * 1.75e-06 =
    // 20.99976. With the aperture at 0 the rate is 0 too, and 20.9985 is left. A wind of 2 cuts
    // the still-air aperture to a third, 0.2604167 / 3 = 0.0868056, as dividing by 1 + wind does;
    // that divisor is 0 at a wind of -1 and negative at -2, and both must give 0.
    const Case cases[] = {
        // AR1PA by day with light and CO2 to spare: CO2-limited, healthy.
        {"AR1PA", 30, 80, 0.8, 0.03, 38.2, 0, kDiurnalDay, 1.0, 1.0, 1.0, 1.75e-06, 20.99976, 0x21},
        // AR1PA at night in dry soil: too dry, too cold, light-limited.
        {"AR1PA", 20, 50, 0.6, 0.05, 1.5, 0, kDiurnalNight, 0.0703125, 0.9785807, 0.9858166,
         2.350887e-07, 20.9986693, 0x10449},
        // AS6FG in the wind of a fan, then of a reversed one: the aperture stays in 0..1.
        {"AS6FG", 32, 10, 1.0, 0.03, 10, 0, kDiurnalNight, 0.2604167, 1, 1, 4.557292e-07,
         20.9988281, 0x21},
        {"AS6FG", 32, 10, 1.0, 0.03, 10, 2, kDiurnalNight, 0.0868056, 1, 1, 2.430556e-07, 20.998675,
         0x21},
        {"AS6FG", 32, 10, 1.0, 0.03, 10, -2, kDiurnalNight, 0, 1, 1, 0, 20.9985, 0x21},
        {"AS6FG", 32, 10, 1.0, 0.03, 10, -1, kDiurnalNight, 0, 1, 1, 0, 20.9985, 0x21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " wind " + std::to_string(c.wind));
        // Each case needs a world of its own, as they all add a cel and a site named R1. The day
        // state is set after the reset so that the reset cannot undo it.
        ResetGameLibrary();
        g_Timeline.m_wDiurnalState = c.diurnal;
        CBiomeCel* cel = Cel("R1", c.air, c.humidity, c.light, c.co2, c.soilWater);
        // Wind is not among the values the cel is built from, so it is set separately before the
        // update.
        cel->m_dWindSpeed = c.wind;
        CPlant* plant = Plant(c.row, Site("R1", cel));
        plant->Update(kStart + 720);
        EXPECT_NEAR(plant->m_dStomatalAperture, c.aperture, 1e-7);
        EXPECT_NEAR(plant->m_dShortTermHealth, c.shortTerm, 1e-7);
        EXPECT_NEAR(plant->m_dLongTermHealth, c.longTerm, 1e-7);
        // The rates are around 1e-06, so the tolerance of 1e-7 used for the other values would be
        // too coarse to tell some of them from zero.
        EXPECT_NEAR(plant->m_dPSRate, c.psRate, 1e-12);
        EXPECT_NEAR(cel->m_dOxygen, c.oxygen, 1e-7);
        // The plant's effect on oxygen is in force at once, with nothing left pending, unlike its
        // effect on humidity.
        EXPECT_EQ(cel->m_dPendingOxygen, cel->m_dOxygen);
        EXPECT_EQ(plant->m_dwHealthState, c.state);
        EXPECT_TRUE(std::isfinite(cel->m_dCO2));
    }
}

// In the dark a plant only breathes: it takes oxygen from its cel, less so as carbon dioxide
// builds up between 10 and 20 percent, and not at all from 20 on.
TEST_F(PlantTest, BreathingInTheDarkSlowsAsCarbonDioxideBuildsUp)
{
    // Gives the oxygen one plant takes from a fresh cel in 720 s without light, at the given
    // carbon dioxide.
    auto oxygenTaken = [this](double co2) {
        ResetGameLibrary();
        g_Timeline.m_wDiurnalState = kDiurnalNight;
        CBiomeCel* cel = Cel("R1", 25, 50, 0.0, co2, 38.2);
        CPlant* plant = Plant("AR1PA", Site("R1", cel));
        plant->Update(kStart + 720);
        EXPECT_EQ(plant->m_dPSRate, 0.0);
        return 21.0 - cel->m_dOxygen;
    };
    const double full = oxygenTaken(0.03);
    // If nothing were taken at 0.03 percent, every expected share would be zero as well and the
    // cases below would prove nothing.
    ASSERT_GT(full, 0.0);
    const struct {
        // Between 10 and 20 percent the share is (20 - co2) / 10: 12 gives 0.8, 15 gives 0.5 and
        // 19 gives 0.1. Up to 10 it stays at 1, and from 20 on it is 0 rather than negative.
        double co2, share;
    } cases[] = {{5, 1.0}, {10, 1.0}, {12, 0.8}, {15, 0.5}, {19, 0.1}, {20, 0.0}, {35, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.co2);
        EXPECT_NEAR(oxygenTaken(c.co2), full * c.share, 1e-12);
    }
}

TEST_F(PlantTest, TranspirationWarmsTheLeafAndWaitsInTheCelsHumidity)
{
    g_Timeline.m_wDiurnalState = kDiurnalDay;
    CBiomeCel* cel = Cel("R1", 30, 80, 0.8, 0.03, 38.2);
    CPlant* plant = Plant("AR1PA", Site("R1", cel));
    plant->Update(kStart + 720);
    EXPECT_NEAR(plant->m_dTranspirationRate, 0.36, 1e-12);
    // The leaf ends 0.44 degrees above the air's 30.
    EXPECT_NEAR(plant->m_dLeafTemp, 30.44, 1e-12);
    EXPECT_NEAR(cel->m_dPendingHumidity - 80.0, 6.0e-07, 1e-12);
    EXPECT_EQ(cel->m_dHumidity, 80.0) << "humidity waits for the cel's own commit";
    // Carbon dioxide gains what oxygen loses: 21 - 20.99976 = 0.00024, added to 0.03.
    EXPECT_NEAR(cel->m_dCO2, 0.03024, 1e-9);

    // The same game time again changes nothing.
    const double oxygen = cel->m_dOxygen;
    // A marker the update would not produce, since these conditions give 0x21; finding it
    // afterwards shows that the second call left the state alone.
    plant->m_dwHealthState = 0x77;
    plant->Update(kStart + 720);
    EXPECT_EQ(plant->m_dwHealthState, 0x77u);
    EXPECT_EQ(cel->m_dOxygen, oxygen);
}

TEST_F(PlantTest, TheDayColdLimitHoldsOnlyInTheFullDay)
{
    // The same plant in the same air at 18 degrees: the full day adds the bit 0x400 for cold to
    // 0x21, and dusk does not.
    for (const auto& [diurnal, state] : {std::pair{kDiurnalDay, 0x421u}, {kDiurnalDusk, 0x21u}}) {
        ResetGameLibrary();
        g_Timeline.m_wDiurnalState = diurnal;
        CPlant* plant = Plant("AS6FG", Site("S6", Cel("S6", 18, 60, 0.9, 0.03, 10)));
        plant->Update(kStart + 720);
        EXPECT_EQ(plant->m_dwHealthState, state) << diurnal;
    }
}

TEST_F(PlantTest, ADeadBiomePlantInDeadBiomeAirStaysDead)
{
    CBiomeCel* db1 = AddDeadBiomeDB1(50.0);
    CPlant* plant = Plant("ADB1XX", Site("DB1", db1));
    EXPECT_EQ(plant->m_dShortTermHealth, 0.0) << "planted dead";
    // Its hanging fruit falls with it; a picked one stays.
    auto* hanging = new RecordingFruit("db1xx_1");
    auto* picked = new RecordingFruit("db1xx_2");
    for (CFruit* fruit : {hanging, picked}) {
        fruit->m_pPlant = plant;
        g_World.AddFruitObject(fruit);
    }
    // State 2 is a fruit still hanging and 3 a picked one. Both point to this plant, so only the
    // state can decide which of them falls.
    hanging->m_byState = 2;
    picked->m_byState = 3;
    plant->m_dwFruitCount = 1;
    plant->Update(kStart + 720);
    EXPECT_EQ(g_journal, std::vector<std::string>{"db1xx_1 Destroy"});
    // Uptake goes above 1 in soil that is too wet, so 1 is not its upper bound.
    EXPECT_NEAR(plant->m_dWaterUptake, 1.0666667, 1e-7) << "too wet";
    // Short-term health rises from 0 to its floor of 0.3 although the plant is dead. Long-term
    // health stays at 0, and that keeps the plant dead.
    EXPECT_EQ(plant->m_dShortTermHealth, 0.3) << "the short-term floor";
    EXPECT_EQ(plant->m_dLongTermHealth, 0.0);
    EXPECT_EQ(plant->m_dwHealthState, 0x1148Cu);
    EXPECT_NEAR(db1->m_dOxygen, 16.994, 1e-9);
}

// A plant too hardy to be damaged keeps its long-term health through a stressed update, so
// the health bits show at their edges.
TEST_F(PlantTest, HealthBitsAtTheirEdges)
{
    const struct {
        double longTerm, shortTerm;
        // Long-term health decides first: 0.2 itself is still dead, anything above it but below
        // 0.5 is unhealthy, and from 0.5 on the plant is healthy, or stressed if its short-term
        // health is below 0.5.
        uint32_t bits;
    } cases[] = {{0.2, 1.0, kPlantDead},
                 {0.2000001, 1.0, kPlantUnhealthy},
                 {0.5, 0.5, kPlantHealthy},
                 {0.5, 0.49, kPlantStressed},
                 {0.49, 0.3, kPlantUnhealthy}};
    CSite* site = Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 1.5));  // too dry
    auto* plant =
        new CPlant("AR1HH", "HH", 0, kPlantTypeA, site, 8e-6, 25, 15, 35, 2, 47.5, 1e300, -999);
    site->AddPlant(plant);
    uint32_t now = kStart;
    for (const auto& c : cases) {
        plant->m_dLongTermHealth = c.longTerm;
        plant->m_dShortTermHealth = c.shortTerm;
        // The time moves on with every case, because an update at the time of the last one changes
        // nothing and would leave the bits of the case before.
        plant->Update(now += 60);
        EXPECT_EQ(plant->m_dLongTermHealth, c.longTerm);
        // The dry soil sets bits of its own in the same word, so only the four health bits are
        // compared.
        constexpr uint32_t kHealthBits =
            kPlantHealthy | kPlantUnhealthy | kPlantDead | kPlantStressed;
        EXPECT_EQ(plant->m_dwHealthState & kHealthBits, c.bits) << c.longTerm << " " << c.shortTerm;
        // The overall health is the lower of the two, so neither can hide a loss in the other.
        EXPECT_EQ(plant->m_dHealth, std::min(c.longTerm, c.shortTerm));
    }
}

TEST_F(PlantTest, UptakeFollowsTheSoilWaterAndIsNeverBelowNothing)
{
    // Dry limit 1.0 (AS6PP): a saved cel's soil water below 1.0 leaves the roots nothing.
    const struct {
        const char* row;
        // Above the dry limit uptake is the soil water divided by 20, and at most 1 in these
        // cases: 10 gives 0.5, 1.0 gives 0.05, and 25 gives no more than 20 does. A value equal to
        // the limit still counts as above it, as AS6PP at 1.0 shows.
        double soilWater, uptake;
    } cases[] = {
        {"AR1PA", 20.0, 1.0}, {"AR1PA", 25.0, 1.0}, {"AS6FG", 10.0, 0.5},
        {"AS6PP", 0.5, 0.0},  {"AS6PP", 1.0, 0.05}, {"AR1PA", 0.5, 0.0},
    };
    for (const auto& c : cases) {
        ResetGameLibrary();
        CPlant* plant = Plant(c.row, Site("R1", Cel("R1", 25, 50, 0.9, 0.05, c.soilWater)));
        plant->Update(kStart + 90);
        EXPECT_EQ(plant->m_dWaterUptake, c.uptake) << c.row << " at " << c.soilWater;
        // With an uptake of 0 the aperture must still come out as a number and not as the result
        // of a division by zero.
        EXPECT_TRUE(std::isfinite(plant->m_dStomatalAperture));
        EXPECT_GE(plant->m_dStomatalAperture, 0.0);
    }
}

TEST_F(PlantTest, LookUpTakesTheFirstLimitAtLeastTheStatAndReportsBeyondTheTableOnce)
{
    // The last argument of LookUpVal is the index of the last entry, here 2, not the number of
    // entries.
    const LookUpEntry table[] = {{0.5, 0.0}, {0.55, 0.22}, {1.0, 1.0}};
    EXPECT_EQ(LookUpVal(table, 0.2, 2), 0.0);
    EXPECT_EQ(LookUpVal(table, 0.5, 2), 0.0);
    // 0.52 is above the first limit, 0.5, and within the second, 0.55, so the second entry
    // answers; values between entries are not interpolated.
    EXPECT_EQ(LookUpVal(table, 0.52, 2), 0.22);
    EXPECT_EQ(LookUpVal(table, 1.0, 2), 1.0);
    // Not-a-number is not greater than any limit and not within one either, so it ends at the last
    // entry, and without a report.
    EXPECT_EQ(LookUpVal(table, std::numeric_limits<double>::quiet_NaN(), 2), 1.0);
    EXPECT_TRUE(LogLines().empty());

    EXPECT_EQ(LookUpVal(table, 1.5, 2), 1.0);
    // The second value beyond the table also gets the last entry's value but adds no line and no
    // sound.
    EXPECT_EQ(LookUpVal(table, 2.5, 2), 1.0);
    const std::vector<std::string> expected = {
        "VivaGame.dll: dStat(1.500000) > lookUp[ulLastEntry].dTopLimit(1.000000) in LookUpVal"};
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound), std::vector<std::string>{"sounds\\silly\\doh.wav"});

    // CO2 of 0.03 percent by the two kinds of plant.
    CBiomeCel* cel = Cel("R1", 25, 50, 1.0, 0.03, 30);
    CSite* site = Site("R1", cel);
    CPlant* a = Plant("AR1PA", site);
    // No plant of the content takes the second tables alone.
    auto* b = new CPlant("AR1BB", "BB", 0, kPlantTypeB, site, 8e-6, 25, 15, 35, 2, 47.5, 1, -999);
    site->AddPlant(b);
    // The same 0.03 percent gives 0.21 for the first kind of plant and 0.97 for the second, so
    // mixing up the tables would show at once.
    EXPECT_EQ(LookUpVal(a->m_CO2Response.entries, 0.03, a->m_CO2Response.lastEntry), 0.21);
    EXPECT_EQ(LookUpVal(b->m_CO2Response.entries, 0.03, b->m_CO2Response.lastEntry), 0.97);
    // Light of 0.5 or less: no photosynthesis, light-limited.
    cel->m_dLight = 0.5;
    // A light of exactly 0.5 is still too little, since a limit includes its own value.
    a->Update(kStart + 60);
    EXPECT_EQ(a->m_dPSRate, 0.0);
    EXPECT_TRUE(a->m_dwHealthState & kPlantLightLimited);
}

TEST_F(PlantTest, PlantsOfNoTypeOrNotSimulatedStayAsBuilt)
{
    CBiomeCel* cel = Cel("R3", 30, 80, 0.8, 0.03, 38.2);
    CSite* site = Site("R3", cel);
    // 0x100 is not a plant type; the constructor reports it and still leaves a usable plant.
    auto* odd = new CPlant("AR3ZZ", "ZZ", 0, 0x100, site, 8e-6, 25, 15, 35, 2, 47.5, 1, -999);
    site->AddPlant(odd);
    EXPECT_EQ(LogLines(),
              std::vector<std::string>{"plant AR3ZZ is an invalid type of plant, dig?"});
    CPlant* nest = Plant("AR3EG", site);
    for (CPlant* p : {odd, nest}) {
        p->Update(kStart + 720);
        EXPECT_EQ(p->m_dwHealthState, kPlantHealthy);
        // The update time moves on although nothing is simulated, while the health state and the
        // rate of 0.5 stay as they were built.
        EXPECT_EQ(p->m_dwTimeLastUpdate, kStart + 720);
        EXPECT_EQ(p->m_dPSRate, 0.5);
    }
    EXPECT_EQ(cel->m_dOxygen, 21.0);
    // The test itself adds the odd plant only to its site, so a count of 2 also shows that neither
    // plant is entered in the cel twice.
    EXPECT_EQ(cel->m_plants.size(), 2u) << "the constructor adds the plant to its cel";
}

TEST_F(PlantTest, HelpingsRegrowInRainAfterSixHundredSeconds)
{
    CBiomeCel* cel = Cel("R3", 30, 80, 0.8, 0.03, 38.2);
    CPlant* plant = Plant("AR3BR", Site("R3", cel));
    plant->m_dwHelpingsTaken = 3;
    plant->m_dwTimeLastHelping = kStart;
    cel->m_dwFlags |= kCelRaining;
    // The wait has to be exceeded, not just reached: at 600 s nothing grows back, at 601 s one
    // helping does.
    plant->Update(kStart + 600);
    EXPECT_EQ(plant->m_dwHelpingsTaken, 3u);
    plant->Update(kStart + 601);
    EXPECT_EQ(plant->m_dwHelpingsTaken, 2u);
    // The clock for the next helping starts again at this regrowth, not at the time the helping
    // was taken.
    EXPECT_EQ(plant->m_dwTimeLastHelping, kStart + 601);

    // Without rain the plain regrowth of an object-fed plant waits 14400 s.
    cel->m_dwFlags &= ~kCelRaining;
    // Counted from the regrowth at kStart + 601, this is exactly 14400 s, which is not enough; one
    // second more is.
    plant->Update(kStart + 601 + 14400);
    EXPECT_EQ(plant->m_dwHelpingsTaken, 2u);
    plant->Update(kStart + 602 + 14400);
    EXPECT_EQ(plant->m_dwHelpingsTaken, 1u);
}

TEST_F(PlantTest, TheWorldsPassesUpdateEveryPlantAtTheGameTime)
{
    CSite* site = Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 38.2));
    CPlant* a = Plant("AR1PA", site);
    CPlant* b = Plant("AR1LO", site);
    // One call updates a single plant, the first in the list, and leaves the second at its start
    // time.
    EXPECT_EQ(g_World.UpdateNextPlant(kStart + 90), 1u);
    EXPECT_EQ(a->m_dwTimeLastUpdate, kStart + 90);
    EXPECT_EQ(b->m_dwTimeLastUpdate, kStart);
    // UpdateAllPlants takes no time of its own but reads the timeline, so that has to be moved
    // first.
    g_Timeline.m_dwTime = kStart + 180;
    g_World.UpdateAllPlants();
    EXPECT_EQ(a->m_dwTimeLastUpdate, kStart + 180);
    EXPECT_EQ(b->m_dwTimeLastUpdate, kStart + 180);
}

// Entering a site draws its pairs, then its plants, on the panorama.
TEST_F(PlantTest, SiteEntryShowsThePairsAndThePlants)
{
    CBiomeCel* cel = Cel("R5", 30, 80, 0.8, 0.03, 38.2);
    // A real site and not the recording one, as the site's own entry code is what runs here.
    auto* r5 = new CSite("R5", 0, 0, &g_RainforestBiome, cel, 0, 0, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
    r5->m_wState = 2;
    g_World.AddSite(r5);
    CPlant* avocado = Plant("AR5AV", r5);
    r5->AddPlantPair(new CPlantPair(avocado, Plant("AR5CI", r5), 0x200));
    Plant("AR5GU", r5);
    r5->OnEnter("R5");
    std::vector<std::string> shown;
    for (const std::string& image : Images()) {
        // Only images shown whose names begin with R5 are kept; anything else the entry sends is
        // passed over.
        if (image.rfind("+R5", 0) == 0) shown.push_back(image);
    }
    // The avocado and its partner appear only in the two halves of their shared image and not once
    // more on their own; the third plant follows them.
    EXPECT_EQ(shown, (std::vector<std::string>{"+R5rAVHCIH", "+R5lAVHCIH", "+R5GUcHNH"}));
}

TEST_F(PlantTest, TheRecordIsWrittenFieldByFieldAndReadBack)
{
    CPlant* plant = Plant("AR1PA", Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 38.2)));
    plant->Update(kStart + 720);
    // The fields are given values that differ from one another, so that two of them written in the
    // wrong order would show.
    plant->m_dwTimeLastHelping = 1234;
    plant->m_dwHelpingsTaken = 2;
    plant->m_dwFruitCount = 1;
    plant->m_wFruitBits = 0x81;
    plant->m_dwWaterOpenUntil = 99999;
    plat::ByteWriter out;
    EXPECT_EQ(plant->Save(out), 1u);
    RecordBytes expected;
    // Nine doubles, five 32-bit words, one 16-bit word and one more 32-bit word, with no padding
    // between them: 72 + 20 + 2 + 4 = 98 bytes.
    expected.F64(plant->m_dLeafTemp)
        .F64(plant->m_dHealth)
        .F64(plant->m_dPreviousHealth)
        .F64(plant->m_dLongTermHealth)
        .F64(plant->m_dPSRate)
        .F64(plant->m_dShortTermHealth)
        .F64(plant->m_dStomatalAperture)
        .F64(plant->m_dTranspirationRate)
        .F64(plant->m_dWaterUptake)
        .U32(kStart + 720)
        .U32(1234)
        .U32(2)
        .U32(0x21)
        .U32(1)
        .U16(0x81)
        .U32(99999);
    ASSERT_EQ(out.Bytes().size(), kPlantRecordSize);
    EXPECT_EQ(out.Bytes(), expected.bytes);

    // This plant has no site or cel, so loading a record must not depend on either.
    CPlant fresh("AR1PA", kPlantTypeA);
    plat::ByteReader in(out.Bytes());
    EXPECT_EQ(fresh.Load(in), 1u);
    EXPECT_EQ(in.Position(), kPlantRecordSize);
    plat::ByteWriter again;
    fresh.Save(again);
    EXPECT_EQ(again.Bytes(), out.Bytes());
}

TEST_F(PlantTest, TheDumpWritesTheStateOneMemberALine)
{
    CPlant* plant = Plant("AR1PA", Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 38.2)));
    g_Timeline.m_wDiurnalState = kDiurnalDay;
    plant->Update(kStart + 720);
    // Calls from building and updating the plant are dropped, so that what is read below comes
    // from the dump.
    engine->calls.clear();
    g_World.DumpPlants();
    // The health state is written in hexadecimal without a prefix, so 0x21 appears as 21, and the
    // photosynthesis rate gets ten decimals because six would lose most of it.
    const std::vector<std::string> expected = {"",
                                               "AR1PA",
                                               "m_dLeafTemp \t\t30.440000",
                                               "m_dTranspirationRate \t\t0.360000",
                                               "m_dStomatalAperture \t\t1.000000",
                                               "m_dPSRate \t\t0.0000017500 (21.000000)",
                                               "m_dShortTermHealth \t\t1.000000",
                                               "m_dLongTermHealth \t\t1.000000",
                                               "m_dwHealthState \t\t21",
                                               "29520"};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(PlantTest, AShortOrNotANumberRecordChangesNothing)
{
    CPlant plant("AR1PA", kPlantTypeA);
    plat::ByteWriter good;
    plant.Save(good);
    std::vector<uint8_t> bytes = good.Bytes();
    bytes[0] = 0x77;  // leaf temperature changed, so a refused load shows
    // Writes one double at a byte offset of the record. In the order of the fields, 0 is the leaf
    // temperature, 8 the health, 16 the previous health, 24 the long-term health, 32 the
    // photosynthesis rate, 40 the short-term health, 48 the aperture and 56 the transpiration
    // rate.
    auto with = [&bytes](size_t at, double value) {
        std::vector<uint8_t> changed = bytes;
        std::memcpy(changed.data() + at, &value, 8);
        return changed;
    };
    // The healths and the stomatal aperture are fractions; every value a number of the size
    // a simulation record may hold.
    const std::vector<std::pair<std::vector<uint8_t>, size_t>> refused = {
        {bytes, kPlantRecordSize - 1},
        {with(24, std::numeric_limits<double>::quiet_NaN()), kPlantRecordSize},
        {with(8, -1e300), kPlantRecordSize},
        {with(8, -0.01), kPlantRecordSize},
        {with(16, 1.01), kPlantRecordSize},
        {with(24, 2.0), kPlantRecordSize},
        {with(40, -1.0), kPlantRecordSize},
        {with(48, 1.5), kPlantRecordSize},
        {with(56, 1e10), kPlantRecordSize},
        {with(32, -std::numeric_limits<double>::infinity()), kPlantRecordSize},
    };
    for (const auto& [record, size] : refused) {
        plat::ByteReader in(record.data(), size);
        EXPECT_EQ(plant.Load(in), 0u);
        // The bad value comes after the leaf temperature in each record, so the old 25.0 shows
        // that nothing is stored until every field has passed.
        EXPECT_EQ(plant.m_dLeafTemp, 25.0);
        EXPECT_EQ(plant.m_dLongTermHealth, 1.0);
    }
    // Both ends of every fraction are taken.
    for (const auto& record : {with(8, 0.0), with(40, 1.0), with(48, 0.0)}) {
        plat::ByteReader in(record.data(), kPlantRecordSize);
        EXPECT_EQ(plant.Load(in), 1u);
    }
}

// The world section carries each plant's record in its slot, in list order.
TEST_F(PlantTest, TheWorldSectionCarriesThePlantsRecords)
{
    CSite* site = Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 38.2));
    CPlant* a = Plant("AR1PA", site);
    CPlant* b = Plant("AR1LO", site);
    a->Update(kStart + 720);
    b->m_dwHelpingsTaken = 3;
    std::vector<uint8_t> first;
    g_World.Save(first);
    // The section has its fixed size even with only two plants and one cel in the world.
    ASSERT_EQ(first.size(), kWorldSectionSize);

    // Both plants are changed after the save, so the old values can only come back through the
    // load.
    a->Update(kStart + 7200);
    b->m_dwHelpingsTaken = 0;
    plat::ByteReader in(first);
    EXPECT_EQ(g_World.Load(in), 1u);
    EXPECT_EQ(a->m_dwTimeLastUpdate, kStart + 720);
    EXPECT_EQ(b->m_dwHelpingsTaken, 3u);
    std::vector<uint8_t> second;
    g_World.Save(second);
    EXPECT_EQ(second, first);
}

TEST_F(PlantTest, TheCloseUpShowsHealthAndSiteLetters)
{
    CSite* site = Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 38.2));
    CPlant* plant = Plant("AR1PA", site);
    plant->Display(0);
    // Every letter pair and word in this list is hidden before the right ones are shown. The order
    // matters: the images to show are in the list too, and hiding them last would leave the page
    // without them.
    const std::vector<std::string> hidden = {"-HH",   "-HU",      "-HX",       "-UH", "-UU",
                                             "-UX",   "-DH",      "-DU",       "-DD", "-DX",
                                             "-dead", "-healthy", "-unhealthy"};
    std::vector<std::string> expected = hidden;
    // The first letter stands for the plant's health and the second for the site's state.
    expected.insert(expected.end(), {"+healthy", "+HH"});
    EXPECT_EQ(Images(), expected);

    // Unhealthy on a site in state 3; a dead plant is dumped and loses its fruit.
    const struct {
        uint32_t state;
        uint16_t siteState;
        const char* word;
        const char* image;
    } cases[] = {{kPlantUnhealthy, 3, "+unhealthy", "+UU"},
                 {kPlantStressed, 1, "+unhealthy", "+UD"},
                 {kPlantDead, 9, "+dead", "+DX"}};
    for (const auto& c : cases) {
        engine->calls.clear();
        // The state is set by hand and no update follows, as an update would work it out again
        // from the healths.
        plant->m_dwHealthState = c.state;
        site->m_wState = c.siteState;
        plant->Display(0);
        expected = hidden;
        expected.insert(expected.end(), {c.word, c.image});
        EXPECT_EQ(Images(), expected);
    }
    const std::vector<std::string> log = LogLines();
    // The log may hold other lines, so the dead plant's line is searched for and not compared by
    // position.
    EXPECT_NE(std::find(log.begin(), log.end(), "CPlant::Display plant dead"), log.end());
}

TEST_F(PlantTest, DistantImagesNameCelSpeciesSideHealthFruitAndSite)
{
    CSite* r1 = Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 38.2));
    CPlant* papaya = Plant("AR1PA", r1);
    papaya->DisplayInDistance(0);
    // The name reads R1 for the cel, PA for the species, c for an image in one piece, H for
    // healthy, N for no fruit and H for the site's state.
    EXPECT_EQ(Images(), std::vector<std::string>{"+R1PAcHNH"});
    EXPECT_STREQ(papaya->m_szDistantImage, "R1PAcHNH");

    // Two-sided: drawn and shown right, then left; the left half's name is kept.
    engine->calls.clear();
    CSite* r11 = Site("R11", Cel("R11", 30, 80, 0.8, 0.03, 38.2));
    CPlant* lomb = Plant("AR1LO", r11);
    // ShowInDistance draws each half before showing it, while DisplayInDistance, used for the
    // papaya, only shows.
    lomb->ShowInDistance(0);
    EXPECT_EQ(Images(), (std::vector<std::string>{"draw R1LOrHNH", "+R1LOrHNH", "draw R1LOlHNH",
                                                  "+R1LOlHNH"}));
    // Only the left half's name is stored; hiding the pair later has to work out the right half's
    // name from it.
    EXPECT_STREQ(lomb->m_szDistantImage, "R1LOlHNH");

    // A new name hides both halves of the old one; a bare site hides the image.
    engine->calls.clear();
    r11->m_wState = 4;
    lomb->ShowInDistance(0);
    // The new halves are up before the old ones are hidden, so the place is not empty in between.
    EXPECT_EQ(Images(), (std::vector<std::string>{"draw R1LOrHNU", "+R1LOrHNU", "draw R1LOlHNU",
                                                  "+R1LOlHNU", "-R1LOlHNH", "-R1LOrHNH"}));
    engine->calls.clear();
    r11->m_wState = 1;
    lomb->ShowInDistance(0);
    // Nothing is drawn for the bare site, and the names hidden are the last ones shown, those
    // ending in U.
    EXPECT_EQ(Images(), (std::vector<std::string>{"-R1LOlHNU", "-R1LOrHNU"}));

    // Fruit shows unless the plant is dead or its fruit is drawn apart (the papaya's).
    CPlant* hogweed = Plant("AR6HG", Site("R6", Cel("R6", 30, 80, 0.8, 0.03, 38.2)));
    for (CPlant* p : {papaya, hogweed}) {
        p->m_dwFruitCount = 1;
        p->m_wFruitBits = 0x1;
        p->m_dwHealthState = kPlantStressed;
    }
    engine->calls.clear();
    papaya->DisplayInDistance(0);
    hogweed->DisplayInDistance(0);
    hogweed->m_dwHealthState = kPlantDead;
    hogweed->DisplayInDistance(0);
    // With fruit on both, the stressed hogweed gets the letter F and the papaya keeps N. Once dead
    // the hogweed goes back to N although its fruit count is still 1. Its first image hides
    // nothing, since none was shown before it.
    EXPECT_EQ(Images(), (std::vector<std::string>{"+R1PAcUNH", "-R1PAcHNH", "+R6HGcUFH",
                                                  "+R6HGcDNH", "-R6HGcUFH"}));
}

TEST_F(PlantTest, APairShowsBothPlantsInOneImage)
{
    CSite* r5 = Site("R5", Cel("R5", 30, 80, 0.8, 0.03, 38.2));
    auto* pair = new CPlantPair(Plant("AR5AV", r5), Plant("AR5CI", r5), 0x200);
    r5->AddPlantPair(pair);
    pair->Display();
    // The name holds the cel, the side, and then each plant's species with a letter after it.
    EXPECT_EQ(Images(), (std::vector<std::string>{"draw R5rAVHCIH", "+R5rAVHCIH", "draw R5lAVHCIH",
                                                  "+R5lAVHCIH"}));
    EXPECT_STREQ(pair->m_szDistantImage, "R5lAVHCIH");
    engine->calls.clear();
    // Site state 1 hides the pair as it hides a single plant, both halves from the one name kept.
    r5->m_wState = 1;
    pair->Display();
    EXPECT_EQ(Images(), (std::vector<std::string>{"-R5lAVHCIH", "-R5rAVHCIH"}));
}

// Every distant image a plant or a pair comes to show as health, fruit and site change in play
// is declared on the pages that show it, so the publication holds it before the game gets there.
TEST_F(PlantTest, EveryDistantImageAPlantComesToIsDeclared)
{
    CSite* r1 = Site("R1", Cel("R1", 30, 80, 0.8, 0.03, 38.2));
    CSite* r11 = Site("R11", Cel("R11", 30, 80, 0.8, 0.03, 38.2), 3);
    CSite* r5 = Site("R5", Cel("R5", 30, 80, 0.8, 0.03, 38.2));
    CPlant* papaya = Plant("AR1PA", r1);
    CPlant* lomb = Plant("AR1LO", r11);
    auto* pair = new CPlantPair(Plant("AR5AV", r5), Plant("AR5CI", r5), 0x200);
    r5->AddPlantPair(pair);
    // Everything is declared before health and fruit are changed, so the declarations have to
    // cover states the plants are not yet in.
    PageImages declared;
    for (CPlant* p : {papaya, lomb}) p->DeclareImages(declared);
    pair->DeclareImages(declared);
    const auto held = [&declared](const std::string& page, const std::string& image) {
        for (const PageImage& d : declared)
            if (d.page == page && d.image == image) return true;
        return false;
    };
    // 0 stands for a plant with no health bit set, neither stressed nor dead.
    for (uint32_t health : {0u, kPlantStressed, kPlantDead}) {
        SCOPED_TRACE(health);
        // Only the second plant of the pair changes, so the pair comes to names in which its two
        // plants differ.
        for (CPlant* p : {papaya, lomb, pair->m_pPlant2}) p->m_dwHealthState = health;
        lomb->m_dwFruitCount = 1;
        lomb->m_wFruitBits = 0x1;
        engine->calls.clear();
        for (CPlant* p : {papaya, lomb}) p->DisplayInDistance(0);
        pair->Display();
        for (const std::string& shown : Images()) {
            if (shown[0] != '+') continue;
            const std::string image = shown.substr(1);
            // The page cannot simply be read from the start of the name: the lomb grows in R11 but
            // its images begin with R1LO, so that prefix is tested first.
            const std::string page = image.compare(0, 4, "R1LO") == 0     ? "R11"
                                     : image[0] == 'R' && image[1] == '5' ? "R5"
                                                                          : "R1";
            EXPECT_TRUE(held(page, image)) << image << " is not declared on " << page;
        }
        // The papaya's distant image has to be declared on its own page as well as on the site's.
        EXPECT_TRUE(held("AR1PA", papaya->m_szDistantImage)) << "the plant's page lacks it";
    }
}

TEST_F(PlantTest, DistantFruitIsDrawnWithItsSlotAndPickedFruitIsPutBack)
{
    CPlant* plant = Plant("AR2OR", Site("R2", Cel("R2", 30, 80, 0.8, 0.03, 38.2)));
    EXPECT_EQ(plant->m_hFruitImages[0], 0xFFFFFFFFu);
    plant->m_wFruitBits = 0x3;
    plant->m_dwFruitCount = 2;
    uint32_t nextSlot = 5;
    // Plays the engine handing out image slots: each draw that passes a pointer gets the next
    // number, so the two fruits receive 5 and 6. Draws without a pointer use up no number.
    engine->respond = [&](uint32_t code, ControlFunctionBlock* block) {
        if (code == kCfDisplayImage && block->pointer)
            *static_cast<uint32_t*>(block->pointer) = nextSlot++;
    };
    plant->ShowInDistance(0);
    EXPECT_EQ(plant->m_hFruitImages[0], 5u);
    EXPECT_EQ(plant->m_hFruitImages[1], 6u);
    EXPECT_EQ(plant->m_hFruitImages[2], 0xFFFFFFFFu);
    // The third fruit's bit is not set in 0x3, so nothing is drawn for it and its hotspot goes
    // off.
    EXPECT_EQ(Hotspots().front(), "-oR2OR_3");

    // The second fruit is picked: its background comes back and its hotspot goes off.
    engine->calls.clear();
    plant->m_wFruitBits = 0x1;
    plant->HideDistantFruit();
    ASSERT_EQ(engine->Count(kCfRestoreImageBackground), 1u);
    // The call carries the slot stored when the fruit was drawn. 6 is the second fruit's, so the
    // first one's background is left alone.
    const uint32_t restored = engine->calls[0].block.index;
    EXPECT_EQ(restored, 6u);
    EXPECT_EQ(Hotspots(), std::vector<std::string>{"-oR2OR_2"});
    // The slot is cleared once it is restored, so the same background is not put back a second
    // time.
    EXPECT_EQ(plant->m_hFruitImages[1], 0xFFFFFFFFu);

    // After a path of the player's site opens the fruit is shown again without drawing.
    engine->calls.clear();
    // The path refreshes the fruit of the site the player is at, so the player has to be put there
    // first, and is taken away again before the test's site goes.
    g_Self.m_pSite = plant->m_pSite;
    CPath path;
    path.Open(0);
    g_Self.m_pSite = nullptr;
    EXPECT_EQ(engine->Count(kCfDisplayImage), 0u);
    const std::vector<std::string> images = Images();
    EXPECT_NE(std::find(images.begin(), images.end(), "+R2OR_1"), images.end());
    EXPECT_NE(std::find(images.begin(), images.end(), "-R2OR_2"), images.end());
}

TEST_F(PlantTest, AWaterVineOpensWhenHealthyAndDripsUntilItsThirdHelping)
{
    CPlant* vine = Plant("AR4LI", Site("R4", Cel("R4", 30, 80, 0.8, 0.03, 38.2)));
    RecordingObject machete("machete");
    machete.m_nNameStringID = 249;
    auto* drip = new RecordingSpotFX("drip", 21000, 0, 0);
    g_World.AddFX(drip);

    vine->m_dwHealthState = kPlantStressed;
    vine->OnApply(&machete, "AR4LI");
    EXPECT_EQ(vine->m_dwWaterOpenUntil, 0u) << "only a healthy vine opens";
    vine->m_dwHealthState = kPlantHealthy;
    vine->OnApply(&machete, "AR4LI");
    // The water stays open for 1800 s from the current game time.
    EXPECT_EQ(vine->m_dwWaterOpenUntil, kStart + 1800);
    EXPECT_EQ(drip->m_bOn, 1u);

    // Two drinks, then the third empties it and the dripping stops.
    for (int i = 0; i < 3; ++i) {
        // Drinking is refused above 99, so hydration is put back to exactly 99.0, the highest
        // value still allowed, before each helping.
        g_Self.m_dHydration = 99.0;
        vine->OnPlantHotspot("YWATER");
        EXPECT_GT(g_Self.m_dHydration, 99.0) << "the helping is drunk";
    }
    EXPECT_EQ(vine->m_dwHelpingsTaken, 3u);
    EXPECT_EQ(drip->m_bOn, 0u);
    // The third helping closes the vine at once, long before its 1800 s are over.
    EXPECT_EQ(vine->m_dwWaterOpenUntil, 0u);
    EXPECT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 3u);
}

// The place a plant gives its helping at says how a player takes it: a plant that gives it to a
// click of the empty hand as well as to any object used there (the bromeliads, the water lianas)
// says "Click to drink" over its "any object"; one that gives it only to an object used there
// (the lombriguera, the cacti) is named by what it gives.
TEST_F(PlantTest, AHelpingsPlaceSaysWhetherAClickTakesIt)
{
    struct Row {
        const char* plant;
        const char* site;
        const char* hotspot;
        const char* label;
    };
    // All three plants are put on the one site, though their rows belong to different places; only
    // the plant's own declaration is looked at.
    CSite* r4 = Site("R4", Cel("R4", 30, 80, 0.8, 0.03, 38.2));
    for (const Row& row :
         {Row{"AR4BR", "R4", "yWater", "Click to drink"},
          Row{"AR4LI", "R4", "yWater", "Click to drink"}, Row{"AR9LO", "R4", "yLomb", "Latex"}}) {
        SCOPED_TRACE(row.plant);
        PageControls controls;
        Plant(row.plant, r4)->DeclareControls(controls);
        const auto place = std::find_if(controls.begin(), controls.end(),
                                        [&](const auto& c) { return c.hotspot == row.hotspot; });
        // Stops the test here if the place is missing, as the checks below would otherwise read
        // past the end of the list.
        ASSERT_NE(place, controls.end());
        EXPECT_EQ(place->kind, ControlKind::kUseTarget);
        // "*" is the place's "any object": it is there for the click-to-drink plants too, and only
        // the label tells them apart.
        EXPECT_EQ(place->fits, "*");
        EXPECT_EQ(place->label, row.label);
    }
}

TEST_F(PlantTest, EnteringAVineWhoseWaterRanOutClosesIt)
{
    CPlant* vine = Plant("AR4LI", Site("R4", Cel("R4", 30, 80, 0.8, 0.03, 38.2)));
    // The dripping is already on, so the second entry below has something to turn off.
    auto* drip = new RecordingSpotFX("drip", 21000, 1, 0);
    g_World.AddFX(drip);
    vine->m_dwWaterOpenUntil = kStart + 1800;
    // At exactly the closing time the water still runs; it takes one second more for the entry to
    // close it.
    g_Timeline.m_dwTime = kStart + 1800;
    vine->Enter();
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"+yWater", "-y_Kukri"}));
    EXPECT_EQ(drip->m_bOn, 1u);

    engine->calls.clear();
    g_Timeline.m_dwTime = kStart + 1801;
    vine->Enter();
    EXPECT_EQ(Hotspots(), std::vector<std::string>{"-yWater"});
    EXPECT_EQ(drip->m_bOn, 0u);
    EXPECT_EQ(vine->m_dwWaterOpenUntil, 0u);
    const std::vector<std::string> images = Images();
    // The vine's close-up has X where other plants have their health letter, followed by the
    // site's H.
    EXPECT_NE(std::find(images.begin(), images.end(), "+XH"), images.end()) << "no health letter";
}

TEST_F(PlantTest, DrinkingIsRefusedAboveNinetyNineAndAtThreeHelpings)
{
    LentTopBar bar(*engine);
    CPlant* vine = Plant("AR4LI", Site("R4", Cel("R4", 30, 80, 0.8, 0.03, 38.2)));
    // Just above the limit of 99. The refusal gives message 193 and must not use up a helping.
    g_Self.m_dHydration = 99.5;
    vine->OnPlantHotspot("YWATER");
    EXPECT_EQ(g_Self.m_nMessageID, 193u);
    EXPECT_EQ(vine->m_dwHelpingsTaken, 0u);

    // A cactus applied to with three helpings gone has no water.
    CPlant* cactus = Plant("AS7BL1", Site("S7", Cel("S7", 30, 20, 0.8, 0.03, 10)));
    RecordingObject knife("knife");
    // Three is the most a plant gives, so this cactus is already empty and applying the knife
    // brings only message 343.
    cactus->m_dwHelpingsTaken = 3;
    cactus->OnApply(&knife, "YCACTUS");
    EXPECT_EQ(g_Self.m_nMessageID, 343u);
    // Neither refusal may play the animation that goes with a helping.
    EXPECT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 0u);

    // A hotspot of another letter, or a container in the hand, takes nothing.
    g_Self.m_dHydration = 50.0;
    vine->OnPlantHotspot("XWATER");
    RecordingObject bottle("bottle", 0x1000);
    g_Self.m_pObjHolding = &bottle;
    vine->OnPlantHotspot("YWATER");
    EXPECT_EQ(vine->m_dwHelpingsTaken, 0u);
    // The bottle lives only as long as this test, so the player must not go on holding it.
    g_Self.m_pObjHolding = nullptr;
}

TEST_F(PlantTest, ACactusHotspotHurtsTheHand)
{
    CPlant* cactus = Plant("AS7BL1", Site("S7", Cel("S7", 30, 20, 0.8, 0.03, 10)));
    cactus->OnPlantHotspot("YCACTUS1");
    EXPECT_EQ(engine->Count(kCfFadePaletteToColour), 1u);
    ASSERT_EQ(engine->Count(kCfLoadWaveSound), 1u);
    // Only the start of the sound's name is compared, so any of the sounds whose names begin this
    // way will do.
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound)[0].rfind("sounds\\corvath\\pain\\pain", 0), 0u);
    // Touching the cactus with the bare hand hurts and gives no water, so no helping is counted.
    EXPECT_EQ(cactus->m_dwHelpingsTaken, 0u);
}

}  // namespace

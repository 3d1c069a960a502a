// The five lifts of the world: call panels with their access words and keypad, the car's stop
// buttons and rides, and the view of each stop, against a fake engine that lends a 640 x 480
// surface for the panel's text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/body/self.h"
#include "game/features/lift.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/wire_records.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"
#include "tests/game/features/feature_panel_test.h"
#include "tests/game/features/lent_surface.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

constexpr uint32_t kPanelGreen = 0x0200C800;

class LiftTest : public FeaturePanelTest {
protected:
    LiftTest() : FeaturePanelTest({0, 200, 0, 0}) {}

    void SetUp() override
    {
        FeaturePanelTest::SetUp();

        // The sites of the lifts' stops, with the cels their views read.
        s1 = AddSavannahS1(10.0);
        s1->m_dPlantHealth = 1.0;
        r3 = new CBiomeCel("R3", 0, &g_RainforestBiome, 1.0, {}, nullptr, nullptr, 0);
        r3->m_dPlantHealth = 1.0;
        g_World.AddBiomeCel(r3);
        ocean = AddOceanO1();
        CBiomeCel* o1 = g_World.FindBiomeCel("O1");
        o1->m_dPlantHealth = 0.2;
        const struct {
            const char* name;
            CBiome* biome;
            CBiomeCel* cel;
        } sites[] = {{"BR", &g_BasementsBiome, nullptr}, {"R3", &g_RainforestBiome, r3},
                     {"BS", &g_BasementsBiome, nullptr}, {"S1", &g_SavannahBiome, s1},
                     {"BO", &g_BasementsBiome, nullptr}, {"W2", &g_UnderseaBiome, nullptr},
                     {"O2", &g_OceanBiome, o1},          {"BD", &g_BasementsBiome, nullptr},
                     {"DB7", &g_DeadBiome, nullptr},     {"BP", &g_BasementsBiome, nullptr},
                     {"PH2", &g_HouseBiome, nullptr},    {"PH17", &g_HouseBiome, nullptr}};
        for (const auto& row : sites) {
            auto* site = new RecordingSite(row.name, row.biome);
            site->m_pCel = row.cel;
            g_World.AddSite(site);
        }
        AddFuseBoxes();
        // The lifts as the world build makes them.
        frlift = Add(new CLift("frlift", 0x400008, 0x1000000, 0, "L_LIFTBR", "L_LIFTR3", nullptr,
                               "BR", "R3", nullptr));
        fslift = Add(new CLift("fslift", 0x1000000, 0x2000000, 1, "L_LIFTBS", "L_LIFTS1", nullptr,
                               "BS", "S1", nullptr));
        folift = Add(new CLift("folift", 0x2000000, 0x4000000, 2, "L_LIFTBO", "L_LIFTW2",
                               "L_LIFTO2", "BO", "W2", "O2"));
        fdlift = Add(new CLift("fdlift", 0x800000, 0x8000000, 4, "L_LIFTBD", "L_LIFTDB7", nullptr,
                               "BD", "DB7", nullptr));
        fplift = Add(new CLift("fplift", 0x4000000, 0x10000000, 0, "L_LIFTBP", "L_LIFTPH2",
                               "L_LIFTPH17", "BP", "PH2", "PH17"));
        engine->calls.clear();
        g_journal.clear();
    }
    static CLift* Add(CLift* lift)
    {
        g_World.AddFeature(lift);
        return lift;
    }
    // The player on a lift's page, standing at a site.
    static void At(const char* site, const char* page)
    {
        g_Self.m_pSite = site ? g_World.FindSite(site) : nullptr;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", page);
    }
    // The panel's surface as it should be: these texts in the panel's green at x 472.
    std::vector<uint8_t> PanelWith(const std::vector<std::pair<int32_t, const char*>>& lines)
    {
        auto reference = plat::Surface::Create(640, 480);
        const plat::DcHandle ref = plat::CreateSurfaceDC(reference.get());
        plat::SetTextColor(ref, kPanelGreen);
        plat::SetBkMode(ref, plat::kTransparent);
        for (const auto& [y, text] : lines) plat::TextOut(ref, 472, y, text);
        plat::DeleteDC(ref);
        return LentSurface::PixelsOf(*reference);
    }
    CBiomeCel* s1 = nullptr;
    CBiomeCel* r3 = nullptr;
    COcean* ocean = nullptr;
    CLift *frlift = nullptr, *fslift = nullptr, *folift = nullptr, *fdlift = nullptr,
          *fplift = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(LiftTest, TheConstructorAddsItsFlagsFuseAndStops)
{
    EXPECT_EQ(frlift->m_dwFlags, 0x400228u);
    EXPECT_EQ(frlift->m_dwPowerMask, 0x1004000u);
    EXPECT_EQ(frlift->GetSize(), 152u);
    EXPECT_STREQ(frlift->m_szStopPath[2], "js_3");
    EXPECT_STREQ(fplift->m_szStopPath[2], "L_LIFTPH17");
    EXPECT_EQ(fplift->m_pStopSite[2], g_World.FindSite("PH17"));
    EXPECT_EQ(frlift->m_pStopSite[2], nullptr);
}

TEST_F(LiftTest, CallPanelsShowWhetherTheAccessWordWasEntered)
{
    At("R3", "FRLIFT002");
    frlift->DisplayPanel(1);
    EXPECT_EQ(g_LiftState.currentStop, 2u);
    EXPECT_EQ(Enabled(), (Names{"b_Call"}));
    EXPECT_EQ(Disabled(), (Names{"bPowerOff", "b_Unlock"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    EXPECT_EQ(surface.Pixels(),
              PanelWith({{170, "PASSWORD:"}, {190, "ENTERED"}, {210, "QUERMOTH"}}));

    Reset();
    At("S1", "FSLIFT002");
    fslift->DisplayPanel(0);
    EXPECT_EQ(Enabled(), (Names{"b_Unlock"}));
    EXPECT_EQ(Disabled(), (Names{"bPowerOff", "b_Call"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);
    EXPECT_EQ(surface.Pixels(), PanelWith({{170, "PASSWORD:"}, {190, "REQUIRED"}}));

    Reset();
    g_World.m_dwAccessBits = 1;
    fslift->DisplayPanel(0);
    EXPECT_EQ(surface.Pixels(),
              PanelWith({{170, "PASSWORD:"}, {190, "ENTERED"}, {210, "PRAXLET"}}));

    // Basements, the house and the undersea biome draw no text; the car still comes, and Call
    // is offered once there is power (a swapped fuse), unless the lift's word is missing.
    g_World.m_apFuseBox[kFuseBoxHouse]->m_dwPowerMask |= 0x4000;
    g_World.m_dwAccessBits = 0;
    Reset();
    At("BS", "FSLIFT001");
    fslift->DisplayPanel(1);
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 0u);
    EXPECT_EQ(Enabled(), (Names{"b_Unlock"}));
    EXPECT_EQ(Disabled(), (Names{"bPowerOff", "b_Call"}));
    g_World.m_dwAccessBits = 1 | 2;
    const struct {
        CLift* lift;
        const char* site;
        const char* page;
        uint32_t stop;
    } silent[] = {{frlift, "BR", "FRLIFT001", 1},
                  {fplift, "PH17", "FPLIFT003", 3},
                  {folift, "W2", "FOLIFT002", 2}};
    for (const auto& row : silent) {
        Reset();
        At(row.site, row.page);
        row.lift->DisplayPanel(1);
        EXPECT_EQ(g_LiftState.currentStop, row.stop) << row.page;
        EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 0u) << row.page;
        EXPECT_EQ(Enabled(), (Names{"b_Call"})) << row.page;
        EXPECT_EQ(Disabled(), (Names{"bPowerOff", "b_Unlock"})) << row.page;
    }

    // The house box as built holds a blown fuse 0x4000: the house lift has no power.
    g_World.m_apFuseBox[kFuseBoxHouse]->m_dwPowerMask = 0xD0FFBFFF;
    Reset();
    At("PH2", "FPLIFT002");
    fplift->DisplayPanel(1);
    EXPECT_EQ(Enabled(), (Names{"b_Unlock"}));
    EXPECT_EQ(Disabled(), (Names{"b_Call"}));
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 0u);
    EXPECT_EQ(g_LiftState.currentStop, 2u);  // where the undersea panel called it
}

TEST_F(LiftTest, AFeaturePageReadyDrawsThePanel)
{
    At("R3", "FRLIFT002");
    frlift->OnPageReady("R3");
    EXPECT_EQ(engine->Count(kCfGetEngineWindowDC), 0u);
    EXPECT_EQ(g_LiftState.currentStop, 0u);
    frlift->OnPageReady("FRLIFT002");
    EXPECT_EQ(g_LiftState.currentStop, 2u);
    EXPECT_EQ(surface.Pixels(),
              PanelWith({{170, "PASSWORD:"}, {190, "ENTERED"}, {210, "QUERMOTH"}}));
}

TEST_F(LiftTest, OnlyStopsOneToThreeMoveTheCar)
{
    const struct {
        const char* page;
        uint32_t stop;
    } rows[] = {{"FRLIFT002", 2}, {"FRLIFT009", 2}, {"FRLIFT000", 2}, {"FRLIFT", 2},
                {"12", 2},        {"3", 3},         {"F", 3},         {"FRLIFT1", 3},
                {"FRLIFT01", 3},  {"FRLIFT001", 1}};
    At("R3", "");
    for (const auto& row : rows) {
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", row.page);
        frlift->DisplayPanel(0);
        EXPECT_EQ(g_LiftState.currentStop, row.stop) << row.page;
    }

    // A car that was never called enables no path and shows no stop.
    g_LiftState.currentStop = 0;
    Reset();
    At("BR", "FRLIFTI");
    frlift->DisplayPanel(0);
    EXPECT_TRUE(Enabled().empty());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(LiftTest, TheKeypadTakesTheAccessWordInAnyCase)
{
    At("S1", "FSLIFT002");
    EXPECT_EQ(fslift->OnButton("B_UNLOCK"), 1u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav", "sounds\\features\\enter.wav"}));
    EXPECT_EQ(g_journal, (Names{"message 340"}));
    ASSERT_EQ(engine->Count(kCfBeginTextEntry), 1u);
    for (const auto& call : engine->calls) {
        if (call.code != kCfBeginTextEntry) continue;
        const auto* rect = static_cast<const WireRect*>(call.block.pointer);
        EXPECT_EQ(rect->left, 473);
        EXPECT_EQ(rect->top, 209);
        EXPECT_EQ(rect->right, 565);
        EXPECT_EQ(rect->bottom, 221);
        EXPECT_EQ(uint32_t{call.block.value}, 8u);
        EXPECT_EQ(uint32_t{call.block.handle}, 126u);
        EXPECT_EQ(*static_cast<const uint32_t*>(call.block.auxPointer), 0x7F00u);
    }

    const struct {
        uint32_t cancelled;
        const char* typed;
        uint32_t bits;
        Names sounds;
        uint32_t refused;
    } rows[] = {
        {0, "praxlet", 1, {"sounds\\features\\thankyou.wav", "sounds\\features\\liftopen.wav"}, 0},
        {0, "PRAXLET", 1, {"sounds\\features\\thankyou.wav", "sounds\\features\\liftopen.wav"}, 0},
        {0, "vorne", 0, {"sounds\\features\\notaccs.wav"}, 1},
        {0, "PRAXLETX", 0, {"sounds\\features\\notaccs.wav"}, 1},
        {1, "praxlet", 0, {}, 0},
    };
    // However the entry ends, the top bar's request for the word goes with it.
    g_FeatureBodyHooks.withdrawMessage = [](uint32_t id) {
        g_journal.push_back("withdraw " + std::to_string(id));
    };
    for (const auto& row : rows) {
        g_World.m_dwAccessBits = 0;
        g_LiftState.keypadRefused = 1;
        Reset();
        g_journal.clear();
        fslift->OnTextEntry(row.cancelled, row.typed);
        EXPECT_EQ(g_journal, Names{"withdraw 340"}) << row.typed;
        EXPECT_EQ(g_World.m_dwAccessBits, row.bits) << row.typed;
        EXPECT_EQ(g_LiftState.keypadRefused, row.refused) << row.typed;
        EXPECT_EQ(Sounds(), row.sounds) << row.typed;
        if (row.cancelled) {
            EXPECT_TRUE(engine->calls.empty());
            continue;
        }
        std::vector<std::string> actions;
        for (const auto& call : engine->calls)
            if (call.code == kCfDoHotspotAction)
                actions.emplace_back(call.block.hotspot, strnlen(call.block.hotspot, kCfNameSize));
        EXPECT_EQ(actions, row.bits ? Names{"b_Call"} : Names{}) << row.typed;
        EXPECT_EQ(engine->Count(kCfRepaintMainPage), 1u) << row.typed;
        EXPECT_EQ(engine->Codes().back(), uint32_t{kCfRepaintMainPage}) << row.typed;
        EXPECT_EQ(
            surface.Pixels(),
            PanelWith(row.bits ? std::vector<std::pair<int32_t, const char*>>{{170, "PASSWORD:"},
                                                                              {190, "ENTERED"},
                                                                              {210, "PRAXLET"}}
                               : std::vector<std::pair<int32_t, const char*>>{{170, "PASSWORD:"},
                                                                              {190, "REQUIRED"}}))
            << row.typed;
    }

    // Without power the keypad does not open.
    g_World.m_apFuseBox[kFuseBoxSavannah]->m_dwPowerMask &= ~0x4000u;
    Reset();
    EXPECT_EQ(fslift->OnButton("B_UNLOCK"), 1u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav"}));
    EXPECT_EQ(engine->Count(kCfBeginTextEntry), 0u);
    EXPECT_TRUE(g_journal.empty());
}

TEST_F(LiftTest, ARideLastsAsLongAsItsSound)
{
    g_LiftState.currentStop = 1;
    At("BR", "FRLIFTI");
    EXPECT_EQ(frlift->OnButton("B_CALL"), 1u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\liftopen.wav"}));

    Reset();
    EXPECT_EQ(frlift->OnButton("B_2"), 1u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav", "sounds\\features\\liftup.wav"}));
    EXPECT_EQ(Painted(), (Names{"doors 4294967295"}));
    EXPECT_EQ(Disabled(), (Names{"L_LIFTBR", "L_LIFTR3", "js_3"}));
    const uint32_t ride = g_LiftState.rideSound;
    EXPECT_NE(ride, 0xFFFFFFFFu);
    EXPECT_EQ(g_LiftState.requestedStop, 2u);

    // Another button meanwhile, and notices that are not the ride's.
    Reset();
    EXPECT_EQ(frlift->OnButton("B_1"), 1u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(frlift->OnMediaReleased(ride, 2), 0u);
    EXPECT_EQ(frlift->OnMediaReleased(ride + 1, 4), 0u);
    EXPECT_EQ(frlift->OnMediaReleased(0xFFFFFFFF, 4), 0u);
    EXPECT_EQ(g_LiftState.currentStop, 1u);

    EXPECT_EQ(frlift->OnMediaReleased(ride, 4), 1u);
    EXPECT_EQ(g_LiftState.currentStop, 2u);
    EXPECT_EQ(g_LiftState.rideSound, 0xFFFFFFFFu);
    EXPECT_EQ(Enabled(), (Names{"L_LIFTR3"}));
    EXPECT_EQ(Shown(), (Names{"js_2", "healthy_2"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    // The current stop's button only clicks; stops past the third and non-digits do nothing.
    for (const char* button : {"B_2", "B_4", "B_9", "B_0", "BX", ""}) {
        Reset();
        EXPECT_EQ(frlift->OnButton(button), 1u);
        EXPECT_EQ(Sounds(),
                  std::string(button) == "B_2" ? Names{"sounds\\features\\click.wav"} : Names{})
            << button;
        EXPECT_EQ(engine->Count(kCfDisplayImage), 0u) << button;
    }
    EXPECT_EQ(g_LiftState.currentStop, 2u);

    // Down again; a ride sound the engine refuses moves the car at once.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfLoadWaveSound ? uint32_t{kCfResultFailed} : 0u;
    };
    Reset();
    EXPECT_EQ(frlift->OnButton("B_1"), 1u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav", "sounds\\features\\liftdown.wav"}));
    EXPECT_EQ(g_LiftState.currentStop, 1u);
    EXPECT_EQ(g_LiftState.rideSound, 0xFFFFFFFFu);
    EXPECT_EQ(Enabled(), (Names{"L_LIFTBR"}));
}

TEST_F(LiftTest, TheCarShowsTheViewOfItsStop)
{
    auto view = [&](CLift* lift, const char* page, uint32_t stop) {
        g_LiftState.currentStop = stop;
        At(nullptr, page);
        Reset();
        lift->DisplayPanel(0);
        Names shown;
        for (const std::string& image : Shown())
            if (image.rfind("js_", 0) != 0) shown.push_back(image);
        return shown;
    };
    CFeature* rainforestBox = g_World.m_apFuseBox[kFuseBoxRainforest];
    EXPECT_EQ(view(frlift, "FRLIFTI", 1), (Names{"basement"}));
    rainforestBox->m_dwPowerMask &= ~0x10u;
    EXPECT_EQ(view(frlift, "FRLIFTI", 1), (Names{"basement_e"}));
    g_World.m_apFuseBox[kFuseBoxRainforest] = nullptr;
    EXPECT_EQ(view(frlift, "FRLIFTI", 1), (Names{"basement_e"}));

    ocean->m_dHealth = 0.1;
    EXPECT_EQ(view(folift, "FOLIFTI", 2), (Names{"dead_2"}));
    ocean->m_dHealth = 0.2;
    EXPECT_EQ(view(folift, "FOLIFTI", 2), (Names{"healthy_2"}));
    EXPECT_EQ(view(folift, "FOLIFTI", 3), (Names{"healthy_3"}));
    g_World.FindBiomeCel("O1")->m_dPlantHealth = 0.19;
    EXPECT_EQ(view(folift, "FOLIFTI", 3), (Names{"dead_3"}));

    s1->m_dwFlags |= kCelFlooded;
    EXPECT_EQ(view(fslift, "FSLIFTI", 2), (Names{"wet_2"}));
    s1->m_dwFlags &= ~kCelFlooded;
    EXPECT_EQ(view(fslift, "FSLIFTI", 2), (Names{"dry_2"}));
    s1->m_dPlantHealth = 0.19;
    EXPECT_EQ(view(fslift, "FSLIFTI", 2), (Names{"dead_2"}));
    EXPECT_EQ(view(fslift, "FSLIFTI", 3), Names{});

    EXPECT_EQ(view(frlift, "FRLIFTI", 2), (Names{"healthy_2"}));
    EXPECT_EQ(view(fdlift, "FDLIFTI", 2), Names{});  // DB7 has no cel here
    EXPECT_EQ(view(fplift, "FPLIFTI", 2), (Names{"house_2"}));
    EXPECT_EQ(view(fplift, "FPLIFTI", 3), (Names{"house_3"}));
    EXPECT_EQ(Enabled(), (Names{"L_LIFTPH17"}));
    EXPECT_EQ(Disabled(), (Names{"L_LIFTBP", "L_LIFTPH2", "L_LIFTPH17"}));
    // Every view is hidden first.
    EXPECT_EQ(Named(kCfSetImageVisibility, 0).size(), 14u);

    // The basement lifts show their display at a distance only with power.
    Reset();
    fplift->DisplayInDistance("BP", 0);
    EXPECT_EQ(engine->Count(kCfDisplayImage), 0u);
    frlift->DisplayInDistance("BR", 1);
    EXPECT_EQ(engine->Count(kCfDisplayImage), 0u);
    g_World.m_apFuseBox[kFuseBoxRainforest] = rainforestBox;
    frlift->DisplayInDistance("BR", 0);
    EXPECT_EQ(Painted(), (Names{"liftdisp 4294967295"}));
}

// Each stop with a site has a call panel whose number is its stop, and the car, the inside page
// of the lift's own site, a button for each of those stops; only those buttons ride.
TEST_F(LiftTest, ThePanelsAndTheCarDeclareTheStopsTheLiftServes)
{
    auto* car = new RecordingSite("BRLIFT", &g_BasementsBiome);
    car->m_pFeature = frlift;
    g_World.AddSite(car);
    PageControls controls;
    frlift->DeclareControls(controls);
    std::vector<std::string> declared;
    for (const PageControl& c : controls) {
        declared.push_back(c.page + " " + c.hotspot +
                           (c.kind == ControlKind::kPageLink ? " -> " + c.target : ""));
    }
    EXPECT_EQ(declared, (Names{"frlift_001 b_Call -> BRLIFT_i", "frlift_001 b_Unlock",
                               "BRLIFT_i b_1", "frlift_002 b_Call -> BRLIFT_i",
                               "frlift_002 b_Unlock", "BRLIFT_i b_2"}));
    EXPECT_EQ(frlift->CallPanelPage(4), "");
    EXPECT_EQ(folift->CallPanelPage(3), "folift_003");

    // The panel's page name gives the stop the car comes to.
    At("R3", "FRLIFT_002");
    frlift->DisplayPanel(0);
    EXPECT_EQ(g_LiftState.currentStop, 2u);

    // A two-stop lift has no third button: pressed anyway, nothing rides.
    Reset();
    At("BRLIFT", "BRLIFT_I");
    EXPECT_EQ(frlift->OnButton("b_3"), 1u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(g_LiftState.currentStop, 2u);
    EXPECT_EQ(folift->OnButton("b_3"), 1u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav", "sounds\\features\\liftup.wav"}));
}

}  // namespace

namespace {

// A stop's way into a lift's car is walked only as the stop's call panel would let the player
// in, and walking it brings the car to that stop; no other way is the lift's to shut.
TEST_F(LiftTest, AStopsWayIntoTheCarOpensAsItsPanelWouldAndBringsTheCar)
{
    for (const auto& [name, lift] :
         {std::pair{"BRLIFT", frlift}, std::pair{"BSLIFT", fslift}, std::pair{"BPLIFT", fplift}}) {
        auto* car = new RecordingSite(name, &g_BasementsBiome);
        car->m_pFeature = lift;
        g_World.AddSite(car);
    }
    const struct {
        const char* from;
        const char* to;
        const char* link;
    } ways[] = {{"R3", "BRLIFT", "L_R3LIFT"}, {"S1", "BSLIFT", "L_S1LIFT"},
                {"PH2", "BPLIFT", "L_PH2LIFT"}, {"R3", "BR", "L_R3BR"}};
    std::vector<CPath*> paths;
    for (const auto& way : ways) {
        CSite* site = g_World.FindSite(way.from);
        paths.push_back(new CPath(site, way.to, 0, way.link, 0, 0, 4.0));
        site->AddPath(paths.back());
    }
    // The rainforest's lift is free; the savannah's locked until its word; the house lift's
    // fuse is blown as the world builds its box.
    g_World.m_apFuseBox[kFuseBoxHouse]->m_dwPowerMask = 0xD0FFBFFF;
    EXPECT_FALSE(frlift->ShutsWay(*paths[0]));
    EXPECT_TRUE(fslift->ShutsWay(*paths[1]));
    EXPECT_TRUE(fplift->ShutsWay(*paths[2]));
    EXPECT_FALSE(frlift->ShutsWay(*paths[3]));
    EXPECT_FALSE(fslift->ShutsWay(*paths[0]));
    g_World.m_dwAccessBits = 1;
    EXPECT_FALSE(fslift->ShutsWay(*paths[1]));
    g_World.m_apFuseBox[kFuseBoxHouse]->m_dwPowerMask |= 0x4000;
    EXPECT_FALSE(fplift->ShutsWay(*paths[2]));

    // The car left at the basement; walked into from R3, the player finds it at R3.
    g_LiftState.currentStop = 1;
    g_Self.m_pJourneyPath = paths[0];
    At("BRLIFT", "BRLIFT_I");
    frlift->DisplayPanel(0);
    g_Self.m_pJourneyPath = nullptr;
    EXPECT_EQ(g_LiftState.currentStop, 2u);
    EXPECT_EQ(Enabled(), (Names{"L_LIFTR3"}));
}

}  // namespace

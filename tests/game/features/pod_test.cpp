// The pod line: the pod's trips, charging and access words, and the stops' doors, against a
// fake engine that hands out media handles and lends a 640 x 480 surface for the pod's screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/events/event_handlers.h"
#include "game/features/pod.h"
#include "game/story/media_callbacks.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/feature_parameters.h"
#include "interface/media_event.h"
#include "interface/wire_records.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/gfx/dc.h"
#include "tests/game/features/feature_panel_test.h"
#include "tests/game/features/lent_surface.h"
#include "tests/support/game_fixture.h"
#include "tests/support/world_rows.h"

namespace {

using Names = std::vector<std::string>;

constexpr uint32_t kScreenGreen = 0x02284D28;
constexpr uint32_t kScreenRefusal = 0x022828DC;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kStart = 28800;
const char* const kTrip = "movies\\pod\\pod.avi";

class PodTest : public FeaturePanelTest {
protected:
    PodTest() : FeaturePanelTest({40, 77, 40, 0}) {}

    void SetUp() override
    {
        FeaturePanelTest::SetUp();
        for (const char* name : {"BR", "BS", "BO", "BD", "BP", "BPOD"})
            g_World.AddSite(new RecordingSite(name));
        AddFuseBoxes();
        g_World.m_dPower = 100.0;
        g_World.m_dwPowerFlags |= kPowerCircuits;
        g_World.m_dPowerDemand = 10.0;
        g_Timeline.m_dwTime = kStart;
        hum = new CSpotFX();
        hum->m_wOwnerId = 4110;
        g_World.AddFX(hum);

        // The pod line as the world build makes it.
        pod = new CPod("fPod");
        g_World.FindSite("BPOD")->AddFeature(pod);
        const struct {
            const char* name;
            const char* site;
            uint32_t mask;
            uint32_t stop;
        } rows[] = {{"frpod", "BR", 0x1000000, 21},
                    {"fspod", "BS", 0x2000000, 22},
                    {"fopod", "BO", 0x4000000, 24},
                    {"fdpod", "BD", 0x8000000, 23},
                    {"fppod", "BP", 0x10000000, 25}};
        for (size_t i = 0; i < 5; ++i) {
            doors[i] = new CPodDoor(rows[i].name, 0x0, rows[i].mask, pod, rows[i].stop);
            g_World.FindSite(rows[i].site)->AddFeature(doors[i]);
        }
        frpod = doors[0];
        fspod = doors[1];
        fopod = doors[2];
        AtPod();
        Reset();
    }
    static void At(CFeature* feature, const char* site, const char* page)
    {
        g_Self.m_pFeature = feature;
        g_Self.m_pSite = site ? g_World.FindSite(site) : nullptr;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", page);
    }
    void AtPod() { At(pod, "BPOD", "FPOD"); }
    // The pod's screen as it should be: the text in the screen's green at (207, 276).
    static std::vector<uint8_t> ScreenWith(const char* text)
    {
        auto reference = plat::Surface::Create(640, 480);
        const plat::DcHandle ref = plat::CreateSurfaceDC(reference.get());
        plat::SetTextColor(ref, kScreenGreen);
        plat::SetBkMode(ref, plat::kTransparent);
        plat::TextOut(ref, 207, 276, text);
        plat::DeleteDC(ref);
        return LentSurface::PixelsOf(*reference);
    }
    // The screen after a refused word: "NOT ACCEPTED" in the refusal's red, ending at the
    // screen's right edge, where the keypad does not reach its first letter.
    static std::vector<uint8_t> ScreenRefusing()
    {
        auto reference = plat::Surface::Create(640, 480);
        const plat::DcHandle ref = plat::CreateSurfaceDC(reference.get());
        plat::SetTextColor(ref, kScreenRefusal);
        plat::SetBkMode(ref, plat::kTransparent);
        plat::TextExtent extent{};
        plat::GetTextExtentPoint(ref, "NOT ACCEPTED", &extent);
        plat::TextOut(ref, 407 - extent.cx, 276, "NOT ACCEPTED");
        plat::DeleteDC(ref);
        return LentSurface::PixelsOf(*reference);
    }
    // Chooses a stop and presses Go.
    void Trip(const char* stopButton)
    {
        pod->OnButton(stopButton);
        pod->OnButton("b_Go");
    }

    CSpotFX* hum = nullptr;
    CPod* pod = nullptr;
    CPodDoor* doors[5] = {};
    CPodDoor *frpod = nullptr, *fspod = nullptr, *fopod = nullptr;
};

TEST_F(PodTest, AFreshPodMakesTwoTripsThenLacksCharge)
{
    EXPECT_EQ(pod->m_dwFlags, 0x2u);
    EXPECT_EQ(pod->m_dwPowerMask, 0x80000000u);
    EXPECT_EQ(fspod->m_dwFlags, 0x203u);
    EXPECT_EQ(fspod->m_dwPowerMask, 0x2008000u);
    g_World.m_dwAccessBits = 1;
    hum->m_bOn = 1;

    Trip("b_bS");
    EXPECT_EQ(pod->m_wPodState, kPodTravelling);
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie), (Names{kTrip}));
    for (const auto& call : engine->calls) {
        if (call.code != kCfOpenAVIMovie) continue;
        EXPECT_EQ(int32_t{call.block.x}, 0);
        EXPECT_EQ(int32_t{call.block.y}, 84);
    }
    EXPECT_EQ(engine->Count(kCfSetAVIMovieTransparentColour), 1u);
    EXPECT_EQ(hum->m_bOn, 0u);
    EXPECT_EQ(pod->m_dwTimeCalled, kStart);
    // Travelling, the panel shows the trip and offers no button.
    EXPECT_EQ(Shown().back(), "travelling");
    EXPECT_EQ(Disabled().back(), "b_Go");

    // The movie's release, through the media callbacks, is the arrival.
    OnMovieEvent(lastMovie, kMediaEventDeleted, 0);
    EXPECT_EQ(pod->m_wPodState, kPodIdle);
    EXPECT_EQ(pod->m_dwPosition, 22u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 2.0);

    Reset();
    Trip("b_bR");
    OnMovieEvent(lastMovie, kMediaEventDeleted, 0);
    EXPECT_EQ(pod->m_dwPosition, 21u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 0.0);

    Reset();
    Trip("b_bS");
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);
    EXPECT_EQ(pod->m_wPodState, kPodIdle);
    EXPECT_EQ(Painted(), (Names{"power 0", "low_power 4294967295 redraw"}));
}

TEST_F(PodTest, OnlyTheTripsOwnMovieEndsIt)
{
    g_World.m_dwAccessBits = 1;
    // Another movie released while the pod stands idle changes nothing.
    EXPECT_EQ(pod->OnMediaReleased(7, 1), 0u);
    EXPECT_EQ(pod->m_dwPosition, 21u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 4.0);

    Trip("b_bS");
    const uint32_t trip = lastMovie;
    ASSERT_NE(trip, kNone);
    EXPECT_EQ(pod->OnMediaReleased(trip + 1, 1), 0u);
    EXPECT_EQ(pod->OnMediaReleased(trip, 4), 0u);
    EXPECT_EQ(pod->OnMediaReleased(kNone, 1), 0u);
    EXPECT_EQ(pod->m_wPodState, kPodTravelling);
    EXPECT_EQ(pod->m_dwPosition, 21u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 4.0);

    EXPECT_EQ(pod->OnMediaReleased(trip, 1), 1u);
    EXPECT_EQ(pod->m_dwPosition, 22u);
    // The same movie again pays nothing more.
    EXPECT_EQ(pod->OnMediaReleased(trip, 1), 0u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 2.0);

    // A trip movie the engine cannot open leaves no trip hanging: the pod arrives at once.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfOpenAVIMovie ? uint32_t{kCfResultFailed} : 0u;
    };
    Trip("b_bR");
    EXPECT_EQ(pod->m_wPodState, kPodIdle);
    EXPECT_EQ(pod->m_dwPosition, 21u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 0.0);
}

TEST_F(PodTest, ChargingFillsToTwentyAndBooksDemandOnlyWhileCharging)
{
    const double demand = g_World.m_dPowerDemand;
    pod->m_dPodPower = 15.0;
    At(frpod, "BR", "FRPOD");
    frpod->OnButton("b_charge");
    EXPECT_EQ(pod->m_wPodState, kPodCharging);
    EXPECT_EQ(hum->m_bOn, 1u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand + 1.0 / 720.0);
    uint32_t charging = 0;
    EXPECT_EQ(pod->GetParameter(FEATURE_START_CHARGING_POD, &charging, nullptr), 1u);
    EXPECT_EQ(charging, 1u);

    pod->Update(kStart + 3600);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 20.0);
    EXPECT_EQ(pod->m_wPodState, kPodCharging);
    pod->Update(kStart + 3601);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 20.0);
    EXPECT_EQ(pod->m_wPodState, kPodIdle);
    EXPECT_EQ(pod->m_dwTimeCalled, 0u);
    EXPECT_EQ(hum->m_bOn, 0u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);

    // The world's battery: below 3.0 charging stops, at 3.0 it goes on.
    uint32_t now = kStart + 3601;
    for (const double battery : {2.9, 3.0}) {
        pod->m_dPodPower = 10.0;
        g_World.m_dPower = battery;
        pod->StartCharging();
        now += 100;
        pod->Update(now);
        EXPECT_EQ(pod->m_wPodState, battery < 3.0 ? kPodIdle : kPodCharging) << battery;
        EXPECT_EQ(pod->m_dPodPower > 10.0, battery >= 3.0) << battery;
        pod->StopCharging();
        EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand) << battery;
    }

    // The console's sets run in any state, but the demand is booked once.
    EXPECT_EQ(pod->SetParameter(FEATURE_CHARGE_POD_OFF, 0, 0.0), 1u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);
    EXPECT_EQ(pod->SetParameter(FEATURE_CHARGE_POD_ON, 0, 0.0), 1u);
    EXPECT_EQ(pod->SetParameter(FEATURE_CHARGE_POD_ON, 0, 0.0), 1u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand + 1.0 / 720.0);
    EXPECT_EQ(pod->SetParameter(FEATURE_CHARGE_POD_OFF, 0, 0.0), 1u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);

    // Go, a stop's call or a locked stop's word entry ends charging, its demand and its hum.
    g_World.m_dPower = 100.0;
    g_World.m_dwAccessBits = 1;
    AtPod();
    pod->StartCharging();
    Trip("b_bS");
    EXPECT_EQ(pod->m_wPodState, kPodTravelling);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);
    EXPECT_EQ(hum->m_bOn, 0u);
    pod->OnMediaReleased(lastMovie, 1);
    pod->StartCharging();
    ASSERT_EQ(hum->m_bOn, 1u);
    fopod->OnButton("b_Call");
    EXPECT_EQ(pod->m_wPodState, kPodComing);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);
    EXPECT_EQ(hum->m_bOn, 0u);
    pod->SetState(kPodIdle);
    pod->m_dwPosition = 21;
    g_World.m_dwAccessBits = 0;
    pod->StartCharging();
    ASSERT_EQ(hum->m_bOn, 1u);
    pod->OnButton("b_bS");
    EXPECT_EQ(pod->m_wPodState, kPodWaitingForWord);
    EXPECT_EQ(hum->m_bOn, 0u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);
}

TEST_F(PodTest, ALockedStopAsksForItsWord)
{
    pod->OnButton("B_BS");
    EXPECT_EQ(pod->m_dwDestination, 22u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\enter.wav"}));
    EXPECT_EQ(g_journal, (Names{"message 340"}));
    EXPECT_EQ(pod->m_wPodState, kPodWaitingForWord);
    EXPECT_EQ(pod->m_bGoEnabled, 0);
    ASSERT_EQ(engine->Count(kCfBeginTextEntry), 1u);
    for (const auto& call : engine->calls) {
        if (call.code != kCfBeginTextEntry) continue;
        const auto* rect = static_cast<const WireRect*>(call.block.pointer);
        EXPECT_EQ(rect->left, 207);
        EXPECT_EQ(rect->top, 283);
        EXPECT_EQ(rect->right, 294);
        EXPECT_EQ(rect->bottom, 294);
        EXPECT_EQ(uint32_t{call.block.value}, 8u);
        EXPECT_EQ(uint32_t{call.block.handle}, 0u);
        const auto* colour = static_cast<const uint8_t*>(call.block.auxPointer);
        EXPECT_EQ(std::vector<uint8_t>(colour, colour + 4), (std::vector<uint8_t>{28, 154, 0, 0}));
    }

    static constexpr char kRefused[] = "NOT ACCEPTED";
    const struct {
        uint32_t cancelled;
        const char* typed;
        uint32_t bits;
        Names sounds;
        const char* screen;
    } rows[] = {
        {0, "praxlet", 1, {"sounds\\features\\thankyou.wav"}, "PRAXLET"},
        {0, "PRAXLETX", 0, {"sounds\\features\\notaccs.wav"}, kRefused},
        {0, "PRAXLET and more", 0, {"sounds\\features\\notaccs.wav"}, kRefused},
        {0, "vorne", 0, {"sounds\\features\\notaccs.wav"}, kRefused},
        {0, nullptr, 0, {"sounds\\features\\notaccs.wav"}, kRefused},
        {1, "praxlet", 0, {}, nullptr},
    };
    for (const auto& row : rows) {
        const std::string label = row.typed ? row.typed : "(null)";
        g_World.m_dwAccessBits = 0;
        pod->m_wPodState = kPodWaitingForWord;
        pod->m_bWordRefused = 0;
        pod->m_bGoEnabled = 0;
        Reset();
        // As the engine answers, through the current feature.
        OnTextEntry(row.cancelled, row.typed);
        // A refused word leaves the keypad open for the next, the prompt on the top bar again.
        const bool refused = row.screen == kRefused;
        EXPECT_EQ(pod->m_wPodState, refused ? kPodWaitingForWord : kPodIdle) << label;
        EXPECT_EQ(engine->Count(kCfBeginTextEntry), refused ? 1u : 0u) << label;
        if (refused) {
            EXPECT_EQ(g_journal, (Names{"message 340"})) << label;
        }
        EXPECT_EQ(g_World.m_dwAccessBits, row.bits) << label;
        EXPECT_EQ(Sounds(), row.sounds) << label;
        // An accepted word offers Go, but the trip waits for it.
        EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u) << label;
        if (!row.screen) {
            EXPECT_TRUE(engine->calls.empty()) << label;
            continue;
        }
        EXPECT_EQ(pod->m_bGoEnabled, row.bits ? 1 : 0) << label;
        EXPECT_EQ(surface.Pixels(), refused ? ScreenRefusing() : ScreenWith(row.screen))
            << label;
    }

    // The next pod button clears the refusal; the accepted word stays on the screen.
    g_World.m_dwAccessBits = 1;
    Reset();
    pod->OnButton("b_bS");
    EXPECT_EQ(engine->Count(kCfFinishTextEntry), 1u);
    EXPECT_EQ(surface.Pixels(), ScreenWith("PRAXLET"));
    EXPECT_EQ(engine->Count(kCfBeginTextEntry), 0u);
}

TEST_F(PodTest, ThePanelOffersGoOnlyToAReachablePoweredStop)
{
    pod->DisplayPanel(0);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\pdintcl1.wav"}));
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    EXPECT_EQ(Painted(), (Names{"power 15"}));
    EXPECT_EQ(engine->Count(kCfRepaintMainPage), 0u);
    EXPECT_EQ(Shown(), (Names{"background", "js_br", "br"}));
    EXPECT_EQ(surface.Pixels(), ScreenWith("QUERMOTH"));

    CFeature* savannahBox = g_World.m_apFuseBox[kFuseBoxSavannah];
    const struct {
        uint32_t destination;
        uint32_t bits;
        uint32_t savannahFuses;
        uint32_t flags;
        int32_t go;
        Names shown;
    } rows[] = {
        // At the position.
        {21, 0, 0xC2FFFFFF, 0x7F000000, 0, {"background", "js_br", "br"}},
        {22, 1, 0xC2FFFFFF, 0x7F000000, 1, {"background", "js_br", "bs", "Go"}},
        // Without its access bit.
        {22, 0, 0xC2FFFFFF, 0x7F000000, 0, {"background", "js_br", "bs"}},
        // Without the pod fuse, or without the circuit.
        {22, 1, 0xC2FF7FFF, 0x7F000000, 0, {"background", "js_br", "bs", "LocalPower"}},
        {22, 1, 0xC2FFFFFF, 0x7D000000, 0, {"background", "js_br", "bs", "LocalPower"}},
        // World power does not count, only the stop's circuit and fuse.
        {22, 1, 0xC2FFFFFF, 0x3F000000, 1, {"background", "js_br", "bs", "Go"}},
        // No stop: powered, nothing shown.
        {30, 0, 0xC2FFFFFF, 0x7F000000, 1, {"background", "js_br", "Go"}},
    };
    for (const auto& row : rows) {
        pod->m_dwDestination = row.destination;
        g_World.m_dwAccessBits = row.bits;
        savannahBox->m_dwPowerMask = row.savannahFuses;
        g_World.m_dwPowerFlags = row.flags;
        Reset();
        pod->DisplayPanel(1);
        const std::string label = std::to_string(row.destination) + " " + std::to_string(row.bits) +
                                  " " + std::to_string(row.flags);
        EXPECT_EQ(pod->m_bGoEnabled, row.go) << label;
        EXPECT_EQ(Shown(), row.shown) << label;
        Names enabled{"b_br", "b_bs", "b_bo", "b_bd", "b_bp", "l_bpodbr"};
        if (row.go) enabled.push_back("b_Go");
        EXPECT_EQ(Enabled(), enabled) << label;
        EXPECT_EQ(Sounds(), Names{}) << label;
        EXPECT_EQ(engine->Count(kCfRepaintMainPage), 1u) << label;
    }
}

TEST_F(PodTest, ACalledPodComesAndTheDoorOpensForIt)
{
    // Called where it stands: the two sounds and nothing else.
    At(frpod, "BR", "FRPOD");
    EXPECT_EQ(frpod->OnButton("b_Call"), 1u);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\click.wav", "sounds\\features\\switch3.wav"}));
    EXPECT_EQ(engine->calls.size(), 4u);
    EXPECT_EQ(pod->m_wPodState, kPodIdle);

    // Called from the savannah: it comes in 60 game seconds and pays once.
    At(fspod, "BS", "FSPOD");
    Reset();
    fspod->OnButton("B_CALL");
    EXPECT_EQ(pod->m_wPodState, kPodComing);
    EXPECT_EQ(pod->m_dwDestination, 22u);
    EXPECT_EQ(Shown(), (Names{"background", "map", "coming", "br"}));
    EXPECT_EQ(Painted(), (Names{"pod_power 11", "res_power 29"}));
    pod->Update(kStart + 59);
    EXPECT_EQ(pod->m_dwPosition, 21u);
    pod->Update(kStart + 60);
    EXPECT_EQ(pod->m_dwPosition, 22u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 2.0);
    EXPECT_EQ(pod->m_wPodState, kPodComing);

    // The player at that door's page hears it arrive; the sound's end opens the door.
    Reset();
    fspod->Update(kStart + 61);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\podarriv.wav"}));
    EXPECT_EQ(pod->m_wPodState, kPodIdle);
    const uint32_t arrival = CPodDoor::s_hArrival;
    ASSERT_NE(arrival, kNone);
    EXPECT_EQ(fspod->OnMediaReleased(arrival, 1), 0u);
    EXPECT_EQ(fspod->OnMediaReleased(arrival + 1, 4), 0u);
    Reset();
    OnWaveEvent(arrival, kMediaEventDeleted, 0);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\poddoor.wav"}));
    EXPECT_EQ(Actions(), (Names{"b_Open"}));
    EXPECT_EQ(CPodDoor::s_hArrival, kNone);

    // Called to the ocean and left alone: it stays coming there, having paid once.
    Reset();
    fopod->OnButton("b_Call");
    At(frpod, "BR", "FRPOD");
    for (uint32_t t : {60u, 120u, 600u}) {
        pod->Update(kStart + t);
        for (CPodDoor* door : doors) door->Update(kStart + t);
    }
    EXPECT_EQ(pod->m_wPodState, kPodComing);
    EXPECT_EQ(pod->m_dwPosition, 24u);
    EXPECT_DOUBLE_EQ(pod->m_dPodPower, 0.0);
    EXPECT_EQ(Actions(), Names{});

    // At the ocean's site it arrives, untracked; entering its door page opens the door.
    At(nullptr, "BO", "BO");
    Reset();
    fopod->Update(kStart + 700);
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\podarriv.wav"}));
    EXPECT_EQ(CPodDoor::s_hArrival, kNone);
    EXPECT_EQ(pod->m_wPodState, kPodIdle);
    Reset();
    fopod->OnEnterPage("FOPOD");
    EXPECT_EQ(Sounds(), (Names{"sounds\\features\\poddoor.wav"}));
    EXPECT_EQ(Actions(), (Names{"b_Open"}));
    Reset();
    fopod->OnEnterPage("FOPODO");
    EXPECT_EQ(engine->calls.size(), 0u);

    // A call without the charge to pay for it does nothing.
    fspod->OnButton("b_Call");
    EXPECT_EQ(pod->m_wPodState, kPodIdle);
    EXPECT_EQ(pod->m_dwDestination, 22u);
}

TEST_F(PodTest, AnUnpoweredStopOffersNeitherCallNorCharge)
{
    g_World.m_apFuseBox[kFuseBoxSavannah]->m_dwPowerMask &= ~0x8000u;
    fspod->DisplayPanel(1);
    EXPECT_EQ(Disabled(), (Names{"b_Open", "b_charge", "b_Call"}));
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(engine->Count(kCfRepaintMainPage), 0u);
    Reset();
    fspod->DisplayInDistance("BS", 0);
    frpod->DisplayInDistance("BR", 1);
    EXPECT_TRUE(Painted().empty());
    frpod->DisplayInDistance("BR", 0);
    pod->DisplayInDistance("BPOD", 0);
    EXPECT_EQ(Painted(), (Names{"poddisp 4294967295", "poddisp 4294967295"}));
}

TEST_F(PodTest, ParametersReadThePodAndTheDoorsSetItsDestination)
{
    uint32_t value = 0;
    double amount = 0.0;
    EXPECT_EQ(pod->GetParameter(FEATURE_POD_POSITION, &value, nullptr), 1u);
    EXPECT_EQ(value, 21u);
    EXPECT_EQ(pod->GetParameter(FEATURE_POWER_AVAILABLE, nullptr, &amount), 1u);
    EXPECT_DOUBLE_EQ(amount, 20.0);
    EXPECT_EQ(pod->GetParameter(FEATURE_START_CHARGING_POD, &value, nullptr), 1u);
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(pod->GetParameter(FEATURE_POD_POSITION, nullptr, nullptr), 0u);
    EXPECT_EQ(pod->SetParameter(FEATURE_POD_POSITION, 22, 0.0), 0u);

    EXPECT_EQ(fspod->SetParameter(FEATURE_DESTINATION, 20, 0.0), 1u);
    EXPECT_EQ(pod->m_dwDestination, 20u);
    EXPECT_EQ(frpod->GetParameter(FEATURE_DESTINATION, &value, nullptr), 1u);
    EXPECT_EQ(value, 20u);
    EXPECT_EQ(frpod->GetParameter(FEATURE_POD_POSITION, &value, nullptr), 0u);
}

TEST_F(PodTest, RecordsKeepThePodAndRefuseWhatItCannotHold)
{
    pod->m_dPodPower = 12.5;
    pod->m_dwDestination = 24;
    pod->m_dwPosition = 23;
    pod->m_dwTimeCalled = 30000;
    pod->m_wPodState = kPodCharging;
    pod->m_bGoEnabled = 1;
    plat::ByteWriter out;
    ASSERT_EQ(pod->Save(out), 1u);
    const std::vector<uint8_t> bytes = out.Bytes();
    ASSERT_EQ(bytes.size(), 66u);
    plat::ByteReader at(bytes.data(), bytes.size());
    double power = 0.0;
    uint32_t destination = 0, position = 0, called = 0, go = 0;
    uint16_t state = 0;
    ASSERT_TRUE(at.Skip(40));
    ASSERT_TRUE(at.ReadF64(power) && at.ReadU32(destination) && at.ReadU32(position) &&
                at.ReadU32(called) && at.ReadU16(state) && at.ReadU32(go));
    EXPECT_EQ(power, 12.5);
    EXPECT_EQ(destination, 24u);
    EXPECT_EQ(position, 23u);
    EXPECT_EQ(called, 30000u);
    EXPECT_EQ(state, 30u);
    EXPECT_EQ(go, 1u);

    // Into a fresh pod: nothing booked, and saved again the same.
    const double demand = g_World.m_dPowerDemand;
    CPod fresh("fPod");
    plat::ByteReader in(bytes.data(), bytes.size());
    ASSERT_EQ(fresh.Load(in), 1u);
    EXPECT_DOUBLE_EQ(g_World.m_dPowerDemand, demand);
    plat::ByteWriter again;
    fresh.Save(again);
    EXPECT_EQ(again.Bytes(), bytes);

    // Any state, position and destination load as stored; a short record, a NaN, a charge
    // outside 0..20 or a trip under way that its arrival could not pay changes nothing.
    auto withPower = [&](double value) {
        std::vector<uint8_t> bad = bytes;
        std::memcpy(bad.data() + 40, &value, sizeof value);
        return bad;
    };
    std::vector<uint8_t> odd = withPower(20.0);
    odd[48] = 99;
    odd[60] = 77;
    std::vector<uint8_t> unpaidTrip = withPower(kPodTripCost - 0.5);
    unpaidTrip[60] = kPodTravelling;
    const std::vector<std::vector<uint8_t>> refused = {
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), withPower(std::nan("")),
        withPower(20.01), withPower(-0.5), unpaidTrip};
    for (const auto& bad : refused) {
        plat::ByteReader r(bad.data(), bad.size());
        EXPECT_EQ(fresh.Load(r), 0u);
        plat::ByteWriter after;
        fresh.Save(after);
        EXPECT_EQ(after.Bytes(), bytes);
    }
    plat::ByteReader r(odd.data(), odd.size());
    ASSERT_EQ(fresh.Load(r), 1u);
    EXPECT_EQ(fresh.m_dwDestination, 99u);
    EXPECT_EQ(fresh.m_wPodState, 77u);
    EXPECT_EQ(fresh.m_dPodPower, 20.0);

    // A door saves its base alone; a kept load forgets the tracked arrival.
    plat::ByteWriter door;
    fspod->Save(door);
    EXPECT_EQ(door.Bytes().size(), 40u);
    CPodDoor::s_hArrival = 5;
    CPodDoor freshDoor("fspod", 0, 0x2000000, pod, 22);
    plat::ByteReader doorIn(door.Bytes().data(), door.Bytes().size());
    EXPECT_EQ(freshDoor.Load(doorIn), 1u);
    EXPECT_EQ(CPodDoor::s_hArrival, 5u);
    freshDoor.StartLoadedGame();
    EXPECT_EQ(CPodDoor::s_hArrival, kNone);
    plat::ByteWriter doorAgain;
    freshDoor.Save(doorAgain);
    EXPECT_EQ(doorAgain.Bytes(), door.Bytes());
}

// Every picture the pod's console and a door's panel show, whatever the pod does, is one they
// declare on their page, so the publication holds it: idle, charging, coming, travelling, a
// stop without its word or its power, and Go without the charge for a trip.
TEST_F(PodTest, EveryPictureThePanelsShowIsDeclaredOnTheirPage)
{
    const auto declared = [](const CFeature& feature, const char* page) {
        PageImages images;
        feature.DeclareImages(images);
        Names out;
        for (const PageImage& image : images)
            if (image.page == page) out.push_back(image.image);
        return out;
    };
    const auto shownNames = [this] {
        Names out = Shown();
        for (const auto& call : engine->calls)
            if (call.code == kCfDisplayImage)
                out.emplace_back(call.block.image, strnlen(call.block.image, kCfNameSize));
        return out;
    };
    const auto expectDeclared = [&](const Names& shown, const Names& held) {
        EXPECT_FALSE(shown.empty());
        for (const std::string& name : shown) {
            bool found = false;
            for (const std::string& h : held)
                found = found || plat::EqualsNoCase(h.c_str(), name.c_str());
            EXPECT_TRUE(found) << name << " is shown but not declared";
        }
    };
    struct Moment {
        const char* what;
        std::function<void()> reach;
    };
    const Moment moments[] = {
        {"idle", [] {}},
        {"charging", [this] { pod->StartCharging(); }},
        {"coming",
         [this] {
             pod->StopCharging();
             pod->m_dwDestination = 22;
             pod->Call();
         }},
        {"a locked stop chosen",
         [this] {
             pod->SetState(kPodIdle);
             g_World.m_dwAccessBits = 0;
             pod->OnButton("b_bS");
         }},
        {"a stop without power chosen",
         [this] {
             g_World.m_dwPowerFlags &= ~kPowerOcean;
             pod->OnButton("b_bO");
         }},
        {"Go without the charge",
         [this] {
             g_World.m_dwPowerFlags |= kPowerOcean;
             g_World.m_dwAccessBits = 0xFF;
             pod->m_dPodPower = 0.0;
             Trip("b_bO");
         }},
        {"travelling",
         [this] {
             pod->m_dPodPower = 20.0;
             Trip("b_bO");
         }},
    };
    // The pod is BPOD's own feature, as the world build makes it.
    g_World.FindSite("BPOD")->m_pFeature = pod;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        Reset();
        AtPod();
        m.reach();
        pod->DisplayPanel(1);
        expectDeclared(shownNames(), declared(*pod, "BPOD"));
        Reset();
        At(fspod, "BS", "FSPOD");
        fspod->DisplayPanel(1);
        expectDeclared(shownNames(), declared(*fspod, "fspod"));
    }
}

// The pod a stop's view shows in the distance is declared on that view, so the publication
// holds it for a stop whose power comes back only in play.
TEST_F(PodTest, ThePodInTheDistanceIsDeclaredOnEachStopsView)
{
    const char* const sites[] = {"BR", "BS", "BO", "BD", "BP"};
    for (size_t i = 0; i < std::size(sites); ++i) {
        SCOPED_TRACE(sites[i]);
        Reset();
        doors[i]->DisplayInDistance(sites[i], 0);
        Names shown;
        for (const auto& call : engine->calls)
            if (call.code == kCfDisplayImage)
                shown.emplace_back(call.block.image, strnlen(call.block.image, kCfNameSize));
        ASSERT_EQ(shown, Names{"poddisp"});
        PageImages images;
        doors[i]->DeclareImages(images);
        bool declared = false;
        for (const PageImage& image : images)
            declared = declared || (image.page == sites[i] && image.image == "poddisp");
        EXPECT_TRUE(declared) << "the view does not declare the pod it shows";
    }
}

}  // namespace

namespace {

// A stop's way into the pod is walked only as its door would let the player in: while the pod
// stands at that stop, not travelling, and the stop has power. The door shuts no other way.
TEST_F(PodTest, AStopsWayIntoThePodOpensOnlyWhereThePodStandsWithPower)
{
    g_World.FindSite("BPOD")->m_pFeature = pod;
    CSite* br = g_World.FindSite("BR");
    CSite* bs = g_World.FindSite("BS");
    auto* intoAtBr = new CPath(br, "BPOD", 0, "L_BRBPOD", 0, 0, 4.0);
    auto* intoAtBs = new CPath(bs, "BPOD", 0, "L_BSBPOD", 0, 0, 4.0);
    auto* onward = new CPath(br, "BS", 0, "L_BRBS", 0, 0, 4.0);
    br->AddPath(intoAtBr);
    br->AddPath(onward);
    bs->AddPath(intoAtBs);
    const struct {
        const char* what;
        uint32_t position;
        uint16_t state;
        bool rainforestPowered;
        bool shutAtBr, shutAtBs;
    } rows[] = {
        {"standing at BR", kPodStopRainforest, kPodIdle, true, false, true},
        {"charging at BR", kPodStopRainforest, kPodCharging, true, false, true},
        {"travelling from BR", kPodStopRainforest, kPodTravelling, true, true, true},
        {"called to BS", kPodStopSavannah, kPodComing, true, true, false},
        {"at BR without its power", kPodStopRainforest, kPodIdle, false, true, true},
    };
    for (const auto& row : rows) {
        pod->m_dwPosition = row.position;
        pod->m_wPodState = row.state;
        if (row.rainforestPowered)
            g_World.m_dwPowerFlags |= 0x1000000;
        else
            g_World.m_dwPowerFlags &= ~0x1000000u;
        EXPECT_EQ(frpod->ShutsWay(*intoAtBr), row.shutAtBr) << row.what;
        EXPECT_EQ(fspod->ShutsWay(*intoAtBs), row.shutAtBs) << row.what;
        EXPECT_FALSE(frpod->ShutsWay(*onward)) << row.what;
    }
    pod->m_wPodState = kPodIdle;
    g_World.FindSite("BPOD")->m_pFeature = nullptr;
}

}  // namespace

// The house's devices, the pod and its doors, the lifts, the basements' machines and the tunnel
// seals, each row in the order of the world's feature list, with the emergency pumps' water
// flows before their pumps.
#include <new>

#include "game/content/feature_rows.h"
#include "game/content/sensor_limits.h"
#include "game/core/engine_calls.h"
#include "game/core/log_text.h"
#include "game/features/box.h"
#include "game/features/bubble_machine.h"
#include "game/features/cabinet.h"
#include "game/features/charger.h"
#include "game/features/coffee_machine.h"
#include "game/features/dat_player.h"
#include "game/features/drug_dispenser.h"
#include "game/features/fuse_box.h"
#include "game/features/hatch.h"
#include "game/features/heater.h"
#include "game/features/lift.h"
#include "game/features/lung_control.h"
#include "game/features/medical_scanner.h"
#include "game/features/microscope.h"
#include "game/features/mirror.h"
#include "game/features/pod.h"
#include "game/features/scrubbers.h"
#include "game/features/siphon.h"
#include "game/features/spirometer.h"
#include "game/features/tank_panel.h"
#include "game/features/thermos.h"
#include "game/features/tide_machine.h"
#include "game/features/vid_link.h"
#include "game/features/video_player.h"
#include "game/features/water_pump.h"
#include "game/features/water_purifier.h"
#include "game/simulation/sensor.h"
#include "game/simulation/water_flow.h"
#include "game/world/spot_fx.h"

namespace {

// The milestone ft3seal's first opening reaches.
constexpr uint32_t kFirstSealMilestone = 4;

// A pump's flow; a tank not found was logged by the flow, and nothing is registered.
CWaterFlow* AddPumpFlow(CWaterFlow* flow)
{
    // The null test comes first, so AddWaterFlow is never asked to take a missing flow. In both
    // failing cases the result is null, and the pump built from it is still registered, but
    // without a flow.
    return flow && g_World.AddWaterFlow(flow) ? flow : nullptr;
}

// The ocean basement's siphon feeds the bubble machine undersea.
void GiveBubbleMachineItsSiphon(CSiphon* siphon)
{
    // The lookup works by name, so the bubble machine must already be in the world, which makes
    // the biomes' rows a precondition of the basements' rows.
    CFeature* feature = g_World.FindFeature("fw3Bubl");
    if (!feature) {
        // The line written is whatever g_szLogText holds at this moment; the siphon is then left
        // unconnected and building goes on.
        EngineLog(g_szLogText);
        return;
    }
    // The list hands back the base type, so the cast checks that the name really belongs to a
    // bubble machine; another type is left untouched, without a log line. The siphon may itself be
    // null if its row failed, and that null is stored as it is.
    if (auto* bubbles = dynamic_cast<CBubbleMachine*>(feature)) bubbles->m_pSiphon = siphon;
}

// Builds the house's own devices, from PH1 to PH17, with 0x10000000 as the usual area value. The
// heater's rate, 0.2 / 3600, is a tenth of the biomes' 2.0 / 3600; the decimal point matters,
// because whole numbers such as 2 / 3600 would divide to 0.
void AddHouseFeatures(FeatureRows& rows)
{
    // clang-format off
    rows.World(new (std::nothrow) CHeater("fphheater", 0x0, 0x10000000, 3004, &g_HouseBiome, 23.0, 24.0, 25.0, 21.0, 22.0, 23.0, 0.2 / 3600, 1, 1));
    CSite* ph1 = SiteNamed("PH1");
    // rows.Site registers the player in PH1, and SetSiteFeature then makes it the site's feature
    // by name; PH16 and PH17 do the same with the thermos and the DAT player.
    SetSiteFeature("PH1", rows.Site(ph1, new (std::nothrow) CVideoPlayer("fph1video", 0x0, 0x10000000)));
    // The house has one probe for its whole space, so it goes through WorldProbe and not to a
    // site. It still takes its cel from PH1, which is why ph1 has to be looked up earlier.
    rows.WorldProbe(g_HouseBiome, new (std::nothrow) CSensor("fphprobe", 0x0, 0x10000000, CelOf(ph1), 2044, "house.sen", &kHouseLimits, 0.0));
    CSite* ph3 = SiteNamed("PH3");
    rows.Site(ph3, new (std::nothrow) CCoffeeMachine("fph3coffee", 0x0, 0x10000000));
    CSite* ph6 = SiteNamed("PH6");
    rows.Site(ph6, new (std::nothrow) CMirror("fph6Mir"));
    CSite* ph8 = SiteNamed("PH8");
    // This cabinet and Club Eden's fce9cab are both built from GameKeys().
    rows.Site(ph8, new (std::nothrow) CCabinet("fph8cab", 0x0, "uph8cab", GameKeys()));
    // The phone is kept in a variable because its five messages are added one by one, and each
    // step is skipped if the phone was not registered.
    CVidLink* housePhone = rows.Site(ph8, new (std::nothrow) CVidLink("fph8vidpho", 0x0, 0x10000000, 4000, R"(palettes\movies\fph8vid\haskow.pal)", 191, 51));
    if (housePhone) housePhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\house\fph8vid\haskow2.avi)", "haskow2", R"(palettes\movies\fph8vid\haskow.pal)", 484, 168, 0, 1));
    if (housePhone) housePhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\house\fph8vid\quel2.avi)", "quel2", R"(palettes\movies\fph8vid\quel.pal)", 484, 188, 0, 1));
    if (housePhone) housePhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\house\fph8vid\pelk.avi)", "pelk", R"(palettes\movies\fph8vid\pelk.pal)", 484, 208, 0, 1));
    // From here the fifth argument leaves the order of the rows: 168, 188 and 208 come first, then
    // 248 for haskow1 and 228 for quel1. These last two also end in 0 where the first three end in
    // 1.
    if (housePhone) housePhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\house\fph8vid\haskow1.avi)", "haskow1", R"(palettes\movies\fph8vid\haskow.pal)", 484, 248, 0, 0));
    if (housePhone) housePhone->AddMessage(new (std::nothrow) CVidMessage(R"(movies\house\fph8vid\quel1.avi)", "quel1", R"(palettes\movies\fph8vid\quel.pal)", 484, 228, 4096, 0));
    CSite* ph12 = SiteNamed("PH12");
    rows.Site(ph12, new (std::nothrow) CDrugDispenser("fph12medbo", 0x0, 0x10000000));
    rows.Site(ph12, new (std::nothrow) CSpirometer("fph12sp", 0x0, 0x10000000));
    rows.Site(ph12, new (std::nothrow) CMedicalScanner("fph12bld", 0x0, 0x10000000));
    rows.Site(ph12, new (std::nothrow) CMicroscope("fph12micro", 0x0, 0x10000000));
    CSite* ph13 = SiteNamed("PH13");
    rows.Site(ph13, new (std::nothrow) CCoffeeMachine("fph13coffee", 0x0, 0x10000000));
    CSite* ph16 = SiteNamed("PH16");
    SetSiteFeature("PH16", rows.Site(ph16, new (std::nothrow) CThermos("fph16Therm", 0x0, 0x10000000)));
    CSite* ph17 = SiteNamed("PH17");
    SetSiteFeature("PH17", rows.Site(ph17, new (std::nothrow) CDatPlayer("fph17dat", 0x0, 0x10000000)));
    // clang-format on
}

// The basements, each with the lift down to it first; the pod's doors stop in each.
void AddBasementFeatures(FeatureRows& rows, CPod* pod)
{
    // clang-format off
    CLift* rLift = rows.World(new (std::nothrow) CLift("frlift", 0x400008, 0x1000000, 0, "L_LIFTBR", "L_LIFTR3", nullptr, "BR", "R3", nullptr));
    // One lift object is shared: BRLIFT takes it as its feature, and R3 and BR have it attached as
    // well, so its state is the same wherever it is reached. The other basements repeat this with
    // their own sites.
    SetSiteFeature("BRLIFT", rLift);
    AlsoAtSite("R3", rLift);
    AlsoAtSite("BR", rLift);
    CSite* br = SiteNamed("BR");
    // The fuse box is also kept in the world's array under its basement's index, so other code can
    // reach it without a name lookup; a failed row stores null there. Both masks are equal here
    // and hold the area value 0x1000000.
    g_World.m_apFuseBox[kFuseBoxRainforest] = rows.Site(br, new (std::nothrow) CFuseBox("fbrfuse", 0x0, "br", 0xc1ffffff, 0xc1ffffff));
    rows.Site(br, new (std::nothrow) CCharger("fbrcharge", 0x0, 0x1000000));
    rows.Site(br, new (std::nothrow) CLungControl("fbr2lung", 0x0, 0x1000000, 2100, 2101, 21, 26, &kLungControlLimits));
    rows.Site(br, new (std::nothrow) CFeature("fbr3sprink", 0x0, 0x1000000));
    // The flow is made and registered before the pump because the pump takes its pointer. Flow and
    // pump carry the same number, 7000, and the other basements' pairs use 7001, 7002 and 7003, so
    // change both together.
    CWaterFlow* rPumpFlow = AddPumpFlow(CWaterFlow::Create("RFTANK", "DBTANK", 7000, 45.0, 0, 0.0, -1.0, 0));
    // The 21 here is also in the lung control's and the pod door's rows of this basement. The
    // savannah repeats 22, the ocean 24 and the dead biome 23 in the same way.
    rows.Site(br, new (std::nothrow) CWaterPump("fbr3watpmp", 0x0, 0x1000000, 7000, 21, 23, rPumpFlow));
    // The two purifiers differ in their tanks and in the low bits added to the area value: 0x20 on
    // RFCOND and RFPURE, 0x8 on RFTANK and RFCLEAN. The other basements' purifiers keep the same
    // two bits.
    rows.Site(br, new (std::nothrow) CWaterPurifier("fbr3UV", 0x0, 0x1000020, 3201, 1.0, "RFCOND", "RFPURE"));
    rows.Site(br, new (std::nothrow) CWaterPurifier("fbr4revos", 0x0, 0x1000008, 3200, 0.7, "RFTANK", "RFCLEAN"));
    // Every pod door gets the same pod pointer, so all five lead to one pod; the last number tells
    // them apart, from 21 to 25.
    rows.Site(br, new (std::nothrow) CPodDoor("frpod", 0x0, 0x1000000, pod, 21));
    rows.Site(br, new (std::nothrow) CTankPanel("fbrtanks", 0x0, 0x1000000, "RFTANK", "RFCLEAN", "RFCOND", "RFPURE"));

    CLift* sLift = rows.World(new (std::nothrow) CLift("fslift", 0x1000000, 0x2000000, 1, "L_LIFTBS", "L_LIFTS1", nullptr, "BS", "S1", nullptr));
    SetSiteFeature("BSLIFT", sLift);
    AlsoAtSite("S1", sLift);
    AlsoAtSite("BS", sLift);
    CSite* bs = SiteNamed("BS");
    // The savannah's masks, 0xc2ffffff, differ from the rainforest's 0xc1ffffff only in the area
    // bit, 0x2000000 in place of 0x1000000.
    g_World.m_apFuseBox[kFuseBoxSavannah] = rows.Site(bs, new (std::nothrow) CFuseBox("fbsfuse", 0x0, "bs", 0xc2ffffff, 0xc2ffffff));
    rows.Site(bs, new (std::nothrow) CCharger("fbscharge", 0x0, 0x2000000));
    rows.Site(bs, new (std::nothrow) CLungControl("fbs2lung", 0x0, 0x2000000, 2102, 2103, 22, 26, &kLungControlLimits));
    CWaterFlow* sPumpFlow = AddPumpFlow(CWaterFlow::Create("STANK", "DBTANK", 7001, 45.0, 0, 0.0, -1.0, 0));
    rows.Site(bs, new (std::nothrow) CWaterPump("fbs3watpmp", 0x0, 0x2000000, 7001, 22, 23, sPumpFlow));
    rows.Site(bs, new (std::nothrow) CWaterPurifier("fbs4revos", 0x0, 0x2000008, 3202, 0.7, "STANK", "SCLEAN"));
    rows.Site(bs, new (std::nothrow) CWaterPurifier("fbs4UV", 0x0, 0x2000020, 3203, 1.0, "SCOND", "SPURE"));
    rows.Site(bs, new (std::nothrow) CFeature("fbs5sprink", 0x0, 0x2000000));
    rows.Site(bs, new (std::nothrow) CPodDoor("fspod", 0x0, 0x2000000, pod, 22));
    rows.Site(bs, new (std::nothrow) CTankPanel("fbstanks", 0x0, 0x2000000, "STANK", "SCLEAN", "SCOND", "SPURE"));

    // This lift names three stops, so its third place in both groups is filled, where the
    // rainforest's, savannah's and dead biome's lifts pass null.
    CLift* oLift = rows.World(new (std::nothrow) CLift("folift", 0x2000000, 0x4000000, 2, "L_LIFTBO", "L_LIFTW2", "L_LIFTO2", "BO", "W2", "O2"));
    SetSiteFeature("BOLIFT", oLift);
    AlsoAtSite("O2", oLift);
    AlsoAtSite("BO", oLift);
    CSite* bo = SiteNamed("BO");
    g_World.m_apFuseBox[kFuseBoxOcean] = rows.Site(bo, new (std::nothrow) CFuseBox("fbofuse", 0x0, "bo", 0xc4ffffff, 0xc4ffffff));
    rows.Site(bo, new (std::nothrow) CCharger("fbocharge", 0x0, 0x4000000));
    // Switched on once the world around it is built.
    rows.Site(bo, new (std::nothrow) CTideMachine("fbo1Tide", 0x0, 0x4000000));
    rows.Site(bo, new (std::nothrow) CLungControl("fbo1lung", 0x0, 0x4000000, 2104, 2105, 24, 26, &kLungControlLimits));
    CWaterFlow* oPumpFlow = AddPumpFlow(CWaterFlow::Create("OTANK", "DBTANK", 7002, 45.0, 0, 0.0, -1.0, 0));
    rows.Site(bo, new (std::nothrow) CWaterPump("fbo2watpmp", 0x0, 0x4000000, 7002, 24, 23, oPumpFlow));
    rows.Site(bo, new (std::nothrow) CFeature("fbo2sprink", 0x0, 0x4000000));
    rows.Site(bo, new (std::nothrow) CWaterPurifier("fbo3UV", 0x0, 0x4000020, 3205, 1.0, "OCOND", "OPURE"));
    rows.Site(bo, new (std::nothrow) CAlgaeScrubber("fbo3algae", 0x0, 0x4000000));
    // The siphon is registered first and the registered pointer passed on, so the bubble machine
    // undersea points to the same siphon that the world holds.
    GiveBubbleMachineItsSiphon(rows.Site(bo, new (std::nothrow) CSiphon("fbo4oxygen", 0x0, 0x4000000)));
    rows.Site(bo, new (std::nothrow) CWaterPurifier("fbo4revos", 0x0, 0x4000008, 3204, 0.7, "OTANK", "OCLEAN"));
    rows.Site(bo, new (std::nothrow) CPodDoor("fopod", 0x0, 0x4000000, pod, 24));
    rows.Site(bo, new (std::nothrow) CTankPanel("fbotanks", 0x0, 0x4000000, "RFTANK", "RFCLEAN", "RFCOND", "RFPURE"));

    CLift* dLift = rows.World(new (std::nothrow) CLift("fdlift", 0x800000, 0x8000000, 4, "L_LIFTBD", "L_LIFTDB7", nullptr, "BD", "DB7", nullptr));
    SetSiteFeature("BDLIFT", dLift);
    AlsoAtSite("DB7", dLift);
    AlsoAtSite("BD", dLift);
    CSite* bd = SiteNamed("BD");
    // These masks are much narrower than the other boxes': 0x801c000 is the area bit 0x8000000
    // with just three low bits, 0x4000, 0x8000 and 0x10000.
    g_World.m_apFuseBox[kFuseBoxDeadBiome] = rows.Site(bd, new (std::nothrow) CFuseBox("fbdfuse", 0x0, "bd", 0x801c000, 0x801c000));
    rows.Site(bd, new (std::nothrow) CCharger("fbdcharge", 0x0, 0x8000000));
    rows.Site(bd, new (std::nothrow) CFeature("fbd2sprink", 0x0, 0x8000000));
    rows.Site(bd, new (std::nothrow) CWaterPurifier("fbd2UV", 0x0, 0x8000020, 3207, 1.0, "DBCOND", "DBPURE"));
    // This pump's pair runs from DBTANK to RFTANK, while the rainforest's, savannah's and ocean's
    // flows all name DBTANK second.
    CWaterFlow* dPumpFlow = AddPumpFlow(CWaterFlow::Create("DBTANK", "RFTANK", 7003, 45.0, 0, 0.0, -1.0, 0));
    rows.Site(bd, new (std::nothrow) CWaterPump("fbd3watpmp", 0x0, 0x8000000, 7003, 23, 23, dPumpFlow));
    rows.Site(bd, new (std::nothrow) CWaterPurifier("fbd3revos", 0x0, 0x8000008, 3206, 0.7, "DBTANK", "DBCLEAN"));
    rows.Site(bd, new (std::nothrow) CLungControl("fbd5lung", 0x0, 0x8000000, 2106, 2107, 23, 26, &kLungControlLimits));
    rows.Site(bd, new (std::nothrow) CPodDoor("fdpod", 0x0, 0x8000000, pod, 23));
    rows.Site(bd, new (std::nothrow) CTankPanel("fbdtanks", 0x0, 0x8000000, "DBTANK", "DBCLEAN", "DBCOND", "DBPURE"));

    CLift* pLift = rows.World(new (std::nothrow) CLift("fplift", 0x4000000, 0x10000000, 0, "L_LIFTBP", "L_LIFTPH2", "L_LIFTPH17", "BP", "PH2", "PH17"));
    // All three places this lift serves, PH17, PH2 and BP, have it attached besides BPLIFT.
    SetSiteFeature("BPLIFT", pLift);
    AlsoAtSite("PH17", pLift);
    AlsoAtSite("PH2", pLift);
    AlsoAtSite("BP", pLift);
    CSite* bp = SiteNamed("BP");
    rows.Site(bp, new (std::nothrow) CWaterPurifier("fbp1UV", 0x0, 0x10000020, 3208, 1.0, "OCOND", "PHPURE"));
    // The house's box is the one whose two masks differ: 0xd0ffffff less 0xd0ffbfff leaves the
    // single bit 0x4000.
    g_World.m_apFuseBox[kFuseBoxHouse] = rows.Site(bp, new (std::nothrow) CFuseBox("fbpfuse", 0x0, "bp", 0xd0ffbfff, 0xd0ffffff));
    rows.Site(bp, new (std::nothrow) CCharger("fbpcharge", 0x0, 0x10000000));
    rows.Site(bp, new (std::nothrow) CFeature("fbp1sprink", 0x0, 0x10000000));
    // Three hatches stand in BP with the numbers 57, 58 and 59 and share the text js_bp1, so only
    // their names and numbers separate them.
    rows.Site(bp, new (std::nothrow) CHatch("fbp1htr9", 0x0, 57, "js_bp1", 0));
    rows.Site(bp, new (std::nothrow) CHatch("fbp1hts2", 0x0, 58, "js_bp1", 0));
    rows.Site(bp, new (std::nothrow) CHatch("fbp1htdb6", 0x0, 59, "js_bp1", 0));
    rows.Site(bp, new (std::nothrow) CPodDoor("fppod", 0x0, 0x10000000, pod, 25));
    rows.Site(bp, new (std::nothrow) CTankPanel("fbptanks", 0x0, 0x10000000, "OTANK", "OCLEAN", "OCOND", "PHPURE"));
    // clang-format on
}

// The tunnel seals open and close together; the last site looked up is the one tested.
bool AddTunnelSeals(FeatureRows& rows)
{
    // clang-format off
    CBox* t3Seal = rows.World(NewBox("ft3seal", 0x10000000, 0x80000000, "t4", 51, 0, 1, "l_t3t5", "l_t4t2",
                                     new (std::nothrow) CSpotAvi(R"(movies\tunnels\open.avi)", 503, 452, 0, 0x10000000, 1, R"(sounds\features\seal.wav)"),
                                     new (std::nothrow) CSpotAvi(R"(movies\tunnels\close.avi)", 503, 452, 0, 0x10000000, 1, R"(sounds\features\sealclos.wav)"),
                                     new (std::nothrow) CSpotAvi(R"(movies\tunnels\ft3seal.avi)", 458, 413, 0, 0x0, 1, R"(sounds\features\sealopen.wav)")));
    // Set on the registered box only; the other seals keep the milestone they were built with.
    if (t3Seal) t3Seal->m_dwMilestone = kFirstSealMilestone;
    // T3 and T4 lie on the two sides of one seal, so both get the same pointer and see it open or
    // closed alike.
    SetSiteFeature("T3", t3Seal);
    SetSiteFeature("T4", t3Seal);
    CBox* soSeal = rows.World(NewBox("fsoseal", 0x10000000, 0x80000000, "t10", 61, 0, 1, "l_t9t11", "l_t10t8",
                                     new (std::nothrow) CSpotAvi(R"(movies\tunnels\open.avi)", 503, 452, 0, 0x10000000, 1, R"(sounds\features\seal.wav)"),
                                     new (std::nothrow) CSpotAvi(R"(movies\tunnels\close.avi)", 503, 452, 0, 0x10000000, 1, R"(sounds\features\sealclos.wav)"),
                                     nullptr));
    SetSiteFeature("T9", soSeal);
    // T10 is looked up directly, not through SetSiteFeature, because a missing site has to end the
    // function with false.
    CSite* t10 = g_World.FindSite("T10");
    if (!t10) {
        LogLine("BLAHHHAHHHHH!! get site ptr failed in InitFeatures()");
        return false;
    }
    // T10 shares the seal already given to T9; the pointer may be null if that row failed, and the
    // function still goes on.
    t10->m_pFeature = soSeal;
    // These four seals have no links and no movies, only their own numbers, 62 to 65. They come
    // after the T10 test, so they are not registered when that site is missing.
    rows.World(NewBox("frpseal", 0x10000000, 0x80000000, "t10", 62, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr));
    rows.World(NewBox("fspseal", 0x10000000, 0x80000000, "t10", 63, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr));
    rows.World(NewBox("fdpseal", 0x10000000, 0x80000000, "t10", 64, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr));
    rows.World(NewBox("fopseal", 0x10000000, 0x80000000, "t10", 65, 0, 1, nullptr, nullptr, nullptr, nullptr, nullptr));
    // clang-format on
    return true;
}

}  // namespace

// Builds the house, then the pod, the basements and the tunnel seals, an order the feature list
// depends on. The result is false only when site T10 is not found; a row that fails elsewhere does
// not show in it. AddBiomeFeatures must have run first, for the siphon's sake.
bool AddHouseAndBasementFeatures(FeatureRows& rows)
{
    AddHouseFeatures(rows);
    // The pod comes before the basements because their doors take its pointer in their
    // constructors. If it could not be registered, the doors are still built, with null.
    CPod* pod = rows.World(new (std::nothrow) CPod("fPod"));
    SetSiteFeature("BPOD", pod);
    AddBasementFeatures(rows, pod);
    return AddTunnelSeals(rows);
}

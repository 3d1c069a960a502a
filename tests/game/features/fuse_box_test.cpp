// The fuse boxes and fuses: pulling and plugging fuses and the power that follows, the panel,
// where a dropped fuse sits, the dead biome's switch and the fire it starts, and the records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/fuse_box.h"
#include "game/objects/extinguisher.h"
#include "game/objects/fuse.h"
#include "game/simulation/biome_cel.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/ascii.h"
#include "tests/game/features/machine_test.h"

namespace {

constexpr uint32_t kMsgNoUseHere = 398;

class FuseBoxTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        cel = new CBiomeCel("BD", nullptr, nullptr, 0);
        g_World.AddBiomeCel(cel);
        for (const char* name : {"br", "bd"}) {
            auto* site = new CSite(name, 0, 0, nullptr, cel, 0, 0, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr, nullptr, nullptr);
            g_World.AddSite(site);
        }
        for (uint16_t id = 10120; id <= 10130; ++id)
            g_World.AddFX(new RecordingSpotFX(std::to_string(id).c_str(), id, 0, 0));
        box = new CFuseBox("fbrfuse", 0, "br", 0xC1FFFFFF, 0xC1FFFFFF);
        g_World.AddFeature(box);
        g_World.m_apFuseBox[kFuseBoxRainforest] = box;
        dead = new CFuseBox("fbdfuse", 0, "bd", 0x801C000, 0x801C000);
        g_World.AddFeature(dead);
        g_World.m_apFuseBox[kFuseBoxDeadBiome] = dead;
        lamp = new RecordingFeature("lamp", 0, 0x1000004);
        g_World.AddFeature(lamp);
        good = AddFuse("fuse3");
        burnt = AddFuse("fuse9");
        std::snprintf(burnt->m_szVariant, sizeof burnt->m_szVariant, "burnt");
        g_Self.m_pFeature = box;
        // The engine reports a fuse lying in each holder's drop-zone of the page shown.
        const auto respond = engine->respond;
        engine->respond = [this, respond](uint32_t code, ControlFunctionBlock* b) {
            if (respond) respond(code, b);
            if (b && code == kCfGetDropZoneInfo)
                std::snprintf(b->object, sizeof b->object, "%s", lying.c_str());
        };
        Reset();
    }
    void TearDown() override
    {
        g_Self.m_pFeature = nullptr;
        g_Self.m_pObjHolding = nullptr;
        MachineTest::TearDown();
    }
    CFuse* AddFuse(const char* name)
    {
        auto* fuse = new CFuse(name, 278, 0x1000000, 0);
        g_World.AddGameObject(fuse);
        g_World.AddFuseObject(fuse);
        return fuse;
    }
    bool EffectOn(uint16_t id) const
    {
        for (const CSpotFX* fx : g_World.m_FX)
            if (fx->m_wOwnerId == id) return fx->m_bOn != 0;
        return false;
    }
    bool Has(const Names& names, const std::string& name) const
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    CBiomeCel* cel = nullptr;
    CFuseBox* box = nullptr;
    CFuseBox* dead = nullptr;
    RecordingFeature* lamp = nullptr;
    CFuse* good = nullptr;
    CFuse* burnt = nullptr;
    // What lies in a holder's drop-zone, as the engine reports it; empty: nothing.
    std::string lying = "fuse3";
};

TEST_F(FuseBoxTest, PullingAndPluggingFusesFollowsWithPower)
{
    EXPECT_EQ(box->m_dwFlags, 0x8000440u);
    ASSERT_TRUE(g_World.IsPowered(lamp->m_dwPowerMask));
    EXPECT_EQ(box->OnButton("BFUSE_3"), 1u);
    EXPECT_EQ(Actions(), (Names{"FUSE_3"}));
    EXPECT_EQ(box->m_dwHolders & 0x4, 0u);
    EXPECT_EQ(box->m_dwPowerMask & 0x4, 0u);
    EXPECT_FALSE(g_World.IsPowered(lamp->m_dwPowerMask));
    EXPECT_EQ(JournalOf("lamp"), (std::vector<std::string>{"lamp OnPowerOff"}));

    // A burnt fuse fills the holder but gives no power.
    g_Self.m_pObjHolding = burnt;
    Reset();
    box->OnButton("bfuse_3");
    EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 1u);
    EXPECT_EQ(box->m_dwHolders & 0x4, 0x4u);
    EXPECT_EQ(box->m_dwPowerMask & 0x4, 0u);
    EXPECT_TRUE(Has(Shown(), "blown_03"));
    EXPECT_FALSE(Has(Shown(), "fuse_03"));

    // Pulled again, and a good one plugged in: the power is back.
    box->OnButton("BFUSE_3");
    g_Self.m_pObjHolding = good;
    Reset();
    box->OnButton("BFUSE_3");
    EXPECT_EQ(box->m_dwPowerMask & 0x4, 0x4u);
    EXPECT_TRUE(g_World.IsPowered(lamp->m_dwPowerMask));
    EXPECT_EQ(JournalOf("lamp"), (std::vector<std::string>{"lamp OnPowerOn"}));
    EXPECT_TRUE(Has(Shown(), "fuse_03"));
}

TEST_F(FuseBoxTest, NamesWithoutAHolderOrARefusedActionChangeNothing)
{
    const uint32_t mask = box->m_dwPowerMask;
    const uint32_t holders = box->m_dwHolders;
    // Holders 25 and up are the circuit and route bits.
    for (const char* name : {"BFUSE_25", "BFUSE_0", "BFUSE", "BFUSE_x", "BFUSE_99999999999"}) {
        Reset();
        EXPECT_EQ(box->OnButton(name), 1u) << name;
        EXPECT_TRUE(Actions().empty()) << name;
        EXPECT_EQ(box->m_dwPowerMask, mask) << name;
        EXPECT_EQ(box->m_dwHolders, holders) << name;
        EXPECT_GT(engine->Count(kCfRedrawMainWindow), 0u) << name;
    }
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfDoHotspotAction ? 1u : 0u;
    };
    box->OnButton("BFUSE_3");
    EXPECT_EQ(box->m_dwPowerMask, mask);
    EXPECT_EQ(box->m_dwHolders, holders);
}

// Each box's page carries a button over a drop-zone for every holder the box was built with;
// only the dead biome's box carries the switch and the fire's four parts. Each holder, its
// button and its place, takes a fuse alone. What a page does not carry, the box does not answer.
TEST_F(FuseBoxTest, EachBoxAnswersOnlyTheHoldersAndSwitchItsPageCarries)
{
    // On the box's page, or on its site's view.
    const auto names = [](const CFuseBox& b, ControlKind kind, const char* view = nullptr) {
        PageControls controls;
        b.DeclareControls(controls);
        std::vector<std::string> out;
        for (const PageControl& c : controls) {
            if (c.page != (view ? view : b.m_szName)) continue;
            if (c.kind == kind) out.push_back(c.hotspot + (c.fits.empty() ? "" : ":" + c.fits));
        }
        return out;
    };
    // Every holder, the ones its start word leaves empty too.
    const std::vector<std::string> deadButtons = names(*dead, ControlKind::kButton);
    ASSERT_EQ(deadButtons.size(), 25u);
    EXPECT_EQ(deadButtons[0], "b_connect");
    EXPECT_EQ(deadButtons[4], "bFUSE_4:fuse*");
    EXPECT_EQ(deadButtons[24], "bFUSE_24:fuse*");
    const std::vector<std::string> deadZones = names(*dead, ControlKind::kDropZone);
    ASSERT_EQ(deadZones.size(), 24u);
    EXPECT_EQ(deadZones[5], "FUSE_6:fuse*");
    EXPECT_EQ(names(*dead, ControlKind::kUseTarget),
              (std::vector<std::string>{"ybdfuse_1:fire*", "ybdfuse_2:fire*", "ybdfuse_3:fire*",
                                        "ybdfuse_4:fire*"}));
    // The fire is put out from the view as well, where the box's second hotspot opens it too.
    EXPECT_EQ(names(*dead, ControlKind::kUseTarget, "bd"),
              (std::vector<std::string>{"ybdfuse_1:fire*", "ybdfuse_2:fire*", "ybdfuse_3:fire*",
                                        "ybdfuse_4:fire*"}));
    EXPECT_EQ(names(*dead, ControlKind::kPageLink, "bd"), (std::vector<std::string>{"fbdfuse_x"}));
    EXPECT_TRUE(names(*box, ControlKind::kUseTarget, "br").empty());
    const std::vector<std::string> holders = names(*box, ControlKind::kButton);
    ASSERT_EQ(holders.size(), 24u);
    EXPECT_EQ(holders.front(), "bFUSE_1:fuse*");
    EXPECT_EQ(holders.back(), "bFUSE_24:fuse*");
    EXPECT_TRUE(names(*box, ControlKind::kUseTarget).empty());

    // A fuse offered at an empty holder of the dead biome's box goes in: the purifier's holder
    // its start word leaves empty, as well as one it fills.
    g_Self.m_pFeature = dead;
    g_Self.m_pObjHolding = good;
    dead->m_dwHolders = 0;
    Reset();
    dead->OnButton("BFUSE_4");
    EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 1u);
    EXPECT_EQ(dead->m_dwHolders, 0x8u);
    EXPECT_EQ(dead->m_dwPowerMask & 0x8u, 0x8u);
    dead->OnButton("BFUSE_16");
    EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 2u);
    EXPECT_EQ(dead->m_dwHolders, 0x8008u);

    // The switch works from the dead biome's box alone.
    g_World.m_dwPowerFlags |= 0x20000000;
    g_Self.m_pFeature = box;
    box->OnButton("B_CONNECT");
    EXPECT_NE(g_World.m_dwPowerFlags & 0x20000000, 0u);
    EXPECT_EQ(box->m_dwFire, 0u);
    g_Self.m_pFeature = dead;
    dead->OnButton("B_CONNECT");
    EXPECT_EQ(g_World.m_dwPowerFlags & 0x20000000, 0u);
    EXPECT_EQ(dead->m_dwFire, kFuseFireBurning);
}

// A holder shown filled with nothing lying in it (a fuse fixed in place) is not emptied by a
// press: nothing comes into the hand, and the holder and its power stay. Where a blown fuse
// lies in a holder, the box's page gives it its burnt picture, whatever its recorded place.
TEST_F(FuseBoxTest, AFuseNeverVanishesFromAHolder)
{
    lying.clear();
    g_Self.m_pObjHolding = nullptr;
    const uint32_t mask = box->m_dwPowerMask;
    Reset();
    box->OnButton("BFUSE_7");
    EXPECT_TRUE(Actions().empty());
    EXPECT_EQ(box->m_dwHolders & 0x40u, 0x40u);
    EXPECT_EQ(box->m_dwPowerMask, mask);
    EXPECT_TRUE(Has(Shown(), "fuse_07"));

    lying = "fuse3";
    good->m_dwPosition = 0;
    box->m_dwPowerMask &= ~0x40u;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", "FBRFUSE");
    box->DisplayPanel(0);
    EXPECT_STREQ(good->m_szVariant, "burnt");
}

// A holder takes a fuse alone: anything else held over an empty one is refused in words and
// stays in the hand; a full one gives its fuse, the held object going to the bar, unless that
// object may not go there.
TEST_F(FuseBoxTest, AHolderRefusesWhatItCannotTakeInWordsAndKeepsABulkyObjectInTheHand)
{
    // The top bar drawn where the test reads its message.
    const auto respond = engine->respond;
    LentTopBar bar(*engine);
    engine->respond = [&bar, respond](uint32_t code, ControlFunctionBlock* b) {
        if (respond) respond(code, b);
        if (b && code == kCfGetEngineWindowDC) b->handle = bar.dc;
    };
    // What the top bar was last given, drawn there or sent through the objects' hook.
    const auto said = [] {
        for (auto it = g_journal.rbegin(); it != g_journal.rend(); ++it)
            if (it->rfind("message ", 0) == 0)
                return static_cast<uint32_t>(std::stoul(it->substr(8)));
        return g_Self.m_nMessageID;
    };
    RecordingObject stone("stone");
    RecordingObject cylinder("oxy_cyl", kObjTooBulky);
    struct Case {
        const char* what;
        CGameObj* held;
        bool full;
        uint32_t message;  // 0: none
        bool fuseComesOut;
    };
    const Case cases[] = {
        {"a stone on an empty holder", &stone, false, kMsgNoUseHere, false},
        {"the cylinder on an empty holder", &cylinder, false, kMsgNoUseHere, false},
        {"the cylinder on a full holder", &cylinder, true, kMsgTooBulky, false},
        {"a stone on a full holder", &stone, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box->m_dwHolders = c.full ? box->m_dwHolders | 0x4u : box->m_dwHolders & ~0x4u;
        lying = c.full ? "fuse3" : "";
        g_Self.m_pObjHolding = c.held;
        g_Self.m_nMessageID = 0;
        Reset();
        box->OnButton("BFUSE_3");
        EXPECT_EQ(said(), c.message);
        EXPECT_EQ(Actions(), c.fuseComesOut ? Names{"FUSE_3"} : Names{});
        EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 0u);
        EXPECT_EQ(box->m_dwHolders & 0x4u, c.full && !c.fuseComesOut ? 0x4u : 0u);
    }
}

TEST_F(FuseBoxTest, ADroppedFuseSitsOnlyInABoxHolder)
{
    good->OnDrop("FUSE_3");
    EXPECT_EQ(good->m_dwPosition, 0x1000004u);
    good->OnPickUp();
    EXPECT_EQ(good->m_dwPosition, 0u);
    RecordingFeature other("panel", kFeatureMessagesWithoutPower, 0);
    g_Self.m_pFeature = &other;
    good->OnDrop("FUSE_3");
    EXPECT_EQ(good->m_dwPosition, 0u);
    g_Self.m_pFeature = box;
    good->OnDrop("FUSE_25");
    EXPECT_EQ(good->m_dwPosition, 0u);
}

TEST_F(FuseBoxTest, APulledBlownFuseGetsItsBurntPicture)
{
    good->m_dwPosition = 0x1000004;
    box->m_dwPowerMask &= ~0x4u;  // blown: in its holder, no power
    box->DisplayPanel(0);
    EXPECT_STREQ(good->m_szVariant, "burnt");
}

TEST_F(FuseBoxTest, TheSwitchRoutesPowerBurnsTheFusesAndStartsTheFireOnce)
{
    g_World.m_dwPowerFlags |= 0x20000000;
    // The engine as it stands on the box's own page: fuse3 sits in holder zone 7 of that page,
    // fuse11 lies in zone 8 on the basement floor. The hotspot "fbdfuse" is on the
    // basement page, so looking it up from the box's page finds nothing.
    CFuse* floor = AddFuse("fuse11");
    const std::string floorVariant = floor->m_szVariant;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "FBDFUSE");
    engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetHotspotDropZone) {
            if (!plat::EqualsNoCase(g_Self.m_szLocation, "BD")) b->handle = 0xFFFFFFFF;
            return;
        }
        if (code == kCfGetGameObjectInfo) {
            const std::string name = b->object;
            b->objectInfo[kGameObjectInfoDropZone] =
                name == "fuse3" ? 7 : (name == "fuse11" ? 8 : 0xFFFFFFFF);
        }
        if (code == kCfGetDropZoneInfo) {
            const char* page = b->handle == 7 ? "fbdfuse" : (b->handle == 8 ? "bd" : "");
            std::snprintf(b->page, sizeof b->page, "%s", page);
        }
        if (code == kCfGetEngineWindowDC) b->handle = surface.dc();
    };
    g_Timeline.m_dwTime = kNow;
    dead->OnButton("b_connect");
    EXPECT_EQ(floor->m_szVariant, floorVariant);
    for (const auto& call : engine->calls) {
        if (call.code == kCfChangeGameObjectVariation) {
            EXPECT_STREQ(call.block.object, "fuse3");
            EXPECT_EQ(static_cast<int32_t>(call.block.handle), -2);
        }
    }
    EXPECT_EQ(g_World.m_dwPowerFlags & 0x28000000, 0x8000000u);
    EXPECT_FALSE(EffectOn(10130));
    EXPECT_TRUE(EffectOn(10129));
    EXPECT_EQ(dead->m_dwFire, kFuseFireBurning);
    EXPECT_EQ(dead->m_dwTimeFireStage, kNow);
    EXPECT_STREQ(good->m_szVariant, "burnt");
    EXPECT_EQ(dead->m_dwPowerMask & 0xFFFFF, 0u);
    EXPECT_EQ(g_bPageChanged, 1u);

    // Thrown again: the route is gone and the fire is not restarted.
    g_World.m_dwPowerFlags |= 0x20000000;
    dead->m_dwFire = 0x3;
    g_Timeline.m_dwTime = kNow + 50;
    dead->OnButton("b_connect");
    EXPECT_EQ(dead->m_dwFire, 0x3u);
    EXPECT_EQ(dead->m_dwTimeFireStage, kNow);
}

TEST_F(FuseBoxTest, TheFireSpreadsInStagesAndCarbonDioxidePutsItOut)
{
    CSite* site = g_World.FindSite("bd");
    dead->m_dwFire = kFuseFireBurning;
    dead->m_dwTimeFireStage = kNow;
    dead->m_dwTimeLastUpdate = kNow;
    const struct {
        uint16_t fx;
        uint32_t fire;
    } stages[] = {{10120, 0x3}, {10121, 0x7}, {10122, 0xF}, {10123, 0x1F}};
    uint32_t now = kNow;
    for (const auto& stage : stages) {
        dead->Update(now + 100);  // not yet
        EXPECT_FALSE(EffectOn(stage.fx));
        now += 101;
        dead->Update(now);
        EXPECT_TRUE(EffectOn(stage.fx));
        EXPECT_EQ(dead->m_dwFire, stage.fire);
    }
    EXPECT_TRUE(EffectOn(10125));
    EXPECT_DOUBLE_EQ(site->m_dDayLevel, 16.0);
    EXPECT_DOUBLE_EQ(site->m_dNightLevel, 16.0);
    EXPECT_NEAR(cel->m_dPendingPollution, 404.0 / 1800.0, 1e-12);
    dead->Update(now + 1000);  // all alight: no further stage
    EXPECT_EQ(dead->m_dwFire, 0x1Fu);

    CExtinguisher co2("extco2", 0, 2);
    dead->OnApply(&co2, "YBDFUSE_2");
    EXPECT_FALSE(EffectOn(10121));
    EXPECT_EQ(dead->m_dwFire, 0x1Au);
    EXPECT_DOUBLE_EQ(site->m_dDayLevel, 12.0);
    dead->OnApply(&co2, "YBDFUSE");  // no part: only the burning bit, logged
    EXPECT_EQ(dead->m_dwFire, 0x1Au);
    for (const char* part : {"YBDFUSE_1", "YBDFUSE_3", "YBDFUSE_4"}) dead->OnApply(&co2, part);
    EXPECT_EQ(dead->m_dwFire, 0u);
    EXPECT_FALSE(EffectOn(10125));
    EXPECT_EQ(site->m_dDayLevel, 0.0);
    EXPECT_EQ(site->m_dNightLevel, 0.0);
}

// A part of the fire is a target, on the box's page and on its view, exactly while it burns;
// the boxes that cannot burn switch none of the dead biome's hotspots on their views.
TEST_F(FuseBoxTest, OnlyABurningPartIsATargetAndOnlyTheBurningBoxSwitchesItsView)
{
    const auto fireTargets = [this] {
        std::vector<std::string> out;
        for (const auto& c : engine->calls) {
            const std::string name = c.block.hotspot;
            if (c.code == kCfSetHotspotState && name.rfind("y", 0) == 0)
                out.push_back(name + "=" + std::to_string(+c.block.flag1));
        }
        return out;
    };
    const struct {
        uint32_t fire;
        std::vector<std::string> targets;
    } cases[] = {
        {0x0, {"ybdfuse_1=0", "ybdfuse_2=0", "ybdfuse_3=0", "ybdfuse_4=0"}},
        {0x3, {"ybdfuse_1=1", "ybdfuse_2=0", "ybdfuse_3=0", "ybdfuse_4=0"}},
        {0x14, {"ybdfuse_1=0", "ybdfuse_2=1", "ybdfuse_3=0", "ybdfuse_4=1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fire);
        dead->m_dwFire = c.fire;
        engine->calls.clear();
        dead->DisplayPanel(0);
        EXPECT_EQ(fireTargets(), c.targets);
        engine->calls.clear();
        dead->DisplayInDistance(nullptr, 0);
        EXPECT_EQ(fireTargets(), c.targets);
    }
    engine->calls.clear();
    box->DisplayInDistance(nullptr, 0);
    EXPECT_EQ(engine->Count(kCfSetHotspotState), 0u);
}

TEST_F(FuseBoxTest, WaterOnTheBoxElectrocutesWhetherItBurnsOrNot)
{
    CExtinguisher water("extwater", 0, kExtinguisherWater);
    dead->OnApply(&water, "YBDFUSE_1");
    EXPECT_EQ(g_Self.m_bDeathPending, 1u);
    EXPECT_EQ(g_Self.m_wDeathCause, 19);
    EXPECT_EQ(engine->Texts(kCfPlayHeldGameObjectAnimation),
              (Names{"anims\\obj_use\\electrct.tan"}));
    EXPECT_EQ(dead->m_dwFire, 0u);
}

TEST_F(FuseBoxTest, RecordsKeepEveryBitAndRefuseBadFire)
{
    box->m_dwHolders = 0xFFFFFFFF;
    box->m_dwPowerMask = 0xC1FFBFFF;
    box->m_dwFire = 0x1F;
    box->m_dwTimeFireStage = 12345;
    const auto record = SaveOf(*box);
    ASSERT_EQ(record.size(), 56u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 0xFFFFFFFFu);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 44), 0xC1FFBFFFu);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 48), 0x1Fu);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 52), 12345u);
    CFuseBox fresh("fbrfuse", 0, "br", 0xC1FFFFFF, 0xC1FFFFFF);
    EXPECT_EQ(LoadInto(fresh, record), 1u);
    EXPECT_EQ(SaveOf(fresh), record);

    auto badFire = record;
    badFire[48] = 0x20;
    const std::vector<uint8_t> shortRecord(record.begin(), record.end() - 1);
    for (const auto& bad : {badFire, shortRecord}) {
        CFuseBox untouched("fbrfuse", 0, "br", 0xC1FFFFFF, 0xC1FFFFFF);
        EXPECT_EQ(LoadInto(untouched, bad), 0u);
        EXPECT_EQ(untouched.m_dwHolders, 0xC1FFFFFFu);
    }

    good->m_dwPosition = 0x1000004;
    plat::ByteWriter out;
    EXPECT_EQ(good->Save(out), 1u);
    const auto fuseRecord = out.Take();
    ASSERT_EQ(fuseRecord.size(), 35u);
    EXPECT_EQ(RecordValueAt<uint32_t>(fuseRecord, 31), 0x1000004u);
    // Made loose: the holder comes from the record alone.
    CFuse loaded("fuse3", 278, 0x1000000, 0);
    plat::ByteReader in(fuseRecord.data(), fuseRecord.size());
    EXPECT_EQ(loaded.Load(in), 1u);
    EXPECT_EQ(loaded.m_dwPosition, 0x1000004u);
}

// A game saved by an earlier version, whose fire's effects burned on the basement's view only:
// loaded, every effect of each part alight burns (the box's own page's too), the others stay out.
TEST_F(FuseBoxTest, ALoadedBurningBoxBurnsOnEveryPageThatShowsAPartAlight)
{
    g_World.AddFX(new RecordingSpotFX("box page 1", 10120, 0, 0));
    g_World.AddFX(new RecordingSpotFX("box page 3", 10122, 0, 0));
    dead->m_dwFire = 0x4 | 0x8;
    dead->StartLoadedGame();
    std::vector<std::string> on;
    for (const CSpotFX* fx : g_World.m_FX) {
        if (fx->m_bOn) on.push_back(std::to_string(fx->m_wOwnerId));
    }
    EXPECT_EQ(on, (std::vector<std::string>{"10121", "10122", "10122"}));
}

// However a fuse leaves its holder (its button, a click on it where it lies, its own pick-up by
// the engine), the box counts the holder empty: its power is cut, and a good fuse offered at its
// button afterwards goes in and powers it again.
TEST_F(FuseBoxTest, AHolderIsEmptyHoweverItsFuseLeftIt)
{
    const struct {
        const char* way;
        void (*pull)(CFuseBox& box, CFuse& fuse);
    } ways[] = {
        {"its button", [](CFuseBox& b, CFuse&) { b.OnButton("BFUSE_3"); }},
        {"a click on the fuse", [](CFuseBox& b, CFuse&) { EXPECT_EQ(b.OnPlace("FUSE_3"), 0u); }},
        {"its own pick-up", [](CFuseBox&, CFuse& f) { f.OnPickUp(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        box->m_dwHolders |= 0x4;
        box->m_dwPowerMask |= 0x4;
        good->m_dwPosition = 0x1000004;
        lying = "fuse3";
        g_Self.m_pObjHolding = nullptr;
        way.pull(*box, *good);
        EXPECT_EQ(box->m_dwHolders & 0x4, 0u);
        EXPECT_EQ(box->m_dwPowerMask & 0x4, 0u);
        EXPECT_FALSE(g_World.IsPowered(lamp->m_dwPowerMask));

        lying.clear();
        g_Self.m_pObjHolding = good;
        Reset();
        box->OnButton("BFUSE_3");
        EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 1u) << "the holder refused a good fuse";
        EXPECT_EQ(box->m_dwHolders & 0x4, 0x4u);
        EXPECT_TRUE(g_World.IsPowered(lamp->m_dwPowerMask));
        EXPECT_TRUE(Has(Shown(), "fuse_03"));
    }
}

// A fuse laid in a holder by the publication starts loose in the world: once the box's page has
// shown it, its own pick-up (a click on it, which the engine answers) empties that holder.
TEST_F(FuseBoxTest, AFuseLaidInAHolderIsCountedThereOnceItsPageShows)
{
    box->m_dwPowerMask &= ~0x4000u;  // holder 15: filled, blown
    burnt->m_dwPosition = 0;
    // The engine on the box's page: the blown fuse lies in holder 15's drop-zone alone.
    engine->respond = [](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfGetHotspotDropZone)
            b->handle = plat::EqualsNoCase(b->hotspot, "FUSE_15") ? 15 : 0xFFFFFFFF;
        if (code == kCfGetDropZoneInfo)
            std::snprintf(b->object, sizeof b->object, "%s", b->handle == 15 ? "fuse9" : "");
    };
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", "FBRFUSE");
    box->DisplayPanel(0);
    EXPECT_EQ(burnt->m_dwPosition, 0x1004000u);
    burnt->OnPickUp();
    EXPECT_EQ(box->m_dwHolders & 0x4000u, 0u);
}

// Which holders hold a fuse that is an object when a game begins: one placed there, a blown one,
// any of the box whose switch blows them. On the box's page a holder of those that holds nothing
// (as a save of the version that let a fuse go uncounted left it) is emptied and its power cut,
// while a holder whose fuse is fixed in place keeps it; every holder's place takes clicks again.
TEST_F(FuseBoxTest, AHolderWhoseFuseIsAnObjectButHoldsNoneIsEmptiedOnItsPage)
{
    CFuse* placed = new CFuse("fuse2", 278, 0x1000000, 0x1000004);
    g_World.AddGameObject(placed);
    g_World.AddFuseObject(placed);
    const CFuseBox house("fbpfuse", 0, nullptr, 0xD0FFBFFF, 0xD0FFFFFF);
    EXPECT_EQ(box->ObjectHolders(), 0x4u);
    EXPECT_EQ(dead->ObjectHolders(), 0x1C000u);
    EXPECT_EQ(house.ObjectHolders(), 0x4000u);

    // Holder 3 and holder 4 counted full and good, nothing lying in either.
    placed->m_dwPosition = 0;
    lying.clear();
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", "FBRFUSE");
    box->DisplayPanel(0);
    EXPECT_EQ(box->m_dwHolders & 0xCu, 0x8u);
    EXPECT_EQ(box->m_dwPowerMask & 0xCu, 0x8u);
    EXPECT_FALSE(g_World.IsPowered(lamp->m_dwPowerMask));
    EXPECT_FALSE(Has(Shown(), "fuse_03"));
    EXPECT_TRUE(Has(Shown(), "fuse_04"));
    EXPECT_TRUE(Has(Enabled(), "FUSE_*")) << testing::PrintToString(Enabled());

    // Elsewhere the engine cannot say what lies in the box: nothing changes.
    box->m_dwHolders |= 0x4;
    box->m_dwPowerMask |= 0x4;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", "BR");
    box->DisplayPanel(0);
    EXPECT_EQ(box->m_dwHolders & 0x4u, 0x4u);

    // The emptied holder takes the held fuse at its place.
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", "FBRFUSE");
    box->DisplayPanel(0);
    g_Self.m_pObjHolding = good;
    Reset();
    lying = "fuse3";  // once dropped
    EXPECT_EQ(box->OnPlace("FUSE_3"), 0u);
    EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 1u);
    EXPECT_TRUE(g_World.IsPowered(lamp->m_dwPowerMask));
}

// The drop key with the fuse in the hand, over an empty holder's place or button, plugs it in
// there; over a filled holder, over nothing of the box, or another key, nothing goes in.
TEST_F(FuseBoxTest, TheDropKeyOverAnEmptyHoldersPlacePlugsTheHeldFuseIn)
{
    const struct {
        const char* under;  // the hotspot under the pointer
        uint32_t key;
        bool plugged;
    } cases[] = {
        {"FUSE_3", 'D', true}, {"BFUSE_3", 'D', true},  {"FUSE_4", 'D', false},
        {"", 'D', false},      {"FBRFUSE", 'D', false}, {"FUSE_3", 'S', false},
    };
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", "FBRFUSE");
    g_Self.m_pObjHolding = good;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.under) + " " + static_cast<char>(c.key));
        box->m_dwHolders &= ~0x4u;
        box->m_dwPowerMask &= ~0x4u;
        std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "%s", c.under);
        Reset();
        uint32_t allowed = 1;
        good->OnKey(c.key, &allowed);
        EXPECT_EQ(engine->Count(kCfDropHeldGameObject), c.plugged ? 1u : 0u);
        EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u) << "a fuse was pulled";
        EXPECT_EQ((box->m_dwHolders & 0x4u) != 0, c.plugged);
        if (c.plugged) {
            EXPECT_EQ(allowed, 0u);
        }
    }
    g_Self.m_szHotspot[0] = '\0';
}

// A fuse dropped onto an empty holder's drop-zone fills the holder, powered unless it is burnt;
// the drop-zone of a holder filled with a fuse fixed in place takes none.
TEST_F(FuseBoxTest, AFuseDroppedOntoAHoldersZoneFillsIt)
{
    box->m_dwHolders &= ~0xCu;
    box->m_dwPowerMask &= ~0xCu;
    good->OnDrop("FUSE_3");
    burnt->OnDrop("FUSE_4");
    EXPECT_EQ(box->m_dwHolders & 0xCu, 0xCu);
    EXPECT_EQ(box->m_dwPowerMask & 0xCu, 0x4u);
    EXPECT_TRUE(g_World.IsPowered(lamp->m_dwPowerMask));

    lying.clear();
    g_Self.m_pObjHolding = good;
    Reset();
    EXPECT_EQ(box->OnPlace("FUSE_7"), 0u);
    EXPECT_EQ(engine->Count(kCfDropHeldGameObject), 0u);
    // Not a holder's zone: the engine goes on with it.
    for (const char* other : {"FUSE_25", "FUSE", "fbrfuse", "FUSE_x"})
        EXPECT_EQ(box->OnPlace(other), 1u) << other;
}

// Each holder's button says its number and what it powers, in its caption's words; its
// drop-zone says its number.
TEST_F(FuseBoxTest, EachHolderIsLabelledWithItsNumberAndWhatItPowers)
{
    PageControls controls;
    dead->DeclareControls(controls);
    const auto label = [&controls](const std::string& hotspot) {
        const PageControl* control = FindControl(controls, "fbdfuse", hotspot.c_str());
        return control ? control->label : "(none)";
    };
    const std::pair<const char*, const char*> cases[] = {
        {"bFUSE_1", "1 Filter scrubber"}, {"bFUSE_4", "4 Reverse osmosis system"},
        {"bFUSE_11", "11 Air pumps"},     {"bFUSE_19", "19 Oxygen extractor"},
        {"bFUSE_20", "Holder 20"},        {"FUSE_11", "Fuse 11"},
    };
    for (const auto& [hotspot, words] : cases) EXPECT_EQ(label(hotspot), words) << hotspot;
    // The second hotspot on the basement's view opens the close-up of the cables.
    const PageControl* closeUp = FindControl(controls, "bd", "fbdfuse_x");
    ASSERT_NE(closeUp, nullptr);
    EXPECT_EQ(closeUp->target, "fbdfuse_x");
}

}  // namespace

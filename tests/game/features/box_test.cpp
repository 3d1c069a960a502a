// Boxes, seals and cabinets: opening and closing with their movies, the seals together with
// their air flows, the club box seen from a distance, cabinets and a key, and their records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/features/box.h"
#include "game/features/cabinet.h"
#include "game/features/seals.h"
#include "game/story/game_progress.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/feature_parameters.h"
#include "tests/game/features/device_test.h"
#include "tests/game/features/machine_test.h"

namespace {

CSpotAvi* Movie(const char* file)
{
    return new CSpotAvi(file, 0, 0, 0, 0, 1, nullptr);
}

class BoxTest : public DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ft3 = Seal("ft3seal", "t4", 51, "l_t3t5", "l_t4t2", true, true);
        ft3->m_dwMilestone = 4;
        fso = Seal("fsoseal", "t10", 61, "l_t9t11", "l_t10t8", true, false);
        for (const char* name : {"frpseal", "fspseal", "fdpseal", "fopseal"}) {
            others.push_back(Seal(name, "t10", static_cast<uint16_t>(61 + others.size() + 1),
                                  "none", "none", false, false));
        }
        for (uint16_t id : {51, 61, 62, 63, 64, 65, 70}) {
            g_World.AddAirFlow(new RecordingAirFlow(("flow" + std::to_string(id)).c_str(), id));
        }
    }
    CBox* Seal(const char* name, const char* page, uint16_t id, const char* path1,
               const char* path2, bool movies, bool first)
    {
        auto* seal = new CBox(name, kBoxSeal, kPowerAlways, page, id, 0, 1, path1, path2,
                              movies ? Movie("movies\\tunnels\\open.avi") : nullptr,
                              movies ? Movie("movies\\tunnels\\close.avi") : nullptr,
                              first ? Movie("movies\\tunnels\\ft3seal.avi") : nullptr);
        g_World.AddFeature(seal);
        return seal;
    }
    std::vector<CBox*> Seals() const
    {
        std::vector<CBox*> all{ft3, fso};
        all.insert(all.end(), others.begin(), others.end());
        return all;
    }
    CBox* ft3 = nullptr;
    CBox* fso = nullptr;
    std::vector<CBox*> others;
};

TEST_F(BoxTest, OneSealOpensAndClosesThemAllWithTheirAirFlows)
{
    // A feature of another class with the seal's bit is no seal.
    auto* stranger = new RecordingFeature("fstranger", kBoxSeal);
    g_World.AddFeature(stranger);

    // The seal's door is on the page of the site it belongs to; nothing else takes an object.
    auto* site = new RecordingSite("SO");
    site->m_pFeature = fso;
    g_World.AddSite(site);
    fso->OnApply(nullptr, "fsoseal");
    for (CBox* seal : Seals()) EXPECT_EQ(seal->m_bOpen, 0) << seal->m_szName;

    fso->OnApply(nullptr, "YDOOR");
    for (CBox* seal : Seals()) EXPECT_EQ(seal->m_bOpen, 1) << seal->m_szName;
    EXPECT_EQ(g_bSealsOpen, 1u);
    EXPECT_EQ(JournalOf("flow"),
              (std::vector<std::string>{"flow61 SetOn(1)", "flow51 SetOn(1)", "flow62 SetOn(1)",
                                        "flow63 SetOn(1)", "flow64 SetOn(1)", "flow65 SetOn(1)"}));
    // Not the current feature: no movie.
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 0u);

    g_journal.clear();
    uint32_t open = 7;
    EXPECT_EQ(others[2]->SetParameter(FEATURE_OPEN, 0, 0.0), 1u);
    EXPECT_EQ(others[2]->GetParameter(FEATURE_OPEN, &open, nullptr), 1u);
    EXPECT_EQ(open, 0u);
    for (CBox* seal : Seals()) EXPECT_EQ(seal->m_bOpen, 0) << seal->m_szName;
    EXPECT_EQ(g_bSealsOpen, 0u);
    EXPECT_EQ(JournalOf("flow").size(), 6u);
    EXPECT_TRUE(JournalOf("fstranger").empty());
}

TEST_F(BoxTest, TheFirstOpeningOfT3PlaysItsOwnMovieThenTheOrdinaryOne)
{
    MakeCurrent(ft3);
    ft3->Open();
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie),
              (std::vector<std::string>{"MOVIES\\TUNNELS\\FT3SEAL.AVI"}));
    EXPECT_EQ(engine->Count(kCfPlayAVIMovie), 1u);
    EXPECT_EQ(g_GameProgress.m_dwMilestones & 4u, 4u);
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);

    // The opening movie ends: the panel shows the open box.
    engine->calls.clear();
    EXPECT_EQ(ft3->OnMediaReleased(1, 1), 1u);
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    EXPECT_EQ(Images(),
              (std::vector<std::string>{"i_open=1", "i_open2=1", "i_closed=0", "i_closed2=0"}));

    engine->calls.clear();
    ft3->Close();
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie),
              (std::vector<std::string>{"MOVIES\\TUNNELS\\CLOSE.AVI"}));
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"l_t3t5=0"}));
    EXPECT_EQ(ft3->OnMediaReleased(2, 1), 1u);

    engine->calls.clear();
    ft3->Open();
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie),
              (std::vector<std::string>{"MOVIES\\TUNNELS\\OPEN.AVI"}));
    // Another handle is no box movie's.
    EXPECT_EQ(ft3->OnMediaReleased(99, 1), 0u);
}

TEST_F(BoxTest, ARefusedMovieLeavesTheBoxDrawnByItsPanel)
{
    MakeCurrent(fso);
    At("T10");
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfOpenAVIMovie ? kCfResultFailed : kCfResultSuccess;
    };
    fso->Open();
    EXPECT_EQ(fso->m_bOnSide2, 1);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"l_t10t8=1", "b_open=0", "b_close=1"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);

    engine->calls.clear();
    At("T9");
    fso->Close();
    EXPECT_EQ(fso->m_bOnSide2, 0);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"l_t9t11=0", "b_open=1", "b_close=0"}));
    EXPECT_EQ(Images(),
              (std::vector<std::string>{"i_open=0", "i_open2=0", "i_closed=1", "i_closed2=1"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
}

// On each view a seal stands at, the way it keeps shut shows blocked in the way's place (a click
// there says "locked") and takes a held object as the door does; its state shows in the door's
// frame. On the seal's own page no blocked way shows.
TEST_F(BoxTest, OnItsViewsASealsShutWayShowsBlockedAndOpensAsItsDoorDoes)
{
    for (const char* name : {"T9", "T10"}) {
        auto* site = new RecordingSite(name);
        site->m_pFeature = fso;
        g_World.AddSite(site);
    }
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfOpenAVIMovie ? kCfResultFailed : kCfResultSuccess;
    };
    MakeCurrent(fso);
    // The hotspot and the picture of that name both switched so.
    const auto Switched = [this](const std::string& name, int on) {
        const std::string state = name + "=" + std::to_string(on);
        const std::vector<std::string> hotspots = Hotspots(), images = Images();
        return std::count(hotspots.begin(), hotspots.end(), state) == 1 &&
               std::count(images.begin(), images.end(), state) == 1;
    };
    struct Side {
        const char* view;
        const char* blocked;
    };
    // The pictures of the seal's state it shows on each view, besides the blocked way.
    std::map<std::string, std::set<std::string>> shownOnView;
    for (const Side& side : {Side{"T10", "Y_T10T8"}, Side{"T9", "Y_T9T11"}}) {
        SCOPED_TRACE(side.view);
        At(side.view);
        engine->calls.clear();
        fso->DisplayPanel(0);
        EXPECT_TRUE(Switched(side.blocked, 1));
        for (const std::string& image : Images()) {
            const std::string name = image.substr(0, image.find('='));
            if (name != side.blocked) shownOnView[side.view].insert(name);
        }
        EXPECT_EQ(fso->OnButton(side.blocked), 1u);
        EXPECT_EQ(g_TopBarLastDrawn.messageId, 217u);

        engine->calls.clear();
        fso->OnApply(nullptr, side.blocked);
        EXPECT_EQ(fso->m_bOpen, 1);
        EXPECT_TRUE(Switched(side.blocked, 0));
        fso->OnApply(nullptr, "yDoor");
        EXPECT_EQ(fso->m_bOpen, 0);
    }
    At("fsoseal");
    engine->calls.clear();
    fso->DisplayPanel(0);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"l_t9t11=0", "b_open=1", "b_close=0"}));

    // Each picture the seal shows on a view is declared there as how its door's way stands, so
    // that the publication has it where the player facing the door reads it: one shown but not
    // declared would show nothing.
    PageImages images;
    fso->DeclareImages(images);
    std::map<std::string, std::set<std::string>> ofTheDoor;
    for (const PageImage& image : images) {
        if (image.of == PictureOf::kWay && image.at == "yDoor")
            ofTheDoor[image.page].insert(image.image);
    }
    ASSERT_EQ(shownOnView.size(), 2u);
    for (const auto& [view, shown] : shownOnView) {
        EXPECT_GE(shown.size(), 2u) << view << ": its open and its shut state";
        for (const std::string& image : shown)
            EXPECT_EQ(ofTheDoor[view].count(image), 1u) << view << " " << image;
    }
}

TEST_F(BoxTest, TheClubBoxBurnsOpenAndShowsSoFromTheClubUntilMended)
{
    auto* box = new CBox("fce7box", 0x400, kPowerAlways, "none", 70, 0, 0, "js_ce7a", "none",
                         Movie("movies\\clubeden\\torch.avi"), nullptr, nullptr);
    g_World.AddFeature(box);
    auto* site = new RecordingSite("CE7B");
    site->m_pFeature = box;
    g_World.AddSite(site);
    EXPECT_EQ(box->OnButton("yDoor"), 1u);
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 217u);

    MakeCurrent(box);
    box->OnApply(nullptr, "YDOOR");
    engine->calls.clear();
    EXPECT_EQ(box->OnMediaReleased(1, 1), 1u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\burndoor.wav"}));
    // Not closable: no way to close it from the panel.
    EXPECT_EQ(Hotspots(),
              (std::vector<std::string>{"js_ce7a=1", "b_open=0", "b_close=0", "yDoor=0"}));

    const auto seenFrom = [&](const char* page) {
        engine->calls.clear();
        box->DisplayInDistance(page, 0);
        std::vector<std::string> shown;
        for (const auto& c : engine->calls)
            if (c.code == kCfDisplayImage) shown.emplace_back(c.block.image);
        return shown;
    };
    EXPECT_EQ(seenFrom("ce7"), (std::vector<std::string>{"fce7box_o"}));
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"fce7box=0", "l_ce7ce7a=1", "y_ce7ce7a=0"}));
    EXPECT_TRUE(seenFrom("r1").empty());
    EXPECT_TRUE(engine->calls.empty());
    g_GameProgress.m_dwMilestones |= 0x10000000;
    EXPECT_TRUE(seenFrom("CE7").empty());
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"fce7box=0", "l_ce7ce7a=1", "y_ce7ce7a=0"}));
}

TEST_F(BoxTest, ABoxRecordCarriesItsStateAndTheSealsFlag)
{
    fso->Open();
    const std::vector<uint8_t> record = SaveOf(*fso);
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 8);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 40), 1u);
    EXPECT_EQ(RecordValueAt<uint32_t>(record, 44), 1u);

    ResetGameLibrary();
    CBox fresh("fsoseal", kBoxSeal, kPowerAlways, "t10", 61, 0, 1, "l_t9t11", "l_t10t8", nullptr,
               nullptr, nullptr);
    std::vector<uint8_t> slot = Slot(record);
    // Any value but 0 reads as 1.
    slot[40] = 0x7F;
    slot[44] = 0x02;
    EXPECT_EQ(LoadInto(fresh, slot), 1u);
    EXPECT_EQ(fresh.m_bOpen, 1);
    EXPECT_EQ(g_bSealsOpen, 1u);
    EXPECT_EQ(SaveOf(fresh), record);

    std::vector<uint8_t> shortRecord(record.begin(), record.end() - 1);
    shortRecord[40] = 0;
    EXPECT_EQ(LoadInto(fresh, shortRecord), 0u);
    EXPECT_EQ(fresh.m_bOpen, 1);
}

TEST_F(DeviceTest, AKeyUnlocksTheCabinetForGoodAndIsUsedUp)
{
    CCabinet cabinet("fph8cab", 0, "uph8cab", {"key1", "KEY3"});
    auto* key = new CGameObj("key3", 0, 0, 0.1);
    g_World.AddGameObject(key);

    EXPECT_EQ(cabinet.OnButton("yCab"), 1u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\cablockd.wav"}));
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 217u);
    cabinet.DisplayPanel(0);
    EXPECT_EQ(Hotspots(), (std::vector<std::string>{"b_Locked=1", "b_Open=0"}));
    const std::vector<uint8_t> locked = SaveOf(cabinet);
    ASSERT_EQ(locked.size(), kFeatureBaseRecordSize + 4);
    EXPECT_EQ(RecordValueAt<uint32_t>(locked, 40), 1u);

    engine->calls.clear();
    cabinet.OnApply(key, "YCAB");
    EXPECT_EQ(cabinet.m_bLocked, 0);
    EXPECT_EQ(key->m_bExists, 0);
    EXPECT_EQ(engine->Codes(), (std::vector<uint32_t>{kCfRemoveGameObject, kCfLoadWaveSound,
                                                      kCfPlayWaveSound, kCfDoHotspotAction}));
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\cabopen.wav"}));
    EXPECT_STRCASEEQ(engine->calls.back().block.hotspot, "b_open");

    // Unlocked, the cabinet's hotspots only sound.
    engine->calls.clear();
    g_TopBarLastDrawn = {};
    for (const char* hotspot : {"yCab", "b_Close"}) cabinet.OnButton(hotspot);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\features\\cabclose.wav"}));
    EXPECT_EQ(g_TopBarLastDrawn.messageId, 0u);

    // A stored lock flag of any value but 0 locks it again.
    std::vector<uint8_t> slot = Slot(locked);
    slot[40] = 9;
    EXPECT_EQ(LoadInto(cabinet, slot), 1u);
    EXPECT_EQ(cabinet.m_bLocked, 1);
    EXPECT_EQ(LoadInto(cabinet, std::vector<uint8_t>(43)), 0u);
    EXPECT_EQ(cabinet.m_bLocked, 1);
}

// Only a key that fits opens a cabinet: any other object used on its lock is refused as the locked
// cabinet answers a touch, with its sound and "locked", and stays whole in the hand; once open,
// the lock takes not even a key.
TEST_F(DeviceTest, ACabinetRefusesWhatDoesNotFitItsLock)
{
    CCabinet cabinet("fph8cab", 0, "uph8cab", {"corvkey"});
    auto* pass = new CGameObj("medipass", 250, 0, 0.0);
    auto* other = new CGameObj("forekey", 245, 0, 0.0);
    auto* key = new CGameObj("corvkey", 246, 0, 0.0);
    for (CGameObj* object : {pass, other, key}) g_World.AddGameObject(object);

    for (CGameObj* refused : {pass, other}) {
        SCOPED_TRACE(refused->m_szName);
        engine->calls.clear();
        g_TopBarLastDrawn = {};
        cabinet.OnApply(refused, "YCAB");
        EXPECT_EQ(cabinet.m_bLocked, 1);
        EXPECT_EQ(refused->m_bExists, 1);
        EXPECT_EQ(engine->Count(kCfRemoveGameObject), 0u);
        EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u);
        EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
                  (std::vector<std::string>{"sounds\\features\\cablockd.wav"}));
        EXPECT_EQ(g_TopBarLastDrawn.messageId, 217u);
    }

    cabinet.OnApply(key, "YCAB");
    ASSERT_EQ(cabinet.m_bLocked, 0);
    auto* spare = new CGameObj("corvkey2", 246, 0, 0.0);
    g_World.AddGameObject(spare);
    cabinet.m_keys.push_back("corvkey2");
    engine->calls.clear();
    cabinet.OnApply(spare, "YCAB");
    EXPECT_EQ(spare->m_bExists, 1);
    EXPECT_TRUE(engine->calls.empty());
}

}  // namespace

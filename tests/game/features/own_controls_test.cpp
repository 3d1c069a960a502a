// The house's and the basements' machines answer a click or a use only through the controls they
// declare, and what they declare is what their handling reaches: the lock a key opens, the
// tray's places the take buttons empty, the screen page the scanner's tests run on, the open
// page of a pod's door.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/features/cabinet.h"
#include "game/features/drug_dispenser.h"
#include "game/features/medical_scanner.h"
#include "game/features/microscope.h"
#include "game/features/mirror.h"
#include "game/features/pod.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/ascii.h"
#include "tests/game/features/device_test.h"
#include "tests/support/game_fixture.h"

namespace {

PageControls Declared(const CFeature& feature)
{
    PageControls controls;
    feature.DeclareControls(controls);
    return controls;
}

bool Has(const std::vector<std::string>& list, const std::string& item)
{
    for (const std::string& s : list)
        if (s == item) return true;
    return false;
}

// The hotspots the engine was asked to run, in order.
std::vector<std::string> ActionsRun(const FakeEngineWindow& engine)
{
    std::vector<std::string> out;
    for (const auto& c : engine.calls)
        if (c.code == kCfDoHotspotAction) out.emplace_back(c.block.hotspot);
    return out;
}

class OwnControlsTest : public DeviceTest {
protected:
    CGameObj* Object(const char* name)
    {
        auto* object = new CGameObj(name, 0, 0, 0.1);
        g_World.AddGameObject(object);
        return object;
    }
};

TEST_F(OwnControlsTest, ACabinetOpensOnlyForAnObjectUsedOnItsLockAndAnswersOnlyItsOwnButtons)
{
    CCabinet cabinet("fph8cab", 0, "uph8cab", {"corvkey"});
    const PageControls controls = Declared(cabinet);
    const PageControl* lock = nullptr;
    for (const PageControl& c : controls)
        if (c.kind == ControlKind::kUseTarget) lock = &c;
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->page, "fph8cab");
    // Every held object reaches the lock: the cabinet itself refuses one that does not fit.
    EXPECT_EQ(lock->fits, "*");
    // Open leads inside, Close back out.
    const PageControl* open = FindControl(controls, "fph8cab", "b_Open");
    const PageControl* close = FindControl(controls, "uph8cab", "b_Close");
    ASSERT_TRUE(open && close);
    EXPECT_EQ(open->target, "uph8cab");
    EXPECT_EQ(close->target, "fph8cab");

    // A name it does not declare is no lock.
    cabinet.OnButton("YDOOR");
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);

    // Used anywhere but on the lock, the key stays and so does the lock.
    CGameObj* key = Object("corvkey");
    engine->calls.clear();
    cabinet.OnApply(key, "B_OPEN");
    EXPECT_EQ(cabinet.m_bLocked, 1);
    EXPECT_EQ(key->m_bExists, 1);
    EXPECT_TRUE(engine->calls.empty());
    cabinet.OnApply(key, plat::AsciiUpper(lock->hotspot).c_str());
    EXPECT_EQ(cabinet.m_bLocked, 0);
}

TEST_F(OwnControlsTest, TheMicroscopeShowsItsCloseUpForWhatIsLaidOnItsSlideAlone)
{
    CMicroscope scope("fph12micro", 0, kPowerAlways);
    const PageControls controls = Declared(scope);
    CGameObj* leaf = Object("leaf");
    scope.OnApply(leaf, "YDOOR");
    EXPECT_EQ(engine->Count(kCfGotoPage), 0u);
    scope.OnApply(leaf, "YSLIDE");
    ASSERT_EQ(engine->Count(kCfGotoPage), 1u);
    // The close-up it jumps to is the page its focus lies on.
    const std::string closeUp = engine->calls.back().block.page;
    EXPECT_NE(FindControl(controls, closeUp.c_str(), "bFocus"), nullptr) << closeUp;

    engine->calls.clear();
    scope.OnButton("bLight");
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
    scope.OnButton("BFOCUS");
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\house\\mscope.wav"}));
}

TEST_F(OwnControlsTest, TheShatteredMirrorIsReachedFromItsSiteAtThePageTheShatterShowed)
{
    auto* mirror = new CMirror("fph6Mir");
    auto* site = new RecordingSite("PH6");
    site->AddFeature(mirror);
    g_World.AddSite(site);
    const PageControls controls = Declared(*mirror);
    ASSERT_NE(FindControl(controls, "fph6Mir", "yMirror"), nullptr);

    mirror->OnApply(Object("stone"), "YMIRROR");
    ASSERT_EQ(engine->Count(kCfGotoPage), 1u);
    const std::string broken = engine->calls.back().block.page;
    // The view's hotspot for the broken glass is the one the mirror switches on there.
    const PageControl* way = FindControl(controls, "PH6", broken.c_str());
    ASSERT_NE(way, nullptr) << broken;
    EXPECT_EQ(way->kind, ControlKind::kPageLink);
    EXPECT_EQ(way->target, broken);
    engine->calls.clear();
    mirror->DisplayInDistance("PH6", 0);
    EXPECT_TRUE(Has(Hotspots(), broken + "=1"));
}

TEST_F(OwnControlsTest, EachDoseTheWorldHoldsLiesInATrayPlaceOfItsOwnThatOnlyItsTakeButtonEmpties)
{
    // Five inhalers in the world, but room for four; no sleeping pills at all.
    for (const char* name : {"adren1", "adren2", "adren3", "adren4", "adren5", "inhal1", "inhal2",
                             "inhal3", "inhal4", "inhal5", "medipass"})
        Object(name);
    CDrugDispenser dispenser("fph12medbo", 0, kPowerAlways);
    const PageControls controls = Declared(dispenser);

    std::set<std::string> hotspots;
    std::vector<std::string> places;
    for (const PageControl& c : controls) {
        EXPECT_EQ(c.page, "fph12medbo");
        EXPECT_TRUE(hotspots.insert(plat::AsciiUpper(c.hotspot)).second) << c.hotspot << " twice";
        if (c.kind == ControlKind::kDropZone) places.push_back(c.hotspot + " " + c.holds);
    }
    EXPECT_EQ(places,
              (std::vector<std::string>{"dAdren1 adren1", "dAdren2 adren2", "dAdren3 adren3",
                                        "dAdren4 adren4", "dAdren5 adren5", "dInhal1 inhal1",
                                        "dInhal2 inhal2", "dInhal3 inhal3", "dInhal4 inhal4"}));
    const PageControl* reader = FindControl(controls, "fph12medbo", "yMediPass");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->kind, ControlKind::kUseTarget);
    // Any object unlocks it, not only the pass the game offers.
    EXPECT_EQ(reader->fits, "*");

    // A click on the tray itself takes nothing: the places are switched off on every drawing.
    dispenser.DisplayPanel(0);
    for (const char* zone : {"dAdren1", "dAdren5", "dInhal4"})
        EXPECT_TRUE(Has(Hotspots(), std::string(zone) + "=0")) << zone;

    // The pass unlocks it only on its reader.
    CGameObj* pass = g_World.FindGameObject("medipass");
    dispenser.OnApply(pass, "BLOCKED");
    EXPECT_EQ(dispenser.m_bOn, 0);
    EXPECT_EQ(pass->m_bExists, 1);
    dispenser.OnApply(pass, "YMEDIPASS");
    EXPECT_EQ(dispenser.m_bOn, 1);
    EXPECT_EQ(pass->m_bExists, 0);

    // A take button empties the place its next dose lies in.
    dispenser.OnButton("BDISADREN");
    engine->calls.clear();
    dispenser.OnButton("BADREN");
    EXPECT_EQ(ActionsRun(*engine), (std::vector<std::string>{"dAdren1"}));
}

TEST_F(OwnControlsTest, TheScannersRoomPageLeadsToTheScreenPageItsTestsRunOn)
{
    CMedicalScanner scanner("fph12bld", 0, kPowerAlways);
    const PageControls controls = Declared(scanner);
    const PageControl* screen = FindControl(controls, "fph12bld", "bScreen");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->kind, ControlKind::kPageLink);
    // The page it leads to is the one the scanner takes for its screen: it starts afresh there.
    scanner.m_wTest = CMedicalScanner::kPressure;
    scanner.DisplayPage(screen->target.c_str());
    EXPECT_EQ(scanner.m_wTest, CMedicalScanner::kNone);
    for (const char* button : {"bEcg", "bPressure", "bTest", "bNext"})
        EXPECT_NE(FindControl(controls, screen->target.c_str(), button), nullptr) << button;

    scanner.OnButton("bHeart");
    EXPECT_EQ(scanner.m_wTest, CMedicalScanner::kNone);
    scanner.OnButton("BTEST");
    EXPECT_EQ(scanner.m_wTest, CMedicalScanner::kBloodTest);
}

TEST_F(OwnControlsTest, EveryPodDoorOpensOntoAPageThatLeadsIntoThePod)
{
    auto* pod = new CPod("fPod");
    g_World.AddFeature(pod);
    auto* inside = new RecordingSite("BPOD");
    inside->m_pFeature = pod;
    g_World.AddSite(inside);
    for (const char* name : {"frpod", "fspod", "fopod", "fdpod", "fppod"}) {
        SCOPED_TRACE(name);
        CPodDoor door(name, 0, kPowerAlways, pod, kPodStopRainforest);
        const PageControls controls = Declared(door);
        for (const char* button : {"b_Call", "b_charge"})
            EXPECT_NE(FindControl(controls, name, button), nullptr) << button;
        const PageControl* open = FindControl(controls, name, "b_Open");
        ASSERT_NE(open, nullptr);
        ASSERT_EQ(open->kind, ControlKind::kPageLink);
        const PageControl* enter = FindControl(controls, open->target.c_str(), "b_Enter");
        ASSERT_NE(enter, nullptr);
        EXPECT_EQ(enter->target, "BPOD");

        // With the pod at the stop the door page opens; the open page is not opened again.
        engine->calls.clear();
        door.OnEnterPage(open->target.c_str());
        EXPECT_TRUE(ActionsRun(*engine).empty());
        door.OnEnterPage(name);
        EXPECT_EQ(ActionsRun(*engine), (std::vector<std::string>{"b_Open"}));

        // A name the door does not declare is not even a click.
        engine->calls.clear();
        door.OnButton("b_Go");
        EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
    }
}

}  // namespace

// Machines of the basements, the dead biome and the club, and the papers, worked as a player
// works them: a click where the page draws a control, a carried object taken where it lies,
// put on the bar while the player travels, and used with Space or a click on its target.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/media/avi_movies.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/publication_data.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/game_steps.h"

namespace {

constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kStash = 'S';
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;
// A page shown, or a page's media opened, within this much game time.
constexpr uint32_t kSettle = 200;
// The cave's alarm runs out within this much game time, looked at a second at a time.
constexpr uint32_t kAlarmMost = 120000;
constexpr uint32_t kAlarmLook = 1000;
// Long enough for the siphon to draw some oxygen out of the tunnel's air.
constexpr uint32_t kSiphoning = 30000;

bool Shows(const std::string& page)
{
    return plat::EqualsNoCase(GameSession::PageName().c_str(), page.c_str());
}

void Hold(uint32_t virtualKey, bool down)
{
    plat::NoteKeyState(virtualKey, down);
    plat::PostMessage(g_hMainWindow, down ? plat::WM_KEYDOWN : plat::WM_KEYUP, virtualKey,
                      plat::MakeKeyData(1, 0, false, !down, !down));
    plat::RunUntilIdle();
}

// A click where the page draws the hotspot; Ctrl lets the cursor move freely over a view that
// would otherwise pan under it.
bool ClickOn(const std::string& hotspot)
{
    Hold(plat::VK_CONTROL, true);
    plat::Point at{};
    const bool found = GameSession::BringIntoView(hotspot, &at);
    if (found) GameSession::ClickAt(at);
    Hold(plat::VK_CONTROL, false);
    GameSession::Wait(kSettle);
    return found;
}

// The right button at the view's centre: back from a machine's or a paper's page.
void GoBack()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point at{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    GameSession::MoveTo(at);
    plat::PostMessage(g_hMainWindow, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                      plat::MakePointParam(at.x, at.y));
    plat::PostMessage(g_hMainWindow, plat::WM_RBUTTONUP, 0, plat::MakePointParam(at.x, at.y));
    plat::RunUntilIdle();
    GameSession::Wait(kSettle);
}

// The cursor on the view's corner, where no control lies.
void OffTheHotspots()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    GameSession::MoveTo({area.left + 2, area.top + 2});
}

int32_t Object(const std::string& wanted)
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        char name[kObjectNameSize] = {};
        g_GameObjects.GetName(n, name);
        if (plat::EqualsNoCase(name, wanted.c_str())) return static_cast<int32_t>(n);
    }
    return -1;
}

const GameObjectState& StateOf(int32_t object)
{
    return *g_GameObjects.StateOf(static_cast<uint32_t>(object));
}

// The page and the drop-zone where the object lies.
std::string PlaceOf(int32_t object)
{
    DropZoneRecord zone;
    const int32_t n = StateOf(object).dropZone;
    if (n < 0 || !g_PublicationData.GetDropZone(static_cast<uint32_t>(n), &zone)) return "";
    return std::string(zone.szPageName) + " " + zone.szHotspotName;
}

// A sound or a movie of the engine playing now from a file whose path ends so.
template <class Table>
bool PlayingFrom(Table& table, uint32_t slots, const std::string& file)
{
    for (uint32_t h = 0; h < slots; ++h) {
        const auto* media = table.Get(h);
        if (media == nullptr || !media->IsPlaying()) continue;
        const std::string path = plat::AsciiLower(media->Path());
        if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(),
                                                       plat::AsciiLower(file)) == 0)
            return true;
    }
    return false;
}

bool Sounding(const std::string& file)
{
    return PlayingFrom(g_aWaveSounds, kWaveSoundSlots, file);
}

bool Showing(const std::string& movie)
{
    return PlayingFrom(g_aAviMovies, kAviMovieSlots, movie);
}

// The site's view, by the hidden test mode's GOTO as the other steps travel; nothing may be
// in the hand then, since the typed letters would drop or stash it.
bool Travel(const std::string& site)
{
    GameSession::GoTo(site);
    GameSession::Wait(kSettle);
    return Shows(site);
}

// From the site's view into the machine's page by its hotspot there.
bool Zoom(const std::string& site, const std::string& feature)
{
    return Travel(site) && ClickOn(feature) && Shows(feature);
}

// The object taken into the hand from where it lies (a view, or a machine's page reached from
// its site).
bool TakeUp(int32_t object)
{
    const std::string place = PlaceOf(object);
    const size_t gap = place.find(' ');
    if (gap == std::string::npos) return false;
    const std::string page = place.substr(0, gap);
    if (!Shows(page) && !Travel(page)) return false;
    const bool clicked = ClickOn(place.substr(gap + 1));
    return clicked && g_GameObjects.HeldObject() == object;
}

// Onto the bar with the stash key, so that the player may travel with it.
bool Stash(int32_t object)
{
    GameSession::Key(kStash);
    GameSession::Wait(kWordPause);
    return StateOf(object).state == kObjectStashed;
}

// Back into the hand from the bar: with Shift held the cursor stays on the bar, moved along it
// until the object's icon lies under it, and a click takes it.
bool Unstash(int32_t object)
{
    Hold(plat::VK_SHIFT, true);
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    uint32_t icons = 0;
    g_ObjectsStatusBar.GetIconCount(&icons);
    for (uint32_t i = 0; i < icons; ++i) GameSession::MoveTo({bar.left + 1, centre.y});
    for (uint32_t i = 0; i < icons && g_ObjectsStatusBar.GetObjectUnderCursor() != object; ++i)
        GameSession::MoveTo({centre.x + static_cast<int32_t>(kStatusBarCellPitch), centre.y});
    plat::Point icon{};
    g_ObjectsStatusBar.GetCursorPos(&icon);
    if (g_ObjectsStatusBar.GetObjectUnderCursor() == object) GameSession::ClickAt(icon);
    Hold(plat::VK_SHIFT, false);
    GameSession::Wait(kWordPause);
    return g_GameObjects.HeldObject() == object;
}

// The object carried from where it lies to the site's view, or on into the machine's page.
bool BringTo(int32_t object, const std::string& site, const std::string& feature = "")
{
    if (object < 0) return false;
    const std::string place = PlaceOf(object);
    EXPECT_TRUE(TakeUp(object)) << "not taken from " << place;
    EXPECT_TRUE(Stash(object)) << "not stashed";
    EXPECT_TRUE(feature.empty() ? Travel(site) : Zoom(site, feature)) << "not there";
    EXPECT_TRUE(Unstash(object)) << "not unstashed";
    return g_GameObjects.HeldObject() == object && Shows(feature.empty() ? site : feature);
}

// --- The rows -------------------------------------------------------------------------------

void ReadAMap(GameSession&)
{
    const int32_t map = Object("rfmap");
    ASSERT_GE(map, 0);
    ASSERT_TRUE(TakeUp(map)) << PlaceOf(map);
    const std::string from = GameSession::PageName();
    GameSession::Key(kSpace);
    GameSession::Wait(kSettle);
    EXPECT_TRUE(Shows("xrfmap")) << GameSession::PageName();
    EXPECT_TRUE(Sounding("paprfld4.wav"));
    GoBack();
    EXPECT_TRUE(Shows(from)) << GameSession::PageName();
    GameSession::Wait(kWordPause);
}

void OpenAProbesPanel(GameSession&)
{
    ASSERT_TRUE(Zoom("R1", "fr1probe")) << GameSession::PageName();
    EXPECT_TRUE(ClickOn("b_open"));
    EXPECT_TRUE(Shows("ufr1probeo")) << GameSession::PageName();
    EXPECT_TRUE(Sounding("clikon6.wav"));
    GoBack();
    GoBack();
}

void MoveAFuseBetweenBoxes(GameSession&)
{
    const int32_t fuse = Object("fuse2");
    ASSERT_GE(fuse, 0);
    EXPECT_EQ(PlaceOf(fuse), "fbrfuse FUSE_2");
    ASSERT_TRUE(Zoom("BR", "fbrfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("bFUSE_2"));
    EXPECT_EQ(g_GameObjects.HeldObject(), fuse) << "the holder's button pulls its fuse";
    EXPECT_TRUE(Sounding("fuseplg5.wav"));
    ASSERT_TRUE(Stash(fuse));
    ASSERT_TRUE(Zoom("BS", "fbsfuse")) << GameSession::PageName();
    ASSERT_TRUE(Unstash(fuse));
    // Holder 1 of the savannah's box is pulled empty first; then the fuse goes in.
    ASSERT_TRUE(ClickOn("bFUSE_1"));
    ASSERT_EQ(g_GameObjects.HeldObject(), fuse);
    ASSERT_TRUE(ClickOn("bFUSE_1"));
    EXPECT_TRUE(Sounding("circbrd.wav"));
    EXPECT_EQ(StateOf(fuse).state, kObjectInDropZone);
    EXPECT_TRUE(plat::EqualsNoCase(PlaceOf(fuse).c_str(), "fbsfuse FUSE_1")) << PlaceOf(fuse);
    GoBack();
}

void OpenTheGateWithAKey(GameSession&)
{
    const int32_t key = Object("corvkey");
    ASSERT_TRUE(BringTo(key, "DB9", "fdb9gate")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("yLock"));
    EXPECT_TRUE(Sounding("apple.wav"));
    // The gate keeps what opened it and crossfades back to its site, where the way on opens.
    EXPECT_EQ(StateOf(key).state, kObjectRemoved);
    EXPECT_TRUE(Shows("DB9")) << GameSession::PageName();
    EXPECT_GE(GameSession::FindHotspot("js_ce3"), 0);
}

void PutOutAFire(GameSession&)
{
    const int32_t extinguisher = Object("fireCO22");
    ASSERT_TRUE(BringTo(extinguisher, "CE7")) << GameSession::PageName();
    ASSERT_TRUE(GameSession::HitTest("yce7fire1")) << "the fire does not burn";
    ASSERT_TRUE(ClickOn("yce7fire1"));
    // Out, its flames give way to the fire's own hotspot.
    EXPECT_FALSE(GameSession::HitTest("yce7fire1"));
    EXPECT_TRUE(GameSession::HitTest("fce7fire1"));
    ASSERT_TRUE(Stash(extinguisher));
}

void RechargeTheGoggles(GameSession&)
{
    const int32_t goggles = Object("goggles");
    ASSERT_TRUE(BringTo(goggles, "BR", "fbrcharge")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("yCharge"));
    EXPECT_TRUE(Sounding("pwrrech1.wav"));
    ASSERT_TRUE(Stash(goggles));
    GoBack();
}

// The oxygen cylinder starts empty: the siphon in the ocean's basement fills it.
void FillTheCylinderAtTheSiphon(GameSession&)
{
    const int32_t cylinder = Object("oxy_cyl");
    ASSERT_GE(cylinder, 0);
    ASSERT_TRUE(TakeUp(cylinder)) << PlaceOf(cylinder);
    // Too bulky for the bar, it stays in the hand; the test mode's letters here hold no drop.
    ASSERT_TRUE(Zoom("BO", "fbo4oxygen")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("bSiphIn"));
    EXPECT_TRUE(Sounding("click.wav"));
    GameSession::Wait(kSiphoning);
    // Running, it offers Stop instead of In.
    EXPECT_FALSE(GameSession::HitTest("bSiphIn"));
    EXPECT_TRUE(GameSession::HitTest("bSiphStop"));
    ASSERT_TRUE(ClickOn("yOxygen"));
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder);
}

void ArmTheCaveAndLeaveByItsWayOut(GameSession&)
{
    const int32_t cylinder = Object("oxy_cyl");
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder is not in the hand";
    // Too bulky for the bar, the cylinder stays in the hand on the way. The test mode's letters
    // would drop it on a view; a fuse box's page refuses drops, so the last leg starts there.
    ASSERT_TRUE(Zoom("BP", "fbpfuse")) << GameSession::PageName();
    ASSERT_TRUE(Travel("DB6CAVE")) << GameSession::PageName();
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder);
    // The valve opened with Space away from the page's hotspots (over one, Space would use the
    // cylinder there): it opens only with oxygen in it, and keeps the creature away while the
    // charges are set.
    OffTheHotspots();
    EXPECT_STREQ(StateOf(cylinder).variation, "oxyoff");
    GameSession::Key(kSpace);
    GameSession::Wait(kWordPause);
    // The engine shows it open: the publication holds the picture the library asks for.
    EXPECT_STREQ(StateOf(cylinder).variation, "oxyon");
    for (const char* charge : {"bon1", "bon2", "bon3", "bon4"}) {
        SCOPED_TRACE(charge);
        ASSERT_TRUE(ClickOn(charge));
        EXPECT_TRUE(Sounding("switch1.wav"));
        EXPECT_FALSE(Showing("attack.avi"));
    }
    ASSERT_TRUE(Sounding("bioalrm2.wav")) << "four charges set sound no alarm";
    // Out of the cave before the alarm runs out: the cave blows open behind the player.
    ASSERT_TRUE(Travel("DB6"));
    for (uint32_t waited = 0; waited < kAlarmMost && Sounding("bioalrm2.wav");
         waited += kAlarmLook)
        GameSession::Wait(kAlarmLook);
    ASSERT_FALSE(Sounding("bioalrm2.wav"));
    ASSERT_TRUE(Travel("DB6CAVE"));
    EXPECT_TRUE(Showing("explode.avi"));
    ASSERT_TRUE(ClickOn("eGameEnd_1"));
    EXPECT_TRUE(Shows("eGameEnd_0")) << GameSession::PageName();
}

struct MachineRow {
    const char* machine;
    const char* control;
    const char* follows;
    void (*work)(GameSession&);
};

// In the order they run: the ending last, since the game goes no further.
const MachineRow kRows[] = {
    {"rainforest map", "Space on the held map", "its lookup page, the paper's rustle; back",
     ReadAMap},
    {"sensor probe fr1probe", "b_open", "its panel page ufr1probeo, the click", OpenAProbesPanel},
    {"fuse boxes fbrfuse, fbsfuse", "bFUSE_2, then bFUSE_1 twice",
     "fuse2 pulled into the hand, plugged into the savannah's holder 1", MoveAFuseBetweenBoxes},
    {"gate fdb9gate", "corvkey used on yLock",
     "the apple sound, the key kept, back to DB9 with the way on", OpenTheGateWithAKey},
    {"fire fce7fire1", "fireCO22 used on yce7fire1",
     "the flames out, the fire's own hotspot back in their place", PutOutAFire},
    {"recharge point fbrcharge", "goggles used on yCharge", "the recharge sound",
     RechargeTheGoggles},
    {"oxygen siphon fbo4oxygen", "bSiphIn, then oxy_cyl used on yOxygen",
     "the click, Stop offered; the cylinder filled from the reservoir",
     FillTheCylinderAtTheSiphon},
    {"dead-biome cave", "bon1 .. bon4, then eGameEnd_1",
     "the alarm; blown open behind the player; the way out to the ending",
     ArmTheCaveAndLeaveByItsWayOut},
};

}  // namespace

void WorkTheBasementsCaveGateAndPapers(GameSession& game)
{
    game.OpenTestMode();
    for (const MachineRow& row : kRows) {
        SCOPED_TRACE(std::string(row.machine) + ": " + row.control + " -> " + row.follows);
        row.work(game);
    }
}

/*
 * Builds a small publication in memory, writes it with its palette and cursors to the test drive,
 * and brings the engine up to the point where its game page is shown. Tests then drive the window
 * through messages, as a user or the library would, and read the outcome from the probe's events
 * and the screen's pixels. Each page and picture has its own flat colour, so one pixel tells what
 * is showing. SetUp resets the engine's global state, Start must run before any helper that uses
 * the window or the probe, and TearDown undoes it in reverse dependence.
 */
#include "tests/engine/session/menu_fixture.h"

#include <cstring>
#include <map>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/actions/popups.h"
#include "engine/base/info_file.h"
#include "engine/control/menu_restart_handlers.h"
#include "engine/display/palettes.h"
#include "engine/pages/page_records.h"
#include "engine/pages/page_table.h"
#include "engine/session/menu_mode.h"
#include "interface/control_codes.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/support/page_builders.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/pubwriter/palette_writer.h"

namespace menutest {

namespace {

// The pages, their pictures and PlaceOf all read this one map, so a click always lands where the
// hotspot was written. A name that is not in it makes at() throw.
const std::map<std::string, plat::Rect>& TopRects()
{
    static const std::map<std::string, plat::Rect> rects = {
        {"newgame", {20, 20, 119, 59}},    {"jumpload", {20, 80, 119, 119}},
        {"jumpsave", {20, 140, 119, 179}}, {"jumpcredit", {20, 200, 119, 239}},
        {"jumphelp", {20, 260, 119, 299}}, {"exitgame", {20, 320, 119, 359}},
        {"done", {20, 380, 119, 419}},     {"yes", {400, 300, 449, 339}},
        {"no", {460, 300, 509, 339}},      {"main", {500, 20, 599, 59}},
        {"next", {500, 400, 599, 439}},    {"back", {380, 400, 479, 439}},
    };
    return rects;
}

// Pictures start hidden, since the menu is to reveal them when needed; only the backgrounds pass
// false.
pubwriter::Ornament Picture(const std::string& name, uint32_t image, int32_t x, int32_t y,
                            bool hidden = true)
{
    pubwriter::Ornament o;
    o.name = name;
    o.image = image;
    o.x = x;
    o.y = y;
    o.flags = hidden ? kOrnamentInvisible : 0;
    return o;
}

// A 640 x 480 page of one colour with the named command hotspots.
pubwriter::Page MenuPage(const std::string& name, uint8_t colour,
                         const std::vector<std::string>& commands)
{
    // The background must be image 0 and the first ornament, as pictures added later take the next
    // image index.
    pubwriter::Page page;
    page.name = name;
    page.width = 640;
    page.height = 480;
    page.images.push_back(vivtest::SolidImage(640, 480, colour));
    page.ornaments.push_back(Picture("bg", 0, 0, 0, false));
    for (const std::string& c : commands)
        page.hotspots.push_back(vivtest::Hotspot(c, TopRects().at(c)));
    return page;
}

// Rectangles include their right and bottom edges, hence the + 1: 20..119 needs 100 columns. The
// image is pushed before the ornament, so its index is the list's size less one.
void AddPicture(pubwriter::Page& page, const std::string& name, plat::Rect r, uint8_t colour)
{
    page.images.push_back(vivtest::SolidImage(static_cast<uint32_t>(r.right - r.left + 1),
                                              static_cast<uint32_t>(r.bottom - r.top + 1), colour));
    page.ornaments.push_back(
        Picture(name, static_cast<uint32_t>(page.images.size() - 1), r.left, r.top));
}

pubwriter::Page SlotPage(const std::string& name, uint8_t colour, const char* prefix)
{
    pubwriter::Page page = MenuPage(name, colour, {"main", "yes", "no"});
    for (uint32_t n = 1; n <= 20; ++n)
        page.hotspots.push_back(vivtest::Hotspot(prefix + std::to_string(n), SlotRect(n)));
    return page;
}

// The order here fixes the page numbers, counted from 1. "game" has to stay first because Start
// jumps to page 1.
std::vector<pubwriter::Page> Pages()
{
    pubwriter::Page game;
    game.name = "game";
    game.width = 640;
    game.height = 368;
    game.images.push_back(vivtest::SolidImage(640, 368, kGameColour));
    game.ornaments.push_back(Picture("bg", 0, 0, 0, false));
    game.hotspots.push_back(vivtest::Hotspot("star", {100, 100, 199, 199}));

    pubwriter::Page top = MenuPage("menutop", kTopColour,
                                   {"newgame", "jumpload", "jumpsave", "jumpcredit", "jumphelp",
                                    "exitgame", "done", "yes", "no"});
    AddPicture(top, "exitgame0", TopRects().at("exitgame"), kExit0);
    AddPicture(top, "exitgame1", TopRects().at("exitgame"), kExit1);
    AddPicture(top, "greyedsave", TopRects().at("jumpsave"), kGreyed);
    AddPicture(top, "quit", {300, 200, 549, 359}, kQuit);

    pubwriter::Page save = SlotPage("menusave", kSaveColour, "savegame");
    AddPicture(save, "overwrite", {300, 200, 549, 359}, kOverwrite);
    // Slot 12's row runs from y 260 to 275 and its hotspot ends at x 239, so this strip lies just
    // to its right. Both pictures share it and are told apart by colour, 35 or 36.
    const plat::Rect beside{260, SlotRect(12).top, 279, SlotRect(12).bottom};
    AddPicture(save, "savegame10", beside, kSlot10);
    AddPicture(save, "savegame11", beside, kSlot11);

    pubwriter::Page load = SlotPage("menuload", kLoadColour, "loadgame");
    pubwriter::Page credits1 = MenuPage("menucred1", kCreditsColour, {"next", "back", "main"});
    pubwriter::Page credits2 = MenuPage("menucred2", kCreditsColour + 1, {"next", "back", "main"});
    pubwriter::Page help1 = MenuPage("menuhelp1", kHelpColour, {"next", "back", "main"});
    return {game, top, save, load, credits1, credits2, help1};
}

// One pixel holds the key colour, so a test can tell the cursor's transparent part from its solid
// part.
void WriteCursor(const std::string& path, uint32_t size, uint8_t colour)
{
    pubwriter::Bmp8 bmp;
    bmp.width = size;
    bmp.height = size;
    bmp.pixels.assign(size_t{size} * size, colour);
    bmp.pixels[0] = kMenuKey;
    pubwriter::WriteBmp8(path, bmp);
}

}  // namespace

Place PlaceOf(const std::string& hotspot)
{
    const plat::Rect r = TopRects().at(hotspot);
    return Place{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Slot 1 covers y 40..55 and slot 20 covers 420..435; the four rows between neighbours belong to
// no slot.
plat::Rect SlotRect(uint32_t slot)
{
    const int32_t top = 20 + 20 * static_cast<int32_t>(slot);
    return plat::Rect{40, top, 239, top + 15};
}

}  // namespace menutest

using namespace menutest;

// Red falls by one per index, so no two of the computed entries are equal: index 60 is (195, 20,
// 60). The key entry is set after the loop, which would otherwise overwrite it.
plat::Palette MenuFixture::MenuPalette()
{
    plat::Palette p{};
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = plat::PaletteEntry{static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 3),
                                  static_cast<uint8_t>(i), 0};
    p[kMenuKey] = plat::PaletteEntry{0, 255, 255, 0};
    return p;
}

// These globals outlive a test, so leftovers from the one before, such as history or deferred
// actions, must go before the handlers are installed.
void MenuFixture::SetUp()
{
    MainWndFixture::SetUp();
    g_bActionsEnabled = 1;
    g_PageHistory.Clear();
    ResetPageJumpState();
    ClearDeferredActions();
    g_ActionServices = TCActionServices{};
    InstallMenuRestartControlFunctions();
}

void MenuFixture::TearDown()
{
    // Menu mode ends first, while the window and the page table it uses still exist.
    EndMenuMode(1);
    // The probe is null when a test stopped before Start had loaded it. Its hooks are dropped here
    // so that none set by the test runs during the rest of the teardown.
    if (probe != nullptr) {
        probe->inside = nullptr;
        probe->sendControl = nullptr;
    }
    CloseAllPopups();
    ClearDeferredActions();
    ResetPageJumpState();
    g_ActionServices = TCActionServices{};
    g_PageTable.Free();
    MainWndFixture::TearDown();
}

// The files must exist before the table is opened, and the links and the probe must be in place
// before the jump. A failed ASSERT leaves only this function, so the calling test goes on unless
// it checks for the failure itself.
void MenuFixture::Start(const std::vector<uint8_t>* menuPal)
{
    ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), Pages()));
    const std::vector<uint8_t> pal =
        menuPal != nullptr ? *menuPal : pubwriter::BuildRiffPaletteFile(MenuPalette());
    WriteDataFile("MENU.PAL", std::string(pal.begin(), pal.end()));
    WriteCursor(HostPath("D", "VIVDATA/CURSORS/MNUARROW.BMP"), 16, kArrowColour);
    WriteCursor(HostPath("D", "VIVDATA/CURSORS/MENUHAND.BMP"), 12, kHandColour);
    ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
    ASSERT_TRUE(CreateWindow(640, 368, kTop));
    InstallActionLinks();
    InstallMenuMode(nullptr);
    ASSERT_NE(StartProbe(), nullptr);
    g_PubInfo.firstPage = 1;
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    // Kept so that tests can compare the display's palette with the game's after the menu has been
    // open. Events and log are cleared last, leaving only what the test itself causes.
    ASSERT_TRUE(ReadDisplayPalette(gamePalette));
    probe->events.clear();
    ClearLog();
}

// SendMessage returns after the message is handled, so the block may be a local variable of the
// caller, as in OpenMenu.
ControlFunctionResult MenuFixture::Send(uint32_t code, ControlFunctionBlock* block)
{
    return static_cast<ControlFunctionResult>(plat::SendMessage(
        wnd->Handle(), kControlFunctionMessage, code, reinterpret_cast<intptr_t>(block)));
}

ControlFunctionBlock MenuFixture::Block()
{
    ControlFunctionBlock b;
    std::memset(&b, 0, sizeof b);
    return b;
}

ControlFunctionResult MenuFixture::OpenMenu(const char* page, const uint8_t* colour,
                                            uint32_t savingDisabled)
{
    ControlFunctionBlock b = Block();
    b.text = page;
    b.pointer = const_cast<uint8_t*>(colour);
    b.flag1 = savingDisabled;
    return Send(kCfEnterMenuMode, &b);
}

void MenuFixture::Move(int32_t x, int32_t y)
{
    plat::SendMessage(wnd->Handle(), plat::WM_MOUSEMOVE, 0, plat::MakePointParam(x, y));
}

// The move comes first because it makes the hotspot under the point hot; the press and release
// then act on that one.
void MenuFixture::Click(int32_t x, int32_t y)
{
    const intptr_t point = plat::MakePointParam(x, y);
    plat::SendMessage(wnd->Handle(), plat::WM_MOUSEMOVE, 0, point);
    plat::SendMessage(wnd->Handle(), plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, point);
    plat::SendMessage(wnd->Handle(), plat::WM_LBUTTONUP, 0, point);
}

void MenuFixture::Click(const std::string& hotspot)
{
    const Place p = PlaceOf(hotspot);
    Click(p.x, p.y);
}

// Only the key-down is sent; repeat marks it as coming from a key that is held.
void MenuFixture::Key(uint32_t key, bool repeat)
{
    plat::SendMessage(wnd->Handle(), plat::WM_KEYDOWN, key,
                      plat::MakeKeyData(1, 0, false, repeat, false));
}

void MenuFixture::Pump()
{
    plat::Msg msg;
    // The limit of 100 ends the loop even if handling each message posts another.
    for (int guard = 0; guard < 100 && plat::PendingMessageCount() > 0; ++guard) {
        if (!plat::PeekMessage(&msg, {}, plat::PeekMode::Remove)) break;
        plat::DispatchMessage(msg);
    }
}

std::vector<std::pair<uint32_t, uint32_t>> MenuFixture::MenuCommands() const
{
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const ProbeEvent& e : probe->events)
        if (e.slot == 31) out.emplace_back(e.number, e.second);
    return out;
}

// Gives the palette index, not a colour, so it compares directly with the k...Colour constants.
uint8_t MenuFixture::ScreenAt(int32_t x, int32_t y)
{
    return Screen().Primary().PixelAt(x, y);
}

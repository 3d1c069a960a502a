// The scripted steps of the control computer and of the game menu: the console opened from a
// house view and a panel of each kind shown; a save, a change and a load back through the
// menu; and a new game from the menu.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/console/console.h"
#include "engine/console/console_page.h"
#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/session/menu_mode.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/main_wnd.h"
#include "platform/base/random.h"
#include "platform/base/reader.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_menu_screen.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/game_start.h"
#include "tools/make_sample/console_publication.h"
#include "tools/make_sample/sample_menu.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_names_reader.h"

namespace {

constexpr uint32_t kVerbExitConsole = 24;
constexpr uint32_t kVerbDisplayPanel = 26;
constexpr uint32_t kKeyF5 = 0x74;
constexpr uint32_t kKeyF6 = 0x75;
constexpr uint32_t kNoiseSeed = 11;
constexpr int kMostEscapes = 10;

// --- The control computer -------------------------------------------------------------------

// The console's pages as its publication holds them.
const std::vector<pubwriter::Page>& ConsolePages()
{
    static const std::vector<pubwriter::Page> pages =
        sample::console::ConsolePages(sample::DefaultFontFile());
    return pages;
}

void ClickCentre(const pubwriter::Hotspot& h, int32_t left = 0, int32_t top = 0)
{
    GameSession::ClickAt({left + (h.left + h.right) / 2, top + (h.top + h.bottom) / 2});
}

}  // namespace

const pubwriter::Page* ConsolePage(const std::string& name)
{
    for (const pubwriter::Page& p : ConsolePages())
        if (p.name == name) return &p;
    return nullptr;
}

bool PressConsoleButton(const std::string& name)
{
    const pubwriter::Page* page = g_pConsole ? ConsolePage(g_pConsole->PageName()) : nullptr;
    if (page == nullptr) return false;
    for (const pubwriter::Hotspot& h : page->hotspots) {
        if (h.name != name) continue;
        ClickCentre(h);
        return g_pConsole != nullptr;
    }
    return false;
}

bool ClickUnitInView(const std::string& zoom, const std::string& unit)
{
    const pubwriter::Page* page = ConsolePage(zoom);
    if (page == nullptr || g_pConsole == nullptr) return false;
    const plat::Rect window = g_pConsole->VisibleArea();
    const plat::Point scroll = g_pConsole->ScrollPosition();
    for (const pubwriter::Hotspot& h : page->hotspots) {
        const int32_t left = h.left - scroll.x + window.left, top = h.top - scroll.y + window.top;
        const int32_t right = h.right - scroll.x + window.left;
        const int32_t bottom = h.bottom - scroll.y + window.top;
        if (h.action.verb != kVerbDisplayPanel || left <= window.left || top <= window.top ||
            right >= window.right || bottom >= window.bottom || (!unit.empty() && h.name != unit))
            continue;
        GameSession::ClickAt({(left + right) / 2, (top + bottom) / 2});
        return g_pConsole != nullptr && g_pConsole->PanelPage().IsShown() &&
               h.name == g_pConsole->PanelUnitName();
    }
    return false;
}

bool PressPanelButton(const std::string& name)
{
    if (g_pConsole == nullptr || !g_pConsole->PanelPage().IsShown()) return false;
    const pubwriter::Page* panel = ConsolePage(g_pConsole->PanelPage().Name());
    if (panel == nullptr) return false;
    const plat::Rect at = g_pConsole->PanelRect();
    for (const pubwriter::Hotspot& h : panel->hotspots) {
        if (h.name != name) continue;
        ClickCentre(h, at.left, at.top);
        return g_pConsole != nullptr;
    }
    return false;
}

namespace {

// The share of the main window's view that the back buffer holds in colour 0, in per cent; a
// picture shows little of it, a cleared view nothing else.
constexpr uint32_t kMostCleared = 10;
uint32_t ViewClearedPercent()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Surface* back = GetBackBuffer();
    uint64_t cleared = 0, all = 0;
    for (int32_t y = area.top; y < area.bottom; y += 4)
        for (int32_t x = area.left; x < area.right; x += 4) {
            ++all;
            if (back->PixelAt(x, y) == 0) ++cleared;
        }
    return all == 0 ? 100 : static_cast<uint32_t>(cleared * 100 / all);
}

// The back buffer's palette indices, row by row.
std::vector<uint8_t> ScreenPixels()
{
    const plat::Surface* back = GetBackBuffer();
    std::vector<uint8_t> pixels;
    pixels.reserve(size_t{kScreenWidth} * kScreenHeight);
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) pixels.push_back(back->PixelAt(x, y));
    return pixels;
}

// The pixels outside the main window's view that still hold what the console showed there and
// not what the screen held before it opened: what is left of the console around the view.
uint32_t ConsoleLeftOutsideView(const std::vector<uint8_t>& before,
                                const std::vector<uint8_t>& console)
{
    const plat::Rect view = g_pMainWnd->GetVisibleArea();
    const std::vector<uint8_t> now = ScreenPixels();
    uint32_t left = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y)
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            if (x >= view.left && x < view.right && y >= view.top && y < view.bottom) continue;
            const size_t at = static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x);
            if (now[at] == console[at] && now[at] != before[at]) ++left;
        }
    return left;
}

}  // namespace

std::string HouseView()
{
    std::vector<pubwriter::PageRecordNames> pages;
    if (!pubwriter::ReadPageNames(GamePublication() + "/VIVDATA/PAGES.DAT", pages)) return {};
    for (const pubwriter::PageRecordNames& page : pages) {
        if (page.name.rfind("PH", 0) != 0) continue;
        for (const std::string& h : page.hotspots)
            if (h == gamepub::kConsoleHotspot) return page.name;
    }
    return {};
}

namespace {

// The console's readings a probe may take a hair past their range: its noise (at most the
// largest error bound of the world's probes) on a cel that stands at the range's edge.
struct NoisyReading {
    const char* parameter;
    double low, high, noise;
};
constexpr NoisyReading kNoisyReadings[] = {
    {"FEATURE_AIR_TEMPERATURE", -10, 40, 0.1},
    {"FEATURE_SOIL_TEMPERATURE", -10, 40, 0.1},
    {"FEATURE_PH", 3, 13, 0.01},
};

// Whether the line reports a probe's reading outside its range by no more than its noise.
bool ProbeNoiseBeyondRange(const std::string& line)
{
    if (line.find("is outside its valid range") == std::string::npos) return false;
    const size_t at = line.find("(Value = ");
    if (at == std::string::npos) return false;
    const double value = std::strtod(line.c_str() + at + 9, nullptr);
    for (const NoisyReading& r : kNoisyReadings) {
        if (line.find(std::string("parameter ") + r.parameter + " ") == std::string::npos) continue;
        return (value < r.low && value >= r.low - r.noise) ||
               (value > r.high && value <= r.high + r.noise);
    }
    return false;
}

// The console's log lines since `from` that tell of a failure: a probe's reading a hair outside
// its range is reported and clamped, and is no failure; any other value out of range is.
std::vector<std::string> ConsoleFailures(const std::string& log, size_t from)
{
    std::vector<std::string> lines;
    std::istringstream in(log.substr(std::min(from, log.size())));
    for (std::string line; std::getline(in, line);)
        if (line.find("VN4") != std::string::npos && !ProbeNoiseBeyondRange(line))
            lines.push_back(line);
    return lines;
}

// One opener of each panel page the console's pages offer: the first hotspot that displays
// it, with the page that holds that hotspot.
struct PanelOpener {
    const pubwriter::Page* holder;
    const pubwriter::Hotspot* hotspot;
    std::string panel;
};

std::vector<PanelOpener> PanelOpeners()
{
    const std::vector<pubwriter::Page>& pages = ConsolePages();
    std::map<uint32_t, PanelOpener> byPanel;
    for (const pubwriter::Page& page : pages)
        for (const pubwriter::Hotspot& h : page.hotspots) {
            const uint32_t target = h.action.p[0];
            if (h.action.verb != kVerbDisplayPanel || target == 0 || target > pages.size() ||
                byPanel.count(target) != 0)
                continue;
            byPanel[target] = PanelOpener{&page, &h, pages[target - 1].name};
        }
    std::vector<PanelOpener> openers;
    for (const auto& [target, opener] : byPanel) openers.push_back(opener);
    return openers;
}

// A panel shown from its opener: clicked when it lies on the main page showing, else run as
// its click runs it (a unit deep inside a scrolled map).
void ShowPanel(const PanelOpener& opener)
{
    SCOPED_TRACE(opener.holder->name + " " + opener.hotspot->name + " -> " + opener.panel);
    if (opener.holder->name == g_pConsole->PageName()) {
        ClickCentre(*opener.hotspot);
    } else {
        ConsoleActionRecord record;
        record.verb = opener.hotspot->action.verb;
        std::copy(opener.hotspot->action.p.begin(), opener.hotspot->action.p.end(), record.p);
        std::snprintf(record.szName, sizeof record.szName, "%s", opener.hotspot->name.c_str());
        EXPECT_TRUE(g_pConsole->DispatchAction(&record, true));
    }
    ASSERT_NE(g_pConsole, nullptr);
    EXPECT_TRUE(g_pConsole->PanelPage().IsShown());
    EXPECT_STREQ(g_pConsole->PanelPage().Name(), opener.panel.c_str());
    GameSession::Wait(100);
}

// --- The menu -------------------------------------------------------------------------------

}  // namespace

bool ClickMenu(const char* name)
{
    TCMenuMode* menu = GetMenuMode();
    if (menu == nullptr) return false;
    const int32_t index = menu->Page().FindHotspot(name);
    if (index < 0) return false;
    const HotspotRecord& h = menu->Page().Hotspots()[static_cast<size_t>(index)];
    GameSession::ClickAt({(h.left + h.right) / 2, (h.top + h.bottom) / 2});
    return true;
}

namespace {

// Slot `slot` clicked on the menu's save page (an earlier save there overwritten): the save
// closes the menu.
void SaveOnTheSavePage(uint32_t slot)
{
    ASSERT_NE(GetMenuMode(), nullptr);
    ASSERT_EQ(GetMenuMode()->CurrentPage(), GetMenuMode()->SavePage());
    ASSERT_TRUE(ClickMenu(("savegame" + std::to_string(slot)).c_str()));
    if (GetMenuMode() != nullptr && GetMenuMode()->OverwritePending()) ClickMenu("yes");
    EXPECT_FALSE(IsMenuModeOn()) << "the save left the menu open";
}

}  // namespace

std::string SlotFile(uint32_t slot)
{
    return "saved game " + std::to_string(slot) + ".sav";
}

void SaveWithF5(uint32_t slot, uint32_t noise)
{
    GameSession::Key(kKeyF5);
    ASSERT_NE(GetMenuMode(), nullptr) << "F5 opened no menu";
    if (noise != 0) plat::Srand(noise);
    ASSERT_NO_FATAL_FAILURE(SaveOnTheSavePage(slot));
}

namespace {

// The engine's part and the library's block of a saved game.
struct SavedParts {
    SavedGameHeader header;
    std::string engine, library;
};

bool SplitSave(const std::string& bytes, SavedParts* out)
{
    plat::ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    if (!ReadSavedGameHeader(in, out->header) || out->header.engineLength > bytes.size() ||
        out->header.engineLength < kSavedGameHeaderSize)
        return false;
    out->engine = bytes.substr(0, out->header.engineLength);
    out->library = bytes.substr(out->header.engineLength);
    return true;
}

// The library block's description ("Saved Game: Day 1, 08:00, <site>, 0% completed").
std::string Description(const SavedParts& parts)
{
    constexpr size_t kAt = 13, kSize = 100;
    if (parts.library.size() < kAt + kSize) return {};
    const std::string field = parts.library.substr(kAt, kSize);
    return field.substr(0, field.find('\0'));
}

// Where two byte strings differ, as "first-last" ranges of offsets (and a size mismatch).
std::vector<std::string> Differences(const std::string& a, const std::string& b)
{
    std::vector<std::string> ranges;
    if (a.size() != b.size())
        ranges.push_back("size " + std::to_string(a.size()) + " != " + std::to_string(b.size()));
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n && ranges.size() < 20; ++i) {
        if (a[i] == b[i]) continue;
        size_t last = i;
        while (last + 1 < n && a[last + 1] != b[last + 1]) ++last;
        ranges.push_back(std::to_string(i) + "-" + std::to_string(last));
        i = last;
    }
    return ranges;
}

}  // namespace

void ShowEachConsolePanel(GameSession& game)
{
    const std::string house = HouseView();
    ASSERT_FALSE(house.empty()) << "no house view holds the console's button";
    ASSERT_TRUE(Reach(game, house)) << GameSession::PageName();
    ASSERT_EQ(GameSession::PageName(), house);
    const size_t logged = game.Log().size();
    const std::vector<uint8_t> before = ScreenPixels();

    ASSERT_NO_FATAL_FAILURE(OpenTheConsoleAndLogIn());

    const std::vector<PanelOpener> openers = PanelOpeners();
    ASSERT_FALSE(openers.empty());
    // The main menu's own panels by their buttons, then Enter on to the technical pages.
    for (const PanelOpener& opener : openers) {
        if (opener.holder->name == "menuscreen") {
            ASSERT_NO_FATAL_FAILURE(ShowPanel(opener));
        }
    }
    GameSession::Key(plat::VK_RETURN);
    ASSERT_NE(g_pConsole, nullptr);
    ASSERT_STREQ(g_pConsole->PageName(), "tech");
    // A technical item opens its data sheet as the panel.
    const pubwriter::Page* tech = ConsolePage("tech");
    ASSERT_NE(tech, nullptr);
    for (const pubwriter::Hotspot& h : tech->hotspots) {
        if (h.name.rfind("tech", 0) != 0 || h.name == "tech") continue;
        ClickCentre(h);
        ASSERT_NE(g_pConsole, nullptr);
        EXPECT_TRUE(g_pConsole->PanelPage().IsShown()) << h.name;
        EXPECT_EQ(std::string(g_pConsole->PanelPage().Name()).rfind(kDataSheetPrefix, 0), 0u)
            << h.name;
        break;
    }
    // Into the atmosphere's map by its ocean button: a unit seen through the map's window
    // opens its panel where it is clicked.
    ASSERT_TRUE(PressConsoleButton("totechat"));
    ASSERT_TRUE(PressConsoleButton("ocean"));
    ASSERT_STREQ(g_pConsole->PageName(), "atmZ");
    EXPECT_TRUE(ClickUnitInView("atmzoom"));
    // Every other panel page: the group, single, survey, utility, health, terminal and list
    // panels.
    for (const PanelOpener& opener : openers) {
        if (opener.holder->name != "menuscreen") {
            ASSERT_NO_FATAL_FAILURE(ShowPanel(opener));
        }
    }

    // The panel's close button closes it.
    ASSERT_TRUE(PressPanelButton("close"));
    EXPECT_FALSE(g_pConsole->PanelPage().IsShown());
    // A unit's panel opened again leaves the page's Exit where it can be clicked.
    ASSERT_STREQ(g_pConsole->PageName(), "atmZ");
    EXPECT_TRUE(ClickUnitInView("atmzoom"));
    const pubwriter::Page* main = ConsolePage(g_pConsole->PageName());
    ASSERT_NE(main, nullptr);
    const std::vector<uint8_t> console = ScreenPixels();
    for (const pubwriter::Hotspot& h : main->hotspots)
        if (h.action.verb == kVerbExitConsole) {
            ClickCentre(h);
            break;
        }
    EXPECT_EQ(g_pConsole, nullptr) << "the exit left the console open";
    // The view shows the house again at once, and keeps it; nothing of the console stays
    // around it, in the bands above and below the view.
    EXPECT_LT(ViewClearedPercent(), kMostCleared);
    EXPECT_EQ(ConsoleLeftOutsideView(before, console), 0u);
    GameSession::Wait(1000);
    EXPECT_EQ(g_bPageSuspended, 0u);
    EXPECT_EQ(GameSession::PageName(), house);
    EXPECT_LT(ViewClearedPercent(), kMostCleared);
    EXPECT_EQ(ConsoleLeftOutsideView(before, console), 0u);
    EXPECT_EQ(ConsoleFailures(game.Log(), logged), std::vector<std::string>{});
}

void SaveChangeAndLoadBack(GameSession& game)
{
    const std::string site = GameSession::PageName();
    ASSERT_FALSE(site.empty());
    // Escape opens the menu; its save page, slot 1.
    GameSession::Key(plat::VK_ESCAPE);
    ASSERT_NE(GetMenuMode(), nullptr) << "Escape opened no menu";
    ASSERT_TRUE(ClickMenu("jumpsave"));
    ASSERT_NO_FATAL_FAILURE(SaveOnTheSavePage(1));
    ASSERT_FALSE(game.StartFile(SlotFile(1)).empty());
    // Saving brings the world up to date, a step of its own: the same save made once more
    // at once is what a save of the loaded game must give.
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(3, kNoiseSeed));

    // The change: another site, and game time passing there.
    const std::string other = site == game_start::kFirstSite ? HouseView() : game_start::kFirstSite;
    ASSERT_TRUE(Reach(game, other)) << GameSession::PageName();
    GameSession::Wait(2000);
    ASSERT_EQ(GameSession::PageName(), other);

    // F6 opens the menu on its load page: slot 1.
    GameSession::Key(kKeyF6);
    ASSERT_NE(GetMenuMode(), nullptr) << "F6 opened no menu";
    ASSERT_EQ(GetMenuMode()->CurrentPage(), GetMenuMode()->LoadPage());
    ASSERT_TRUE(ClickMenu("loadgame1"));
    EXPECT_FALSE(IsMenuModeOn());
    EXPECT_EQ(GameSession::PageName(), site);

    ASSERT_NO_FATAL_FAILURE(SaveWithF5(2, kNoiseSeed));
    SavedParts reference, loaded;
    ASSERT_TRUE(SplitSave(game.StartFile(SlotFile(3)), &reference));
    ASSERT_TRUE(SplitSave(game.StartFile(SlotFile(2)), &loaded));
    EXPECT_STREQ(loaded.header.pageName, site.c_str());
    EXPECT_EQ(Description(loaded), Description(reference));
    EXPECT_EQ(Differences(reference.engine, loaded.engine), std::vector<std::string>{});
    EXPECT_EQ(Differences(reference.library, loaded.library), std::vector<std::string>{});
}

void ALoadRefusedInPlayChangesNothing(GameSession& game)
{
    constexpr uint32_t kWalkSeed = 23;
    constexpr size_t kVersionAt = 113;  // in the library's block
    const std::string site = GameSession::PageName();
    const uint32_t loopsHere = GameSession::LoopedSoundsPlaying();
    ASSERT_GT(loopsHere, 0u) << "no looped sound at " << site;
    // Slot 2 for the control walk; slot 1 made out of date, one version below the library's.
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(2, kNoiseSeed));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1, kNoiseSeed));
    std::string old = game.StartFile(SlotFile(1));
    SavedParts parts;
    ASSERT_TRUE(SplitSave(old, &parts));
    ASSERT_GT(parts.library.size(), kVersionAt + 4);
    old[parts.header.engineLength + kVersionAt] -= 1;
    game.WriteStartFile(SlotFile(1), old);
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(3, kNoiseSeed));
    const size_t logged = game.Log().size();

    // The out-of-date slot counts as used: its click reaches the library, which refuses it.
    GameSession::Key(kKeyF6);
    ASSERT_NE(GetMenuMode(), nullptr) << "F6 opened no menu";
    ASSERT_TRUE(ClickMenu("loadgame1"));
    EXPECT_TRUE(IsMenuModeOn()) << "the refused load closed the menu";
    for (int i = 0; i < kMostEscapes && IsMenuModeOn(); ++i) GameSession::Key(plat::VK_ESCAPE);
    ASSERT_FALSE(IsMenuModeOn());
    EXPECT_EQ(GameSession::PageName(), site);
    EXPECT_EQ(GameSession::LoopedSoundsPlaying(), loopsHere);
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(4, kNoiseSeed));
    SavedParts before, after;
    ASSERT_TRUE(SplitSave(game.StartFile(SlotFile(3)), &before));
    ASSERT_TRUE(SplitSave(game.StartFile(SlotFile(4)), &after));
    EXPECT_EQ(Differences(before.engine, after.engine), std::vector<std::string>{});
    EXPECT_EQ(Differences(before.library, after.library), std::vector<std::string>{});

    plat::Srand(kWalkSeed);
    std::string arrival;
    ASSERT_TRUE(WalkOnToTheNextSite(&arrival)) << "no walk on from " << site;
    const uint32_t loopsThere = GameSession::LoopedSoundsPlaying();
    EXPECT_GT(loopsThere, 0u) << "no looped sound at " << arrival;
    const std::string log = game.Log().substr(logged);
    EXPECT_EQ(log.find("PlayLoopedWav failed"), std::string::npos);

    // The control: the game as it was saved before, loaded, and the same walk.
    GameSession::Key(kKeyF6);
    ASSERT_NE(GetMenuMode(), nullptr) << "F6 opened no menu";
    ASSERT_TRUE(ClickMenu("loadgame2"));
    ASSERT_FALSE(IsMenuModeOn());
    ASSERT_EQ(GameSession::PageName(), site);
    plat::Srand(kWalkSeed);
    std::string controlArrival;
    ASSERT_TRUE(WalkOnToTheNextSite(&controlArrival));
    EXPECT_EQ(controlArrival, arrival);
    EXPECT_EQ(loopsThere, GameSession::LoopedSoundsPlaying());
}

namespace {

// The load page that F6 opens: of `candidates`, the one slot `slot`'s label reads as presented
// (or what it reads instead). The menu is left again.
std::string LoadSlotReads(uint32_t slot, const std::vector<std::string>& candidates)
{
    GameSession::Key(kKeyF6);
    const std::string read = SlotLabelAsShown(slot, candidates);
    for (int i = 0; i < kMostEscapes && IsMenuModeOn(); ++i) GameSession::Key(plat::VK_ESCAPE);
    EXPECT_FALSE(IsMenuModeOn());
    return read;
}

void PutWord(std::string& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

uint32_t WordAt(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

// The objects' block of a saved game: behind the header, and behind the console's block when
// the console was open; its counts first (objects, moveable objects, drop-zones, icons on the
// bar), then a record per object, its name first.
constexpr size_t kDropZonesInBlock = 8;
constexpr size_t kIconsInBlock = 12;
constexpr size_t kFirstRecordInBlock = 16;
constexpr size_t kObjectRecordSize = 88;
// A slot's label when the engine does not answer whether its objects are the publication's.
constexpr char kUnchecked[] = " - could not be checked";
// Why a refused slot of an earlier version was not loaded, on its label.
constexpr char kEarlierWhy[] = "saved by an earlier version";
size_t ObjectsBlockAt(const std::string& saved, const SavedParts& parts)
{
    return parts.header.consoleOpen == 1
               ? kSavedGameHeaderSize + 4 + WordAt(saved, kSavedGameHeaderSize)
               : kSavedGameHeaderSize;
}

// Slot `slot` picked on the load page F6 opens: refused, the menu stays up and the label reads
// "Not loaded (`why`) - " before `label` (one of `labels`); the menu is left again and the game
// goes on where it was. The log's lines since.
std::string PickARefusedSlot(GameSession& game, uint32_t slot, const std::string& label,
                             const std::string& why, const std::vector<std::string>& labels)
{
    const std::string site = GameSession::PageName();
    const size_t logged = game.Log().size();
    GameSession::Key(kKeyF6);
    EXPECT_NE(GetMenuMode(), nullptr) << "F6 opened no menu";
    EXPECT_TRUE(ClickMenu(("loadgame" + std::to_string(slot)).c_str()));
    EXPECT_TRUE(IsMenuModeOn()) << "the refused load closed the menu";
    std::vector<std::string> read = labels;
    const std::string refused = "Not loaded (" + why + ") - ";
    for (const std::string& l : labels) read.push_back(refused + l);
    EXPECT_EQ(SlotLabelAsShown(slot, read), refused + label);
    for (int i = 0; i < kMostEscapes && IsMenuModeOn(); ++i) GameSession::Key(plat::VK_ESCAPE);
    EXPECT_FALSE(IsMenuModeOn());
    EXPECT_EQ(GameSession::PageName(), site);
    return game.Log().substr(logged);
}

}  // namespace

void SeeASaveOfAnEarlierVersionOutOfDate(GameSession& game)
{
    constexpr uint32_t kSlot = 2;
    constexpr size_t kVersionAt = 113;  // in the library's block
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlot));
    const std::string saved = game.StartFile(SlotFile(kSlot));
    SavedParts parts;
    ASSERT_TRUE(SplitSave(saved, &parts));
    ASSERT_EQ(parts.header.consoleOpen, 0u);
    const size_t objects = ObjectsBlockAt(saved, parts);
    ASSERT_GT(WordAt(saved, objects), 1u);
    ASSERT_GT(parts.library.size(), kVersionAt + 4);

    // The same game as an earlier version wrote it: one place for an object fewer; the same
    // counts with an object named otherwise; the library's block of an earlier version. And
    // damaged: more icons on the bar than objects.
    std::string earlier = saved;
    PutWord(earlier, objects + kDropZonesInBlock, WordAt(saved, objects + kDropZonesInBlock) - 1);
    std::string renamed = saved;
    renamed.replace(objects + kFirstRecordInBlock + kObjectRecordSize, 6, "GHOST\0", 6);
    std::string oldBlock = saved;
    oldBlock[parts.header.engineLength + kVersionAt] -= 1;
    std::string damaged = saved;
    PutWord(damaged, objects + kIconsInBlock, WordAt(saved, objects) + 1);

    const std::string current = Description(parts);
    const std::string outOfDate = "Out of date file: Saved Game " + std::to_string(kSlot) + ".sav";
    const std::vector<std::string> labels = {current, outOfDate, current + kUnchecked};
    EXPECT_EQ(LoadSlotReads(kSlot, labels), current);
    // Each is picked and refused with its own reason.
    constexpr char kEarlierLine[] = "comes from an earlier version of the game";
    constexpr char kRenamedLine[] = "Unknown game object ('GHOST')";
    constexpr char kDamagedLine[] = "Invalid game objects data in the saved-game file";
    const struct {
        const char* what;
        const std::string* file;
        const std::string& label;
        const char* line;  // null: the library refuses it, and says so in the log
        const char* notLine;
        const char* why;  // what the refused slot's label says of it
    } kFiles[] = {
        {"the library's block of an earlier version", &oldBlock, outOfDate, nullptr, kDamagedLine,
         kEarlierWhy},
        {"one drop-zone fewer", &earlier, outOfDate, kEarlierLine, kDamagedLine, kEarlierWhy},
        {"an object named otherwise", &renamed, outOfDate, kRenamedLine, kDamagedLine, kEarlierWhy},
        // Damage is no version: the slot keeps its description, and its own refusal.
        {"damaged", &damaged, current, kDamagedLine, kEarlierLine, "the file is damaged"},
    };
    for (const auto& f : kFiles) {
        SCOPED_TRACE(f.what);
        game.WriteStartFile(SlotFile(kSlot), *f.file);
        EXPECT_EQ(LoadSlotReads(kSlot, labels), f.label);
        const std::string log = PickARefusedSlot(game, kSlot, f.label, f.why, labels);
        if (f.line != nullptr) {
            EXPECT_NE(log.find(f.line), std::string::npos) << log;
        }
        EXPECT_EQ(log.find(f.notLine), std::string::npos) << log;
    }
}

// With the console open the load page opens over it: a save of an earlier version (one place
// for an object fewer), made with the console open, reads out of date there as over a page.
void SeeAnOutOfDateSaveOverTheConsole(GameSession& game)
{
    constexpr uint32_t kSlot = 3;
    const std::string house = HouseView();
    ASSERT_FALSE(house.empty()) << "no house view holds the console's button";
    ASSERT_TRUE(Reach(game, house)) << GameSession::PageName();
    ASSERT_NO_FATAL_FAILURE(OpenTheConsoleAndLogIn());
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlot));
    ASSERT_NE(g_pConsole, nullptr) << "the save closed the console";
    std::string saved = game.StartFile(SlotFile(kSlot));
    SavedParts parts;
    ASSERT_TRUE(SplitSave(saved, &parts));
    ASSERT_EQ(parts.header.consoleOpen, 1u);
    const size_t zones = ObjectsBlockAt(saved, parts) + kDropZonesInBlock;
    const std::string current = Description(parts);
    const std::string outOfDate = "Out of date file: Saved Game " + std::to_string(kSlot) + ".sav";
    // What the slot reads when the engine does not answer the library's question.
    const std::vector<std::string> labels = {current, outOfDate, current + kUnchecked};
    EXPECT_EQ(LoadSlotReads(kSlot, labels), current);
    PutWord(saved, zones, WordAt(saved, zones) - 1);
    game.WriteStartFile(SlotFile(kSlot), saved);
    EXPECT_EQ(LoadSlotReads(kSlot, labels), outOfDate);
    const std::string log = PickARefusedSlot(game, kSlot, outOfDate, kEarlierWhy, labels);
    EXPECT_NE(log.find("comes from an earlier version of the game"), std::string::npos) << log;
    EXPECT_NE(g_pConsole, nullptr) << "the refused load closed the console";
}

void SeeNoSaveAfterTheEnding(GameSession& game)
{
    std::vector<std::string> slots;
    for (uint32_t n = 1; n <= kMenuSlotCount; ++n) slots.push_back(game.StartFile(SlotFile(n)));
    const pubwriter::Page top = sample::MenuTopPage("Save: the game is over");
    const auto shown = [] {
        const TCMenuMode* menu = GetMenuMode();
        if (menu == nullptr) return "no menu";
        if (menu->CurrentPage() == menu->TopPage()) return "the menu's top page";
        return menu->CurrentPage() == menu->SavePage() ? "the save page" : "another page";
    };
    for (const uint32_t key : {uint32_t{plat::VK_ESCAPE}, kKeyF5}) {
        SCOPED_TRACE(key == kKeyF5 ? "the save key" : "Escape");
        GameSession::Key(key);
        ASSERT_NE(GetMenuMode(), nullptr) << "no menu after the ending";
        EXPECT_STREQ(shown(), "the menu's top page");
        EXPECT_TRUE(MenuPictureShown(top, "greyedsave"))
            << "the menu's save does not say that the game is over";
        ASSERT_TRUE(ClickMenu("jumpsave")) << "no save to click on " << shown();
        EXPECT_STREQ(shown(), "the menu's top page") << "after a click on the save";
        for (int i = 0; i < kMostEscapes && IsMenuModeOn(); ++i) GameSession::Key(plat::VK_ESCAPE);
        ASSERT_FALSE(IsMenuModeOn());
    }
    for (uint32_t n = 1; n <= kMenuSlotCount; ++n)
        EXPECT_EQ(game.StartFile(SlotFile(n)), slots[n - 1]) << "slot " << n << " was written";
}

void NewGameFromTheMenu(GameSession& game)
{
    // The death page takes Escape only once its movie has played: a few tries a second apart.
    for (int i = 0; i < kMostEscapes && GetMenuMode() == nullptr; ++i) {
        if (i > 0) GameSession::Wait(1000);
        GameSession::Key(plat::VK_ESCAPE);
    }
    ASSERT_NE(GetMenuMode(), nullptr) << "Escape opened no menu on " << GameSession::PageName();
    ASSERT_EQ(GetMenuMode()->CurrentPage(), GetMenuMode()->TopPage());
    // The new game starts inside the click: the game's clock runs again from the file's time.
    ASSERT_TRUE(ClickMenu("newgame"));
    EXPECT_FALSE(IsMenuModeOn());
    EXPECT_EQ(GameSession::PageName(), game_start::kFirstSite);

    // The game as the new game's file has it: its day, time, site and score.
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(4));
    SavedParts fresh, now;
    ASSERT_TRUE(SplitSave(game.StartFile("newgame.sav"), &fresh));
    ASSERT_TRUE(SplitSave(game.StartFile(SlotFile(4)), &now));
    EXPECT_STREQ(now.header.pageName, fresh.header.pageName);
    EXPECT_EQ(Description(now), Description(fresh));
}

/*
 * Sets up a small running publication and describes the same state again as input for the
 * saved-game writer, so that a test can edit one field, write the file and load it. Start must
 * come first: it keeps the object recipes that Game later turns into saved objects, and it obtains
 * the probe that Take reads. Both sides share the zone names DZ0 to DZ5, the page name HOME and
 * the cursor flags of 1, so a change to one needs the same change in the other. The engine state
 * is global, so it is reset before and after each test.
 */
#include "tests/engine/session/saved_game_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_settings.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "engine/session/saved_game_file.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/return_zoom.h"
#include "engine/window/view_scroll.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

// One zone for each moveable object, since Objects gives object i the start zone i. Game also
// writes this number into the file as its drop-zone count.
constexpr uint32_t kZones = 6;

void ResetSavedState()
{
    g_ReturnZoom = ReturnZoomState{};
    g_ConsoleAccess = ConsoleAccessState{};
    g_ParticleOverlay = TCParticleOverlayState{};
    g_SavedGameHooks = TCSavedGameHooks{};
    g_bHCentreCursorPastTop = 1;
    g_bHCentreCursorPastBottom = 1;
}

}  // namespace

void SavedGameFixture::SetUp()
{
    ObjectsFixture::SetUp();
    g_PageHistory.Clear();
    ResetPageJumpState();
    g_ActionServices = TCActionServices{};
    ResetSavedState();
}

void SavedGameFixture::TearDown()
{
    // The probe is still null if a test ended before Start obtained it.
    if (probe != nullptr) probe->inside = nullptr;
    ResetPageJumpState();
    g_ActionServices = TCActionServices{};
    g_PageTable.Free();
    ResetSavedState();
    ObjectsFixture::TearDown();
}

std::vector<pubwriter::GameObjectRecipe> SavedGameFixture::Objects()
{
    std::vector<pubwriter::GameObjectRecipe> objects;
    const char* names[] = {"APPLE", "HAT", "CAP", "ROCK", "PEAR", "PLUM"};
    for (uint32_t i = 0; i < 6; ++i) {
        const uint8_t index = static_cast<uint8_t>(10 + i);
        // Simple supplies the first picture; the two pushed after it are numbers 2 (8 by 8, held
        // and worn) and 3 (70 by 56, the icon). The colour index is 10 + i, so APPLE is 10 and
        // PLUM is 15.
        pubwriter::GameObjectRecipe o = Simple(names[i], i, Solid(10, 10, index));
        o.images.push_back(Solid(8, 8, index));
        o.images.push_back(Solid(70, 56, index));
        o.pictures.holding = {{2, 0, 0, false, 0, 0}};
        o.pictures.icon = 3;
        o.pictures.wornIcon = 3;
        o.pictures.wearing = {2, 0, 0, false, 0, 0};
        o.wearable = true;
        objects.push_back(o);
    }
    // The start zone 0xFFFFFFFF stands for none, as a fixed object has no drop-zone. Being last
    // makes it object 6, and the tests' enums depend on that order.
    pubwriter::GameObjectRecipe statue = Simple("STATUE", 0xFFFFFFFF, Solid(10, 10, 30));
    statue.moveable = false;
    objects.push_back(statue);
    return objects;
}

void SavedGameFixture::Start(const std::vector<pubwriter::GameObjectRecipe>& objects)
{
    objects_ = objects;
    pubwriter::Page home = ColumnPage("HOME", 640, 368);
    std::vector<pubwriter::DropZone> zones;
    for (uint32_t i = 0; i < kZones; ++i) {
        // Zones are 40 pixels wide with gaps of 20: zone 0 spans 20 to 59 and zone 5 spans 320 to
        // 359, well inside the 640 of the page.
        const int32_t left = 20 + 60 * static_cast<int32_t>(i);
        home.hotspots.push_back(DropHotspot(left, 100, left + 39, 139));
        zones.push_back({1, i, "HOME", "DZ" + std::to_string(i), 1});
    }
    const std::vector<pubwriter::Page> pages = {home, ColumnPage("OTHER", 640, 368),
                                                ColumnPage("PANO", 2560, 1024, kPageWrapAround)};
    ASSERT_TRUE(pubwriter::WritePageFile(HostPath("D", "VIVDATA/PAGES.DAT"), pages));
    ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
    SetDropZones(zones);
    // No objects file at all: a publication without objects.
    if (objects.empty()) {
        ASSERT_TRUE(g_GameObjects.Load());
    } else {
        ASSERT_TRUE(LoadObjects({objects}));
    }
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    InstallActionLinks();
    ASSERT_TRUE(CreateStatusBar());
    ASSERT_NE(StartProbe(), nullptr);
    ASSERT_TRUE(DoPageJump(1, false, nullptr, false, false));
    // The probe agrees to saves and loads unless a test changes these answers afterwards. Events
    // from starting up are then dropped, so that tests see only their own.
    probe->answers[23] = 1;
    probe->answers[24] = 1;
    probe->events.clear();
}

pubwriter::SavedGame SavedGameFixture::Game() const
{
    pubwriter::SavedGame game;
    game.title = g_szAppTitle;
    game.pageName = "HOME";
    const plat::Palette palette = TestPalette();
    // Each entry takes four bytes and the fourth is left as the writer has it, so entry 20 starts
    // at byte 80.
    for (size_t i = 0; i < palette.size(); ++i) {
        game.palette[i * 4] = palette[i].r;
        game.palette[i * 4 + 1] = palette[i].g;
        game.palette[i * 4 + 2] = palette[i].b;
    }
    game.stopAtTop = game.stopAtBottom = 1;
    game.dropZoneCount = kZones;
    for (const pubwriter::GameObjectRecipe& recipe : objects_) {
        pubwriter::SavedObject o;
        o.name = recipe.name;
        o.usageCount = recipe.usageCount;
        o.weight = recipe.weight;
        // A fixed object keeps empty place names and no group images. A moveable one has its home
        // and its present place alike, as after a fresh start.
        if (recipe.moveable) {
            ++game.moveableCount;
            const std::string zone = "DZ" + std::to_string(recipe.startDropZone);
            o.dropPage = o.homePage = "HOME";
            o.dropHotspot = o.homeHotspot = zone;
            o.groupImages = static_cast<uint32_t>(recipe.pictures.holding.size());
        }
        game.objects.push_back(o);
    }
    return game;
}

pubwriter::SavedObject& SavedGameFixture::Object(pubwriter::SavedGame& game,
                                                 const std::string& name) const
{
    for (pubwriter::SavedObject& o : game.objects)
        if (o.name == name) return o;
    // The failure is recorded, but a reference must still be returned, so the first object stands
    // in. The game therefore needs at least one object.
    ADD_FAILURE() << "no object " << name;
    return game.objects.front();
}

void SavedGameFixture::WriteSave(const std::string& name, const std::vector<uint8_t>& bytes)
{
    WriteHostFile("C", name, std::string(bytes.begin(), bytes.end()));
}

// A file that cannot be opened gives an empty vector, so callers see it as a wrong size or
// content.
std::vector<uint8_t> SavedGameFixture::ReadSave(const std::string& name) const
{
    std::ifstream in(HostPath("C", name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

SavedGameFixture::Snapshot SavedGameFixture::Take() const
{
    Snapshot s;
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        s.states.push_back(g_GameObjects.StateOf(n)->state);
        s.dropZones.push_back(g_GameObjects.StateOf(n)->dropZone);
    }
    s.held = g_GameObjects.HeldObject();
    // Empty slots are included as -1, so the list has the same length however much is worn.
    for (uint32_t i = 0; i < kMaxWornObjects; ++i)
        s.worn.push_back(g_GameObjects.GetWornSlot(i).object);
    uint32_t icons = 0;
    g_ObjectsStatusBar.GetIconCount(&icons);
    for (uint32_t i = 0; i < icons; ++i)
        s.icons.push_back(g_ObjectsStatusBar.GetObjectAt(static_cast<int32_t>(i)));
    s.page = g_dwCurrentPage;
    s.objectsOff = g_bGameObjectsOff;
    s.zoomRecorded = g_ReturnZoom.recorded;
    // Counting load events lets a comparison of two snapshots also show whether a refused load had
    // already reached the library.
    for (const ProbeEvent& e : probe->events) s.loadEvents += e.slot == 24 ? 1 : 0;
    return s;
}

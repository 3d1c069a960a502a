// A player's hands on the running game and what the engine shows them, shared by the steps:
// keys, clicks where the page draws a hotspot, the right button, the held object used, the
// page shown, where an object lies, the sounds and movies playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/console/console.h"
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
#include "tools/make_game/game_publication.h"
#include "tools/make_sample/console_publication.h"

namespace {

constexpr uint32_t kKeySpace = 0x20;
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kTypedWordPause = 2500;
// An object picked up comes into the hand within a second of the clock.
constexpr uint32_t kPickUpSettle = 1000;

// The engine's sounds or movies playing now from a file whose path holds `part`.
template <class Table>
uint32_t PlayingFrom(Table& table, uint32_t slots, const std::string& part)
{
    uint32_t playing = 0;
    for (uint32_t h = 0; h < slots; ++h) {
        const auto* media = table.Get(h);
        if (media != nullptr && media->IsPlaying() &&
            plat::AsciiLower(media->Path()).find(plat::AsciiLower(part)) != std::string::npos)
            ++playing;
    }
    return playing;
}

}  // namespace

plat::Point ViewCentre()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

void RightClickAt(plat::Point screen)
{
    GameSession::MoveTo(screen);
    plat::PostMessage(g_hMainWindow, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                      plat::MakePointParam(screen.x, screen.y));
    plat::PostMessage(g_hMainWindow, plat::WM_RBUTTONUP, 0,
                      plat::MakePointParam(screen.x, screen.y));
    plat::RunUntilIdle();
}

// Page names compare as the engine compares them: without regard to case.
bool Shows(const std::string& page)
{
    return plat::EqualsNoCase(GameSession::PageName().c_str(), page.c_str());
}

// A key pressed or let go alone, as a hand holding it down would.
void KeyState(uint32_t virtualKey, bool down)
{
    plat::NoteKeyState(virtualKey, down);
    plat::PostMessage(g_hMainWindow, down ? plat::WM_KEYDOWN : plat::WM_KEYUP, virtualKey,
                      plat::MakeKeyData(1, 0, false, !down, !down));
    plat::RunUntilIdle();
}

// A click on a hotspot of the main page. On a view larger than the screen the cursor stays at
// the centre and pans the view; with Ctrl held it moves freely, as a player points with it.
bool ClickHotspot(const std::string& hotspot)
{
    KeyState(plat::VK_CONTROL, true);
    plat::Point at{};
    const bool found = GameSession::BringIntoView(hotspot, &at);
    if (found) GameSession::ClickAt(at);
    KeyState(plat::VK_CONTROL, false);
    return found;
}

Zone ZoneOf(int32_t dropZone)
{
    DropZoneRecord record;
    if (dropZone < 0 || !g_PublicationData.GetDropZone(static_cast<uint32_t>(dropZone), &record))
        return {};
    return {record.szPageName, record.szHotspotName};
}

// The volume the engine plays a loaded wave at, found by the end of its file name; false when
// no loaded wave has that name.
bool WaveVolume(const std::string& file, int32_t* volume)
{
    for (uint32_t h = 0; h < kWaveSoundSlots; ++h) {
        const WaveSound* sound = g_aWaveSounds.Get(h);
        if (sound == nullptr || !sound->IsPlaying()) continue;
        const std::string path = sound->Path();
        if (path.size() >= file.size() &&
            plat::EqualsNoCase(path.c_str() + path.size() - file.size(), file.c_str())) {
            *volume = sound->Volume();
            return true;
        }
    }
    return false;
}

uint32_t WavesPlayingFrom(const std::string& part)
{
    return PlayingFrom(g_aWaveSounds, kWaveSoundSlots, part);
}

uint32_t MoviesPlayingFrom(const std::string& part)
{
    return PlayingFrom(g_aAviMovies, kAviMovieSlots, part);
}

void ZoomOut()
{
    RightClickAt(ViewCentre());
    GameSession::Wait(200);
}

bool UseHeldObjectOn(const std::string& hotspot)
{
    return UseHeldObjectOn(hotspot, kTypedWordPause);
}

bool UseHeldObjectOn(const std::string& hotspot, uint32_t pause)
{
    const bool found = UseHeldObjectAtOnce(hotspot);
    GameSession::Wait(pause > kControlSettle ? pause - kControlSettle : 0);
    return found;
}

int32_t PickUpAnObjectHere(int32_t except)
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (static_cast<int32_t>(n) == except || state->state != kObjectInDropZone) continue;
        const Zone zone = ZoneOf(state->dropZone);
        if (!Shows(zone.page) || !ClickHotspot(zone.hotspot)) continue;
        PassAtWalkingPace(kPickUpSettle);
        // A place a click does not take from (an animal's) leaves the others to try.
        if (g_GameObjects.HeldObject() == static_cast<int32_t>(n)) return static_cast<int32_t>(n);
    }
    return -1;
}

bool Stash(int32_t object)
{
    if (object < 0) return false;
    GameSession::Key('S');
    GameSession::Wait(kTypedWordPause);
    return g_GameObjects.StateOf(static_cast<uint32_t>(object))->state == kObjectStashed;
}

bool Unstash(int32_t object)
{
    KeyState(plat::VK_SHIFT, true);
    if (BringIconUnderBarCentre(object)) {
        plat::Point icon{};
        g_ObjectsStatusBar.GetCursorPos(&icon);
        GameSession::ClickAt(icon);
    }
    KeyState(plat::VK_SHIFT, false);
    GameSession::Wait(kTypedWordPause);
    return g_GameObjects.HeldObject() == object;
}

int32_t ObjectNamed(const std::string& wanted)
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        char name[kObjectNameSize] = {};
        g_GameObjects.GetName(n, name);
        if (plat::EqualsNoCase(name, wanted.c_str())) return static_cast<int32_t>(n);
    }
    return -1;
}

// With the cursor held on the objects bar: moved along it, as a hand moves the mouse, to its
// first icon and then one cell at a time until the object's icon rests under the centre.
bool BringIconUnderBarCentre(int32_t object)
{
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    uint32_t icons = 0;
    g_ObjectsStatusBar.GetIconCount(&icons);
    for (uint32_t i = 0; i < icons; ++i) GameSession::MoveTo({bar.left + 1, centre.y});
    for (uint32_t i = 0; i < icons; ++i) {
        if (g_ObjectsStatusBar.GetObjectUnderCursor() == object) return true;
        GameSession::MoveTo({centre.x + static_cast<int32_t>(kStatusBarCellPitch), centre.y});
    }
    return g_ObjectsStatusBar.GetObjectUnderCursor() == object;
}

// A picture of the page shown.
bool PictureShown(const std::string& image)
{
    // A hotspot's faces bear its name but are no named pictures.
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments()) {
        if (!(o.flags & kOrnamentFace) && plat::EqualsNoCase(o.szName, image.c_str()))
            return !(o.flags & kOrnamentInvisible);
    }
    return false;
}

void OpenTheConsoleAndLogIn()
{
    ASSERT_TRUE(GameSession::Click(gamepub::kConsoleHotspot));
    ASSERT_NE(g_pConsole, nullptr) << "the console's button opened no console";
    // The log-in once per game: its text typed and Enter.
    if (std::strcmp(g_pConsole->PageName(), "initial") == 0)
        GameSession::Type(std::string(sample::console::kAccessTexts[0].text) + "\r");
    ASSERT_NE(g_pConsole, nullptr);
    ASSERT_STREQ(g_pConsole->PageName(), "menuscreen");
}

std::string ClickAnInsectAsItShows(const std::string& prefix, uint32_t reaction)
{
    // An insect shows now and then: looked for this often, for at most this long.
    constexpr uint32_t kLook = 100;
    constexpr uint32_t kInsectsMost = 120000;
    const auto lit = [&prefix] {
        for (int slot = 1; slot <= 7; ++slot) {
            const std::string button = "b" + prefix + "_" + std::to_string(slot);
            if (Enabled(button)) return button;
        }
        return std::string();
    };
    std::string shown = lit();
    for (uint32_t waited = 0; shown.empty() && waited < kInsectsMost; waited += kLook) {
        GameSession::Wait(kLook);
        shown = lit();
    }
    if (shown.empty()) return "";
    // The player keeps it in sight while reaching for it: gone meanwhile, it was missed.
    for (uint32_t waited = 0; waited < reaction; waited += kLook) {
        GameSession::Wait(std::min(kLook, reaction - waited));
        if (!Enabled(shown)) return "";
    }
    if (!ClickHotspot(shown)) return "";
    GameSession::Wait(kControlSettle);
    return shown;
}

bool UseOnTheBar(int32_t object)
{
    KeyState(plat::VK_SHIFT, true);
    const bool under = BringIconUnderBarCentre(object);
    if (under) GameSession::Key(kKeySpace);
    KeyState(plat::VK_SHIFT, false);
    GameSession::Wait(kTypedWordPause);
    return under;
}

bool UseHeldObjectAtOnce(const std::string& hotspot)
{
    KeyState(plat::VK_CONTROL, true);
    plat::Point at{};
    const bool found = GameSession::BringIntoView(hotspot, &at);
    if (found) {
        GameSession::MoveTo(at);
        GameSession::Key(kKeySpace);
    }
    KeyState(plat::VK_CONTROL, false);
    GameSession::Wait(kControlSettle);
    return found;
}

std::string FuseHolder(bool full)
{
    for (int n = 1; n <= 24; ++n) {
        const std::string zone = "FUSE_" + std::to_string(n);
        if (GameSession::FindHotspot("b" + zone) < 0 || !Enabled("b" + zone)) continue;
        bool lying = false;
        for (uint32_t o = 0; o < g_GameObjects.Count(); ++o) {
            const GameObjectState* state = g_GameObjects.StateOf(o);
            lying = lying ||
                    (state->state == kObjectInDropZone &&
                     plat::EqualsNoCase(ZoneOf(state->dropZone).hotspot.c_str(), zone.c_str()) &&
                     Shows(ZoneOf(state->dropZone).page));
        }
        if (lying == full) return "b" + zone;
    }
    return "";
}

void TakeADoseAtTheDispenser(GameSession& game)
{
    ASSERT_TRUE(TakeUp(game, ObjectNamed("medipass"))) << "no medical pass in the hand";
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(GameSession::Click("bDisAdren"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(GameSession::Click("bAdren"));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), ObjectNamed("adren1")) << "no dose in the hand";
    ZoomOut();
    ASSERT_TRUE(WaitForPage("PH12")) << GameSession::PageName();
}

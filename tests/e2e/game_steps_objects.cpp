// The carried objects as a player sees them: an object lying in a drop-zone of a view shows its
// picture with its key colour let through to the page, and Shift shows the objects bar with the
// picture of an object stashed on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/display/display_manager.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/publication_data.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr uint32_t kKeyS = 'S';
// The house, where objects lie in drop-zones in a new game.
constexpr char kHouse[] = "PH1";

std::string ZoneHotspot(int32_t dropZone)
{
    DropZoneRecord record;
    if (dropZone < 0 || !g_PublicationData.GetDropZone(static_cast<uint32_t>(dropZone), &record) ||
        !plat::EqualsNoCase(record.szPageName, kHouse))
        return {};
    return record.szHotspotName;
}

// How many pixels of the back buffer within `area` hold `index`, and how many there are.
struct Count {
    uint32_t index = 0;
    uint32_t all = 0;
};

// In the view, the pixels that show the main page inside the hotspot's rectangle.
Count CountInHotspot(const std::string& hotspot, uint8_t index)
{
    Count count;
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    if (found < 0) return count;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            plat::Point p{x - area.left, y - area.top};
            if (!page.ScreenToPage(p) || p.x < h.left || p.x > h.right || p.y < h.top ||
                p.y > h.bottom)
                continue;
            ++count.all;
            if (GetBackBuffer()->PixelAt(x, y) == index) ++count.index;
        }
    }
    return count;
}

Count CountInRect(const plat::Rect& rect, uint8_t index)
{
    Count count;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        for (int32_t x = rect.left; x < rect.right; ++x) {
            ++count.all;
            if (GetBackBuffer()->PixelAt(x, y) == index) ++count.index;
        }
    }
    return count;
}

}  // namespace

void SeeObjectsInDropZonesAndOnTheBar(GameSession& game)
{
    ASSERT_TRUE(Reach(game, kHouse)) << GameSession::PageName();
    ASSERT_EQ(GameSession::PageName(), kHouse);
    int32_t lying = -1;
    std::string lyingIn;
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* s = g_GameObjects.StateOf(n);
        const std::string hotspot = ZoneHotspot(s->dropZone);
        if (s->state != kObjectInDropZone || hotspot.empty() || s->normal == nullptr) continue;
        SCOPED_TRACE(hotspot);
        plat::Point at{};
        ASSERT_TRUE(GameSession::BringIntoView(hotspot, &at));
        // Turned there, the view is drawn afresh at the next frame.
        GameSession::Wait(100);
        // The picture's corners are its key colour: the page shows through them, and its
        // middle shows the picture.
        const uint8_t middle = s->normal->PixelAt(s->normal->Width() / 2, s->normal->Height() / 2);
        ASSERT_NE(middle, sample::kKeyCyan);
        const Count key = CountInHotspot(hotspot, sample::kKeyCyan);
        EXPECT_GT(key.all, 0u) << "the drop-zone is out of view";
        EXPECT_EQ(key.index, 0u) << "the picture's key colour shows";
        EXPECT_GT(CountInHotspot(hotspot, middle).index, 0u) << "the picture does not show";
        lying = static_cast<int32_t>(n);
        lyingIn = hotspot;
    }
    ASSERT_GE(lying, 0) << "nothing lies in a drop-zone of " << kHouse;

    // Picked up and stashed with S: its icon is its picture. Shift held and the mouse moved,
    // the bar shows it; let go, the bar is an empty band again.
    const GameObjectState& stashed = *g_GameObjects.StateOf(static_cast<uint32_t>(lying));
    const uint8_t middle =
        stashed.normal->PixelAt(stashed.normal->Width() / 2, stashed.normal->Height() / 2);
    ASSERT_TRUE(ClickHotspot(lyingIn));
    ASSERT_EQ(g_GameObjects.HeldObject(), lying);
    GameSession::Key(kKeyS);
    ASSERT_EQ(stashed.state, kObjectStashed);
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    EXPECT_EQ(CountInRect(bar, middle).index, 0u);
    KeyState(plat::VK_SHIFT, true);
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    GameSession::MoveTo(centre);
    EXPECT_GT(CountInRect(bar, middle).index, 0u) << "the bar does not show the stashed object";
    EXPECT_EQ(CountInRect(bar, sample::kKeyCyan).index, 0u) << "the icon's key colour shows";
    KeyState(plat::VK_SHIFT, false);
    EXPECT_EQ(CountInRect(bar, middle).index, 0u);
}

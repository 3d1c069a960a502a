/*
 * Takes a look at the current page, its enabled hotspots and view pixels, and compares looks taken
 * on either side of a save and load. Each look first puts the pointer aside and lets the controls
 * settle, so two looks differ by the page itself.
 */
#include "tests/e2e/game_page_look.h"

#include <gtest/gtest.h>

#include "engine/window/main_wnd.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"

PageLook LookAtThePage()
{
    PointerAside();
    PassAtWalkingPace(kControlSettle);
    PageLook look{GameSession::PageName(), {}, {}};
    for (const std::string& hotspot : GameSession::HotspotNames())
        if (Enabled(hotspot)) look.lit.push_back(hotspot);
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    // The rectangle starts at 0,0 because it is relative to the view, not the window.
    look.pixels = ViewPixelsIn({0, 0, area.right - area.left, area.bottom - area.top});
    return look;
}

void ExpectTheSameAfterALoad(const char* when, double settled)
{
    SCOPED_TRACE(when);
    const PageLook before = LookAtThePage();
    // What the page changes by itself (rain falling over it) in a look's time is no change.
    const double moving = ShareChanged(before.pixels, LookAtThePage().pixels);
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1, 11));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    ASSERT_TRUE(WaitForPage(before.page)) << "loaded at '" << GameSession::PageName() << "'";
    const PageLook after = LookAtThePage();
    EXPECT_EQ(after.lit, before.lit) << "other controls lit after the load";
    // If 1% of the view moved between the first two looks, the default allowance is 2 * 0.01 +
    // 0.001, or 2.1%.
    EXPECT_LE(ShareChanged(before.pixels, after.pixels), 2 * moving + settled)
        << "the page looks otherwise after the load";
}

bool ClickOn(const std::string& hotspot)
{
    const bool found = ClickHotspot(hotspot);
    PassAtWalkingPace(kSettle);
    return found;
}

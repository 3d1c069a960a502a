// The death page as the screen shows it, each on a game of its own: the death movie plays,
// then the pictures of the date and of the cause of death show, and nothing of the movie is
// left over them; also when the game's window lost the focus while the movie played.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/base/engine_ui.h"
#include "engine/display/palettes.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

constexpr char kDeathPage[] = "eDeath";
// The picture of death by thirst, and the date's.
constexpr char kThirstImage[] = "dehydrtn";
constexpr char kDateImage[] = "20april";
// Hours of game time per skip while the body dries out, and the most skips it may take.
constexpr int kThirstSkipHours = 6;
constexpr int kMostThirstSkips = 24;
constexpr uint32_t kLook = 100;
constexpr uint32_t kMostLooks = 100;

using GameDeathScreenTest = GameStepsTest;

// Out in the open at the first site, nothing drunk while the hours pass until the death page
// shows.
void DryUpUntilDeath(GameSession& game)
{
    ASSERT_TRUE(Reach(game, "R4")) << GameSession::PageName();
    game.OpenTestMode();
    char skip[8];
    std::snprintf(skip, sizeof skip, "SKIP%02d", kThirstSkipHours);
    for (int i = 0; i < kMostThirstSkips && !Shows(kDeathPage); ++i) GameSession::Command(skip);
    ASSERT_TRUE(Shows(kDeathPage)) << GameSession::PageName();
}

// The main page's pixels inside a picture's place that the screen shows otherwise than the
// page holds them (the colour of the page's pixel there or of one beside it, as the view's warp
// may place it, through the palette on screen); -1 when the picture is not on the screen.
long PixelsOverPicture(const std::string& image)
{
    const auto* host = dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Surface* surface = g_pMainWnd->GetPageSurface();
    plat::PaletteEntry palette[256];
    if (host == nullptr || surface == nullptr || !GetCurrentPalette(palette)) return -1;
    auto held = [&](int32_t x, int32_t y) {
        const plat::PaletteEntry& e = palette[surface->PixelAt(x, y)];
        return uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
    };
    for (const OrnamentRecord& o : page.Ornaments()) {
        uint32_t width = 0, height = 0, colour = 0;
        bool transparent = false;
        if (!plat::EqualsNoCase(o.szName, image.c_str()) ||
            !page.GetImageOrnamentSize(image, &width, &height, &transparent, &colour))
            continue;
        const plat::Rect area = g_pMainWnd->GetVisibleArea();
        const plat::Rect place{o.x + 1, o.y + 1, o.x + static_cast<int32_t>(width) - 1,
                               o.y + static_cast<int32_t>(height) - 1};
        long seen = 0, other = 0;
        for (int32_t y = area.top; y < area.bottom; ++y) {
            for (int32_t x = area.left; x < area.right; ++x) {
                plat::Point p{x - area.left, y - area.top};
                if (!page.ScreenToPage(p) || p.x < place.left || p.y < place.top ||
                    p.x >= place.right || p.y >= place.bottom)
                    continue;
                const uint32_t shown = host->PixelAt(x, y) & 0xFFFFFF;
                bool found = false;
                for (int32_t dy = -1; dy <= 1 && !found; ++dy)
                    for (int32_t dx = -1; dx <= 1 && !found; ++dx)
                        found = held(p.x + dx, p.y + dy) == shown;
                ++seen;
                other += found ? 0 : 1;
            }
        }
        return seen == 0 ? -1 : other;
    }
    return -1;
}

// The pictures once the page has put them up, the screen given a moment more.
void SeeTheCauseOfDeath()
{
    for (uint32_t i = 0; i < kMostLooks && !PictureShown(kThirstImage); ++i)
        GameSession::Wait(kLook);
    ASSERT_TRUE(PictureShown(kThirstImage)) << "the death page never showed its cause";
    ASSERT_TRUE(PictureShown(kDateImage));
    GameSession::Wait(500);
    EXPECT_EQ(PixelsOverPicture(kThirstImage), 0) << "the cause's picture is covered";
    EXPECT_EQ(PixelsOverPicture(kDateImage), 0) << "the date's picture is covered";
}

}  // namespace

// The movie plays to its end, and its last frame does not stay over the pictures.
TEST_F(GameDeathScreenTest, ThePicturesOfTheCauseShowAfterTheMovie)
{
    ASSERT_NO_FATAL_FAILURE(DryUpUntilDeath(game));
    ASSERT_GT(MoviesPlayingFrom("death.avi"), 0u) << "no death movie";
    SeeTheCauseOfDeath();
}

// The window loses the focus while the death movie plays (the engine closes every movie then)
// and gets it back: the death page goes on to its pictures all the same.
TEST_F(GameDeathScreenTest, ThePicturesShowAfterTheFocusWasLostDuringTheMovie)
{
    ASSERT_NO_FATAL_FAILURE(DryUpUntilDeath(game));
    ASSERT_GT(MoviesPlayingFrom("death.avi"), 0u) << "no death movie";
    plat::PostMessage(g_hMainWindow, plat::WM_ACTIVATEAPP, 0, 0);
    GameSession::Wait(kLook);
    plat::PostMessage(g_hMainWindow, plat::WM_ACTIVATEAPP, 1, 0);
    GameSession::Wait(kLook);
    EXPECT_EQ(MoviesPlayingFrom("death.avi"), 0u);
    SeeTheCauseOfDeath();
}

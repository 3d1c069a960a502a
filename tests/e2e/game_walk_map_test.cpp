// A walk's map in the forest read from the presented window as a player takes the walk: every
// site's dot and name on it reads whole, none written over another's, even where two sites lie
// close together.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/pages/page_records.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "platform/gfx/surface.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace {

// The named pictures the walk's page shows now, and those of them the window does not show
// whole where they lie; the way's line and its arrow aside, which run under the marks at its
// ends.
struct MapRead {
    std::vector<std::string> shown, unseen;
};

// How much of a named picture of the page the window shows where it lies, its clear ground
// (the key colour the map's pictures are drawn on) aside; 0 when the page has none.
double ShareShown(const std::string& image)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindOrnamentByName(image);
    uint32_t width = 0, height = 0, colour = 0;
    bool transparent = false;
    if (n < 0 || !page.GetImageOrnamentSize(image, &width, &height, &transparent, &colour))
        return 0.0;
    const std::unique_ptr<plat::Surface> own =
        plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!own || !page.PaintNamedImage(image, {0, 0}, own.get(), false, &colour, &width, &height,
                                      kAllColumns))
        return 0.0;
    plat::SurfaceLock lock;
    const plat::Rect reads{0, 0, 0, 0};
    if (own->Lock(&lock, &reads) != plat::kGfxOk) return 0.0;
    sample::Canvas picture(lock.width, lock.height, sample::kKeyCyan);
    for (int32_t y = 0; y < lock.height; ++y)
        for (int32_t x = 0; x < lock.width; ++x)
            picture.Fill(sample::Box{x, y, x + 1, y + 1},
                         lock.pixels[static_cast<size_t>(y) * lock.pitch + x]);
    own->Unlock();
    const OrnamentRecord& o = page.Ornaments()[static_cast<size_t>(n)];
    return ShareOfPictureOnPage(picture, {o.x, o.y});
}

MapRead ReadTheMap(const std::string& way)
{
    MapRead read;
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments()) {
        const std::string name = o.szName;
        if (name.empty() || (o.flags & (kOrnamentFace | kOrnamentInvisible))) continue;
        if (plat::EqualsNoCase(name, way) || plat::EqualsNoCase(name, way + "_a")) continue;
        read.shown.push_back(name);
        if (ShareShown(name) < kWordsRead) read.unseen.push_back(name);
    }
    return read;
}

std::string Listed(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// From the first site, R4, to R10, which lie close together on the forest's map: while the
// walk's page shows, R4 (where the walk begins) and R10 (ringed, where it ends) each read whole
// with their dots, as does every other site the map shows.
TEST_F(GameStepsTest, AForestWalksMapShowsEachSitesNameApart)
{
    ASSERT_TRUE(Reach(game, "R4")) << GameSession::PageName();
    PointerAside();
    std::optional<MapRead> best;
    plat::SetWaitHook([&](uint32_t ms) {
        if (Shows("L_R4R10") && PictureShown("R10_hi")) {
            MapRead read = ReadTheMap("R4R10");
            if (!best || read.unseen.size() < best->unseen.size()) best = std::move(read);
        }
        plat::AdvanceManualTick(ms);
    });
    const bool walked = WalkAlong("L_R4R10");
    GameSession::Wait(1000);
    plat::SetWaitHook(nullptr);
    ASSERT_TRUE(walked) << "no way from R4 to R10 taken";
    ASSERT_TRUE(best.has_value()) << "the walk's page never showed its map";
    for (const char* site : {"R4", "R10_hi"})
        EXPECT_NE(
            std::find_if(best->shown.begin(), best->shown.end(),
                         [site](const std::string& s) { return plat::EqualsNoCase(s, site); }),
            best->shown.end())
            << site << " not on the map; it shows " << Listed(best->shown);
    EXPECT_TRUE(best->unseen.empty()) << "covered on the map: " << Listed(best->unseen);
}

}  // namespace

// What a site's view draws keeps out of the way of what else it shows: its frames meet no other
// frame round the seam where the view wraps, and nothing is drawn where a movie the library
// plays over the view would hide it, the cave's snow among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/tools/world_names.h"
#include "tools/make_game/box_overlaps.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_game/view_plates.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::kPanoramaWidth;
using gamepub::PlacedHotspot;
using gamepub::ViewBox;

const gamepub::GameNames& Names()
{
    return gamepub_test::WorldNames();
}

// The view as the publication draws it, drawn once for the process: the checks below read the
// same pictures.
const pubwriter::Page& DrawnView(const std::string& name)
{
    static std::map<std::string, pubwriter::Page> drawn;
    auto found = drawn.find(name);
    if (found == drawn.end())
        found = drawn
                    .emplace(name, gamepub::DrawnPage(name, Names().pages.at(name),
                                                      sample::DefaultFontFile(), Names()))
                    .first;
    return found->second;
}

// Two frames that meet only round the seam overprint as much as two side by side: the check
// names them, each pair once however it meets.
TEST(ViewSeam, FramesMeetingRoundTheSeamAreReportedOnce)
{
    gamepub::PageNames view;
    view.panorama = true;
    // "Sign" runs past the last column into the first ones, where "Lever" lies; "Tap" meets
    // "Sign" before the seam; "Gate" lies clear of all.
    const std::vector<PlacedHotspot> placed = {
        {"Lever", ViewBox{0, 476, 160, 548}},
        {"Sign", ViewBox{2500, 500, 2600, 540}},
        {"Tap", ViewBox{2380, 476, 2540, 548}},
        {"Gate", ViewBox{1000, 476, 1160, 548}},
    };
    for (const PlacedHotspot& h : placed) view.hotspots.insert(h.name);
    const std::vector<std::string> problems = gamepub::ViewLayoutProblems("V", view, placed);
    EXPECT_EQ(problems, (std::vector<std::string>{"hotspots Lever and Sign on view V overlap",
                                                  "hotspots Sign and Tap on view V overlap"}));

    std::vector<ViewBox> boxes;
    for (const PlacedHotspot& h : placed) boxes.push_back(h.box);
    EXPECT_EQ(gamepub::OverlapDegreesAround(boxes, kPanoramaWidth),
              (std::vector<size_t>{1, 2, 1, 0}));
    // A box wholly past the end lies at the other end's columns.
    EXPECT_TRUE(
        gamepub::OverlapAround(ViewBox{2600, 0, 2700, 10}, ViewBox{50, 0, 60, 10}, kPanoramaWidth));
    EXPECT_FALSE(gamepub::OverlapAround(ViewBox{2600, 0, 2700, 10}, ViewBox{150, 0, 160, 10},
                                        kPanoramaWidth));
}

// A control over an animation that runs past the seam keeps the view's other hotspots off the
// columns it covers at the view's other end.
TEST(ViewSeam, HotspotsKeepOffAnAnimationRunningPastTheSeam)
{
    gamepub::PageNames view;
    view.panorama = true;
    PageControl bats;
    bats.over = R"(anims\fires\firebats.tan)";
    bats.overX = 2530;
    bats.overY = 500;
    view.controls["Bats"] = bats;
    view.hotspots = {"Bats", "Lever", "Pump", "Tap", "Sign", "Rack", "Vent",
                     "Dial", "Tank",  "Hose", "Fan", "Lamp", "Bell", "Door"};
    const ViewBox flames = gamepub::OverBox(bats);
    ASSERT_GT(flames.right, kPanoramaWidth);
    const std::vector<PlacedHotspot> placed = gamepub::LayOutViewHotspots(view, {});
    for (const PlacedHotspot& h : placed) {
        if (h.name == "Bats") continue;
        EXPECT_FALSE(gamepub::OverlapAround(h.box, flames, kPanoramaWidth))
            << h.name << " lies under the flames at " << h.box.left << ".." << h.box.right;
    }
    EXPECT_EQ(gamepub::ViewLayoutProblems("V", view, placed), std::vector<std::string>{});
}

// The cave's snow plays over its view only while the creature is about, which no run of the page
// shows while the names are learnt: the view knows it all the same.
TEST(ViewMovies, TheCavesSnowIsAMovieOfItsView)
{
    const gamepub::PageNames& cave = Names().pages.at("DB6CAVE");
    const bool snow = std::any_of(cave.movies.begin(), cave.movies.end(), [](const auto& m) {
        return m.file.find("SNOW.AVI") != std::string::npos ||
               m.file.find("snow.avi") != std::string::npos;
    });
    EXPECT_TRUE(snow) << "DB6CAVE lists " << cave.movies.size() << " movies, not the snow";
}

// Over every view of the world, the picture is bare backdrop where a movie plays: no name plate,
// frame or words lie where the movie would hide them; and the view's named pictures lie beside
// the movies too.
TEST(ViewMovies, NothingIsDrawnWhereAMovieOfTheViewPlays)
{
    size_t movies = 0;
    for (const auto& [name, view] : Names().pages) {
        if (!view.panorama || view.movies.empty()) continue;
        const pubwriter::Page& page = DrawnView(name);
        const pubwriter::PageImage& picture = page.images[page.ornaments.front().image];
        const sample::Canvas bare = gamepub::Backdrop(true, gamepub::GroundIndex(name));
        // A control the library itself shows over an animation lies where the animation plays.
        std::vector<ViewBox> placedByTheLibrary;
        for (const auto& [hotspot, control] : view.controls) {
            if (control.over.empty()) continue;
            for (const pubwriter::Hotspot& h : page.hotspots) {
                if (h.name == hotspot)
                    placedByTheLibrary.push_back(ViewBox{h.left, h.top, h.right + 1, h.bottom + 1});
            }
        }
        const auto allowed = [&placedByTheLibrary](int32_t x, int32_t y) {
            return std::any_of(placedByTheLibrary.begin(), placedByTheLibrary.end(),
                               [x, y](const ViewBox& b) {
                                   return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
                               });
        };
        for (const gamepub::MovieFrame& movie : view.movies) {
            ++movies;
            const ViewBox box = gamepub::MovieBox(movie);
            size_t drawn = 0;
            for (int32_t y = std::max(box.top, 0); y < std::min(box.bottom, bare.Height()); ++y) {
                for (int32_t column = box.left; column < box.right; ++column) {
                    const int32_t x = ((column % kPanoramaWidth) + kPanoramaWidth) % kPanoramaWidth;
                    const size_t at =
                        static_cast<size_t>(y) * picture.width + static_cast<size_t>(x);
                    drawn += picture.pixels[at] != bare.Pixels()[at] && !allowed(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(drawn, 0u) << name << ": " << drawn << " pixels drawn under " << movie.file;
            for (size_t k = 1; k < page.ornaments.size(); ++k) {
                const pubwriter::Ornament& o = page.ornaments[k];
                const pubwriter::PageImage& image = page.images[o.image];
                if (image.width >= static_cast<uint32_t>(kPanoramaWidth) ||
                    (o.flags & gamepub::kInvisible) == 0 || view.picturesAt.count(o.name))
                    continue;
                const ViewBox plate{o.x, o.y, o.x + static_cast<int32_t>(image.width),
                                    o.y + static_cast<int32_t>(image.height)};
                EXPECT_FALSE(gamepub::OverlapAround(plate, box, kPanoramaWidth))
                    << name << ": the picture " << o.name << " lies under " << movie.file;
            }
        }
    }
    EXPECT_GT(movies, 10u);
}

// From every pitch a view opens at, the window's top edge crosses the view some 180 rows above
// the centre's row (fewer towards its corners): no name plate is cut by it, as T1's was when a
// way along another row pushed its plates up.
TEST(ViewNamePlatesSeen, NoPlateIsCutByTheTopOfWhatAnOpeningPitchShows)
{
    constexpr int32_t kSeenAboveInTheMiddle = 180;
    for (const auto& [name, view] : Names().pages) {
        if (!view.panorama) continue;
        const pubwriter::Page& page = DrawnView(name);
        const pubwriter::PageImage& picture = page.images[page.ornaments.front().image];
        const auto ink = [&picture](int32_t x, int32_t y) {
            return picture
                       .pixels[static_cast<size_t>(y) * picture.width + static_cast<size_t>(x)] ==
                   sample::kInk;
        };
        for (int32_t centre : gamepub::OpeningRows(view)) {
            const int32_t edge = centre - kSeenAboveInTheMiddle;
            if (edge <= 0) continue;
            int32_t cut = 0;
            for (int32_t x = 0; x < kPanoramaWidth; ++x) cut += ink(x, edge - 1) && ink(x, edge);
            EXPECT_EQ(cut, 0) << name << ": a name plate is cut at row " << edge
                              << ", the top of what the view shows from row " << centre;
        }
    }
}

// The dark plates of words a view's picture shows, each as the box its ground fills; a plate
// whose ground is no box (two drawn across each other) goes to `tangled`.
std::vector<ViewBox> PlatesOfWords(const pubwriter::PageImage& picture,
                                   std::vector<ViewBox>* tangled)
{
    const int32_t width = static_cast<int32_t>(picture.width);
    const int32_t height = static_cast<int32_t>(picture.height);
    const auto at = [&picture, width](int32_t x, int32_t y) {
        return picture
            .pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    };
    std::vector<bool> seen(picture.pixels.size(), false);
    std::vector<ViewBox> plates;
    // A plate is taller than the step: every one is met on the rows looked along.
    constexpr int32_t kLine = 24;
    for (int32_t y0 = 0; y0 < height; y0 += kLine / 3) {
        for (int32_t x0 = 0; x0 < width; ++x0) {
            const size_t start =
                static_cast<size_t>(y0) * static_cast<size_t>(width) + static_cast<size_t>(x0);
            if (seen[start] || at(x0, y0) != sample::kInk) continue;
            ViewBox box{x0, y0, x0 + 1, y0 + 1};
            std::vector<std::pair<int32_t, int32_t>> todo{{x0, y0}};
            seen[start] = true;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                box = ViewBox{std::min(box.left, x), std::min(box.top, y),
                              std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int32_t nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t i = static_cast<size_t>(ny) * static_cast<size_t>(width) +
                                     static_cast<size_t>(nx);
                    if (seen[i] || at(nx, ny) != sample::kInk) continue;
                    seen[i] = true;
                    todo.push_back({nx, ny});
                }
            }
            // A plate holds a line of words; the ground inside a letter ("o") is no plate.
            if (box.bottom - box.top < kLine) continue;
            bool words = false, whole = true;
            for (int32_t y = box.top; y < box.bottom; ++y) {
                for (int32_t x = box.left; x < box.right; ++x) {
                    words = words || at(x, y) == sample::kWhite;
                    whole = whole && (at(x, y) == sample::kWhite || at(x, y) == sample::kInk);
                }
            }
            if (!words) continue;
            (whole ? plates : *tangled).push_back(box);
        }
    }
    return plates;
}

// Wherever the player faces a view, at any pitch, one plate names the site there: none drawn
// over another, none stacked over another in the same columns (as R4's were, one for each of
// its opening pitches), and each whole in what every opening pitch shows; none under the
// pointer at rest at the highest or lowest pitch, where it shows over the view (T1's did).
TEST(ViewNamePlatesSeen, EachPlaceRoundTheViewShowsOneWholePlate)
{
    constexpr int32_t kPointerHalf = sample::kCursorSide / 2;
    for (const auto& [name, view] : Names().pages) {
        if (!view.panorama) continue;
        const pubwriter::Page& page = DrawnView(name);
        const pubwriter::PageImage& picture = page.images[page.ornaments.front().image];
        std::vector<ViewBox> tangled;
        const std::vector<ViewBox> plates = PlatesOfWords(picture, &tangled);
        for (const ViewBox& t : tangled)
            ADD_FAILURE() << name << ": plates drawn across each other at " << t.left << ","
                          << t.top;
        EXPECT_GE(plates.size(), 8u) << name;
        for (size_t i = 0; i < plates.size(); ++i) {
            const ViewBox& a = plates[i];
            for (size_t j = i + 1; j < plates.size(); ++j) {
                // Stacked: in the same columns, round the seam too, whatever their rows.
                const ViewBox& b = plates[j];
                EXPECT_FALSE(gamepub::OverlapAround(ViewBox{a.left, 0, a.right, 1},
                                                    ViewBox{b.left, 0, b.right, 1}, kPanoramaWidth))
                    << name << ": plates at " << a.left << "," << a.top << " and " << b.left << ","
                    << b.top << " share columns";
            }
            const gamepub::ViewReach reach = gamepub::ReachOf(view);
            for (int32_t rest : {reach.topRow, reach.bottomRow}) {
                EXPECT_FALSE(a.top < rest + kPointerHalf && a.bottom > rest - kPointerHalf)
                    << name << ": the plate at " << a.left << "," << a.top
                    << " lies where the pointer rests at the pitch of row " << rest;
            }
            for (int32_t centre : gamepub::OpeningRows(view)) {
                EXPECT_TRUE(a.top >= centre - gamepub::kRowsSeenAboveCentre &&
                            a.bottom <= centre + gamepub::kRowsSeenBelowCentre)
                    << name << ": the plate at " << a.left << "," << a.top
                    << " is not whole from row " << centre;
            }
        }
    }
}

}  // namespace

/*
 * Judges from the headless presenter's pixels what a player sees of the main page, and drives the
 * mouse, keys and clicks that bring things into view. Most reads walk the screen and ask the page,
 * through ScreenToPage, which point each pixel shows, so they hold under a panorama's projection;
 * the reads in view coordinates go straight to the pixels. Expected colours are palette indices
 * put through the palette in force at that moment. The window behind g_pMainWnd has to exist
 * first; without a headless presenter the pixel reads come back empty or 0.
 */
#include "tests/e2e/game_screen_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/display/palettes.h"
#include "engine/pages/tc_page.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_sample/sample_publication.h"

namespace {

// The step in which waits are passed, and the most that the pod's trip may take: 30000 in steps of
// 250 is 120 looks at the movie before giving up.
constexpr uint32_t kStep = 250;
constexpr uint32_t kMost = 30000;

}  // namespace

// The cast gives null both without a presenter and with one of another kind, so each reader tests
// the result before asking for pixels.
const plat::HeadlessHost* Host()
{
    return dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
}

// The pointer on the view's top left corner, where it covers nothing that is read.
void PointerAside()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    GameSession::MoveTo({area.left + 2, area.top + 2});
    PassAtWalkingPace(kStep);
}

// The presented colours of the screen's pixels that show the main page inside a rectangle of
// it (right and bottom inclusive), those inside `leftOut` (screen, right and bottom exclusive)
// left out.
std::vector<uint32_t> PresentedIn(const plat::Rect& rect, const plat::Rect& leftOut)
{
    // The walk goes over the screen, not the page, row by row: a page point shown by two pixels is
    // read twice, one shown by none is not read. Two reads of one place with the view unmoved
    // therefore line up pixel for pixel, which ShareChanged and ChangedBesidesLighting count on.
    std::vector<uint32_t> pixels;
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return pixels;
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (x >= leftOut.left && x < leftOut.right && y >= leftOut.top && y < leftOut.bottom)
                continue;
            // ScreenToPage takes a point counted from the view's corner and turns it into the
            // page's point in place, so it has to run before p is held against the rectangle.
            plat::Point p{x - area.left, y - area.top};
            if (page.ScreenToPage(p) && p.x >= rect.left && p.x <= rect.right && p.y >= rect.top &&
                p.y <= rect.bottom)
                pixels.push_back(host->PixelAt(x, y) & 0xFFFFFF);
        }
    }
    return pixels;
}

std::vector<uint32_t> ViewPixelsIn(const plat::Rect& rect)
{
    std::vector<uint32_t> pixels;
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return pixels;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    // The rectangle is moved to the view's corner and cut to the view: with the view's top at 40,
    // a rectangle from -5 to 10 reads rows 40 to 49.
    for (int32_t y = std::max(area.top, area.top + rect.top);
         y < std::min(area.bottom, area.top + rect.bottom); ++y) {
        for (int32_t x = std::max(area.left, area.left + rect.left);
             x < std::min(area.right, area.left + rect.right); ++x)
            pixels.push_back(host->PixelAt(x, y) & 0xFFFFFF);
    }
    return pixels;
}

// A named picture of the main page as the screen shows its place; empty when the page has none.
std::vector<uint32_t> PictureAsShown(const std::string& image, const plat::Rect& leftOut)
{
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments()) {
        uint32_t width = 0, height = 0, colour = 0;
        bool transparent = false;
        // The name is compared without regard to case. An ornament of that name whose size the
        // page can't give is passed over, and the first that has one is read.
        if (!plat::EqualsNoCase(o.szName, image.c_str()) ||
            !g_pMainWnd->GetPage().GetImageOrnamentSize(image, &width, &height, &transparent,
                                                        &colour))
            continue;
        // PresentedIn takes the right and bottom as inside, hence the 1 taken off: a picture 20
        // wide at x 100 reads columns 100 to 119.
        return PresentedIn({o.x, o.y, o.x + static_cast<int32_t>(width) - 1,
                            o.y + static_cast<int32_t>(height) - 1},
                           leftOut);
    }
    return {};
}

namespace {

// Each pixel of the window's view that shows the main page: its place on the screen and the
// page's point it shows.
template <typename Visit>
void ForEachPagePixelInView(Visit visit)
{
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            plat::Point p{x - area.left, y - area.top};
            if (page.ScreenToPage(p)) visit(x, y, p);
        }
    }
}

// Of a picture lying at `origin` of the main page, `index(x, y)` giving each of its pixels'
// palette index or -1 where it draws nothing: how many of its pixels the window shows, and how
// many of those in the colour the palette in force gives them.
struct OnPage {
    // Counts only pixels that are both drawn and in view. It stays 0 when nothing could be read,
    // so it has to be tested before a share is worked out from it.
    size_t compared = 0;
    size_t same = 0;
};
template <typename Index>
OnPage MatchOnPage(plat::Point origin, int32_t width, int32_t height, Index index)
{
    OnPage match;
    const plat::HeadlessHost* host = Host();
    plat::Palette palette;
    // No presenter or no palette leaves both counts at 0, which the callers take as a picture not
    // seen.
    if (host == nullptr || !ReadDisplayPalette(palette)) return match;
    ForEachPagePixelInView([&](int32_t x, int32_t y, plat::Point p) {
        // From the page's point to the picture's own pixel; points beside the picture are dropped
        // before `index` is asked, so it may read its pixels without a bounds check.
        const int32_t px = p.x - origin.x, py = p.y - origin.y;
        if (px < 0 || py < 0 || px >= width || py >= height) return;
        const int32_t i = index(px, py);
        if (i < 0) return;
        const plat::PaletteEntry& e = palette[static_cast<size_t>(i)];
        ++match.compared;
        match.same +=
            (host->PixelAt(x, y) & 0xFFFFFF) == (uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b)
                ? 1
                : 0;
    });
    return match;
}

}  // namespace

// The page paints the picture again onto a surface of its own, and those palette indices are what
// the window is held against. This tells that the page's picture reaches the screen, not that it
// is the picture a test had in mind.
bool PictureSeen(const std::string& image)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindOrnamentByName(image);
    uint32_t width = 0, height = 0, colour = 0;
    bool transparent = false;
    if (n < 0 || !page.GetImageOrnamentSize(image, &width, &height, &transparent, &colour))
        return false;
    const std::unique_ptr<plat::Surface> own =
        plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!own || !page.PaintNamedImage(image, {0, 0}, own.get(), false, &colour, &width, &height,
                                      kAllColumns))
        return false;
    plat::SurfaceLock lock;
    const plat::Rect reads{0, 0, 0, 0};
    if (own->Lock(&lock, &reads) != plat::kGfxOk) return false;
    const OrnamentRecord o = page.Ornaments()[static_cast<size_t>(n)];
    const OnPage match =
        MatchOnPage({o.x, o.y}, lock.width, lock.height, [&](int32_t x, int32_t y) {
            // Rows lie `pitch` bytes apart, which may be more than the width. The transparent
            // colour counts only if the picture is marked transparent; otherwise that index is a
            // colour like the rest.
            const uint8_t index = lock.pixels[static_cast<size_t>(y) * lock.pitch + x];
            return transparent && index == colour ? -1 : int32_t{index};
        });
    // The comparison reads the locked pixels through the lambda, so the surface is let go only
    // after it.
    own->Unlock();
    // Nine in ten, in whole numbers: 180 of 200 pass (1800 against 1800), 179 do not. With nothing
    // in view the answer is false.
    return match.compared > 0 && match.same * 10 >= match.compared * 9;
}

double ShareOfPictureOnPage(const sample::Canvas& picture, plat::Point at)
{
    const OnPage match =
        MatchOnPage(at, picture.Width(), picture.Height(), [&](int32_t x, int32_t y) {
            const uint8_t index =
                picture.Pixels()[static_cast<size_t>(y) * static_cast<size_t>(picture.Width()) +
                                 static_cast<size_t>(x)];
            // The key colour goes out as -1, so the ground round a drawing neither helps nor harms
            // the share.
            return index == sample::kKeyCyan ? -1 : int32_t{index};
        });
    return match.compared > 0 ? double(match.same) / double(match.compared) : 0.0;
}

// Works in two passes: the screen's pixels are first gathered into marks on the plate's own grid,
// then strokes and marks are compared both ways with a pixel's leeway. Missing words lower one
// share, foreign ink lowers the other.
double ShareOfWordsOnPage(const sample::Canvas& plate, plat::Point at, uint8_t ink, int32_t inset)
{
    const plat::HeadlessHost* host = Host();
    plat::Palette palette;
    if (host == nullptr || !ReadDisplayPalette(palette)) return 0.0;
    const plat::PaletteEntry& e = palette[ink];
    const uint32_t inkColour = uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
    const int32_t width = plate.Width(), height = plate.Height();
    const auto cell = [width](int32_t x, int32_t y) {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    };
    // Each pixel of the plate the window shows, and whether in the ink there.
    std::vector<uint8_t> shown(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    std::vector<uint8_t> inked(shown.size(), 0);
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    const int32_t half = sample::kCursorSide / 2;
    ForEachPagePixelInView([&](int32_t x, int32_t y, plat::Point p) {
        // Pixels under the pointer are marked neither shown nor inked, so strokes hidden well
        // inside its square count neither for nor against the words.
        if (std::abs(x - centre.x) < half && std::abs(y - centre.y) < half) return;
        const int32_t px = p.x - at.x, py = p.y - at.y;
        if (px < inset || py < inset || px >= width - inset || py >= height - inset) return;
        // Marks are only set, never cleared: where several screen pixels show one plate pixel, a
        // single one in the ink is enough to mark it.
        shown[cell(px, py)] = 1;
        if ((host->PixelAt(x, y) & 0xFFFFFF) == inkColour) inked[cell(px, py)] = 1;
    });
    // The window's projection of the page may set a stroke a pixel aside.
    const auto near = [&](const std::vector<uint8_t>& marks, int32_t x, int32_t y, auto is) {
        // Looks at the pixel and its eight neighbours. Those off the plate are skipped, since
        // `cell` would turn them into a pixel of another row or one outside the marks.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                const int32_t nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && is(marks, nx, ny))
                    return true;
            }
        return false;
    };
    const auto set = [&](const std::vector<uint8_t>& marks, int32_t x, int32_t y) {
        return marks[cell(x, y)] != 0;
    };
    // Takes marks only to fit the call made in `near`; it looks at the plate itself.
    const auto drawn = [&](const std::vector<uint8_t>&, int32_t x, int32_t y) {
        return plate.Pixels()[cell(x, y)] == ink;
    };
    size_t words = 0, wordsShown = 0, seen = 0, seenDrawn = 0;
    for (int32_t y = inset; y < height - inset; ++y) {
        for (int32_t x = inset; x < width - inset; ++x) {
            // A stroke counts only if it or a neighbour is in view, so words partly off the window
            // are judged by the part that shows.
            if (drawn(shown, x, y) && near(shown, x, y, set)) {
                ++words;
                wordsShown += near(inked, x, y, set) ? 1 : 0;
            }
            if (inked[cell(x, y)]) {
                ++seen;
                seenDrawn += near(shown, x, y, drawn) ? 1 : 0;
            }
        }
    }
    // Keeps both divisions from a zero divisor; strokes in view with no ink at all on the screen
    // read as 0 too.
    if (words == 0 || seen == 0) return 0.0;
    // With 95 of 100 strokes found inked but only 120 of 200 inked pixels near a stroke, the
    // shares are 0.95 and 0.6, and the words read at 0.6.
    return std::min(double(wordsShown) / double(words), double(seenDrawn) / double(seen));
}

bool PictureShowsInView(const sample::Canvas& picture, int32_t x, int32_t y)
{
    return ShareOfPictureInView(picture, x, y) >= 0.9;
}

// Lays the picture on the screen pixel for pixel, with no projection and no leeway. Nothing is cut
// to the view: drawn pixels beyond its edge still count, so the picture should be placed wholly
// inside it.
double ShareOfPictureInView(const sample::Canvas& picture, int32_t x, int32_t y)
{
    const plat::HeadlessHost* host = Host();
    plat::Palette palette;
    if (host == nullptr || !ReadDisplayPalette(palette)) return 0.0;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    uint32_t drawn = 0, matching = 0;
    for (int32_t py = 0; py < picture.Height(); ++py) {
        for (int32_t px = 0; px < picture.Width(); ++px) {
            const uint8_t index = picture.Pixels()[static_cast<size_t>(py * picture.Width() + px)];
            if (index == sample::kKeyCyan) continue;
            ++drawn;
            const plat::PaletteEntry& e = palette[index];
            const uint32_t rgb = uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
            if ((host->PixelAt(area.left + x + px, area.top + y + py) & 0xFFFFFF) == rgb)
                ++matching;
        }
    }
    return drawn > 0 ? double(matching) / double(drawn) : 0.0;
}

double ShareChanged(const std::vector<uint32_t>& before, const std::vector<uint32_t>& after)
{
    // Pixels are paired by their place in the reads, so the view has to stand still between them.
    // A pair that can't be compared gives the same 0 as an unchanged one; a test for no change
    // needs to know its reads are not empty.
    if (before.empty() || before.size() != after.size()) return 0.0;
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
    return static_cast<double>(changed) / static_cast<double>(before.size());
}

size_t ChangedBesidesLighting(const std::vector<uint32_t>& before,
                              const std::vector<uint32_t>& after)
{
    if (before.size() != after.size()) return std::max(before.size(), after.size());
    plat::Palette palette;
    // Without a palette a switched control can't be told from any other change, so every pixel
    // counts as changed.
    if (!ReadDisplayPalette(palette)) return before.size();
    const auto rgb = [&palette](uint8_t index) {
        const plat::PaletteEntry& e = palette[index];
        return uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
    };
    std::vector<uint32_t> dim;
    for (const uint8_t ink : gamepub::kDimInks) dim.push_back(rgb(ink));
    const uint32_t lit[] = {rgb(sample::kYellow), rgb(sample::kLightGrey), rgb(sample::kWhite),
                            rgb(sample::kOrange), rgb(sample::kInk)};
    const auto isLit = [&lit](uint32_t c) {
        return std::find(std::begin(lit), std::end(lit), c) != std::end(lit);
    };
    const auto isDim = [&dim](uint32_t c) {
        return std::find(dim.begin(), dim.end(), c) != dim.end();
    };
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // Only a step between the two sets is lighting. Yellow turning white, both lit, still
        // counts as a change, as does one dim ink turning into another.
        const bool lighting =
            (isLit(before[i]) && isDim(after[i])) || (isDim(before[i]) && isLit(after[i]));
        changed += before[i] != after[i] && !lighting ? 1 : 0;
    }
    return changed;
}

size_t RedPixels(const std::vector<uint32_t>& pixels)
{
    return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [](uint32_t rgb) {
        // Red has to be strong and the other two weak: (200, 40, 40) counts, while an orange of
        // (255, 165, 0) fails on its green.
        const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
        return r >= 160 && g < 96 && b < 96;
    }));
}

void MoveOnce(plat::Point screen)
{
    // The cursor's place is noted before the message is posted, so that both tell of the same
    // point when the move is handled. Running until idle handles it before the caller goes on.
    plat::NoteCursorMoved(screen.x, screen.y);
    plat::PostMessage(g_hMainWindow, plat::WM_MOUSEMOVE, 0,
                      plat::MakePointParam(screen.x, screen.y));
    plat::RunUntilIdle();
}

void MoveLeftOut(plat::Point from, plat::Point to)
{
    // The move to `to` has to come while the count is odd. At 7 it is sent at once; at 6 a move at
    // `from` uses up the even count first.
    if (g_dwMouseMoveCount % 2 == 0) MoveOnce(from);
    MoveOnce(to);
}

bool ThePointerOnTheSkyAboveTheProbe(plat::Point* probe, plat::Point* sky)
{
    // Ctrl is still held on return, whether the answer is true or false; letting it go is left to
    // the caller.
    KeyState(plat::VK_CONTROL, true);
    if (!GameSession::BringIntoView("fr4probe", probe)) return false;
    *sky = {probe->x, g_pMainWnd->GetVisibleArea().top + 4};
    GameSession::MoveTo(*sky);
    // -1 means that no hotspot is under the pointer, which is what makes the sky bare there.
    return g_pMainWnd->GetPage().HotHotspot() == -1;
}

void MoveTheMouse(int32_t dx, int32_t dy, int moves)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    // Each move is aimed from the view's centre, not from where the last one ended: three moves
    // with dx 40 all go to 40 right of the centre.
    for (int i = 0; i < moves; ++i) {
        GameSession::MoveTo({centre.x + dx, centre.y + dy});
        GameSession::Wait(300);
    }
}

namespace {

int32_t ScrollX()
{
    int32_t x = 0, y = 0;
    g_pMainWnd->GetScrollPosition(&x, &y);
    return x;
}

int32_t ScrollY()
{
    int32_t x = 0, y = 0;
    g_pMainWnd->GetScrollPosition(&x, &y);
    return y;
}

}  // namespace

// Turns one way only, an eighth of the view's width at a time, and may overshoot `columns` by part
// of the last move. The assertion at the end leaves only this function, so a caller that must stop
// has to check for the failure.
void TurnBy(int32_t columns)
{
    const int32_t width = gamepub::kPanoramaWidth;
    const int32_t step =
        (g_pMainWnd->GetVisibleArea().right - g_pMainWnd->GetVisibleArea().left) / 8;
    int32_t turned = 0;
    for (int i = 0; i < 64 && turned < columns; ++i) {
        const int32_t before = ScrollX();
        MoveTheMouse(step, 0, 1);
        // The scroll position starts again at 0 past the panorama's edge. Were the panorama 2560
        // wide, going from 2500 to 60 would count as (60 - 2500 + 2560) % 2560 = 120 columns.
        turned += (ScrollX() - before + width) % width;
    }
    ASSERT_GE(turned, columns) << "the view did not turn";
}

// The end is known by a move that leaves the vertical scroll as it was; 32 moves at most are made.
void PitchToTheEnd(bool up)
{
    const int32_t step =
        (g_pMainWnd->GetVisibleArea().bottom - g_pMainWnd->GetVisibleArea().top) / 8;
    const int32_t opened = ScrollY();
    for (int i = 0; i < 32; ++i) {
        const int32_t before = ScrollY();
        MoveTheMouse(0, up ? -step : step, 1);
        if (ScrollY() == before) break;
    }
    // Fails also when the view already stood at that end, so call this only where there is room
    // left to pitch.
    ASSERT_NE(ScrollY(), opened) << "the view did not pitch";
}

namespace {

// Each edge of the hotspot's frame shows somewhere in the window.
bool WholeInTheWindow(const std::string& hotspot)
{
    // An edge counts as soon as one pixel of its strip shows. A hotspot the page lacks is never
    // whole, so NotSeenWholeTurningRound hands its name back as unseen.
    const TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    if (found < 0) return false;
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    constexpr int32_t kEdge = 2;
    // PresentedIn takes right and bottom as inside, so each strip is three pixels thick: a frame
    // with its top at 100 is looked for in rows 100 to 102.
    const plat::Rect edges[] = {{h.left, h.top, h.right, h.top + kEdge},
                                {h.left, h.bottom - kEdge, h.right, h.bottom},
                                {h.left, h.top, h.left + kEdge, h.bottom},
                                {h.right - kEdge, h.top, h.right, h.bottom}};
    return std::all_of(std::begin(edges), std::end(edges),
                       [](const plat::Rect& edge) { return !PresentedIn(edge).empty(); });
}

}  // namespace

std::vector<std::string> NotSeenWholeTurningRound(const std::vector<std::string>& hotspots)
{
    // Starts from all the names and strikes out each one once seen whole, so the hotspots need not
    // be in view together; those left keep their order.
    std::vector<std::string> unseen = hotspots;
    const auto look = [&unseen] {
        unseen.erase(std::remove_if(unseen.begin(), unseen.end(), &WholeInTheWindow), unseen.end());
    };
    // The view as it opens is looked at before the first move, or a frame whole only there could
    // be missed.
    look();
    const int32_t step =
        (g_pMainWnd->GetVisibleArea().right - g_pMainWnd->GetVisibleArea().left) / 8;
    const int32_t pitch = ScrollY();
    int32_t turned = 0;
    // Ends early once nothing is left to find. The 64 moves bound the loop when the view does not
    // turn, and the names still unseen are then returned.
    for (int i = 0; i < 64 && turned < gamepub::kPanoramaWidth && !unseen.empty(); ++i) {
        const int32_t before = ScrollX();
        MoveTheMouse(step, 0, 1);
        turned += (ScrollX() - before + gamepub::kPanoramaWidth) % gamepub::kPanoramaWidth;
        EXPECT_EQ(ScrollY(), pitch) << "the pitch changed turning round";
        look();
    }
    return unseen;
}

std::vector<uint32_t> PictureAsShownBesideThePointer(const std::string& image)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    // The square is centred as in ShareOfWordsOnPage: with a cursor 32 a side and the centre at x
    // 320, columns 304 to 335 are left out.
    const int32_t half = sample::kCursorSide / 2;
    return PictureAsShown(image,
                          {centre.x - half, centre.y - half, centre.x + half, centre.y + half});
}

void IntoThePodAtTheRainforest(GameSession& game)
{
    // Each step needs the page the one before it opened, so the first failure ends the function;
    // the waits give a page time to open before the next click.
    ASSERT_TRUE(Reach(game, "BR")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("frpod"));
    GameSession::Wait(1500);
    ASSERT_TRUE(ClickHotspot("b_Enter"));
    GameSession::Wait(1500);
    ASSERT_TRUE(Shows("BPOD")) << GameSession::PageName();
}

bool SetOffForTheSavannah()
{
    if (!GameSession::Click("b_bs")) return false;
    PassAtWalkingPace(kSettle);
    GameSession::Type("PRAXLET\r");
    PassAtWalkingPace(kSettle);
    // The movie is looked for right after Go, with no time passed in between; the trip is then
    // still under way for the test to read.
    return GameSession::Click("b_Go") && MoviesPlayingFrom("pod.avi") > 0;
}

// Call it once SetOffForTheSavannah has returned true: a trip that never began has no movie
// playing and can't be told here from one that has ended.
bool WaitOutThePodsTrip()
{
    for (uint32_t waited = 0; waited < kMost && MoviesPlayingFrom("pod.avi") > 0; waited += kStep)
        PassAtWalkingPace(kStep);
    PassAtWalkingPace(kSettle);
    // Both are asked again after the loop, since it also ends when the time runs out with the
    // movie still playing.
    return MoviesPlayingFrom("pod.avi") == 0 && Shows("BPOD");
}

namespace {

// The words as the pages write them in a frame of that size, in `ink` on nothing.
sample::Canvas WordsInAFrame(int32_t width, int32_t height, const std::vector<std::string>& words,
                             uint8_t ink)
{
    // The ground is the key colour, so only the letters are compared later. The margins and line
    // spacing here have to agree with the pages' own to within a pixel, the leeway
    // ShareOfWordsOnPage gives.
    sample::Canvas c(width, height, sample::kKeyCyan);
    const gamepub::FittedLabel fitted =
        gamepub::FitLabel(words, gamepub::RoomInFrame(width, height));
    int32_t y = 4;
    for (const std::string& line : fitted.lines) {
        c.Text(sample::DefaultFontFile(), sample::kFontFace, fitted.height, 6, y, line, ink);
        // Lines fitted at height 12 start at y 4, 18 and 32.
        y += fitted.height + 2;
    }
    return c;
}

}  // namespace

double TitleReads(const std::string& title)
{
    // Place and height come from the page maker's own functions, so a title moved there is looked
    // for in its new place. The title is drawn at the corner of a canvas the size of its box,
    // which is then laid at that place.
    const gamepub::TitlePlace place = gamepub::TitlePlaceBefore(title, gamepub::kTitleBand.right);
    const gamepub::ViewBox box = gamepub::BoxOfTitle(title, place);
    sample::Canvas drawn(box.right - box.left, box.bottom - box.top, sample::kKeyCyan);
    drawn.Text(sample::DefaultFontFile(), sample::kFontFace, place.height, 0, 0, title,
               sample::kWhite);
    return ShareOfWordsOnPage(drawn, {place.x, place.y}, sample::kWhite, 0);
}

double WordsReadInFrame(const std::string& hotspot, const std::vector<std::string>& words)
{
    // The inks a control's frame and words are drawn in, whichever kind of control it is, and
    // switched off.
    std::vector<uint8_t> inks = {sample::kYellow, sample::kLightGrey, sample::kWhite,
                                 sample::kOrange};
    inks.insert(inks.end(), std::begin(gamepub::kDimInks), std::end(gamepub::kDimInks));
    // A frame's own lines, left out of the reading.
    constexpr int32_t kFrame = 3;
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t n = page.FindHotspot(hotspot);
    if (n < 0) return 0.0;
    const HotspotRecord h = page.Hotspots()[static_cast<size_t>(n)];
    // The ink is not known beforehand, so the words are drawn and read in each, and the best share
    // is kept. An ink that shows nowhere in the frame gives 0.
    double best = 0.0;
    for (const uint8_t ink : inks) {
        // The record's right and bottom are inside the frame.
        const sample::Canvas drawn =
            WordsInAFrame(h.right - h.left + 1, h.bottom - h.top + 1, words, ink);
        best = std::max(best, ShareOfWordsOnPage(drawn, {h.left, h.top}, ink, kFrame));
    }
    return best;
}

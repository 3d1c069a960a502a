// The insects as a player sees and takes them, through the engine and the game library on the
// publication: at R10's log and S9's mound each insect's picture shows inside the frame that
// takes it, a click on the picture takes the insect and the picture goes with it, and a frame
// whose insect has gone back in shows nothing and takes nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/media/tan_file.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/files/paths.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr int kSlots = 7;
// A picture shows where nearly all its pixels do, and is gone where few of them are left.
constexpr double kShows = 0.9;
constexpr double kGone = 0.5;
// Longer than an insect shows for.
constexpr uint32_t kShowLasts = 10000;
constexpr uint32_t kLook = 100;
constexpr uint32_t kWatchMost = 120000;

// The insect's picture as the publication draws it: its slot's animation's first frame, the
// smallest, which every later frame draws over.
sample::Canvas InsectPicture(const std::string& prefix, int slot)
{
    const std::string file = "anims\\insects\\" + prefix + "_" + std::to_string(slot) + ".tan";
    std::string host;
    TanImage tan;
    const std::string time = GamePublication() + "/" + sample::kTimeDirName;
    if (!plat::ResolvePathUnder(time, file, host)) return sample::Canvas(1, 1, sample::kKeyCyan);
    std::ifstream in(host, std::ios::binary);
    if (!tan.Load({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}))
        return sample::Canvas(1, 1, sample::kKeyCyan);
    const int32_t width = static_cast<int32_t>(tan.Width());
    const int32_t height = tan.Height() < 0 ? -tan.Height() : tan.Height();
    const uint8_t* frame = tan.Frame(1);
    sample::Canvas picture(width, height, sample::kKeyCyan);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // Bottom row first, as the blits take it.
            const int32_t top = height - 1 - y;
            picture.Fill({x, top, x + 1, top + 1},
                         frame[static_cast<uint64_t>(y) * TanStride(tan.Width()) +
                               static_cast<uint64_t>(x)]);
        }
    }
    return picture;
}

std::string Button(const std::string& prefix, int slot)
{
    return "b" + prefix + "_" + std::to_string(slot);
}

// The hotspot's rectangle on the page (right and bottom inclusive).
plat::Rect FrameOf(const std::string& hotspot)
{
    TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    if (found < 0) return {};
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    return {h.left, h.top, h.right, h.bottom};
}

// Where inside the frame the window shows the picture best, and how well.
struct Seen {
    plat::Point at{};
    double share = 0.0;
};

Seen SeenInFrame(const sample::Canvas& picture, const plat::Rect& frame)
{
    Seen best;
    for (int32_t y = frame.top; y + picture.Height() <= frame.bottom + 1; ++y) {
        for (int32_t x = frame.left; x + picture.Width() <= frame.right + 1; ++x) {
            const double share = ShareOfPictureOnPage(picture, {x, y});
            if (share > best.share) best = {{x, y}, share};
        }
    }
    return best;
}

// The screen point that shows the page's point.
plat::Point OnScreen(plat::Point page)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    return {area.left + page.x, area.top + page.y};
}

// The slots lit now, each with its picture as the window shows it inside its frame.
struct Lit {
    int slot;
    Seen seen;
};

std::vector<Lit> LitSlots(const std::string& prefix)
{
    std::vector<Lit> lit;
    PointerAside();
    GameSession::Wait(kLook);
    for (int slot = 1; slot <= kSlots; ++slot) {
        if (!Enabled(Button(prefix, slot))) continue;
        lit.push_back(
            {slot, SeenInFrame(InsectPicture(prefix, slot), FrameOf(Button(prefix, slot)))});
    }
    return lit;
}

int32_t Taken(const std::string& prefix)
{
    int32_t taken = 0;
    for (uint32_t i = 0; i < g_GameObjects.Count(); ++i) {
        char name[kObjectNameSize] = {};
        g_GameObjects.GetName(i, name);
        const uint32_t state = g_GameObjects.StateOf(i)->state;
        if (plat::StartsWithNoCase(name, prefix + "_") &&
            (state == kObjectStashed || state == kObjectHeld))
            ++taken;
    }
    return taken;
}

// At the insects' page, watched until an insect shows: every lit frame shows its insect's
// picture; a click on the picture takes the insect, and the picture goes with it; a click
// there again takes nothing; once an insect has gone back in by itself, its dark frame shows
// nothing.
void TakeWhereThePictureShows(GameSession& game, const std::string& page, const std::string& prefix)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, page)) << "at '" << GameSession::PageName() << "'";
    std::vector<Lit> lit = LitSlots(prefix);
    for (uint32_t waited = 0; lit.empty() && waited < kWatchMost; waited += kLook) {
        PassAtWalkingPace(kLook);
        lit = LitSlots(prefix);
    }
    ASSERT_FALSE(lit.empty()) << "no " << prefix << " showed at " << page;
    for (const Lit& l : lit)
        EXPECT_GT(l.seen.share, kShows)
            << Button(prefix, l.slot) << " is lit with no " << prefix << " seen in its frame";
    const Lit& first = lit.front();
    const sample::Canvas picture = InsectPicture(prefix, first.slot);
    const plat::Point centre{first.seen.at.x + picture.Width() / 2,
                             first.seen.at.y + picture.Height() / 2};
    const int32_t before = Taken(prefix);
    GameSession::ClickAt(OnScreen(centre));
    GameSession::Wait(kControlSettle);
    EXPECT_EQ(Taken(prefix), before + 1) << "a click on the " << prefix << " seen took nothing";
    EXPECT_FALSE(Enabled(Button(prefix, first.slot)));
    PointerAside();
    GameSession::Wait(kLook);
    EXPECT_LT(ShareOfPictureOnPage(picture, first.seen.at), kGone)
        << "the " << prefix << " taken still shows";
    GameSession::ClickAt(OnScreen(centre));
    GameSession::Wait(kControlSettle);
    EXPECT_EQ(Taken(prefix), before + 1) << "a click where nothing shows took a " << prefix;

    // The others go back in by themselves: their frames dark, nothing shows there.
    PassAtWalkingPace(kShowLasts);
    PointerAside();
    GameSession::Wait(kLook);
    for (const Lit& l : lit) {
        if (Enabled(Button(prefix, l.slot))) continue;
        EXPECT_LT(ShareOfPictureOnPage(InsectPicture(prefix, l.slot), l.seen.at), kGone)
            << "a " << prefix << " shows in the dark frame " << Button(prefix, l.slot);
    }
}

using GameInsectsTest = GameStepsTest;

TEST_F(GameInsectsTest, AGrubIsTakenWhereItsPictureShowsAtTheLog)
{
    TakeWhereThePictureShows(game, "fr10Log", "grub");
}

TEST_F(GameInsectsTest, ATermiteIsTakenWhereItsPictureShowsAtTheMound)
{
    TakeWhereThePictureShows(game, "fs9term", "term");
}

}  // namespace

// The sample's panorama and cross-fade end to end, with the probe game library answering the
// questions the real one leaves unanswered until its sites exist.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/effects/cross_fade.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_table.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/e2e_fixture.h"
#include "tests/support/probe_library/probe_library.h"
#include "tools/make_sample/sample_panorama.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/info_writer.h"

namespace {

constexpr uint32_t kEnter = 2, kHotspotSlot = 5, kCrossFadeSlot = 25, kReturnToPage = 35,
                   kHeld = 37, kGoBack = 44;

std::vector<int32_t> s_degrees;
WarpPanoramaViewFn s_realWarp = nullptr;
void NoteWarp(const WarpParameters& p)
{
    s_degrees.push_back(p.scaledFieldOfView / 1024);
    s_realWarp(p);
}
int s_fadeFrames = 0;
void NoteFadeFrame(const CrossFadeContext&)
{
    ++s_fadeFrames;
}

class SampleEffectsTest : public ProbeSampleRunTest {
protected:
    void SetUp() override
    {
        ProbeSampleRunTest::SetUp();
        ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
        plat::RunUntilIdle();
        probe = Probe();
        ASSERT_NE(probe, nullptr);
        s_realWarp = g_pfnWarpPanoramaView;
        ASSERT_NE(s_realWarp, nullptr);
        g_pfnWarpPanoramaView = NoteWarp;
        s_degrees.clear();
        s_fadeFrames = 0;
        probe->answers[kHotspotSlot] = 1;  // the library lets every hotspot act
        probe->events.clear();
    }
    void TearDown() override
    {
        g_pfnCrossFadeFrameShown = nullptr;
        ProbeSampleRunTest::TearDown();
    }
    // A home-page button left of the chime and the bird (the book starts below the note's strip).
    void ClickHomeButton(int32_t top)
    {
        ClickAtScreen(sample::kSideButtonLeft + 60, sample::kLinesFromTop + top + 20);
    }

    size_t Count(uint32_t slot) const
    {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == slot;
        return n;
    }

    ProbeState* probe = nullptr;
};

std::vector<int32_t> Range(int32_t from, int32_t to, int32_t step)
{
    std::vector<int32_t> v;
    for (int32_t d = from; step > 0 ? d <= to : d >= to; d += step) v.push_back(d);
    return v;
}

}  // namespace

TEST_F(SampleEffectsTest, ThePanoramaZoomsOutOnArrivalAndTheDoorZoomsInAndBack)
{
    ClickHomeButton(sample::kPanoramaButtonTop);
    const uint32_t panorama = FindPageByName(sample::kPanoramaPageName);
    ASSERT_EQ(g_dwCurrentPage, panorama);
    std::vector<int32_t> arrival{129};
    for (int32_t d : Range(126, 75, -3)) arrival.push_back(d);
    ASSERT_GE(s_degrees.size(), arrival.size());
    EXPECT_EQ(std::vector<int32_t>(s_degrees.begin(), s_degrees.begin() + arrival.size()), arrival);
    EXPECT_EQ(Count(kEnter), 1u);

    // The door: its hotspot's own record, as a click on it hands it over.
    ActionRecord record;
    ASSERT_TRUE(g_pMainWnd->GetPage().GetHotspotAction("door", record));
    s_degrees.clear();
    g_pMainWnd->RunMainPageAction(record);
    ASSERT_EQ(g_dwCurrentPage, FindPageByName(sample::kCloseupPageName));
    EXPECT_EQ(std::vector<int32_t>(s_degrees.begin(), s_degrees.begin() + 12), Range(72, 39, -3));
    EXPECT_EQ(Count(kHeld), 1u);

    // The right button zooms back out to the panorama through the held page.
    probe->answers[kGoBack] = 1;
    probe->answers[kReturnToPage] = 1;
    s_degrees.clear();
    plat::PostMessage(g_hMainWindow, plat::WM_RBUTTONDOWN, plat::MK_RBUTTON,
                      plat::MakePointParam(320, 200));
    plat::RunUntilIdle();
    EXPECT_EQ(g_dwCurrentPage, panorama);
    std::vector<int32_t> back = Range(39, 72, 3);
    back.push_back(75);
    ASSERT_GE(s_degrees.size(), back.size());
    EXPECT_EQ(std::vector<int32_t>(s_degrees.begin(), s_degrees.begin() + back.size()), back);
}

TEST_F(SampleEffectsTest, TheFadeButtonCrossFadesIntoTheGardenWhenTheLibraryAgrees)
{
    static std::vector<uint8_t> palette(1024);
    const plat::Palette pub = sample::SamplePalette();
    std::memcpy(palette.data(), pub.data(), palette.size());
    probe->answers[kCrossFadeSlot] = 1;
    probe->crossFadeLookup = "D:\\VIVDATA\\SAMPLE.LUT";
    probe->crossFadePalette = palette;
    g_pfnCrossFadeFrameShown = NoteFadeFrame;
    ClickHomeButton(sample::kFadeButtonTop);
    EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
    EXPECT_EQ(s_fadeFrames, 9);  // eight steps
    EXPECT_EQ(Count(kCrossFadeSlot), 1u);

    // Unanswered, as by the real library for now: the jump is plain.
    ASSERT_TRUE(DoPageJump(sample::kHomePage, false, nullptr, false, false));
    probe->answers[kCrossFadeSlot] = 0;
    s_fadeFrames = 0;
    ClickHomeButton(sample::kFadeButtonTop);
    EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
    EXPECT_EQ(s_fadeFrames, 0);
}

// A lookup path that names no file of the table's size (the data directory with an empty file
// name after it, or named outright) is refused before anything is allocated,
// with a line naming it, and the jump is plain.
TEST_F(SampleEffectsTest, ALookupThatIsNoFileOfTheTablesSizeIsRefusedAndTheJumpIsPlain)
{
    static std::vector<uint8_t> palette(1024);
    const plat::Palette pub = sample::SamplePalette();
    std::memcpy(palette.data(), pub.data(), palette.size());
    const std::vector<pubwriter::Page> pages = sample::SamplePages();
    const pubwriter::Hotspot* home = nullptr;
    for (const pubwriter::Hotspot& h : pages.at(sample::kGardenPage - 1).hotspots)
        if (h.name == "tohome") home = &h;
    ASSERT_NE(home, nullptr);
    probe->answers[kCrossFadeSlot] = 1;
    probe->crossFadePalette = palette;
    g_pfnCrossFadeFrameShown = NoteFadeFrame;
    for (const char* lookup : {"D:\\VIVDATA\\", "D:\\VIVDATA"}) {
        SCOPED_TRACE(lookup);
        probe->crossFadeLookup = lookup;
        s_fadeFrames = 0;
        ClickHomeButton(sample::kFadeButtonTop);
        EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
        EXPECT_EQ(s_fadeFrames, 0);
        const std::string log = ReadLog();
        EXPECT_NE(log.find(std::string("The colour lookup '") + lookup + "' is not a file of 262144"),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("Failed to allocate"), std::string::npos) << log;
        ClickAtScreen((home->left + home->right) / 2,
                      sample::kLinesFromTop + (home->top + home->bottom) / 2);
        ASSERT_EQ(g_dwCurrentPage, sample::kHomePage);
    }
}

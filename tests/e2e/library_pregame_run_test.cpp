// The sample publication with the real game library before any game runs: the library leaves
// the publication's pages to the engine, so each shows its own picture in its own colours.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/page_history.h"
#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/link/control_program.h"
#include "platform/base/tick.h"
#include "platform/gfx/palette.h"
#include "platform/ui/queue.h"
#include "tests/e2e/e2e_fixture.h"
#include "tools/make_sample/sample_publication.h"

namespace {

class LibraryPregameRunTest : public SampleRunTest {
protected:
    void SetUp() override
    {
        SampleRunTest::SetUp();
        app.SetLockDirectory(LockDirectory());
        ASSERT_TRUE(app.InitInstance()) << app.FailureReason();
        plat::RunUntilIdle();
        ASSERT_TRUE(g_ControlProgram.IsLoaded());
    }
    void TearDown() override
    {
        app.ExitInstance();
        SampleRunTest::TearDown();
    }
    // Some seconds of the engine's timer and idle work.
    static void RunFor(uint32_t ms)
    {
        for (uint32_t t = 0; t < ms; t += 250) {
            plat::AdvanceManualTick(250);
            plat::RunUntilIdle();
        }
    }
    static double BookShows(uint32_t page)
    {
        static const std::vector<pubwriter::Page> pages = sample::SamplePages();
        return ShareOfPictureOnScreen(pages.at(page - 1).images.back().pixels, sample::kBookWidth,
                                      0, sample::kLinesFromTop);
    }
    static bool InItsOwnColours()
    {
        const plat::Palette expected = sample::SamplePalette();
        const plat::Palette& shown = plat::PaletteInForce();
        for (size_t i = 0; i < expected.size(); ++i) {
            if (shown[i].r != expected[i].r || shown[i].g != expected[i].g ||
                shown[i].b != expected[i].b)
                return false;
        }
        return true;
    }

    TCEngineApp app;
};

TEST_F(LibraryPregameRunTest, GardenThenBackShowEachPageInItsOwnColours)
{
    ASSERT_EQ(g_dwCurrentPage, sample::kHomePage);
    ASSERT_TRUE(DoPageJump(sample::kGardenPage, true, nullptr, false, false));
    RunFor(3000);
    EXPECT_EQ(g_dwCurrentPage, sample::kGardenPage);
    EXPECT_GT(BookShows(sample::kGardenPage), 0.9);
    EXPECT_TRUE(InItsOwnColours());

    uint32_t back = 0;
    ASSERT_TRUE(g_PageHistory.Pop(&back));
    ASSERT_TRUE(DoPageJump(back, false, nullptr, false, false));
    RunFor(3000);
    EXPECT_EQ(g_dwCurrentPage, sample::kHomePage);
    EXPECT_GT(BookShows(sample::kHomePage), 0.9);
    EXPECT_TRUE(InItsOwnColours());

    const std::string log = ReadLog();
    EXPECT_EQ(log.find("FLOUTING"), std::string::npos) << log;
    EXPECT_EQ(log.find("Unrecognised site"), std::string::npos) << log;
}

}  // namespace

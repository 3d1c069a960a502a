// The readout that feature panels and the walk draw with: the lent context, the system font,
// the ink and the two ways numbers are placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/panel_readout.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "tests/game/features/lent_surface.h"
#include "tests/support/game_fixture.h"

namespace {

// Draws through CPanelReadout on a lent surface, repeats the drawing with plain gfx calls on a
// second one, and compares all their pixels. The readout borrows the engine's context when
// constructed and gives it back when destroyed, so each test keeps it in an inner block and counts
// the releases after it. The second test makes the loan fail and expects an untouched surface.
constexpr plat::ColorRef kInk = plat::PaletteRgb(165, 132, 41);

class PanelReadoutTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Stands in for the engine's loan: the handle put in the block is the one the readout
        // draws on.
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (b && code == kCfGetEngineWindowDC) b->handle = surface.dc();
        };
    }
    LentSurface surface{7, {165, 132, 41, 0}};
};

TEST_F(PanelReadoutTest, NumbersEndTheirIntegerPartOrTheirWholeTextAtX)
{
    {
        CPanelReadout readout(-1, kInk, 1);
        ASSERT_TRUE(readout.Lent());
        // The integer part ends at x and the decimals run on past it, so 12.35 and 7.50 line up at
        // their points on 187.
        readout.NumberEndingAt(187, 110, "%0.2f", 12.345);
        readout.NumberEndingAt(187, 228, "%0.2f", 7.5);
        readout.TextEndingAt(400, 110, "95.8");
        readout.Text(49, 134, "jungle");
        readout.Line(105, 127, 150, 127, 3);
        // Still 0 while the readout lives; its destructor makes the one release counted below.
        EXPECT_EQ(engine->Count(kCfReleaseEngineWindowDC), 0u);
    }
    ASSERT_EQ(engine->Count(kCfReleaseEngineWindowDC), 1u);
    const auto& release = engine->calls.back();
    EXPECT_EQ(uint32_t{release.block.flag1}, 1u);  // the panel's redraw
    EXPECT_EQ(uint32_t{release.block.flag2}, 1u);  // presented

    auto reference = plat::Surface::Create(640, 480);
    const plat::DcHandle ref = plat::CreateSurfaceDC(reference.get());
    plat::SetTextColor(ref, kInk);
    plat::SetBkMode(ref, plat::kTransparent);
    // Measured in the reference's own font, so no text width is written into the test.
    auto width = [&](const char* text) {
        plat::TextExtent extent;
        EXPECT_TRUE(plat::GetTextExtentPoint(ref, text, &extent));
        return extent.cx;
    };
    plat::TextOut(ref, 187 - width("12"), 110, "12.35");
    plat::TextOut(ref, 187 - width("7"), 228, "7.50");
    plat::TextOut(ref, 400 - width("95.8"), 110, "95.8");
    plat::TextOut(ref, 49, 134, "jungle");
    const plat::GdiObject pen = plat::CreatePen(plat::kPsSolid, 3, kInk);
    plat::SelectObject(ref, pen);
    plat::MoveToEx(ref, 105, 127);
    plat::LineTo(ref, 150, 127);
    // The context goes first because the pen is still selected into it.
    plat::DeleteDC(ref);
    plat::DeleteObject(pen);
    EXPECT_EQ(surface.Pixels(), LentSurface::PixelsOf(*reference));
}

TEST_F(PanelReadoutTest, WithoutALentContextNothingIsDrawnOrGivenBack)
{
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfGetEngineWindowDC ? uint32_t{kCfResultFailed} : 0u;
    };
    {
        CPanelReadout readout(-1, kInk, 0);
        EXPECT_FALSE(readout.Lent());
        // Drawing calls must do nothing without a context, so callers need not test Lent() first.
        readout.NumberEndingAt(187, 110, "%0.2f", 1.0);
        readout.Line(0, 0, 100, 100, 1);
    }
    // A loan that failed must not be released.
    EXPECT_EQ(engine->Count(kCfReleaseEngineWindowDC), 0u);
    EXPECT_EQ(surface.Pixels(), std::vector<uint8_t>(640 * 480, 0));
}

}  // namespace

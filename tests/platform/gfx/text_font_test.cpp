#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gfx/dc.h"
#include "tests/support/temp_dir.h"

namespace plat {
namespace {

const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct MeasuringDc {
    DcHandle dc = CreateMemoryDC();
    ~MeasuringDc() { DeleteDC(dc); }
};

// What a context reports for a font request.
struct Realised {
    std::string face;
    TextMetrics metrics;
};

Realised Realise(int32_t height, int32_t weight, const std::string& face)
{
    Realised realised;
    const GdiObject font = CreateFont(height, weight, face);
    EXPECT_NE(font, 0u) << face;
    MeasuringDc m;
    const GdiObject old = SelectObject(m.dc, font);
    EXPECT_NE(old, 0u);
    EXPECT_TRUE(GetTextFace(m.dc, &realised.face));
    EXPECT_TRUE(GetTextMetrics(m.dc, &realised.metrics));
    SelectObject(m.dc, old);
    DeleteObject(font);
    return realised;
}

TEST(TextFont, UnknownFaceFallsBackToSansAndSaysWhich)
{
    EXPECT_EQ(Realise(18, kFwNormal, "systemfont").face, "DejaVu Sans");
    EXPECT_EQ(Realise(18, kFwNormal, "").face, "DejaVu Sans");
    // An installed face is found by its name, without regard to case.
    EXPECT_EQ(Realise(18, kFwNormal, "dejavu serif").face, "DejaVu Serif");
}

// A negative height asks for the character height, a positive one for the cell height.
TEST(TextFont, HeightsAndMetrics)
{
    const Realised cell = Realise(18, kFwNormal, "DejaVu Sans");
    EXPECT_EQ(cell.metrics.height, 18);
    EXPECT_EQ(cell.metrics.ascent + cell.metrics.descent, cell.metrics.height);

    const Realised character = Realise(-18, kFwNormal, "DejaVu Sans");
    EXPECT_EQ(character.metrics.height - character.metrics.internalLeading, 18);
    EXPECT_GT(character.metrics.height, cell.metrics.height);
    EXPECT_GT(character.metrics.aveCharWidth, 0);
    EXPECT_GE(character.metrics.maxCharWidth, character.metrics.aveCharWidth);

    // Bold is a wider face; absurd heights are held to a sane size rather than refused.
    EXPECT_GT(Realise(-18, kFwBold, "DejaVu Sans").metrics.aveCharWidth,
              character.metrics.aveCharWidth);
    EXPECT_GT(Realise(INT32_MIN, kFwNormal, "DejaVu Sans").metrics.height, 0);
    EXPECT_GT(Realise(0, kFwNormal, "DejaVu Sans").metrics.height, 0);
}

TEST(TextFont, FaceNameFieldIsReadOnlyUpToItsSize)
{
    LogFont request;
    request.height = -12;
    std::fill(std::begin(request.faceName), std::end(request.faceName), 'x');  // no terminator
    const GdiObject font = CreateFontIndirect(request);
    EXPECT_NE(font, 0u);
    DeleteObject(font);
}

// A font file counts its additions: it stays until removed as often as it was added.
TEST(TextFont, AddAndRemoveFontResourceCount)
{
    vivtest::TempDir dir;
    const std::string copy = dir.file("fonts/Sans Copy.TTF");
    std::filesystem::create_directories(dir.file("fonts"));
    std::filesystem::copy_file(kDejaVuSans, copy);

    EXPECT_EQ(AddFontResource(copy), 1);
    EXPECT_EQ(AddFontResource(dir.file("fonts/../fonts/Sans Copy.TTF")), 1);  // same file
    EXPECT_TRUE(RemoveFontResource(copy));
    EXPECT_TRUE(RemoveFontResource(copy));
    EXPECT_FALSE(RemoveFontResource(copy));

    dir.write("not a font.ttf", "this is not a font file at all");
    EXPECT_EQ(AddFontResource(dir.file("not a font.ttf")), 0);
    EXPECT_EQ(AddFontResource(dir.file("missing.ttf")), 0);
    EXPECT_EQ(AddFontResource(""), 0);
    EXPECT_FALSE(RemoveFontResource(dir.file("missing.ttf")));
}

// A font made from an added file keeps working after the file is removed and deleted.
TEST(TextFont, FontOutlivesItsRemovedFile)
{
    vivtest::TempDir dir;
    const std::string copy = dir.file("sans.ttf");
    std::filesystem::copy_file(kDejaVuSans, copy);
    ASSERT_EQ(AddFontResource(copy), 1);
    const GdiObject font = CreateFont(-16, kFwNormal, "DejaVu Sans");
    ASSERT_TRUE(RemoveFontResource(copy));
    std::filesystem::remove(copy);

    MeasuringDc m;
    SelectObject(m.dc, font);
    TextExtent extent;
    EXPECT_TRUE(GetTextExtentPoint(m.dc, "Text after removal", &extent));
    EXPECT_GT(extent.cx, 0);
    DeleteObject(font);
}

}  // namespace
}  // namespace plat

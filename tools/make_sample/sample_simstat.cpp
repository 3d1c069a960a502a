/*
 * Draws a status panel page and its two cursors in memory, and writes the cursors and a given
 * palette under the data directory. The panel is drawn in one place and the second status page is
 * that same page renamed, so a change to the picture or its hotspots reaches both. Nothing is kept
 * between calls: each one draws afresh.
 */
#include "tools/make_sample/sample_simstat.h"

#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/palette_writer.h"

namespace sample {
namespace {

constexpr uint32_t kReleaseButton = 0xFFFFFFFF;
constexpr uint32_t kOrnamentInvisible = 0x01;

pubwriter::Hotspot ReleaseHotspot(const char* name, Box box)
{
    pubwriter::Hotspot h = BoxHotspot(name, box);
    h.button = kReleaseButton;
    return h;
}

}  // namespace

pubwriter::Page SimStatusPage()
{
    pubwriter::Page page;
    page.name = kSimStatusPageName;
    page.width = kSimStatusWidth;
    page.height = kSimStatusHeight;
    // The page's background is the key colour: blitted with a key, the view shows around the
    // panel.
    Canvas background(kSimStatusWidth, kSimStatusHeight, kKeyCyan);
    AddPictureOrnament(page, "backdrop", background, 0, 0, 0);
    Canvas panel(400, 240, kDarkGrey);
    panel.Frame(Box{0, 0, 400, 240}, kLightGrey, 4);
    panel.Fill(Box{40, 160, 180, 210}, kBlue);  // "info"
    panel.Fill(Box{220, 160, 360, 210}, kRed);  // "close"
    AddPictureOrnament(page, "panel", panel, 120, 64, 0);
    Canvas alert(60, 60, kKeyCyan);
    alert.Disc(30, 30, 28, kYellow);
    alert.Fill(Box{26, 12, 34, 40}, kInk);
    alert.Fill(Box{26, 44, 34, 52}, kInk);
    AddPictureOrnament(page, "alert", alert, 440, 80, kOrnamentInvisible);
    // Hotspots are in page coordinates, the coloured boxes above in panel coordinates, so the
    // panel's origin 120,64 is added: 40,160 to 180,210 becomes 160,224 to 300,274. Moving the
    // panel or a box means changing these numbers too.
    page.hotspots.push_back(ReleaseHotspot("info", Box{160, 224, 300, 274}));
    page.hotspots.push_back(ReleaseHotspot("close", Box{340, 224, 480, 274}));
    return page;
}

void AppendSimStatusPage(std::vector<pubwriter::Page>& pages)
{
    pages.push_back(SimStatusPage());
}

pubwriter::Page GameStatusPage()
{
    pubwriter::Page page = SimStatusPage();
    page.name = kGameStatusPageName;
    return page;
}

bool WriteGameStatusPalette(const std::filesystem::path& data, const plat::Palette& palette,
                            std::string* error)
{
    return pubwriter::WriteRiffPaletteFile((data / kGameStatusPalette).string(), palette, error);
}

pubwriter::Bmp8 SimStatusCursor(bool hand)
{
    Canvas c(kSimCursorSide, kSimCursorSide, kKeyCyan);
    const int32_t s = kSimCursorSide;
    if (hand) {
        c.Fill(Box{8, 2, 13, 14}, kWhite);  // the finger
        c.Fill(Box{4, 10, 20, 22}, kWhite);
        c.Frame(Box{4, 10, 20, 22}, kInk, 1);
    } else {
        // Each row is half a pixel wider than the one above: row k = 0 is 1 pixel wide, k = 19 is
        // 10. The ink line that follows covers the left column of the same rows, 2 to 21.
        for (int32_t k = 0; k < s - 4; ++k) c.Fill(Box{2, 2 + k, 3 + k / 2, 3 + k}, kWhite);
        c.Fill(Box{2, 2, 3, s - 2}, kInk);
    }
    pubwriter::Bmp8 bmp;
    bmp.width = kSimCursorSide;
    bmp.height = kSimCursorSide;
    bmp.pixels = c.Pixels();
    bmp.palette = SamplePalette();
    return bmp;
}

bool WriteSimStatusCursors(const std::filesystem::path& data, std::string* error)
{
    return pubwriter::WriteBmp8((data / "CURSORS" / "SIMARROW.BMP").string(),
                                SimStatusCursor(false), error) &&
           pubwriter::WriteBmp8((data / "CURSORS" / "SIMHAND.BMP").string(), SimStatusCursor(true),
                                error);
}

}  // namespace sample

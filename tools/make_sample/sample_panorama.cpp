/*
 * Builds the panorama page and its close-up, and links them with the home page through hotspots
 * that carry page numbers. AddSamplePanorama fixes both numbers from the length of the list before
 * either page is in it, so the jumps can be written first and the pages appended last. Pictures
 * are drawn on a Canvas and turned into a page by PageOfPicture; AddButton then paints straight
 * into the finished image, which is how the home page gets more buttons after it was built.
 * WriteSamplePanoramaFiles shares no state with this and needs only the palette.
 */
#include "tools/make_sample/sample_panorama.h"

#include <filesystem>

#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/colour_lookup_writer.h"

namespace sample {

namespace {

// A multiple of the 160-column grid step, so the grid keeps its spacing across the seam.
constexpr int32_t kPanoramaWidth = 2560;
constexpr int32_t kPanoramaHeight = 1024;
constexpr int32_t kHorizon = 512;
constexpr uint32_t kVerbJump = 2;
// As used here, p[0] is the page, p[3] the scroll row, p[4] the cross-fade number and p[5] the pan
// in columns: 1280 is half of 2560.
constexpr uint32_t kVerbJumpAndPan = 16;
constexpr uint32_t kZoomToHotspot = 9;
constexpr uint32_t kReleaseButton = 0xFFFFFFFF;
// The style numbers are positions in the list SampleTextStyles returns, so the two must change
// together.
constexpr uint32_t kStyleSmall = 0;
constexpr uint32_t kStyleLarge = 1;
// The scroll row at which the panorama looks straight ahead.
constexpr uint32_t kLevelRow = 328;
constexpr int32_t kButtonWidth = 136;
constexpr int32_t kButtonHeight = 40;

// A shorter list leaves the remaining parameters zero: {kHomePage} sets p[0] and clears the other
// seven.
pubwriter::PageAction Action(uint32_t verb, std::array<uint32_t, 8> p)
{
    pubwriter::PageAction a;
    a.verb = verb;
    a.p = p;
    return a;
}

// A button painted into the page's backdrop (its last image), with its hotspot and label.
void AddButton(pubwriter::Page& page, const char* name, const char* label, int32_t x, int32_t y,
               pubwriter::PageAction action)
{
    // The backdrop must still be the last image, so add no ornament picture to the page before
    // this call. Pixels are written without clipping, so the whole button has to lie inside the
    // image.
    pubwriter::PageImage& backdrop = page.images.back();
    const auto width = static_cast<int32_t>(backdrop.width);
    for (int32_t row = 0; row < kButtonHeight; ++row) {
        for (int32_t column = 0; column < kButtonWidth; ++column) {
            const bool edge =
                row < 2 || column < 2 || row >= kButtonHeight - 2 || column >= kButtonWidth - 2;
            backdrop.pixels[size_t(y + row) * size_t(width) + size_t(x + column)] =
                edge ? kButtonEdge : kButtonFace;
        }
    }
    // BoxHotspot turns the exclusive box into inclusive edges: x = 24 gives columns 24 to 159.
    pubwriter::Hotspot hotspot = BoxHotspot(name, Box{x, y, x + kButtonWidth, y + kButtonHeight});
    hotspot.button = kReleaseButton;
    hotspot.action = action;
    page.hotspots.push_back(hotspot);
    page.textItems.push_back(
        pubwriter::TextItem{kStyleSmall, label, x + 12, y + kButtonHeight - 13});
}

// A page whose one ornament is the whole picture.
pubwriter::Page PageOfPicture(const char* name, const Canvas& picture)
{
    pubwriter::Page page;
    page.name = name;
    page.images.push_back(ImageFrom<pubwriter::PageImage>(picture));
    // Only a mark at this point: AddButton still indexes the pixels as plain rows afterwards.
    page.images.back().compressed = true;
    pubwriter::Ornament backdrop;
    backdrop.name = "backdrop";
    page.ornaments.push_back(backdrop);
    return page;
}

// The door on the panorama, facing south.
constexpr Box kDoor{1220, 400, 1340, 600};

pubwriter::Page PanoramaPage()
{
    Canvas c(kPanoramaWidth, kPanoramaHeight);
    c.VerticalRamp(Box{0, 0, kPanoramaWidth, kHorizon}, kSkyRamp, 64);
    c.VerticalRamp(Box{0, kHorizon, kPanoramaWidth, kPanoramaHeight}, kGrassRamp, 64);
    // The grid: straight lines on the cylinder that the warp bends.
    for (int32_t x = 0; x < kPanoramaWidth; x += 160)
        c.Fill(Box{x, 0, x + 2, kPanoramaHeight}, kLightGrey);
    for (int32_t y = 0; y < kPanoramaHeight; y += 128)
        c.Fill(Box{0, y, kPanoramaWidth, y + 2}, kLightGrey);
    // Drawn after the grid to cover its line at row 512, which is a multiple of 128.
    c.Fill(Box{0, kHorizon - 2, kPanoramaWidth, kHorizon + 2}, kWhite);
    // Hills that run across the seam at column 0 without a break.
    for (int32_t i = 0; i < 8; ++i)
        c.Disc((i * 347) % kPanoramaWidth, kHorizon + 40, 90, kGrassRamp + 10);
    c.Disc(0, kHorizon + 40, 90, kGrassRamp + 10);
    // Supplies the left half of the hill whose right half starts at column 0.
    c.Disc(kPanoramaWidth - 1, kHorizon + 40, 90, kGrassRamp + 10);
    c.Disc(640, 250, 60, kYellow);  // the sun in the east
    c.Fill(kDoor, kBrown);
    c.Frame(kDoor, kInk, 6);
    c.Disc(kDoor.right - 24, (kDoor.top + kDoor.bottom) / 2, 7, kYellow);

    pubwriter::Page page = PageOfPicture(kPanoramaPageName, c);
    page.flags = 0x01;  // wraps around: a panorama
    // The size is set because this picture is not book-sized; CloseupPage leaves it unset, as
    // PageDraft::Finish does for book-sized pages.
    page.width = kPanoramaWidth;
    page.height = kPanoramaHeight;
    const char* letters[] = {"N", "E", "S", "W"};
    // One letter near the middle of each 640-column quarter: 310, 950, 1590 and 2230.
    for (int32_t i = 0; i < 4; ++i)
        page.textItems.push_back(pubwriter::TextItem{kStyleLarge, letters[i], i * 640 + 310, 470});
    return page;
}

pubwriter::Page CloseupPage(uint32_t panorama)
{
    Canvas c(kBookWidth, kBookHeight);
    c.VerticalRamp(Box{0, 0, kBookWidth, kBookHeight}, kGreyRamp, 48);
    const Box door{200, 20, 440, 340};
    c.Fill(door, kBrown);
    c.Frame(door, kInk, 10);
    for (int32_t y = 60; y < 320; y += 60) c.Fill(Box{230, y, 410, y + 4}, kInk);
    c.Disc(400, 180, 12, kYellow);
    pubwriter::Page page = PageOfPicture(kCloseupPageName, c);
    page.textItems.push_back(
        pubwriter::TextItem{kStyleSmall, "Right button: back out to the panorama", 24, 30});
    // Back to the panorama facing north, then a pan half way round.
    AddButton(page, "roundview", "Look round", 24, kBookHeight - 64,
              Action(kVerbJumpAndPan, {panorama, 0, 0, kLevelRow, 0, 1280, 0, 0}));
    AddButton(page, "tohome", "Home", 480, kBookHeight - 64, Action(kVerbJump, {kHomePage}));
    return page;
}

}  // namespace

void AddSamplePanorama(std::vector<pubwriter::Page>& pages)
{
    if (pages.empty()) return;
    // Page numbers start at 1: with six pages in the list the panorama becomes 7 and the close-up
    // 8. The two push_back calls at the end must keep this order, with nothing appended in
    // between.
    const auto panorama = static_cast<uint32_t>(pages.size() + 1);
    const auto closeup = panorama + 1;
    pubwriter::Page pano = PanoramaPage();
    pubwriter::Hotspot door = BoxHotspot("door", kDoor);
    door.button = kReleaseButton;
    door.action = Action(kVerbJump, {closeup, kZoomToHotspot});
    pano.hotspots.push_back(door);
    // Appending to pages may move its elements, so every use of this reference comes before the
    // push_back calls.
    pubwriter::Page& home = pages[kHomePage - 1];
    AddButton(home, "panorama", "Panorama", kSideButtonLeft, kPanoramaButtonTop,
              Action(kVerbJump, {panorama, kZoomToHotspot, 0, kLevelRow}));
    home.crossFades.push_back(pubwriter::CrossFade{{8}, 0, {}, kCrossFadeName});
    // Cross-fades are numbered from 1 too, so the size just after the push is the new one's
    // number.
    const auto fade = static_cast<uint32_t>(home.crossFades.size());
    AddButton(home, "fade", "Fade", kSideButtonLeft, kFadeButtonTop,
              Action(kVerbJumpAndPan, {kGardenPage, 0, 0, 0, fade}));
    pages.push_back(pano);
    pages.push_back(CloseupPage(panorama));
}

bool WriteSamplePanoramaFiles(const std::string& dataDirectory, std::string* error)
{
    const std::string path = (std::filesystem::path(dataDirectory) / kColourLookupFile).string();
    return pubwriter::WriteColourLookupFile(path, SamplePalette(), error);
}

}  // namespace sample

/*
 * Draws the pieces of game pages on canvases of palette indices and turns controls into the
 * hotspots a page holds. Text takes one path: it is drawn on a picture of its own filled with the
 * key colour, which is then either measured by its lit pixels or pasted without its key pixels.
 * Colours for controls that are switched off come from the pixels already on the canvas, so
 * grounds must be painted before inks are chosen. Measured words and finished backdrops are kept
 * in static maps for the life of the program, and callers get copies.
 */
#include "tools/make_game/page_pieces.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>

#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/page_verbs.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

using sample::Box;
using sample::Canvas;

namespace {

// Undoes the sRGB curve, giving light in proportion from 0 for channel 0 to 1 for 255. Averages
// and contrasts are only meaningful on such values, not on the raw channel bytes.
double Linear(uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// The relative luminance of a palette entry: the three weights add up to 1, so black gives 0 and
// white 1. The palette is built on the first call and kept, since this runs for every pixel
// measured.
double Lightness(uint8_t index)
{
    static const plat::Palette palette = sample::SamplePalette();
    const plat::PaletteEntry& e = palette[index];
    return 0.2126 * Linear(e.r) + 0.7152 * Linear(e.g) + 0.0722 * Linear(e.b);
}

// The ratio comes out the same whichever lightness is given first, from 1 for equals up to 21 for
// white on black (1.05 / 0.05). The 0.05 also keeps black from dividing by zero.
double Contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The mean lightness of the canvas pixels in the box, with the parts beyond the canvas's edges
// left out.
double LightnessUnder(const Canvas& c, const Box& box)
{
    const int32_t left = std::max(box.left, 0), top = std::max(box.top, 0);
    const int32_t right = std::min(box.right, c.Width()), bottom = std::min(box.bottom, c.Height());
    double sum = 0.0;
    int64_t count = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            sum += Lightness(c.Pixels()[static_cast<size_t>(y) * c.Width() + x]);
            ++count;
        }
    }
    // A box with no pixel on the canvas counts as white, which also avoids dividing by zero.
    return count ? sum / static_cast<double>(count) : 1.0;
}

// Picks, among the inks that reach kLeastDimContrast on this ground, the one closest in lightness
// to kDimColour. When none reaches it, the ink with the highest contrast is taken instead.
uint8_t DimInkOver(const Canvas& c, const Box& box)
{
    const double under = LightnessUnder(c, box);
    const double dark = Lightness(kDimColour);
    uint8_t strongest = kDimColour, nearest = kDimColour;
    double most = 0.0;
    bool found = false;
    for (const uint8_t ink : kDimInks) {
        const double contrast = Contrast(Lightness(ink), under);
        // Noted before the contrast test below, so that there is an ink to fall back on when every
        // one fails it.
        if (contrast > most) most = contrast, strongest = ink;
        if (contrast < kLeastDimContrast) continue;
        // The first ink that passes is taken whatever its lightness; a later one must be strictly
        // closer, so a tie keeps the earlier in kDimInks.
        if (!found || std::abs(Lightness(ink) - dark) < std::abs(Lightness(nearest) - dark))
            nearest = ink;
        found = true;
    }
    return found ? nearest : strongest;
}

// The first letter of the page's name, in either case, chooses the ground; an empty name is read
// as a space and gets the default grey.
uint8_t GroundIndex(const std::string& page)
{
    switch (page.empty() ? ' ' : page[0]) {
        case 'R':
        case 'r':
            return sample::kGrassRamp + 8;
        case 'S':
        case 's':
            return sample::kSunsetRamp + 50;
        case 'O':
        case 'o':
        case 'W':
        case 'w':
            return sample::kSkyRamp + 20;
        case 'D':
        case 'd':
            return sample::kGreyRamp + 10;
        case 'T':
        case 't':
        case 'P':
        case 'p':
            return sample::kBrown;
        default:
            return sample::kGreyRamp + 30;
    }
}

Canvas TextPicture(const std::string& fontFile, int32_t height, const std::string& text,
                   uint8_t index)
{
    // Room for each byte of the text to be as wide as the height, and half a height more below for
    // descenders: three letters at height 20 get a picture 68 by 30.
    const int32_t width = static_cast<int32_t>(text.size()) * height + 8;
    Canvas picture(width, height + height / 2, sample::kKeyCyan);
    picture.Text(fontFile, sample::kFontFace, height, 0, 0, text, index);
    return picture;
}

// One past the rightmost column that holds a lit pixel, or 0 when there is none. Each row is
// searched only from the width found so far, as columns left of it cannot change the answer.
int32_t DrawnColumns(const Canvas& picture)
{
    const int32_t room = picture.Width();
    int32_t width = 0;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = width; x < room; ++x) {
            if (picture.Pixels()[static_cast<size_t>(y) * room + x] != sample::kKeyCyan)
                width = x + 1;
        }
    }
    return width;
}

int32_t DrawnWidth(const std::string& fontFile, int32_t height, const std::string& text)
{
    return DrawnColumns(TextPicture(fontFile, height, text, sample::kWhite));
}

// The box around the lit pixels, relative to the text picture's top left, with right and bottom
// exclusive. Results are kept by font, height and text, because measuring means drawing the words
// and reading every pixel.
Box DrawnBox(const std::string& fontFile, int32_t height, const std::string& text)
{
    static std::map<std::tuple<std::string, int32_t, std::string>, Box> measured;
    const auto key = std::make_tuple(fontFile, height, text);
    const auto found = measured.find(key);
    if (found != measured.end()) return found->second;
    const Canvas picture = TextPicture(fontFile, height, text, sample::kWhite);
    // Starts inside out, so that the first lit pixel sets all four sides. Text that lights nothing
    // leaves it so, and it is replaced by an empty box below.
    Box lit{picture.Width(), picture.Height(), 0, 0};
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) {
            if (picture.Pixels()[static_cast<size_t>(y) * picture.Width() + x] == sample::kKeyCyan)
                continue;
            lit = {std::min(lit.left, x), std::min(lit.top, y), std::max(lit.right, x + 1),
                   std::max(lit.bottom, y + 1)};
        }
    }
    if (lit.right <= lit.left) lit = Box{};
    return measured.emplace(key, lit).first->second;
}

// Key-coloured pixels are skipped, so what lies on the canvas shows between the strokes of
// letters.
void Paste(Canvas& onto, const Canvas& picture, int32_t x, int32_t y)
{
    for (int32_t py = 0; py < picture.Height(); ++py) {
        for (int32_t px = 0; px < picture.Width(); ++px) {
            const uint8_t p = picture.Pixels()[static_cast<size_t>(py) * picture.Width() + px];
            if (p != sample::kKeyCyan) onto.Fill(Box{x + px, y + py, x + px + 1, y + py + 1}, p);
        }
    }
}

// The place given is the top left of the text picture, not of its first lit pixel; DrawnBox tells
// how far the two lie apart.
void PutText(Canvas& canvas, const std::string& fontFile, int32_t height, int32_t x, int32_t y,
             const std::string& text, uint8_t index)
{
    Paste(canvas, TextPicture(fontFile, height, text, index), x, y);
}

pubwriter::PageImage PageImageOf(const Canvas& canvas, bool compressed)
{
    pubwriter::PageImage image = sample::ImageFrom<pubwriter::PageImage>(canvas);
    image.compressed = compressed;
    return image;
}

void AddBlankImage(pubwriter::Page& page, const std::string& name)
{
    sample::AddPictureOrnament(page, name.c_str(), Canvas(8, 8, sample::kKeyCyan), 0, 0,
                               kInvisible | kTransparent);
}

// Drawn once for each size and ground and copied for every page, since drawing a panorama pixel
// by pixel costs more than copying it.
Canvas Backdrop(bool panorama, uint8_t ground)
{
    static std::map<std::pair<bool, uint8_t>, Canvas> drawn;
    const auto found = drawn.find({panorama, ground});
    if (found != drawn.end()) return found->second;
    const int32_t width = panorama ? kPanoramaWidth : kViewWidth;
    const int32_t height = panorama ? kPanoramaHeight : kViewHeight;
    const int32_t horizon = panorama ? kHorizon : kViewHeight / 2;
    Canvas c(width, height);
    c.VerticalRamp(Box{0, 0, width, horizon}, sample::kSkyRamp, 64);
    c.Fill(Box{0, horizon, width, height}, ground);
    // Drawn after the ground, which would otherwise cover the line's lower two rows.
    c.Fill(Box{0, horizon - kHorizonHalf, width, horizon + kHorizonHalf}, sample::kWhite);
    return drawn.emplace(std::make_pair(panorama, ground), c).first->second;
}

// FitLabel chooses the height and the broken lines for the frame's room, and LinesInFrame gives
// the place of each line, matched to its words by index.
void WriteLabel(Canvas& c, const std::string& fontFile, const Box& box,
                const std::vector<std::string>& label, uint8_t ink)
{
    const FittedLabel fitted =
        FitLabel(label, RoomInFrame(box.right - box.left, box.bottom - box.top));
    const std::vector<Box> lines = LinesInFrame(box, fitted);
    for (size_t i = 0; i < lines.size(); ++i)
        PutText(c, fontFile, fitted.height, lines[i].left, lines[i].top, fitted.lines[i], ink);
}

bool ShownByImage(const PageControl& control)
{
    return control.kind == ControlKind::kDropZone && !control.target.empty() &&
           !control.holds.empty();
}

// Takes the frame's colour and the words' ink apart, where ControlHotspot uses one for both.
void DrawFrame(Canvas& c, const std::string& fontFile, const Box& box,
               const std::vector<std::string>& label, uint8_t colour, uint8_t ink)
{
    c.Frame(box, colour, 2);
    WriteLabel(c, fontFile, box, label, ink);
}

// Draws the control and returns its hotspot. The kind sets the lit colour and, for drop zones and
// use targets, what the hotspot does; `dim` changes only the ink, never the hotspot.
pubwriter::Hotspot ControlHotspot(Canvas& c, const std::string& fontFile,
                                  const PageControl& control, const Box& box,
                                  const std::vector<std::string>& label, bool dim)
{
    uint8_t colour = sample::kYellow;
    pubwriter::Hotspot hotspot = sample::BoxHotspot(control.hotspot.c_str(), box);
    switch (control.kind) {
        case ControlKind::kButton:
            break;
        case ControlKind::kDropZone:
            colour = sample::kWhite;
            // A place whose object the machine shows by an image names that object: there it
            // lies at home, unseen.
            hotspot = sample::DropSpot(control.hotspot.c_str(), box,
                                       ShownByImage(control) ? control.holds : control.fits);
            break;
        case ControlKind::kUseTarget:
            colour = sample::kOrange;
            hotspot.action.verb = kVerbNamedObjectAction;
            // The pattern fills p1..p8 and keeps its ending NUL.
            for (size_t i = 0; i < control.fits.size() && i + 1 < 4 * hotspot.action.p.size();
                 ++i) {
                // Four bytes to a word, the first lowest: "Ab" gives 0x6241 in p[0], and the sixth
                // byte lands in bits 8 to 15 of p[1]. The cast to uint8_t keeps a byte above 0x7F
                // from spreading its sign over the higher bytes. The words must be zero
                // beforehand, as bytes are only ORed in.
                hotspot.action.p[i / 4] |= uint32_t{static_cast<uint8_t>(control.fits[i])}
                                           << (8 * (i % 4));
            }
            break;
        case ControlKind::kPageLink:
            // A link to the page it stands on, compared without regard to case, keeps the yellow
            // of a button.
            if (strcasecmp(control.target.c_str(), control.page.c_str()) != 0)
                colour = sample::kLightGrey;
            break;
    }
    // What lies over an animation is shown by it alone: a frame would outlast what it shows.
    if (!control.over.empty()) return hotspot;
    // A use target's words lie on a black ground of their own: on a dark view (night, a dead
    // biome's tint) dark words would be lost, on a light one orange words.
    if (control.kind == ControlKind::kUseTarget && !label.empty())
        c.Fill(Box{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2}, sample::kBlack);
    // A control switched off is drawn dim: its frame and its words, in a grey its ground shows.
    const uint8_t ink = dim ? DimInkOver(c, box) : colour;
    // The ink is chosen before this line because DimInkOver reads the canvas: the frame's own
    // pixels would shift the mean, and a use target's black ground has to be counted in it.
    c.Frame(box, ink, 2);
    WriteLabel(c, fontFile, box, label, ink);
    return hotspot;
}

}  // namespace gamepub

// The pieces a game page is drawn with: its backdrop, words laid onto it, labelled plates, the
// frames and words of its declared controls, and the pictures the library shows and hides.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/word_plate.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/page_writer.h"

namespace gamepub {

// An ornament's flags: hidden until the library shows it; its key colour seen through.
inline constexpr uint32_t kInvisible = 0x01;
inline constexpr uint32_t kTransparent = 0x10;
// The row of a site's view where its ground begins.
inline constexpr int32_t kHorizon = 560;

// The ground's colour by the view's first letter: each biome its own.
uint8_t GroundIndex(const std::string& page);

// Text on a clear picture of its own, room enough for any text of its length at that height.
sample::Canvas TextPicture(const std::string& fontFile, int32_t height, const std::string& text,
                           uint8_t index);
// How many columns of the picture are drawn on: up to its last one with a pixel not clear.
int32_t DrawnColumns(const sample::Canvas& picture);
// How wide the text is drawn at that height, to its last lit column.
int32_t DrawnWidth(const std::string& fontFile, int32_t height, const std::string& text);
// The box the text's lit pixels take, drawn at that height with its top left at (0, 0); empty
// when it lights none. Measured once for each text.
sample::Box DrawnBox(const std::string& fontFile, int32_t height, const std::string& text);
// A picture laid onto the canvas with its top-left corner at (x, y), clear where it is clear.
void Paste(sample::Canvas& onto, const sample::Canvas& picture, int32_t x, int32_t y);

// Text drawn on a small picture of its own and laid onto the canvas: drawing text straight
// onto a panorama costs a panorama-sized surface each time.
void PutText(sample::Canvas& canvas, const std::string& fontFile, int32_t height, int32_t x,
             int32_t y, const std::string& text, uint8_t index);

// A dark panel framed in grey, that a walk's readout and map lie on.
inline void DarkPanel(sample::Canvas& c, const sample::Box& box)
{
    c.Fill(box, sample::kInk);
    c.Frame(box, sample::kDarkGrey, 1);
}

pubwriter::PageImage PageImageOf(const sample::Canvas& canvas, bool compressed);

// A named image the library may show that draws nothing: hidden, and all key colour.
void AddBlankImage(pubwriter::Page& page, const std::string& name);

// Sky, ground of the biome's colour and the horizon, a view's or a panorama's size.
sample::Canvas Backdrop(bool panorama, uint8_t ground);

// A hotspot's words written in its frame, each letter where the frame holds it.
void WriteLabel(sample::Canvas& c, const std::string& fontFile, const sample::Box& box,
                const std::vector<std::string>& label, uint8_t ink);

// A drop-zone whose object its machine shows by an image of its own.
bool ShownByImage(const PageControl& control);

// A control the library has switched off keeps its place and words, dim, so that a player
// tells it from one that can be clicked now: in dark grey where the page is light there, in
// another grey where dark grey would be lost on it (a night sky, a brown floor).
inline constexpr uint8_t kDimColour = sample::kDarkGrey;
// The contrast a dim label keeps against the page under it: the least the eye reads a frame
// and its words by.
inline constexpr double kLeastDimContrast = 3.0;

// How light a colour of the publication's palette is to the eye (0 black, 1 white).
double Lightness(uint8_t index);
// The contrast of two such lightnesses: the lighter's plus 0.05 over the darker's plus 0.05.
double Contrast(double a, double b);
// The mean lightness of the picture's pixels in the box.
double LightnessUnder(const sample::Canvas& c, const sample::Box& box);
// The grey a switched-off control's frame and words take over that box of the picture: the one
// nearest dark grey among those that keep kLeastDimContrast against what lies there; where
// none does, the one that comes nearest.
uint8_t DimInkOver(const sample::Canvas& c, const sample::Box& box);
// The greys a switched-off control may be drawn in, dark grey first; none is a ground's colour.
inline constexpr uint8_t kDimInks[] = {kDimColour, sample::kGreyRamp + 2, sample::kGreyRamp + 24,
                                       sample::kGreyRamp + 34};
// Whether a colour is one a switched-off control is drawn in.
constexpr bool IsDimInk(uint8_t index)
{
    for (const uint8_t ink : kDimInks)
        if (ink == index) return true;
    return false;
}

// A hotspot's frame and its words in it.
void DrawFrame(sample::Canvas& c, const std::string& fontFile, const sample::Box& box,
               const std::vector<std::string>& label, uint8_t colour, uint8_t ink);

// A declared control drawn and written: a button framed in yellow, a drop-zone in white, the
// target of a held object's use in orange with the objects that fit it, a link in light grey
// (one that shows its own page again is its machine's button); each with what it is for, or
// all dim when `dim`. A link's jump is set once the pages are numbered.
pubwriter::Hotspot ControlHotspot(sample::Canvas& c, const std::string& fontFile,
                                  const PageControl& control, const sample::Box& box,
                                  const std::vector<std::string>& label, bool dim = false);

}  // namespace gamepub

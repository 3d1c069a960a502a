// An 8-bit picture drawn by code: fills, gradients over palette ramps, discs, frames and
// text. The sample publication paints its pages, title screen and cursors with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"

namespace sample {

// Fills count palette entries from first with an even blend from one colour to another.
void PaletteRamp(plat::Palette& p, uint8_t first, uint32_t count, plat::PaletteEntry from,
                 plat::PaletteEntry to);

struct Box {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

class Canvas {
public:
    Canvas(int32_t width, int32_t height, uint8_t fill = 0);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    // Palette indices, top row first, no padding.
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

    void Fill(Box box, uint8_t index);
    // Rows from box.top to box.bottom run through the ramp of `count` indices from `first`.
    void VerticalRamp(Box box, uint8_t first, uint32_t count);
    void Disc(int32_t cx, int32_t cy, int32_t radius, uint8_t index);
    void Frame(Box box, uint8_t index, int32_t thickness);
    // The part of the picture inside the box (which lies within it), as a picture of its own.
    Canvas Crop(Box box) const;
    // Text in the palette index, with its top-left corner at (x, y), in a font file's face
    // at a pixel height. False when the font cannot be used (the picture is left as it was).
    bool Text(const std::string& fontFile, const std::string& face, int32_t height, int32_t x,
              int32_t y, const std::string& text, uint8_t index);

private:
    void Put(int32_t x, int32_t y, uint8_t index);

    int32_t width_;
    int32_t height_;
    std::vector<uint8_t> pixels_;
};

// A writer's image record (a page image or an object image) holding the canvas's pixels.
template <typename ImageRecord>
ImageRecord ImageFrom(const Canvas& canvas)
{
    ImageRecord image;
    image.width = static_cast<uint32_t>(canvas.Width());
    image.height = static_cast<uint32_t>(canvas.Height());
    image.pixels = canvas.Pixels();
    return image;
}

}  // namespace sample

#pragma once
// Device contexts: drawing text, lines and shapes into an 8-bit surface in palette indices.
// A context is a 32-bit handle into the platform's table, so the engine can lend one to the
// game library; every call refuses a handle it does not know. Colours are mapped to the
// nearest entry of the palette in force. Everything drawn is clipped to the surface (and to
// the rectangle where a call takes one); nothing outside is ever written.
//
// A context on a surface locks the surface only while a call draws, so it follows the
// surface's pixels across flips; the surface must outlive the context.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx/font.h"
#include "platform/gfx/rect.h"

namespace plat {

class Surface;

// 32-bit handle of a device context; 0 is none.
using DcHandle = uint32_t;

// A colour: 0x00BBGGRR plain RGB, 0x02BBGGRR palette-relative RGB, 0x010000ii a palette
// index. RGB colours of either kind draw in the nearest palette entry.
using ColorRef = uint32_t;
constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return ColorRef{r} | (ColorRef{g} << 8) | (ColorRef{b} << 16);
}
constexpr ColorRef PaletteRgb(uint8_t r, uint8_t g, uint8_t b)
{
    return 0x02000000u | Rgb(r, g, b);
}
constexpr ColorRef PaletteIndex(uint8_t index)
{
    return 0x01000000u | index;
}
inline constexpr ColorRef kClrInvalid = 0xFFFFFFFFu;

// Background modes.
inline constexpr int32_t kTransparent = 1;
inline constexpr int32_t kOpaque = 2;
// Mapping modes: one logical unit is one pixel, y down.
inline constexpr int32_t kMmText = 1;
// Text alignment of TextOut: the reference point is on the left, right or centre of the text
// and at its top, baseline or bottom.
inline constexpr uint32_t kTaLeft = 0;
inline constexpr uint32_t kTaRight = 2;
inline constexpr uint32_t kTaCenter = 6;
inline constexpr uint32_t kTaTop = 0;
inline constexpr uint32_t kTaBottom = 8;
inline constexpr uint32_t kTaBaseline = 24;
inline constexpr uint32_t kGdiError = 0xFFFFFFFFu;
// DrawText formats.
inline constexpr uint32_t kDtLeft = 0x0;
inline constexpr uint32_t kDtTop = 0x0;
inline constexpr uint32_t kDtCenter = 0x1;
inline constexpr uint32_t kDtRight = 0x2;
inline constexpr uint32_t kDtVCenter = 0x4;
inline constexpr uint32_t kDtBottom = 0x8;
inline constexpr uint32_t kDtWordBreak = 0x10;
inline constexpr uint32_t kDtSingleLine = 0x20;
inline constexpr uint32_t kDtNoClip = 0x100;
inline constexpr uint32_t kDtCalcRect = 0x400;
inline constexpr uint32_t kDtNoPrefix = 0x800;
// Pen styles.
inline constexpr int32_t kPsSolid = 0;
inline constexpr int32_t kPsNull = 5;
// Stock objects.
inline constexpr int32_t kWhiteBrush = 0;
inline constexpr int32_t kBlackBrush = 4;
inline constexpr int32_t kNullBrush = 5;
inline constexpr int32_t kWhitePen = 6;
inline constexpr int32_t kBlackPen = 7;
inline constexpr int32_t kNullPen = 8;
inline constexpr int32_t kSystemFont = 13;

struct TextExtent {
    int32_t cx = 0;
    int32_t cy = 0;
};

// --- Contexts -------------------------------------------------------------------------------
// A context drawing into the surface; 0 when the surface is null or cannot be locked (lost).
// It starts with the black pen, the white brush, the system font, black text on an opaque
// white background, top-left text alignment and the text mapping mode.
DcHandle CreateSurfaceDC(Surface* surface);
// A context without pixels, for measuring text; drawing into it succeeds and changes nothing.
DcHandle CreateMemoryDC();
bool DeleteDC(DcHandle dc);

// --- Objects (pens, brushes, fonts) ----------------------------------------------------------
// Width 0 draws 1 pixel; widths are kept to 1..32.
GdiObject CreatePen(int32_t style, int32_t width, ColorRef colour);
GdiObject CreateSolidBrush(ColorRef colour);
GdiObject GetStockObject(int32_t which);
// Puts a pen, brush or font into the context; returns the one of that kind it replaces, 0
// when the context or the object is unknown.
GdiObject SelectObject(DcHandle dc, GdiObject object);
// Forgets the object; contexts that hold it selected keep using it. Stock objects stay.
bool DeleteObject(GdiObject object);

// --- State ------------------------------------------------------------------------------------
// Each returns the previous value: 0 (kClrInvalid, kGdiError for the alignment) on failure.
int32_t SetMapMode(DcHandle dc, int32_t mode);  // only kMmText exists
ColorRef SetTextColor(DcHandle dc, ColorRef colour);
ColorRef SetBkColor(DcHandle dc, ColorRef colour);
int32_t SetBkMode(DcHandle dc, int32_t mode);
uint32_t SetTextAlign(DcHandle dc, uint32_t align);
// Narrows where the context draws to its present area within the rectangle (left and top
// inclusive); nothing is drawn outside it from then on. Returns false for an unknown context.
bool IntersectClipRect(DcHandle dc, const Rect& rect);

// --- Text -------------------------------------------------------------------------------------
// Text is bytes of Windows-1252. Each glyph is written in the text colour's index, without
// anti-aliasing; in opaque mode the text's cell is filled with the background colour first.
bool TextOut(DcHandle dc, int32_t x, int32_t y, std::string_view text);
// Text in a rectangle, clipped to it unless kDtNoClip. kDtSingleLine draws one line (with
// kDtVCenter centred vertically, kDtBottom at the bottom); otherwise line breaks start new
// lines and kDtWordBreak also breaks between words where a line would pass the right edge.
// Without kDtNoPrefix an '&' is left out and underlines the character after it ("&&" shows
// '&'). kDtCalcRect only measures: it sets the rectangle's right and bottom to the text's.
// Returns the height of the text, or, for a single line placed by kDtVCenter or kDtBottom,
// the distance from the rectangle's top to the bottom of the text; 0 on failure.
int32_t DrawText(DcHandle dc, std::string_view text, Rect* rect, uint32_t format);
bool GetTextExtentPoint(DcHandle dc, std::string_view text, TextExtent* out);
bool GetTextMetrics(DcHandle dc, TextMetrics* out);
// The family name of the font the context's font really uses.
bool GetTextFace(DcHandle dc, std::string* out);

// --- Lines and shapes -----------------------------------------------------------------------
// Lines are drawn with the pen and leave out their end point; shapes are bounded by
// left..right-1, top..bottom-1, outlined with the pen and filled with the brush.
bool MoveToEx(DcHandle dc, int32_t x, int32_t y);
bool LineTo(DcHandle dc, int32_t x, int32_t y);
bool Rectangle(DcHandle dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Fills the rectangle with the brush, without an outline.
bool FillRect(DcHandle dc, const Rect& rect, GdiObject brush);
bool Ellipse(DcHandle dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The segment of the ellipse from the radial through (x1, y1) counter-clockwise to the radial
// through (x2, y2).
bool Pie(DcHandle dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
         int32_t y1, int32_t x2, int32_t y2);

}  // namespace plat

// Text on device contexts: TextOut, DrawText and the measuring calls.

#include <algorithm>
#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/dc_table.h"
#include "platform/gfx/draw_canvas.h"

namespace plat {

namespace {

// A line of laid-out text: [begin, end) of the shown text.
struct TextLine {
    size_t begin = 0;
    size_t end = 0;
};

// The text as shown: prefix '&'s left out, and where the underlined characters are.
struct ShownText {
    std::string text;
    std::vector<size_t> underlined;
};

ShownText StripPrefixes(std::string_view text, bool prefixes)
{
    ShownText shown;
    if (!prefixes) {
        shown.text = text;
        return shown;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') shown.underlined.push_back(shown.text.size());
        }
        shown.text.push_back(text[i]);
    }
    return shown;
}

bool IsBreak(char c)
{
    return c == '\n' || c == '\r';
}

// Breaks the text into lines: at line breaks, and with word wrap between words where a line
// would pass `width`. A word wider than the width stays whole on its own line.
std::vector<TextLine> LayOut(FontFace& font, const std::string& text, bool singleLine, bool wrap,
                             int64_t width)
{
    std::vector<TextLine> lines;
    if (singleLine) {
        lines.push_back(TextLine{0, text.size()});
        return lines;
    }
    size_t pos = 0;
    for (;;) {
        size_t paragraphEnd = pos;
        while (paragraphEnd < text.size() && !IsBreak(text[paragraphEnd])) ++paragraphEnd;
        const size_t linesBefore = lines.size();
        size_t lineBegin = pos;
        while (wrap && lineBegin < paragraphEnd) {
            // Take characters while they fit; remember where the last word ended.
            int64_t lineWidth = 0;
            size_t lastWordEnd = std::string::npos;
            size_t i = lineBegin;
            for (; i < paragraphEnd; ++i) {
                if (text[i] == ' ' && i > lineBegin && text[i - 1] != ' ') lastWordEnd = i;
                lineWidth += font.Glyph(static_cast<uint8_t>(text[i])).advance;
                if (lineWidth > width && text[i] != ' ') break;
            }
            if (i == paragraphEnd) break;
            size_t cut = lastWordEnd;
            if (cut == std::string::npos) {
                // One long word: it runs past the edge up to its own end.
                cut = i;
                while (cut < paragraphEnd && text[cut] != ' ') ++cut;
            }
            lines.push_back(TextLine{lineBegin, cut});
            lineBegin = cut;
            while (lineBegin < paragraphEnd && text[lineBegin] == ' ') ++lineBegin;
        }
        // The rest of the paragraph; an empty paragraph is an empty line.
        if (lineBegin < paragraphEnd || lines.size() == linesBefore)
            lines.push_back(TextLine{lineBegin, paragraphEnd});
        if (paragraphEnd == text.size()) break;
        // "\r\n" is one break.
        pos = paragraphEnd + 1;
        if (text[paragraphEnd] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
    return lines;
}

// Draws the glyphs of the text with the pen at (x, baseline). The text stops where the
// writable area ends: however long it is, only what can show costs anything.
void DrawGlyphs(DrawCanvas& canvas, FontFace& font, int64_t x, int64_t baseline,
                std::string_view text, uint8_t index)
{
    // No glyph reaches further from its pen than a character cell (with room for accents and
    // overhangs): a line beyond that of the writable area shows nothing.
    const TextMetrics& metrics = font.Metrics();
    const int64_t reach = std::max<int64_t>({metrics.height, metrics.maxCharWidth, 0}) * 2;
    if (baseline + reach < canvas.ClipTop() || baseline - reach >= canvas.ClipBottom()) return;
    const int64_t end = canvas.ClipRight() + reach;
    for (char c : text) {
        if (x >= end) break;
        const MonoGlyph& glyph = font.Glyph(static_cast<uint8_t>(c));
        if (x + glyph.left + glyph.width > canvas.ClipLeft()) {
            for (int32_t gy = 0; gy < glyph.rows; ++gy)
                for (int32_t gx = 0; gx < glyph.width; ++gx)
                    if (glyph.Ink(gx, gy))
                        canvas.Pixel(x + glyph.left + gx, baseline - glyph.top + gy, index);
        }
        x += glyph.advance;
    }
}

// One line of text whose cell starts at (x, top): the opaque background, then the glyphs.
void DrawTextCell(DrawCanvas& canvas, const DcState& dc, FontFace& font, int64_t x, int64_t top,
                  std::string_view text)
{
    const TextMetrics& metrics = font.Metrics();
    if (dc.bkMode == kOpaque)
        canvas.Fill(x, top, x + font.TextWidth(text), top + metrics.height,
                    DrawCanvas::Index(dc.bkColour));
    DrawGlyphs(canvas, font, x, top + metrics.ascent, text, DrawCanvas::Index(dc.textColour));
}

// The context and its font, or null when either is missing.
template <typename F>
auto WithFont(DcHandle handle, F use)
    -> decltype(use(std::declval<DcState&>(), std::declval<FontFace&>()))
{
    auto lock = LockGdi();
    DcState* dc = FindDc(handle);
    if (dc == nullptr || dc->fontData == nullptr || dc->fontData->font == nullptr) return {};
    return use(*dc, *dc->fontData->font);
}

int32_t Clamp32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

bool TextOut(DcHandle handle, int32_t x, int32_t y, std::string_view text)
{
    return WithFont(handle, [&](DcState& dc, FontFace& font) {
        DrawCanvas canvas(dc);
        if (canvas.Failed()) return false;
        const TextMetrics& metrics = font.Metrics();
        int64_t left = x;
        // Left-aligned text needs no measuring: a long one then costs only what shows.
        if ((dc.textAlign & kTaCenter) == kTaCenter)
            left = x - font.TextWidth(text) / 2;
        else if ((dc.textAlign & kTaRight) != 0)
            left = x - font.TextWidth(text);
        int64_t top = y;
        if ((dc.textAlign & kTaBaseline) == kTaBaseline)
            top = int64_t{y} - metrics.ascent;
        else if ((dc.textAlign & kTaBottom) != 0)
            top = int64_t{y} - metrics.height;
        DrawTextCell(canvas, dc, font, left, top, text);
        return true;
    });
}

int32_t DrawText(DcHandle handle, std::string_view text, Rect* rect, uint32_t format)
{
    if (rect == nullptr) return 0;
    return WithFont(handle, [&](DcState& dc, FontFace& font) -> int32_t {
        const ShownText shown = StripPrefixes(text, (format & kDtNoPrefix) == 0);
        const bool singleLine = (format & kDtSingleLine) != 0;
        const std::vector<TextLine> lines =
            LayOut(font, shown.text, singleLine, (format & kDtWordBreak) != 0, RectWidth(*rect));
        const TextMetrics& metrics = font.Metrics();
        const int64_t lineHeight = metrics.height;
        const int64_t textHeight = lineHeight * static_cast<int64_t>(lines.size());
        const auto lineText = [&](const TextLine& line) {
            return std::string_view(shown.text).substr(line.begin, line.end - line.begin);
        };

        if ((format & kDtCalcRect) != 0) {
            int64_t widest = 0;
            for (const TextLine& line : lines)
                widest = std::max(widest, font.TextWidth(lineText(line)));
            rect->right = Clamp32(rect->left + widest);
            rect->bottom = Clamp32(rect->top + textHeight);
            return Clamp32(textHeight);
        }

        int64_t top = rect->top;
        if (singleLine && (format & kDtVCenter) != 0)
            top = rect->top + (RectHeight(*rect) - lineHeight) / 2;
        else if (singleLine && (format & kDtBottom) != 0)
            top = rect->bottom - lineHeight;

        DrawCanvas canvas(dc, (format & kDtNoClip) != 0 ? nullptr : rect);
        if (canvas.Failed()) return 0;
        const uint8_t ink = DrawCanvas::Index(dc.textColour);
        for (size_t n = 0; n < lines.size(); ++n) {
            const std::string_view shownLine = lineText(lines[n]);
            const int64_t width = font.TextWidth(shownLine);
            int64_t left = rect->left;
            if ((format & kDtCenter) != 0)
                left = rect->left + (RectWidth(*rect) - width) / 2;
            else if ((format & kDtRight) != 0)
                left = rect->right - width;
            const int64_t lineTop = top + lineHeight * static_cast<int64_t>(n);
            DrawTextCell(canvas, dc, font, left, lineTop, shownLine);
            // Underline the prefixed characters of this line, one pixel below the baseline.
            for (size_t at : shown.underlined) {
                if (at < lines[n].begin || at >= lines[n].end) continue;
                const int64_t from =
                    left + font.TextWidth(shownLine.substr(0, at - lines[n].begin));
                const int64_t to = from + font.Glyph(static_cast<uint8_t>(shown.text[at])).advance;
                const int64_t y = lineTop + metrics.ascent + 1;
                canvas.Fill(from, y, to, y + 1, ink);
            }
        }
        return Clamp32(top - rect->top + textHeight);
    });
}

bool GetTextExtentPoint(DcHandle handle, std::string_view text, TextExtent* out)
{
    if (out == nullptr) return false;
    return WithFont(handle, [&](DcState&, FontFace& font) {
        out->cx = Clamp32(font.TextWidth(text));
        out->cy = font.Metrics().height;
        return true;
    });
}

bool GetTextMetrics(DcHandle handle, TextMetrics* out)
{
    if (out == nullptr) return false;
    return WithFont(handle, [&](DcState&, FontFace& font) {
        *out = font.Metrics();
        return true;
    });
}

bool GetTextFace(DcHandle handle, std::string* out)
{
    if (out == nullptr) return false;
    return WithFont(handle, [&](DcState&, FontFace& font) {
        *out = font.FaceName();
        return true;
    });
}

}  // namespace plat

#include "tools/make_game/label_fit.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

// The font at one text height: each letter's advance, and the rows a line takes from its top
// to the foot of its lowest letters.
struct FontAt {
    std::array<int32_t, 256> advances{};
    int32_t rows = 0;
};

// The font measured in, and its measures at each text height, taken once.
struct Measure {
    std::string fontFile = sample::DefaultFontFile();
    std::map<int32_t, FontAt> at;
};

Measure& TheMeasure()
{
    static Measure measure;
    return measure;
}

const FontAt& MeasuresAt(int32_t height)
{
    Measure& m = TheMeasure();
    const auto found = m.at.find(height);
    if (found != m.at.end()) return found->second;
    FontAt font{};
    std::array<int32_t, 256>& advances = font.advances;
    // Where the font cannot be used, a letter is taken as 0.6 of the height, a line as 1.2.
    advances.fill(height * 6 / 10);
    font.rows = height * 12 / 10;
    const bool added = plat::AddFontResource(m.fontFile) != 0;
    const plat::GdiObject face = plat::CreateFont(-height, plat::kFwBold, sample::kFontFace);
    const plat::DcHandle dc = face != 0 ? plat::CreateMemoryDC() : 0;
    if (dc != 0) {
        plat::SelectObject(dc, face);
        plat::TextMetrics metrics;
        if (plat::GetTextMetrics(dc, &metrics)) font.rows = metrics.height;
        for (int c = 1; c < 256; ++c) {
            const char letter = static_cast<char>(c);
            plat::TextExtent extent;
            if (plat::GetTextExtentPoint(dc, std::string_view(&letter, 1), &extent))
                advances[static_cast<size_t>(c)] = extent.cx;
        }
        plat::DeleteDC(dc);
    }
    if (face != 0) plat::DeleteObject(face);
    if (added) plat::RemoveFontResource(m.fontFile);
    return m.at.emplace(height, font).first->second;
}

const std::array<int32_t, 256>& AdvancesAt(int32_t height)
{
    return MeasuresAt(height).advances;
}

// The longest start of `word` that is drawn no wider than `width`, at least one letter.
size_t LettersThatFit(const std::string& word, int32_t width, int32_t height)
{
    const std::array<int32_t, 256>& advances = AdvancesAt(height);
    size_t n = 0;
    for (int32_t used = 0; n < word.size(); ++n) {
        used += advances[static_cast<uint8_t>(word[n])];
        if (used > width) break;
    }
    return std::max<size_t>(n, 1);
}

// The paragraphs in lines drawn at most `width` wide, broken between words; a longer word runs
// on over as many lines as it takes.
std::vector<std::string> Wrapped(const std::vector<std::string>& paragraphs, int32_t width,
                                 int32_t height)
{
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        std::string line;
        size_t at = 0;
        while (at < paragraph.size()) {
            size_t end = paragraph.find(' ', at);
            if (end == std::string::npos) end = paragraph.size();
            std::string word = paragraph.substr(at, end - at);
            at = end + 1;
            if (word.empty()) continue;
            if (!line.empty() && LineWidth(line + " " + word, height) > width) {
                lines.push_back(line);
                line.clear();
            }
            while (LineWidth(word, height) > width) {
                if (!line.empty()) {
                    lines.push_back(line);
                    line.clear();
                }
                const size_t n = LettersThatFit(word, width, height);
                lines.push_back(word.substr(0, n));
                word.erase(0, n);
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

int32_t WidestWord(const std::vector<std::string>& paragraphs, int32_t height)
{
    int32_t widest = 0;
    for (const std::string& paragraph : paragraphs) {
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t end = paragraph.find(' ', at);
            if (end == std::string::npos) end = paragraph.size();
            widest = std::max(widest, LineWidth(paragraph.substr(at, end - at), height));
            at = end + 1;
        }
    }
    return widest;
}

// Each line `height` + gap below the last; the last one's lowest letters within the room too.
size_t LinesInRoom(const LabelRoom& room, int32_t height)
{
    const int32_t below = std::max(0, MeasuresAt(height).rows - height);
    return static_cast<size_t>(std::max(0, (room.height - below + room.gap) / (height + room.gap)));
}

}  // namespace

void MeasureWordsIn(const std::string& fontFile)
{
    Measure& m = TheMeasure();
    if (m.fontFile == fontFile) return;
    m.fontFile = fontFile;
    m.at.clear();
}

int32_t LineWidth(const std::string& line, int32_t height)
{
    const std::array<int32_t, 256>& advances = AdvancesAt(height);
    int32_t width = 0;
    for (const char c : line) width += advances[static_cast<uint8_t>(c)];
    return width;
}

FittedLabel FitLabel(const std::vector<std::string>& paragraphs, const LabelRoom& room)
{
    FittedLabel fitted;
    // Whole words at the largest height that holds them; a word carried on over a break ("Tr /
    // ay") only where no height holds it whole.
    for (const bool wholeWords : {true, false}) {
        for (int32_t height = std::max(room.largest, kSmallestTextHeight);
             height >= kSmallestTextHeight; --height) {
            if (room.width <= 0 || (wholeWords && WidestWord(paragraphs, height) > room.width))
                continue;
            fitted.height = height;
            fitted.lines = Wrapped(paragraphs, room.width, height);
            if (fitted.lines.size() <= LinesInRoom(room, height)) return fitted;
        }
    }
    // Not whole even at the smallest height: as many lines as the box holds, the rest cut.
    fitted.height = kSmallestTextHeight;
    fitted.lines = Wrapped(paragraphs, std::max(room.width, 1), fitted.height);
    fitted.lines.resize(std::min(fitted.lines.size(), LinesInRoom(room, fitted.height)));
    fitted.whole = false;
    return fitted;
}

LabelRoom RoomInFrame(int32_t width, int32_t height)
{
    return LabelRoom{width - 10, height - 6, height >= 40 ? 14 : 10, 2};
}

std::vector<sample::Box> LinesInFrame(const sample::Box& box, const FittedLabel& label)
{
    std::vector<sample::Box> lines;
    int32_t y = box.top + 4;
    for (const std::string& line : label.lines) {
        const int32_t left = box.left + 6;
        lines.push_back({left, y, left + LineWidth(line, label.height), y + label.height});
        y += label.height + 2;
    }
    return lines;
}

std::string ShownText(const FittedLabel& label)
{
    std::string text;
    for (const std::string& line : label.lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

}  // namespace gamepub

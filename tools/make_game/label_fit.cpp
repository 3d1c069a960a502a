#include "tools/make_game/label_fit.h"

#include <algorithm>

namespace gamepub {

namespace {

// The paragraphs in lines of at most `per` letters, broken between words; a longer word runs on
// over as many lines as it takes.
std::vector<std::string> Wrapped(const std::vector<std::string>& paragraphs, size_t per)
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
            if (!line.empty() && line.size() + 1 + word.size() > per) {
                lines.push_back(line);
                line.clear();
            }
            while (word.size() > per) {
                if (!line.empty()) {
                    lines.push_back(line);
                    line.clear();
                }
                lines.push_back(word.substr(0, per));
                word.erase(0, per);
            }
            line += (line.empty() ? "" : " ") + word;
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

size_t LongestWord(const std::vector<std::string>& paragraphs)
{
    size_t longest = 0;
    for (const std::string& paragraph : paragraphs) {
        size_t at = 0;
        while (at <= paragraph.size()) {
            size_t end = paragraph.find(' ', at);
            if (end == std::string::npos) end = paragraph.size();
            longest = std::max(longest, end - at);
            at = end + 1;
        }
    }
    return longest;
}

size_t LinesInRoom(const LabelRoom& room, int32_t height)
{
    return static_cast<size_t>(std::max(0, (room.height + room.gap) / (height + room.gap)));
}

}  // namespace

size_t LettersPerLine(int32_t width, int32_t height)
{
    return static_cast<size_t>(std::max(0, width * 10 / (std::max(1, height) * 6)));
}

int32_t LineWidth(const std::string& line, int32_t height)
{
    return static_cast<int32_t>(line.size()) * height * 6 / 10;
}

FittedLabel FitLabel(const std::vector<std::string>& paragraphs, const LabelRoom& room)
{
    FittedLabel fitted;
    // Whole words at the largest height that holds them; a word carried on over a break ("Tr /
    // ay") only where no height holds it whole.
    const size_t longest = LongestWord(paragraphs);
    for (const bool wholeWords : {true, false}) {
        for (int32_t height = std::max(room.largest, kSmallestTextHeight);
             height >= kSmallestTextHeight; --height) {
            const size_t per = LettersPerLine(room.width, height);
            if (per == 0 || (wholeWords && per < longest)) continue;
            fitted.height = height;
            fitted.lines = Wrapped(paragraphs, per);
            if (fitted.lines.size() <= LinesInRoom(room, height)) return fitted;
        }
    }
    // Not whole even at the smallest height: as many lines as the box holds, the rest cut.
    fitted.height = kSmallestTextHeight;
    const size_t per = std::max<size_t>(1, LettersPerLine(room.width, fitted.height));
    fitted.lines = Wrapped(paragraphs, per);
    fitted.lines.resize(std::min(fitted.lines.size(), LinesInRoom(room, fitted.height)));
    fitted.whole = false;
    return fitted;
}

LabelRoom RoomInFrame(int32_t width, int32_t height)
{
    return LabelRoom{width - 10, height - 6, height >= 40 ? 14 : 10, 2};
}

std::string ShownText(const FittedLabel& label)
{
    std::string text;
    for (const std::string& line : label.lines) text += (text.empty() ? "" : " ") + line;
    return text;
}

}  // namespace gamepub

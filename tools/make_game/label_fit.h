// The words make_game writes in a box (a hotspot's frame, an object's name plate) fitted to
// it, each line measured as the publication's font draws it: in lines broken between words, at
// the largest text height that shows every word whole;
// where none does, at the largest that shows every letter, a word longer than a line carried on
// over the next. Only when even the smallest height cannot
// hold them all are the words cut, and the check says where such a cut leaves two hotspots of a
// page reading alike. The writer and the check fit a label the same way, so what the check
// reads is what the page shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_sample/canvas.h"

namespace gamepub {

// The smallest text height a player still reads.
inline constexpr int32_t kSmallestTextHeight = 7;

struct FittedLabel {
    int32_t height = 0;
    std::vector<std::string> lines;
    // Every letter of the words is in the lines.
    bool whole = true;
};

// A box's inner room for words: `width` wide, `lines` rows of `height` plus `gap` between
// them, at most `largest` high.
struct LabelRoom {
    int32_t width = 0;
    int32_t height = 0;
    int32_t largest = 14;
    int32_t gap = 2;
};

// The font file the words are measured in: the one the pages are drawn with (the sample's
// font until make_game is given another).
void MeasureWordsIn(const std::string& fontFile);
// How wide a line is drawn at a text height: its letters' advances in the font, in bold.
int32_t LineWidth(const std::string& line, int32_t height);

// `paragraphs` each begin a line of their own.
FittedLabel FitLabel(const std::vector<std::string>& paragraphs, const LabelRoom& room);

// A hotspot's frame `width` x `height` as the game's pages write in it: 6 pixels in from the
// left, 4 from the right; from 4 below the top to 2 above the bottom; 14 high where the frame
// is 40 or more, else 10.
LabelRoom RoomInFrame(int32_t width, int32_t height);

// Where each line of the fitted words lies in a frame `box` as WriteLabel writes them: from 6
// in and 4 down, one under the other, each as wide as it is drawn and as high as its text.
std::vector<sample::Box> LinesInFrame(const sample::Box& box, const FittedLabel& label);

// The text the lines show, the lines joined by spaces.
std::string ShownText(const FittedLabel& label);

}  // namespace gamepub
